/*
 * Drives the island map: the islands of the main levels, and around them the quest islands,
 * resource islands, sites, solo adventures and the ship. The page hands cached level records to
 * the islands in UpdateMainLevels, which also rebuilds the key-to-island map that the ship and the
 * unlock animation look islands up in. A tap on a level island runs a chain: the condition window
 * if the level has one, the vitality test, a question when the hotpot slot is full, then the
 * StartLevel request. The battle is set up only in the answer to that request, and only if the
 * island still exists. The data cache is the shared state, so code that changes it does so before
 * it invokes the event that makes the page read it again.
 */
#include "client/ui/pages/level_island.h"

#include <algorithm>
#include <exception>
#include <string>

#include "client/app/data_service.h"
#include "client/app/support_services.h"
#include "client/texts/quest_helper.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/level_keys.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_collection.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/effects/effect_helper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/level_condition_view.h"
#include "model/cache/model_helpers.h"
#include "model/core/model_data.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/site_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;
using Vavovi::Model::LevelPlayState;
namespace Protocol = Vavovi::Protocol;
namespace ClientModel = Vavovi::ClientModel;

// Shared by the level starts and the ship position write. They differ in the channel: the starts
// go on channel 1, the write on ChannelTwoWrites::Channel.
constexpr auto kIslandDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;

// Returned by value, so a caller's copy keeps the cache alive while it works. It can be null, and
// the callers test it before use.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> IslandCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// A reference that leads to no object is skipped, so callers can pass optional parts of the scene
// without a test of their own.
void IslandShow(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

// Switches the whole object the component sits on, with its children, not just the component.
template <class C>
void IslandShow(const Engine::Ref<C>& c, bool shown) {
  if (auto* comp = c.Get()) comp->GetSceneObject().SetActive(shown);
}

void IslandSound(const char* name) { Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string(name))); }

// The server takes the vitality when it answers StartLevel, so a level the
// rules cannot set up is refused before the request: the player sees the
// error dialog's not-found text and keeps the vitality.
bool IslandLevelCanBeSetUp(const std::string& key) {
  // With false the lookup answers null for a missing row, and the test here relies on that.
  if (Vavovi::Infos::LevelInfoManager::Global().GetInfo(key, false)) return true;
  Vessa::Logs::LogError(Vessa::Boxed("StartLevel : no level rule \"" + key + "\""));
  auto error = std::make_shared<Vessa::ErrorResult>();
  error->StatusCode = std::string("DataNotFound");
  // Goes the same way as a refusal from the server in the OnError handlers below, so the player
  // meets both in the same manner.
  Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
  return false;
}

}  // namespace

// ---- the island -----------------------------------------------------------------------

const Engine::FieldTable& Gui_LevelIslandItemBehavior::Fields() {
  using C = Gui_LevelIslandItemBehavior;
  // Built on the first call and kept. The strings are the scene's keys, so renaming a member must
  // leave its string as it is.
  static const Engine::FieldTable table({
      Engine::Field("StarBox", &C::StarBox),
      Engine::Field("LevelNumber", &C::LevelNumber),
      Engine::Field("LevelButton", &C::LevelButton),
      Engine::Field("Light", &C::Light),
      Engine::Field("Lock", &C::Lock),
      Engine::Field("ShipPosition", &C::ShipPosition),
      Engine::Field("DiamondTips", &C::DiamondTips),
  });
  return table;
}

// The reward tips an island made are no scene key: a clone's points at its
// own.
void Gui_LevelIslandItemBehavior::RemapReferences(const Engine::CloneMap& map) { tips_ = map.Remap(tips_); }

void Gui_LevelIslandItemBehavior::OnCreate() {
  ViewBehaviourOf::OnCreate();
  // At creation, not at the start: the page lays its islands out in its own
  // start, which may come first, and the island must not undo that.
  IslandShow(LevelNumber, false);
  IslandShow(Light, false);
  IslandShow(Lock, false);
  // Taken at creation because DoUnlockAnimation sets the scale to zero and grows back to this
  // value. Read during an animation, it would give a size in between and the island would stay
  // small.
  originScale_ = GetSceneObject().GetTransform().LocalScale();
}

void Gui_LevelIslandItemBehavior::UpdateDisplayOnStart() {
  // The flag keeps a second run of the start display from adding a second handler, which would
  // make one tap start the chain twice.
  if (auto* b = LevelButton.Get(); b && !clickHooked_) {
    clickHooked_ = true;
    const Engine::Ref<Gui_LevelIslandItemBehavior> self = GetRefAs<Gui_LevelIslandItemBehavior>();
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnLevelClick();
    });
  }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// Takes key, stars and icon from the record. Before the start, or without a record, it changes
// nothing and the island keeps its last look.
void Gui_LevelIslandItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& record = DisplayedData();
  if (!record) return;
  LevelKey = record->Level;
  levelKey_ = record->Level.value_or("");
  if (auto* stars = StarBox.Get()) stars->UpdateIndex(record->Star);
  IslandShow(LevelNumber, false);
  const auto info = Vavovi::Infos::LevelInfoManager::Global().GetInfo(levelKey_, false);
  // A level without a rule row keeps the icon it had.
  if (info) UpdateIcon(static_cast<std::int32_t>(info->Icon));
}

void Gui_LevelIslandItemBehavior::ClearDisplay() {
  SetInteractable(false);
  SetHighlight(false);
  IslandShow(LevelNumber, false);
  if (auto* b = LevelButton.Get()) {
    // Index 0 is the empty look. UpdateIcon adds one to a level's icon, so icon 0 does not fall on
    // it.
    if (auto* img = b->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::IndexedImage>()) img->UpdateIndex(0);
    b->SetInteractable(false);
  }
  SetStarBoxVisible(false);
}

// Shifts by one to leave picture 0 to ClearDisplay: icon 0 draws picture 1, icon 3 draws picture
// 4.
void Gui_LevelIslandItemBehavior::UpdateIcon(std::int32_t icon) {
  if (auto* b = LevelButton.Get())
    if (auto* img = b->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::IndexedImage>()) img->UpdateIndex(icon + 1);
}

// The index counts from 0, while SendStartLevel hands LevelIndex + 1 to the battle: the third
// island has index 2 and sets up level number 3.
void Gui_LevelIslandItemBehavior::UpdateLevelIndex(std::int32_t levelIndex) {
  LevelIndex = levelIndex;
  if (auto* digits = LevelNumber.Get()) digits->UpdateText(Vessa::NullableString(LevelNumberText(levelIndex)));
}

// An island without a button counts as not interactable.
bool Gui_LevelIslandItemBehavior::Interactable() const {
  const auto* b = LevelButton.Get();
  return b && b->IsInteractable();
}

// The star box follows the button: on shows it, off hides it. A caller that wants the stars
// otherwise has to call SetStarBoxVisible afterwards, as UpdateState does.
void Gui_LevelIslandItemBehavior::SetInteractable(bool interactable) {
  if (auto* b = LevelButton.Get()) b->SetInteractable(interactable);
  if (interactable) {
    if (auto* stars = StarBox.Get())
      if (auto* img = stars->GetSceneObject().GetComponent<Engine::Image>()) img->SetColor(Engine::Color::White());
  }
  SetStarBoxVisible(interactable);
}

void Gui_LevelIslandItemBehavior::SetStarBoxVisible(bool visible) { IslandShow(StarBox, visible); }

// Locking puts the glow out, but unlocking does not bring it back; that is left to the UpdateState
// that follows. The button is not touched, so a locked current level still takes the tap that
// opens its condition window.
void Gui_LevelIslandItemBehavior::SetLocked(bool locked) {
  IslandShow(Lock, locked);
  if (locked) SetHighlight(false);
}

// The lock wins over the highlight: while the Lock object is active the light goes off whatever is
// asked.
void Gui_LevelIslandItemBehavior::SetHighlight(bool highlight) {
  auto* light = Light.Get();
  if (!light) return;
  auto& obj = light->GetSceneObject();
  // The fade below loops without end, so a running one has to go first. Otherwise repeated calls
  // would pile up fades on the same light.
  GetWorld().Tweens().Kill(&obj);
  const auto* lock = Lock.Get();
  if (lock && lock->ActiveSelf()) {
    obj.SetActive(false);
    return;
  }
  obj.SetActive(highlight);
  if (!highlight) return;
  // A fade killed halfway leaves the light half transparent. White brings it back to full, so the
  // new fade starts from there.
  light->SetColor(Engine::Color::White());
  auto fade = Engine::Tweens::Fade(*light, 0.0f, 0.5f);
  fade->SetEase(Engine::Ease::Linear);
  // Minus one means no last loop. The light fades out in half a second and back in the next, one
  // pulse a second, until a Kill on its object ends it.
  fade->SetLoops(-1, Engine::LoopType::Yoyo);
  fade->SetTarget(obj.GetRef());
}

// New and Played look alike: no stars, and only the current level can be tapped. Cleared takes no
// tap and shows its stars. Other states leave the island as it is. In both branches
// SetStarBoxVisible has to come after SetInteractable, which sets the star box too.
void Gui_LevelIslandItemBehavior::UpdateState(LevelPlayState state, bool isCurrentLevel) {
  switch (state) {
    case LevelPlayState::New:
    case LevelPlayState::Played: {
      // The lock is read from the scene object, so SetLocked has to run before this for the glow
      // to be right. UpdateMainLevels keeps that order.
      const auto* lock = Lock.Get();
      const bool locked = lock && lock->ActiveSelf();
      SetInteractable(isCurrentLevel);
      SetStarBoxVisible(false);
      SetHighlight(isCurrentLevel && !locked);
      break;
    }
    case LevelPlayState::Cleared:
      SetInteractable(false);
      SetStarBoxVisible(true);
      break;
    default: break;
  }
}

// Keeps at most one copy of the tips per island: made on the first call that needs it, refilled on
// later ones, and destroyed once the level is cleared or the tips are not wanted.
void Gui_LevelIslandItemBehavior::SetRewardIsland(Vavovi::Model::CurrencyTypes /*type*/, std::int32_t value, float rate,
                                                  bool cleared, bool showTips) {
  if (cleared || !showTips) {
    if (auto* tips = tips_.Get()) GetWorld().Destroy(tips);
    // Emptied so that the next call which wants tips makes a new copy.
    tips_ = {};
    return;
  }
  if (!tips_.Get()) {
    auto* prefab = DiamondTips.Get();
    if (!prefab) return;
    // The copy becomes a child of this island, so it moves, scales and disappears with it. The
    // position set below is relative to the island.
    auto* copy = GetWorld().Instantiate(prefab, &GetSceneObject(), false);
    if (!copy) return;
    copy->SetActive(true);
    tips_ = copy->GetRef();
  }
  auto* tips = tips_.Get();
  tips->GetTransform().SetLocalPosition({-66, 108, 0});
  // The tips show the reward and how far the condition is; a rate of 1 or
  // more draws the bar full.
  if (auto* label = tips->GetComponentInChildren<Engine::Text>(true)) label->SetText(std::to_string(value));
  // A negative rate draws an empty bar: -0.2 gives 0, 0.5 gives half a bar and 1.5 gives a full
  // one.
  if (auto* fill = tips->GetComponentInChildren<Engine::Image>(true))
    fill->SetFillAmount(rate >= 1.0f ? 1.0f : (rate < 0.0f ? 0.0f : rate));
}

void Gui_LevelIslandItemBehavior::DoUnlockAnimation(float delay) {
  SetInteractable(true);
  auto& t = GetSceneObject().GetTransform();
  // Matches the target set at the end of this method, so a repeated call replaces the running
  // growth. Other tweens bound to the island's object go as well, among them the delayed hotpot
  // question of StartAfterVitality.
  GetWorld().Tweens().Kill(&GetSceneObject());
  t.SetLocalScale({0, 0, 0});
  auto grow = Engine::Tweens::Scale(t, originScale_, 1.5f);
  grow->SetEase(Engine::Ease::OutBack);
  grow->SetDelay(delay);
  const Engine::Ref<Gui_LevelIslandItemBehavior> self = GetRefAs<Gui_LevelIslandItemBehavior>();
  // Runs when the delay is over, so the sound and the wave come together with the growing island
  // and not with the call.
  grow->OnStart([self] {
    auto* me = self.Get();
    if (!me) return;
    IslandSound("UI_LevelUnlock");
    if (auto* light = me->Light.Get()) Vavovi::Game::EffectHelper::WaveEffect(*light, me->GetSceneObject(), 3, 5, 1, 0.2f);
    // Set a second time, which also undoes an UpdateState that switched the button off during the
    // delay.
    me->SetInteractable(true);
  });
  grow->SetTarget(GetSceneObject().GetRef());
}

// First step of starting a level. The sound plays on each tap; a level without a
// LevelConditionInfo row goes no further, and one whose row holds no condition skips the window.
void Gui_LevelIslandItemBehavior::OnLevelClick() {
  IslandSound("UI_Button2");
  const auto info = Vavovi::Model::ModelData::GetObject<Vavovi::Model::LevelConditionInfo>(Vessa::NullableString(levelKey_));
  if (!info) return;
  if (!info->HasCondition()) {
    StartAfterCondition();
    return;
  }
  auto cache = IslandCache();
  auto vo = std::make_shared<ClientModel::MainLevelConditionDialogVo>();
  vo->Condition = info;
  // A cleared level counts as one whose reward has been claimed.
  vo->IsClaimed = cache && cache->IsLevelCleared(Vessa::NullableString(levelKey_));
  const Engine::Ref<Gui_LevelIslandItemBehavior> self = GetRefAs<Gui_LevelIslandItemBehavior>();
  // Runs when the window's start button is used, which can be long after this method has returned,
  // so the island is looked up again through its Ref.
  vo->OnOk = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->StartAfterCondition();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Second step: asks the economy service whether the battle's vitality is there. Without loaded
// player data or the service nothing happens. Cancel ends the start; UseDiamond travels on as
// ConsumeDiamond in the request; other states go on without it.
void Gui_LevelIslandItemBehavior::StartAfterCondition() {
  auto cache = IslandCache();
  const auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
  if (!cache || !cache->Data() || !economy) return;
  const Engine::Ref<Gui_LevelIslandItemBehavior> self = GetRefAs<Gui_LevelIslandItemBehavior>();
  economy->TestVitalityOrDiamond(cache->GetBattleVitiality(),
                                 Vavovi::Game::IEconomyService::ResultCallback([self](Vavovi::Game::ConsumeState state) {
                                   auto* me = self.Get();
                                   if (!me || state == Vavovi::Game::ConsumeState::Cancel) return;
                                   me->StartAfterVitality(state == Vavovi::Game::ConsumeState::UseDiamond);
                                 }));
}

// Third step: a full hotpot slot brings up a yes/no question before the request, otherwise the
// request goes out at once. Without a cache there is nothing to ask about, so the request goes out
// too.
void Gui_LevelIslandItemBehavior::StartAfterVitality(bool consumeDiamond) {
  auto cache = IslandCache();
  if (!cache || !cache->IsHotpotSlotFull()) {
    SendStartLevel(consumeDiamond);
    return;
  }
  const Engine::Ref<Gui_LevelIslandItemBehavior> self = GetRefAs<Gui_LevelIslandItemBehavior>();
  auto call = Engine::Tweens::DelayedCall(
      GetWorld(), 0.3f,
      [self, consumeDiamond] {
        if (!self.Get()) return;
        auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
        vo->Message = Vavovi::Client::TextHelper::GetText(Vavovi::Client::ClientText::Key_StartBattleNoHotpot);
        // Only yes goes on. Declining sends no request.
        vo->OnYes = ClientModel::ViewCallback([self, consumeDiamond] {
          if (auto* me = self.Get()) me->SendStartLevel(consumeDiamond);
        });
        Vessa::Rez::RezMapper::Global()->Handle(vo);
      },
      true);
  // Binds the waiting question to the island's object, so a Kill on that object, as in
  // DoUnlockAnimation, drops it.
  call->SetTarget(GetSceneObject().GetRef());
}

// Last step: sends the request and enters the battle from the answer. Nothing on the map changes
// before the answer has come, so a refused or failed request leaves the player where they were.
void Gui_LevelIslandItemBehavior::SendStartLevel(bool consumeDiamond) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender || !IslandLevelCanBeSetUp(levelKey_)) return;
  auto request = std::make_shared<Protocol::StartLevel>();
  request->LevelKey = levelKey_;
  request->ConsumeDiamond = consumeDiamond;
  const Engine::Ref<Gui_LevelIslandItemBehavior> self = GetRefAs<Gui_LevelIslandItemBehavior>();
  // A copy, because levelKey_ changes when the island is given another record while the answer is
  // under way. The battle must be the one that was asked for.
  const std::string key = levelKey_;
  try {
    sender->SendStartLevel(request, kIslandDelivery, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::StartLevelResult>&)>(
            [self, key](const std::shared_ptr<Protocol::StartLevelResult>&) {
              // The player has left the map: the level is not entered.
              auto* me = self.Get();
              if (!me) return;
              // A throw from the set-up ends here, before the door closes, so the player stays on
              // the map and is not sent to a game scene without a level.
              try {
                Vavovi::Game::GamePlays::SetupLevel(Vessa::NullableString(key), Vavovi::Model::LevelHeroMode::Normal,
                                                    me->LevelIndex + 1);
              } catch (const std::exception& e) {
                Vessa::Logs::LogError(Vessa::Boxed("StartLevel : " + key + " : " + e.what()));
                return;
              }
              auto& z = Zozad::Get();
              z.SubPageShowing.SetValue(false);
              // The door comes after SetupLevel, since the scene behind it needs the level that
              // call has set up.
              z.CloseDoorToGameScene.Invoke();
              auto position = std::make_shared<Vavovi::QuestModel::ShipPositionItem>();
              position->Type = Vavovi::QuestModel::ShipPositionTypes::MainLineLevel;
              position->Key = key;
              // The cache is changed at once and the server is told afterwards, so the map shows
              // the new place without waiting for the write.
              if (auto cache = IslandCache(); cache && cache->Data()) cache->Data()->ShipPosition = position;
              // The write's callback calls done on each way out: no sender, an answer, an error or
              // a throw while sending. A new way out needs the call too, as done is how the write
              // reports that it is over.
              ChannelTwoWrites::Global().Send("UpdateShipPosition", [key](Vessa::Callback<void()> done) {
                const auto& s = Vavovi::VavoviClientGlobal::Sender();
                if (!s) {
                  done();
                  return;
                }
                auto write = std::make_shared<Protocol::UpdateShipPosition>();
                write->Type = Vavovi::QuestModel::ShipPositionTypes::MainLineLevel;
                write->Key = key;
                try {
                  s->SendUpdateShipPosition(write, kIslandDelivery, ChannelTwoWrites::Channel)
                      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::EmptyResult>&)>(
                          [done](const std::shared_ptr<Protocol::EmptyResult>&) { done(); }))
                      .OnError(Vessa::Networking::ErrorHandler([done](const std::shared_ptr<Vessa::ErrorResult>&) { done(); }));
                } catch (const std::exception& e) {
                  Vessa::Logs::LogError(Vessa::Boxed(std::string("UpdateShipPosition : ") + e.what()));
                  done();
                }
              });
              // Has to follow the change of the cache: the page's listener reads the position from
              // there and lets the ship glide to it.
              z.ShipPositionUpdated.Invoke();
            }))
        .OnError(Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
          // An error that arrives after the player has left the map is dropped without a dialog.
          if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("StartLevel : ") + e.what()));
  }
}

// ---- the page ----------------------------------------------------------------------------

const Engine::FieldTable& Gui_LevelIslandPageBehavior::Fields() {
  using C = Gui_LevelIslandPageBehavior;
  static const Engine::FieldTable table({
      Engine::Field("ButtonBack", &C::ButtonBack),
      Engine::Field("LevelItemSpace", &C::LevelItemSpace),
      Engine::Field("HomeShipPosition", &C::HomeShipPosition),
      Engine::Field("Ship", &C::Ship),
      Engine::Field("Locators", &C::Locators),
      Engine::Field("Hovercraft", &C::Hovercraft),
      Engine::Field("MainLevelObject", &C::MainLevelObject),
      // Without it the map opens where the ship puts it.
      Engine::Field("TopBar", &C::TopBar).Optional(),
      Engine::Field("Sites", &C::Sites).Required(),
      Engine::Field("QuestIslandPrefab", &C::QuestIslandPrefab),
      Engine::Field("ResourceIslandPrefab", &C::ResourceIslandPrefab),
      Engine::Field("SoloAdventures", &C::SoloAdventures).Required(),
  });
  return table;
}

void Gui_LevelIslandPageBehavior::UpdateDisplayOnStart() {
  // The locators only mark places. FindLocator still finds them while they are hidden.
  IslandShow(Locators, false);
  IslandShow(Hovercraft, false);
  if (auto* b = ButtonBack.Get()) b->OnClick.Add([] { Zozad::Get().GuiBackHomePage.Invoke(); });
  // The listeners below hold this Ref and not the page itself, and do nothing once the page is
  // gone.
  const Engine::Ref<Gui_LevelIslandPageBehavior> self = GetRefAs<Gui_LevelIslandPageBehavior>();
  auto& z = Zozad::Get();
  using KeyAction = Vessa::Callback<void(const Vessa::NullableString&)>;
  const auto redisplay = [self](const Vessa::NullableString&) {
    if (auto* me = self.Get()) me->UpdateDisplay();
  };
  Listeners += z.QuestRemoved.AddActionListener(KeyAction(redisplay));
  Listeners += z.QuestAdded.AddActionListener(KeyAction(redisplay));
  // An event lets the ship glide, while UpdateDisplay sets it in place at once.
  Listeners += z.ShipPositionUpdated.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) me->UpdateShipPosition(true);
  }));
  // The last true forces the priority: a quest the player asked for is shown even if its location
  // holds a more important one.
  Listeners += z.NavigateToQuestLocation.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&, const bool&)>(
      [self](const Vessa::NullableString& key, const bool& highlight) {
        if (auto* me = self.Get()) me->NavigateToQuestLocation(key.value_or(""), true, highlight, true);
      }));
  Listeners += z.RequestStartQuestSideLevel.AddActionListener(KeyAction([self](const Vessa::NullableString& key) {
    if (auto* me = self.Get()) me->StartQuestSideLevel(key.value_or(""));
  }));
  // Callers give a world point, but ScreenToLocalPosition counts in the space of the ship's
  // parent, as ScreenToShipPosition does, so the point is converted first.
  Listeners += z.MoveIslandScreenGlobal.AddActionListener(
      Vessa::Callback<void(const Engine::Vector3&, const float&)>([self](const Engine::Vector3& world, const float& duration) {
        auto* me = self.Get();
        auto* ship = me ? me->Ship.Get() : nullptr;
        auto* space = ship ? ship->Parent() : nullptr;
        if (!space) return;
        me->ScreenToLocalPosition(space->GetTransform().InverseTransformPoint(world).y, duration);
      }));
  if (auto cache = IslandCache()) {
    Listeners += cache->ResourceIslandUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Protocol::ResourceIslandNotify>&)>(
            [self](const std::shared_ptr<Protocol::ResourceIslandNotify>&) {
              if (auto* me = self.Get()) me->UpdateResourceIslands();
            }));
    Listeners += cache->SoloAdventureUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Protocol::SoloAdventureNotify>&)>(
            [self](const std::shared_ptr<Protocol::SoloAdventureNotify>&) {
              if (auto* me = self.Get()) me->UpdateSoloAdventures();
            }));
  }
  Listeners += z.AniUnlockQuests.AddActionListener(
      Vessa::Callback<void(const Vavovi::QuestModel::QuestTypes&, const Vessa::NullableString&)>(
          [self](const Vavovi::QuestModel::QuestTypes& type, const Vessa::NullableString& site) {
            if (auto* me = self.Get()) me->DoQuestTypesUnlockAnimaction(type, site.value_or(""));
          }));
  // A slot's index is its place in the list, which is also the index of the adventure
  // UpdateSoloAdventures puts into it.
  for (std::size_t i = 0; i < SoloAdventures.size(); ++i)
    if (auto* slot = SoloAdventures[i].Get()) slot->SetIndex(static_cast<std::int32_t>(i));
  UpdateMainLevels();
  questTypeVisibility_ = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IQuestTypeVisibility>();
  Listeners += z.QuestTypeVisibilityChanged.AddActionListener(Vessa::Callback<void()>([self] {
    auto* me = self.Get();
    // A hidden page is not redrawn.
    if (me && me->GetSceneObject().ActiveInHierarchy()) me->UpdateDisplay();
  }));
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_LevelIslandPageBehavior::OnDestroy() {
  ViewBehaviourOf::OnDestroy();
  levelIslands_.clear();
  questIslands_.clear();
  resIslands_.clear();
  questTypeVisibility_.reset();
}

// Redraws the whole map from the cache and the page's data. The main levels come before the ship,
// because a ship at a level takes its place from the islands UpdateMainLevels has just registered.
void Gui_LevelIslandPageBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  questTypeVisibility_ = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IQuestTypeVisibility>();
  UpdateMainLevels();
  for (const auto& site : Sites)
    if (auto* s = site.Get()) s->UpdateDisplay();
  UpdateShipPosition(false);
  for (const auto& [location, island] : questIslands_)
    if (auto* q = island.Get()) q->UpdateDisplay();
  for (const auto& [id, island] : resIslands_)
    if (auto* r = island.Get()) r->UpdateDisplay();
  // A copy: a navigation may redisplay an island, which reads the list.
  const auto data = DisplayedData();
  if (data) {
    const auto quests = data->Quests;
    for (const auto& quest : quests) {
      const auto info = quest ? quest->GetQuestObject() : nullptr;
      // Only open quests that have a location mode get an island. They are passed without force,
      // so where several share a location the more important one ends up shown.
      if (!info || !info->LocationMode || quest->GetIsCompleted()) continue;
      NavigateToQuestLocation(quest->Quest.value_or(""), false, false, false);
    }
  }
  UpdateResourceIslands();
  // UpdateSoloAdventures only reaches as many slots as there are adventures. With five slots and
  // two adventures, the last three are hidden by this line alone.
  for (const auto& slot : SoloAdventures) IslandShow(slot, false);
  UpdateSoloAdventures();
}

// Null stands both for a location that has no island yet and for one whose island no longer
// exists.
Gui_QuestIslandItemBehavior* Gui_LevelIslandPageBehavior::QuestIslandAt(const std::string& location) const {
  for (const auto& [name, island] : questIslands_)
    if (name == location) return island.Get();
  return nullptr;
}

Gui_ResourceIslandItemBehavior* Gui_LevelIslandPageBehavior::ResourceIslandOf(const std::string& battleId) const {
  const auto found = resIslands_.find(battleId);
  return found == resIslands_.end() ? nullptr : found->second.Get();
}

Gui_SiteBehavior* Gui_LevelIslandPageBehavior::SiteOf(const std::string& siteId) const {
  for (const auto& site : Sites)
    if (auto* s = site.Get(); s && s->SiteId == siteId) return s;
  return nullptr;
}

Engine::SceneObject* Gui_LevelIslandPageBehavior::CopyAtLocator(const Engine::SceneObject& prefab,
                                                                Engine::SceneObject& locator) {
  auto* locators = Locators.Get();
  // The copy goes next to the locators and not under them: their parent object is hidden, and a
  // child of it would not be drawn. The place is carried over as a world position for the same
  // reason.
  auto* space = locators ? locators->Parent() : nullptr;
  auto* copy = GetWorld().Instantiate(&prefab, space, false);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->GetTransform().SetPosition(locator.GetTransform().Position());
  return copy;
}

// Puts a quest on the island of its location. Quests bound to the same location share one island,
// which is made on first use and then kept. A quest that is unknown or has no location is left out
// silently.
void Gui_LevelIslandPageBehavior::NavigateToQuestLocation(const std::string& questKey, bool animation, bool highlight,
                                                          bool forcePriority) {
  auto cache = IslandCache();
  if (questKey.empty() || !cache) return;
  const auto quest = cache->GetQuest(questKey);
  const auto info = quest ? quest->GetQuestObject() : nullptr;
  if (!info || Vessa::IsNullOrEmpty(info->BindingLocation)) return;
  const std::string location = *info->BindingLocation;
  auto* island = QuestIslandAt(location);
  if (!island) {
    auto* locator = FindLocator(location);
    auto* prefab = QuestIslandPrefab.Get();
    if (!locator || !prefab) {
      // A data fault the map cannot show: said once per quest.
      if (missingLocatorSaid_.insert("quest " + questKey).second)
        Vessa::Logs::LogError(Vessa::Boxed("Island map : no locator \"" + location + "\" for quest \"" + questKey + "\""));
      return;
    }
    auto* copy = CopyAtLocator(prefab->GetSceneObject(), *locator);
    island = copy ? copy->GetComponent<Gui_QuestIslandItemBehavior>() : nullptr;
    if (!island) return;
    questIslands_.emplace_back(location, island->GetRefAs<Gui_QuestIslandItemBehavior>());
  }
  // Without a visibility service the island is shown whatever the quest's type.
  island->GetSceneObject().SetActive(!questTypeVisibility_ || questTypeVisibility_->GetQuestTypeVisible(info->Type));
  using Vavovi::Model::ModeHelper;
  const auto& shown = island->DisplayedData();
  const auto shownType = shown ? shown->GetQuestType() : Vavovi::QuestModel::QuestTypes::None;
  // A quest of equal priority does not replace the one shown. If the shown quest has priority 2,
  // another 2 is turned away and a 3 takes its place. A new island counts as type None, and with
  // force the comparison is skipped.
  if (!forcePriority &&
      ModeHelper::GetQuestDisplayPriority(info->Type) <= ModeHelper::GetQuestDisplayPriority(shownType))
    return;
  island->PerformDisplay(quest);
  const Engine::Ref<Gui_QuestIslandItemBehavior> ref = island->GetRefAs<Gui_QuestIslandItemBehavior>();
  // A fresh copy may not have started yet, so the animation and the highlight wait for its start.
  island->AddStartedAction([ref, quest, animation, highlight] {
    auto* q = ref.Get();
    // Another quest may have taken the island while this action waited. Its animation and
    // highlight must then not be overwritten by the older call.
    if (!q || q->DisplayedData() != quest) return;
    if (animation) q->DoUnlockAnimation(true, 0, false);
    q->SetHighlight(highlight);
  });
}

// Works in two passes: the first makes or refreshes an island for each listed battle, the second
// destroys islands whose battle is no longer listed. With islands a and b and a list of b and c, b
// is refreshed, c is made and a goes.
void Gui_LevelIslandPageBehavior::UpdateResourceIslands() {
  auto cache = IslandCache();
  if (!cache) return;
  const auto battles = cache->ResourceIslands();
  const std::int64_t player = cache->PlayerId();
  std::set<std::string> listed;
  for (const auto& battle : battles) {
    const std::string id = battle->Id.value_or("");
    listed.insert(id);
    auto* island = ResourceIslandOf(id);
    if (!island) {
      // The place depends on the player: the same battle can lie at a different location for each
      // side.
      const auto location = battle->GetPlayerLocation(player);
      auto* locator = FindLocator(location.value_or(""));
      auto* prefab = ResourceIslandPrefab.Get();
      if (!locator || !prefab) {
        // Skipped, not the end of the pass: islands of ended battles still go.
        if (missingLocatorSaid_.insert("battle " + id).second)
          Vessa::Logs::LogError(Vessa::Boxed("Island map : no locator \"" + location.value_or("") +
                                             "\" for resource battle \"" + id + "\""));
        continue;
      }
      auto* copy = CopyAtLocator(prefab->GetSceneObject(), *locator);
      island = copy ? copy->GetComponent<Gui_ResourceIslandItemBehavior>() : nullptr;
      if (!island) continue;
      resIslands_[id] = island->GetRefAs<Gui_ResourceIslandItemBehavior>();
    }
    island->PerformDisplay(battle);
  }
  for (auto it = resIslands_.begin(); it != resIslands_.end();) {
    if (listed.count(it->first)) {
      ++it;
      continue;
    }
    if (auto* island = it->second.Get()) GetWorld().Destroy(&island->GetSceneObject());
    // Erasing hands back the next entry, so the loop goes on without touching the removed one.
    it = resIslands_.erase(it);
  }
}

// Adventure i belongs to slot i. An empty entry clears and hides its slot and does not move the
// later ones up.
void Gui_LevelIslandPageBehavior::UpdateSoloAdventures() {
  auto cache = IslandCache();
  if (!cache) return;
  const auto adventures = cache->GetSoloAdventures();
  for (std::size_t i = 0; i < adventures.size(); ++i) {
    if (i >= SoloAdventures.size()) {
      // More offers than slots on the map: the rest is not shown.
      if (!soloSurplusSaid_) {
        soloSurplusSaid_ = true;
        Vessa::Logs::LogWarning(Vessa::Boxed("Island map : " + std::to_string(adventures.size()) +
                                             " solo adventures for " + std::to_string(SoloAdventures.size()) +
                                             " slots; the rest is not shown"));
      }
      break;
    }
    auto* slot = SoloAdventures[i].Get();
    if (!slot) continue;
    if (adventures[i]) {
      slot->GetSceneObject().SetActive(true);
      slot->PerformDisplay(adventures[i]);
    } else {
      slot->PerformDisplay(nullptr);
      slot->ClearDisplay();
      slot->GetSceneObject().SetActive(false);
    }
  }
}

void Gui_LevelIslandPageBehavior::DoQuestTypesUnlockAnimaction(Vavovi::QuestModel::QuestTypes /*questType*/,
                                                               const std::string& site) {
  // Every island of the site (or of any site) is revealed, whatever its
  // quest's type: the type names what was unlocked, not what to show.
  float delay = 0;
  // A copy, so the loop holds even if an island's animation leads to a change of the list.
  const auto islands = questIslands_;
  for (const auto& [location, ref] : islands) {
    auto* island = ref.Get();
    const auto& quest = island ? island->DisplayedData() : nullptr;
    const auto info = quest ? quest->GetQuestObject() : nullptr;
    if (!info) continue;
    if (!site.empty() && info->OwnerSite.value_or("") != site) continue;
    island->GetSceneObject().SetActive(true);
    island->DoUnlockAnimation(false, delay, true);
    // Only revealed islands take a turn: three of them start at 0, 0.2 and 0.4 seconds, however
    // many were skipped in between.
    delay += 0.2f;
  }
}

// The side level's counterpart of the level island's chain: the quest's own condition first, then
// vitality, the hotpot question and the request. Only the key is passed along, and the quest is
// read again before sending.
void Gui_LevelIslandPageBehavior::StartQuestSideLevel(const std::string& questKey) {
  auto cache = IslandCache();
  if (questKey.empty() || !cache || !cache->Data()) return;
  const auto quest = cache->GetQuest(questKey);
  const auto info = quest ? quest->GetQuestObject() : nullptr;
  if (!info || !info->GetBindingSideLevelObject()) return;
  if (!Vavovi::Client::QuestHelper::CheckCondition(quest, true)) return;
  const auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
  if (!economy) return;
  const Engine::Ref<Gui_LevelIslandPageBehavior> self = GetRefAs<Gui_LevelIslandPageBehavior>();
  economy->TestVitalityOrDiamond(cache->GetBattleVitiality(),
                                 Vavovi::Game::IEconomyService::ResultCallback([self, questKey](Vavovi::Game::ConsumeState state) {
                                   auto* me = self.Get();
                                   if (!me || state == Vavovi::Game::ConsumeState::Cancel) return;
                                   me->SideLevelAfterVitality(questKey, state == Vavovi::Game::ConsumeState::UseDiamond);
                                 }));
}

void Gui_LevelIslandPageBehavior::SideLevelAfterVitality(const std::string& questKey, bool consumeDiamond) {
  auto cache = IslandCache();
  if (!cache || !cache->IsHotpotSlotFull()) {
    SendSideLevelStart(questKey, consumeDiamond);
    return;
  }
  const Engine::Ref<Gui_LevelIslandPageBehavior> self = GetRefAs<Gui_LevelIslandPageBehavior>();
  auto call = Engine::Tweens::DelayedCall(
      GetWorld(), 0.3f,
      [self, questKey, consumeDiamond] {
        if (!self.Get()) return;
        auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
        vo->Message = Vavovi::Client::TextHelper::GetText(Vavovi::Client::ClientText::Key_StartBattleNoHotpot);
        vo->OnYes = ClientModel::ViewCallback([self, questKey, consumeDiamond] {
          if (auto* me = self.Get()) me->SendSideLevelStart(questKey, consumeDiamond);
        });
        Vessa::Rez::RezMapper::Global()->Handle(vo);
      },
      true);
  call->SetTarget(GetSceneObject().GetRef());
}

void Gui_LevelIslandPageBehavior::SendSideLevelStart(const std::string& questKey, bool consumeDiamond) {
  auto cache = IslandCache();
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  // The player may have taken time over the questions, so the quest is looked up afresh. If it is
  // gone by now, nothing is sent.
  const auto quest = cache ? cache->GetQuest(questKey) : nullptr;
  const auto info = quest ? quest->GetQuestObject() : nullptr;
  if (!sender || !info || !IslandLevelCanBeSetUp(info->BindingSideLevel.value_or(""))) return;
  auto request = std::make_shared<Protocol::StartLevel>();
  request->LevelKey = info->BindingSideLevel;
  request->ConsumeDiamond = consumeDiamond;
  const Engine::Ref<Gui_LevelIslandPageBehavior> self = GetRefAs<Gui_LevelIslandPageBehavior>();
  const Vessa::NullableString level = info->BindingSideLevel;
  const auto heroMode = info->HeroMode;
  try {
    sender->SendStartLevel(request, kIslandDelivery, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::StartLevelResult>&)>(
            [self, level, heroMode](const std::shared_ptr<Protocol::StartLevelResult>&) {
              // The player has left the map: the level is not entered.
              if (!self.Get()) return;
              try {
                // The hero mode comes from the quest and the level number is 0, where a main level
                // passes Normal and its place on the map. The ship is not moved for a side level.
                Vavovi::Game::GamePlays::SetupLevel(level, heroMode, 0);
              } catch (const std::exception& e) {
                Vessa::Logs::LogError(Vessa::Boxed("StartLevel : " + level.value_or("") + " : " + e.what()));
                return;
              }
              auto& z = Zozad::Get();
              z.SubPageShowing.SetValue(false);
              z.CloseDoorToGameScene.Invoke();
            }))
        .OnError(Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("StartLevel : ") + e.what()));
  }
}

// Knows only what the last UpdateMainLevels registered: null for a level without a record or
// beyond the children of the level space.
Gui_LevelIslandItemBehavior* Gui_LevelIslandPageBehavior::IslandOf(const std::string& key) const {
  const auto found = levelIslands_.find(key);
  return found == levelIslands_.end() ? nullptr : found->second.Get();
}

// Pairs the level table with the children of the level space by position: child i shows level i,
// up to the shorter of the two. The map of islands is emptied first, so it stays empty when the
// service, the cache or the space is not there.
void Gui_LevelIslandPageBehavior::UpdateMainLevels() {
  levelIslands_.clear();
  auto* space = LevelItemSpace.Get();
  auto cache = IslandCache();
  const auto dataService = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IDataService>();
  const auto levels = dataService ? dataService->MainLevelData() : nullptr;
  if (!space || !cache || !levels) return;
  const int count = levels->Count();
  // The last main level record in the cache counts as the current level. It decides which island
  // can be tapped and which series is shown.
  const auto current = cache->MainLevelCount() > 0 ? cache->GetMainLevelAt(cache->MainLevelCount() - 1) : nullptr;
  const auto seriesOf = [](const Vessa::NullableString& key) -> std::shared_ptr<Vavovi::Model::LevelSeries> {
    const auto basic = Vavovi::Model::ModelData::GetObject<Vavovi::Model::LevelBasicInfo>(key);
    return basic ? basic->GetSeriesObject() : nullptr;
  };
  const auto currentSeries = current ? seriesOf(current->Level) : nullptr;
  const int children = space->ChildCount();
  for (int i = 0; i < children; ++i) space->GetChild(i)->SetName("IslandItem" + std::to_string(i + 1));
  const auto view = Vavovi::Storage::LevelConditionView(*cache);
  for (int i = 0; i < count && i < children; ++i) {
    const auto id = levels->GetDataIdAt(i);
    const std::string key = id.value_or("");
    // A main level without its rule row is a broken table: it ends the pass
    // as the rules' not-found error does, and says which.
    const auto levelInfo = Vavovi::Infos::LevelInfoManager::Global().GetInfo(key, false);
    if (!levelInfo) {
      Vessa::Logs::LogError(Vessa::Boxed("Island map : no level rule \"" + key + "\""));
      break;
    }
    auto* child = space->GetChild(i);
    const auto record = cache->GetMainLevel(key);
    auto* island = child->GetComponent<Gui_LevelIslandItemBehavior>();
    // A level without a record is passed over here and gets its look in the last loop.
    if (!record || !island) continue;
    // Registered before the series is tested, so the ship finds its marker even on an island that
    // is hidden for belonging to another series.
    levelIslands_[key] = island->GetRefAs<Gui_LevelIslandItemBehavior>();
    if (auto* button = island->LevelButton.Get()) {
      // Added on the first pass and reused on later ones, so repeated redraws do not pile up
      // components. The id is made from the level's key.
      auto* binding = button->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::RezComponent>();
      if (!binding) binding = button->GetSceneObject().AddComponent<Vessa::Extensions::Tessel::RezComponent>();
      binding->Id = IslandButtonBindingId(key);
      binding->UpdateBinds();
    }
    // Compares the series objects themselves. If neither level has a series the two count as equal
    // and the island is shown.
    if (seriesOf(record->Level) != currentSeries) {
      child->SetActive(false);
      continue;
    }
    child->SetActive(true);
    island->PerformDisplay(record);
    island->UpdateLevelIndex(i);
    const bool isCurrent = current && current->Level == record->Level;
    const auto condition = Vavovi::Model::ModelData::GetObject<Vavovi::Model::LevelConditionInfo>(id);
    if (condition) {
      // Has to come before UpdateState, which reads the lock to decide on the glow.
      if (condition->Condition) island->SetLocked(!condition->Condition->TestCondition(view));
      if (condition->RewardType != Vavovi::Model::CurrencyTypes::None && condition->RewardValue > 0) {
        // A reward row without a condition has nothing to progress: rate 0.
        const float rate = condition->Condition ? condition->Condition->GetRate(view) : 0.0f;
        island->SetRewardIsland(condition->RewardType, condition->RewardValue, rate,
                                record->State == LevelPlayState::Cleared, isCurrent);
        island->UpdateState(record->State, isCurrent);
        continue;
      }
    }
    // Needed besides UpdateDisplay, which sets the icon only on an island that has already
    // started.
    island->UpdateIcon(static_cast<std::int32_t>(levelInfo->Icon));
    island->UpdateState(record->State, isCurrent);
  }
  // Islands that hold no record are made inactive: no tap, no stars, no glow. This covers children
  // beyond the table as well as levels without a record.
  for (int i = 0; i < children; ++i)
    if (auto* island = space->GetChild(i)->GetComponent<Gui_LevelIslandItemBehavior>(); island && !island->DisplayedData())
      island->UpdateState(LevelPlayState::New, false);
}

void Gui_LevelIslandPageBehavior::UpdateShipPosition(bool tween) {
  auto cache = IslandCache();
  auto* ship = Ship.Get();
  if (!cache || !cache->Data() || !ship) return;
  const auto& position = cache->Data()->ShipPosition;
  if (!position) return;
  // Starts from where the ship is now, so an unknown key or a missing marker leaves it in place.
  Engine::Vector3 target = ship->GetTransform().Position();
  using Vavovi::QuestModel::ShipPositionTypes;
  if (position->Type == ShipPositionTypes::Homeland) {
    if (auto* home = HomeShipPosition.Get()) target = home->GetTransform().Position();
  } else if (position->Type == ShipPositionTypes::MainLineLevel) {
    if (auto* island = IslandOf(position->Key.value_or("")))
      if (auto* marker = island->ShipPosition.Get()) target = marker->GetTransform().Position();
  } else if (position->Type == ShipPositionTypes::Site) {
    if (auto* site = SiteOf(position->Key.value_or("")))
      if (auto* marker = site->ShipPosition.Get()) target = marker->GetTransform().Position();
  }
  // A glide still under way would pull the ship off its new target, so it ends in both cases
  // below.
  GetWorld().Tweens().Kill(ship);
  if (tween) {
    auto move = Engine::Tweens::Move(ship->GetTransform(), target, 0.5f);
    move->SetEase(Engine::Ease::OutQuad);
    move->SetTarget(ship->GetRef());
  } else {
    ship->GetTransform().SetPosition(target);
  }
}

void Gui_LevelIslandPageBehavior::DoSiteUnlockAnimation(const std::string& siteId) {
  auto* site = SiteOf(siteId);
  if (!site) return;
  const Engine::Ref<Gui_SiteBehavior> ref = site->GetRefAs<Gui_SiteBehavior>();
  // A site that has not started yet plays its animation once it has.
  site->AddStartedAction([ref] {
    if (auto* s = ref.Get()) s->DoSiteUnlockAnimation();
  });
}

void Gui_LevelIslandPageBehavior::DoSiteHighlightAnimation(const std::string& siteId) {
  if (auto* site = SiteOf(siteId)) site->DoSiteHighlightAnimation();
}

void Gui_LevelIslandPageBehavior::DoLevelUnlockAnimation(const std::string& level) {
  // A newly unlocked level has no entry in the map of islands until this pass has registered it.
  // Without it, the lookup below would find nothing.
  UpdateMainLevels();
  if (auto* island = IslandOf(level)) island->DoUnlockAnimation(0);
}

// An empty name is answered with null before the search.
Engine::SceneObject* Gui_LevelIslandPageBehavior::FindLocator(std::string_view name) {
  auto* locators = Locators.Get();
  if (!locators || name.empty()) return nullptr;
  return locators->Find(name);
}

void Gui_LevelIslandPageBehavior::HideHovercraft() {
  if (auto* h = Hovercraft.Get()) {
    h->SetActive(false);
    GetWorld().Tweens().Kill(h);
  }
}

// Shows the hovercraft and moves it to a world position. A duration of zero or less sets it there
// at once.
void Gui_LevelIslandPageBehavior::SetHovercraftPosition(Engine::Vector3 position, float duration) {
  auto* h = Hovercraft.Get();
  if (!h) return;
  h->SetActive(true);
  GetWorld().Tweens().Kill(h);
  if (duration > 0) {
    auto move = Engine::Tweens::Move(h->GetTransform(), position, duration);
    move->SetEase(Engine::Ease::InOutQuad);
    move->SetTarget(h->GetRef());
  } else {
    h->GetTransform().SetPosition(position);
  }
}

// Scrolls by moving the map's content down as far as the wanted point lies up, so that the point
// comes to the map's foot. Only the height changes.
void Gui_LevelIslandPageBehavior::ScreenToLocalPosition(float y, float duration) {
  auto* content = MainLevelObject.Get();
  if (!content) return;
  auto& obj = content->GetSceneObject();
  GetWorld().Tweens().Kill(&obj);
  // Points below zero count as zero, so the map does not move up past its unscrolled place: y 300
  // puts the content at -300, y -50 leaves it at 0.
  const float to = -(y > 0 ? y : 0.0f);
  auto& t = obj.GetTransform();
  const Engine::Vector3 target{t.LocalPosition().x, to, t.LocalPosition().z};
  if (duration > 0) {
    auto move = Engine::Tweens::MoveLocal(t, target, duration);
    move->SetEase(Engine::Ease::InOutQuad);
    move->SetTarget(obj.GetRef());
  } else {
    t.SetLocalPosition(target);
  }
}

void Gui_LevelIslandPageBehavior::ScreenToShipPosition(float duration) {
  auto* ship = Ship.Get();
  if (!ship) return;
  const float y = ship->GetTransform().LocalPosition().y;
  ScreenToLocalPosition(y, duration);
  // A ship at home or at a site can lie far below the island the player
  // goes on with: that island stays in view.
  KeepCurrentIslandInView(-(y > 0 ? y : 0.0f), duration);
}

// Moves the map further down from restY if the glowing island or the resource islands would end up
// behind the top bar. It never moves it up, and without a top bar it does nothing. It has to
// follow ScreenToLocalPosition, whose move it replaces when more room is needed.
void Gui_LevelIslandPageBehavior::KeepCurrentIslandInView(float restY, float duration) {
  auto* content = MainLevelObject.Get();
  auto* bar = TopBar.Get();
  const auto* barRect = bar ? bar->GetRectTransform() : nullptr;
  if (!content || !barRect) return;
  // The glowing island's glow comes first; the resource islands follow as
  // far as the glow's foot stays above the ship's home, the view's foot.
  const auto* glow = [&]() -> const Engine::RectTransform* {
    // The first active light in child order decides. Islands of a hidden series do not count,
    // since the light has to be active in the hierarchy.
    if (auto* space = LevelItemSpace.Get())
      for (int i = 0; i < space->ChildCount(); ++i)
        if (auto* island = space->GetChild(i)->GetComponent<Gui_LevelIslandItemBehavior>())
          if (auto* light = island->Light.Get(); light && light->GetSceneObject().ActiveInHierarchy())
            return light->GetSceneObject().GetRectTransform();
    return nullptr;
  }();
  float resourceTop = 0;
  bool anyResource = false;
  for (const auto& [id, island] : resIslands_)
    if (auto* r = island.Get(); r && r->GetSceneObject().ActiveInHierarchy())
      if (const auto* rect = r->GetSceneObject().GetRectTransform()) {
        // Corner 1 gives the upper edge, corner 0 the lower one. The highest of the visible
        // resource islands counts.
        const float y = rect->GetWorldCorners()[1].y;
        resourceTop = anyResource ? std::max(resourceTop, y) : y;
        anyResource = true;
      }
  if (!glow && !anyResource) return;
  auto& obj = content->GetSceneObject();
  auto& t = obj.GetTransform();
  const float localScale = t.LocalScale().y;
  // Lossy scale over local scale leaves the scale of the parents, in which the content's local
  // position is counted. With 0.5, a move of 100 units is 50 in the world.
  const float worldPerUnit = localScale != 0 ? t.LossyScale().y / localScale : 0;
  // The distance is divided by this at the end, so a scale of zero or below ends the method.
  if (!(worldPerUnit > 0)) return;
  // Gives the height nothing important may pass. A bar from 900 to 1000 puts the limit at 890.
  const auto barCorners = barRect->GetWorldCorners();
  // A tenth of the bar's height between the bar and what it must not hide.
  const float limit = barCorners[0].y - (barCorners[1].y - barCorners[0].y) / 10;
  // World heights measured where the map stands now, moved to its rest.
  const float atRest = (restY - t.LocalPosition().y) * worldPerUnit;
  float down = 0;  // how far the map moves down from its rest, world units
  // The map may still be on its way to its rest. Standing at -100 with a rest of -300 and 0.5
  // world units per local unit, atRest is -100: a glow top measured at 1050 will be at 950, 60
  // above a limit of 890, so down becomes 60.
  if (glow) down = std::max(0.0f, glow->GetWorldCorners()[1].y + atRest - limit);
  if (anyResource) {
    // With a glow but no ship's home, room stays at down and the resource islands add nothing.
    // Without a glow, room is the whole way they need.
    float room = down;
    // The ship's home where the map stands unscrolled (its local y 0) marks
    // the view's foot.
    if (auto* home = HomeShipPosition.Get(); home && glow) {
      const float foot = home->GetTransform().Position().y - t.LocalPosition().y * worldPerUnit;
      // The glow's lower edge may sink as far as the foot. At 500 at rest with the foot at 420
      // there is room for 80, and never less than the glow itself needs.
      room = std::max(down, glow->GetWorldCorners()[0].y + atRest - foot);
    }
    else if (!glow)
      room = resourceTop + atRest - limit;
    // Resource islands get what they need only within the room. With 60 for the glow, a room of 80
    // and 110 needed, the map goes down by 80.
    down = std::max(down, std::min(room, resourceTop + atRest - limit));
  }
  if (!(down > 0)) return;
  // Turns world units back into local ones: 80 down at 0.5 is 160 units, so a rest of -300 becomes
  // -460.
  float to = restY - down / worldPerUnit;
  // Further down means a smaller y, so the larger value stops the map at the drag's limit: with
  // MaxY at -400, -460 becomes -400.
  if (auto* drag = obj.GetComponent<LevelScreenDragPageComponent>(); drag && drag->UpDirection) to = std::max(to, drag->MaxY);
  // The drag's limit can take the whole correction away. The move that ScreenToLocalPosition began
  // then goes on undisturbed.
  if (to >= restY) return;
  GetWorld().Tweens().Kill(&obj);
  const Engine::Vector3 target{t.LocalPosition().x, to, t.LocalPosition().z};
  if (duration > 0) {
    auto move = Engine::Tweens::MoveLocal(t, target, duration);
    move->SetEase(Engine::Ease::InOutQuad);
    move->SetTarget(obj.GetRef());
  } else {
    t.SetLocalPosition(target);
  }
}

// The redraw comes first because it sets the islands' visibility itself and would undo the loops
// below. With true, level islands of other series are shown as well. Sites, solo adventures and
// the ship are not switched by these loops.
void Gui_LevelIslandPageBehavior::SetAllIslandVisible(bool visible) {
  UpdateDisplay();
  if (auto* space = LevelItemSpace.Get())
    for (int i = 0; i < space->ChildCount(); ++i) space->GetChild(i)->SetActive(visible);
  for (const auto& [location, island] : questIslands_) IslandShow(island, visible);
  for (const auto& [id, island] : resIslands_) IslandShow(island, visible);
}

void Gui_LevelIslandPageBehavior::SetMyShipVisible(bool visible) { IslandShow(Ship, visible); }

}  // namespace VavoviScripts::GuiComponent
