// The game server's handlers one by one over the real codec and socket: for
// each request, what the save holds after it and which pushes came before
// its answer, in order; a refusal leaves the save as it was.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/config/game_config.h"
#include "model/core/shop_records.h"
#include "model/config/ads_config.h"
#include "model/config/player_config.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/pets/profession_records.h"
#include "model/player/state_records.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/purchase_digest.h"
#include "protocol/messages/purchase_messages.h"
#include "framework/data/data_storage.h"
#include "model/core/purchase_records.h"
#include "model/config/social_config.h"
#include "model/player/mail_records.h"
#include "model/pets/hotpot_info.h"
#include "servers/loopback/game_rules_store.h"
#include "protocol/messages/guild_messages.h"
#include "model/player/guild_membership.h"
#include "model/guild/guild_records.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/social_messages.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/message_routes.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

// Each test runs against one connected client. A test sets its rules, logs in through Enter, adds
// push handlers that write to `trace`, and sends requests; since Send writes the answer into the
// same list, the order of its lines is the order of arrival.
class GameHandlers : public ServerWorld {
protected:
  // Connects but does not log in, so that a test can set rules and a save first.
  void SetUp() override {
    ServerWorld::SetUp();
    client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    sender.SetRequester(client);
  }
  // Logs a new account in with `save` in place of its sample save.
  void Enter(const std::shared_ptr<Model::GameData>& save, const std::string& deviceId = "dev-handlers") {
    // The device login comes first because it yields the player id that the save must carry; the
    // game login comes last so that it reads the save just stored.
    account = DeviceLogin(deviceId);
    ASSERT_TRUE(account);
    // Without a save the account keeps what the server has for it. The save is cloned, so the
    // caller's record, often a shared sample, does not get this player's id.
    if (save) {
      auto copy = CloneRecord(save);
      copy->Id = account->PlayerId;
      game->SetSave(account->PlayerId, copy);
    }
    const auto o = GameLogIn(sender, *account);
    ASSERT_TRUE(o->Ok()) << o->Status;
  }
  // Sends `request` bare: the trace gets "answer <type>" or "refused
  // <status>" after whatever the pushes wrote into it.
  std::string Send(const Boxed& request, std::int32_t channel = 1) {
    // The result is shared with the callbacks, so it stays valid for one that runs after the wait
    // has given up.
    auto done = std::make_shared<std::optional<std::string>>();
    client->Send(request, Default, channel)
        ->OnResult([this, done](const Boxed& r) {
          const auto object = r.TryGetRef<Vessa::RootObject>();
          *done = "answer " + (object ? std::string(object->GetType().ShortName()) : std::string("null"));
          trace.push_back(**done);
        })
        .OnError([this, done](const std::shared_ptr<Vessa::ErrorResult>& e) {
          *done = "refused " + (e ? e->StatusCode.value_or("null") : std::string("null"));
          trace.push_back(**done);
        });
    // The wait ends on an answer or a refusal alike. If neither comes, the expectation fails and
    // the caller gets "no answer" instead of hanging.
    EXPECT_TRUE(Pump([&] { return done->has_value(); })) << "no answer";
    return done->value_or("no answer");
  }
  // Asks the server anew on each call, so a test sees the state after its last request.
  std::shared_ptr<Model::GameData> Save() { return game->SaveOf(account->PlayerId); }

  std::shared_ptr<LongTermTcpNetworkClient> client;
  ProtocolSender sender;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
  std::vector<std::string> trace;
};

// Writes the levels in the save's order, such as "M.1:2 M.2:0" for a cleared level and a new one,
// so one comparison covers presence, order and state.
std::string LevelsOf(const Model::GameData& save) {
  std::string out;
  for (const auto& each : save.MainLevels)
    if (each) out += (out.empty() ? "" : " ") + each->Level.value_or("") + ":" + std::to_string(static_cast<int>(each->State));
  return out;
}

// A won main level that was the newest opens the next one of the main line
// (across series) with its push before the answer; a loss, a replay, the
// last level and a level off the main line open none.
TEST_F(GameHandlers, AWonNewestMainLevelOpensTheNextOne) {
  GameRules rules;
  auto level = [](Model::LevelTypes type, const char* series) {
    auto l = std::make_shared<Model::LevelBasicInfo>();
    l->LevelType = type;
    l->Series = series;
    l->VitaliltyDisabled = true;
    return l;
  };
  // Two levels in one series and a third in the next make the step across series visible; the side
  // level stands in the rules but not on the main line.
  rules.Levels["M.1"] = level(Model::LevelTypes::Main, "S1");
  rules.Levels["M.2"] = level(Model::LevelTypes::Main, "S1");
  rules.Levels["M.3"] = level(Model::LevelTypes::Main, "S2");
  rules.Levels["L.1"] = level(Model::LevelTypes::Side, "");
  // This list gives the order of the main line, from which the expected next level follows.
  rules.MainLevels = {"M.1", "M.2", "M.3"};
  game->SetRules(rules);
  auto save = CloneRecord(samples.NewPlayer);
  // The case table below starts from this state, with the first level new and no other present.
  ASSERT_EQ(LevelsOf(*save), "M.1:0");
  Enter(save);
  const auto added = sender.LevelAddNotifyNotify.Add(
      [&](const std::shared_ptr<LevelAddNotify>& n) { trace.push_back("added " + n->Key.value_or("")); });
  const auto states = sender.LevelStateNotifyNotify.Add([&](const std::shared_ptr<LevelStateNotify>& n) {
    trace.push_back("state " + n->Item->Level.value_or("") + ":" + std::to_string(static_cast<int>(n->Item->State)));
  });
  // Starts and finishes one level. The trace is cleared between the two, so what is compared
  // belongs to the finish alone.
  auto play = [&](const char* key, bool won) {
    auto start = std::make_shared<StartLevel>();
    start->LevelKey = key;
    EXPECT_EQ(Send(Boxed(start)), "answer StartLevelResult");
    trace.clear();
    auto finish = std::make_shared<FinishLevel>();
    finish->Info = std::make_shared<Model::FinishLevelInfo>();
    finish->Info->LevelKey = key;
    finish->Info->TargetCleared = won;
    finish->Info->Score = 10;
    Send(Boxed(finish));
    std::vector<std::string> seen;
    // State pushes of other levels are left out; additions, answers and the played level's own
    // state are kept.
    for (const auto& line : trace)
      if (!line.starts_with("state") || line.find(key) != std::string::npos) seen.push_back(line);
    return seen;
  };
  // The cases share one save and run in order, each starting where the last one ended.
  struct Case {
    const char* Name;
    const char* Level;
    bool Won;
    std::vector<std::string> Trace;
    std::string Levels;  // the save's main levels after
  };
  // States: New 0, Played 1, Cleared 2.
  const Case cases[] = {
      {"a loss opens nothing", "M.1", false, {"state M.1:1", "answer FinishLevelResult"}, "M.1:1"},
      {"the first win opens the next level",
       "M.1",
       true,
       {"state M.1:2", "added M.2", "answer FinishLevelResult"},
       "M.1:2 M.2:0"},
      {"a replay opens nothing", "M.1", true, {"state M.1:2", "answer FinishLevelResult"}, "M.1:2 M.2:0"},
      {"a series' last level opens the next series' first",
       "M.2",
       true,
       {"state M.2:2", "added M.3", "answer FinishLevelResult"},
       "M.1:2 M.2:2 M.3:0"},
      {"the last main level opens nothing", "M.3", true, {"state M.3:2", "answer FinishLevelResult"},
       "M.1:2 M.2:2 M.3:2"},
      {"a side level opens nothing", "L.1", true, {"state L.1:2", "answer FinishLevelResult"},
       "M.1:2 M.2:2 M.3:2 L.1:2"},
  };
  // Reordering would break the table: the replay needs the win before it, and M.3 is on the save
  // only because winning M.2 added it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(play(c.Level, c.Won), c.Trace);
    EXPECT_EQ(LevelsOf(*Save()), c.Levels);
  }
  // The handlers refer to this test's fixture, so they are taken off before the test ends.
  added->Dispose();
  states->Dispose();
}


// A first clear's experience raises the character level each time it
// reaches the next level's LevelUpExp, carrying the rest over, several
// levels at once when earned; the level push follows the experience push
// and comes before the answer, and the highest level keeps what it earns.
TEST_F(GameHandlers, AFirstClearsExperienceRaisesTheCharacterLevel) {
  // The rules hold one main level whose first-time reward each case changes, so the experience
  // earned is the only thing that varies.
  GameRules rules;
  auto level = std::make_shared<Model::LevelBasicInfo>();
  level->LevelType = Model::LevelTypes::Main;
  level->VitaliltyDisabled = true;
  level->FirstTimeRewards = std::make_shared<Model::RewardInfo>();
  rules.Levels["M.1"] = level;
  rules.MainLevels = {"M.1"};
  rules.PlayerRules = std::make_shared<Model::PlayerConfig>();
  // Levels 1 to 4: 10, 20 and 30 experience to reach levels 2, 3 and 4.
  for (const std::int32_t cost : {0, 10, 20, 30}) {
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    row->LevelUpExp = cost;
    rules.PlayerRules->CharacterLevelConfigs.push_back(row);
  }
  // Only experience is traced. Value is what remains after any level-ups, while Increment is the
  // whole reward, so 15 held and 9 earned at level 2 reads "experience 4 +9": 24 less the 20 for
  // level 3.
  const auto experience = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    if (n->CurrencyType == Model::CurrencyTypes::Experience)
      trace.push_back("experience " + std::to_string(n->Value) + " +" + std::to_string(n->Increment));
  });
  const auto raised = sender.CharacterLevelUpNotifyNotify.Add(
      [&](const std::shared_ptr<CharacterLevelUpNotify>& n) { trace.push_back("level " + std::to_string(n->CharacterLevel)); });
  // The first three numbers set up the save and the reward; the last two are what the save must
  // hold afterwards.
  struct Case {
    const char* Name;
    std::int32_t Level, Experience, Reward;
    std::vector<std::string> Trace;
    std::int32_t LevelAfter, ExperienceAfter;
  };
  // For the several levels at once, 65 pays 10, 20 and 30 in turn and leaves 5 at level 4. At
  // level 4 no further row exists, so 5 and 100 simply add up to 105.
  const Case cases[] = {
      {"short of the next level", 1, 3, 5, {"experience 8 +5", "answer FinishLevelResult"}, 1, 8},
      {"the next level reached exactly", 1, 4, 6, {"experience 0 +6", "level 2", "answer FinishLevelResult"}, 2, 0},
      {"the rest carried over", 2, 15, 9, {"experience 4 +9", "level 3", "answer FinishLevelResult"}, 3, 4},
      {"several levels at once", 1, 0, 65, {"experience 5 +65", "level 4", "answer FinishLevelResult"}, 4, 5},
      {"the highest level keeps what it earns", 4, 5, 100, {"experience 105 +100", "answer FinishLevelResult"}, 4, 105},
      {"no experience, no push", 1, 9, 0, {"answer FinishLevelResult"}, 1, 9},
  };
  int device = 0;
  // Each case signs in with a device of its own, because a first clear can happen just once per
  // save and every case needs one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The rules hold this same level object, so the new amount is in them when they are handed to
    // the server on the next line.
    level->FirstTimeRewards->Experience = c.Reward;
    game->SetRules(rules);
    auto save = CloneRecord(samples.NewPlayer);
    save->CharacterLevel = c.Level;
    save->Experience = c.Experience;
    Enter(save, "dev-experience-" + std::to_string(++device));
    auto start = std::make_shared<StartLevel>();
    start->LevelKey = "M.1";
    EXPECT_EQ(Send(Boxed(start)), "answer StartLevelResult");
    // Drops the start's answer, leaving the pushes and the answer of the finish.
    trace.clear();
    auto finish = std::make_shared<FinishLevel>();
    finish->Info = std::make_shared<Model::FinishLevelInfo>();
    finish->Info->LevelKey = "M.1";
    finish->Info->TargetCleared = true;
    Send(Boxed(finish));
    EXPECT_EQ(trace, c.Trace);
    EXPECT_EQ(Save()->CharacterLevel, c.LevelAfter);
    EXPECT_EQ(Save()->Experience, c.ExperienceAfter);
  }
  experience->Dispose();
  raised->Dispose();
}

// Every request route of the protocol has a handler here or stands on the
// list of those that need none, with its reason; never both.
TEST(GameServerRequestTable, EveryRequestRouteIsHandledOrListedWithItsReason) {
  // Compares the server's two lists with the protocol's route table, so a request added to the
  // protocol fails here until someone handles it or gives a reason for not doing so.
  const auto handled = GameServer::HandledRequests();
  const auto& listed = GameServer::UnhandledRequests();
  for (const auto& route : Routes()) {
    // Other kinds of message need no handler and are passed over.
    if (route.Kind != MessageKind::Request) continue;
    SCOPED_TRACE(std::string(route.Name));
    const bool has = std::find(handled.begin(), handled.end(), route.Name) != handled.end();
    const auto reason = listed.find(route.Name);
    // Two flags that must differ: a route in both lists fails just as one in neither does.
    EXPECT_NE(has, reason != listed.end()) << (has ? "handled and listed" : "neither handled nor listed");
    if (reason != listed.end()) {
      EXPECT_FALSE(reason->second.empty());
    }
  }
  // The other direction: a handler for a name the protocol does not know could not be reached by
  // any route.
  for (const auto name : handled) EXPECT_NE(FindRoute(name), nullptr) << name << " has no route";
}

// A request that is no request of the protocol's table is refused by name.
TEST_F(GameHandlers, ARequestWithoutAHandlerIsRefusedAsNotImplementedAndLogged) {
  // The two sends differ in one thing. The first type has no entry among the requests and is
  // refused; the second is on the list of those without a handler and is answered with an empty
  // result.
  Enter(nullptr);
  // The heartbeat's answer type: a record of the family, no request.
  EXPECT_EQ(Send(Vessa::ObjectType::CreateObject("Vavovi.Protocol.HeartBeatResult")), "refused ServerNotImplemented");
  // A listed request still gets its route's empty answer.
  EXPECT_EQ(Send(Vessa::ObjectType::CreateObject("Vavovi.Protocol.AddStatEvent"), 7), "answer EmptyResult");
}

// Builds a table with a single row, so the maximum is known for character level 1 alone. The tests
// that use it set the save to that level.
std::shared_ptr<Model::PlayerConfig> VitalityRules(std::int32_t max, std::int32_t seconds, std::int32_t num) {
  auto config = std::make_shared<Model::PlayerConfig>();
  config->VitalityRecoverTime = seconds;
  config->VitalityRecoverNum = num;
  auto row = std::make_shared<Model::CharacterLevelConfig>();
  row->VitalityMax = max;
  config->CharacterLevelConfigs.push_back(row);
  return config;
}

// The periodic recovery grants its vitality once its period has passed, up
// to the player's most; an early ask changes nothing.
TEST_F(GameHandlers, TheVitalityRecoveryGrantsItsAmountUpToTheMaximumOncePerPeriod) {
  // A maximum of 32, a period of 60 seconds and 5 vitality for each recovery.
  GameRules rules;
  rules.PlayerRules = VitalityRules(32, 60, 5);
  game->SetRules(rules);
  auto save = CloneRecord(samples.NewPlayer);
  save->CharacterLevel = 1;
  Enter(save);
  // The type is not checked, so a push of another currency would show up as a wrong line and fail
  // the case.
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    trace.push_back("vitality " + std::to_string(n->Value));
  });
  // The server's time as this test holds it. The last expectation compares the stored time with it
  // exactly, so the clock must not move while the cases run.
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  struct Case {
    const char* Name;
    std::int32_t Vitality;
    TimeSpan Since;  // since the last recovery
    std::vector<std::string> Trace;
    std::int32_t After;
  };
  // From 20 the full 5 arrive; from 30 just 2 fit under 32; at 32 there is nothing to grant and so
  // no push.
  const Case cases[] = {
      {"before its period", 20, TimeSpan::FromSeconds(30), {"answer VitalityRecoverResult"}, 20},
      {"after its period", 20, TimeSpan::FromSeconds(61), {"vitality 25", "answer VitalityRecoverResult"}, 25},
      {"near the maximum", 30, TimeSpan::FromSeconds(61), {"vitality 32", "answer VitalityRecoverResult"}, 32},
      {"at the maximum", 32, TimeSpan::FromSeconds(61), {"answer VitalityRecoverResult"}, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Vitality and last recovery are written anew for each case, which makes the cases independent
    // of their order.
    auto before = CloneRecord(Save());
    before->Vitality = c.Vitality;
    before->LastVitalityRecoverTime = now - c.Since;
    game->SetSave(account->PlayerId, before);
    trace.clear();
    auto answer = std::make_shared<std::shared_ptr<VitalityRecoverResult>>();
    const auto handle = sender.VitalityRecoverResultNotify.Add(
        [answer](const std::shared_ptr<VitalityRecoverResult>& r) { *answer = r; });
    Send(Boxed(std::make_shared<VitalityRecover>()), 2);
    handle->Dispose();
    EXPECT_EQ(trace, c.Trace);
    EXPECT_EQ(Save()->Vitality, c.After);
    // The stored time moves whenever the period has passed, even for the player at the maximum who
    // received nothing; an early ask must leave it alone.
    const bool due = c.Since.Ticks > TimeSpan::FromSeconds(60).Ticks;
    EXPECT_EQ(Save()->LastVitalityRecoverTime == now, due);
  }
  currencies->Dispose();
}

// The vitality advert refills up to the player's most and no further, and a
// new login brings that amount.
TEST_F(GameHandlers, TheVitalityAdvertRefillsToTheMaximumAndNoFurther) {
  // The advert offers 10 and the player holds 28 of 32, so the offer is larger than the room left.
  GameRules rules;
  rules.PlayerRules = VitalityRules(32, 60, 5);
  rules.Ads = std::make_shared<Model::AdsConfig>();
  rules.Ads->VitalityRecoverEnabled = true;
  rules.Ads->VitalityRecoverCount = 10;
  rules.Ads->MaxAdsViewTimesDaily = 5;
  game->SetRules(rules);
  auto save = CloneRecord(samples.NewPlayer);
  save->CharacterLevel = 1;
  save->Vitality = 28;
  save->AdViewTimesDaily = 0;
  Enter(save);
  // Waits for the typed result, since the amount granted is what matters here and not the trace.
  auto advert = [&] {
    return Await(sender.SendAdsRecoverVitality(std::make_shared<AdsRecoverVitality>(), Default, 1));
  };
  const auto first = advert();
  ASSERT_TRUE(first->Ok()) << first->Status;
  // Only 4 of the 10 fit, and the answer must tell the amount really granted.
  EXPECT_EQ(first->Result->VitalityRecover, 4);
  EXPECT_EQ(Save()->Vitality, 32);
  const auto again = advert();
  ASSERT_TRUE(again->Ok()) << again->Status;
  // A view at the maximum is still answered as a success, with nothing granted.
  EXPECT_EQ(again->Result->VitalityRecover, 0);
  EXPECT_EQ(Save()->Vitality, 32);
  // The next login: the stored save reads 32 too.
  const auto relog = LongTermClient("Game2");
  ASSERT_TRUE(ConnectTo(*relog, game->EndPoint()));
  ProtocolSender second;
  second.SetRequester(relog);
  const auto answer = GameLogIn(second, *DeviceLogin("dev-handlers"));
  ASSERT_TRUE(answer->Ok()) << answer->Status;
  EXPECT_EQ(answer->Result->Data->Vitality, 32);
}

// The profession of a deck changes to one the save unlocks, told by its
// push before the answer; any other is refused and the deck keeps its own.
TEST_F(GameHandlers, TheProfessionChangesOnlyToAnUnlockedOne) {
  // The unlocked professions are set by hand, so the result does not depend on what the sample
  // player has.
  auto save = CloneRecord(samples.NewPlayer);
  save->CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
  save->CharacterAbility->Professions = {Model::CardProfession::Neutral, Model::CardProfession::Warrior};
  // Deck A is read at index 0 further down, so the save needs at least one deck.
  ASSERT_FALSE(save->CardDecks.empty());
  Enter(save);
  const auto pushes = sender.ProfessionNotifyNotify.Add([&](const std::shared_ptr<ProfessionNotify>& n) {
    trace.push_back("profession " + std::to_string(static_cast<int>(n->Profession)));
  });
  struct Case {
    const char* Name;
    Model::CardDeckTypes Deck;
    Model::CardProfession Profession;
    std::vector<std::string> Trace;
    Model::CardProfession After;
  };
  const auto warrior = Model::CardProfession::Warrior;
  // Professions appear in the trace as numbers, so the expected line is built from the same value.
  const std::string w = std::to_string(static_cast<int>(warrior));
  // The first case changes the deck to the warrior; the two refusals then expect to find it
  // unchanged. The last asks for an unlocked profession, so only the missing deck can be the
  // reason.
  const Case cases[] = {
      {"an unlocked profession", Model::CardDeckTypes::A, warrior, {"profession " + w, "answer EmptyResult"}, warrior},
      {"a locked profession", Model::CardDeckTypes::A, Model::CardProfession::Spell, {"refused ProfessionNotUnLocked"},
       warrior},
      {"a deck the save lacks", Model::CardDeckTypes::E, Model::CardProfession::Neutral, {"refused RequestIsInvalid"},
       warrior},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    trace.clear();
    auto r = std::make_shared<ChangeProfession>();
    r->CardDeck = c.Deck;
    r->Profession = c.Profession;
    Send(Boxed(r));
    EXPECT_EQ(trace, c.Trace);
    EXPECT_EQ(Save()->CardDecks[0]->Profession, c.After);
  }
  pushes->Dispose();
}

// A magic item: a held one is used up; one bought is paid in the shop's
// diamonds; neither possible is refused with the save untouched.
TEST_F(GameHandlers, AMagicItemIsUsedFromTheSaveOrPaidInDiamonds) {
  // One item held, a price of 6 and 10 diamonds are enough for each outcome to occur once.
  GameRules rules;
  rules.Shop = std::make_shared<Model::ShopConfig>();
  auto price = std::make_shared<Model::MagicItemDiamondConsume>();
  price->MagicItemType = Model::MagicItemTypes::ClearOne;
  price->Diamond = 6;
  rules.Shop->DiamondOnMagicItems.push_back(price);
  game->SetRules(rules);
  auto save = CloneRecord(samples.NewPlayer);
  auto held = std::make_shared<Model::MagicItemState>();
  held->MagicItemType = Model::MagicItemTypes::ClearOne;
  held->CardNum = 1;
  save->MagicItems = {held};
  save->Diamond = 10;
  Enter(save);
  // Both handlers write to the one trace, which fixes that the diamonds are told before the item.
  const auto items = sender.MagicItemStateNotifyNotify.Add([&](const std::shared_ptr<MagicItemStateNotify>& n) {
    trace.push_back("items " + std::to_string(n->MagicItem->CardNum));
  });
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    trace.push_back("diamonds " + std::to_string(n->Value));
  });
  struct Case {
    const char* Name;
    bool ConsumeDiamond;
    std::vector<std::string> Trace;
    std::int32_t Items, Diamonds;  // the save's after
  };
  // The cases run on one save. The held item takes the count from 1 to 0, so the next use finds
  // none. Buying costs 6 of the 10 and leaves the count at 0, and the remaining 4 do not pay for
  // another.
  const Case cases[] = {
      {"a held item", false, {"items 0", "answer UseMagicItemResult"}, 0, 10},
      {"none held", false, {"refused NotEnoughMagicItem"}, 0, 10},
      {"bought", true, {"diamonds 4", "items 0", "answer UseMagicItemResult"}, 0, 4},
      {"too dear", true, {"refused NotEnoughDiamond"}, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    trace.clear();
    auto r = std::make_shared<UseMagicItem>();
    r->MagicItemType = Model::MagicItemTypes::ClearOne;
    r->ConsumeDiamond = c.ConsumeDiamond;
    Send(Boxed(r));
    EXPECT_EQ(trace, c.Trace);
    EXPECT_EQ(Save()->MagicItems[0]->CardNum, c.Items);
    EXPECT_EQ(Save()->Diamond, c.Diamonds);
  }
  items->Dispose();
  currencies->Dispose();
}

// The reads and the finishes without their start: a level's replay once a
// win recorded one, the brief, a black-iron finish and a match finish with
// nothing begun.
TEST_F(GameHandlers, TheReadsAnswerFromWhatWasKeptAndFinishesNeedTheirStart) {
  // A single main level without an advert offer serves the replay as well as the refusal at the
  // end.
  GameRules rules;
  auto level = std::make_shared<Model::LevelBasicInfo>();
  level->LevelType = Model::LevelTypes::Main;
  level->VitaliltyDisabled = true;
  rules.Levels["M.1"] = level;
  rules.MainLevels = {"M.1"};
  game->SetRules(rules);
  Enter(CloneRecord(samples.NewPlayer));
  auto replay = [&] {
    auto r = std::make_shared<GetReplay>();
    r->LevelKey = "M.1";
    return Await(sender.SendGetReplay(r, Default, 1));
  };
  // Nothing has been won yet, so there is no replay to give.
  EXPECT_EQ(replay()->Status, "ReplayNotExist");
  auto start = std::make_shared<StartLevel>();
  start->LevelKey = "M.1";
  ASSERT_EQ(Send(Boxed(start)), "answer StartLevelResult");
  auto finish = std::make_shared<FinishLevel>();
  finish->Info = std::make_shared<Model::FinishLevelInfo>();
  finish->Info->LevelKey = "M.1";
  finish->Info->TargetCleared = true;
  // A distinctive score, found again in the replay below.
  finish->Info->Score = 77;
  // An empty record is enough: a replay is skipped only when the record is null.
  finish->Info->Record = std::make_shared<Model::ReplayInfo>();
  ASSERT_EQ(Send(Boxed(finish)), "answer FinishLevelResult");
  const auto kept = replay();
  ASSERT_TRUE(kept->Ok()) << kept->Status;
  ASSERT_TRUE(kept->Result->Replay);
  EXPECT_EQ(kept->Result->Replay->Id, "M.1");
  // The server keeps one replay for the level, so the list has a single entry.
  ASSERT_EQ(kept->Result->Replay->Replays.size(), 1u);
  EXPECT_EQ(kept->Result->Replay->Replays[0]->Score, 77);
  EXPECT_TRUE(kept->Result->Replay->Replays[0]->Record);

  // The brief needs no preparation; it lets the player in and carries no attack to show.
  const auto brief = Await(sender.SendGetBattleBrief(std::make_shared<GetBattleBrief>(), Default, 5));
  ASSERT_TRUE(brief->Ok()) << brief->Status;
  EXPECT_TRUE(brief->Result->CanLogin);
  EXPECT_FALSE(brief->Result->Brief);

  // The info and its key are filled in so that the request itself is valid and the refusal comes
  // from the run that was not started.
  auto blackIron = std::make_shared<FinishBlackIronActivity>();
  blackIron->Info = std::make_shared<Model::FinishLevelInfo>();
  blackIron->Info->LevelKey = "B.1";
  EXPECT_EQ(Send(Boxed(blackIron)), "refused LevelNotStarted");
  // The match check comes before all others, so this empty info is not what gets refused.
  auto battle = std::make_shared<FinishBattle>();
  battle->Info = std::make_shared<Model::FinishLevelInfo>();
  EXPECT_EQ(Send(Boxed(battle)), "refused BattlePhaseInvalid");
  // By now the level is cleared, which leaves the missing advert as the sole reason to refuse.
  auto extra = std::make_shared<AdsClaimExLevelReward>();
  extra->LevelKey = "M.1";
  EXPECT_EQ(Send(Boxed(extra)), "refused NotAllowed") << "the level offers no advert";
}

// A card's first share brings one more of it; an invitation for a card
// brings another player one of it, once.
TEST_F(GameHandlers, ASharedCardAndARedeemedInvitationEachBringACardOnce) {
  // The counts are compared with the ones held at the start, so the sample may change its numbers
  // freely.
  auto save = CloneRecord(samples.NewPlayer);
  ASSERT_FALSE(save->Pets.empty());
  const std::string card = save->Pets[0]->Pet.value_or("");
  const std::int32_t held = save->Pets[0]->CardNum;
  Enter(save);
  auto share = [&](const std::string& key) {
    auto r = std::make_shared<SocialShareNewCard>();
    r->Card = key;
    return Send(Boxed(r));
  };
  // One copy is the least a share brings. The second try fails on the card's flag and the unknown
  // card on ownership, and neither may change the count.
  EXPECT_EQ(share(card), "answer SocialShareNewCardResult");
  EXPECT_EQ(Save()->Pets[0]->CardNum, held + 1);
  EXPECT_EQ(share(card), "refused CardIsSocialShared");
  EXPECT_EQ(share("NoSuchCard"), "refused PetNotFound");
  EXPECT_EQ(Save()->Pets[0]->CardNum, held + 1);

  // The sharing above does not matter here; an invitation needs just that the player owns the
  // card.
  auto ask = std::make_shared<GetCardInvitationCode>();
  ask->Card = card;
  const auto code = Await(sender.SendGetCardInvitationCode(ask, Default, 1));
  ASSERT_TRUE(code->Ok()) << code->Status;
  // The length is fixed because the code is padded with zeros.
  ASSERT_EQ(code->Result->Code.value_or("").size(), 16u);
  auto redeem = [&](const std::string& text) {
    auto r = std::make_shared<GetInvitationReward>();
    r->Code = text;
    return Send(Boxed(r));
  };
  EXPECT_EQ(redeem(*code->Result->Code), "refused InvitationNotExist") << "one's own invitation";
  // Another player redeems it once.
  const auto inviter = account;
  Enter(CloneRecord(samples.NewPlayer), "dev-invitee");
  ASSERT_NE(account->PlayerId, inviter->PlayerId);
  // A code of the right form that was not issued, refused in the same way as one's own.
  EXPECT_EQ(redeem("0000000000000000"), "refused InvitationNotExist");
  EXPECT_EQ(redeem(*code->Result->Code), "answer GetInvitationRewardResult");
  // The invited player started from a fresh copy of the sample, so its count is the base here.
  EXPECT_EQ(Save()->Pets[0]->CardNum, samples.NewPlayer->Pets[0]->CardNum + 1);
  // The code is still known to the server; it is the player's own list that refuses it now.
  EXPECT_EQ(redeem(*code->Result->Code), "refused InvitationCodeUsed");
}

// The cards members supplied to the player's request reach the save when
// the player asks for them, with the card's push before the answer; once.
TEST_F(GameHandlers, SuppliedCardsReachTheRequesterOnce) {
  // The request passes between two members of one guild, so both saves are tied to the sample
  // guild.
  ASSERT_TRUE(samples.Guild);
  // Makes a member who holds the given number of one added card, so the test does not depend on
  // the sample's own cards.
  auto member = [&](std::int32_t tides) {
    auto save = CloneRecord(samples.NewPlayer);
    save->Guild = std::make_shared<Model::PlayerGuildData>();
    save->Guild->GuildId = samples.Guild->Id;
    auto tide = std::make_shared<Model::PlayerPetItem>();
    tide->Pet = "Tide";
    tide->Level = 1;
    tide->CardNum = tides;
    save->Pets.push_back(tide);
    return save;
  };
  // Gives -1 when the card is missing, which keeps "no record" apart from a count of 0.
  auto tidesOf = [](const Model::GameData& save) {
    for (const auto& pet : save.Pets)
      if (pet && pet->Pet == "Tide") return pet->CardNum;
    return -1;
  };
  // The requester starts with none, so the final count equals what was supplied.
  Enter(member(0), "dev-requester");
  const auto requester = account;
  auto ask = std::make_shared<GuildRequestCard>();
  ask->Card = "Tide";
  const auto made = Await(sender.SendGuildRequestCard(ask, Default, 1));
  ASSERT_TRUE(made->Ok()) << made->Status;
  // The same connection now signs in as the supplier, with 5 to give from.
  Enter(member(5), "dev-supplier");
  auto give = std::make_shared<GuildSupplyCard>();
  give->CardRequestId = made->Result->CardRequestId;
  const auto supplied = Await(sender.SendGuildSupplyCard(give, Default, 1));
  ASSERT_TRUE(supplied->Ok()) << supplied->Status;
  // The server decides how many are given, so the expected values are built from its answer.
  const std::int32_t given = supplied->Result->CardNumSupply;
  ASSERT_GT(given, 0);

  // Signs in without a save: passing one would overwrite what the server has stored for the
  // requester since.
  Enter(nullptr, "dev-requester");
  ASSERT_EQ(account->PlayerId, requester->PlayerId);
  // Added just before the first receive, so card pushes from the earlier steps are not traced.
  const auto cards = sender.PetItemNotifyNotify.Add([&](const std::shared_ptr<PetItemNotify>& n) {
    trace.push_back("card " + n->Item->Pet.value_or("") + " " + std::to_string(n->Item->CardNum));
  });
  // Puts the received items into the answer's line, such as "answer Tidex1" for one card. The
  // second ask must give a bare "answer " with no card push before it.
  auto receive = [&] {
    trace.clear();
    const auto o = Await(sender.SendGuildReceiveCardSupply(std::make_shared<GuildReceiveCardSupply>(), Default, 1));
    std::string items;
    if (o->Result)
      for (const auto& item : o->Result->Items) items += item->Card.value_or("") + "x" + std::to_string(item->Count);
    trace.push_back("answer " + items);
    return trace;
  };
  const std::string n = std::to_string(given);
  EXPECT_EQ(receive(), (std::vector<std::string>{"card Tide " + n, "answer Tidex" + n}));
  EXPECT_EQ(tidesOf(*Save()), given);
  EXPECT_EQ(receive(), (std::vector<std::string>{"answer "}));
  EXPECT_EQ(tidesOf(*Save()), given);
  cards->Dispose();
}

// The built-in pack in the process's store for one test, as the client's
// data module loads it.
class PackInTheStore {
public:
  // The store is shared by the whole process, so it is emptied before loading and again on
  // destruction. A file that cannot be read leaves Loaded false, which the tests assert before
  // they use the rules.
  PackInTheStore() {
    // Binary mode leaves the bytes as they are in the file.
    std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Loaded = !json.empty();
    Vessa::DataStorage::Clear(true);
    if (Loaded) Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  ~PackInTheStore() { Vessa::DataStorage::Clear(true); }
  // Copying is ruled out because the end of a copy would empty the store while the original is
  // still in use.
  PackInTheStore(const PackInTheStore&) = delete;
  PackInTheStore& operator=(const PackInTheStore&) = delete;
  bool Loaded = false;
};

// The new sample player holds nothing a player who never played could
// not have, and on the built-in pack's rules (as the local mode serves
// them, no login content set) signs in, starts the adventure the map
// offers and buys the first-charge offer, whose record the push names.
TEST_F(GameHandlers, TheNewPlayerSignsInStartsItsAdventureAndBuysTheFirstChargeOnThePacksRules) {
  // These look at the sample alone, before any server work: no mail, no battle notices, no lost
  // hotpot.
  const auto& fresh = *samples.NewPlayer;
  EXPECT_TRUE(fresh.Mails.empty());
  EXPECT_TRUE(fresh.BattleNotifyItems.empty());
  for (const auto& slot : fresh.HotpotSlots) EXPECT_NE(slot->State, Model::HotpotSlotStates::HotpotLost);
  // Must stand before the rules are read from the store.
  PackInTheStore pack;
  ASSERT_TRUE(pack.Loaded);
  const GameRules rules = GameRulesFromStore();
  ASSERT_TRUE(rules.Shop);
  const std::string firstCharge = rules.Shop->FirstChargeProductName.value_or("");
  // The offer is configured by product name but bought by product id, so the id is searched among
  // the products for sale.
  std::string productId;
  for (const auto& each : rules.Shop->InAppPurchaseItems)
    if (each && each->Name == firstCharge) productId = each->ProductId.value_or("");
  ASSERT_FALSE(productId.empty()) << firstCharge;
  game->SetRules(rules);
  Enter(nullptr);
  const auto promotions = sender.PromotionNotifyNotify.Add([&](const std::shared_ptr<PromotionNotify>& n) {
    trace.push_back("promotion " + (n->Promotion ? n->Promotion->ProductName.value_or("") +
                                                       (n->Promotion->Purchased ? " bought" : " open")
                                                 : std::string("none")));
  });

  auto sign = std::make_shared<ClaimDailySignReward>();
  // The index is taken from the save, as the day to claim has to be the player's next one.
  sign->Index = Save()->DailySignRewardIndex;
  EXPECT_EQ(Send(Boxed(sign)), "answer ClaimDailySignRewardResult");
  EXPECT_EQ(Save()->DailySignRewardIndex, sign->Index + 1);
  // The index is moved on to the right one, so that the refusal comes from the daily limit and not
  // from a stale index.
  sign->Index = Save()->DailySignRewardIndex;
  EXPECT_EQ(Send(Boxed(sign)), "refused TimesLimitExceededDaily");

  // Noted before the start; the pack decides the cost, so the test asks only that some vitality
  // was spent.
  const std::int32_t vitality = Save()->Vitality;
  ASSERT_EQ(Save()->SoloAdventureItems.size(), 1u);
  auto solo = std::make_shared<StartSoloAdventure>();
  solo->Index = 0;
  EXPECT_EQ(Send(Boxed(solo)), "answer StartSoloAdventureResult");
  EXPECT_LT(Save()->Vitality, vitality);

  // The offer must already be open on the save, since the purchase is expected to mark it as
  // bought.
  ASSERT_EQ(Save()->Promotions.size(), 1u);
  EXPECT_EQ(Save()->Promotions[0]->ProductName, firstCharge);
  EXPECT_FALSE(Save()->Promotions[0]->Purchased);
  trace.clear();
  auto buy = std::make_shared<PurchaseInAppProduct>();
  buy->ProductId = productId;
  buy->TransactionId = "tx-first";
  // A fixed time, used for the request and for the digest alike.
  buy->Time = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  // The digest covers the player, product, transaction and time together with the salt, so it has
  // to be computed from the same values the request carries.
  buy->MD5 = PurchaseDigest::Compute(account->PlayerId, productId, "tx-first", buy->Time, salt);
  Send(Boxed(buy), 8);
  EXPECT_EQ(trace, (std::vector<std::string>{"promotion " + firstCharge + " bought", "answer PurchaseInAppProductResult"}));
  EXPECT_TRUE(Save()->Promotions[0]->Purchased);
  promotions->Dispose();
}

// Every product the built-in pack sells grants what its record names, on
// the pack's rules: a currency product its currency and amount, the season
// pass the pass (the player's bought promotion of it, pushed before the
// answer) and no currency at all.
TEST_F(GameHandlers, EachProductOfThePackGrantsWhatItsRecordNames) {
  // The products are taken from the pack itself, so a newly added one is covered without a change
  // here.
  PackInTheStore pack;
  ASSERT_TRUE(pack.Loaded);
  const GameRules rules = GameRulesFromStore();
  ASSERT_TRUE(rules.Shop && rules.Progress.Season);
  const std::string passName = rules.Progress.Season->SeasonPassProduct.value_or("");
  // Without this a pack that lacks the pass would go through the loop and never take the pass
  // branch.
  ASSERT_NE(rules.Shop->GetInAppProductByName(passName), nullptr) << "the pack sells its season pass";
  game->SetRules(rules);
  Enter(nullptr);
  // Only the type is traced. The amount is checked on the save and on the reward.
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    trace.push_back("currency " + std::to_string(static_cast<int>(n->CurrencyType)));
  });
  const auto promotions = sender.PromotionNotifyNotify.Add([&](const std::shared_ptr<PromotionNotify>& n) {
    // Other promotions may change during these purchases and are left out.
    if (n->Promotion && n->Promotion->ProductName == passName)
      trace.push_back(std::string("pass ") + (n->Promotion->Purchased ? "bought" : "open"));
  });
  // Adds the currencies up, so that a product paying a second one besides its own shows as a wrong
  // total.
  auto total = [](const Model::RewardInfo& r) {
    return r.Gold + r.Diamond + r.Ring + r.Wasabi + r.Ketchup + r.Beer + r.Sala + r.SoySauce + r.Jam + r.Vitality +
           r.Experience + r.BlackIronCoin;
  };
  // Gives each purchase its own transaction id.
  int index = 0;
  for (const auto& product : rules.Shop->InAppPurchaseItems) {
    ASSERT_TRUE(product);
    SCOPED_TRACE(product->Name.value_or(""));
    const bool isPass = product->Name == passName;
    if (isPass) {
      EXPECT_FALSE(rules.Progress.Season->GetSeasonPassPurchased(&Save()->Promotions)) << "not yet bought";
    }
    // All purchases go to one save, so each is judged by the difference from the state just before
    // it.
    const auto before = Save();
    const std::string productId = product->ProductId.value_or("");
    const std::string transaction = "tx-pack-" + std::to_string(index++);
    auto buy = std::make_shared<PurchaseInAppProduct>();
    buy->ProductId = productId;
    buy->TransactionId = transaction;
    buy->Time = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
    buy->MD5 = PurchaseDigest::Compute(account->PlayerId, productId, transaction, buy->Time, salt);
    trace.clear();
    // The reward inside the answer is needed, so this waits for the typed result and does not go
    // through Send; the trace therefore has no answer line.
    auto answer = std::make_shared<std::shared_ptr<Model::RewardInfo>>();
    sender.SendPurchaseInAppProduct(buy, Default, 8)->OnResult([answer](const std::shared_ptr<PurchaseInAppProductResult>& r) {
      if (r) *answer = r->Rewards;
    });
    ASSERT_TRUE(Pump([&] { return *answer != nullptr; })) << "no answer";
    // Leaves a moment for a push that comes after the answer, which would then spoil the exact
    // comparison of the trace.
    PumpFor(std::chrono::milliseconds(5));
    const auto after = Save();
    const Model::RewardInfo& got = **answer;
    EXPECT_TRUE(got.Cards.empty() && got.Hotpots.empty() && got.InventoryItems.empty());
    if (isPass) {
      // The pass shows in the promotion alone; the reward is empty and the balances stay.
      EXPECT_EQ(total(got), 0) << "the pass is no currency";
      EXPECT_EQ(trace, (std::vector<std::string>{"pass bought"}));
      EXPECT_TRUE(rules.Progress.Season->GetSeasonPassPurchased(&after->Promotions));
      EXPECT_EQ(after->Diamond, before->Diamond);
      EXPECT_EQ(after->Gold, before->Gold);
      continue;
    }
    ASSERT_GT(product->Amount, 0) << "a product of the pack is the pass or a currency";
    EXPECT_EQ(total(got), product->Amount);
    EXPECT_EQ(trace, (std::vector<std::string>{"currency " + std::to_string(static_cast<int>(product->Currency))}));
    // Pairs each currency with its field, so the loop checks that the one bought rose by the
    // amount and that the other did not move.
    const std::pair<Model::CurrencyTypes, std::int32_t Model::GameData::*> held[] = {
        {Model::CurrencyTypes::Diamond, &Model::GameData::Diamond}, {Model::CurrencyTypes::Gold, &Model::GameData::Gold}};
    bool checked = false;
    for (const auto& [type, field] : held) {
      EXPECT_EQ((*after).*field - (*before).*field, type == product->Currency ? product->Amount : 0);
      checked = checked || type == product->Currency;
    }
    // A product in a third currency would pass the differences above with zeros, so it is caught
    // here.
    EXPECT_TRUE(checked) << "the pack sells gems or gold";
  }
  EXPECT_TRUE(rules.Progress.Season->GetSeasonPassPurchased(&Save()->Promotions));
  currencies->Dispose();
  promotions->Dispose();
}

// Every client language finds a mail of the seasoned player's in its own
// language.
TEST(SeasonedSample, EachClientLanguageHasAMail) {
  // Reads the sample directly, with no server or login.
  const auto samples = LoadSamples(DefaultSamplesFolder());
  ASSERT_TRUE(samples.SeasonedPlayer);
  for (const auto language : {Model::LanguageCodes::en_us, Model::LanguageCodes::zh_cn, Model::LanguageCodes::zh_tw}) {
    SCOPED_TRACE(static_cast<int>(language));
    // One mail with text in the language is enough. A null mail counts as having no contents, and
    // an empty text does not count as found.
    bool found = false;
    for (const auto& mail : samples.SeasonedPlayer->Mails)
      for (const auto& content : mail ? mail->Contents : decltype(mail->Contents){})
        found = found || (content && content->Language == language && !Vessa::IsNullOrEmpty(content->Content));
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
