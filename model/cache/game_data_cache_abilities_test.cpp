// Ability sums and score rates. The expected floats were worked out apart
// from the code: each sum rounded to float32 after every addition, in list
// order, with Python's struct module (pack/unpack 'f') in a throwaway
// script; they are written as hexadecimal literals to pin every bit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/battle/statistics_records.h"
#include "model/cache/pet_cache_test_support_test.h"

namespace Vavovi::Storage::Testing {
namespace {

using Model::AttackAbilities;
using Model::BattleSides;
using Model::DefendAbilities;
using PetList = GameDataCache::PetList;

// SumOf and AnyHas only pass the ability on to the pet, so one ability is enough to check how
// lists are walked.
constexpr auto kDish = AttackAbilities::AddDishLength;

// The helpers put the configuration under a key first and then make the card with the same key,
// which is how the pet comes by its abilities. Each test gives every pet it configures a key of
// its own, so no entry leaks from one case into another.
class CacheAbilities : public PetCacheTest {
protected:
  // A pet card whose configuration is built by `setup`.
  template <class Setup>
  std::shared_ptr<Model::PlayerPetItem> PetWith(const std::string& key, Setup setup) {
    setup(*AddPetInfo(key));
    return Card(key);
  }
  std::shared_ptr<Model::PlayerPetItem> StaticDish(const std::string& key, float value) {
    return PetWith(key, [&](Model::PetInfo& info) { AddAttack(info, kDish, true, value); });
  }
  // A buff list that lives as long as the test.
  const PetList* Hold(PetList pets) { return held_.emplace_back(std::make_unique<PetList>(std::move(pets))).get(); }
  std::shared_ptr<Model::PlayerPetItem> Rated(const std::string& key, float rate) {
    return PetWith(key, [&](Model::PetInfo& info) { SetScoreRate(info, rate); });
  }

private:
  // Each list sits in its own allocation, so pointers handed out by Hold stay valid when this
  // vector grows and moves its elements.
  std::vector<std::unique_ptr<PetList>> held_;
};

// Each row runs through both the sum and the rate. Floats are compared with EXPECT_EQ and no
// tolerance, because a difference in the last bit already counts as a failure.
TEST_F(CacheAbilities, SumsAreFloat32InListOrder) {
  struct Case {
    const char* name;
    PetList pets;
    // Tells a null buff pointer apart from a buff list that is present, which an empty `buffs`
    // alone could not do.
    bool withBuffs;
    PetList buffs;
    float sum;
  };
  auto staticTwo = StaticDish("S2", 2.0f);
  // Carries both kinds of contribution, so one pet in the buff list exercises both additions in
  // SumOf.
  auto buffPet = PetWith("B", [&](Model::PetInfo& info) {
    AddAttackBuff(info, kDish, 1.0f);
    AddAttack(info, kDish, false, 0.5f);
  });
  auto dynamicOnly = PetWith("D", [&](Model::PetInfo& info) { AddAttack(info, kDish, false, 0.75f); });
  auto unconfigured = Card("Nobody");
  // The second row runs 0 + 2.0 = 2.0 for the equipped pet, then + 1.0 for the buff and + 0.5 for
  // the dynamic entry, making 3.5. The two rows with 1e8 hold the same three values in a different
  // order and must differ, 0 against 1, which fails as soon as the sum is widened or reordered.
  const std::vector<Case> cases = {
      {"nothing", {}, false, {}, 0.0f},
      {"static pet and a buff pet's buff and dynamic entry", {staticTwo}, true, {buffPet}, 3.5f},
      {"a dynamic entry counts only as a buff", {dynamicOnly}, false, {}, 0.0f},
      {"the same pet among the buffs", {}, true, {dynamicOnly}, 0.75f},
      {"null and unconfigured pets add nothing", {nullptr, unconfigured, staticTwo}, true, {nullptr}, 2.0f},
      // 0.1f + 0.2f = 0x1.33333p-2 exactly rounded, + 0.3f = 0x1.333334p-1.
      {"three tenths", {StaticDish("T1", 0.1f), StaticDish("T2", 0.2f), StaticDish("T3", 0.3f)}, false, {},
       0x1.333334p-1f},
      // 1e8 + 1 rounds back to 1e8 in float32: order decides.
      {"large first", {StaticDish("L1", 1e8f), StaticDish("L2", 1.0f), StaticDish("L3", -1e8f)}, false, {}, 0.0f},
      {"large cancelled first", {StaticDish("M1", 1e8f), StaticDish("M2", -1e8f), StaticDish("M3", 1.0f)}, false, {},
       1.0f},
  };
  for (const auto& c : cases) {
    const PetList* buffs = c.withBuffs ? &c.buffs : nullptr;
    EXPECT_EQ(GameDataCache::GetAbilitySumValue(kDish, c.pets, buffs), c.sum) << c.name;
    // The expected rate is the finished sum plus 1, so the "large first" row gives 1 here and not
    // 0.
    EXPECT_EQ(GameDataCache::GetAbilityRateValue(kDish, c.pets, buffs), 1.0f + c.sum) << c.name;
  }
  // Here the expected rates are literals rather than computed from the sum: 1 + (2.0 + 1.0 + 0.5)
  // = 4.5.
  EXPECT_EQ(GameDataCache::GetAbilityRateValue(kDish, {staticTwo}, Hold({buffPet})), 4.5f);
  // The sum 0x1.333334p-1 plus 1 fits a float exactly, so the only rounding in this value comes
  // from the sum itself.
  EXPECT_EQ(GameDataCache::GetAbilityRateValue(kDish, {StaticDish("R1", 0.1f), StaticDish("R2", 0.2f),
                                                       StaticDish("R3", 0.3f)}, nullptr),
            0x1.99999ap+0f);
}

// Pet `b` has only a dynamic entry. Equipped beside `a` it adds nothing and the sum stays 1.5; as
// a buff it brings 1.5 + 2.0 = 3.5.
TEST_F(CacheAbilities, DefendAbilitiesSumAlike) {
  auto a = PetWith("DA", [&](Model::PetInfo& info) { AddDefend(info, DefendAbilities::AdditionalHp, true, 1.5f); });
  auto b = PetWith("DB", [&](Model::PetInfo& info) { AddDefend(info, DefendAbilities::AdditionalHp, false, 2.0f); });
  EXPECT_EQ(GameDataCache::GetAbilitySumValue(DefendAbilities::AdditionalHp, {a, b}, nullptr), 1.5f);
  EXPECT_EQ(GameDataCache::GetAbilitySumValue(DefendAbilities::AdditionalHp, {a}, Hold({b})), 3.5f);
  EXPECT_TRUE(GameDataCache::HasAbility(DefendAbilities::AdditionalHp, PetList{}, Hold({b})));
  EXPECT_FALSE(GameDataCache::HasAbility(DefendAbilities::AdditionalHp, {b}, nullptr));
}

// Each kind of entry is tried in both lists: static ones count only when equipped, dynamic ones
// and buffs only in the buff list.
TEST_F(CacheAbilities, AbilityPresenceFollowsTheModeOfEachList) {
  auto staticPet = StaticDish("S", 2.0f);
  auto dynamicOnly = PetWith("D", [&](Model::PetInfo& info) { AddAttack(info, kDish, false, 0.5f); });
  auto buffOnly = PetWith("B", [&](Model::PetInfo& info) { AddAttackBuff(info, kDish, 1.0f); });
  // PetList{} is written out because a bare {} could also initialise a BattleSides, which the deck
  // overload takes.
  EXPECT_FALSE(GameDataCache::HasAbility(kDish, PetList{}, nullptr));
  EXPECT_TRUE(GameDataCache::HasAbility(kDish, {staticPet}, nullptr));
  // None of the three has a static entry, and the null pet must be passed over without a crash.
  EXPECT_FALSE(GameDataCache::HasAbility(kDish, {dynamicOnly, buffOnly, nullptr}, nullptr));
  EXPECT_TRUE(GameDataCache::HasAbility(kDish, PetList{}, Hold({dynamicOnly})));
  EXPECT_TRUE(GameDataCache::HasAbility(kDish, PetList{}, Hold({nullptr, buffOnly})));
  // A static entry is not found from the buff list, the mirror of the dynamic pet above.
  EXPECT_FALSE(GameDataCache::HasAbility(kDish, PetList{}, Hold({staticPet})));
}

TEST_F(CacheAbilities, ScoreRateIsOnePlusTheSum) {
  EXPECT_EQ(GameDataCache::GetScoreRate(PetList{}), 1.0f);
  // 1 + (0.1f + 0.2f + 0.3f) = 0x1.99999ap+0; starting the sum at 1 would
  // give 0x1.99999cp+0 instead.
  EXPECT_EQ(GameDataCache::GetScoreRate({Rated("A", 0.1f), nullptr, Rated("B", 0.2f), Rated("C", 0.3f)}),
            0x1.99999ap+0f);
  // A card without configuration adds nothing to the sum, so only the 1 remains.
  EXPECT_EQ(GameDataCache::GetScoreRate({Card("Nobody")}), 1.0f);
}

TEST_F(CacheAbilities, DeckOverloadsReadTheSidesPets) {
  for (const auto& [key, rate] : std::vector<std::pair<std::string, float>>{
           {"A1", 0.1f}, {"A2", 0.2f}, {"A3", 0.3f}, {"A4", 0.25f}})
    SetScoreRate(*AddPetInfo(key), rate);
  AddAttack(*AddPetInfo("Gold"), AttackAbilities::AddGoldRate, true, 0.5f);
  EventLogCache cache;
  cache.SetData(SaveWith({"A1", "A2", "A3", "A4", "Gold"}, 6));
  cache.ChangeCardDeck(Model::CardDeckTypes::A, Model::CardDeckTypes::B);
  // Deck B now holds A4 alone, so the two sides give different numbers and a mix-up of the decks
  // would show.
  cache.GetCardDeck(Model::CardDeckTypes::B)->Cards = {"A4", {}, {}, {}, {}, {}};

  // 1 + (0.1f + 0.2f) = 0x1.4cccccp+0.
  EXPECT_EQ(cache.GetScoreRate(BattleSides::Attack, 2), 0x1.4cccccp+0f);
  // A negative count is treated as 0, which leaves an empty list and a rate of 1.
  EXPECT_EQ(cache.GetScoreRate(BattleSides::Attack, -1), 1.0f);
  // The Gold card gives the attack side 1 + 0.5. The defend deck has only A4, which lacks the
  // ability, so its rate stays 1.
  EXPECT_EQ(cache.GetAbilityGoldRate(BattleSides::Attack), 1.5f);
  EXPECT_EQ(cache.GetAbilityGoldRate(BattleSides::Defend), 1.0f);
  EXPECT_TRUE(cache.HasAbility(AttackAbilities::AddGoldRate, BattleSides::Attack, true));
  // The entry was added as static, so asking for the dynamic mode must not find it.
  EXPECT_FALSE(cache.HasAbility(AttackAbilities::AddGoldRate, BattleSides::Attack, false));
  EXPECT_EQ(cache.GetScoreRate(BattleSides::Defend), 1.25f);
  EXPECT_EQ(cache.GetScoreRate(static_cast<BattleSides>(7)), 1.25f) << "any other side is the defend side";

  struct Case {
    int scoreBase;
    int score;
    int expected;
  };
  // A final score of 1200 is returned unchanged. Both 0 and -5 count as no final score, so the
  // base is rated: 1000 * 1.25 = 1250.
  for (const Case c : {Case{0, 1200, 1200}, Case{1000, 0, 1250}, Case{1000, -5, 1250}}) {
    auto high = std::make_shared<Model::PlayerHighScoreData>();
    high->ScoreBase = c.scoreBase;
    high->Score = c.score;
    EXPECT_EQ(cache.GetDefendScore(high), c.expected) << c.score;
  }
  EXPECT_EQ(cache.GetDefendScore(nullptr), 0);
}

TEST_F(CacheAbilities, TheStepLimitAddsTheAttackDecksStepsTruncated) {
  AddAttack(*AddPetInfo("S1"), AttackAbilities::AddSteps, true, 1.5f);
  AddAttack(*AddPetInfo("S2"), AttackAbilities::AddSteps, true, 1.75f);
  player->CharacterLevelConfigs[9]->GameStep = 20;
  EventLogCache cache;
  EXPECT_EQ(cache.GetPlayerGameStepLimit(true), 0) << "no save";
  cache.SetData(SaveWith({"S1", "S2"}, 6));
  EXPECT_EQ(cache.GetPlayerGameStepLimit(false), 20);
  // The steps are added before the cut: 3.25 becomes 3. Cutting each pet's share first would give
  // 1 + 1 = 2 and a limit of 22.
  EXPECT_EQ(cache.GetPlayerGameStepLimit(true), 20 + 3) << "1.5 + 1.75 truncated toward zero";
}

TEST_F(CacheAbilities, TheDefendScoreTruncatesTheFloatProduct) {
  // 1 + 0.0005f = 0x1.0020c4p+0; times 1000 = 1000.49994 in float32.
  SetScoreRate(*AddPetInfo("Tiny"), 0.0005f);
  EventLogCache cache;
  cache.SetData(SaveWith({"Tiny"}, 6));
  auto high = std::make_shared<Model::PlayerHighScoreData>();
  high->ScoreBase = 1000;
  // The rate is pinned on its own first, so a wrong score below can be told apart from a wrong
  // rate.
  EXPECT_EQ(cache.GetScoreRate(BattleSides::Defend), 0x1.0020c4p+0f);
  // No final score is set, so the base is rated, and the fraction of 1000.49994 is dropped.
  EXPECT_EQ(cache.GetDefendScore(high), 1000);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
