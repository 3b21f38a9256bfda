/*
 * Draws the home page's hotpot slots from the player's slot records. The group takes a record
 * list, handed in or read from the cache when a slot update is raised, and keeps one slot view per
 * record plus one that offers the next slot for opening. A slot makes a fresh tile on every
 * redisplay, and the tile draws the pot, its type, level and buttons; with IsCooking set the same
 * tile serves a stove. Display calls made before the start draw nothing. Views are held through
 * Refs, so callbacks that run late look them up again and stop when the view is gone.
 */
#include "client/ui/items/hotpot_items.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "game/view/effects/effect_helper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/game_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "platform/engine/ease.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/cooking_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace Model = Vavovi::Model;
namespace Refs = ItemRefs;
using Vavovi::Zozad;
using Vavovi::Client::ClientText;
using Vessa::Extensions::Tessel::DigiImageGroup;

// Fetched anew at each use and possibly null, so callers test it before reading the save.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> HotpotCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// These helpers do nothing when the reference is empty, so display code can call them without
// testing whether the scene bound the field.
void ShowObject(const Engine::Ref<Engine::SceneObject>& o, bool on) {
  if (auto* obj = o.Get()) obj->SetActive(on);
}
template <class C>
void ShowWidget(const Engine::Ref<C>& w, bool on) {
  if (auto* c = w.Get()) c->GetSceneObject().SetActive(on);
}
// Changes whether the control reacts to input and leaves it visible, unlike ShowWidget, which
// switches its whole scene object on or off.
template <class C>
void EnableWidget(const Engine::Ref<C>& w, bool on) {
  if (auto* c = w.Get()) c->SetInteractable(on);
}
void SetLabel(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (auto* t = label.Get()) t->SetText(std::move(text));
}
void SetDigits(const Engine::Ref<DigiImageGroup>& digits, const std::string& text) {
  if (auto* d = digits.Get()) d->UpdateText(Vessa::NullableString(text));
}

constexpr Engine::Color kOpenBackground{1, 1, 1, 1};
// The dimmed, partly transparent tint of a slot not opened yet. ResetDisplay puts the open tint
// back.
constexpr Engine::Color kClosedBackground{0.8f, 0.8f, 0.8f, 0.6f};
constexpr Engine::Color kShortPrice{1, 0, 0, 1};
constexpr Engine::Color kPrice{1, 1, 1, 1};

// Needs the ads setting, a loaded ads config and the cooking flag in it; without the config the
// button stays hidden.
bool HotpotSpeedUpShown() {
  const auto ads = Model::AdsConfig::Default();
  return Vavovi::OpSettings::AdsEnabled() && ads && ads->CookingSpeedUpEnabled;
}

bool HotpotProtectionReady() {
  auto cache = HotpotCache();
  return cache && cache->IsProtectionCatAvailable();
}

}  // namespace

// One shared instance, built on first use and returned by mutable reference so that the screen can
// fill in its hooks. A hook may be empty, so UpdateDisplay tests it before calling.
HotpotScreenSeams& HotpotScreen() {
  static HotpotScreenSeams seams;
  return seams;
}

// Gives the one-based position of the first threshold strictly above the rank, or 0 when there is
// none. With thresholds 100, 200 and 300, rank 50 gives 1, rank 100 gives 2 because equality does
// not count, and rank 300 gives 0. The list is expected in ascending order. A null entry is
// skipped but still counts as a position.
std::int32_t HotpotRankLevel(const std::vector<std::shared_ptr<Model::RankConfig>>& ranks, std::int32_t rank) {
  for (std::size_t i = 0; i < ranks.size(); ++i)
    if (ranks[i] && ranks[i]->Rank > rank) return static_cast<std::int32_t>(i) + 1;
  return 0;
}

// Four slots to a row, 90 apart and centred on x = 0, with rows 100 apart going down. Both
// divisions are on integers: index 0 lands at (-135, -315), index 3 at (135, -315), and index 5 is
// column 1 of row 1, at (-45, -415).
Engine::Vector3 HotpotSlotPosition(std::int32_t i) {
  return {static_cast<float>((i % 4) * 90 - 135), static_cast<float>((i / 4) * -100 - 315), 0};
}

// ---- the tile --------------------------------------------------------------------

Gui_Item_HotpotBehavior::Gui_Item_HotpotBehavior() = default;

const Engine::FieldTable& Gui_Item_HotpotBehavior::Fields() {
  using C = Gui_Item_HotpotBehavior;
  using Engine::Field;
  // Built once, on the first call. The strings are the keys the members are bound by, so renaming
  // a member must not change its string. HotpotTypes alone is marked required, which is why the
  // other fields are tested for null where they are used.
  static const Engine::FieldTable table({
      Field("HotpotType", &C::HotpotType),
      Field("Icon", &C::Icon),
      Field("TypeIcon", &C::TypeIcon),
      Field("HotpotLevel", &C::HotpotLevel),
      Field("LevelBack", &C::LevelBack),
      Field("HotpotTypes", &C::HotpotTypes).Required(),
      Field("SelectBtn", &C::SelectBtn),
      Field("Selected", &C::Selected),
      Field("CookingBtn", &C::CookingBtn),
      Field("ProtectBtn", &C::ProtectBtn),
      Field("DiamondOpenBtn", &C::DiamondOpenBtn),
      Field("SpeedUpBtn", &C::SpeedUpBtn),
      Field("GrabbedBtn", &C::GrabbedBtn),
      Field("DetailWindow", &C::DetailWindow),
  });
  return table;
}

void Gui_Item_HotpotBehavior::OnDestroy() {
  // What the stove lent the tile must not outlive it.
  DiamondOpen = nullptr;
  AdSpeedUp = nullptr;
  ViewBehaviourOf::OnDestroy();
}

void Gui_Item_HotpotBehavior::ResetDisplay() {
  // A stove keeps its tile across the push that answers its menu's action:
  // the reset hides the menu, so the toggle goes off with it and the reward
  // preview closes with it. A toggle left on would keep the preview over
  // the page and make the next tap only close what is hidden.
  if (IsMenuShowing()) {
    SetMenuShow(false);
    if (auto* window = DetailWindow.Get()) window->SetActive(false);
  }
  ShowWidget(ProtectBtn, false);
  ShowWidget(CookingBtn, false);
  ShowWidget(DiamondOpenBtn, false);
  ShowWidget(SpeedUpBtn, false);
  ShowObject(Selected, false);
  EnableWidget(SelectBtn, false);
  EnableWidget(GrabbedBtn, false);
}

// The stove's set of controls. It runs after ResetDisplay has hidden everything, so it states just
// what a stove adds; the switch on the state in UpdateDisplay can still change the icon
// afterwards.
void Gui_Item_HotpotBehavior::InitCookingSlot() {
  ShowWidget(ProtectBtn, HotpotProtectionReady());
  ShowWidget(DiamondOpenBtn, true);
  ShowWidget(SpeedUpBtn, HotpotSpeedUpShown());
  EnableWidget(SelectBtn, true);
  SetIcon();
}

// Outside a stove the cooking button is the one menu entry shown. Selecting stays disabled until
// UpdateDisplay finds a pot in the slot.
void Gui_Item_HotpotBehavior::InitSlot() { ShowWidget(CookingBtn, true); }

void Gui_Item_HotpotBehavior::UpdateDisplay() {
  const auto& record = DisplayedData();
  // A record that arrives before the start is kept but not drawn, since the fields are not to be
  // touched yet.
  if (!IsStarted() || !record) return;
  // The reset has to come first: the steps below only switch things on for the present state and
  // rely on everything else being off.
  ResetDisplay();
  if (IsCooking) InitCookingSlot();
  else InitSlot();
  if (auto* toggle = SelectBtn.Get()) {
    // The screen's own toggle group wins; without one the nearest group among the parents is used.
    // Sharing a group is what lets opening one tile's menu close another's.
    Engine::ToggleGroup* group = HotpotScreen().HotpotToggleGroup ? HotpotScreen().HotpotToggleGroup() : nullptr;
    if (!group) group = GetSceneObject().GetComponentInParent<Engine::ToggleGroup>();
    if (group) toggle->SetGroup(group);
  }
  // In a stove the stove's own button takes the taps on its pot (the
  // cooked pot's claim, the menu's toggle), so the tile's hit area lets
  // them through; a lost pot keeps its tap, which is its grab.
  if (auto* toggle = SelectBtn.Get())
    if (auto* hit = toggle->GetSceneObject().GetComponent<Engine::Image>())
      hit->RaycastTarget = !IsCooking || record->State == Model::HotpotSlotStates::HotpotLost;
  switch (record->State) {
    case Model::HotpotSlotStates::HotpotLost:
      // A lost pot outside a stove can be grabbed but not selected, because SelectBtn stays
      // disabled from the reset.
      EnableWidget(GrabbedBtn, true);
      SetIcon();
      break;
    case Model::HotpotSlotStates::HasHotpot:
      EnableWidget(SelectBtn, true);
      SetIcon();
      break;
    default:
      // Runs after InitCookingSlot, so a picture that SetIcon has just shown there is hidden again
      // when the state holds no pot.
      ShowWidget(Icon, false);
      ShowWidget(TypeIcon, false);
      break;
  }
  const auto info = record->GetHotpotObject();
  if (!info) {
    // A tile handed an empty slot after a pot shows neither its name nor its level.
    SetLabel(HotpotType, std::string());
    SetLabel(HotpotLevel, std::string());
    ShowObject(LevelBack, false);
    return;
  }
  // The cast to an unsigned size makes a negative type a huge number, so the single comparison
  // with the list's size rejects it as well.
  const auto type = static_cast<std::size_t>(info->Type);
  if (auto* icon = TypeIcon.Get()) {
    // A type beyond the list has no symbol.
    const bool known = type < HotpotTypes.size() && HotpotTypes[type];
    icon->SetSprite(known ? HotpotTypes[type] : nullptr);
    icon->SetEnabled(known);
  }
  SetLabel(HotpotType, Vavovi::Client::CardHelper::GetHotpotTypeName(info->Type));
  // The rank position counts from one and the shown level from zero: with thresholds 100, 200 and
  // 300, rank 150 gives position 2 and shows level 1. The clamp keeps a position of 0 from showing
  // as -1.
  const std::int32_t level = std::max(GetHotpotRankLv() - 1, 0);
  SetLabel(HotpotLevel, Vessa::Format(ClientText::Lv(), {level}));
  ShowObject(LevelBack, true);
}

// Shows the icon object first and then picks its sprite, so whichever later step gives up, the
// tile still shows the picture it had.
void Gui_Item_HotpotBehavior::SetIcon() {
  const auto& record = DisplayedData();
  if (!record || !record->Hotpot || record->Hotpot->empty()) return;
  auto* icon = Icon.Get();
  if (!icon) return;
  icon->GetSceneObject().SetActive(true);
  // The sprite's name is compared with the record's pot, and a match skips producing the resource
  // again on a redisplay.
  if (auto shown = icon->GetSprite(); shown && shown->Name == *record->Hotpot) return;
  const auto info = record->GetHotpotObject();
  if (!info) return;
  const bool held = record->State != Model::HotpotSlotStates::HotpotLost;
  // The picture depends on whether the pot is still held as well as on its image key; a missing
  // key is passed on as an empty string.
  const std::string name =
      "Hotpot/" + Vavovi::Client::CardHelper::GetHotpotRes(held, info->ImageKey.value_or(std::string()));
  try {
    if (auto sprite = Produce<Vavovi::SpriteResource>(Vessa::NullableString(name)); sprite && sprite->Sprite)
      icon->SetSprite(sprite->Sprite);
  } catch (const std::exception& e) {
    // A missing picture leaves the one shown; the tile stays usable.
    Vessa::Logs::LogError(Vessa::Boxed(std::string("Hotpot picture : ") + e.what()));
  }
}

void Gui_Item_HotpotBehavior::SetMenuShow(bool show) {
  if (auto* toggle = SelectBtn.Get()) toggle->SetIsOn(show);
}

// A tile without a toggle counts as having its menu closed.
bool Gui_Item_HotpotBehavior::IsMenuShowing() const {
  auto* toggle = SelectBtn.Get();
  return toggle && toggle->IsOn();
}

// Brings everything that hangs on the toggle into line with it, in both directions: the sound
// plays on opening only, while the selection mark and the preview are updated on closing too.
void Gui_Item_HotpotBehavior::UpdateMenuShowing() {
  const bool on = IsMenuShowing();
  if (on) {
    Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_PopUp")));
    // Asked again on each opening, because the protection cat may have become available or been
    // used since the tile was last drawn.
    if (IsCooking) ShowWidget(ProtectBtn, HotpotProtectionReady());
  }
  ShowObject(Selected, on);
  // The reward preview reads the toggle itself: it fills and shows while the
  // menu is open and hides when it closes.
  auto* window = DetailWindow.Get();
  auto* tips = window ? window->GetComponent<Vavovi::DetailWindowComponent>() : nullptr;
  if (!tips) return;
  const auto& record = DisplayedData();
  // The preview is called even without a pot, with a default type and rarity 0, so that it can
  // still close itself.
  const auto info = record ? record->GetHotpotObject() : nullptr;
  tips->OpenHotpotDetailInHotpotTips(GetHotpotRankLv() - 1, GetHotpotRare(), info ? info->Type : Model::HotpotTypes{},
                                     tips);
}

// Returns 0 without a record or a battle config, the same value as for a rank that no threshold
// exceeds, so callers cannot tell these cases apart.
std::int32_t Gui_Item_HotpotBehavior::GetHotpotRankLv() const {
  const auto& record = DisplayedData();
  const auto battle = Model::BattleConfig::Default();
  if (!record || !battle) return 0;
  return HotpotRankLevel(battle->RankConfigs, record->Rank);
}

std::int32_t Gui_Item_HotpotBehavior::GetHotpotRare() const {
  const auto& record = DisplayedData();
  const auto info = record ? record->GetHotpotObject() : nullptr;
  if (!info) return 0;
  // Rare, Epic and Legend pass through as their numbers; every other rarity, like a missing pot,
  // becomes 0.
  switch (info->Rare) {
    case Model::RareValue::Rare:
    case Model::RareValue::Epic:
    case Model::RareValue::Legend: return static_cast<std::int32_t>(info->Rare);
    default: return 0;
  }
}

// ---- the slot --------------------------------------------------------------------

Gui_Slot_HotpotBehavior::Gui_Slot_HotpotBehavior() = default;

const Engine::FieldTable& Gui_Slot_HotpotBehavior::Fields() {
  using C = Gui_Slot_HotpotBehavior;
  using Engine::Field;
  // The strings are binding keys and not display text, so their spelling, Backgroud included, has
  // to match what the scene uses.
  static const Engine::FieldTable table({
      Field("HotpotHolder", &C::HotpotHolder),
      Field("AddBtn", &C::AddBtn),
      Field("DurationText", &C::DurationText),
      Field("GoldIcon", &C::GoldIcon),
      Field("GoldText", &C::GoldText),
      Field("StealText", &C::StealText),
      Field("OpenLevelText", &C::OpenLevelText),
      Field("Backgroud", &C::Backgroud),
      Field("Light", &C::Light),
  });
  return table;
}

// The slot's place in its row is the row's word, no scene key.
void Gui_Slot_HotpotBehavior::CopyRunState(const Gui_Slot_HotpotBehavior& o) { Index = o.Index; }

void Gui_Slot_HotpotBehavior::OnStart() {
  // The listener holds a Ref and not the raw pointer, so an event raised after the slot is
  // destroyed finds null and does nothing.
  const Engine::Ref<Gui_Slot_HotpotBehavior> self = GetRefAs<Gui_Slot_HotpotBehavior>();
  Listeners += Zozad::Get().GuiScaleUpHotpot.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) me->ScaleUpHotpot();
  }));
  // The mediators first (the base start), then the first display.
  ViewBehaviourOf::OnStart();
}

void Gui_Slot_HotpotBehavior::ScaleUpHotpot() {
  auto* tile = HotpotItem();
  if (!tile) return;
  // Two yoyo loops make one swell and one return of 0.15 each, so after 0.3 the tile is back at
  // the scale it started from.
  Engine::Tweens::Scale(tile->GetTransform(), 1.4f, 0.15f)->SetLoops(2, Engine::LoopType::Yoyo);
}

// Clears the reference at once, so HotpotItem no longer hands out a tile that is on its way to
// being destroyed.
void Gui_Slot_HotpotBehavior::DestroyTile() {
  if (auto* tile = hotpot_.Get()) GetWorld().Destroy(&tile->GetSceneObject());
  hotpot_ = {};
}

void Gui_Slot_HotpotBehavior::SetLight(bool on) {
  auto* light = Light.Get();
  if (!light) return;
  light->GetSceneObject().SetActive(on);
  // Called for switching off as well, so the effect is told to end and not just hidden with its
  // object.
  Vavovi::Game::EffectHelper::LightEffect(*light, on);
}

// Brings the slot back to a bare, open look, tile included. Both display paths start here, and any
// pointer to the old tile must not be used afterwards.
void Gui_Slot_HotpotBehavior::ResetDisplay() {
  DestroyTile();
  if (auto* bg = Backgroud.Get()) bg->SetColor(kOpenBackground);
  ShowWidget(DurationText, false);
  SetDigits(DurationText, std::string());
  SetDigits(GoldText, std::string());
  SetLabel(StealText, std::string());
  ShowWidget(OpenLevelText, false);
  ShowWidget(AddBtn, false);
  ShowObject(GoldIcon, false);
  SetLight(false);
}

void Gui_Slot_HotpotBehavior::UpdateDisplay() {
  const auto& record = DisplayedData();
  // A null record returns before the reset, so what DisplayOpenInformation has drawn survives a
  // later UpdateDisplay of a slot that has no record.
  if (!IsStarted() || !record) return;
  ResetDisplay();
  // A slot that is still opening gets no tile; its remaining time below is all it shows.
  if (record->State != Model::HotpotSlotStates::SlotOpening) {
    const std::string name = Refs::BindingId(GetSceneObject()) + "_Item";
    if (auto* tile = Refs::ProduceView<Gui_Item_HotpotBehavior>("Gui_Item_HotpotBehavior", name)) {
      // Without a holder in the scene the tile hangs directly under the slot.
      tile->GetSceneObject().SetParent(HotpotHolder.Get() ? HotpotHolder.Get() : &GetSceneObject(), false);
      tile->Index = Index;
      // Set before PerformDisplay, because the tile reads IsCooking while drawing to choose its
      // buttons and its hit area.
      tile->IsCooking = false;
      hotpot_ = tile->GetRefAs<Gui_Item_HotpotBehavior>();
      tile->PerformDisplay(record);
    }
  }
  if (record->Duration < 1) {
    ShowWidget(DurationText, false);
    SetDigits(DurationText, std::string());
  } else {
    ShowWidget(DurationText, true);
    SetDigits(DurationText,
              Vavovi::Client::DateTimeHelper::GetFormatString(Vessa::TimeSpan::FromSeconds(record->Duration)));
  }
  // Comes after the duration so that it overrides it: a lost pot shows the loss text and no time,
  // even with seconds left on the record.
  if (record->State == Model::HotpotSlotStates::HotpotLost) {
    SetLabel(StealText, ClientText::HotpotLost());
    ShowWidget(DurationText, false);
    SetDigits(DurationText, std::string());
  }
}

// Draws a slot the player does not own yet: the price when it can be opened now, otherwise the
// level that opens it. It resets the slot itself, since UpdateDisplay does nothing for the null
// record such a slot holds.
void Gui_Slot_HotpotBehavior::DisplayOpenInformation() {
  ResetDisplay();
  auto cache = HotpotCache();
  if (cache && cache->Data() && cache->CanHotpotSlotOpen(Index)) {
    ShowWidget(AddBtn, true);
    ShowObject(GoldIcon, true);
    ShowWidget(GoldText, true);
    ShowWidget(OpenLevelText, false);
    const std::int32_t price = cache->GetHotpotSlotOpenPrice(Index);
    SetDigits(GoldText, std::to_string(price));
    // Having exactly the price is enough: at a price of 500, gold of 500 gives the normal colour
    // and the light, while 499 gives the red price and no light.
    const bool short_ = cache->Data()->Gold < price;
    if (auto* digits = GoldText.Get()) digits->UpdateColor(short_ ? kShortPrice : kPrice);
    if (!short_) SetLight(true);
  } else {
    ShowWidget(AddBtn, false);
    ShowWidget(GoldText, false);
    SetDigits(GoldText, std::string());
    ShowObject(GoldIcon, false);
    ShowWidget(OpenLevelText, true);
    // Without a cache the level is unknown and -1 goes into the text.
    const std::int32_t level = cache ? cache->GetHotpotSlotOpenLevel(Index) : -1;
    SetLabel(OpenLevelText, Vessa::Format(ClientText::LvOpen(), {std::to_string(level)}));
    SetLight(false);
  }
  // Has to follow ResetDisplay, which sets the open tint.
  if (auto* bg = Backgroud.Get()) bg->SetColor(kClosedBackground);
}

// Places the tile at the given point, waits there for the delay, then flies it home in 0.6; with a
// delay of 0.2 it lands 0.8 after the call. A slot without a tile ignores the call.
void Gui_Slot_HotpotBehavior::HotpotFadeIn(Engine::Vector3 globalPositionFrom, float delay) {
  auto* tile = HotpotItem();
  if (!tile) return;
  auto& t = tile->GetTransform();
  // Both positions are read before the tile is moved or given another parent: the world one is the
  // flight's goal, the local one its exact resting place in the holder.
  const Engine::Vector3 p = t.Position();
  const Engine::Vector3 l = t.LocalPosition();
  // Tweens may be keyed by the object or by its transform, so both are cleared; one left running
  // would pull against the flight.
  GetWorld().Tweens().Kill(&tile->GetSceneObject());
  GetWorld().Tweens().Kill(&t);
  if (auto* parent = GetSceneObject().Parent()) {
    // The tile leaves its slot for the slot's parent and goes last among the siblings, so that
    // neighbouring slots do not cover it on the way.
    tile->GetSceneObject().SetParent(parent, true);
    tile->GetSceneObject().SetAsLastSibling();
  }
  t.SetPosition(globalPositionFrom);
  const Engine::Ref<Gui_Item_HotpotBehavior> tileRef = tile->GetRefAs<Gui_Item_HotpotBehavior>();
  const Engine::Ref<Gui_Slot_HotpotBehavior> self = GetRefAs<Gui_Slot_HotpotBehavior>();
  // The wait is a move from the point to itself, so that it dies with the
  // tile as the flight does.
  Engine::Tweens::Move(t, globalPositionFrom, delay)->SetEase(Engine::Ease::Linear).OnComplete([tileRef, self, p, l] {
    auto* me = tileRef.Get();
    if (!me) return;
    Engine::Tweens::Move(me->GetTransform(), p, 0.6f)->SetEase(Engine::Ease::InOutQuad).OnComplete([tileRef, self, l] {
      auto* flown = tileRef.Get();
      auto* slot = self.Get();
      if (!flown || !slot) return;
      // A slot redisplayed meanwhile holds a new tile; this one is going.
      if (slot->HotpotItem() != flown) return;
      flown->GetSceneObject().SetParent(slot->HotpotHolder.Get() ? slot->HotpotHolder.Get() : &slot->GetSceneObject(),
                                        true);
      // The flight aims at a world point fixed at the start. If the page scrolled meanwhile, that
      // point is no longer the slot's, and restoring the local position puts the tile right.
      flown->GetTransform().SetLocalPosition(l);
    });
  });
}

// ---- the group -------------------------------------------------------------------

namespace {

using ScriptHotpotSlotGroup = VavoviScripts::Functions::IHotpotSlotGroup;

// What the GUI scripts find in the mapper; answers nothing once the engine
// has destroyed the group.
class HotpotSlotGroupService final : public Vessa::RootObject, public ScriptHotpotSlotGroup {
public:
  // Keeps a Ref to the group because the mapper shares ownership of this service, which may
  // therefore outlive the group.
  explicit HotpotSlotGroupService(Gui_Group_HotpotSlotBehavior& g) : group_(g.GetRefAs<Gui_Group_HotpotSlotBehavior>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&ScriptHotpotSlotGroup::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"VavoviScripts.GuiComponent.HotpotSlotGroupService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Hands scripts the slot's script interface and not the view; an unknown key and a destroyed
  // group both answer null.
  VavoviScripts::Functions::IHotpotSlot* GetSlot(std::string_view key) override {
    auto* g = group_.Get();
    auto* slot = g ? g->GetSlot(key) : nullptr;
    return slot ? &slot->ScriptSlot() : nullptr;
  }
  VavoviScripts::Functions::IHotpotSlot* GetFirstReadyHotpotSlot() override {
    auto* g = group_.Get();
    auto* slot = g ? g->GetFirstReadyHotpotSlot() : nullptr;
    return slot ? &slot->ScriptSlot() : nullptr;
  }

private:
  Engine::Ref<Gui_Group_HotpotSlotBehavior> group_;
};

}  // namespace

void Gui_Group_HotpotSlotBehavior::OnCreate() {
  ViewBehaviour::OnCreate();
  Provide<ScriptHotpotSlotGroup>(std::make_shared<HotpotSlotGroupService>(*this));
}

void Gui_Group_HotpotSlotBehavior::OnStart() {
  // The update listener ignores the notification's content and redraws from the cache's whole slot
  // list, so the group always follows the save and not a single change.
  const Engine::Ref<Gui_Group_HotpotSlotBehavior> self = GetRefAs<Gui_Group_HotpotSlotBehavior>();
  if (auto cache = HotpotCache()) {
    Listeners += cache->HotpotSlotUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::HotpotSlotStateNotify>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::HotpotSlotStateNotify>&) {
              auto* me = self.Get();
              auto c = HotpotCache();
              if (me && c && c->Data()) me->PerformDisplay(c->Data()->HotpotSlots);
            }));
    // Before the home page hands a list, the group shows the save it has.
    if (displayed_.empty() && cache->Data()) displayed_ = cache->Data()->HotpotSlots;
  }
  ViewBehaviour::OnStart();
}

// Stores the list even before the start, when UpdateDisplay returns at once, so nothing handed in
// early is lost.
void Gui_Group_HotpotSlotBehavior::PerformDisplay(Records list) {
  displayed_ = std::move(list);
  UpdateDisplay();
}

// Rebuilds the slots while reusing live views by position. The config sets the upper limit and the
// first missing record ends the row: with 8 open levels and 3 records, slots 0 to 2 show records,
// slot 3 offers itself for opening, and 4 to 7 are not made. Without a config the limit is 0 and
// all old slots are destroyed.
void Gui_Group_HotpotSlotBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto game = Model::DudodGameConfig::Default();
  const auto levels = game ? game->GetHotpotSlotOpenLevelsObject() : nullptr;
  const std::int32_t n = levels ? levels->GetValueCount() : 0;
  auto old = std::move(items_);
  items_.clear();
  // Marks which old views live on; the last loop destroys the others.
  std::vector<bool> taken(old.size(), false);
  auto cache = HotpotCache();
  const bool tutorial = cache && cache->Data() && cache->HasTutorialLevel();
  for (std::int32_t i = 0; i < n; ++i) {
    Gui_Slot_HotpotBehavior* slot = nullptr;
    const auto at = static_cast<std::size_t>(i);
    // A view the engine has already destroyed reads as null here and is replaced by a new one at
    // the same position.
    if (at < old.size() && old[at].Get()) {
      slot = old[at].Get();
      taken[at] = true;
    } else {
      slot = Refs::ProduceView<Gui_Slot_HotpotBehavior>("Gui_Slot_HotpotBehavior", "HomePage_HotpotSlot_" + std::to_string(i));
      // When no view can be made the row ends here; the slots already placed stay, and old views
      // beyond them are removed below.
      if (!slot) break;
      auto& t = slot->GetTransform();
      slot->GetSceneObject().SetParent(&GetSceneObject(), false);
      t.SetLocalScale({1, 1, 1});
      // Set at creation only. A reused view keeps its index, and with it its place.
      t.SetLocalPosition(HotpotSlotPosition(i));
    }
    // Pushed in loop order, so a slot's position in items_ equals its Index, which
    // GetSlotBehaviorAt relies on.
    items_.push_back(slot->GetRefAs<Gui_Slot_HotpotBehavior>());
    slot->Index = i;
    const auto& record = at < displayed_.size() ? displayed_[at] : nullptr;
    if (!record) {
      // The old record is dropped first. A reused slot would otherwise still be found by its
      // former pot in GetSlot, and a later redisplay would draw that pot over the opening offer.
      slot->PerformDisplay(nullptr);
      slot->DisplayOpenInformation();
      break;
    }
    if (tutorial)
      Zozad::Get().DoControllerEvent.Invoke(Vessa::NullableString(std::string(Vavovi::Functions::GuiTypes::HotpotReady)));
    slot->PerformDisplay(record);
  }
  // Clears away surplus views, for example when the list became shorter or the loop above ended
  // early.
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!taken[i])
      if (auto* s = old[i].Get()) GetWorld().Destroy(&s->GetSceneObject());
}

// Shows just the slots whose world height lies strictly inside the band, following the page as it
// scrolls. The check sits in the group because a slot that switched itself off could not be relied
// on to switch itself back on. SetActive is called only on a change.
void Gui_Group_HotpotSlotBehavior::OnUpdate() {
  for (const auto& ref : items_) {
    auto* slot = ref.Get();
    if (!slot) continue;
    const float y = slot->GetTransform().Position().y;
    const bool inside = y > HotpotSlotBandLow && y < HotpotSlotBandHigh;
    if (slot->GetSceneObject().ActiveSelf() != inside) slot->GetSceneObject().SetActive(inside);
  }
}

// Looks a pot up by the string in its record. Slots without a record, such as the one offered for
// opening, never match, and the first match wins.
Gui_Slot_HotpotBehavior* Gui_Group_HotpotSlotBehavior::GetSlot(std::string_view key) const {
  for (const auto& ref : items_) {
    auto* slot = ref.Get();
    const auto& record = slot ? slot->DisplayedData() : nullptr;
    if (record && record->Hotpot && *record->Hotpot == key) return slot;
  }
  return nullptr;
}

Gui_Slot_HotpotBehavior* Gui_Group_HotpotSlotBehavior::GetSlotBehaviorAt(int index) const {
  // The negative test comes before the cast, which would turn -1 into a huge index. A valid index
  // can still give null when the view has been destroyed.
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return nullptr;
  return items_[static_cast<std::size_t>(index)].Get();
}

// Ready here means that the record names a pot; the slot's state is not consulted. The lowest
// index wins.
Gui_Slot_HotpotBehavior* Gui_Group_HotpotSlotBehavior::GetFirstReadyHotpotSlot() const {
  for (const auto& ref : items_) {
    auto* slot = ref.Get();
    const auto& record = slot ? slot->DisplayedData() : nullptr;
    if (record && record->Hotpot && !record->Hotpot->empty()) return slot;
  }
  return nullptr;
}

std::optional<Engine::Vector3> Gui_Group_HotpotSlotBehavior::HotpotItemPosition(int index) const {
  auto* slot = GetSlotBehaviorAt(index);
  auto* tile = slot ? slot->HotpotItem() : nullptr;
  // Covers an index outside the row, a destroyed slot and a slot without a tile, so a caller needs
  // a single test before starting a flight from this point.
  if (!tile) return std::nullopt;
  return tile->GetTransform().Position();
}

}  // namespace VavoviScripts::GuiComponent

namespace Vavovi {
void RegisterHotpotItems(Engine::ComponentRegistry& registry) {
  using namespace VavoviScripts::GuiComponent;
  registry.Register<Gui_Item_HotpotBehavior>("Gui_Item_HotpotBehavior");
  registry.Register<Gui_Slot_HotpotBehavior>("Gui_Slot_HotpotBehavior");
  registry.Register<Gui_Group_HotpotSlotBehavior>("Gui_Group_HotpotSlotBehavior");
  // The hook is added only if it is not in the list yet, so a second registration does not provide
  // the producers twice.
  auto& hooks = ItemViewProducerHooks();
  if (std::find(hooks.begin(), hooks.end(), &ProvideHotpotItemProducers) == hooks.end())
    hooks.push_back(&ProvideHotpotItemProducers);
}

// The handles of both producers go into the caller's list, which shares ownership of them.
void ProvideHotpotItemProducers(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep) {
  namespace Refs = VavoviScripts::GuiComponent::ItemRefs;
  using VavoviScripts::GuiComponent::Gui_Item_HotpotBehavior;
  using VavoviScripts::GuiComponent::Gui_Slot_HotpotBehavior;
  // Dereferenced without a test, so the global mapper has to exist before the hooks are run.
  auto& mapper = *Vessa::Rez::RezMapper::Global();
  keep.push_back(mapper.ProvideProducer<Gui_Slot_HotpotBehavior>(
      Refs::ViewProducer<Gui_Slot_HotpotBehavior>("Gui_Slot_HotpotBehavior")));
  keep.push_back(mapper.ProvideProducer<Gui_Item_HotpotBehavior>(
      Refs::ViewProducer<Gui_Item_HotpotBehavior>("Gui_Item_HotpotBehavior")));
}
}  // namespace Vavovi
