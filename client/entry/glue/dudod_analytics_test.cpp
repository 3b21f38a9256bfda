// The analytics glue over the recorder stand-in: what the SDK is told at
// start, login, level change, pause and quit; which statistics reach it;
// and the publisher channel's events with their keys, codes and misses.
#include "client/entry/glue/dudod_analytics.h"

#include <string>
#include <vector>

#include "client/entry/glue/glue_fixture_test.h"
#include "game/board/dudod_board.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/core/purchase_records.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "model/player/statistics_records.h"
#include "platform/sdk/analytics_recorder.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;

// Flattens a recorded call into one comparable text, such as "start:abcdefgh12345678:mob:1.02".
// The number is added for "level" only, giving "level:7".
std::string Describe(const Sdk::Analytics::AnalyticsRecorder::Call& c) {
  std::string out = c.Kind;
  for (const auto& t : c.Texts) out += ":" + t;
  if (c.Kind == "level") out += ":" + std::to_string(c.Number);
  return out;
}

// The "L" suffix makes the integer width visible: an int32 of 7 prints "7" and an int64 of 7
// prints "7L". Null and the kinds not listed here, such as floats, print "?".
std::string Text(const Vessa::Boxed& v) {
  if (const auto* s = v.TryGet<std::string>()) return *s;
  if (const auto* b = v.TryGet<bool>()) return *b ? "true" : "false";
  if (const auto* i = v.TryGet<std::int32_t>()) return std::to_string(*i);
  if (const auto* l = v.TryGet<std::int64_t>()) return std::to_string(*l) + "L";
  return "?";
}

// Gives each test a new recorder, a player named Ann at level 7 whose counts the tests adjust, and
// a listener that writes every custom statistic into events as text.
class AnalyticsGlue : public Testing::GlueWorld {
protected:
  void SetUp() override {
    GlueWorld::SetUp();
    ClientSettings s;
    s.AnalyticsAppId = "abcdefgh12345678";
    // Has to precede the creation of any DudodTapDB, whose constructor copies the application id
    // from these settings.
    ApplyClientSettings(s);
    recorder = std::make_shared<Sdk::Analytics::AnalyticsRecorder>();
    Sdk::Analytics::AnalyticsRecorder::Current() = recorder;
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    data = std::make_shared<Model::GameData>();
    data->CharacterLevel = 7;
    data->PlayerName = std::string("Ann");
    data->Stats = std::make_shared<Model::PlayerBriefInfo>();
    // The cache and the fixture share this object, so a test changes the player simply by writing
    // to data.
    VavoviClientGlobal::DataCache()->SetData(data);
    // Listens without a channel filter, so an event fired on a wrong channel would show up in
    // events with that channel as its prefix.
    listeners.push_back(Zozad::Get().AddCustomStat.AddActionListener(
        Vessa::Callback<void(const NullableString&, const NullableString&, const ObjectMap&)>(
            [this](const NullableString& channel, const NullableString& name, const ObjectMap& map) {
              std::string line = channel.value_or("") + "/" + name.value_or("");
              // Keys are printed in the map's own order, so the expected texts also pin the order
              // in which the events add them.
              for (const auto& [k, v] : map) line += " " + k + "=" + Text(v);
              events.push_back(line);
            })));
  }
  void TearDown() override {
    // The listeners capture the fixture, so they are disposed of before its members go away.
    for (const auto& l : listeners) l->Dispose();
    GlueWorld::TearDown();
    scope.reset();
    // A new recorder takes the place of the test's own, and not null, because the glue
    // dereferences Current() without a check.
    Sdk::Analytics::AnalyticsRecorder::Current() = std::make_shared<Sdk::Analytics::AnalyticsRecorder>();
    Model::ShopConfig::SetDefault(nullptr);
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : recorder->Calls()) out.push_back(Describe(c));
    return out;
  }
  DudodPPEvent* StartEvents() {
    auto* e = world->CreateObject("PP")->AddComponent<DudodPPEvent>();
    // The component subscribes in OnStart, which runs during this step. An action invoked before
    // it would go unheard.
    Steps(1);
    return e;
  }

  std::shared_ptr<Sdk::Analytics::AnalyticsRecorder> recorder;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<Model::GameData> data;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners;
  std::vector<std::string> events;
};

TEST_F(AnalyticsGlue, TheRecorderHearsTheLifeOfTheApplicationAndThePlayer) {
  auto* tap = world->CreateObject("Tap")->AddComponent<DudodTapDB>();
  Steps(1);
  auto& z = Zozad::Get();
  // The id is larger than 32 bits can hold, so narrowing it on the way to text would change the
  // expected "user:9000000001".
  z.OnLoginAccountFinished.Invoke(std::int64_t{9000000001});
  z.GameLoggedIn.Invoke();
  // The second login repeats the level and name calls but must not add a second level
  // subscription.
  z.GameLoggedIn.Invoke();
  // Set before the notification, since the listener takes the level from the data and not from the
  // message.
  data->CharacterLevel = 8;
  VavoviClientGlobal::DataCache()->CharacterLevelUp.Invoke(std::make_shared<Protocol::CharacterLevelUpNotify>());
  world->SendApplicationPause(true);
  world->SendApplicationPause(false);
  // The hub's action alone must stop the recorder; it accounts for the second "stop", the first
  // being the pause.
  z.OnApplicationQuit.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"start:abcdefgh12345678:mob:1.02", "user:9000000001", "level:7",
                                               "name:Ann", "level:7", "name:Ann", "level:8", "stop", "resume",
                                               "stop"}))
      << "one level change sets the level once, however many logins came before";
  EXPECT_EQ(tap->Id, "abcdefgh12345678");
}

TEST_F(AnalyticsGlue, StatisticsReachTheRecorderByChannel) {
  // With an empty channel only the plain statistic passes. With "pp" the custom and tutorial ones
  // pass too, and the one sent on "other" is expected in neither case.
  const struct {
    const char* CustomChannel;
    std::vector<std::string> Want;
  } cases[] = {{"", {"event:Open"}}, {"pp", {"event:Open", "event:stageDone", "event:step"}}};
  for (const auto& c : cases) {
    // A new recorder for each case keeps the first case's calls out of the second one's list.
    recorder = std::make_shared<Sdk::Analytics::AnalyticsRecorder>();
    Sdk::Analytics::AnalyticsRecorder::Current() = recorder;
    auto* tap = world->CreateObject("Tap")->AddComponent<DudodTapDB>();
    // Set before the step, because OnStart copies the channel into its listeners.
    tap->CustomChannel = c.CustomChannel;
    Steps(1);
    auto& z = Zozad::Get();
    ObjectMap map;
    map.Add("k", Vessa::Boxed(std::int32_t{3}));
    z.AddStat.Invoke(std::string("Open"), map);
    z.AddCustomStat.Invoke(std::string("pp"), std::string("stageDone"), map);
    z.AddCustomStat.Invoke(std::string("other"), std::string("ignored"), map);
    z.AddTutorialStat.Invoke(std::string("pp"), 4, std::string("step"), map);
    std::vector<std::string> calls;
    for (const auto& call : recorder->Calls())
      if (call.Kind == "event") calls.push_back(Describe(call));
    EXPECT_EQ(calls, c.Want) << c.CustomChannel;
    // Index 0 is the start call, so index 1 is the plain statistic "Open" in both cases.
    const auto& first = recorder->Calls()[1];
    ASSERT_TRUE(first.Properties);
    ASSERT_EQ(first.Properties->size(), 1u);
    // The value went in as an int32. std::get throws if the property arrives as anything but a
    // 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(first.Properties->at(0).second), 3);
    // A component left alive would go on listening and forward the next case's statistics to the
    // new recorder a second time.
    world->Destroy(&tap->GetSceneObject());
    Steps(1);
  }
}

TEST_F(AnalyticsGlue, OneActiveEventsComponentAndTheBoardlessResults) {
  auto* first = StartEvents();
  auto* second = StartEvents();
  EXPECT_TRUE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  Zozad::Get().OnStageResult.Invoke(Game::GameResults::Win);
  Zozad::Get().OnPvpResult.Invoke(Game::GameResults::Lose, 2);
  // No board source is set, so each result logs one error. Two and not four show that the second
  // component never subscribed.
  EXPECT_EQ(Count("DudodBoard not found."), 2);
  EXPECT_TRUE(events.empty());
  auto pet = std::make_shared<Model::PlayerPetItem>();
  pet->Pet = std::string("Cat");
  pet->Level = 3;
  pet->CardNumTotal = 12;
  Zozad::Get().OnCardUpgraded.Invoke(pet);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "pp/cardUpgrade card=Cat cardQuality=normal cardLevel=3 cardTotal=12 plevel=7"}))
      << "fired once, by the active component";
}

TEST_F(AnalyticsGlue, PurchaseAdAndGemEventsReadTheirTablesAndThePlayersCounts) {
  auto shop = std::make_shared<Model::ShopConfig>();
  const struct {
    const char* Id;
    Model::CurrencyTypes Currency;
    // One diamond product and one gold product, so that gemChargeTotal is seen both as the amount,
    // 60, and as 0 despite an amount of 500.
    std::int32_t Amount;
  } products[] = {{"gems_60", Model::CurrencyTypes::Diamond, 60}, {"gold_1", Model::CurrencyTypes::Gold, 500}};
  for (const auto& p : products) {
    auto info = std::make_shared<Model::InAppPurchaseInfo>();
    info->ProductId = std::string(p.Id);
    info->Currency = p.Currency;
    info->Amount = p.Amount;
    shop->InAppPurchaseItems.push_back(info);
  }
  Model::ShopConfig::SetDefault(shop);
  StartEvents();
  auto& z = Zozad::Get();
  z.OnInAppPurchaseResult.Invoke(std::string("gems_60"), true);
  // Raised between the two purchases, which turns isFirstPurchase from true to false.
  data->Stats->PurchaseTimes = 1;
  z.OnInAppPurchaseResult.Invoke(std::string("gold_1"), false);
  z.OnInAppPurchaseResult.Invoke(std::string("nothing"), true);
  EXPECT_EQ(Count("Add IAP custom stat, product not found : nothing"), 1);

  // No platform: the manager answers only its caller.
  Vessa::Ads::AdsManager::ShowRewardAd("ViewAdRespawn", nullptr, {});
  Steps(2);
  // From here a platform is available, so the two calls below each lead to an adWatch event, while
  // the call above must leave none.
  Vessa::Ads::AdsManager::SetPlatformChooser([](Vessa::LanguageCodes) { return Vessa::AdsPlatforms::Custom; });
  Vessa::Ads::AdsManager::RegisterAdsPlatform(Vessa::AdsPlatforms::Custom, Vessa::Ads::EmptyAdsPlatform::Empty());
  Vessa::Ads::AdsManager::ShowRewardAd("ViewAdRespawn", nullptr, {});
  // This id is not in the ad table, so its event is expected with an empty adUnit and not left
  // out.
  Vessa::Ads::AdsManager::ShowRewardAd("ViewAdSign", nullptr, {});
  Steps(4);

  auto notify = [](std::int32_t intent) {
    auto n = std::make_shared<Protocol::DiamondActionNotify>();
    n->ActionType = static_cast<Model::CurrencyUpdateIntents>(intent);
    return n;
  };
  data->Stats->GemsSpent = 40;
  VavoviClientGlobal::Sender()->DiamondActionNotifyNotify.Raise(notify(20));
  // Intent 1 has no code, so only the notification with intent 20 may produce a gemSpend event.
  VavoviClientGlobal::Sender()->DiamondActionNotifyNotify.Raise(notify(1));
  EXPECT_EQ(events, (std::vector<std::string>{
                        "pp/iapPurchase itemPurchase=gems_60 purchaseComplete=true gemChargeTotal=60 plevel=7 "
                        "isFirstPurchase=true",
                        "pp/iapPurchase itemPurchase=gold_1 purchaseComplete=false gemChargeTotal=0 plevel=7 "
                        "isFirstPurchase=false",
                        "pp/adWatch adUnit=adRespawn adComplete=false adWatchTotal=0 plevel=7 isFirstAdWatch=true",
                        "pp/adWatch adUnit= adComplete=false adWatchTotal=0 plevel=7 isFirstAdWatch=true",
                        "pp/gemSpend gemUnit=gemRareChest plevel=7 gemSpendTotal=40"}));
}

// Both lookups are static and read no shared state, so this test needs no world or fixture.
TEST(PublisherCodes, AdUnitsAndGemSpendsFollowTheirTables) {
  EXPECT_EQ(DudodPPEvent::GetAdUnitCode("ViewAdCookingSpeedUp"), "adHotpotDuration");
  EXPECT_EQ(DudodPPEvent::GetAdUnitCode("ViewAdQuestAddition"), "adMissionRewardMul");
  EXPECT_EQ(DudodPPEvent::GetAdUnitCode("ViewAdInterstitial"), "");
  EXPECT_EQ(DudodPPEvent::GetAdUnitCode("viewadrespawn"), "") << "exact comparison";
  const struct {
    std::int32_t Intent;
    // Null stands for an intent that is not reported. The cases take both ends of the shared
    // range, 16 and 19, and the uncoded values 0, 7 and 23 around the coded ones.
    const char* Code;
  } cases[] = {{3, "exchangeVitality"}, {6, "cardUpgrade"}, {8, "getCookingReward"}, {10, "openCookingSlot"},
               {11, "refreshBattleMatch"}, {16, "gemCommonChest"}, {19, "gemCommonChest"}, {20, "gemRareChest"},
               {21, "gemEpicChest"}, {22, "gemCommonChest5"}, {0, nullptr}, {7, nullptr}, {23, nullptr}};
  for (const auto& c : cases) {
    const auto code = DudodPPEvent::GetGemsSpendCode(static_cast<Model::CurrencyUpdateIntents>(c.Intent));
    if (c.Code) EXPECT_EQ(code, c.Code) << c.Intent;
    else EXPECT_FALSE(code) << c.Intent;
  }
}

}  // namespace
}  // namespace Vavovi
