/*
 * Carries game events to the analytics SDK in two stages that meet at the action hub returned by
 * Zozad::Get(). One component listens there for logins, quitting and statistics and calls the
 * recorder. The other turns stage results, card upgrades, purchases, ads and gem spending into
 * keyed maps and fires them back into the hub as custom statistics. Those maps reach the recorder
 * only when the first component's CustomChannel equals the second one's Channel, so a string ties
 * the two together and not a call. Player level and counts are read from the shared data cache at
 * the moment an event fires, with zero or false where no data is loaded.
 */
#include "client/entry/glue/dudod_analytics.h"

#include <cmath>
#include <utility>

#include "client/app/client_settings.h"
#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "framework/engine/ads.h"
#include "framework/foundation/device.h"
#include "framework/foundation/logs.h"
#include "game/board/board_records.h"
#include "game/board/dudod_board.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "model/player/statistics_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics_recorder.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi {

namespace {

using Vessa::Logs;
using Vessa::NullableString;

// Looked up again at each call, so a recorder swapped into Current() also receives calls from
// listeners registered earlier. Current() must not be null, as it is dereferenced here.
Sdk::Analytics::AnalyticsRecorder& Recorder() { return *Sdk::Analytics::AnalyticsRecorder::Current(); }

// The map as the SDK takes it, in the map's order. A value of a kind the
// service has no type for goes as the name of its type.
std::shared_ptr<const Sdk::Analytics::Properties> ToProperties(const ObjectMap& map) {
  auto out = std::make_shared<Sdk::Analytics::Properties>();
  for (const auto& [key, value] : map) {
    // A null value matches none of the branches below and goes out as this empty string.
    Sdk::Analytics::Value v = std::string();
    // Integers are widened to 64 bits and floats to double on the way: a boxed int32 of 3 leaves
    // as an int64 of 3.
    if (const auto* s = value.TryGet<std::string>()) v = *s;
    else if (const auto* b = value.TryGet<bool>()) v = *b;
    else if (const auto* i = value.TryGet<std::int32_t>()) v = static_cast<std::int64_t>(*i);
    else if (const auto* l = value.TryGet<std::int64_t>()) v = *l;
    else if (const auto* f = value.TryGet<float>()) v = static_cast<double>(*f);
    else if (const auto* d = value.TryGet<double>()) v = *d;
    else if (!value.IsNull()) v = std::string(value.GetType() ? value.GetType()->FullName() : "");
    out->emplace_back(key, std::move(v));
  }
  return out;
}

// The common end of the plain, custom and tutorial statistics listeners. The channel is checked
// before this point, and a null name becomes an empty event name.
void Forward(const NullableString& name, const ObjectMap& map) {
  Logs::LogDebug("DudodTapDB event : " + name.value_or(""));
  Recorder().Event(name.value_or(""), ToProperties(map));
}

// Null both when there is no cache and when the cache holds no data yet. The caller gets shared
// ownership, so what it reads stays alive while it builds an event.
std::shared_ptr<Model::GameData> PlayerData() {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->Data() : nullptr;
}

std::int32_t CharacterLevel() {
  const auto data = PlayerData();
  return data ? data->CharacterLevel : 0;
}

// Null without player data or when the data has no statistics. The event builders then send a
// count of 0 and a "first time" flag of false.
std::shared_ptr<Model::PlayerBriefInfo> Stats() {
  const auto data = PlayerData();
  return data ? data->Stats : nullptr;
}

// Goes to the hub and not to the recorder, so other listeners of AddCustomStat hear the event too,
// and the recorder hears it only through a DudodTapDB set to this channel.
void Fire(const char* event, const ObjectMap& map) {
  Zozad::Get().AddCustomStat.Invoke(std::string(DudodPPEvent::Channel), std::string(event), map);
}

// The current time is converted to local time before the subtraction, so start has to be local as
// well, or the zone offset would enter the result. The division drops the fraction: 12.9 seconds
// give 12.
std::int32_t SecondsSince(Vessa::DateTime start) {
  const Vessa::DateTime now = Vessa::Environment::CurrentDevice().UtcNow().ToLocalTime();
  return static_cast<std::int32_t>((now - start).Ticks / Vessa::TimeSpan::TicksPerSecond);
}

// A non-owning pointer, handed out by reference so that OnStart can claim it and OnDestroy or the
// destructor can clear it.
DudodPPEvent*& ActiveInstance() {
  static DudodPPEvent* instance = nullptr;
  return instance;
}

}  // namespace

// ---- DudodTapDB -----------------------------------------------------------

DudodTapDB::DudodTapDB() : Id(CurrentClientSettings().AnalyticsAppId) {}
DudodTapDB::~DudodTapDB() {
  // levelUp_ is kept apart from Listeners, so it is disposed of here explicitly.
  if (levelUp_) levelUp_->Dispose();
}

const Engine::FieldTable& DudodTapDB::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("Id", &DudodTapDB::Id),
      Engine::Field("CustomChannel", &DudodTapDB::CustomChannel),
  });
  return table;
}

void DudodTapDB::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  // The recorder starts before the listeners below are added, so nothing they forward can come
  // ahead of the start call.
  Recorder().Start(Id, std::string(OpSettings::OpCode), std::string(OpSettings::Version));
  auto& z = Zozad::Get();
  // The login listener goes through this reference and tests it at each call, because the hub may
  // fire after the component is gone. The listeners that use only the recorder do not need it.
  const Engine::Ref<DudodTapDB> self(std::static_pointer_cast<DudodTapDB>(shared_from_this()));
  Listeners += z.OnLoginAccountFinished.AddActionListener(
      Vessa::Callback<void(const std::int64_t&)>([](const std::int64_t& id) { Recorder().SetUser(std::to_string(id)); }));
  Listeners += z.GameLoggedIn.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto* o = self.Get()) o->OnGameLoggedIn();
  }));
  Listeners += z.OnApplicationQuit.AddActionListener(Vessa::Callback<void()>([] { Recorder().Stop(); }));
  Listeners += z.AddStat.AddActionListener(
      Vessa::Callback<void(const NullableString&, const ObjectMap&)>(&Forward));
  // With an empty channel neither custom nor tutorial statistics are subscribed to, and only
  // AddStat reaches the recorder. The value is copied into the listeners, so changing
  // CustomChannel after the start has no effect on them.
  if (!CustomChannel.empty()) {
    const std::string channel = CustomChannel;
    Listeners += z.AddCustomStat.AddActionListener(Vessa::Callback<void(const NullableString&, const NullableString&,
                                                                        const ObjectMap&)>(
        [channel](const NullableString& c, const NullableString& name, const ObjectMap& map) {
          // A null channel never equals the text, so statistics without a channel are dropped.
          if (c == channel) Forward(name, map);
        }));
    Listeners += z.AddTutorialStat.AddActionListener(
        Vessa::Callback<void(const NullableString&, const std::int32_t&, const NullableString&, const ObjectMap&)>(
            [channel](const NullableString& c, const std::int32_t&, const NullableString& name, const ObjectMap& map) {
              // The step number is not forwarded: a tutorial statistic ("pp", 4, "step") is
              // recorded as the event "step" with its map alone.
              if (c == channel) Forward(name, map);
            }));
  }
  GetWorld().KeepAcrossLoads(&GetSceneObject());
}

// Runs at every login, so level and name are told again each time, while the level subscription
// below is made once. A null or empty name is not sent.
void DudodTapDB::OnGameLoggedIn() {
  const auto data = PlayerData();
  Recorder().SetLevel(data ? data->CharacterLevel : 0);
  if (data && !data->PlayerName.value_or("").empty()) Recorder().SetName(*data->PlayerName);
  // One subscription for the component's life: one more at every login
  // would set the level once per login for each change.
  if (levelUp_) return;
  // Without a cache levelUp_ stays null and the next login tries again. The listener ignores the
  // notification's content and reads the level from the cached data, which must therefore hold the
  // new level before CharacterLevelUp is raised.
  if (const auto& cache = VavoviClientGlobal::DataCache())
    levelUp_ = cache->CharacterLevelUp.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Protocol::CharacterLevelUpNotify>&)>(
            [](const std::shared_ptr<Protocol::CharacterLevelUpNotify>&) { Recorder().SetLevel(CharacterLevel()); }));
}

void DudodTapDB::OnApplicationPause(bool paused) {
  if (paused) Recorder().Stop();
  else Recorder().Resume();
}

// Stop can be called twice on the way out, from here and from the hub's OnApplicationQuit
// listener, so it has to tolerate repetition.
void DudodTapDB::OnApplicationQuit() { Recorder().Stop(); }

// ---- DudodPPEvent ---------------------------------------------------------

DudodPPEvent::DudodPPEvent() = default;
// It reads no scene key: a copy starts with none of the original's run-time state.
DudodPPEvent::DudodPPEvent(const DudodPPEvent& o) : Engine::ComponentBase<DudodPPEvent, Vessa::Rez::RezBehaviour>(o) {}
DudodPPEvent::~DudodPPEvent() {
  // The comparison matters because inactive instances are destroyed too, and they must not clear
  // the slot of the active one.
  if (ActiveInstance() == this) ActiveInstance() = nullptr;
}

DudodPPEvent* DudodPPEvent::Instance() { return ActiveInstance(); }

std::function<Game::DudodBoard*()>& DudodPPEvent::BoardSource() {
  static std::function<Game::DudodBoard*()> source = [] { return static_cast<Game::DudodBoard*>(nullptr); };
  return source;
}

// Compares exactly, including case. An id outside the table gives an empty string, and the ad
// event is still fired with an empty adUnit; an unknown gem intent, by contrast, suppresses its
// event.
std::string DudodPPEvent::GetAdUnitCode(std::string_view adId) {
  static constexpr std::pair<std::string_view, std::string_view> table[] = {
      {"ViewAdVitalityRecover", "adEnergyRecover"},  {"ViewAdSeasonLevelRewardEx", "adSeasonRewardEx"},
      {"ViewAdQuestAddition", "adMissionRewardMul"}, {"ViewAdStarChest", "adStarChest"},
      {"ViewAdMainLevelAddition", "adBattleReward2x"}, {"ViewAdRespawn", "adRespawn"},
      {"ViewAdOpenShopChest", "adRareChest"},        {"ViewAdSiteChestAddition", "adSiteChestMul"},
      {"ViewAdCookingSpeedUp", "adHotpotDuration"},
  };
  for (const auto& [id, unit] : table)
    if (id == adId) return std::string(unit);
  return std::string();
}

// No value means that the spending is not reported: intent 20 gives "gemRareChest", intent 7 gives
// nothing.
NullableString DudodPPEvent::GetGemsSpendCode(Model::CurrencyUpdateIntents intent) {
  switch (static_cast<std::int32_t>(intent)) {
    case 3: return "exchangeVitality";
    case 6: return "cardUpgrade";
    case 8: return "getCookingReward";
    case 10: return "openCookingSlot";
    case 11: return "refreshBattleMatch";
    case 16: case 17: case 18: case 19: return "gemCommonChest";
    case 20: return "gemRareChest";
    case 21: return "gemEpicChest";
    case 22: return "gemCommonChest5";
    default: return std::nullopt;
  }
}

void DudodPPEvent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  // A second component leaves before subscribing to anything, otherwise every outcome would be
  // fired twice. It does not take over later either, since the slot is claimed only here, at
  // start.
  if (ActiveInstance() && ActiveInstance() != this) return;
  ActiveInstance() = this;
  auto& z = Zozad::Get();
  const Engine::Ref<DudodPPEvent> self(std::static_pointer_cast<DudodPPEvent>(shared_from_this()));
  Listeners += z.OnStageResult.AddActionListener(Vessa::Callback<void(const Game::GameResults&)>(
      [self](const Game::GameResults& r) {
        if (auto* o = self.Get()) o->OnStageResult(r);
      }));
  Listeners += z.OnPvpResult.AddActionListener(Vessa::Callback<void(const Game::GameResults&, const std::int32_t&)>(
      [self](const Game::GameResults& r, const std::int32_t& stars) {
        if (auto* o = self.Get()) o->OnPvpResult(r, stars);
      }));
  Listeners += z.OnCardUpgraded.AddActionListener(Vessa::Callback<void(const std::shared_ptr<Model::PlayerPetItem>&)>(
      [](const std::shared_ptr<Model::PlayerPetItem>& card) {
        // The fields are read straight from the card, so a null one is dropped without an event.
        if (!card) return;
        ObjectMap map;
        map.Add("card", Vessa::Boxed(card->Pet));
        map.Add("cardQuality", Vessa::Boxed(Game::StatCodeHelper::GetCode(card->GetRare())));
        map.Add("cardLevel", Vessa::Boxed(card->Level));
        map.Add("cardTotal", Vessa::Boxed(card->CardNumTotal));
        map.Add("plevel", Vessa::Boxed(CharacterLevel()));
        Fire("cardUpgrade", map);
      }));
  Listeners += z.OnInAppPurchaseResult.AddActionListener(Vessa::Callback<void(const NullableString&, const bool&)>(
      [](const NullableString& productId, const bool& success) {
        const auto shop = Model::ShopConfig::Default();
        const auto product = shop ? shop->GetInAppProductById(productId) : nullptr;
        // The currency and amount come from the shop configuration, so a purchase whose product is
        // not listed there leaves a warning and no event.
        if (!product) return Logs::LogWarning("Add IAP custom stat, product not found : " + productId.value_or(""));
        const auto stats = Stats();
        ObjectMap map;
        map.Add("itemPurchase", Vessa::Boxed(productId));
        map.Add("purchaseComplete", Vessa::Boxed(success));
        // Counts only products that pay out diamonds: 60 diamonds give 60, while 500 gold give 0.
        map.Add("gemChargeTotal",
                Vessa::Boxed(product->Currency == Model::CurrencyTypes::Diamond && product->Amount >= 1 ? product->Amount
                                                                                                       : 0));
        map.Add("plevel", Vessa::Boxed(CharacterLevel()));
        // Sent for failed purchases as well, and true while the cached count is still 0. The
        // answer thus depends on whether the count has been raised before this action fires.
        map.Add("isFirstPurchase", Vessa::Boxed(stats && stats->PurchaseTimes == 0));
        Fire("iapPurchase", map);
      }));
  // Process-wide sources: held here so that they end with this component.
  Listeners += Vessa::Ads::AdsManager::RewardAdsFinished().Add(
      [self](const std::string& adId, Vessa::AdState state) {
        if (!self.Get()) return;
        const auto stats = Stats();
        ObjectMap map;
        map.Add("adUnit", Vessa::Boxed(GetAdUnitCode(adId)));
        // Every other final state still produces an event, with adComplete false.
        map.Add("adComplete", Vessa::Boxed(state == Vessa::AdState::AdComplete));
        map.Add("adWatchTotal", Vessa::Boxed(stats ? stats->AdWatchTimes : 0));
        map.Add("plevel", Vessa::Boxed(CharacterLevel()));
        map.Add("isFirstAdWatch", Vessa::Boxed(stats && stats->AdWatchTimes == 0));
        Fire("adWatch", map);
      });
  // The sender must exist by the time the component starts, because gem spending is subscribed to
  // only here.
  if (const auto& sender = VavoviClientGlobal::Sender())
    Listeners += sender->DiamondActionNotifyNotify.Add([self](const std::shared_ptr<Protocol::DiamondActionNotify>& n) {
      if (!self.Get() || !n) return;
      const auto code = GetGemsSpendCode(n->ActionType);
      if (!code) return;
      const auto stats = Stats();
      ObjectMap map;
      map.Add("gemUnit", Vessa::Boxed(*code));
      map.Add("plevel", Vessa::Boxed(CharacterLevel()));
      map.Add("gemSpendTotal", Vessa::Boxed(stats ? stats->GemsSpent : 0));
      Fire("gemSpend", map);
    });
  GetWorld().KeepAcrossLoads(&GetSceneObject());
}

void DudodPPEvent::OnDestroy() {
  // Clears the slot at destruction and does not wait for the destructor, so a component started
  // afterwards can claim it even if something still holds this one.
  if (ActiveInstance() == this) ActiveInstance() = nullptr;
  Vessa::Rez::RezBehaviour::OnDestroy();
}

void DudodPPEvent::OnStageResult(Game::GameResults result) {
  // The function itself is tested before it is called, since calling an empty std::function
  // throws. A null board ends the method, as the level key and the start time both come from it.
  auto* board = BoardSource() ? BoardSource()() : nullptr;
  if (!board) return Logs::LogError(std::string("DudodBoard not found."));
  ObjectMap map;
  map.Add("stage", Vessa::Boxed(board->PlayingLevelKey()));
  map.Add("result", Vessa::Boxed(Game::StatCodeHelper::GetCode(result)));
  map.Add("plevel", Vessa::Boxed(CharacterLevel()));
  map.Add("duration", Vessa::Boxed(SecondsSince(board->GameStartTime)));
  Fire("stageResult", map);
}

void DudodPPEvent::OnPvpResult(Game::GameResults result, std::int32_t stars) {
  auto* board = BoardSource() ? BoardSource()() : nullptr;
  if (!board) return Logs::LogError(std::string("DudodBoard not found."));
  ObjectMap map;
  // The star count travels under the key "crown". Unlike a stage result, the event names no level,
  // but it still needs the board for the duration.
  map.Add("crown", Vessa::Boxed(stars));
  map.Add("result", Vessa::Boxed(Game::StatCodeHelper::GetCode(result)));
  map.Add("plevel", Vessa::Boxed(CharacterLevel()));
  map.Add("duration", Vessa::Boxed(SecondsSince(board->GameStartTime)));
  Fire("pvpResult", map);
}

}  // namespace Vavovi
