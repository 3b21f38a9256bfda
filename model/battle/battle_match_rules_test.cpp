// The battle rules that read the configurations: defence choice, stars and
// their rewards, grabbable hotpots, the defender's share of a level. Float
// figures are worked out in 32 bits by hand.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "model/battle/battle_data.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/match_config.h"
#include "model/config/player_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/hotpot_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_info.h"
#include "testing/scripted_random.h"
#include "testing/manual_device.h"

namespace Vavovi::Model {
namespace {

using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Gives each test its own model data, device and set of known kinds, because the framework builds
// a new fixture object per test. Many tests first ask a rule without its configuration, then add
// one and ask again.
class BattleMatchRules : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Registration has to come before the ModelFormatter is constructed, since adding types
    // afterwards is an error.
    AddBattleModelTypes();
    // The temporary is dropped at once; constructing it is what completes the start-up that the
    // records need.
    ModelFormatter();
  }
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The defaults are set through static calls and so are not tied to one fixture object.
    // Clearing them lets the opening checks, such as a star count of 0 without a battle
    // configuration, hold whatever test ran before.
    BattleConfig::SetDefault(nullptr);
    MatchConfig::SetDefault(nullptr);
    PlayerConfig::SetDefault(nullptr);
    DudodGameConfig::SetDefault(nullptr);
  }

  // Registers a battle configuration with three star rows and returns it, so that a test can still
  // fill in more fields, such as RankAddLevelUp or StepBonusScoreRate. The expected figures in the
  // tests are worked out from these rates; changing one means reworking those tables.
  std::shared_ptr<BattleConfig> Battle() {
    auto b = std::make_shared<BattleConfig>();
    const float scoreRates[] = {0.5f, 0.7f, 0.9f};
    const float goldRates[] = {0.1f, 0.3f, 1.0f};
    for (int star = 1; star <= 3; ++star) {
      auto t = std::make_shared<BattleStarConfig>();
      t->ScoreRate = scoreRates[star - 1];
      t->GoldRate = goldRates[star - 1];
      t->RingRate = 0.5f;
      t->RankRate = 1.5f;
      // Seconds: 3600, 7200 and 10800 for one, two and three stars.
      t->ProtectingTime = 3600 * star;
      (star == 1 ? b->Star1Config : star == 2 ? b->Star2Config : b->Star3Config) = t;
    }
    data.Add("battle", b);
    return b;
  }
  // Makes a hotpot at stake and, the first time a kind is named, the HotpotInfo that holds its
  // rarity. For a kind already known the rare argument has no effect, so calls for one kind should
  // pass the same rarity.
  std::shared_ptr<HotpotBattleItem> Hotpot(const std::string& kind, RareValue rare, bool cooking,
                                           std::int32_t index = 0) {
    if (!kinds.contains(kind)) {
      auto info = std::make_shared<HotpotInfo>();
      info->Rare = rare;
      data.Add(kind, info);
      kinds.insert(kind);
    }
    auto h = std::make_shared<HotpotBattleItem>();
    h->Hotpot = kind;
    h->IsCookingHotpot = cooking;
    h->Index = index;
    return h;
  }

  Testing::FakeModelData data;
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::set<std::string> kinds;
  // A fixed moment, passed to the rules as the current time, so finish times can be placed exactly
  // on it or one second after it.
  const Vessa::DateTime now{2026, 12, 28, 12, 0, 0};
};

std::shared_ptr<PlayerDefenseInfo> Defence(const char* level, int towers) {
  auto s = std::make_shared<PlayerDefenseInfo>();
  s->Level = level;
  s->TowerCount = towers;
  return s;
}

// GetRandomDefenseInfo ranks the setups by tower count, strongest first, keeps as many as the
// match configuration elects and draws one of them. Without a match configuration it returns null
// and draws nothing.
TEST_F(BattleMatchRules, AttackersMeetOneOfTheStrongestDefenceSetups) {
  PlayerBattleData profile;
  // Ranked by towers this is b 5, c 5, a 3, e 2, d 1. The null entry is passed over and does not
  // count.
  profile.DefenseInfos = {Defence("a", 3), Defence("b", 5), nullptr, Defence("c", 5), Defence("d", 1), Defence("e", 2)};
  Testing::ScriptedRandom noConfig;
  EXPECT_EQ(profile.GetRandomDefenseInfo(noConfig), nullptr);
  EXPECT_TRUE(noConfig.Calls.empty());

  auto match = std::make_shared<MatchConfig>();
  data.Add("match", match);
  struct Row {
    std::int32_t elected;
    std::int32_t pick;
    const char* level;  // null: no setup
    Calls calls;
  };
  // Each call is recorded as a lower bound and an exclusive upper bound. With 3 elected the
  // candidates are b, c, a, so a draw of 2 gives a. With 6 elected the five real setups are too
  // few, even though the list has six entries.
  const Row table[] = {{2, 1, "c", {{0, 2}}},  // the two 5-tower setups, in list order
                       {2, 0, "b", {{0, 2}}},
                       {3, 2, "a", {{0, 3}}},
                       {5, 4, "d", {{0, 5}}},
                       {6, 0, nullptr, {}},  // fewer setups than elected: no choice
                       {0, 0, nullptr, {}},
                       {-1, 0, nullptr, {}}};
  for (const Row& r : table) {
    match->PlayerDefenseLevelCountElected = r.elected;
    Testing::ScriptedRandom random({r.pick});
    const auto chosen = profile.GetRandomDefenseInfo(random);
    if (r.level) {
      ASSERT_NE(chosen, nullptr) << r.elected;
      EXPECT_EQ(chosen->Level, Vessa::NullableString(r.level));
    } else {
      EXPECT_EQ(chosen, nullptr) << r.elected;
    }
    // Comparing the recorded calls shows as well that a refused choice uses up no random number.
    EXPECT_EQ(random.Calls, r.calls) << r.elected;
  }
}

// GetRandomDefenseInfoHigher ranks by tower count too, but keeps half of the list and needs no
// match configuration.
TEST_F(BattleMatchRules, TheHigherChoiceKeepsTheStrongerHalf) {
  struct Row {
    std::vector<std::shared_ptr<PlayerDefenseInfo>> setups;
    const char* level;
    Calls calls;
  };
  // The half is rounded down but is at least one for a list that is not empty: 4 setups leave 2
  // candidates, 3 leave 1 and a single setup stays. With one candidate no number is drawn, unlike
  // GetRandomHotpots, which draws even then.
  const Row table[] = {
      {{Defence("a", 1), Defence("b", 4), Defence("c", 2), Defence("d", 4)}, "d", {{0, 2}}},  // b or d; the script says 1
      {{Defence("a", 1)}, "a", {}},
      {{Defence("a", 1), Defence("b", 2)}, "b", {}},
      {{Defence("a", 1), Defence("b", 2), Defence("c", 3)}, "c", {}},
      {{}, nullptr, {}},
  };
  for (const Row& r : table) {
    PlayerBattleData profile;
    profile.DefenseInfos = r.setups;
    Testing::ScriptedRandom random({1});
    const auto chosen = profile.GetRandomDefenseInfoHigher(random);
    // A null choice is turned into an absent text, so the empty list can be checked by the same
    // comparison as the other rows.
    EXPECT_EQ(chosen ? chosen->Level : std::nullopt,
              r.level ? Vessa::NullableString(r.level) : std::nullopt);
    EXPECT_EQ(random.Calls, r.calls);
  }
}

// A star needs a score above its ScoreRate times the match score, not equal to it. With 1000 as
// the match score, 500 earns nothing and 501 earns the first star.
TEST_F(BattleMatchRules, StarsAreEarnedStrictlyAboveTheirShareOfTheScore) {
  BattleMatchInfo match;
  match.Score = 1000;
  EXPECT_EQ(match.GetScoreStar(5000), 0);  // no battle configuration
  Battle();
  struct Row {
    std::int32_t score, stars;
  };
  for (const Row& r : {Row{500, 0}, Row{501, 1}, Row{700, 1}, Row{701, 2}, Row{901, 3}, Row{-1, 0}}) {
    EXPECT_EQ(match.GetScoreStar(r.score), r.stars) << r.score;
    // Both methods must agree on each score in the table.
    EXPECT_EQ(match.GetNewBattleStar(r.score), r.stars);
  }
  // The brief record applies the same thresholds to its own Score and ScoreMax.
  BattleBriefInfo brief;
  brief.ScoreMax = 1000;
  brief.Score = 701;
  EXPECT_EQ(brief.GetStar(), 2);
  // The product has to be taken in 32 bits. In double precision 0.7f x 1000 is about 699.99999,
  // and a score of 700 would then lie above it and earn the second star.
  EXPECT_EQ(match.GetScoreByScoreStar(2), 700);  // 0.7f x 1000 is 700 in float
  EXPECT_EQ(match.GetScoreByScoreStar(4), 0);
}

// The payout is the star's rate times the amount at stake times the extra rate, cut to a whole
// number. Stars without a row, here 0 and 4, pay nothing.
TEST_F(BattleMatchRules, StarsPayTheirShareOfTheLootableAmounts) {
  BattleMatchInfo match;
  match.Gold = 1000;
  match.Ring = 301;
  EXPECT_EQ(match.GetGoldByScoreStar(2, 1.5f), 0);  // no battle configuration
  Battle();
  struct Row {
    std::int32_t star;
    float exRate;
    std::int32_t gold, ring;
  };
  // In the last row 1000 x 1e10 is far beyond 32 bits. The result must stop at INT32_MAX, because
  // converting such a float straight to an integer is undefined in C++.
  const Row table[] = {{2, 1.5f, 450, 225},  // (0.3f x 1000) x 1.5 = 450; (0.5 x 301) x 1.5 = 225.75
                       {1, 1.0f, 100, 150},  // 150.5 truncated
                       {3, 0.0f, 0, 0},      {0, 1.0f, 0, 0},    {4, 1.0f, 0, 0},
                       {3, 1e10f, INT32_MAX, INT32_MAX}};  // saturated
  for (const Row& r : table) {
    EXPECT_EQ(match.GetGoldByScoreStar(r.star, r.exRate), r.gold) << r.star << " " << r.exRate;
    EXPECT_EQ(match.GetRingByScoreStar(r.star, r.exRate), r.ring) << r.star << " " << r.exRate;
  }
}

// The span is the star's ProtectingTime in seconds divided by the game's DebugTimeScale. Before a
// game configuration is added the full time applies; a star without a row gives an empty span.
TEST_F(BattleMatchRules, ProtectionLastsTheStarsTimeThroughTheTimeScale) {
  BattleMatchInfo match;
  EXPECT_EQ(match.GetProtectingTimeSpan(2), Vessa::TimeSpan());
  Battle();
  EXPECT_EQ(match.GetProtectingTimeSpan(2), Vessa::TimeSpan::FromSeconds(7200));
  EXPECT_EQ(match.GetProtectingTimeSpan(9), Vessa::TimeSpan());
  auto game = std::make_shared<DudodGameConfig>();
  game->DebugTimeScale = 4.0f;
  data.Add("game", game);
  // 3600 seconds for one star at a scale of 4 leave 900.
  EXPECT_EQ(match.GetProtectingTimeSpan(1), Vessa::TimeSpan::FromSeconds(900));
}

// The curve is read at PlayerCharLevel minus the level passed in, counting from 0, and the value
// is multiplied by the star's RankRate.
TEST_F(BattleMatchRules, RankWinsFollowTheLevelDifferenceCurve) {
  BattleMatchInfo match;
  match.PlayerCharLevel = 5;
  EXPECT_EQ(match.GetRankWin(4, 3), 0);
  auto b = Battle();
  auto up = std::make_shared<ValueLevelUpInfo>();
  up->LevelUps = {10.0f, 20.0f};
  data.Add("up", up);
  // The configuration names the curve by its key in the model data, so the record added as "up"
  // must carry the same key.
  b->RankAddLevelUp = "up";
  EXPECT_EQ(match.GetRankWin(4, 3), 30);  // curve at 1 is 20, times RankRate 1.5
  // Equal levels read the curve at 0, which is 10. Zero stars have no rate to apply, so the value
  // stays 10 rather than becoming 15.
  EXPECT_EQ(match.GetRankWin(5, 0), 10);
}

// Three stars reach for the high level, two for Rare and one for Normal. GetRandomHotpots steps
// down a level when the star's own has nothing to take, while HasHotpot with a star does not step
// down.
TEST_F(BattleMatchRules, StarsGrabHotpotsOfTheirLevelOrBelow) {
  BattleMatchInfo match;
  auto cookingRare = Hotpot("rare", RareValue::Rare, true, 2);
  match.Hotpots = {cookingRare};
  Testing::ScriptedRandom random;
  // The one hotpot is Rare, so a three-star result falls through the high level and takes it from
  // the level below.
  EXPECT_EQ(match.GetRandomHotpots(random, 3, now), cookingRare);
  EXPECT_EQ(random.Calls, (Calls{{0, 1}}));  // the high level had nothing: no draw for it
  EXPECT_FALSE(match.HasHotpot(now, 3));     // presence asks the star's own level only
  EXPECT_TRUE(match.HasHotpot(now, 2));
  EXPECT_FALSE(match.HasHotpot(now, 1));
  EXPECT_FALSE(match.HasHotpot(now, 0));
  // Without a star the rarity does not matter; one live hotpot is enough.
  EXPECT_TRUE(match.HasHotpot(now));

  // Waiting hotpots come before cooking ones of the same level.
  auto waitingRare = Hotpot("rare", RareValue::Rare, false, 0);
  auto normal = Hotpot("plain", RareValue::Normal, false, 1);
  // The cooking one is listed first on purpose, so that list order alone would give the wrong
  // hotpot.
  match.Hotpots = {cookingRare, normal, waitingRare};
  Testing::ScriptedRandom second;
  EXPECT_EQ(match.GetRandomHotpots(second, 2, now), waitingRare);
  EXPECT_EQ(match.GetRandomHotpots(second, 1, now), normal);
  Testing::ScriptedRandom none;
  // Zero stars grab nothing and must leave the random sequence untouched.
  EXPECT_EQ(match.GetRandomHotpots(none, 0, now), nullptr);
  EXPECT_TRUE(none.Calls.empty());
}

// A hotpot whose finish time has been reached can no longer be taken, and null entries are passed
// over. The end is exclusive: finishing exactly at now is too late, one second later is still in
// time.
TEST_F(BattleMatchRules, OnlyLiveHotpotsCanBeGrabbed) {
  BattleMatchInfo match;
  auto done = Hotpot("epic", RareValue::Epic, true);
  done->HasFinishTime = true;
  done->FinishTime = now;  // finished at this very moment
  auto running = Hotpot("epic", RareValue::Epic, true, 1);
  running->HasFinishTime = true;
  running->FinishTime = now.AddSeconds(1);
  auto keyless = Hotpot("legend", RareValue::Legend, false);
  keyless->Hotpot = "";
  auto unknown = std::make_shared<HotpotBattleItem>();
  unknown->Hotpot = "no such kind";
  // Two of the five entries are live, unknown and running, in that order, so the scripted draw of
  // 1 lands on running.
  match.Hotpots = {done, keyless, nullptr, unknown, running};
  Testing::ScriptedRandom random({1});
  EXPECT_EQ(match.GetRandomHotpots(random, now), running);  // live: unknown, running
  EXPECT_EQ(random.Calls, (Calls{{0, 2}}));
  // With a star the unknown kind drops out, because its rarity cannot be looked up; running is the
  // one Epic hotpot left.
  EXPECT_EQ(match.GetRandomHotpots(random, 3, now), running);
  match.Hotpots = {done, unknown};
  EXPECT_FALSE(match.HasHotpot(now, 3));
  EXPECT_FALSE(match.HasHotpot(now, 1));  // an unknown kind is of no level
  // Without a star no rarity is needed, so the unknown kind still counts as present.
  EXPECT_TRUE(match.HasHotpot(now));
  match.Hotpots = {done};
  Testing::ScriptedRandom none;
  EXPECT_EQ(match.GetRandomHotpots(none, now), nullptr);
  EXPECT_TRUE(none.Calls.empty());
}

// RemoveHotpot works on the attacked profile's list, GrabHotpot on the player's own slots. Both
// identify the hotpot by its kind, its index and whether it is cooking, not by object identity.
TEST_F(BattleMatchRules, AGrabbedHotpotLeavesTheProfileAndLosesThePlayersSlot) {
  BattleNotifyItem notify;
  notify.Hotpot = Hotpot("pot", RareValue::Normal, true, 1);
  PlayerBattleData profile;
  auto sameSlot = Hotpot("pot", RareValue::Normal, true, 1);
  auto otherIndex = Hotpot("pot", RareValue::Normal, true, 0);
  auto otherKind = Hotpot("pan", RareValue::Normal, true, 1);
  auto waiting = Hotpot("pot", RareValue::Normal, false, 1);
  // Each of the other entries differs from the grabbed hotpot in one respect: index, kind or
  // cooking. The matching one is listed twice to show that all matches go, while the null entry is
  // kept.
  profile.Hotpots = {sameSlot, otherIndex, nullptr, otherKind, waiting, sameSlot};
  notify.RemoveHotpot(profile);
  EXPECT_EQ(profile.Hotpots, (std::vector<std::shared_ptr<HotpotBattleItem>>{otherIndex, nullptr, otherKind, waiting}));

  auto cooking = [](const char* kind, CookingSlotStates state) {
    auto s = std::make_shared<CookingSlotItem>();
    s->Hotpot = kind;
    s->State = state;
    return s;
  };
  std::vector<std::shared_ptr<CookingSlotItem>> cookingSlots = {cooking("pot", CookingSlotStates::HasHotPot),
                                                                cooking("pot", CookingSlotStates::HasHotPot)};
  std::vector<std::shared_ptr<HotpotSlotItem>> hotpotSlots;
  // The grabbed hotpot is cooking with index 1, so the second cooking slot is marked. The first
  // holds the same kind and must stay as it is.
  notify.GrabHotpot(hotpotSlots, cookingSlots);
  EXPECT_EQ(cookingSlots[0]->State, CookingSlotStates::HasHotPot);
  EXPECT_EQ(cookingSlots[1]->State, CookingSlotStates::HotpotLost);
  // The index alone is not enough. If the slot has since been filled with another kind, that
  // hotpot was not the one grabbed and keeps its state.
  cookingSlots[1] = cooking("pan", CookingSlotStates::HasHotPot);  // another hotpot now
  notify.GrabHotpot(hotpotSlots, cookingSlots);
  EXPECT_EQ(cookingSlots[1]->State, CookingSlotStates::HasHotPot);

  // A hotpot that is not cooking is looked up in the other list, hotpotSlots. The null in front
  // puts the slot at index 1 and must not disturb the lookup.
  notify.Hotpot = waiting;
  auto slot = std::make_shared<HotpotSlotItem>();
  slot->Hotpot = "pot";
  slot->State = HotpotSlotStates::HasHotpot;
  hotpotSlots = {nullptr, slot};
  notify.GrabHotpot(hotpotSlots, cookingSlots);
  EXPECT_EQ(slot->State, HotpotSlotStates::HotpotLost);
  notify.Hotpot->Index = 7;  // past the slots: nothing to mark
  EXPECT_NO_THROW(notify.GrabHotpot(hotpotSlots, cookingSlots));
}

// The share is a bonus per step left plus a bonus per defeated pet, each a rate of the defender's
// score. With 1000 points, 3 steps and 2 pets it is 0.1 x 1000 x 3 + 0.5 x 1000 x 2 = 1300.
TEST_F(BattleMatchRules, TheDefendersShareAddsStepAndDefeatBonuses) {
  FinishLevelInfo result;
  result.StepRest = 3;
  result.DefeatedDefendPets = {"a", "b"};
  EXPECT_EQ(result.GetScoreFromDefender(1000), 0);  // no battle configuration
  auto b = Battle();
  b->StepBonusScoreRate = 0.1f;
  b->PetDefeatedScoreRate = 0.5f;
  struct Row {
    std::int32_t stepRest, defenderScore, share;
  };
  // A negative step count voids the whole share, the pet bonus included. In the 333 row the pet
  // part must be multiplied by the count before it is cut: 166.5 x 2 is 333, whereas 166 x 2 would
  // give 332. In the last row the total stops at INT32_MAX instead of wrapping.
  const Row table[] = {{3, 1000, 1300},  // 300 + 1000
                       {0, 1000, 1000},
                       {-1, 1000, 0},
                       {3, 333, 432},  // (0.1f x 333) x 3 = 99.9 -> 99, (0.5 x 333) x 2 = 333
                       {INT32_MAX, INT32_MAX, INT32_MAX}};
  for (const Row& r : table) {
    result.StepRest = r.stepRest;
    EXPECT_EQ(result.GetScoreFromDefender(r.defenderScore), r.share) << r.stepRest << " " << r.defenderScore;
  }
}

// Levels count from 1, so level 2 reads the second row, whose maximum is 3. The limit is reached
// when the losses equal it: 3 is enough, 2 is not.
TEST_F(BattleMatchRules, HotpotLossesStopAtTheCharacterLevelsMaximum) {
  PlayerBattleData profile;
  profile.CharacterLevel = 2;
  profile.HotpotLost = 3;
  EXPECT_FALSE(profile.IsHotpotLostMaxReached());  // no player configuration
  auto player = std::make_shared<PlayerConfig>();
  for (int max : {1, 3}) {
    auto row = std::make_shared<CharacterLevelConfig>();
    row->MaxGrabbedHotpotCount = max;
    player->CharacterLevelConfigs.push_back(row);
  }
  data.Add("player", player);
  EXPECT_TRUE(profile.IsHotpotLostMaxReached());
  profile.HotpotLost = 2;
  EXPECT_FALSE(profile.IsHotpotLostMaxReached());
  profile.CharacterLevel = 9;  // no row: read without clamping
  profile.HotpotLost = 99;
  // Clamping to the last row would give a maximum of 3 and turn this answer into true.
  EXPECT_FALSE(profile.IsHotpotLostMaxReached());
}

// A name is shown when there is one, otherwise the player id behind "ID:". Pet lookups answer null
// for an index outside the list, negative ones included.
TEST_F(BattleMatchRules, ReplaysNameTheirPlayersAndHandOutTheirPets) {
  PlayerReplayItem replay;
  replay.PlayerId = 42;
  replay.DefenderName = "Chef";
  EXPECT_EQ(replay.GetPlayerDisplayName(), "ID:42");
  EXPECT_EQ(replay.GetDefenderDisplayName(), "Chef");
  auto pet = std::make_shared<PlayerPetItem>();
  replay.PlayerPets = {pet};
  EXPECT_EQ(replay.GetPlayerPet(0), pet);
  EXPECT_EQ(replay.GetPlayerPet(1), nullptr);
  EXPECT_EQ(replay.GetPlayerPet(-1), nullptr);
  EXPECT_EQ(replay.GetDefenderPet(0), nullptr);
  BattleMatchInfo match;
  // With neither a name nor an id filled in, the match shows this fixed name.
  EXPECT_EQ(match.GetPlayerDisplayName(), "System");
}

// Each pet card must lead to a PetInfo that is enabled. The same pet may appear twice; a null
// card, a missing record or a disabled one raises the invalid-operation error.
TEST_F(BattleMatchRules, MatchPetsMustAllBeInPlay) {
  auto info = std::make_shared<PetInfo>();
  info->Enabled = true;
  data.Add("ok", info);
  auto off = std::make_shared<PetInfo>();
  data.Add("off", off);
  auto card = [](const char* key) {
    auto c = std::make_shared<PlayerPetItem>();
    c->Pet = key;
    return c;
  };
  BattleMatchInfo match;
  match.PlayerPets = {card("ok"), card("ok")};
  EXPECT_NO_THROW(match.AssertPetsValid());
  // Two cards are bad here, so the message tells which one the check met first.
  match.PlayerPets = {card("ok"), card("off"), card("missing")};
  try {
    match.AssertPetsValid();
    ADD_FAILURE();
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Pet is not enabled : off");  // the first failure
  }
  match.PlayerPets = {nullptr};
  EXPECT_THROW(match.AssertPetsValid(), Vessa::InvalidOperationException);
}

// The number of draws is part of the contract: if a pick took more or fewer numbers, each later
// pick from the same seed would shift.
TEST_F(BattleMatchRules, SeededPicksTakeOneNumberEachAndRepeatFromTheSeed) {
  auto match = std::make_shared<MatchConfig>();
  match->PlayerDefenseLevelCountElected = 3;
  data.Add("match", match);
  PlayerBattleData profile;
  // With three elected, the setups with 4 towers are the candidates and d is out of reach.
  profile.DefenseInfos = {Defence("a", 4), Defence("b", 4), Defence("c", 4), Defence("d", 1)};
  BattleMatchInfo opponent;
  opponent.Hotpots = {Hotpot("x", RareValue::Epic, false, 0), Hotpot("y", RareValue::Legend, false, 1),
                      Hotpot("z", RareValue::Normal, true, 2)};
  // Makes ten rounds of three picks and returns them with the generator's next number, which
  // reveals how many were used.
  auto run = [&](std::int32_t seed) {
    Vessa::Helpers::SeededRandom generator(seed);
    SeededModelRandom random(generator);
    std::vector<Vessa::NullableString> picks;
    for (int i = 0; i < 10; ++i) {
      picks.push_back(profile.GetRandomDefenseInfo(random)->Level);
      picks.push_back(opponent.GetRandomHotpots(random, 3, now)->Hotpot);
      picks.push_back(opponent.GetRandomHotpots(random, 1, now)->Hotpot);  // one candidate: still one number
    }
    return std::pair{picks, generator.NextInt()};
  };
  const auto first = run(20261228);
  EXPECT_EQ(first, run(20261228));
  // Thirty numbers were drawn: the next one is the generator's thirty-first.
  Vessa::Helpers::SeededRandom reference(20261228);
  for (int i = 0; i < 30; ++i) reference.NextInt();
  EXPECT_EQ(first.second, reference.NextInt());
  // Each round stored three keys in this order: defence, three-star hotpot, one-star hotpot. The
  // three-star pick never falls to the Normal z, since its own level has candidates, and the
  // one-star pick has nothing but z.
  for (std::size_t i = 0; i < first.first.size(); i += 3) {
    EXPECT_NE(first.first[i], Vessa::NullableString("d"));
    EXPECT_NE(first.first[i + 1], Vessa::NullableString("z"));
    EXPECT_EQ(first.first[i + 2], Vessa::NullableString("z"));
  }
}

}  // namespace
}  // namespace Vavovi::Model
