/*
 * Draws the NPC portraits and keeps each dock copy in step with its portrait. A site changes a
 * portrait through its setters, which switch scene parts on and off and, for the badge, also
 * record the text in numText_. The setters announce nothing: the copies take on the new look when
 * UpdateIcons runs, which the GuiOnNpcIconUpdated event triggers. Whether a copy shows is a
 * separate matter, decided in OnUpdate from world heights. Portraits and copies are paired by
 * index, so NpcIcons must keep its order once MakeCopies has run.
 */
#include "client/ui/pages/npc_icons.h"

#include <algorithm>
#include <string>

#include "client/app/zozad.h"
#include "client/ui/dialogs/quest_notices.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/ui/pages/channel_two_writes.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/logs.h"
#include "game/view/effects/effect_helper.h"
#include "model/quests/site_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;

// A reference that yields null is skipped, so a portrait can be built without some of its parts.
template <class C>
void NpcShow(const Engine::Ref<C>& c, bool shown) {
  if (auto* comp = c.Get()) comp->GetSceneObject().SetActive(shown);
}

void NpcShow(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

// Reads the object's own flag, not the hierarchy's, so a part keeps its state for copying even
// while the portrait above it is inactive. A null reference counts as hidden.
template <class C>
bool NpcShown(const Engine::Ref<C>& c) {
  auto* comp = c.Get();
  return comp && comp->GetSceneObject().ActiveSelf();
}

bool NpcShown(const Engine::Ref<Engine::SceneObject>& o) {
  auto* obj = o.Get();
  return obj && obj->ActiveSelf();
}

// Takes the name by value because the replacement edits it in place: "Npc.Juniper" becomes
// "Npc_Juniper", while the portrait's NpcId keeps the dot.
std::string NpcBindingId(std::string name) {
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

}  // namespace

// ---- the portrait -------------------------------------------------------------------------

void Gui_NpcIconBehavior::CopyRunState(const Gui_NpcIconBehavior& o) { numText_ = o.numText_; }

const Engine::FieldTable& Gui_NpcIconBehavior::Fields() {
  using C = Gui_NpcIconBehavior;
  static const Engine::FieldTable table({
      Engine::Field("NpcId", &C::NpcId).Required(),
      Engine::Field("NpcIcon", &C::NpcIcon),
      Engine::Field("Light", &C::Light),
      Engine::Field("NumTipsGroup", &C::NumTipsGroup),
      Engine::Field("NumTipsBG", &C::NumTipsBG),
      Engine::Field("NumTipsText", &C::NumTipsText),
      Engine::Field("NewIcon", &C::NewIcon),
      Engine::Field("QuestIcon", &C::QuestIcon),
      Engine::Field("QuestLight", &C::QuestLight),
  });
  return table;
}

// Starts with the badge, new-mark, quest mark and glow off. Light isn't touched, so it keeps the
// scene's state until SetNpcLightVisible or ClonePropertyFrom changes it.
void Gui_NpcIconBehavior::OnCreate() {
  ViewBehaviour::OnCreate();
  HideNumTips();
  SetNewIconVisible(false);
  HideQuest();
  if (auto* glow = QuestLight.Get()) glow->SetLightEnable(false);
}

void Gui_NpcIconBehavior::UpdateDisplayOnStart() {
  // The flag keeps a repeated call from adding a second listener, which would fire
  // npcButtonClicked_ twice for one tap. It is set only once a Button is found, so a portrait
  // without one can still be hooked by a later call.
  if (auto* icon = NpcIcon.Get(); icon && !clickHooked_)
    if (auto* button = icon->GetSceneObject().GetComponent<Engine::Button>()) {
      clickHooked_ = true;
      const Engine::Ref<Gui_NpcIconBehavior> self = GetRefAs<Gui_NpcIconBehavior>();
      // The button is the portrait's own part: the subscription ends with it.
      button->OnClick.Add([self] {
        if (auto* me = self.Get()) me->npcButtonClicked_.Invoke();
      });
    }
  // An empty NpcId leaves the sprite as the scene set it.
  if (!NpcId.empty())
    if (auto* icon = NpcIcon.Get()) icon->UpdateName(NpcId);
  ViewBehaviour::UpdateDisplayOnStart();
}

void Gui_NpcIconBehavior::UpdateNpcIcon(const std::string& name, bool bindRez) {
  // Stored before the null check, so the dock can find the portrait by name even when it has no
  // icon part.
  NpcId = name;
  auto* icon = NpcIcon.Get();
  if (!icon) return;
  icon->UpdateName(name);
  // Without bindRez only the sprite changes and the binding keeps its former Id.
  if (!bindRez) return;
  if (auto* binding = icon->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::RezComponent>()) {
    binding->Id = NpcBindingId(name);
    binding->UpdateBinds();
  }
}

void Gui_NpcIconBehavior::SetNpcLightVisible(bool visible) { NpcShow(Light, visible); }

void Gui_NpcIconBehavior::SetNewIconVisible(bool visible) { NpcShow(NewIcon, visible); }

void Gui_NpcIconBehavior::HideNumTips() { NpcShow(NumTipsGroup, false); }

// Shows the badge for whatever count it is given: 0 appears as "0", so a caller that wants no
// badge calls HideNumTips.
void Gui_NpcIconBehavior::UpdateNumTips(std::int32_t count, bool important) {
  NpcShow(NumTipsGroup, true);
  if (auto* bg = NumTipsBG.Get()) bg->UpdateIndex(important ? 0 : 1);
  // Kept beside the digits because ClonePropertyFrom reads the text from here. Hiding the badge
  // doesn't clear it.
  numText_ = std::to_string(count);
  if (auto* digits = NumTipsText.Get()) digits->UpdateText(Vessa::NullableString(numText_));
}

// The badge gives way to the quest mark. The reverse doesn't hold: UpdateNumTips leaves a quest
// mark showing.
void Gui_NpcIconBehavior::ShowMainQuest() {
  HideNumTips();
  NpcShow(QuestIcon, true);
  if (auto* mark = QuestIcon.Get()) mark->UpdateIndex(0);
  if (auto* glow = QuestLight.Get()) glow->SetLightEnable(true);
}

void Gui_NpcIconBehavior::ShowSideQuest(const Vavovi::QuestModel::SiteInfo& info) {
  HideNumTips();
  NpcShow(QuestIcon, true);
  // The food's enum value is the sprite index, so the sprite list must follow the enum's order.
  // Vegetable, for example, picks sprite 4. ShowMainQuest takes sprite 0 from the same list.
  if (auto* mark = QuestIcon.Get()) mark->UpdateIndex(static_cast<int>(info.FavFood));
  if (auto* glow = QuestLight.Get()) glow->SetLightEnable(false);
}

void Gui_NpcIconBehavior::HideQuest() { NpcShow(QuestIcon, false); }

// The sound plays even when the portrait has no Light to wave.
void Gui_NpcIconBehavior::HighlightEffect() {
  if (auto* light = Light.Get()) Vavovi::Game::EffectHelper::WaveEffect(*light, GetSceneObject(), 3, 5, 1, 0.2f);
  Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_QuestComplete")));
}

// Copies part by part, and only what both sides have. An empty NpcId is logged, yet the copying
// goes on.
void Gui_NpcIconBehavior::ClonePropertyFrom(const Gui_NpcIconBehavior& other) {
  if (other.NpcId.empty())
    Vessa::Logs::LogError(Vessa::Boxed("NpcId is empty : " + other.GetSceneObject().Name()));
  // Passes false so that the copy's binding Id stays as it is and only the sprite follows the
  // name.
  UpdateNpcIcon(other.NpcId, false);
  NpcShow(Light, NpcShown(other.Light));
  NpcShow(NewIcon, NpcShown(other.NewIcon));
  NpcShow(NumTipsGroup, NpcShown(other.NumTipsGroup));
  if (auto* bg = NumTipsBG.Get())
    if (auto* from = other.NumTipsBG.Get()) bg->UpdateIndex(from->currentSprite);
  numText_ = other.numText_;
  if (auto* digits = NumTipsText.Get()) digits->UpdateText(Vessa::NullableString(numText_));
  NpcShow(QuestIcon, NpcShown(other.QuestIcon));
  if (auto* mark = QuestIcon.Get())
    if (auto* from = other.QuestIcon.Get()) mark->UpdateIndex(from->currentSprite);
  if (auto* glow = QuestLight.Get()) {
    const auto* from = other.QuestLight.Get();
    // A source without a glow switches the copy's glow off.
    glow->SetLightEnable(from && from->LightEnabled());
  }
}

// ---- the dock -------------------------------------------------------------------------------

const Engine::FieldTable& NpcIconDockView::Fields() {
  using C = NpcIconDockView;
  static const Engine::FieldTable table({
      Engine::Field("NpcIcons", &C::NpcIcons).Required(),
      Engine::Field("LocatorUp", &C::LocatorUp),
      Engine::Field("LocatorDown", &C::LocatorDown),
      Engine::Field("PreviewSpaceUp", &C::PreviewSpaceUp),
      Engine::Field("PreviewSpaceDown", &C::PreviewSpaceDown),
      Engine::Field("PreviewIconScale", &C::PreviewIconScale),
  });
  return table;
}

void NpcIconDockView::OnCreate() {
  RezBehaviour::OnCreate();
  MakeCopies();
  // The listener holds a reference rather than a bare pointer, so an event arriving after the dock
  // is gone finds null and does nothing.
  const Engine::Ref<NpcIconDockView> self = GetRefAs<NpcIconDockView>();
  Listeners += Zozad::Get().GuiOnNpcIconUpdated.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([self](const Vessa::NullableString& name) {
        if (auto* me = self.Get()) me->UpdateIcons(name.value_or(""));
      }));
}

void NpcIconDockView::MakeCopies() {
  // A dock whose portraits are handed over after it woke copies them at
  // its first frame instead.
  if (made_ || NpcIcons.empty()) return;
  // Set before the loop and never cleared: portraits added to NpcIcons later get no copies.
  made_ = true;
  auto& world = GetWorld();
  for (std::size_t i = 0; i < NpcIcons.size(); ++i) {
    auto* portrait = NpcIcons[i].Get();
    for (auto [space, list] : {std::pair{PreviewSpaceUp.Get(), &_npcIconsUp}, std::pair{PreviewSpaceDown.Get(), &_npcIconsDown}}) {
      Engine::Ref<Gui_NpcIconBehavior> made;
      if (portrait && space)
        if (auto* copy = world.Instantiate(&portrait->GetSceneObject(), space, false))
          if (auto* icon = copy->GetComponent<Gui_NpcIconBehavior>()) {
            const float s = PreviewIconScale;
            copy->GetTransform().SetLocalScale({s, s, s});
            made = icon->GetRefAs<Gui_NpcIconBehavior>();
            const Engine::Ref<NpcIconDockView> self = GetRefAs<NpcIconDockView>();
            // Captures the index and looks the portrait up at the tap, so a portrait destroyed in
            // the meantime is noticed instead of being reached through a stale pointer.
            Listeners += icon->NpcButtonClicked().AddListener(Vessa::Callback<void()>([self, i] {
              auto* me = self.Get();
              auto* real = me && i < me->NpcIcons.size() ? me->NpcIcons[i].Get() : nullptr;
              if (!real) return;
              Zozad::Get().MoveIslandScreenGlobal.Invoke(real->GetSceneObject().GetTransform().Position(), 1.0f);
            }));
          }
      // Pushed even when null, to keep both lists aligned with NpcIcons. If portrait 1 is missing,
      // the copy of portrait 2 still sits at index 2.
      list->push_back(made);
    }
  }
}

void NpcIconDockView::UpdateIcons(const std::string& npcId) {
  for (std::size_t i = 0; i < NpcIcons.size(); ++i) {
    auto* real = NpcIcons[i].Get();
    if (!real || real->NpcId != npcId) continue;
    if (auto* up = CopyUp(i)) up->ClonePropertyFrom(*real);
    if (auto* down = CopyDown(i)) down->ClonePropertyFrom(*real);
    return;
  }
}

Gui_NpcIconBehavior* NpcIconDockView::CopyUp(std::size_t i) const {
  return i < _npcIconsUp.size() ? _npcIconsUp[i].Get() : nullptr;
}

Gui_NpcIconBehavior* NpcIconDockView::CopyDown(std::size_t i) const {
  return i < _npcIconsDown.size() ? _npcIconsDown[i].Get() : nullptr;
}

// Compares world heights, so map and dock may have different parents. With locators at 500 and
// -500, a portrait at 700 shows its upper copy, one at -700 its lower copy, and one at 0 or
// exactly 500 neither.
void NpcIconDockView::OnUpdate() {
  MakeCopies();
  const auto* up = LocatorUp.Get();
  const auto* down = LocatorDown.Get();
  // Both locators are needed; with one missing, the copies keep the state they have.
  if (!up || !down) return;
  const float u = up->GetTransform().Position().y;
  const float d = down->GetTransform().Position().y;
  for (std::size_t i = 0; i < NpcIcons.size(); ++i) {
    const auto* real = NpcIcons[i].Get();
    // Uses the hierarchy's state, so hiding the whole map hides its docked copies too.
    const bool live = real && real->GetSceneObject().ActiveInHierarchy();
    const float y = live ? real->GetSceneObject().GetTransform().Position().y : 0.0f;
    if (auto* copy = CopyUp(i)) copy->GetSceneObject().SetActive(live && y > u);
    if (auto* copy = CopyDown(i)) copy->GetSceneObject().SetActive(live && y < d);
  }
}

void RegisterIslandPageParts(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_NpcIconBehavior>("Gui_NpcIconBehavior");
  registry.Register<NpcIconDockView>("NpcIconDockView");
  // Gives the island's writes their route to the shared ChannelTwoWrites object, which is looked
  // up at each send, not here.
  SetIslandChannelTwoSend([](std::string kind, std::function<void(Vessa::Callback<void()>)> write) {
    ChannelTwoWrites::Global().Send(std::move(kind), std::move(write));
  });
}

}  // namespace VavoviScripts::GuiComponent
