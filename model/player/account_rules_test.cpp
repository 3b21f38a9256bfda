// The server's rules on its account record: the NPC reward cap, the NPC
// tower floor of a rank band and the two tutorial queues.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/config/battle_config.h"
#include "model/config/match_config.h"
#include "model/config/player_config.h"
#include "model/core/hotpot_records.h"
#include "model/core/model_formatter.h"
#include "model/player/account_records.h"
#include "model/player/player_records.h"

namespace Vavovi::Model {
namespace {

// Fixture for tests that share two process-wide singletons, PlayerConfig and MatchConfig. A test
// sets only the configuration it needs and otherwise counts on finding none.
class AccountRules : public ::testing::Test {
protected:
  // Runs once, ahead of the first test. Reading a tutorial hotpot clones it through
  // ModelFormatter's type information, so registration has to come before that.
  static void SetUpTestSuite() {
    PlayerRecords::Register();
    ModelFormatter();
  }
  // Without this reset a configuration would leak into the next test, and the checks for a missing
  // configuration would depend on the order of the tests.
  void TearDown() override {
    PlayerConfig::SetDefault(nullptr);
    MatchConfig::SetDefault(nullptr);
  }
  static std::shared_ptr<HotpotSlotItem> Hotpot(HotpotSlotStates state, const char* key) {
    auto h = std::make_shared<HotpotSlotItem>();
    h->State = state;
    h->Hotpot = key;
    return h;
  }
};

TEST_F(AccountRules, NpcRewardsStopAtTheConfiguredCount) {
  PlayerInternalData account;
  EXPECT_FALSE(account.HasNpcReward()) << "no match configuration: no reward";
  auto match = std::make_shared<MatchConfig>();
  match->NpcRewardMaxTime = 3;
  MatchConfig::SetDefault(match);
  // 3 is the boundary, where the count equals the maximum and the reward stops; 7 shows that a
  // count beyond it stays refused.
  for (const auto& [times, expected] : {std::pair{0, true}, {2, true}, {3, false}, {7, false}}) {
    account.ChallengNpcRewardTimes = times;
    EXPECT_EQ(expected, account.HasNpcReward()) << times;
  }
}

TEST_F(AccountRules, ARankBandOnlyRaisesTheNpcTowerCount) {
  RankConfig band;
  band.NpcTowerMin = 5;
  // One row below, one at and one above the floor of 5. Each row gets a new account, so an earlier
  // raise cannot hide a failure.
  for (const auto& [before, after] : {std::pair{2, 5}, {5, 5}, {9, 9}}) {
    PlayerInternalData account;
    account.NpcTowerCount = before;
    account.VerifyNpcTowerCountByRankConfig(&band);
    EXPECT_EQ(after, account.NpcTowerCount) << before;
  }
  PlayerInternalData account;
  account.NpcTowerCount = 1;
  account.VerifyNpcTowerCountByRankConfig(nullptr);
  EXPECT_EQ(1, account.NpcTowerCount);
}

TEST_F(AccountRules, TutorialHotpotsAreHandedOutInOrderAndEmptyOnesUseUpTheirTurn) {
  auto player = std::make_shared<PlayerConfig>();
  // The Empty entry has a key as well, which shows that its state alone makes the result null.
  player->TutorialHotpots = {Hotpot(HotpotSlotStates::Empty, "none"), Hotpot(HotpotSlotStates::HasHotpot, "Hotpot_2")};
  PlayerConfig::SetDefault(player);
  PlayerInternalData account;

  EXPECT_EQ(nullptr, account.PeekTutorialHotpot());
  // Gives null just like the peek before it, yet moves the index from 0 to 1.
  EXPECT_EQ(nullptr, account.ReadTutorialHotpot());
  EXPECT_EQ(1, account.TutorialHotpotIndex);

  const auto peeked = account.PeekTutorialHotpot();
  ASSERT_NE(nullptr, peeked);
  EXPECT_EQ(1, account.TutorialHotpotIndex) << "a peek does not advance";
  const auto second = account.ReadTutorialHotpot();
  ASSERT_NE(nullptr, second);
  EXPECT_EQ("Hotpot_2", second->Hotpot.value_or(""));
  EXPECT_NE(player->TutorialHotpots[1], second) << "the configuration's entry is copied, not handed out";
  // Writing to the copy and then reading the configuration shows that the key text is not shared
  // either, beyond the two pointers being different.
  second->Hotpot = "changed";
  EXPECT_EQ("Hotpot_2", player->TutorialHotpots[1]->Hotpot.value_or(""));

  // The index now equals the list's size of 2, so this read finds no entry and must not move it.
  EXPECT_EQ(nullptr, account.ReadTutorialHotpot());
  EXPECT_EQ(2, account.TutorialHotpotIndex) << "past the end the index stays";
}

TEST_F(AccountRules, TutorialChallengeLevelsRunOutOnce) {
  PlayerInternalData account;
  EXPECT_TRUE(account.IsTutorialChallengeLevelFinished()) << "no player configuration";
  auto player = std::make_shared<PlayerConfig>();
  player->TutorialChallangeLevels = {"Level_T1", "Level_T2"};
  PlayerConfig::SetDefault(player);

  EXPECT_FALSE(account.IsTutorialChallengeLevelFinished());
  EXPECT_EQ("Level_T1", account.PeekTutorialChallengeLevel().value_or(""));
  // Same level as the peek, since only a read advances; the next read then gives the second level.
  EXPECT_EQ("Level_T1", account.ReadTutorialChallengeLevel().value_or(""));
  EXPECT_EQ("Level_T2", account.ReadTutorialChallengeLevel().value_or(""));
  EXPECT_TRUE(account.IsTutorialChallengeLevelFinished());
  // Checks has_value() because value_or("") could not tell null from an empty string.
  EXPECT_FALSE(account.ReadTutorialChallengeLevel().has_value());
  EXPECT_EQ(2, account.TutorialChallangeLevelIndex);
}

TEST_F(AccountRules, ADamagedNegativeQueueIndexHandsOutNothing) {
  auto player = std::make_shared<PlayerConfig>();
  player->TutorialChallangeLevels = {"Level_T1"};
  player->TutorialHotpots = {Hotpot(HotpotSlotStates::HasHotpot, "Hotpot_1")};
  PlayerConfig::SetDefault(player);
  PlayerInternalData account;
  // Both negative positions must come back unchanged. If a read stepped -1 to 0, the following
  // read would start handing out the first entry.
  account.TutorialChallangeLevelIndex = -4;
  account.TutorialHotpotIndex = -1;
  EXPECT_TRUE(account.IsTutorialChallengeLevelFinished());
  EXPECT_FALSE(account.ReadTutorialChallengeLevel().has_value());
  EXPECT_EQ(nullptr, account.ReadTutorialHotpot());
  EXPECT_EQ(-4, account.TutorialChallangeLevelIndex);
  EXPECT_EQ(-1, account.TutorialHotpotIndex);
}

}  // namespace
}  // namespace Vavovi::Model
