// An island battle's sides, deadlines and stars.
#include <gtest/gtest.h>

#include "model/config/battle_config.h"
#include "model/config/config_test_support_test.h"
#include "model/config/island_battle.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;

// Gives each test ids that cannot be confused, 11 for side A and 22 for side B, and a separate
// setup object per side, so that comparing pointers tells the sides apart. DefendSide, the
// deadlines and Score keep their defaults until a test sets them.
class IslandBattleTest : public ConfigTest {
protected:
  void SetUp() override {
    ConfigTest::SetUp();
    battle.PlayerIdA = 11;
    battle.PlayerIdB = 22;
    battle.PlayerSetupA = std::make_shared<PlayerBattleSetupInfo>();
    battle.PlayerSetupB = std::make_shared<PlayerBattleSetupInfo>();
  }
  ResourceIslandBattleData battle;
};

TEST_F(IslandBattleTest, TheDefendingSideDecidesWhoAttacks) {
  EXPECT_EQ(battle.GetDefenderId(), 11) << "FactionA defends by default";
  EXPECT_EQ(battle.GetAttackerId(), 22);
  // Compares the pointers, not the contents: both setups hold equal values at this point.
  EXPECT_EQ(battle.GetAttackerSetup(), battle.PlayerSetupB);
  EXPECT_TRUE(battle.SetDefendSide(22));
  EXPECT_EQ(battle.DefendSide, ABFactionSide::FactionB);
  EXPECT_EQ(battle.GetDefenderId(), 22);
  EXPECT_EQ(battle.GetAttackerId(), 11);
  EXPECT_EQ(battle.GetDefenderSetup(), battle.PlayerSetupB);
  // A refused id must leave the side as it was, which the next line checks.
  EXPECT_FALSE(battle.SetDefendSide(33));
  EXPECT_EQ(battle.DefendSide, ABFactionSide::FactionB);

  EXPECT_EQ(battle.GetOpponentId(11), 22);
  EXPECT_EQ(battle.GetOpponentId(33), 0);
  EXPECT_EQ(battle.GetPlayerSetup(33), nullptr);
  EXPECT_FALSE(battle.GetIsPlayerLocationDefined(11));
  EXPECT_TRUE(battle.SetPlayerLocation(11, "north"));
  EXPECT_TRUE(battle.GetIsPlayerLocationDefined(11));
  EXPECT_FALSE(battle.SetPlayerLocation(33, "south"));
  EXPECT_EQ(battle.GetPlayerLocation(33), std::nullopt);

  // B defends since SetDefendSide(22), so the deck has to land in PlayerSetupB.
  battle.SetDefendCardDeck(CardProfession::Warrior, {std::make_shared<PlayerPetItem>()});
  EXPECT_EQ(battle.PlayerSetupB->Profession, CardProfession::Warrior);
  EXPECT_EQ(battle.PlayerSetupB->Cards.size(), 1u);
  // Removes the very setup the next call would write to, since B still defends.
  battle.PlayerSetupB = nullptr;
  EXPECT_NO_THROW(battle.SetDefendCardDeck(CardProfession::Spell, {})) << "a side without its setup";
}

// Attack until 10:00, defence until 11:00, claim until 12:00; A defends.
TEST_F(IslandBattleTest, EachRoleHoldsUntilItsDeadlinesPass) {
  const Vessa::DateTime start = Vessa::Testing::ManualDevice::InitialUtc();
  battle.AttackEndTime = start + Vessa::TimeSpan::FromHours(10);
  battle.DefendEndTime = start + Vessa::TimeSpan::FromHours(11);
  battle.ClaimEndTime = start + Vessa::TimeSpan::FromHours(12);
  struct Case {
    double Hour;
    bool Challenge, Attacking, Defending, Claim;
  };
  // The whole hours 10, 11 and 12 are the deadlines themselves and still count as in time; the
  // half hours after them show the change. At 10.5 the attack is over but defence runs on, so
  // nobody can claim yet.
  const Case cases[] = {
      {9, true, true, true, false},   {10, true, true, true, false},  {10.5, false, false, true, false},
      {11, false, false, true, false}, {11.5, false, false, false, true}, {12, false, false, false, true},
      {12.5, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hour " + std::to_string(c.Hour));
    // Converted to minutes because the hours have halves: 10.5 becomes 630.
    const Vessa::DateTime now = start + Vessa::TimeSpan::FromMinutes(static_cast<std::int64_t>(c.Hour * 60));
    EXPECT_EQ(battle.CanChallenge(22, now), c.Challenge);
    EXPECT_EQ(battle.GetIsAttacking(22, now), c.Attacking);
    EXPECT_EQ(battle.GetIsDefending(11, now), c.Defending);
    EXPECT_EQ(battle.CanClaim(11, now), c.Claim);
    EXPECT_FALSE(battle.CanChallenge(11, now)) << "the defender never attacks";
    EXPECT_FALSE(battle.CanClaim(22, now)) << "the attacker never claims";
  }
}

TEST_F(IslandBattleTest, StarsAndProgressComeFromTheSingletons) {
  battle.Score = 1000;
  // Must run before the configuration is added below, as it checks the answer without one.
  EXPECT_EQ(battle.GetScoreStar(2000), 0) << "no battle configuration";
  auto config = std::make_shared<BattleConfig>();
  // Loops over the addresses of the three pointers, so each assignment fills the configuration and
  // not a copy.
  for (auto* star : {&config->Star1Config, &config->Star2Config, &config->Star3Config})
    *star = std::make_shared<BattleStarConfig>();
  config->Star1Config->ScoreRate = 0.3f;
  config->Star2Config->ScoreRate = 0.6f;
  config->Star3Config->ScoreRate = 0.9f;
  data.Add("battle", config);
  // The rate is 601 / 1000 = 0.601, past 0.6 but short of 0.9. One point above the threshold keeps
  // float rounding out of the result.
  EXPECT_EQ(battle.GetScoreStar(601), 2);
  EXPECT_EQ(battle.GetNewBattleStar(901), 3);
  EXPECT_EQ(battle.GetScoreByScoreStar(1), 300);

  const Vessa::DateTime now = Vessa::Testing::ManualDevice::InitialUtc();
  battle.DefendEndTime = now + Vessa::TimeSpan::FromMinutes(15);
  EXPECT_EQ(battle.GetDefendRestTimeProgress(now), 0.0f) << "no island configuration: the deadline has not passed";
  auto island = std::make_shared<ResourceIslandConfig>();
  island->DefendTimeSpanM = 60;
  data.Add("island", island);
  // 15 of 60 minutes are left, so 45 have gone: 45 / 60 = 0.75.
  EXPECT_FLOAT_EQ(battle.GetDefendRestTimeProgress(now), 0.75f);
}

}  // namespace
}  // namespace Vavovi::Model
