// The settlements of the seven modes: the records they send for a win and
// a loss, the order in which a result is applied, and what a failure does.
#include "game/view/screens/settlements/game_settlement.h"

#include <gtest/gtest.h>

#include <optional>

#include "client/texts/string_helper.h"
#include "framework/foundation/status_codes.h"
#include "platform/engine/graphic.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"
#include "model/pets/level_records.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::FinishLevelInfo;
using Model::GameModeEnum;

// The finish record inside whatever request went out last.
std::shared_ptr<FinishLevelInfo> InfoOf(const Vessa::Boxed& body) {
  // Works for a sent body and for the entry of the local save. A box of another type fails each
  // try, and a null box ends at the null return. The record comes back as the shared object
  // itself, so a test can tell the same record from an equal copy.
  if (auto r = body.TryGetRef<Protocol::FinishLevel>()) return r->Info;
  if (auto r = body.TryGetRef<Protocol::FinishBattle>()) return r->Info;
  if (auto r = body.TryGetRef<Protocol::FinishResIslandBattle>()) return r->Info;
  if (auto r = body.TryGetRef<Protocol::FinishBlackIronActivity>()) return r->Info;
  if (auto r = body.TryGetRef<Protocol::FinishSoloAdventure>()) return r->Info;
  if (auto r = body.TryGetRef<Protocol::FinishGuildAdventure>()) return r->Info;
  return nullptr;
}

// What a row expects of the record; the rest keeps the defaults.
struct Expected {
  // The truncated float: 100.5 + 20.75 = 121.25 gives 121, and the board's own 100.5 alone gives
  // 100. Debug wins of the level-like modes give 3001, one past the 3000 for three stars; a debug
  // challenge win keeps 121.
  std::int32_t Score;
  bool Cleared;  // both cleared flags
  // Drops to 0 in the debug wins of the level, the activity and the solo adventure. A guild debug
  // win keeps the board's 2 although its cleared flags are set, so neither field follows from the
  // other.
  std::int32_t TargetRests;
  bool IsDebugging;
  bool Battle;  // steps left, pet lists, towers and tower count
  // Kept apart from Battle because the guild rows send the 5 towers of the start without the steps
  // left and the tower list that a battle sends.
  std::int32_t TowerCount;
  bool Cancelled;
};

struct Row {
  const char* Name;
  GameModeEnum Mode;
  bool Win;
  bool Debug;
  bool GiveUp;
  // Compared by address with the sent body's type, so it has to point at the message's own
  // StaticType object.
  const Vessa::Type* Request;  // null: nothing is sent
  Expected Want;
};

// Board: score 100.5 + 20.75 from the defender, 2 targets and 1 tower left,
// 7 steps used and 3 left, 5 towers at the start; three stars need 3000.
const Row kRows[] = {
    {"level win", GameModeEnum::Level, true, false, false, &Protocol::FinishLevel::StaticType(),
     {121, false, 2, false, false, 0, false}},
    {"level debug win", GameModeEnum::Level, true, true, false, &Protocol::FinishLevel::StaticType(),
     {3001, true, 0, true, false, 0, false}},
    {"challenge win", GameModeEnum::ChallengeBattle, true, false, false, &Protocol::FinishBattle::StaticType(),
     {121, false, 2, false, true, 5, false}},
    {"challenge debug win", GameModeEnum::ChallengeBattle, true, true, false, &Protocol::FinishBattle::StaticType(),
     {121, false, 2, true, true, 5, false}},
    {"island win", GameModeEnum::ResourceIsland, true, false, false, &Protocol::FinishResIslandBattle::StaticType(),
     {121, false, 2, false, true, 5, false}},
    {"black iron debug win", GameModeEnum::BlackIronActivity, true, true, false,
     &Protocol::FinishBlackIronActivity::StaticType(), {3001, true, 0, true, false, 0, false}},
    {"solo win", GameModeEnum::SoloAdventure, true, false, false, &Protocol::FinishSoloAdventure::StaticType(),
     {121, false, 2, false, false, 0, false}},
    {"solo debug win", GameModeEnum::SoloAdventure, true, true, false, &Protocol::FinishSoloAdventure::StaticType(),
     {3001, true, 0, true, false, 0, false}},
    {"guild win", GameModeEnum::GuildAdventure, true, false, false, &Protocol::FinishGuildAdventure::StaticType(),
     {121, false, 2, false, false, 5, false}},
    {"guild debug win", GameModeEnum::GuildAdventure, true, true, false, &Protocol::FinishGuildAdventure::StaticType(),
     {3001, true, 2, true, false, 5, false}},
    {"custom win", GameModeEnum::Custom, true, false, false, nullptr, {}},
    // Losses: the level-like records score both sides, the battles the
    // board's own score as the lose window set it.
    {"level loss", GameModeEnum::Level, false, false, false, &Protocol::FinishLevel::StaticType(),
     {121, false, 2, false, false, 0, false}},
    {"level given up in a debug game", GameModeEnum::Level, false, true, true, &Protocol::FinishLevel::StaticType(),
     {121, false, 2, true, false, 0, true}},
    {"challenge given up", GameModeEnum::ChallengeBattle, false, false, true, &Protocol::FinishBattle::StaticType(),
     {100, false, 2, false, true, 5, true}},
    {"island loss", GameModeEnum::ResourceIsland, false, false, false, &Protocol::FinishResIslandBattle::StaticType(),
     {100, false, 2, false, true, 5, false}},
    {"solo loss", GameModeEnum::SoloAdventure, false, false, false, &Protocol::FinishSoloAdventure::StaticType(),
     {121, false, 2, false, false, 0, false}},
    {"black iron loss", GameModeEnum::BlackIronActivity, false, false, false, nullptr, {}},
    {"guild loss", GameModeEnum::GuildAdventure, false, false, false, nullptr, {}},
    {"custom loss", GameModeEnum::Custom, false, false, false, nullptr, {}},
};

class Settlements : public SettlementTest {};

TEST_F(Settlements, EachModeSendsItsRecordForAWinAndALoss) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.Name);
    client->Sent.clear();
    auto setup = Play(row.Mode);
    // Set before the window starts, because the start builds the record and sends it at once.
    // GiveUp below has to be in place early for the same reason.
    board->IsDebugging = row.Debug;
    if (row.Win) {
      auto w = Win();
      StartWin(*w);
    } else {
      auto w = Lose();
      w->GiveUp = row.GiveUp;
      StartLose(*w);
    }
    if (!row.Request) {
      EXPECT_TRUE(client->Sent.empty());
      continue;
    }
    ASSERT_EQ(client->Sent.size(), 1u);
    EXPECT_EQ(client->Sent[0].Body.GetType(), row.Request);
    EXPECT_EQ(client->Sent[0].Channel, 1);
    const auto info = InfoOf(client->Sent[0].Body);
    ASSERT_NE(info, nullptr);
    const Expected& e = row.Want;
    EXPECT_EQ(info->LevelKey, level->Key);
    EXPECT_EQ(info->StepUsed, 7);
    EXPECT_EQ(info->Score, e.Score);
    EXPECT_EQ(info->TargetCleared, e.Cleared);
    EXPECT_EQ(info->TowerCleared, e.Cleared);
    EXPECT_EQ(info->Cancelled, e.Cancelled);
    EXPECT_EQ(info->MaxCombo, 4);
    EXPECT_EQ(info->TargetRests, e.TargetRests);
    EXPECT_EQ(info->IsDebugging, e.IsDebugging);
    EXPECT_EQ(info->AdsRespawn, 0);
    // The board's record itself: nothing added, nothing dropped.
    ASSERT_NE(info->Record, nullptr);
    // Compares the two pointers, so a copy with equal contents would fail here.
    EXPECT_EQ(info->Record, board->GetRecordInfo());
    ASSERT_NE(info->Stats, nullptr);
    EXPECT_EQ(info->Stats->TargetCollected, 6);
    // The board has 3 steps left in each game, but only the two battle modes send them; the others
    // leave the field at 0.
    EXPECT_EQ(info->StepRest, e.Battle ? 3 : 0);
    EXPECT_EQ(info->TowerCount, e.TowerCount);
    if (e.Battle) {
      // A copy of the setup's list, holding the same towers.
      ASSERT_EQ(info->Towers.size(), 1u);
      EXPECT_EQ(info->Towers[0], setup->Towers[0]);
    } else {
      EXPECT_TRUE(info->Towers.empty());
    }
    if (auto island = client->Sent[0].Body.TryGetRef<Protocol::FinishResIslandBattle>()) {
      EXPECT_EQ(island->Id, "island-7");
    }
    // Only a pending win is kept in the local save.
    const auto kept = ScreenZozad::LocalLevelRequest();
    if (row.Win) {
      // The save holds the very record that was sent, not one built a second time.
      EXPECT_EQ(InfoOf(kept), info);
    } else {
      EXPECT_TRUE(kept.IsNull());
    }
    ResetTree();
    Fail("TimeOut");  // frees the channel for the next row
  }
}

// The first settlement is still alive when the second is made, so different addresses prove two
// objects; a freed one could have come back at the same address. The empty settlement is the
// opposite, one shared object for the values outside 1 to 7.
TEST_F(Settlements, TheFactoryGivesEachModeItsOwnAndTheEmptyOneForTheRest) {
  for (int mode = 1; mode <= 7; ++mode) {
    const auto a = GameSettlement::GetSettlement(static_cast<GameModeEnum>(mode));
    EXPECT_NE(a, GameSettlement::GetSettlement(static_cast<GameModeEnum>(mode)));
    EXPECT_NE(a, GameSettlement::Empty());
    EXPECT_EQ(a->ShowWindow(), mode != 7) << mode;
  }
  for (int mode : {0, 8, -1}) EXPECT_EQ(GameSettlement::GetSettlement(static_cast<GameModeEnum>(mode)), GameSettlement::Empty());
}

// Follows a level win from the sounds to the door. The numbers differ where fields could be mixed
// up: Star is 2 and goes to the window and the report, while StarAdd 1 and RankAdd 3 go to the
// home page's values.
TEST_F(Settlements, ALevelWinResultIsAppliedInOrderAndReportedLast) {
  Play(GameModeEnum::Level);
  auto w = Win();
  StartWin(*w);
  EXPECT_EQ(log, (std::vector<std::string>{"sound Game_Win_Level", "sound Voice_GameWin"}));
  // The button is scaled to nothing while the request is still out.
  EXPECT_EQ(w->Layout.OkButtonScale, 0);
  EXPECT_TRUE(w->Layout.NormalLevelGroup);
  EXPECT_FALSE(w->Layout.ChallengeGroup);
  log.clear();
  auto result = std::make_shared<Protocol::FinishLevelResult>();
  result->Star = 2;
  result->StarAdd = 1;
  result->RankAdd = 3;
  result->ServerStopping = true;
  result->Rewards = std::make_shared<Model::RewardInfo>();
  result->Rewards->Gold = 10;
  result->SeriesRewards = std::make_shared<Model::RewardInfo>();
  result->SeriesRewards->Gold = 5;
  Answer(result);
  EXPECT_TRUE(ScreenZozad::IsGameServerStopping());
  EXPECT_EQ(w->FinishStar, 2);
  EXPECT_TRUE(ScreenZozad::LocalLevelRequest().IsNull());
  // The window gets the two bundles themselves, one by one and in this order; the home page gets a
  // single merged bundle, 10 + 5 = 15 gold.
  ASSERT_EQ(w->_rewardList.size(), 2u);
  EXPECT_EQ(w->_rewardList[0], result->Rewards);
  EXPECT_EQ(w->_rewardList[1], result->SeriesRewards);
  ASSERT_NE(ScreenZozad::DelayRewards(), nullptr);
  EXPECT_EQ(ScreenZozad::DelayRewards()->Gold, 15);
  EXPECT_EQ(ScreenZozad::DelayStar(), 1);
  EXPECT_EQ(ScreenZozad::DelayRank(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"move 0,73 to", "stage 1", "finish 1 score 121 star 2 result 0"}));
  // The score is counted once the goal panel has moved.
  EXPECT_EQ(w->_winWindowStage, WinWindowStages::None);
  // The panel's movement doesn't run here. Its end callback is kept in Moved and called by hand,
  // which lets the stage be checked before and after it; the assertion keeps an empty function
  // from being called.
  ASSERT_TRUE(w->Moved);
  w->Moved();
  EXPECT_EQ(w->_winWindowStage, WinWindowStages::CountScore);
  log.clear();
  w->_settlement->FinishWinRequest(*w);
  EXPECT_EQ(log, (std::vector<std::string>{"door 0"}));
}

// Rewards is present without contents and SeriesRewards is null; both stay out of the window's
// list. The home page's bundle is set all the same, so a reader finds an empty bundle there and
// not a null one. This test adds no basic info for the level, and the chest stays at Quality1.
TEST_F(Settlements, AResultWithoutBundlesLeavesAnEmptyBundleAndNoChest) {
  Play(GameModeEnum::Level);
  auto w = Win();
  StartWin(*w);
  auto result = std::make_shared<Protocol::FinishLevelResult>();
  result->Rewards = std::make_shared<Model::RewardInfo>();  // present but empty
  Answer(result);
  EXPECT_TRUE(w->_rewardList.empty());
  ASSERT_NE(ScreenZozad::DelayRewards(), nullptr);
  EXPECT_TRUE(ScreenZozad::DelayRewards()->IsEmpty());
  EXPECT_EQ(w->_chestQuality, Model::ChestQuality::Quality1);
}

// The roll starts at the lower count and ends at the new one. With 3 and 5 it starts at 3, ends at
// 5 and shows +2. With 5 and 2 it starts and ends at 2, so lost towers aren't counted down, and
// neither this nor 4 and 4 shows a plus text.
TEST_F(Settlements, ABattleWinCountsTowersFromTheLowerOfTheTwoCounts) {
  struct Case {
    std::int32_t oldTower, newTower, start;
    std::optional<std::string> plus;
  };
  for (const Case& c : {Case{3, 5, 3, "+2"}, Case{5, 2, 2, std::nullopt}, Case{4, 4, 4, std::nullopt}}) {
    SCOPED_TRACE(c.oldTower * 10 + c.newTower);
    log.clear();
    Play(GameModeEnum::ChallengeBattle);
    auto w = Win();
    StartWin(*w);
    auto result = std::make_shared<Protocol::FinishBattleResult>();
    result->Star = 3;
    result->RankMod = 7;
    result->OldDefendTower = c.oldTower;
    result->NewDefendTower = c.newTower;
    result->Star3Reward = std::make_shared<Model::RewardInfo>();
    result->Star3Reward->Diamond = 1;
    Answer(result);
    EXPECT_EQ(w->_rollingTower, c.start);
    EXPECT_EQ(w->_rollingTowerFinal, c.newTower);
    EXPECT_EQ(w->Layout.TowerCountTextValue, std::to_string(c.start));
    ASSERT_TRUE(w->Moved);
    w->Moved();
    // A battle goes on to the towers at this point, where a level goes on to the score.
    EXPECT_EQ(w->_winWindowStage, WinWindowStages::CountTower);
    EXPECT_EQ(w->Layout.TowerCountIncrText, c.plus.has_value());
    if (c.plus) {
      EXPECT_EQ(w->Layout.TowerCountIncrTextValue, *c.plus);
    }
    EXPECT_EQ(w->_rewardList.size(), 1u);
    EXPECT_EQ(ScreenZozad::DelayRank(), 7);
    // The match result before the report, which comes last.
    ASSERT_GE(log.size(), 2u);
    // The second number is the star count, 3 here and 0 for a result without stars. The first is 2
    // for a win; a lost battle logs 3.
    EXPECT_EQ(log[log.size() - 2], "pvp 2 3");
    EXPECT_EQ(log.back(), "finish 2 score 121 star 3 result 0");
  }
}

// A challenge win passes its RankMod on, 7 in the test above. The island's settlement passes no
// rank, which reads as -1 and so differs from a change of 0.
TEST_F(Settlements, AnIslandWinLeavesTheRankAsItWas) {
  Play(GameModeEnum::ResourceIsland);
  auto w = Win();
  StartWin(*w);
  Answer(std::make_shared<Protocol::FinishResIslandBattleResult>());
  EXPECT_EQ(ScreenZozad::DelayRank(), -1);
  EXPECT_EQ(ScreenZozad::DelayStar(), 0);
}

// A player's name lands in texts that understand rich text, where a tag in it would be taken as
// formatting. The check is indirect: a tag that the parser takes disappears from the runs, so runs
// that join up to the full escaped text mean that none was taken. The stripper reads tags too and
// has to agree.
TEST(SettlementNames, AnOpponentsNameOpensNoTagButReadsTheSame) {
  for (const char* name : {"<color=red>Bob</color>", "<b>x", "<size=90>big</size>", "plain", ""}) {
    SCOPED_TRACE(name);
    const std::string escaped = Client::StringHelper::EscapeRichText(name);
    // Nothing is taken as a tag: the runs hold the whole text.
    std::string shown;
    for (const auto& run : Engine::ParseRichText(escaped, Engine::Color::White())) shown += run.Text;
    EXPECT_EQ(shown, escaped);
    EXPECT_EQ(Engine::StripRichText(escaped), escaped);
  }
}

// Both sides of the island hold the same setup, so the test doesn't depend on which side the
// settlement takes for the defender.
TEST_F(Settlements, AnIslandWinTitleNamesTheDefender) {
  auto setup = Play(GameModeEnum::ResourceIsland);
  auto defender = std::make_shared<Model::PlayerBattleSetupInfo>();
  defender->PlayerName = "<b>Bob";
  setup->Island->PlayerSetupA = defender;
  setup->Island->PlayerSetupB = defender;
  auto w = Win();
  StartWin(*w);
  EXPECT_TRUE(w->Layout.ChallengeText);
  EXPECT_EQ(w->Layout.ChallengeTextValue.find("<b>"), std::string::npos) << w->Layout.ChallengeTextValue;
}

// One request goes through both kinds of failure. The time-out asks the player and keeps the saved
// entry. The second send must carry the same FinishLevel object, compared by address, so nothing
// is built from the board again.
TEST_F(Settlements, AFailedWinIsResentForTransportFailuresOnlyWithTheSameRequest) {
  Play(GameModeEnum::Level);
  auto w = Win();
  StartWin(*w);
  const auto first = client->Sent[0].Body;
  log.clear();
  Fail("TimeOut");
  EXPECT_EQ(log, (std::vector<std::string>{"ask resend"}));
  EXPECT_FALSE(ScreenZozad::LocalLevelRequest().IsNull());
  // The resend dialog is only logged here, so the test itself makes the call that a yes leads to.
  w->_settlement->HandleWinRequest(*w);
  ASSERT_EQ(client->Sent.size(), 2u);
  EXPECT_EQ(client->Sent[1].Body.GetRef<Protocol::FinishLevel>(), first.GetRef<Protocol::FinishLevel>());
  // A refusal by the server is final: shown, and the pending entry goes.
  log.clear();
  Fail("LevelNotFound");
  EXPECT_EQ(log, (std::vector<std::string>{"refused LevelNotFound"}));
  EXPECT_TRUE(ScreenZozad::LocalLevelRequest().IsNull());
}

// An empty name, a name that the framework doesn't know and a null error all give false, which is
// the side of a refusal: in doubt no resend is offered.
TEST_F(Settlements, TheTransportFailureNamesAreTheFrameworksOwn) {
  for (const char* name : {"ServerInternalError", "ServerNoResponse", "ConnectionClosed", "ChannelNotIdle", "TimeOut"})
    EXPECT_TRUE(GameSettlement::IsTransportFailure(Vessa::Networking::MakeErrorResult(Vessa::NullableString(name))))
        << name;
  for (const char* name : {"", "NoSuchStatus"})
    EXPECT_FALSE(GameSettlement::IsTransportFailure(Vessa::Networking::MakeErrorResult(Vessa::NullableString(name))))
        << name;
  EXPECT_FALSE(GameSettlement::IsTransportFailure(nullptr));
}

// Unlike a refused win, a refused loss shows no text and goes home at once. After a transport
// failure the level stays set, because the resend may still come from this window; it is unset on
// the way home.
TEST_F(Settlements, ALostLevelsErrorOffersTheResendOrGoesHome) {
  struct Case {
    const char* status;
    std::vector<std::string> want;
  };
  for (const Case& c : {Case{"ConnectionClosed", {"ask resend"}}, Case{"NoSuchStatus", {"door 0"}}}) {
    SCOPED_TRACE(c.status);
    Play(GameModeEnum::Level);
    auto w = Lose();
    StartLose(*w);
    log.clear();
    Fail(c.status);
    EXPECT_EQ(log, c.want);
    // Going home unsets the level.
    EXPECT_EQ(LevelUnset(), c.want[0] == "door 0");
  }
}

// While the request is out both buttons are off and the reason is up. The stage is 4 for a game
// given up, where a level lost by play logs 3, and it comes before the door.
TEST_F(Settlements, ALostLevelsResultGoesHomeWithTheReasonShown) {
  Play(GameModeEnum::Level);
  auto w = Lose();
  w->GiveUp = true;
  StartLose(*w);
  EXPECT_FALSE(w->LevelBackButton);
  EXPECT_FALSE(w->LevelRetryButton);
  EXPECT_NE(w->ReasonText, "");
  log.clear();
  Answer(std::make_shared<Protocol::FinishLevelResult>());
  EXPECT_EQ(log, (std::vector<std::string>{"stage 4", "door 0"}));
  EXPECT_TRUE(LevelUnset());
}

TEST_F(Settlements, LostAdventuresAndActivitiesLeaveTheBattleScene) {
  // The solo adventure once its result arrives; the activity sends nothing
  // and goes at once.
  Play(GameModeEnum::SoloAdventure);
  auto solo = Lose();
  StartLose(*solo);
  EXPECT_TRUE(log.empty());
  Answer(std::make_shared<Protocol::FinishSoloAdventureResult>());
  EXPECT_EQ(log, (std::vector<std::string>{"door 0"}));
  log.clear();
  Play(GameModeEnum::BlackIronActivity);
  auto activity = Lose();
  StartLose(*activity);
  // The door is queued and not opened inside the start call, so at this point nothing is logged
  // and the level is still set.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(LevelUnset());
  device->RunQueuedActions();
  EXPECT_EQ(log, (std::vector<std::string>{"door 0"}));
  EXPECT_TRUE(client->Sent.size() == 1u);  // the adventure's only
}

// The test holds on to the settlement and drops only the window. The answer therefore meets a live
// settlement, and the empty log shows that the window's weak reference stopped it, not the end of
// the settlement.
TEST_F(Settlements, AnAnswerAfterTheWindowWentReachesNothing) {
  Play(GameModeEnum::Level);
  auto w = Win();
  auto settlement = StartWin(*w);
  w.reset();
  log.clear();
  Answer(std::make_shared<Protocol::FinishLevelResult>());
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Vavovi::Game::Testing

namespace Vavovi::Game::Testing {
namespace {

// The level's basic info is where the chest, the ad offer and its delay come from, so it is added
// before the game starts. With no ad to watch, asking for the extra reward claims nothing, yet the
// window still has to leave for the chosen page.
TEST_F(Settlements, TheExtraRewardWithoutAnAdPlatformLeavesForTheChosenPage) {
  auto info = std::make_shared<Model::LevelBasicInfo>();
  info->FirstTimeChestQuality = Model::ChestQuality::Quality3;
  info->Ads = true;
  info->AdsButtonDelaySec = 4;
  data.Add(level->Key, info);
  Play(GameModeEnum::Level);
  auto w = Win();
  StartWin(*w);
  auto result = std::make_shared<Protocol::FinishLevelResult>();
  result->Rewards = std::make_shared<Model::RewardInfo>();
  result->Rewards->Gold = 1;
  Answer(result);
  EXPECT_EQ(w->_chestQuality, Model::ChestQuality::Quality3);
  EXPECT_EQ(w->_additionButtonDelay, 4.0f);
  ASSERT_TRUE(w->_additionalRewardAction);
  w->_additionalRewardAction();  // the player asked for the ad
  w->_backPageId = Functions::PageId::Shop;
  log.clear();
  client->Sent.clear();
  w->_settlement->FinishWinRequest(*w);
  // After the extra reward was asked for, the way out is queued; the plain finish of a level win
  // opens its door at once.
  EXPECT_TRUE(log.empty());
  device->RunQueuedActions();
  EXPECT_EQ(log, (std::vector<std::string>{"door 3"}));
  EXPECT_TRUE(client->Sent.empty());  // no claim without a watched ad
}

}  // namespace
}  // namespace Vavovi::Game::Testing
