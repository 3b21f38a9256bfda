/*
 * Shows and hides a scene window by activating its object, scaling it and keeping a mask as its
 * child. SetUp has to come first, since it finds the manager, records the resting transform and
 * makes the mask; both opening methods call it themselves, so they work before OnStart. PopUp also
 * enters the window in the manager's list, while PopUpTips only shows it. Every close ends in
 * InternalClose, which leaves the manager at once and lets a tween finish the hiding. The manager
 * and mask handles can be empty, so each use tests them.
 */
#include "client/app/pop_up_window_component.h"

#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tooltip_component.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/disposable_action.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

using Functions::Valigns;
using Vessa::Extensions::Tessel::ToolTipComponent;

namespace {

constexpr float MaskScale = 100;
// Alpha of the black mask when MaskTransparent is off; with it on the alpha is 0.
constexpr float MaskAlpha = 0.5f;
// Where the mask's uncovered spot goes while a window is shown.
constexpr float HoleOutOfSight = -1000;

void PlaySound(std::string_view name) { Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string(name))); }

}  // namespace


const Engine::FieldTable& PopUpWindowComponent::Fields() {
  using C = PopUpWindowComponent;
  using Engine::Field;
  // Built at the first call and shared by every window after that. Layer is a bare key without a
  // member, so the table cannot fill or copy it: LoadProperties reads it and CopyRunState carries
  // it to a clone.
  static const Engine::FieldTable table({
      Field("WindowPopup", &C::WindowPopup),
      Field("OpenWindowDuration", &C::OpenWindowDuration),
      Field("CloseWindowDuration", &C::CloseWindowDuration),
      Field("DisableMask", &C::DisableMask),
      Field("MaskTransparent", &C::MaskTransparent),
      Field("AeraClickClose", &C::AeraClickClose),
      Field("DelayClose", &C::DelayClose),
      // Stored as the layer's number.
      Engine::Key("Layer", Engine::FieldKind::Integer),
      Field("SoundOpen", &C::SoundOpen),
      Field("SoundClose", &C::SoundClose),
  });
  return table;
}

void PopUpWindowComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& /*ctx*/) {
  // Only the four layers exist; another stored value keeps the default.
  const int layer = props["Layer"].AsInt(static_cast<int>(Layer));
  // The upper bound is the enumerator TopDialog, so a layer numbered above it would be refused
  // until this test changes.
  if (layer >= 0 && layer <= static_cast<int>(Functions::WindowLayers::TopDialog))
    Layer = static_cast<Functions::WindowLayers>(layer);
}

void PopUpWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  // When a pop-up came before the start, SetUp returns at its first line, no hide is queued and
  // the window stays open.
  SetUp(true);
}

void PopUpWindowComponent::OnDestroy() {
  RezBehaviour::OnDestroy();
  if (auto* m = windowManager_.Get()) m->UnregisterPopUpWindow(*this);
}

void PopUpWindowComponent::SetUp(bool hideAfter) {
  if (setUp_) return;
  auto manager = RezBehaviour::Get<WindowManagerComponent>();
  if (!manager) throw Vessa::NullReferenceException("WindowManagerComponent");
  // Set only once the manager is found, so a call that threw leaves the window free to be set up
  // by a later one.
  setUp_ = true;
  windowManager_ = Engine::Ref<WindowManagerComponent>(manager);
  manager->RegisterPopUpWindow(*this);

  auto& object = GetSceneObject();
  auto& transform = object.GetTransform();
  // Recorded before Place or ScaleIn touches the transform. Taken later, a window caught at 0.8 of
  // its size would keep that as its resting scale and shrink further with each opening.
  OriginScale = transform.LocalScale();
  SOriginPos = transform.LocalPosition();
  // InternalClose puts this object back at the position recorded here. Without such an object
  // LWindow stays empty and that step is skipped.
  if (auto* goal = GetWorld().Find("LevelGoal")) {
    LWindow = goal->GetRef();
    LOriginPos = goal->GetTransform().LocalPosition();
  }

  if (auto* mask = Engine::InstantiateTemplate(GetWorld(), "WindowMask", &manager->GetSceneObject())) {
    mask->SetParent(&object, true);
    mask->GetTransform().SetLocalScale({MaskScale, MaskScale, MaskScale});
    // Cancels the window's own offset. With WindowPopup (30, -20) the window opens in the middle
    // at (30, -20) and the mask sits at (-30, 20) inside it, so at scale 1 the mask lies on the
    // parent's origin.
    mask->GetTransform().SetLocalPosition({-WindowPopup.x, -WindowPopup.y, 0});
    MaskBG = mask->GetRef();
    if (auto* button = mask->GetComponent<Engine::Button>()) {
      auto self = GetRefAs<PopUpWindowComponent>();
      auto buttonRef = button->GetRefAs<Engine::Button>();
      // Subscribed once for all openings. Whether a tap arrives is decided by enabling the button,
      // in ShowMask, RestoreBackdrop and EnableClickAeraClose.
      const auto id = button->OnClick.Add([self] {
        if (auto* w = self.Get()) w->Close(w->DelayClose);
      });
      // The subscription ends with the window, also when the mask outlives it.
      Listeners += std::make_shared<Vessa::Rez::DisposableAction>([buttonRef, id] {
        if (auto* b = buttonRef.Get()) b->OnClick.Remove(id);
      });
    }
    // Replaces the template's own colour, child order and button state before the first opening.
    RestoreBackdrop();
  }

  if (hideAfter) {
    // The count is captured now and compared when the queue runs. If it was 0 here and a PopUp
    // raised it to 1 meanwhile, the two differ and the window stays visible.
    Vessa::QueuedAction::Do([self = GetRefAs<PopUpWindowComponent>(), openings = openings_] {
      auto* w = self.Get();
      if (!w || w->openings_ != openings) return;
      if (auto* mask = w->MaskBG.Get()) mask->SetActive(false);
      w->GetSceneObject().SetActive(false);
    });
  }
}

// With WindowPopup.y at 10, Top gives 210, Middle 10 and Bottom -200. The position is set
// outright, not added to the current one, so repeated calls do not drift.
void PopUpWindowComponent::Place(Valigns valign) {
  auto& t = GetSceneObject().GetTransform();
  switch (valign) {
    case Valigns::Top: t.SetLocalPosition({WindowPopup.x, WindowPopup.y + TopOffset, 0}); break;
    case Valigns::Middle: t.SetLocalPosition({WindowPopup.x, WindowPopup.y, 0}); break;
    case Valigns::Bottom: t.SetLocalPosition({WindowPopup.x, WindowPopup.y - BottomOffset, 0}); break;
  }
}

void PopUpWindowComponent::ShowMask(bool buttonEnabled) {
  auto* mask = MaskBG.Get();
  if (!mask) return;
  mask->SetActive(true);
  // PopUp passes false, so its mask takes no taps as a button until EnableClickAeraClose;
  // PopUpTips passes AeraClickClose.
  if (auto* button = mask->GetComponent<Engine::Button>()) button->SetEnabled(buttonEnabled);
  mask->GetTransform().SetLocalScale({MaskScale, MaskScale, MaskScale});
}

void PopUpWindowComponent::HideMask() {
  if (auto* mask = MaskBG.Get()) mask->SetActive(false);
}

void PopUpWindowComponent::RestoreBackdrop() {
  // A tap-anywhere mask (EnableClickAeraClose) is for the opening it was
  // made in: left as it is, the next opening would find a clear mask over
  // its content that takes every tap and no backdrop behind it.
  auto* mask = MaskBG.Get();
  if (!mask) return;
  if (auto* image = mask->GetComponent<Engine::Image>()) image->SetColor({0, 0, 0, MaskTransparent ? 0.f : MaskAlpha});
  // Children draw in order, so the first one lies behind the window's content.
  mask->SetAsFirstSibling();
  if (auto* button = mask->GetComponent<Engine::Button>()) button->SetEnabled(false);
}

void PopUpWindowComponent::ScaleIn() {
  auto& t = GetSceneObject().GetTransform();
  // Ends a scale-out still running from an earlier close. Left alive, its completion would move
  // and deactivate the window that has just been reopened.
  GetWorld().Tweens().Kill(&t, false);
  // A window of scale 1 starts at 0.8 and grows to 1; OutBack overshoots slightly before it
  // settles.
  t.SetLocalScale(OriginScale * ClosedScale);
  Engine::Tweens::Scale(t, OriginScale, OpenWindowDuration)->SetEase(Engine::Ease::OutBack);
}

bool PopUpWindowComponent::PopUp(bool forceClearOthers, Valigns valign) {
  SetUp(false);
  if (auto* tip = ToolTipComponent::Instance()) tip->HideTooltip();
  Place(valign);
  auto* manager = windowManager_.Get();
  if (!manager) return false;
  // Tested after Place, so asking again for an open window moves it to the new height, but replays
  // nothing and answers false.
  if (manager->IsWindowPopped(*this)) return false;
  // Comes before AddPopUpWindow, so this window is not yet among the popped ones when they are
  // cleared.
  if (forceClearOthers) manager->ClearPopUpWindows(Layer);
  ++openings_;
  DrawAbovePeers();
  GetSceneObject().SetActive(true);
  if (DisableMask) HideMask();
  else ShowMask(false);
  manager->AddPopUpWindow(*this);
  ScaleIn();
  if (SoundOpen) PlaySound("UI_PanelOpen");
  SetupMask(false, HoleOutOfSight, 0, 0);
  return true;
}

void PopUpWindowComponent::DrawAbovePeers() {
  // Siblings draw in child order. A window opened from another window of its
  // layer (a chest from the daily tasks, a quest from a site) must come out
  // in front of it, so it moves past the run of windows of its own or a
  // lower layer that follows it; never past anything else (the door, a
  // higher layer), which keeps the scene's own order there.
  auto& self = GetSceneObject();
  Engine::SceneObject* parent = self.Parent();
  if (!parent) return;
  // For a window of layer 1 at index 2, followed by windows of layers 1 and 0 and then the door,
  // target goes to 3, then 4, and the scan stops at the door. The window moves to index 4. Hidden
  // windows count as peers too.
  int target = self.SiblingIndex();
  for (int i = target + 1; i < parent->ChildCount(); ++i) {
    const auto* peer = parent->GetChild(i);
    const auto* window = peer ? peer->GetComponent<PopUpWindowComponent>() : nullptr;
    if (!window || window->Layer > Layer) break;
    target = i;
  }
  if (target != self.SiblingIndex()) self.SetSiblingIndex(target);
}

// Does not enter the window in the manager's list, so IsPoppedUp does not report it and
// InternalClose has to recognise it by its active object. There is no test for being open already:
// a second call replays the opening.
void PopUpWindowComponent::PopUpTips(Valigns valign, bool mask) {
  SetUp(false);
  if (auto* tip = ToolTipComponent::Instance()) tip->HideTooltip();
  Place(valign);
  ++openings_;
  GetSceneObject().SetActive(true);
  if (mask && !DisableMask) ShowMask(AeraClickClose);
  else HideMask();
  ScaleIn();
  PlaySound("UI_PanelOpen");
}

void PopUpWindowComponent::Close(bool delayed) {
  if (!delayed) {
    InternalClose();
    return;
  }
  // Two passes of the main-thread queue: the first queues the close again.
  Vessa::QueuedAction::Do([self = GetRefAs<PopUpWindowComponent>()] {
    if (!self.Get()) return;
    Vessa::QueuedAction::Do([self] {
      if (auto* w = self.Get()) w->InternalClose();
    });
  });
}

void PopUpWindowComponent::InternalClose() {
  auto* manager = windowManager_.Get();
  if (!manager) return;
  // A window shown by PopUpTips is active without being popped, so either state is enough to close
  // it.
  if (!manager->IsWindowPopped(*this) && !GetSceneObject().ActiveSelf()) return;
  if (auto* tip = ToolTipComponent::Instance()) tip->ForceHide = false;
  HideMask();
  RestoreBackdrop();
  // Leaves the list before the animation, so PopUp accepts the window again while it is still
  // shrinking; ScaleIn then ends that tween.
  manager->RemovePopUpWindow(*this);
  // With the default CloseWindowDuration the scale-out lasts 0.15 * 0.3 = 0.045 seconds.
  auto& t = GetSceneObject().GetTransform();
  // The tween is tied to the transform, so it dies with the window; the
  // completion still checks the handle.
  Engine::Tweens::Scale(t, OriginScale * ClosedScale, CloseWindowDuration * CloseDurationFactor)
      ->SetEase(Engine::Ease::Linear)
      .OnComplete([self = GetRefAs<PopUpWindowComponent>()] {
        auto* w = self.Get();
        if (!w) return;
        auto& tr = w->GetSceneObject().GetTransform();
        tr.SetLocalPosition(w->SOriginPos);
        tr.SetLocalScale(w->OriginScale);
        w->GetSceneObject().SetActive(false);
      });
  if (auto* goal = LWindow.Get()) goal->GetTransform().SetLocalPosition(LOriginPos);
  if (SoundClose) PlaySound("UI_CloseBox");
  // Raised last, so a listener finds the window already out of the manager and can open it again.
  WindowClosed.Invoke();
}

WindowManagerComponent* PopUpWindowComponent::WindowManager() const { return windowManager_.Get(); }

bool PopUpWindowComponent::IsPoppedUp() const {
  auto* manager = windowManager_.Get();
  return manager && manager->IsWindowPopped(*this);
}

// Must follow the opening call, because ShowMask sets the button's state again each time the
// window opens.
void PopUpWindowComponent::EnableClickAeraClose() {
  auto* mask = MaskBG.Get();
  if (!mask || DisableMask) return;
  if (auto* image = mask->GetComponent<Engine::Image>()) image->SetColor({0, 0, 0, 0});
  mask->SetAsLastSibling();
  if (auto* button = mask->GetComponent<Engine::Button>()) button->SetEnabled(true);
}

void PopUpWindowComponent::SetupMask(bool /*circle*/, float x, float y, float size) {
  auto* mask = MaskBG.Get();
  if (!mask) return;
  auto* image = mask->GetComponent<Engine::Image>();
  if (!image || !image->MaterialRef) return;
  image->MaterialRef->SetVector("_Center", {x, y, 0});
  image->MaterialRef->SetFloat("_Radius", size);
}

}  // namespace Vavovi
