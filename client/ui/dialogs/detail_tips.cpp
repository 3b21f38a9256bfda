#include "client/ui/dialogs/detail_tips.h"

#include <algorithm>
#include <utility>

#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/tessel_rez_extensions.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/format.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;

constexpr float kMaskScale = 100;

// The hotpot tile a tip sits on: the component of the tip's parent that
// answers the tile's menu toggle.
const IHotpotTileMenu* TileMenuOf(const DetailWindowComponent& tip) {
  const auto* tile = tip.GetSceneObject().Parent();
  if (!tile) return nullptr;
  for (const auto& c : tile->Components())
    if (const auto* menu = dynamic_cast<const IHotpotTileMenu*>(c.get())) return menu;
  return nullptr;
}

// The canvas that places an object on the screen: the outermost one above
// it, as a nested canvas lays out inside its root's space.
const Engine::Canvas* RootCanvasOf(const Engine::SceneObject& o) {
  const Engine::Canvas* root = nullptr;
  for (const auto* at = &o; at; at = at->Parent())
    if (const auto* canvas = at->GetComponent<Engine::Canvas>()) root = canvas;
  return root;
}

}  // namespace

Engine::Vector3 TipScreenPoint(const Engine::SceneObject& asker, Engine::Vector3 offset) {
  const auto world = asker.GetTransform().Position() + offset;
  const auto* canvas = RootCanvasOf(asker);
  const auto* camera = canvas ? canvas->GetCamera() : nullptr;
  return camera ? camera->WorldToScreenPoint(world) : world;
}

const Engine::FieldTable& DetailWindowComponent::Fields() {
  using C = DetailWindowComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("BG", &C::BG),
      Field("TipsBox", &C::TipsBox),
      Field("Hotpot", &C::Hotpot),
      Field("Card", &C::Card),
      Field("Gold", &C::Gold),
      Field("Ring", &C::Ring),
      Field("Vitality", &C::Vitality),
      Field("Experience", &C::Experience),
      Field("Diamond", &C::Diamond),
      Field("RCard", &C::RCard),
      Field("SRCard", &C::SRCard),
      Field("SSRCard", &C::SSRCard),
      Field("OffSetPos", &C::OffSetPos),
      Field("EachTipsOffSetPosY", &C::EachTipsOffSetPosY),
      Field("MaxY", &C::MaxY),
      Field("SetDirection", &C::SetDirection),
      Field("RegisterAsHandler", &C::RegisterAsHandler),
      Field("EdgeMargin", &C::EdgeMargin),
  });
  return table;
}

void DetailWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  if (RegisterAsHandler) {
    DialogFrame::ProvideHandler<ClientModel::HotpotDetailVo>(*this);
    DialogFrame::ProvideHandler<ClientModel::ChestDetailVo>(*this);
  }
  auto& transform = GetSceneObject().GetTransform();
  _initialPos = transform.Position();
  // The mask is made under the window manager, as every window's is, then
  // kept under the tip, behind the box, so that it moves with it.
  auto manager = Get<WindowManagerComponent>();
  Engine::SceneObject* under = manager ? &manager->GetSceneObject() : &GetSceneObject();
  auto* mask = Engine::InstantiateTemplate(GetWorld(), "SimpleMask", under);
  if (!mask) {
    Engine::LogWarning("DetailWindowComponent : no \"SimpleMask\" is loaded; the tip \"" + GetSceneObject().Name() +
                       "\" cannot be dismissed by a click");
    return;
  }
  mask->SetParent(&GetSceneObject(), false);
  mask->GetTransform().SetLocalScale({kMaskScale, kMaskScale, kMaskScale});
  mask->GetTransform().SetLocalPosition({0, 0, 0});
  mask->SetAsFirstSibling();
  if (auto* image = mask->GetComponent<Engine::Image>()) image->SetColor({0, 0, 0, 0});
  _maskBG = mask->GetRef();
  auto* button = mask->GetComponent<Engine::Button>();
  // Hidden as well as disabled: an invisible full-screen image still takes
  // the pointer, and a resting tip would swallow every tap of the screen.
  mask->SetActive(false);
  if (button) {
    button->SetEnabled(false);
    const auto self = GetRefAs<DetailWindowComponent>();
    auto clicks = Vessa::Extensions::Tessel::TesselRezExtensions::AsRezListener(button);
    clicks->Subscribe(Vessa::Callback<void(const Vessa::Boxed&)>([self](const Vessa::Boxed&) {
      if (auto* me = self.Get()) me->ClickMask();
    }));
    Listeners += clicks;
  }
}

void DetailWindowComponent::ClickMask() {
  GetSceneObject().GetTransform().SetPosition(_initialPos);
  ShowMaskBG(false);
  OffSetPos.x = 0;
}

void DetailWindowComponent::ShowMaskBG(bool show) {
  auto* mask = _maskBG.Get();
  if (!mask) return;
  mask->SetActive(show);
  if (auto* button = mask->GetComponent<Engine::Button>()) button->SetEnabled(show);
}

Engine::Vector3 DetailWindowComponent::FromScreen(Engine::Vector3 screen) const {
  const auto* canvas = RootCanvasOf(GetSceneObject());
  if (const auto* camera = canvas ? canvas->GetCamera() : nullptr)
    return camera->ScreenToWorldPoint({screen.x, screen.y, canvas->PlaneDistance});
  // An overlay's world is the screen; the tip keeps its own depth.
  return {screen.x, screen.y, GetSceneObject().GetTransform().Position().z};
}

void DetailWindowComponent::OpenAt(Engine::Vector3 screen, Engine::Vector3 screenOffset) {
  const auto at = FromScreen(screen);
  OffSetPos.x = FromScreen(screen + screenOffset).x - at.x;
  OpenWindowTips();
  // The y offset is laid out in the tip's own units, beside its rows, while
  // the tip is placed in world units: on a canvas scaled to the screen the
  // offset scales with the rows, or a tip on a larger screen would open
  // over its asker and one on a smaller screen far above it.
  const float unitsY = OffSetPos.y;
  OffSetPos.y = unitsY * GetSceneObject().GetTransform().LossyScale().y;
  SetWindowPosY(at);
  OffSetPos.y = unitsY;
  KeepOnScreen(screen.y);
  ShowMaskBG(true);
}

Engine::Rect DetailWindowComponent::VisibleArea() const {
  const Engine::Rect window{0, 0, static_cast<float>(GetWorld().ScreenWidth()),
                            static_cast<float>(GetWorld().ScreenHeight())};
  // The game's picture is the main camera's: a window of another shape
  // shows bars beside it, which belong to no screen.
  const auto* camera = GetWorld().MainCamera();
  if (!camera) return window;
  const auto view = Engine::Intersect(camera->PixelRect(), window);
  return view.width > 0 && view.height > 0 ? view : window;
}

void DetailWindowComponent::KeepOnScreen(float askerY) {
  const auto* rect = BG.Get() ? BG.Get()->GetSceneObject().GetRectTransform() : nullptr;
  if (!rect) return;
  // Off any canvas the tip is on no screen to keep to.
  const auto* canvas = RootCanvasOf(GetSceneObject());
  if (!canvas) return;
  const auto* camera = canvas->GetCamera();
  const auto corners = rect->GetWorldCorners();
  const auto low = Engine::Canvas::WorldToScreenPoint(camera, corners[0]);
  const auto high = Engine::Canvas::WorldToScreenPoint(camera, corners[2]);
  const auto area = VisibleArea();
  // The margin in screen pixels, as the background is drawn; a screen too
  // small for the whole of it leaves what room there is on both sides.
  const float boxWidth = high.x - low.x, boxHeight = high.y - low.y;
  const float units = rect->GetRect().width;
  const float margin = units > 0 && EdgeMargin > 0 ? EdgeMargin * boxWidth / units : 0;
  const float marginX = std::clamp((area.width - boxWidth) / 2, 0.f, margin);
  const float marginY = std::clamp((area.height - boxHeight) / 2, 0.f, margin);
  const float left = area.x + marginX, right = area.x + area.width - marginX, bottom = area.y + marginY,
              top = area.y + area.height - marginY;
  float shiftX = 0;
  if (high.x > right) shiftX = right - high.x;
  // A box wider than the screen keeps its left edge, where its captions are.
  if (low.x + shiftX < left) shiftX = left - low.x;
  // A box that would leave the top or the bottom opens on the asker's other
  // side, mirrored about its height, so that it still stands beside it.
  float shiftY = 0;
  const auto fits = [bottom, top](float from, float to) { return from >= bottom && to <= top; };
  if (!fits(low.y, high.y)) {
    shiftY = 2 * askerY - high.y - low.y;
    // Neither side holds it whole: on the screen as near as it goes, a box
    // taller than the screen keeping its top row.
    if (!fits(low.y + shiftY, high.y + shiftY)) {
      shiftY = 0;
      if (high.y > top) shiftY = top - high.y;
      if (low.y + shiftY < bottom) shiftY = bottom - low.y;
      if (high.y + shiftY > top) shiftY = top - high.y;
    }
  }
  if (shiftX == 0 && shiftY == 0) return;
  auto& transform = GetSceneObject().GetTransform();
  const auto position = transform.Position();
  const auto screen = Engine::Canvas::WorldToScreenPoint(camera, position);
  const auto moved = FromScreen({screen.x + shiftX, screen.y + shiftY, 0});
  transform.SetPosition({moved.x, moved.y, position.z});
}

void DetailWindowComponent::Handle(const std::shared_ptr<ClientModel::HotpotDetailVo>& vo) {
  if (!vo) return;
  _rewardAssessmentVo = ClientModel::RewardAssessmentVo::CreateHotpot(*vo);
  OpenAt(vo->Pos, vo->OffSetPos);
}

void DetailWindowComponent::Handle(const std::shared_ptr<ClientModel::ChestDetailVo>& vo) {
  if (!vo) return;
  _rewardAssessmentVo = ClientModel::RewardAssessmentVo::CreateChest(*vo);
  OpenAt(vo->Pos, vo->OffSetPos);
}

void DetailWindowComponent::OpenHotpotDetailInHotpotTips(std::int32_t rankLvIndex, std::int32_t quality,
                                                         Model::HotpotTypes type, DetailWindowComponent* targetTips) {
  if (!targetTips) return;
  const auto* menu = TileMenuOf(*targetTips);
  const bool on = menu && menu->IsMenuToggleOn();
  if (on) {
    _rewardAssessmentVo = ClientModel::RewardAssessmentVo::CreateHotpot(quality, rankLvIndex, type);
    OpenWindowTips();
    if (const auto* tile = targetTips->GetSceneObject().Parent()) SetWindowPosY(tile->GetTransform().Position());
  }
  targetTips->GetSceneObject().SetActive(on);
}

void DetailWindowComponent::Redisplay() { OpenWindowTips(); }

void DetailWindowComponent::OpenWindowTips() {
  const auto* a = _rewardAssessmentVo.get();
  if (!a) return;
  TipShow(a->HotpotMin, a->HotpotMax, Hotpot.Get());
  TipShow(a->CardMin, a->CardMax, Card.Get());
  TipShow(a->GoldMin, a->GoldMax, Gold.Get());
  TipShow(a->RingMin, a->RingMax, Ring.Get());
  TipShow(a->VitalityMin, a->VitalityMax, Vitality.Get());
  TipShow(a->ExperienceMin, a->ExperienceMax, Experience.Get());
  TipShow(a->DiamondMin, a->DiamondMax, Diamond.Get());
  TipShow(a->RCardMin, a->RCardMax, RCard.Get());
  TipShow(a->SRCardMin, a->SRCardMax, SRCard.Get());
  TipShow(a->SSRCardMin, a->SSRCardMax, SSRCard.Get());
}

std::string DetailWindowComponent::TipNumber(float value) { return Vessa::ToString(Vessa::FormatArg(value), "G7"); }

void DetailWindowComponent::TipShow(std::int32_t min, std::int32_t max, DigiImageGroup* display) {
  if (!display) return;
  auto* row = display->GetSceneObject().Parent();
  auto* background = BG.Get() ? BG.Get()->GetSceneObject().GetRectTransform() : nullptr;
  if (min == 0 && max == 0) {
    WindowSelfAdapting(background, row, false);
    return;
  }
  WindowSelfAdapting(background, row, true);
  const float low = static_cast<float>(min), high = static_cast<float>(max);
  // Summed as the floats they are shown as (the zero one adds nothing), so
  // no integer sum can overflow.
  if (min == 0 || max == 0) display->UpdateText(TipNumber(low + high));
  else if (min == max) display->UpdateText(TipNumber(low));
  else display->UpdateText(TipNumber(low) + "-" + TipNumber(high));
}

void DetailWindowComponent::WindowSelfAdapting(Engine::RectTransform* target, Engine::SceneObject* childTarget,
                                               bool add) {
  if (!childTarget) return;
  if (childTarget->ActiveSelf() == add) return;
  const auto* rowRect = childTarget->GetRectTransform();
  const float height = rowRect ? rowRect->GetRect().height : 0;
  if (target) {
    auto size = target->SizeDelta();
    size.y += add ? height : -height;
    target->SetSizeDelta(size);
  }
  OffSetPos.y += add ? EachTipsOffSetPosY : -EachTipsOffSetPosY;
  childTarget->SetActive(add);
}

void DetailWindowComponent::SetWindowPosY(Engine::Vector3 targetPos) {
  float y = OffSetPos.y;
  if (SetDirection && targetPos.y > MaxY) y = -OffSetPos.y;
  GetSceneObject().GetTransform().SetPosition({OffSetPos.x + targetPos.x, y + targetPos.y, targetPos.z});
}

}  // namespace Vavovi
