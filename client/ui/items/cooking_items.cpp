/*
 * Draws the home page's row of stoves and keeps each one in step with its cooking record. The row
 * takes a list of records from the page or from the cache's update event, reuses or creates one
 * stove per record, and offers the next stove for purchase after the last record. Each stove turns
 * its record into a hotpot tile, a cooking bar and a protection bar, and a one-second tick moves
 * the bars by the server's clock. canOpenHotpot_ latches the end of cooking, and fadingIn_ marks a
 * tile in flight; either one stops the smoke. Delayed work holds engine references, not raw
 * pointers, since stoves and tiles may be destroyed before it runs.
 */
#include "client/ui/items/cooking_items.h"

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "client/app/zozad.h"
#include "client/entry/scripts/gui_function.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "game/view/effects/effect_helper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "platform/engine/ease.h"
#include "platform/engine/fields.h"
#include "platform/engine/random.h"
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
using Vessa::Extensions::Tessel::ProgressBarComponent;

// May be null, as may its server time and its data, so callers check each one they use.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> StoveCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

constexpr Engine::Color kStoveOpen{1, 1, 1, 1};
constexpr Engine::Color kStoveClosed{0.8f, 0.8f, 0.8f, 0.6f};
constexpr Engine::Color kStoveShortPrice{1, 0, 0, 1};
constexpr Engine::Color kStovePrice{1, 1, 1, 1};
constexpr float kSmokeEvery = 0.7f;
constexpr std::string_view kTutorialHotpot = "Hotpot.TutorialGold";

// These helpers accept an empty reference and do nothing, so a scene may leave out any of the
// optional parts.
void StoveShow(const Engine::Ref<Engine::SceneObject>& o, bool on) {
  if (auto* obj = o.Get()) obj->SetActive(on);
}
template <class C>
void StoveShowWidget(const Engine::Ref<C>& w, bool on) {
  if (auto* c = w.Get()) c->GetSceneObject().SetActive(on);
}
void StoveResetBar(const Engine::Ref<ProgressBarComponent>& bar) {
  if (auto* b = bar.Get()) b->Reset();
}
void StoveRaise(std::string_view event) {
  Zozad::Get().DoControllerEvent.Invoke(Vessa::NullableString(std::string(event)));
}

// A hotpot that cannot be timed is logged once per key, not at every tick.
void LogUntimedHotpot(const Vessa::NullableString& key) {
  // insert reports whether the name was new, so a hotpot is logged on its first tick and skipped
  // afterwards. A null key is logged under an empty name.
  static std::set<std::string>* const logged = new std::set<std::string>();
  const std::string name = key.value_or(std::string());
  if (!logged->insert(name).second) return;
  Vessa::Logs::LogWarning(Vessa::Boxed("Cooking slot : hotpot \"" + name + "\" has no cooking time; shown by its finish time"));
}

}  // namespace

// The share of cooking done, from 0 to 1. With a total of 100 s and 25 s left, 75 s have passed
// and the fill is 0.75. A rest longer than the total gives a negative share, which is clamped to
// 0. Without a total there is nothing to divide by, so the finish time alone decides between empty
// and full.
float CookingFill(Vessa::TimeSpan total, Vessa::TimeSpan rest) {
  if (total.Ticks <= 0) return rest.Ticks <= 0 ? 1.0f : 0.0f;
  const Vessa::TimeSpan elapsed = total - rest;
  const float fill = static_cast<float>(elapsed.TotalSeconds()) / static_cast<float>(total.TotalSeconds());
  return std::clamp(fill, 0.0f, 1.0f);
}

// Runs the other way from CookingFill: the share of protection still left. With a total of 100 s
// and 25 s left, the fill is 1 - 75/100 = 0.25. A rest of 120 s would give 1.2 and is held just
// under full at 0.9999, while a total of 0 reads as empty.
float ProtectionFill(Vessa::TimeSpan total, Vessa::TimeSpan rest) {
  if (total.Ticks <= 0) return 0.0f;
  const Vessa::TimeSpan elapsed = total - rest;
  auto fill = static_cast<float>(1.0 - elapsed.TotalSeconds() / total.TotalSeconds());
  if (fill < 0) fill = 0;
  if (fill > 1) fill = 0.9999f;
  return fill;
}

// ---- the stove -------------------------------------------------------------------

Gui_Slot_CookingBehavior::Gui_Slot_CookingBehavior() = default;

const Engine::FieldTable& Gui_Slot_CookingBehavior::Fields() {
  using C = Gui_Slot_CookingBehavior;
  using Engine::Field;
  // Each entry ties a name to the member it fills. The names are plain strings, so renaming a
  // member does not rename its key, and the scene data must keep using the key given here.
  static const Engine::FieldTable table({
      Field("HotpotHolder", &C::HotpotHolder),
      Field("ChestBtn", &C::ChestBtn),
      Field("ProgressBar", &C::ProgressBar),
      Field("ProtectBar", &C::ProtectBar),
      Field("AddBtn", &C::AddBtn),
      Field("Stealtext", &C::Stealtext),
      Field("GoldIcon", &C::GoldIcon),
      Field("GoldText", &C::GoldText),
      Field("OpenLevelText", &C::OpenLevelText),
      Field("Backgroud", &C::Backgroud),
      Field("Light", &C::Light),
      Field("ReadyToCookIcon", &C::ReadyToCookIcon),
      Field("CookingSmokeType", &C::CookingSmokeType),
      Field("FinishCookingBG", &C::FinishCookingBG),
      Field("FinishCookingIcon", &C::FinishCookingIcon),
  });
  return table;
}

// The stove's place in its row is the row's word, no scene key.
void Gui_Slot_CookingBehavior::CopyRunState(const Gui_Slot_CookingBehavior& o) { Index = o.Index; }

// Runs once, at the stove's start. UpdateDisplay returns early before that, so a record handed to
// a new stove is kept and drawn from here on.
void Gui_Slot_CookingBehavior::UpdateDisplayOnStart() {
  // The base start has created the mediators (the stove's actions); the
  // tick is subscribed before the first display.
  const Engine::Ref<Gui_Slot_CookingBehavior> self = GetRefAs<Gui_Slot_CookingBehavior>();
  // The callback looks the stove up through its reference at every tick, so a tick that arrives
  // after the stove was destroyed does nothing.
  Listeners += Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    if (auto* me = self.Get()) me->SecondTick();
  })));
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// A stove offered for purchase has no record, so the tick leaves its bars hidden.
void Gui_Slot_CookingBehavior::SecondTick() {
  if (!DisplayedData()) return;
  UpdateCookingProgress();
  UpdateProtect();
}

// The state is read from the tile's own record, which UpdateHotpotItem builds, and not from the
// stove's. Without a tile, or before the tile has a record, the answer is Empty.
Model::HotpotSlotStates Gui_Slot_CookingBehavior::HotpotState() const {
  auto* tile = HotpotItem();
  const auto& record = tile ? tile->DisplayedData() : nullptr;
  return record ? record->State : Model::HotpotSlotStates::Empty;
}

void Gui_Slot_CookingBehavior::SetLight(bool on) {
  auto* light = Light.Get();
  if (!light) return;
  light->GetSceneObject().SetActive(on);
  Vavovi::Game::EffectHelper::LightEffect(*light, on);
}

// Brings the parts shared by all states back to neutral, so that each state sets only what
// differs. It empties both bars but does not hide them, and it leaves the tile alone; the callers
// decide on those.
void Gui_Slot_CookingBehavior::RestDisplay() {
  if (auto* t = Stealtext.Get()) t->SetText(std::string());
  if (auto* d = GoldText.Get()) d->UpdateText(Vessa::NullableString(std::string()));
  StoveResetBar(ProgressBar);
  StoveResetBar(ProtectBar);
  StoveShowWidget(AddBtn, false);
  StoveShow(GoldIcon, false);
  StoveShowWidget(OpenLevelText, false);
  if (auto* bg = Backgroud.Get()) bg->SetColor(kStoveOpen);
  HideCookOk();
  SetLight(false);
}

void Gui_Slot_CookingBehavior::HideReadyToCook() {
  if (auto* icon = ReadyToCookIcon.Get()) {
    icon->SetActive(false);
    GetWorld().Tweens().Kill(icon);
  }
}

// Redraws the whole stove from its record. It does nothing before the start or without a record;
// the latter case is drawn by DisplayOpenInformation.
void Gui_Slot_CookingBehavior::UpdateDisplay() {
  const auto& record = DisplayedData();
  if (!IsStarted() || !record) return;
  RestDisplay();
  // Must be cleared before the switch: UpdateCookingProgress returns at once while it is set, so a
  // stove given a new hotpot would otherwise keep the finished look of the old one.
  canOpenHotpot_ = false;
  switch (record->State) {
    // A lost hotpot keeps its tile, so the player sees what was there, but the tile may not be
    // selected and neither bar runs.
    case Model::CookingSlotStates::HotpotLost: {
      if (auto* t = Stealtext.Get()) t->SetText(ClientText::HotpotLost());
      StoveShowWidget(ProgressBar, false);
      StoveShowWidget(ProtectBar, false);
      // Queued, and then after the tile's own first display, which enables
      // the toggle; the step finds the tile again, so a tile gone by then
      // is left alone.
      const Engine::Ref<Gui_Slot_CookingBehavior> self = GetRefAs<Gui_Slot_CookingBehavior>();
      Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
        auto* me = self.Get();
        auto* tile = me ? me->HotpotItem() : nullptr;
        if (!tile) return;
        const Engine::Ref<Gui_Item_HotpotBehavior> tileRef = tile->GetRefAs<Gui_Item_HotpotBehavior>();
        tile->AddStartedAction([tileRef] {
          auto* t = tileRef.Get();
          if (auto* toggle = t ? t->SelectBtn.Get() : nullptr) toggle->SetInteractable(false);
        });
      }));
      UpdateHotpotItem();
      HideReadyToCook();
      break;
    }
    case Model::CookingSlotStates::HasHotPot:
      UpdateCookingProgress();
      UpdateProtect();
      UpdateHotpotItem();
      HideReadyToCook();
      break;
    default:
      DestroyHotpotItem();
      StoveShowWidget(ProgressBar, false);
      StoveShowWidget(ProtectBar, false);
      HideReadyToCook();
      break;
  }
  StoveShowWidget(ChestBtn, true);
  // The tutorial's hotpot raises the click event at every redisplay of its stove, not just at the
  // first.
  if (record->Hotpot && *record->Hotpot == kTutorialHotpot) StoveRaise(Vavovi::Functions::GuiTypes::ButtonClick);
}

void Gui_Slot_CookingBehavior::DestroyHotpotItem() {
  // The reference is dropped right after the destroy request, so the stove can be given a new tile
  // in the same frame without finding the old one.
  if (auto* tile = hotpot_.Get()) GetWorld().Destroy(&tile->GetSceneObject());
  hotpot_ = {};
  // A flight ends with its tile.
  fadingIn_ = false;
}

// Creates the tile on first use and afterwards redisplays the same one, so a redisplay does not
// cut short a flight. A record without a hotpot name changes nothing here.
void Gui_Slot_CookingBehavior::UpdateHotpotItem() {
  const auto& record = DisplayedData();
  if (!record || !record->Hotpot || record->Hotpot->empty()) return;
  auto* tile = HotpotItem();
  if (!tile) {
    // The identifier is built from the stove's own, which keeps the tiles of different stoves
    // apart.
    tile = Refs::ProduceView<Gui_Item_HotpotBehavior>("Gui_Item_HotpotBehavior", Refs::BindingId(GetSceneObject()) + "_Item");
    if (!tile) return;
    tile->GetSceneObject().SetParent(HotpotHolder.Get() ? HotpotHolder.Get() : &GetSceneObject(), false);
    hotpot_ = tile->GetRefAs<Gui_Item_HotpotBehavior>();
  }
  tile->Index = Index;
  tile->IsCooking = true;
  const bool lost = record->State == Model::CookingSlotStates::HotpotLost;
  if (!lost) {
    const Engine::Ref<Gui_Slot_CookingBehavior> self = GetRefAs<Gui_Slot_CookingBehavior>();
    // The action is looked up when the tile calls, not when the tile is drawn, so an action
    // assigned to the stove later is still the one that runs.
    tile->DiamondOpen = [self] {
      auto* me = self.Get();
      if (me && me->DiamondOpenAction) me->DiamondOpenAction();
    };
    tile->AdSpeedUp = [self] {
      auto* me = self.Get();
      if (me && me->AdSpeedUpAction) me->AdSpeedUpAction();
    };
  }
  // The tile displays a hotpot record, not a cooking one, so the needed fields are copied into a
  // new one. Later changes to the cooking record reach the tile at the next display.
  auto shown = std::make_shared<Model::HotpotSlotItem>();
  shown->Hotpot = record->Hotpot;
  shown->State = lost ? Model::HotpotSlotStates::HotpotLost : Model::HotpotSlotStates::HasHotpot;
  shown->Rank = record->Rank;
  tile->PerformDisplay(shown);
}

// Called by the display and by every tick. While cooking it moves the countdown and the bar; on
// the first call with no time left it does the one-time work of finishing and sets canOpenHotpot_,
// which turns further ticks away until the next redisplay.
void Gui_Slot_CookingBehavior::UpdateCookingProgress() {
  const auto& record = DisplayedData();
  if (canOpenHotpot_ || !record || record->State != Model::CookingSlotStates::HasHotPot) return;
  auto* bar = ProgressBar.Get();
  if (bar) bar->GetSceneObject().SetActive(true);
  auto cache = StoveCache();
  if (!cache || !cache->ServerTime()) return;
  const auto info = record->GetHotpotObject();
  const std::int32_t seconds = info ? info->CookingDuration : 0;
  // A missing hotpot object or a duration of 0 leaves a total of 0; CookingFill then shows an
  // empty bar until the finish time and a full one after it.
  if (seconds <= 0) LogUntimedHotpot(record->Hotpot);
  const Vessa::TimeSpan total = Vessa::TimeSpan::FromSeconds(seconds);
  const Vessa::TimeSpan rest = record->FinishTime - cache->ServerTime()->RemoteNow();
  // A rest of exactly zero already counts as finished.
  if (rest.Ticks > 0) {
    if (bar) bar->SetText(Vessa::NullableString(Vavovi::Client::DateTimeHelper::GetFormatString(rest)));
    HideCookOk();
  } else {
    canOpenHotpot_ = true;
    const auto& listened = VavoviScripts::Functions::GuiFunction::ListenningHotpot();
    // The event goes out only when a script is waiting for a hotpot and this is the one it named.
    if (listened && record->Hotpot == listened) StoveRaise(Vavovi::Functions::GuiTypes::HotpotCanChest);
    StoveShowWidget(ChestBtn, true);
    if (bar) {
      bar->SetText(Vessa::NullableString(ClientText::CookFinish()));
      bar->GetSceneObject().SetActive(false);
    }
    ShowCookOk();
    if (auto redraw = HotpotScreen().RedrawNaviBar) redraw();
  }
  // Reached on both paths, so the bar that was just hidden is also left with its final fill.
  if (bar) bar->UpdateProgress(CookingFill(total, rest), false);
}

void Gui_Slot_CookingBehavior::UpdateProtect() {
  const auto& record = DisplayedData();
  auto* bar = ProtectBar.Get();
  if (!record || !bar) return;
  // A duration of 0 means the hotpot has no protection: the bar is hidden and emptied, so nothing
  // of an earlier one is left.
  if (record->ProtectionDuration == 0) {
    bar->GetSceneObject().SetActive(false);
    bar->Reset();
    return;
  }
  auto cache = StoveCache();
  if (!cache || !cache->ServerTime()) return;
  const Vessa::TimeSpan total = Vessa::TimeSpan::FromSeconds(record->ProtectionDuration);
  const Vessa::TimeSpan rest = record->ProtectionFinishTime - cache->ServerTime()->RemoteNow();
  // Once over, the bar keeps what it showed at the last positive second.
  if (rest.Ticks <= 0) return;
  bar->SetText(Vessa::NullableString(Vavovi::Client::DateTimeHelper::GetFormatString(rest)));
  bar->GetSceneObject().SetActive(true);
  bar->UpdateProgress(ProtectionFill(total, rest), false);
}

// Starts the endless pulse of the two finish markers: 0.3 s up to the given scale and 0.3 s back
// to 1. The old tweens are stopped and the scale is set to 1 first; a second call in the middle of
// a pulse would otherwise take the current size as its low point.
void Gui_Slot_CookingBehavior::ShowCookOk() {
  auto pulse = [this](const Engine::Ref<Engine::SceneObject>& ref, float to) {
    auto* obj = ref.Get();
    if (!obj) return;
    obj->SetActive(true);
    GetWorld().Tweens().Kill(obj);
    GetWorld().Tweens().Kill(&obj->GetTransform());
    obj->GetTransform().SetLocalScale({1, 1, 1});
    Engine::Tweens::Scale(obj->GetTransform(), to, 0.3f)->SetEase(Engine::Ease::OutQuad).SetLoops(-1, Engine::LoopType::Yoyo);
  };
  pulse(FinishCookingBG, 1.07f);
  pulse(FinishCookingIcon, 1.3f);
  if (auto* tile = HotpotItem()) tile->SetMenuShow(false);
}

// The pulses loop without end, so hiding a marker must also stop its tween. Tweens are killed for
// the object and for its transform because the two are separate targets, and the scale pulse runs
// on the transform.
void Gui_Slot_CookingBehavior::HideCookOk() {
  for (const auto* ref : {&FinishCookingBG, &FinishCookingIcon}) {
    auto* obj = ref->Get();
    // Only a shown marker pulses: a hidden one has nothing to stop, and the
    // countdown's tick hides them every second.
    if (!obj || !obj->ActiveSelf()) continue;
    obj->SetActive(false);
    GetWorld().Tweens().Kill(obj);
    GetWorld().Tweens().Kill(&obj->GetTransform());
    obj->GetTransform().SetLocalScale({1, 1, 1});
  }
}

// Draws the stove after the last owned one. It relies on Index, which the row must set first: the
// cache uses it to tell whether this stove can be bought now, and at what price or level.
void Gui_Slot_CookingBehavior::DisplayOpenInformation() {
  RestDisplay();
  // A stove offered for purchase holds no hotpot and takes no tap.
  DestroyHotpotItem();
  canOpenHotpot_ = false;
  StoveShowWidget(ProgressBar, false);
  StoveShowWidget(ProtectBar, false);
  StoveShowWidget(ChestBtn, false);
  HideCookOk();
  auto cache = StoveCache();
  if (cache && cache->Data() && cache->CanCookingSlotOpen(Index)) {
    StoveShowWidget(OpenLevelText, false);
    StoveShowWidget(AddBtn, true);
    StoveShowWidget(GoldText, true);
    StoveShow(GoldIcon, true);
    const std::int32_t price = cache->GetCookingSlotOpenPrice(Index);
    auto* digits = GoldText.Get();
    if (digits) digits->UpdateText(Vessa::NullableString(std::to_string(price)));
    // Gold equal to the price is enough: with 500 gold, a price of 500 is shown in white with the
    // light on, and a price of 501 in red with the light off.
    const bool shortOfGold = cache->Data()->Gold < price;
    if (digits) digits->UpdateColor(shortOfGold ? kStoveShortPrice : kStovePrice);
    SetLight(!shortOfGold);
  } else {
    StoveShowWidget(OpenLevelText, true);
    StoveShowWidget(AddBtn, false);
    StoveShowWidget(GoldText, false);
    StoveShow(GoldIcon, false);
    SetLight(false);
    if (auto* d = GoldText.Get()) d->UpdateText(Vessa::NullableString(std::string()));
    // Without a cache the level reads -1.
    const std::int32_t level = cache ? cache->GetCookingSlotOpenLevel(Index) : -1;
    const Vessa::FormatArg args[] = {level};
    auto* label = OpenLevelText.Get();
    auto* bind = label ? label->GetSceneObject().GetComponent<Vavovi::TextBindComponent>() : nullptr;
    const auto info = ClientText::GetLvOpen();
    // The label's text binding gets the text entry together with its argument when both exist;
    // otherwise the formatted string is set directly.
    if (bind && info) bind->UpdateClientTextInfoFormat(*info, args);
    else if (label) label->SetText(Vessa::Format(ClientText::LvOpen(), std::span<const Vessa::FormatArg>(args)));
  }
  // Set last because RestDisplay has just given the background its open colour; a stove for sale
  // looks closed whether or not it can be bought yet.
  if (auto* bg = Backgroud.Get()) bg->SetColor(kStoveClosed);
}

// Lets a puff rise while a hotpot cooks, but not once it is finished or while its tile is still
// flying in. The time is added after the check, so the interval rounds up to whole frames: with
// frames of 0.25 s the wait reads 0.25, 0.5 and 0.75, and a puff comes every third frame.
void Gui_Slot_CookingBehavior::OnUpdate() {
  const auto& record = DisplayedData();
  if (!record || record->State != Model::CookingSlotStates::HasHotPot || canOpenHotpot_ || fadingIn_) return;
  if (wait_ >= kSmokeEvery) {
    wait_ = 0;
    CreateSmoke();
  }
  wait_ += GetWorld().GetTime().DeltaTime();
}

void Gui_Slot_CookingBehavior::CreateSmoke() {
  auto* sample = CookingSmokeType.Get();
  if (!sample) return;
  auto& world = GetWorld();
  // Each puff is a copy of the sample and is destroyed when its own move ends, so several may be
  // in the air at once.
  auto* puff = world.Instantiate(sample, &GetSceneObject(), false);
  if (!puff) return;
  // Under the hotpot's tile: the steam rises above the pot, never over the
  // tile's level and type the player reads.
  if (auto* holder = HotpotHolder.Get(); holder && holder->Parent() == &GetSceneObject())
    puff->SetSiblingIndex(holder->SiblingIndex());
  puff->SetActive(true);
  auto& random = world.Random();
  const float x = random.Range(-10.0f, 10.0f);
  const float y = random.Range(-10.0f, 10.0f);
  auto& t = puff->GetTransform();
  t.SetLocalPosition({x, y, 0});
  t.SetLocalScale({0, 0, 0});
  const float r1 = random.Range(-10.0f, 10.0f);
  const float r2 = random.Range(-10.0f, 10.0f);
  // The puff drifts up and to the right. The random parts keep the puffs apart: the target lies 10
  // to 30 units right of the start and 40 to 60 above it.
  const Engine::Vector3 target{x + r1 + 20, y + r2 + 50, 0};
  if (auto* image = puff->GetComponent<Engine::Image>()) {
    image->SetColor({1, 1, 1, 0});
    Engine::Tweens::Fade(*image, 0.8f, 1.0f)->SetEase(Engine::Ease::Linear);
    // Waits 2 s and fades for 1 s, so the puff turns invisible at 3 s, just as the move ends and
    // destroys it.
    Engine::Tweens::Fade(*image, 0.0f, 1.0f)->SetEase(Engine::Ease::Linear).SetDelay(2.0f);
  }
  Engine::Tweens::Scale(t, 1.0f, 3.0f);
  const Engine::Ref<Engine::SceneObject> puffRef = puff->GetRef();
  Engine::Tweens::MoveLocal(t, target, 3.0f)->SetEase(Engine::Ease::Linear).OnComplete([puffRef] {
    if (auto* p = puffRef.Get(); p && !p->IsPendingDestroy()) p->GetWorld().Destroy(p);
  });
}

// Flies the tile from a given world position to its place on the stove. The record must have been
// displayed first, since without a tile this does nothing.
void Gui_Slot_CookingBehavior::HotpotFadeIn(Engine::Vector3 globalPositionFrom, float delay) {
  auto* tile = HotpotItem();
  if (!tile) return;
  Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_Button1")));
  auto& t = tile->GetTransform();
  // Both positions are read before the tile is moved or given a new parent: p is the landing point
  // in the world, and l is the place inside the holder that is restored on landing.
  const Engine::Vector3 p = t.Position();
  const Engine::Vector3 l = t.LocalPosition();
  GetWorld().Tweens().Kill(&tile->GetSceneObject());
  GetWorld().Tweens().Kill(&t);
  // For the flight the tile becomes the last child of the stove's parent, so that it is drawn
  // above the neighbouring stoves. Keeping the world position avoids a jump.
  if (auto* parent = GetSceneObject().Parent()) {
    tile->GetSceneObject().SetParent(parent, true);
    tile->GetSceneObject().SetAsLastSibling();
  }
  const float upY = p.y + 2;
  fadingIn_ = true;
  t.SetPosition(globalPositionFrom);
  const Engine::Ref<Gui_Item_HotpotBehavior> tileRef = tile->GetRefAs<Gui_Item_HotpotBehavior>();
  const Engine::Ref<Gui_Slot_CookingBehavior> self = GetRefAs<Gui_Slot_CookingBehavior>();
  // The wait is a move from the point to itself, tied to the tile like the
  // flight: a tile destroyed meanwhile ends both.
  Engine::Tweens::Move(t, globalPositionFrom, delay)->SetEase(Engine::Ease::Linear).OnComplete([tileRef, self, p, l, upY] {
    auto* flying = tileRef.Get();
    if (!flying) return;
    auto& ft = flying->GetTransform();
    // The height goes up for 0.2 s and down for 0.2 s while MoveX below takes 0.4 s at an even
    // pace; together they draw an arc that ends at p.
    Engine::Tweens::MoveY(ft, upY, 0.2f)->SetEase(Engine::Ease::OutQuad).OnComplete([tileRef, p] {
      if (auto* up = tileRef.Get()) Engine::Tweens::MoveY(up->GetTransform(), p.y, 0.2f)->SetEase(Engine::Ease::InQuad);
    });
    Engine::Tweens::MoveX(ft, p.x, 0.4f)->SetEase(Engine::Ease::Linear).OnComplete([tileRef, self, l] {
      auto* landed = tileRef.Get();
      auto* me = self.Get();
      if (!landed || !me) return;
      // The sideways move may end a moment before the fall does. Stopping what is left and setting
      // the exact local position keeps a late step from pushing the tile off its place.
      landed->GetWorld().Tweens().Kill(&landed->GetSceneObject());
      landed->GetWorld().Tweens().Kill(&landed->GetTransform());
      // A stove redisplayed meanwhile with another tile keeps that one.
      if (me->HotpotItem() != landed) return;
      landed->GetSceneObject().SetParent(me->HotpotHolder.Get() ? me->HotpotHolder.Get() : &me->GetSceneObject(), true);
      landed->GetTransform().SetLocalPosition(l);
      // Cleared on landing, which lets the smoke begin.
      me->fadingIn_ = false;
    });
  });
}

// ---- the row ---------------------------------------------------------------------

namespace {

using ScriptCookingSlotGroup = VavoviScripts::Functions::ICookingSlotGroup;

// What the GUI scripts find in the mapper; answers nothing once the engine
// has destroyed the row.
class CookingSlotGroupService final : public Vessa::RootObject, public ScriptCookingSlotGroup {
public:
  // Holds a reference instead of the row itself, because the mapper may keep the service longer
  // than the row lives.
  explicit CookingSlotGroupService(Gui_Group_CookingSlotBehavior& g)
      : group_(g.GetRefAs<Gui_Group_CookingSlotBehavior>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&ScriptCookingSlotGroup::StaticType()};
    static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.CookingSlotGroupService",
                                                    Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The returned pointer belongs to the stove, which a redisplay of the row can destroy, so
  // callers should ask again and not store it.
  VavoviScripts::Functions::ICookingSlot* GetSlot(std::string_view key) override {
    auto* g = group_.Get();
    auto* slot = g ? g->GetSlot(key) : nullptr;
    return slot ? &slot->ScriptSlot() : nullptr;
  }
  bool HasAnyHotpotSlot() const override {
    auto* g = group_.Get();
    return g && g->HasAnyHotpotSlot();
  }

private:
  Engine::Ref<Gui_Group_CookingSlotBehavior> group_;
};

}  // namespace

void Gui_Group_CookingSlotBehavior::OnCreate() {
  ViewBehaviour::OnCreate();
  Provide<ScriptCookingSlotGroup>(std::make_shared<CookingSlotGroupService>(*this));
}

// Subscribes to the cache before the base start. The update event's own content is ignored: the
// cache's whole list is displayed again, so the stove for sale follows when a stove is added.
void Gui_Group_CookingSlotBehavior::OnStart() {
  const Engine::Ref<Gui_Group_CookingSlotBehavior> self = GetRefAs<Gui_Group_CookingSlotBehavior>();
  if (auto cache = StoveCache()) {
    Listeners += cache->CookingSlotUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::CookingSlotStateNotify>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::CookingSlotStateNotify>&) {
              auto* me = self.Get();
              auto c = StoveCache();
              if (me && c && c->Data()) me->PerformDisplay(c->Data()->CookingSlots);
            }));
    // Before the home page hands a list, the row shows the save it has.
    if (displayed_.empty() && cache->Data()) displayed_ = cache->Data()->CookingSlots;
  }
  ViewBehaviour::OnStart();
}

const Engine::FieldTable& Gui_Group_CookingSlotBehavior::Fields() {
  using C = Gui_Group_CookingSlotBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("SlotStartX", &C::SlotStartX),
      Field("SlotSpacing", &C::SlotSpacing),
  });
  return table;
}

// The list is stored even before the row has started; the start then finds it and does not replace
// it with the cached one, unless it is empty.
void Gui_Group_CookingSlotBehavior::PerformDisplay(Records list) {
  displayed_ = std::move(list);
  UpdateDisplay();
}

// Rebuilds the row from index 0 up. A living stove at the same index is reused, which keeps its
// tile and any flight, and a missing one is created. With two records, stoves 0 and 1 show them,
// stove 2 is offered for purchase and the loop ends there, as long as MaxStoves allows a third.
void Gui_Group_CookingSlotBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  auto old = std::move(items_);
  items_.clear();
  std::vector<bool> taken(old.size(), false);
  for (std::int32_t i = 0; i < MaxStoves; ++i) {
    const auto at = static_cast<std::size_t>(i);
    Gui_Slot_CookingBehavior* slot = nullptr;
    if (at < old.size() && old[at].Get()) {
      slot = old[at].Get();
      taken[at] = true;
    } else {
      slot = Refs::ProduceView<Gui_Slot_CookingBehavior>("Gui_Slot_CookingBehavior",
                                                         "HomePage_CookingSlot_" + std::to_string(i));
      if (!slot) break;
    }
    items_.push_back(slot->GetRefAs<Gui_Slot_CookingBehavior>());
    slot->GetSceneObject().SetParent(&GetSceneObject(), false);
    slot->GetTransform().SetLocalScale({1, 1, 1});
    // A spacing of 0 leaves the positions as they are, for a row that is laid out by other means.
    if (SlotSpacing != 0) slot->GetTransform().SetLocalPosition({SlotStartX + static_cast<float>(i) * SlotSpacing, 0, 0});
    slot->Index = i;
    // An index past the end and a null entry are treated alike: the first one ends the row, so
    // records after a null entry are not shown.
    const auto& record = at < displayed_.size() ? displayed_[at] : nullptr;
    if (!record) {
      // The empty record goes in first: it makes the tick, the smoke and the regular display pass
      // this stove by, so that they do not draw over the purchase look.
      slot->PerformDisplay(nullptr);
      slot->DisplayOpenInformation();
      break;
    }
    slot->PerformDisplay(record);
  }
  // Destroys the old stoves that were not taken over, such as those beyond the end of a list that
  // became shorter.
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!taken[i])
      if (auto* s = old[i].Get()) GetWorld().Destroy(&s->GetSceneObject());
}

// Looks up the stove by the hotpot on it, not by its place in the row. If two stoves hold the same
// hotpot, the first one is returned.
Gui_Slot_CookingBehavior* Gui_Group_CookingSlotBehavior::GetSlot(std::string_view key) const {
  for (const auto& ref : items_) {
    auto* slot = ref.Get();
    const auto& record = slot ? slot->DisplayedData() : nullptr;
    if (record && record->Hotpot && *record->Hotpot == key) return slot;
  }
  return nullptr;
}

// Gives null for an index outside the row, and also for a stove that has since been destroyed. The
// last entry may be the stove offered for purchase.
Gui_Slot_CookingBehavior* Gui_Group_CookingSlotBehavior::GetSlotBehaviorAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return nullptr;
  return items_[static_cast<std::size_t>(index)].Get();
}

bool Gui_Group_CookingSlotBehavior::HasAnyHotpotSlot() const {
  for (const auto& ref : items_) {
    auto* slot = ref.Get();
    const auto& record = slot ? slot->DisplayedData() : nullptr;
    if (record && record->Hotpot && !record->Hotpot->empty()) return true;
  }
  return false;
}

}  // namespace VavoviScripts::GuiComponent

namespace Vavovi {
void RegisterCookingItems(Engine::ComponentRegistry& registry) {
  using namespace VavoviScripts::GuiComponent;
  registry.Register<Gui_Slot_CookingBehavior>("Gui_Slot_CookingBehavior");
  registry.Register<Gui_Group_CookingSlotBehavior>("Gui_Group_CookingSlotBehavior");
  auto& hooks = ItemViewProducerHooks();
  // The hook list outlives a single registry, so registering again for another one must not add
  // the same producer twice.
  if (std::find(hooks.begin(), hooks.end(), &ProvideCookingSlotProducer) == hooks.end())
    hooks.push_back(&ProvideCookingSlotProducer);
}

void ProvideCookingSlotProducer(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep) {
  namespace Refs = VavoviScripts::GuiComponent::ItemRefs;
  using VavoviScripts::GuiComponent::Gui_Slot_CookingBehavior;
  // The registration handle goes into the caller's list, and the caller thereby decides how long
  // the producer stays registered.
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Gui_Slot_CookingBehavior>(
      Refs::ViewProducer<Gui_Slot_CookingBehavior>("Gui_Slot_CookingBehavior")));
}
}  // namespace Vavovi
