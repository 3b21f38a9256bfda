// The rules of pet cards by level: lookup caches, skill tables, ability and
// buff values, owned cards. Expected values are worked out by hand (floats
// rounded to 32 bits after each product, as the rules compute them).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/errors.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/pets_formatter.h"
#include "testing/scripted_random.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Model {
namespace {

using Ids = std::vector<std::string>;

// Builds a skill table from its items and base numbers. The bases are positional and default to 0,
// so a test spells out zeros up to the one it needs. Multiple and BuffDuration have no parameter
// here and are set on the returned object afterwards.
std::shared_ptr<SkillUpgradeInfo> Skills(std::vector<SkillUpgradeTypes> items, std::int32_t energy = 0,
                                         std::int32_t value = 0, std::int32_t attack = 0,
                                         std::int32_t groupAttack = 0, std::int32_t stickLength = 0) {
  auto s = std::make_shared<SkillUpgradeInfo>();
  s->Items = std::move(items);
  s->SkillEnergy = energy;
  s->SkillValue = value;
  s->Attack = attack;
  s->GroupAttack = groupAttack;
  s->StickLength = stickLength;
  return s;
}

// Gives each test a small world of its own: records filed in `data`, level tables and texts in
// maps, and two rates as plain fields. The installed readers capture `this` and look at those
// members at call time, so a test may change a table, a text or a rate halfway through and the
// next rule call sees the new value. The readers and the pet cache are static state shared with
// other tests, hence the cleanup in TearDown.
class PetRules : public ::testing::Test {
protected:
  // googletest runs this once per suite, and PetCaches inherits it. A run that covers both suites
  // therefore calls it twice in one process, so both calls here have to tolerate being repeated.
  static void SetUpTestSuite() {
    AddPetsModelTypes();
    ModelFormatter();
  }
  void SetUp() override { InstallReaders(); }
  void TearDown() override {
    // The reader lambdas hold a raw pointer to this fixture, which is destroyed right after
    // TearDown. Left installed, they would dangle for whatever asks next.
    PetConfigReaders::Install({});
    // Building from no rows empties the static cache, so pets of one test do not turn up in the
    // lists of the next.
    PetInfo::CreateCache({});
  }

  void InstallReaders() {
    PetConfigReaders readers;
    // A rarity the test gave no table answers null. Many cases rely on that, such as curves
    // without a shift and a maximum level of 0.
    readers.CardLevelUpTable = [this](RareValue rare) {
      const auto it = tables.find(rare);
      return it == tables.end() ? nullptr : it->second;
    };
    readers.StrengthenEffect = [this] { return strengthenRate; };
    // Integer division makes the bands: rank 99 gives 0 + 1 = 1 and rank 100 gives 1 + 1 = 2.
    readers.RankLevelOfRank = [](std::int32_t rank) { return rank / 100 + 1; };
    readers.GuildCardRequestRate = [this] { return guildRate; };
    readers.StrengthenCooldown = [](RareValue) { return 90; };
    // Three outcomes are kept apart: nullopt when the key has no entry, a null string when the
    // entry exists without text, and the text itself. The map's default comparison cannot look up
    // a string_view, so the key is copied into a std::string first.
    readers.ClientTextOf = [this](std::string_view key) -> std::optional<Vessa::NullableString> {
      const auto it = texts.find(std::string(key));
      if (it == texts.end()) return std::nullopt;
      return it->second;
    };
    PetConfigReaders::Install(std::move(readers));
  }

  // Files a curve under the key that entries name in LevelUps or ScoreRate. Its quality is fixed
  // at A, which is what the quality checks below expect whenever a curve is found.
  std::shared_ptr<ValueLevelUpInfo> Curve(const std::string& key, std::vector<float> values) {
    auto c = std::make_shared<ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    c->Quality = ValueLevelQuality::A;
    data.Add(key, c);
    return c;
  }
  // Makes one row per card count, with gold at 100 times the cards, so 10 cards cost 1000 gold.
  // The returned pointer is the one kept in `tables`: a test can still set flags or clear rows
  // through it and the rules will see that. A second call for the same rarity replaces the first
  // table.
  std::shared_ptr<CardLevelUpInfo> Table(RareValue rare, std::vector<std::int32_t> cardNums, std::int32_t start = 0) {
    auto t = std::make_shared<CardLevelUpInfo>();
    t->ArrayStartIndex = start;
    for (const std::int32_t n : cardNums) {
      auto row = std::make_shared<CardLevelUpItem>();
      row->CardNum = n;
      row->Gold = n * 100;
      t->LevelUps.push_back(row);
    }
    tables[rare] = t;
    return t;
  }
  // Files an enabled pet in the store, with the remaining fields at their defaults. It is not in
  // PetInfo's lookup lists; those are filled by CreateCache alone.
  std::shared_ptr<PetInfo> Pet(const std::string& key, RareValue rare = RareValue::Normal) {
    auto p = std::make_shared<PetInfo>();
    p->Enabled = true;
    p->Rare = rare;
    data.Add(key, p);
    return p;
  }
  // Does not check that the pet exists, which lets tests own a card of a pet that has no record.
  std::shared_ptr<PlayerPetItem> Card(const std::string& pet, std::int32_t level) {
    auto c = std::make_shared<PlayerPetItem>();
    c->Pet = pet;
    c->Level = level;
    return c;
  }

  Testing::FakeModelData data;
  std::map<RareValue, std::shared_ptr<CardLevelUpInfo>> tables;
  std::map<std::string, Vessa::NullableString> texts;
  float strengthenRate = 1.0f;
  std::optional<float> guildRate;
};

// ---- skill tables ----

TEST_F(PetRules, SkillTablesStepThroughTheirItemsAndReadTheLevelClamped) {
  using T = SkillUpgradeTypes;
  // Level 2 has applied the first item, level 3 the second, and so on. Energy takes one off, so it
  // goes from 3 to 2 at level 2; Attack adds one, so it goes from 1 to 2 at level 3. Group attack
  // at level n has already applied item n, so the third item shows at level 3 and not at level 4.
  auto s = Skills({T::Energy, T::Attack, T::GroupAttack}, /*energy*/ 3, 0, /*attack*/ 1, /*groupAttack*/ 2);
  struct Row {
    std::int32_t level, energy, attack, groupAttack;
  };
  // Energy and attack start from the base numbers; group attack's first
  // entry is already after the first step.
  const Row rows[] = {{1, 3, 1, 2}, {2, 2, 1, 2}, {3, 2, 2, 3}, {4, 2, 2, 3}, {9, 2, 2, 3},
                      {0, 3, 1, 2}, {-5, 3, 1, 2}, {INT32_MIN, 3, 1, 2}, {INT32_MAX, 2, 2, 3}};
  // Levels outside the table read its nearest end: 9 reads like the last level, 0 and -5 like
  // level 1. The INT32_MIN row matters because turning a level into an index by subtracting 1
  // before clamping would overflow.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(s->GetSkillEnergy(r.level), r.energy);
    EXPECT_EQ(s->GetAttack(r.level), r.attack);
    EXPECT_EQ(s->GetGroupAttack(r.level), r.groupAttack);
  }
}

TEST_F(PetRules, SkillNumbersNeverFallBelowZeroNorWrapAtTheTop) {
  using T = SkillUpgradeTypes;
  // Two Energy items on a base of 1 would run 1, 0, -1; the last is held at 0.
  auto energy = Skills({T::Energy, T::Energy}, /*energy*/ 1);
  EXPECT_EQ(energy->GetSkillEnergy(1), 1);
  EXPECT_EQ(energy->GetSkillEnergy(2), 0);
  EXPECT_EQ(energy->GetSkillEnergy(3), 0);

  // The floor applies to the base number too, not just to the steps: -4 reads as 0 at level 1
  // already.
  auto negative = Skills({T::None}, /*energy*/ -4, /*value*/ -2);
  EXPECT_EQ(negative->GetSkillEnergy(1), 0);
  EXPECT_EQ(negative->GetSkillValue(2), 0);

  // Both steps would add to INT32_MAX. The sum has to saturate, since signed overflow is
  // undefined.
  auto top = Skills({T::Value, T::Value}, 0, INT32_MAX);
  EXPECT_EQ(top->GetSkillValue(3), INT32_MAX);
}

TEST_F(PetRules, GroupAttackAndMultipleWithoutItemsAreZeroWhateverTheBase) {
  // Group attack and multiple have one entry per item and none for the base, so an empty item list
  // leaves nothing to read, whatever the base says. The buff duration does not depend on the items
  // and stays at 6 for every level tried.
  auto s = Skills({}, 0, 0, 0, /*groupAttack*/ 5);
  s->Multiple = 4;
  s->BuffDuration = 6;
  for (const std::int32_t level : {1, 2, 10}) {
    EXPECT_EQ(s->GetGroupAttack(level), 0);
    EXPECT_EQ(s->GetMultiple(level), 0);
    EXPECT_EQ(s->GetBuffDuration(level), 6);
  }
}

// ---- curves for a rarity ----

TEST_F(PetRules, CurvesOfARarityBeginAtItsStartIndex) {
  // The rarity's start index is added to the asked index, and the sum is held at the last value.
  // With start 2, index 0 reads 4 and index 1 reads 8. INT32_MAX plus 2 must not wrap on the way,
  // and ends at 16.
  auto curve = Curve("c", {1, 2, 4, 8, 16});
  // A table without rows is enough here, since the shift comes from its start index and not from
  // its rows.
  Table(RareValue::Epic, {}, /*start*/ 2);
  EXPECT_EQ(curve->GetValue(0, RareValue::Epic), 4.0f);
  EXPECT_EQ(curve->GetValue(1, RareValue::Epic), 8.0f);
  EXPECT_EQ(curve->GetValue(0, RareValue::Rare), 1.0f);  // no table: no shift
  EXPECT_EQ(curve->GetValue(INT32_MAX, RareValue::Epic), 16.0f);

  // An ability entry takes a level counted from 1, while the curve takes an index counted from 0.
  // For Epic, level 1 becomes index 0, and the start of 2 moves it to index 2, which is 4.
  AttackAbilityInfo entry;
  entry.LevelUps = "c";
  EXPECT_EQ(entry.GetValue(1), 1.0f);  // level 1 reads index 0
  EXPECT_EQ(entry.GetValue(1, RareValue::Epic), 4.0f);
  EXPECT_EQ(entry.GetValueQuality(), ValueLevelQuality::A);
  // A key that resolves to no curve gives an absent value and quality None instead of an error, so
  // callers can tell it from a real 0.
  entry.LevelUps = "missing";
  EXPECT_EQ(entry.GetValue(1), std::nullopt);
  EXPECT_EQ(entry.GetValueQuality(), ValueLevelQuality::None);
}

TEST_F(PetRules, RandomRangeDrawsOnlyWhenThereIsAChoice) {
  struct Row {
    std::int32_t min, max, expected;
    int draws;
  };
  // Equal bounds and reversed bounds both answer Min without touching the random source; 7 to 2
  // gives 7. Counting the draws matters because a needless draw would shift every later number of
  // a seeded sequence.
  for (const Row& r : {Row{5, 5, 5, 0}, Row{7, 2, 7, 0}, Row{1, 3, 1, 1}}) {
    ValueRangeInfo range;
    range.Min = r.min;
    range.Max = r.max;
    Testing::ScriptedRandom counting;  // answers each lower bound
    EXPECT_EQ(range.GetRandomValue(counting), r.expected);
    EXPECT_EQ(counting.Draws, r.draws);
  }
}

TEST_F(PetRules, TheSeededSourceStaysInsideItsBoundsAndDrawsOnceACall) {
  // Two generators with the same seed run side by side. `random` draws from the first, and the
  // second is stepped once per loop pass; if Next used more than one step, the two sequences would
  // drift apart and the equality below would fail.
  Vessa::Helpers::SeededRandom a(20261228), b(20261228);
  SeededModelRandom random(a);
  for (int i = 0; i < 200; ++i) {
    const std::int32_t v = random.Next(3, 7);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
    EXPECT_EQ(v, b.Range(3, 7));  // one generator step per call, no more
  }
  // The upper bound is exclusive, so Next(1) has 0 as its single possible answer.
  EXPECT_EQ(random.Next(1), 0);
  // Near the top the generator's float range rounds onto its end; the
  // answer stays below the bound.
  EXPECT_EQ(random.Next(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);
}

// ---- lookup caches ----

class PetCaches : public PetRules {
protected:
  using Rows = std::vector<std::pair<std::string, std::shared_ptr<PetInfo>>>;
  // Puts the same record both in the store and in the rows meant for CreateCache. The expected
  // lists follow the order of these calls. Since the record is returned by pointer, a test can set
  // its food, mode or flags afterwards, as long as it does so before CreateCache reads them.
  std::shared_ptr<PetInfo> Unlocked(Rows& rows, const std::string& id, std::int32_t charLevel, RareValue rare,
                                    std::int32_t rankLevel = 0) {
    auto p = Pet(id, rare);
    p->UnlockCharacterLevel = charLevel;
    p->UnlockRankLevel = rankLevel;
    rows.emplace_back(id, p);
    return p;
  }
};

TEST_F(PetCaches, LevelListsAreExactOrCumulativeWithTheLevelClamped) {
  Rows rows;
  Unlocked(rows, "a", 1, RareValue::Normal);
  Unlocked(rows, "b", 1, RareValue::Epic);
  Unlocked(rows, "c", 3, RareValue::Epic);
  Unlocked(rows, "none", 0, RareValue::Epic);  // no unlock level: in no level list
  PetInfo::CreateCache(rows);

  // The "In" lists hold the pets of exactly that level and do not clamp: levels 0, 2 and 4 have no
  // pet of their own and give empty lists.
  EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(1), (Ids{"a", "b"}));
  EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(2), Ids{});
  EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(3), Ids{"c"});
  EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(4), Ids{});
  EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(0), Ids{});
  struct Row {
    std::int32_t level;
    Ids all, epic;
  };
  // The "By" lists hold everything unlocked up to the level, which is clamped to the levels in
  // use. Level 2 has no pet of its own and so repeats level 1, 99 reads as 3, and 0 reads as 1
  // instead of coming back empty.
  const Row table[] = {{2, {"a", "b"}, {"b"}},          {3, {"a", "b", "c"}, {"b", "c"}},
                       {99, {"a", "b", "c"}, {"b", "c"}}, {0, {"a", "b"}, {"b"}},
                       {INT32_MIN, {"a", "b"}, {"b"}},     {INT32_MAX, {"a", "b", "c"}, {"b", "c"}}};
  for (const Row& r : table) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(r.level), r.all);
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(r.level, RareValue::Epic), r.epic);
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(r.level, RareValue::Legend), Ids{});
    // 9 is no rarity in use here. The lookup must answer an empty list instead of indexing past
    // its per-rarity storage.
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(r.level, static_cast<RareValue>(9)), Ids{});
  }
  EXPECT_EQ(PetInfo::GetPetsByRankLevel(5), Ids{});  // nobody has a rank level
}

TEST_F(PetCaches, PetsOutOfPlayAreInNoCacheYetComputerOpponentsStillJudgeThem) {
  Rows rows;
  Unlocked(rows, "live", 1, RareValue::Normal)->UnlockMode = CardUnlockMode::UnlockInCommonChest;
  // One pet is switched off and the other abandoned, so either flag alone is shown to keep a pet
  // out of the lists.
  auto off = Unlocked(rows, "off", 1, RareValue::Rare);
  off->Enabled = false;
  off->UnlockMode = CardUnlockMode::UnlockInCommonChest;
  auto gone = Unlocked(rows, "gone", 2, RareValue::Rare);
  gone->Abandoned = true;
  PetInfo::CreateCache(rows);

  EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(9), Ids{"live"});
  // No test line sets a food for this pet: EnergyBall is what a fresh record carries.
  EXPECT_EQ(PetInfo::GetPetsByFavFood(PetFoodType::EnergyBall), Ids{"live"});
  EXPECT_TRUE(PetInfo::IsUnlockableInCommonChest("live"));
  EXPECT_FALSE(PetInfo::IsUnlockableInCommonChest("off"));
  EXPECT_FALSE(PetInfo::GetPetKeyIsEnabled("gone"));
  EXPECT_TRUE(PetInfo::GetPetKeyIsEnabled("live"));
  // Rare from character level 3 (5 for a common-chest card), whatever the flags.
  EXPECT_TRUE(PetInfo::CanNpcUse("gone", 3));
  // Its unlock level is 1, yet 4 is refused: the common-chest floor for Rare decides here. The pet
  // being disabled plays no part in the answer.
  EXPECT_FALSE(PetInfo::CanNpcUse("off", 4));
  EXPECT_TRUE(PetInfo::CanNpcUse("off", 5));
}

TEST_F(PetCaches, FoodRankAndRebuildsReplaceTheContent) {
  Rows rows;
  Unlocked(rows, "s1", 1, RareValue::Normal, /*rank*/ 1)->FavorateFood = PetFoodType::Sushi;
  Unlocked(rows, "s2", 1, RareValue::Rare, /*rank*/ 2)->FavorateFood = PetFoodType::Sushi;
  Unlocked(rows, "g", 1, RareValue::Rare, /*rank*/ 3)->FavorateFood = PetFoodType::Gel;
  PetInfo::CreateCache(rows);
  // Pets sharing a food are listed together in row order, and a food nobody likes gives an empty
  // list.
  EXPECT_EQ(PetInfo::GetPetsByFavFood(PetFoodType::Sushi), (Ids{"s1", "s2"}));
  EXPECT_TRUE(PetInfo::ContainsFoodPet(PetFoodType::Gel, "g"));
  EXPECT_FALSE(PetInfo::ContainsFoodPet(PetFoodType::Gel, "s1"));
  EXPECT_EQ(PetInfo::GetPetsByFavFood(PetFoodType::Crab), Ids{});
  // The test's rank bands are a hundred wide: rank 150 is rank level 2.
  EXPECT_EQ(PetInfo::GetPetsByRank(150), (Ids{"s1", "s2"}));
  // The rank is first turned into a rank level by the installed reader, then used as a cumulative
  // bound, then narrowed by rarity. Rank 150 admits rank levels 1 and 2, of which s2 alone is
  // Rare.
  EXPECT_EQ(PetInfo::GetPetsByRank(150, RareValue::Rare), Ids{"s2"});
  EXPECT_EQ(PetInfo::GetPetsInRankLevel(3), Ids{"g"});

  // A rebuild starts from nothing instead of adding to what was there. The fixture's TearDown
  // depends on this.
  PetInfo::CreateCache({});
  EXPECT_EQ(PetInfo::GetPetsByFavFood(PetFoodType::Sushi), Ids{});
  EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(1), Ids{});
  EXPECT_EQ(PetInfo::GetPetsByRankLevel(1, RareValue::Rare), Ids{});
}

TEST_F(PetRules, ComputerOpponentsFieldRarerCardsFromHigherLevels) {
  // `below` and `from` are neighbouring levels, so each row pins the exact level at which the
  // answer flips.
  struct Row {
    RareValue rare;
    CardUnlockMode mode;
    std::int32_t unlock, below, from;  // false at `below`, true at `from`
  };
  // The level needed is the larger of the pet's unlock level and a floor set by rarity. The floors
  // are 3, 4 and 5 for Rare, Epic and Legend, and 2 higher when the card comes from common chests.
  // An Epic quest card unlocked at 9 thus needs 9, not 4, and a Normal card has no floor.
  const Row table[] = {
      {RareValue::Rare, CardUnlockMode::UnlockInCommonChest, 1, 4, 5},
      {RareValue::Epic, CardUnlockMode::UnlockInCommonChest, 1, 5, 6},
      {RareValue::Legend, CardUnlockMode::UnlockInCommonChest, 1, 6, 7},
      {RareValue::Rare, CardUnlockMode::UnlockInQuest, 1, 2, 3},
      {RareValue::Epic, CardUnlockMode::UnlockInQuest, 1, 3, 4},
      {RareValue::Legend, CardUnlockMode::None, 1, 4, 5},
      {RareValue::Normal, CardUnlockMode::UnlockInCommonChest, 8, 7, 8},  // only its unlock level
      {RareValue::Epic, CardUnlockMode::UnlockInQuest, 9, 8, 9},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(static_cast<int>(r.rare) * 10 + static_cast<int>(r.mode));
    auto p = Pet("p", r.rare);
    p->UnlockMode = r.mode;
    p->UnlockCharacterLevel = r.unlock;
    EXPECT_FALSE(PetInfo::CanNpcUse("p", r.below));
    EXPECT_TRUE(PetInfo::CanNpcUse("p", r.from));
    // Every row files its pet under the same key "p", so the store is emptied before the next one.
    data.Clear();
  }
  EXPECT_FALSE(PetInfo::CanNpcUse("nobody", 99));
}

TEST_F(PetRules, NamesComeFromTheTextsFiledUnderThePetKey) {
  // This is the one pet record in the test. The names for "blank" and "nulltext" are still found,
  // because the lookup by key goes to the texts and does not need a record.
  Pet("hero");
  texts["hero"] = std::string("Hero");
  texts["blank"] = std::string();
  texts["nulltext"] = std::nullopt;
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("hero")), "Hero");
  // An empty or null text is an entry that exists, so it gives an empty name. The "miss-text" form
  // is kept for keys with no entry.
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("blank")), "");
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("nulltext")), "");
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("stranger")), "miss-text:stranger");
  // Without a record there is no key to show, so question marks take its place.
  EXPECT_EQ(PetInfo::GetPetName(std::shared_ptr<PetInfo>()), "miss-text:???");
  // With no text reader installed the name falls back to the same "miss-text" form, so an unset
  // reader must be tested for before it is called.
  PetConfigReaders::Install({});
  EXPECT_EQ(PetInfo::GetPetName(Vessa::NullableString("hero")), "miss-text:hero");
}

TEST_F(PetRules, ValidityNamesTheFirstFaultFound) {
  struct Row {
    bool enabled, abandoned;
    Vessa::NullableString id;
    const char* message;  // null: valid
  };
  // The order of the checks is key first, then abandoned, then enabled. A pet that is both
  // disabled and abandoned reports the abandonment, and a missing or empty key is reported before
  // either flag.
  const Row table[] = {{true, false, "p1", nullptr},
                       {false, true, "p1", "Pet is abandoned : p1"},
                       {false, false, "p1", "Pet is not enabled : p1"},
                       {true, false, std::nullopt, "PetInfo key is not defined"},
                       {true, true, "", "PetInfo key is not defined"}};
  for (const Row& r : table) {
    PetInfo p;
    p.Enabled = r.enabled;
    p.Abandoned = r.abandoned;
    if (!r.message) {
      EXPECT_NO_THROW(p.AssertIsValid(r.id));
      continue;
    }
    try {
      p.AssertIsValid(r.id);
      // Reached when nothing was thrown. Without it a missing error would let the row pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const Vessa::InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  // A record the store did not load as a row has no data id.
  EXPECT_THROW(Pet("unlisted")->AssertIsValid(), Vessa::InvalidOperationException);
}

// ---- the card's numbers ----

TEST_F(PetRules, SkillNumbersAddTheSharedAndTheSideTable) {
  using T = SkillUpgradeTypes;
  // A card's number on one side is the shared table's number plus that side's own, both read at
  // the same level. At level 3 my side has 3 + 5 = 8 and the defender 3 + 6 = 9.
  auto p = Pet("p");
  p->Upgrades = Skills({T::Attack, T::Attack}, /*energy*/ 2, /*value*/ 1, /*attack*/ 1, 0, /*stick*/ 1);
  p->AttackUpgrades = Skills({T::Value}, 0, /*value*/ 3, /*attack*/ 5);
  p->DefendUpgrades = Skills({T::Attack, T::Attack}, 1, 0, /*attack*/ 4, 0, /*stick*/ 2);
  // Attack by level: shared 1,2,3; attack side 5,5,5; defend side 4,5,6.
  struct Row {
    std::int32_t level, mySide, defender;
  };
  for (const Row& r : {Row{1, 6, 5}, Row{2, 7, 7}, Row{3, 8, 9}, Row{7, 8, 9}}) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(p->GetAttack(r.level, PlayerSides::MySide), r.mySide);
    EXPECT_EQ(p->GetAttack(r.level, PlayerSides::DefenderSide), r.defender);
    // Asked without a side, the card answers the larger of the two. The rows cover both cases: my
    // side leads at level 1 with 6 against 5, the defender at level 3 with 9 against 8.
    EXPECT_EQ(p->GetAttack(r.level), std::max(r.mySide, r.defender));
    // A value that is neither side gives 0 instead of being taken for one of them.
    EXPECT_EQ(p->GetAttack(r.level, static_cast<PlayerSides>(2)), 0);
  }
  // Shared 1 plus attack side 3; the energy below is shared 2 plus defend side 1.
  EXPECT_EQ(p->GetSkillValue(1, PlayerSides::MySide), 4);
  EXPECT_EQ(p->GetSkillEnergy(1, PlayerSides::DefenderSide), 3);
  // Without a stick the card has no stick length on either side.
  EXPECT_EQ(p->GetStickLength(1, PlayerSides::MySide), 0);
  EXPECT_EQ(p->GetStickLength(1), 0);
  auto stick = std::make_shared<StickInfo>();
  stick->StickLength = 10;
  data.Add("stick", stick);
  p->PetAsStick = "stick";
  // The stick's own 10 is added to the tables: 10 + 1 shared for my side, and 10 + 1 + 2 for the
  // defender. The tables held the same numbers before, but they count only once the stick is
  // found.
  EXPECT_EQ(p->GetStickLength(1, PlayerSides::MySide), 11);
  EXPECT_EQ(p->GetStickLength(1, PlayerSides::DefenderSide), 13);
  EXPECT_EQ(p->GetStickLength(1), 13);
  EXPECT_EQ(p->GetStickLength(1, static_cast<PlayerSides>(-1)), 0);

  // Two tables near the top saturate instead of wrapping.
  p->Upgrades = Skills({}, 0, INT32_MAX);
  // The attack side still adds 3 to a shared INT32_MAX, so the addition itself has to saturate.
  EXPECT_EQ(p->GetSkillValue(1, PlayerSides::MySide), INT32_MAX);
}

TEST_F(PetRules, BuffValuesAreTheOwnSkillValueOrTheSticksAbility) {
  // A card has a buff either as its own AttackBuff or DefendBuff, worth the skill value of that
  // side, or through an ability of the stick it stands for.
  auto p = Pet("p", RareValue::Rare);
  p->AttackBuff = AttackAbilities::AddEnergy;
  p->DefendBuff = DefendAbilities::AdditionalHp;
  p->Upgrades = Skills({});  // skill value 0 on both sides
  // A buff worth 0 is still present. The optional keeps it apart from Taunt, which the card does
  // not have at all and which answers nullopt.
  EXPECT_EQ(p->GetBuffValue(AttackAbilities::AddEnergy, 1), std::optional<float>(0.0f));
  EXPECT_EQ(p->GetBuffValue(DefendAbilities::AdditionalHp, 1), std::optional<float>(0.0f));
  EXPECT_EQ(p->GetBuffValue(AttackAbilities::Taunt, 1), std::nullopt);
  EXPECT_FALSE(p->HasBuffAbility(AttackAbilities::Taunt));

  p->DefendUpgrades = Skills({}, 0, /*value*/ 7);
  EXPECT_EQ(p->GetBuffValue(DefendAbilities::AdditionalHp, 1), std::optional<float>(7.0f));

  Curve("taunt", {0.5f, 1.5f, 2.5f});
  Table(RareValue::Rare, {}, /*start*/ 1);
  auto stick = std::make_shared<StickInfo>();
  auto entry = std::make_shared<AttackAbilityInfo>();
  entry->Ability = AttackAbilities::Taunt;
  entry->LevelUps = "taunt";
  entry->StaticMode = true;
  stick->AttackAbilities.push_back(entry);
  data.Add("stick", stick);
  p->PetAsStick = "stick";
  // Level 1 of a Rare card whose curves start at 1: index 1.
  EXPECT_EQ(p->GetBuffValue(AttackAbilities::Taunt, 1), std::optional<float>(1.5f));
  EXPECT_TRUE(p->HasBuffAbility(AttackAbilities::Taunt));
  EXPECT_FALSE(p->HasPetAbility(AttackAbilities::Taunt, true));  // the stick's, not the card's
}

TEST_F(PetRules, AbilitiesAreFoundByAbilityAndStaticMode) {
  auto p = Pet("p");
  Curve("dyn", {2.0f, 3.0f});
  Curve("stat", {10.0f});
  // Two entries share one ability and differ in mode, so the mode has to take part in the search.
  // At level 2 the non-static one reads index 1, which is 3; the static curve has a single value
  // and is held at 10.
  for (auto [key, mode] : {std::pair{"dyn", false}, std::pair{"stat", true}}) {
    auto e = std::make_shared<DefendAbilityInfo>();
    e->Ability = DefendAbilities::AdditionalHp;
    e->LevelUps = key;
    e->StaticMode = mode;
    p->DefendAbilities.push_back(e);
  }
  EXPECT_EQ(p->GetAbilityValue(DefendAbilities::AdditionalHp, 2, false), std::optional<float>(3.0f));
  EXPECT_EQ(p->GetAbilityValue(DefendAbilities::AdditionalHp, 2, true), std::optional<float>(10.0f));
  EXPECT_EQ(p->GetAbilityValue(DefendAbilities::Taunt, 2, false), std::nullopt);
  EXPECT_TRUE(p->HasPetAbility(DefendAbilities::AdditionalHp, true));
  // Attack and defend abilities are kept in separate lists, and this pet has defend entries alone.
  EXPECT_FALSE(p->HasPetAbility(AttackAbilities::AddEnergy, false));
}

TEST_F(PetRules, ScoreRatesReadTheCurveAtTheCardLevelAndScaleWhenStrengthened) {
  auto p = Pet("p");
  p->ScoreRate = "score";
  Curve("score", {0.1f, 0.2f, 0.3f});
  strengthenRate = 1.5f;
  EXPECT_EQ(p->GetScoreRate(2, false), 0.2f);
  EXPECT_EQ(p->GetScoreRate(2, true), 0.300000011920928955078125f);  // 0.2f x 1.5f in float
  // Past the end of the curve the last value holds, so level 9 reads the third entry.
  EXPECT_EQ(p->GetScoreRate(9, false), 0.3f);
  p->ScoreRate = "none";
  // No curve is filed under this key. The rate is then 0, and strengthening multiplies nothing
  // into something.
  EXPECT_EQ(p->GetScoreRate(2, true), 0.0f);
}

TEST_F(PetRules, LevelTablesOfTheRarityGiveTheMaximumLevel) {
  auto p = Pet("p", RareValue::Legend);
  // Without a table for the rarity the answers are null, 0 and false; nothing throws.
  EXPECT_EQ(p->GetCardLevelUpInfo(), nullptr);
  EXPECT_EQ(p->GetLevelMax(), 0);
  EXPECT_FALSE(p->GuildCardRequestEnabled());
  Table(RareValue::Legend, {5, 10, 20})->GuildCardRequestEnabled = true;
  // The maximum level is the number of rows, not a number stored in them: three rows, level 3.
  EXPECT_EQ(p->GetLevelMax(), 3);
  EXPECT_TRUE(p->GuildCardRequestEnabled());
  EXPECT_TRUE(p->MatchFood(PetFoodType::EnergyBall));
  EXPECT_FALSE(p->MatchFood(PetFoodType::Crab));
  p->FavorateFood = PetFoodType::Any;
  // A pet whose own food is Any matches each of the food values from 0 to 7.
  for (int food = 0; food <= 7; ++food) EXPECT_TRUE(p->MatchFood(static_cast<PetFoodType>(food)));
}

// ---- owned cards ----

TEST_F(PetRules, ACardWithoutConfigurationAnswersNeutrally) {
  // The card names a pet with no record. Its getters must still answer, each with a value that
  // stands for nothing: the shield rate is 1, the guild request count is -1, sums and increments
  // are 0, and single ability or buff values are absent. AssertIsValid at the end is the one call
  // that throws.
  auto c = Card("nobody", 3);
  EXPECT_EQ(c->GetRare(), RareValue::Normal);
  EXPECT_EQ(c->GetFavFood(), PetFoodType::Any);
  EXPECT_EQ(c->GetUnlockMode(), CardUnlockMode::None);
  EXPECT_EQ(c->GetShieldAttackRate(PlayerSides::MySide), 1.0f);
  EXPECT_EQ(c->GetShieldAttackRate(PlayerSides::DefenderSide), 1.0f);
  EXPECT_EQ(c->GetGuildRequestCardCount(), -1);
  EXPECT_EQ(c->GetAttack(PlayerSides::MySide, 0), 0);
  EXPECT_EQ(c->GetStickLength(0), 0);
  EXPECT_EQ(c->GetLevelUpIncrement_SkillValue(PlayerSides::MySide), 0);
  EXPECT_EQ(c->GetScoreRate(), 0.0f);
  EXPECT_EQ(c->GetAbilityValue(AttackAbilities::AddEnergy), std::nullopt);
  EXPECT_EQ(c->GetAbilityValue(DefendAbilities::AddEnergy, false), std::nullopt);
  EXPECT_EQ(c->GetBuffValue(AttackAbilities::AddEnergy), std::nullopt);
  // The combined value is a plain sum, so a missing ability and a missing buff count as 0 here
  // instead of being absent.
  EXPECT_EQ(c->GetAbilityAndBuffValue(AttackAbilities::AddEnergy, false), 0.0f);
  EXPECT_EQ(c->GetAbilityQuality(AttackAbilities::AddEnergy), ValueLevelQuality::None);
  EXPECT_FALSE(c->HasPetBuffOrAbility(AttackAbilities::AddEnergy));
  EXPECT_FALSE(c->HasSkill(PlayerSides::MySide));
  EXPECT_FALSE(c->GetIsStick());
  EXPECT_FALSE(c->GetIsEnabled());
  EXPECT_FALSE(c->MatchCharacterLevel(99));
  EXPECT_FALSE(c->HasFeature(PetFeatures::Sword));
  EXPECT_TRUE(c->GetAttackAbilities().empty());
  EXPECT_EQ(c->GetNextLevel(), nullptr);
  EXPECT_EQ(c->GetLevelUp(), nullptr);
  EXPECT_EQ(c->GetStrengthenRing(), 0);
  c->UpdateCoolDownTimeStamp(Vessa::DateTime(2026, 1, 1));
  EXPECT_EQ(c->CDEndTimeStamp.Ticks(), 0);  // nothing to cool down from
  EXPECT_THROW(c->AssertIsValid(), Vessa::InvalidOperationException);
}

TEST_F(PetRules, ShieldRateCountsOnlyTheNonStaticEntryAndItsBuff) {
  auto p = Pet("p");
  Curve("half", {0.5f});
  auto e = std::make_shared<AttackAbilityInfo>();
  e->Ability = AttackAbilities::ShieldAttackRate;
  e->LevelUps = "half";
  // A static entry alone leaves the shield rate at 1, although the ability queries without a mode
  // do find it and read 0.5.
  e->StaticMode = true;
  p->AttackAbilities.push_back(e);
  auto c = Card("p", 1);
  EXPECT_EQ(c->GetShieldAttackRate(PlayerSides::MySide), 1.0f);
  EXPECT_EQ(c->GetAbilityValue(AttackAbilities::ShieldAttackRate), std::optional<float>(0.5f));
  EXPECT_EQ(c->GetAbilityQuality(AttackAbilities::ShieldAttackRate), ValueLevelQuality::A);
  EXPECT_TRUE(c->HasPetAbility(AttackAbilities::ShieldAttackRate));
  EXPECT_FALSE(c->HasPetAbility(AttackAbilities::ShieldAttackRate, false));

  // The entry is copied, not shared, so turning off the static mode of the copy leaves the first
  // entry static.
  auto dynamicEntry = std::make_shared<AttackAbilityInfo>(*e);
  dynamicEntry->StaticMode = false;
  p->AttackAbilities.push_back(dynamicEntry);
  p->AttackBuff = AttackAbilities::ShieldAttackRate;
  p->Upgrades = Skills({}, 0, /*value*/ 2);
  // 0.5 of the entry plus the buff's skill value 2.
  EXPECT_EQ(c->GetShieldAttackRate(PlayerSides::MySide), 2.5f);
  // Without a mode both entries are added, 0.5 + 0.5. The buff's 2 is not part of this number.
  EXPECT_EQ(c->GetAbilityValue(AttackAbilities::ShieldAttackRate), std::optional<float>(1.0f));
  // The entries and the buff belong to the attack side, so the defender keeps the rate of 1.
  EXPECT_EQ(c->GetShieldAttackRate(PlayerSides::DefenderSide), 1.0f);
}

TEST_F(PetRules, LevelUpRowsAreTheCostOfTheNextLevel) {
  Pet("p", RareValue::Rare);
  Table(RareValue::Rare, {5, 10, 20});  // rows 0..2, gold 100 x cards
  struct Row {
    std::int32_t level, cardNum, gold;
    bool hasNext, canLevelUp, canWithGold;
    std::int32_t levelUpCards;  // GetLevelUp's row
  };
  // A card at level n pays with row n, counted from 0: level 1 needs 10 cards and 1000 gold, and
  // having exactly that is enough. From level 3 on, and at -1, there is no next row and no amount
  // of cards or gold helps. GetLevelUp clamps instead, so level 7 shows the last row with 20 cards
  // and level -1 the first with 5.
  const Row table[] = {
      {1, 10, 1000, true, true, true, 10},  {1, 9, 1000, true, false, false, 10},
      {1, 10, 999, true, true, false, 10},  {2, 20, 2000, true, true, true, 20},
      {3, 99, 99999, false, false, false, 20}, {7, 99, 99999, false, false, false, 20},
      {0, 5, 500, true, true, true, 5},     {-1, 99, 99999, false, false, false, 5},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.level);
    auto c = Card("p", r.level);
    c->CardNum = r.cardNum;
    EXPECT_EQ(c->GetNextLevel() != nullptr, r.hasNext);
    // The form without an argument judges the cards alone; the one with gold needs both. With 10
    // cards and 999 gold they therefore disagree.
    EXPECT_EQ(c->CanLevelup(), r.canLevelUp);
    EXPECT_EQ(c->CanLevelup(r.gold), r.canWithGold);
    // Stops the test before the next line would read through a null row.
    ASSERT_NE(c->GetLevelUp(), nullptr);
    EXPECT_EQ(c->GetLevelUp()->CardNum, r.levelUpCards);
  }
}

TEST_F(PetRules, GuildRequestsAskForTheRoundedUpShareOfTheLevelRow) {
  Pet("p", RareValue::Epic);
  auto table = Table(RareValue::Epic, {4, 10, 7});
  auto c = Card("p", 1);  // row 1: 10 cards
  // -1 marks that requests are not possible at all, since an enabled request asks for at least 1
  // card.
  EXPECT_EQ(c->GetGuildRequestCardCount(), -1);  // requests not enabled
  table->GuildCardRequestEnabled = true;
  struct Row {
    std::optional<float> rate;
    std::int32_t level, expected;
  };
  // The count is the row's cards times the rate, rounded up and then kept between 1 and INT32_MAX.
  // A zero, negative or absent rate gives 1. The product must stay in float: in double, 10 x 0.1f
  // lies just above 1 and would round up to 2. 1e30f has to be limited before the conversion, as
  // casting a float beyond the int range is undefined.
  const Row rows[] = {{0.25f, 1, 3},  // ceil(2.5)
                      {0.0f, 1, 1},   {std::nullopt, 1, 1}, {0.5f, 9, 4},  // last row: ceil(3.5)
                      {0.1f, 1, 1},   // 10 x 0.1f is 1 in float
                      {-3.0f, 1, 1},  {1e30f, 1, INT32_MAX}};
  for (const Row& r : rows) {
    guildRate = r.rate;
    c->Level = r.level;
    EXPECT_EQ(c->GetGuildRequestCardCount(), r.expected) << r.rate.value_or(-1) << " " << r.level;
  }
  table->LevelUps.clear();
  guildRate = 3.0f;
  EXPECT_EQ(c->GetGuildRequestCardCount(), 3);  // no row: 1 card times the rate
}

TEST_F(PetRules, CooldownsRunAgainstTheGivenClock) {
  Pet("p");
  auto c = Card("p", 2);
  // The clock is an argument of every cooldown call, so a fixed moment makes the results exact and
  // independent of the machine's time.
  const Vessa::DateTime now(2026, 12, 28, 10, 0, 0);
  EXPECT_FALSE(c->IsInCD(now));  // never set
  c->UpdateCoolDownTimeStamp(now);  // the test's cooldown is 90 s
  EXPECT_EQ(c->CDStartTimeStamp, now);
  EXPECT_EQ(c->CDEndTimeStamp, now.AddSeconds(90));
  EXPECT_TRUE(c->IsInCD(now));
  EXPECT_TRUE(c->IsInCD(now.AddSeconds(89)));
  // The end itself is already outside the cooldown: 89 seconds in it still runs, 90 seconds in it
  // does not.
  EXPECT_FALSE(c->IsInCD(now.AddSeconds(90)));
  // Whole seconds, truncated toward zero on both sides of the end.
  EXPECT_EQ(c->GetCDRestSeconds(now.AddMilliseconds(100)), 89);
  // Half a second past the end is -0.5, which truncates to 0. A rest of 0 is thus not enough to
  // tell which side of the end the clock is on.
  EXPECT_EQ(c->GetCDRestSeconds(now.AddMilliseconds(90500)), 0);
  EXPECT_EQ(c->GetCDRestSeconds(now.AddSeconds(100)), -10);
  // Any type with this method can serve as the price source. It turns seconds of zero or less into
  // 0 itself, which is what gives 0 for the clock 210 seconds past the end.
  struct TwoDiamondsASecond {
    std::int32_t ConvertDiamondFromCDTime(std::int32_t seconds) const { return seconds <= 0 ? 0 : seconds * 2; }
  };
  // 60 seconds are left at 30 seconds in, at 2 diamonds each.
  EXPECT_EQ(c->GetClearCDDiamond(TwoDiamondsASecond{}, now.AddSeconds(30)), 120);
  EXPECT_EQ(c->GetClearCDDiamond(TwoDiamondsASecond{}, now.AddSeconds(300)), 0);
  // After clearing, the cooldown is over at the very moment of clearing, not a second later.
  c->ClearCoolDownTimeStamp(now.AddSeconds(5));
  EXPECT_FALSE(c->IsInCD(now.AddSeconds(5)));
  // A date near the end of the calendar keeps its end inside it.
  c->UpdateCoolDownTimeStamp(Vessa::DateTime::MaxValue());
  // Ninety seconds past the last date cannot be represented, so the end must be capped. Both sides
  // are divided down to whole seconds, which allows a difference below one second.
  EXPECT_EQ(c->CDEndTimeStamp.Ticks() / Vessa::TimeSpan::TicksPerSecond,
            Vessa::DateTime::MaxTicks / Vessa::TimeSpan::TicksPerSecond);
}

TEST_F(PetRules, ExtraCardsAreOfferedUntilTheirFlagIsTaken) {
  Pet("p", RareValue::Rare);
  auto table = Table(RareValue::Rare, {1});
  // Three different counts, so that a getter reading the wrong field shows up.
  table->SocialShareRewardCountNew = 3;
  table->SocialInviteRewardCount = 4;
  table->AdsAdditionalCount = 5;
  struct Row {
    bool shared, invited;
    std::int32_t share, invite, ads;
  };
  // The extra cards for adverts follow the shared flag, not the invited one: they drop to 0
  // together with the share reward and stay at 5 when only the invitation is used.
  for (const Row& r : {Row{false, false, 3, 4, 5}, Row{true, false, 0, 4, 0}, Row{false, true, 3, 0, 5},
                       Row{true, true, 0, 0, 0}}) {
    auto c = Card("p", 1);
    c->SocialSharedNewCard = r.shared;
    c->SocialInvited = r.invited;
    EXPECT_EQ(c->GetSocialShareRewardCountNew(), r.share);
    EXPECT_EQ(c->GetSocialInviteRewardCount(), r.invite);
    EXPECT_EQ(c->GetAdditionalAdsRewardCountNew(), r.ads);
  }
  EXPECT_EQ(Card("nobody", 1)->GetSocialInviteRewardCount(), 0);
}

TEST_F(PetRules, CardsReadTheirLevelPlusTheOffsetAndCompareWithTheNextLevel) {
  using T = SkillUpgradeTypes;
  auto p = Pet("p");
  // Both sides read this shared table. The defender adds its own single Attack step on top, which
  // is why the two sides' attack differs from level 2 on.
  p->Upgrades = Skills({T::Value, T::None, T::Value, T::Energy}, /*energy*/ 4, /*value*/ 1, /*attack*/ 2);
  p->DefendUpgrades = Skills({T::Attack});
  p->AttackSkill = AttackSkillTypes::Attack;
  auto c = Card("p", 2);
  // Skill value by level: 1, 2, 2, 3, 3.
  EXPECT_EQ(c->GetSkillValue(PlayerSides::MySide, 0), 2);
  // The second argument is added to the card's level: 2 + 2 reads level 4, and 2 - 1 reads level
  // 1.
  EXPECT_EQ(c->GetSkillValue(PlayerSides::MySide, 2), 3);
  EXPECT_EQ(c->GetSkillValue(PlayerSides::MySide, -1), 1);
  // An increment is the next level's number minus the present one. From level 2 to 3 the item is
  // None, so 2 - 2 = 0; from 3 to 4 it is 3 - 2 = 1.
  EXPECT_EQ(c->GetLevelUpIncrement_SkillValue(PlayerSides::MySide), 0);
  c->Level = 3;
  EXPECT_EQ(c->GetLevelUpIncrement_SkillValue(PlayerSides::MySide), 1);
  c->Level = 4;
  // The step from level 4 to 5 lowers energy from 4 to 3. Increments are signed, and a falling
  // cost shows as a negative number.
  EXPECT_EQ(c->GetLevelUpIncrement_SkillEnergy(PlayerSides::MySide), -1);
  // Defend side attack: 2 + (0, 1, 1...) against my side's 2.
  EXPECT_EQ(c->GetAttack(0), 3);
  EXPECT_EQ(c->GetLevelUpIncrement_Attack(PlayerSides::DefenderSide), 0);
  c->Level = 1;
  EXPECT_EQ(c->GetLevelUpIncrement_Attack(PlayerSides::DefenderSide), 1);
  // Level 1 plus INT32_MAX must saturate before it is clamped to the table's end.
  EXPECT_EQ(c->GetSkillValue(PlayerSides::MySide, INT32_MAX), 3);  // no overflow of the level
  EXPECT_TRUE(c->HasSkill(PlayerSides::MySide));
  EXPECT_FALSE(c->HasSkill(PlayerSides::DefenderSide));
  EXPECT_FALSE(c->HasSkill(static_cast<PlayerSides>(7)));  // any other side asks for the defend skill
}

TEST_F(PetRules, StrengtheningCountsAgainstTheLevelAndFeedsTheScoreRate) {
  auto p = Pet("p");
  p->ScoreRate = "score";
  Curve("score", {0.7f, 0.9f});
  strengthenRate = 0.5f;
  auto c = Card("p", 1);
  EXPECT_TRUE(c->CanStrengthen());
  // The times left are the level minus the times already used: 1 - 0 here, and 1 - 1 = 0 after one
  // use, when CanStrengthen turns false.
  EXPECT_EQ(c->GetRestStrengthenTimes(), 1);
  EXPECT_EQ(c->GetScoreRate(), 0.7f);
  c->Strengthen = 1;
  EXPECT_FALSE(c->CanStrengthen());
  EXPECT_EQ(c->GetRestStrengthenTimes(), 0);
  // One strengthening is enough for the card to pass itself as strengthened, and the rate from the
  // reader is then multiplied in.
  EXPECT_EQ(c->GetScoreRate(), 0.3499999940395355224609375f);  // 0.7f x 0.5f
  c->Level = INT32_MIN;
  c->Strengthen = INT32_MAX;
  EXPECT_EQ(c->GetRestStrengthenTimes(), INT32_MIN);  // saturated, not wrapped

  // A stick's reduction reads its curve at the card's level itself.
  Curve("reduce", {1.0f, 2.0f, 3.0f});
  StickInfo stick;
  stick.ReduceScore = "reduce";
  // Both values go back to ordinary ones first: any strengthening left on the card would bring the
  // 0.5 rate into the score used below. Level 1 reads index 1 of the curve, 2, unlike an ability
  // entry, which would read index 0.
  c->Level = 1;
  c->Strengthen = 0;
  EXPECT_EQ(stick.GetScoreReduce(*c), 1400.0f);  // (2 x 0.7f) x 1000 is 1400 in float
}

TEST_F(PetRules, CardValidityNamesTheCardKey) {
  auto p = Pet("p");
  // The store gives this record no data id, so calling the check on the pet without a key would
  // throw. The card passes its own pet key, which is why a valid card goes through and why the
  // messages below end in "p".
  EXPECT_NO_THROW(Card("p", 1)->AssertIsValid());
  p->Enabled = false;
  try {
    Card("p", 1)->AssertIsValid();
    ADD_FAILURE();
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Pet is not enabled : p");
  }
  // The pet is still disabled from the step above, and abandonment is named all the same.
  p->Abandoned = true;
  try {
    Card("p", 1)->AssertIsValid();
    ADD_FAILURE();
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Pet is abandoned : p");
  }
}

TEST_F(PetRules, OwnedSticksMatchTheirEntriesOnTheBuffMode) {
  auto stick = std::make_shared<StickInfo>();
  Curve("v", {1.0f, 2.0f, 3.0f});
  auto e = std::make_shared<DefendAbilityInfo>();
  e->Ability = DefendAbilities::Taunt;
  e->LevelUps = "v";
  e->StaticMode = true;
  stick->DefendAbilities.push_back(e);
  data.Add("s", stick);
  PlayerStickItem owned;
  owned.Stick = "s";
  owned.Level = 3;
  // Level 3 reads index 2 of the curve. Normal has no level table here, so no start index shifts
  // it.
  EXPECT_EQ(owned.GetStickDefendAbility(DefendAbilities::Taunt, RareValue::Normal, true), std::optional<float>(3.0f));
  EXPECT_EQ(owned.GetStickDefendAbility(DefendAbilities::Taunt, RareValue::Normal, false), std::nullopt);
  EXPECT_TRUE(owned.HasStickDefendAbility(DefendAbilities::Taunt, true));
  EXPECT_FALSE(owned.HasStickAttackAbility(AttackAbilities::Taunt, true));
  // A key with no stick behind it answers nullopt, the same as a stick without the ability.
  owned.Stick = "gone";
  EXPECT_EQ(owned.GetStickDefendAbility(DefendAbilities::Taunt, RareValue::Normal, true), std::nullopt);
}

}  // namespace
}  // namespace Vavovi::Model
