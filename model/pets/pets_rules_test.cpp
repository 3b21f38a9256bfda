// The hand-written rules of model/pets' records and the cases of their
// encodings that the family harness does not show. Expected values are
// worked out independently in 32-bit float (products rounded to float after
// each multiplication, in the order the curve rules give).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/types/binary_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/editable_maps.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/pets/pet_info.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/profession_records.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "testing/manual_device.h"

namespace Vavovi::Model {
namespace {

// Base fixture for the rule tests. ProfessionTables derives from it and inherits the suite set-up,
// so that set-up runs once for each of the two suites in the same process.
class PetsRules : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The types must be added before the formatter is constructed on the next line. In the second
    // suite to run the formatter already exists, and the call passes only because it returns
    // early.
    AddPetsModelTypes();
    ModelFormatter();
  }
  // Records name each other by string key, and the getters under test resolve those keys against
  // this data. GoogleTest builds a new fixture object for each test, so keys added in one test are
  // not carried into another.
  Testing::FakeModelData data;

  // Builds a curve and stores it under the key, so that other records can name it as well as use
  // the returned pointer. Without a base the multiplier stays 0, and the curve still answers its
  // own values.
  std::shared_ptr<ValueLevelUpInfo> Curve(const std::string& key, std::vector<float> values,
                                          Vessa::NullableString base = std::nullopt, float multiplier = 0) {
    auto c = std::make_shared<ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    c->BaseInfo = std::move(base);
    c->BaseMultiplier = multiplier;
    data.Add(key, c);
    return c;
  }
};

// Reads one T from the text through its registered type info, so the suite set-up must have run.
// Exceptions from the reader pass through, which the tests of refused types rely on.
template <class T>
std::shared_ptr<T> JsonRoundTrip(const std::string& json) {
  Vessa::JsonDataReader r(json);
  return ModelFormatter::TypeInfoOf<T>()->Read(&r).template GetRef<T>();
}

TEST_F(PetsRules, CurvesReadClampedIndexesAndScaleTheirBase) {
  Curve("plain", {1, 2, 3});
  Curve("empty", {});
  Curve("base", {10, 20});
  Curve("scaledOnly", {}, "base", 2);
  Curve("scaled", {1, 1, 2}, "base", 0.5f);
  // Index 5 shows that each curve clamps the requested index for itself: the curve's own list
  // gives entry 1, which is 1, and "scaled" gives entry 2, which is 2, so the result is 1 x 1 x 2
  // = 2. Passing on the already clamped index 1 would give 1. At index 0 the result is 1, where
  // following "base" as well would give 5.
  Curve("deep", {1, 1}, "scaled", 1);  // its base's own base is not followed
  Curve("badBase", {4, 5}, "notACurve", 3);
  // A record of another type under the base key counts as no base: "badBase" answers its plain 4
  // and 5, and the multiplier 3 is not applied.
  data.Add("notACurve", std::make_shared<StickInfo>());
  Curve("emptyBase", {7, 8, 9}, "empty", 2);

  struct Case {
    const char* Key;
    std::int32_t Index;
    float Value;
  };
  // Worked values: "scaledOnly" has no entries of its own, so index 9 clamps to 20 in the base and
  // gives 2 x 20 = 40. "scaled" at 2 is 2 x 0.5 x 20 = 20, its base index clamped to 1.
  // "emptyBase" gives 0, because a base without values contributes 0.
  const Case cases[] = {
      {"plain", -5, 1},       {"plain", 1, 2},       {"plain", 7, 3},     {"empty", 0, 0},  {"empty", -3, 0},
      {"scaledOnly", 0, 20},  {"scaledOnly", 9, 40}, {"scaled", 0, 5},    {"scaled", 1, 10}, {"scaled", 2, 20},
      {"deep", 0, 1},         {"deep", 5, 2},        {"badBase", 1, 5},   {"badBase", 9, 5}, {"emptyBase", 1, 0},
  };
  for (const Case& c : cases) {
    const auto curve = data.GetObject(c.Key, Vessa::TypeOf<ValueLevelUpInfo>()).GetRef<ValueLevelUpInfo>();
    EXPECT_EQ(curve->GetValue(c.Index), c.Value) << c.Key << " at " << c.Index;
  }
  // With a usable base the count is the base's: "scaled" has three entries but counts 2, and
  // "emptyBase" has three but counts 0. "badBase" falls back to its own 2.
  const std::pair<const char*, std::int32_t> counts[] = {
      {"plain", 3}, {"empty", 0}, {"scaledOnly", 2}, {"scaled", 2}, {"badBase", 2}, {"emptyBase", 0}};
  for (const auto& [key, count] : counts)
    EXPECT_EQ(data.GetObject(key, Vessa::TypeOf<ValueLevelUpInfo>()).GetRef<ValueLevelUpInfo>()->GetValueCount(), count)
        << key;
}

// LevelUps x BaseMultiplier first, then x base: the other order gives
// 0.021000001579523087 here.
TEST_F(PetsRules, CurveProductsAreTakenInFloatInTheirOrder) {
  Curve("base", {0.7f});
  const auto curve = Curve("c", {0.1f}, "base", 0.3f);
  // Compared bit by bit because the two orders of multiplication give neighbouring floats, one
  // unit in the last place apart, which a tolerant comparison would accept as equal.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(curve->GetValue(0)), 0x3cac0831u);
}

// The reduction is curve value x rate x 1000, rounded to an integer. A tie goes to the even
// neighbour, so 2.5 gives 2 while 3.5 gives 4; rounding halves up would give 3 for the first.
TEST_F(PetsRules, StickScoreReductionRoundsHalfToEven) {
  auto stick = std::make_shared<StickInfo>();
  // Without a curve the curve value is 1: rate x 1000 lands exactly on the
  // halves in float.
  const std::pair<float, std::int32_t> ties[] = {{0.0015f, 2}, {0.0025f, 2}, {0.0035f, 4}, {0.0045f, 4}, {0, 0}};
  for (const auto& [rate, expected] : ties) EXPECT_EQ(stick->GetScoreReduce(0, rate), expected) << rate;

  Curve("reduce", {0.5f, 0.7f});
  stick->ReduceScore = "reduce";
  EXPECT_EQ(stick->GetScoreReduce(1, 1.3f), 910);  // 909.99994 in float
  EXPECT_EQ(stick->GetScoreReduce(0, 0.005f), 2);  // 2.5 in float
  // Converting a float outside the int range is undefined behaviour in C++, so the result has to
  // be limited before the conversion, at both ends.
  EXPECT_EQ(stick->GetScoreReduce(0, 1e30f), std::numeric_limits<std::int32_t>::max()) << "saturates";
  EXPECT_EQ(stick->GetScoreReduce(0, -1e30f), std::numeric_limits<std::int32_t>::min()) << "saturates";
}

TEST_F(PetsRules, LinkGettersLookUpEveryCallAndRefuseAnotherType) {
  auto pet = std::make_shared<PetInfo>();
  EXPECT_EQ(pet->GetPetAsStickObject(), nullptr) << "null key";
  pet->PetAsStick = "";
  EXPECT_EQ(pet->GetPetAsStickObject(), nullptr) << "empty key";
  pet->PetAsStick = "k";
  Curve("k", {1});
  EXPECT_EQ(pet->GetPetAsStickObject(), nullptr) << "a curve under the key";
  auto stick = std::make_shared<StickInfo>();
  data.Add("k", stick);
  // The count is taken after the earlier calls, so the difference covers just the two getter calls
  // below. Each must cost one lookup; a remembered pointer would show as a smaller difference and
  // would also survive the Clear further down.
  const int before = data.Lookups();
  EXPECT_EQ(pet->GetPetAsStickObject(), stick);
  EXPECT_EQ(pet->GetPetAsStickObject(), stick);
  EXPECT_EQ(data.Lookups(), before + 2) << "nothing is cached";
  data.Clear();
  EXPECT_EQ(pet->GetPetAsStickObject(), nullptr);
}

TEST_F(PetsRules, PetsCountAsEnabledOnlyWhenNotAbandoned) {
  PetInfo pet;
  // Columns are Enabled, Abandoned and the expected answer, and the rows cover all four
  // combinations. Only Enabled without Abandoned gives true.
  const bool cases[][3] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
  for (const auto& c : cases) {
    pet.Enabled = c[0];
    pet.Abandoned = c[1];
    EXPECT_EQ(pet.IsEnabled(), c[2]) << c[0] << c[1];
  }
}

TEST_F(PetsRules, FeatureTestAnswersItsFlagAndNothingOutsideTheFlags) {
  PetFeatureItem all;
  // Sets every flag through the field list, so that the false answers below come from the number
  // asked for and not from a flag left unset.
  Vessa::ApplyFields([&](const auto&... f) { ((all.*f.Member = true), ...); }, PetFeatureItem::Fields());
  EXPECT_FALSE(all.HasFeature(PetFeatures::None));
  EXPECT_FALSE(all.HasFeature(static_cast<PetFeatures>(22))) << "a number read from data";
  EXPECT_FALSE(all.HasFeature(static_cast<PetFeatures>(-1)));
  // With a single flag set, a true answer for Potion and a false one for Sword show that each
  // feature reads its own member.
  PetFeatureItem one;
  one.IsPotion = true;
  EXPECT_TRUE(one.HasFeature(PetFeatures::Potion));
  EXPECT_FALSE(one.HasFeature(PetFeatures::Sword));
  one.IsBlackIron = true;
  EXPECT_TRUE(one.HasFeature(PetFeatures::BlackIron));
}

// Adds builders for the profession lookups. The values given to the abilities serve as labels: a
// test reads the value to tell which entry a table cell holds.
class ProfessionTables : public PetsRules {
protected:
  static std::shared_ptr<ProfessionAbilityInfo> Ability(ProfessionSlots slot, CharacterAbilities ability, int value) {
    auto a = std::make_shared<ProfessionAbilityInfo>();
    a->Slot = slot;
    a->Ability = ability;
    a->Value = value;
    return a;
  }
  static std::shared_ptr<ProfessionInfo> Profession(CardProfession p,
                                                    std::vector<std::shared_ptr<ProfessionAbilityInfo>> abilities) {
    auto info = std::make_shared<ProfessionInfo>();
    info->Profession = p;
    info->Abilities = std::move(abilities);
    return info;
  }
  // The tables are static, so they outlive the fixture and would carry one test's professions into
  // the next. Rebuilding from an explicit empty list empties them.
  void TearDown() override { ProfessionInfo::CreateCache(std::vector<std::shared_ptr<ProfessionInfo>>{}); }
};

TEST_F(ProfessionTables, FirstRecordOfAProfessionWinsAndLaterEntriesReplaceEarlierOnes) {
  const auto first = Profession(CardProfession::Warrior,
                                {Ability(ProfessionSlots::Top, CharacterAbilities::DishLength, 1),
                                 Ability(ProfessionSlots::Top, CharacterAbilities::StickTouch, 2),
                                 Ability(ProfessionSlots::Step, CharacterAbilities::DishLength, 3)});
  const auto second = Profession(CardProfession::Warrior, {Ability(ProfessionSlots::Match6, CharacterAbilities::Match6AddHp, 9)});
  // The null in the middle must be skipped without stopping the build. The second Warrior record
  // is then ignored as a whole, not merged into the first.
  ProfessionInfo::CreateCache({first, nullptr, second});

  EXPECT_EQ(ProfessionInfo::GetProfessionInfo(CardProfession::Warrior), first);
  // The first record fills Top and DishLength with 1, then Top and StickTouch with 2, then Step
  // and DishLength with 3. By ability DishLength ends at 3, and by slot Top ends at 2. The ability
  // list keeps all three entries in order, including the repeated DishLength.
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Warrior, CharacterAbilities::DishLength)->Value, 3);
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Warrior, ProfessionSlots::Top)->Value, 2);
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Warrior, CharacterAbilities::Match6AddHp), nullptr)
      << "the second record's abilities are not in the tables";
  EXPECT_EQ(ProfessionInfo::GetProfessionAbilities(CardProfession::Warrior),
            (std::vector<CharacterAbilities>{CharacterAbilities::DishLength, CharacterAbilities::StickTouch,
                                             CharacterAbilities::DishLength}));
  EXPECT_EQ(ProfessionInfo::GetProfessionInfo(CardProfession::Spell), nullptr);
  EXPECT_TRUE(ProfessionInfo::GetProfessionAbilities(CardProfession::Spell).empty());
  EXPECT_TRUE(ProfessionInfo::GetProfessionAbilityInfos(CardProfession::Spell).empty());

  ProfessionInfo::CreateCache({second});
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Warrior, CharacterAbilities::DishLength), nullptr)
      << "each rebuild starts empty";
}

// Data can name any number ("40" reads as 40): a number at or past a table's
// size indexes nothing and is logged.
TEST_F(ProfessionTables, NumbersOutsideTheTablesAreLeftOutAndLogged) {
  // Installed before the tables are built, since the warnings are logged during CreateCache.
  const auto device = Vessa::Testing::ManualDevice::Install();
  const auto wide = Profession(CardProfession::Energy,
                               {Ability(static_cast<ProfessionSlots>(10), CharacterAbilities::DishLength, 1),
                                Ability(ProfessionSlots::Top, static_cast<CharacterAbilities>(30), 2),
                                Ability(ProfessionSlots::Step, static_cast<CharacterAbilities>(-1), 3)});
  const auto outside = Profession(static_cast<CardProfession>(6), {Ability(ProfessionSlots::Top, CharacterAbilities::DishLength, 4)});
  ProfessionInfo::CreateCache({wide, outside});

  // An entry is indexed separately by slot and by ability, so one bad number costs it only that
  // table: the entry with slot 10 is still found through DishLength.
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Energy, CharacterAbilities::DishLength)->Value, 1);
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Energy, ProfessionSlots::Top)->Value, 2);
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Energy, ProfessionSlots::Step)->Value, 3);
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Energy, static_cast<CharacterAbilities>(30)), nullptr);
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(CardProfession::Energy, static_cast<ProfessionSlots>(10)), nullptr);
  EXPECT_EQ(ProfessionInfo::GetAbilityInfo(static_cast<CardProfession>(6), CharacterAbilities::DishLength), nullptr);
  // The record lookup is not limited by the table sizes, so profession 6 is found here although
  // its abilities are not.
  EXPECT_EQ(ProfessionInfo::GetProfessionInfo(static_cast<CardProfession>(6)), outside);
  const auto warnings = device->Logs(Vessa::LogMessageType::Warning);
  // Four numbers are out of range, one warning apiece: slot 10, ability 30, ability -1 and
  // profession 6.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].Message.ToDebugString().find("ProfessionInfo : "), std::string::npos);
  EXPECT_NE(warnings[0].Message.ToDebugString().find("slot 10"), std::string::npos) << warnings[0].Message.ToDebugString();
}

// The cells at each edge of both tables answer; one past any edge, on
// either side and in either dimension, answers null without reading outside.
TEST_F(ProfessionTables, LookupsOnePastEachEdgeAnswerNull) {
  constexpr auto P = [](int v) { return static_cast<CardProfession>(v); };
  constexpr auto A = [](int v) { return static_cast<CharacterAbilities>(v); };
  constexpr auto S = [](int v) { return static_cast<ProfessionSlots>(v); };
  const int lastP = ProfessionInfo::MaxProfessionCount - 1;
  const int lastA = ProfessionInfo::MaxAbilityCount - 1;
  const int lastS = ProfessionInfo::MaxSlotCount - 1;
  // Fills the first and the last cell of both tables. The ASSERT lines prove that these answer, as
  // the null results below would otherwise say nothing.
  ProfessionInfo::CreateCache({Profession(P(0), {Ability(S(0), A(0), 1)}),
                               Profession(P(lastP), {Ability(S(lastS), A(lastA), 2)})});
  ASSERT_NE(ProfessionInfo::GetAbilityInfo(P(0), A(0)), nullptr);
  ASSERT_NE(ProfessionInfo::GetAbilityInfo(P(0), S(0)), nullptr);
  ASSERT_NE(ProfessionInfo::GetAbilityInfo(P(lastP), A(lastA)), nullptr);
  ASSERT_NE(ProfessionInfo::GetAbilityInfo(P(lastP), S(lastS)), nullptr);

  struct Cell {
    int profession, index;
  };
  // Both numbers need their own check. In a table laid out row by row, profession -1 with ability
  // lastA + 1 adds up to the position of cell 0, 0, which is filled, so a check of the combined
  // position would return a record. The slot pair lastP + 1, -1 reaches the last cell in the same
  // way.
  const Cell byAbility[] = {{-1, 0}, {0, -1}, {lastP + 1, lastA}, {lastP, lastA + 1}, {-1, lastA + 1}};
  for (const Cell& c : byAbility) {
    EXPECT_EQ(ProfessionInfo::GetAbilityInfo(P(c.profession), A(c.index)), nullptr)
        << c.profession << ", ability " << c.index;
  }
  const Cell bySlot[] = {{-1, 0}, {0, -1}, {lastP + 1, lastS}, {lastP, lastS + 1}, {lastP + 1, -1}};
  for (const Cell& c : bySlot) {
    EXPECT_EQ(ProfessionInfo::GetAbilityInfo(P(c.profession), S(c.index)), nullptr)
        << c.profession << ", slot " << c.index;
  }
}

TEST_F(PetsRules, DecksAreSizedAndFilledFromAnotherDeck) {
  PlayerCardDeck deck;
  deck.Cards = {"a", "b"};
  deck.EnsurePetSize(6);
  EXPECT_EQ(deck.Cards, (std::vector<Vessa::NullableString>{"a", "b", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
  deck.Cards = {"1", "2", "3", "4", "5", "6", "7", "8"};
  deck.EnsurePetSize(6);
  EXPECT_EQ(deck.Cards.size(), 6u);
  EXPECT_EQ(deck.Cards.back(), "6");

  const std::vector<Vessa::NullableString> first = {"x", "y"};
  deck.Cards = {"a", std::nullopt, std::nullopt};
  // With 1 the set "a" is enough and the deck stays as it is. With 2 the null second entry makes
  // the whole deck be replaced, "a" included.
  deck.CheckFillCard(1, first);
  EXPECT_EQ(deck.Cards.size(), 3u) << "the first entry is set";
  deck.CheckFillCard(2, first);
  EXPECT_EQ(deck.Cards, first);
}

TEST_F(PetsRules, StarsAreReachedAtTheirScore) {
  LevelBasicInfo level;
  level.ScoreStar1 = 100;
  level.ScoreStar2 = 200;
  level.ScoreStar3 = 300;
  // Each threshold is inclusive, so 99 gives no star and 100 gives one. Scores beyond the third
  // threshold stay at 3.
  const std::pair<int, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {300, 3}, {5000, 3}};
  for (const auto& [score, stars] : cases) EXPECT_EQ(level.GetStars(score), stars) << score;
}

TEST_F(PetsRules, PieceKeysComeFromTheClampedLevelOrThePrimaryKey) {
  auto kind = std::make_shared<EditablePieceInfo>();
  kind->PrimaryPieceKey = "primary";
  EXPECT_EQ(kind->GetPieceKey(3), "primary") << "no level entries";
  for (const char* key : {"first", "", "third"}) {
    auto entry = std::make_shared<EditablePieceLevelUpInfo>();
    entry->PieceKey = key;
    kind->LevelUps.push_back(entry);
  }
  kind->LevelUps.push_back(nullptr);
  // Levels index the entries from 0 and are clamped first: -1 reads "first", and 7 reads the last
  // entry, which is null and so falls back to the primary key. The empty key at level 1 falls back
  // too.
  const std::pair<int, const char*> cases[] = {{-1, "first"}, {0, "first"}, {1, "primary"}, {2, "third"}, {3, "primary"}, {7, "primary"}};
  for (const auto& [level, key] : cases) EXPECT_EQ(kind->GetPieceKey(level), key) << level;

  EditablePieceItem item;
  item.PieceKey = "kind";
  item.Level = 2;
  // The item holds only the key of its kind and resolves it on the call, so the same item answers
  // once the kind has been added.
  EXPECT_EQ(item.GetPieceKey(), std::nullopt) << "no kind under the key";
  data.Add("kind", kind);
  EXPECT_EQ(item.GetPieceKey(), "third");
}

TEST_F(PetsRules, ConditionsOfTheEmptyKindAreNoCondition) {
  LevelConditionInfo info;
  EXPECT_FALSE(info.HasCondition());
  info.Condition = std::make_shared<LvCondition_Empty>();
  EXPECT_FALSE(info.HasCondition());
  info.Condition = std::make_shared<LvCondition_TimesBattle>();
  EXPECT_TRUE(info.HasCondition());
}

TEST_F(PetsRules, ConditionsTravelTypeTaggedAndRefuseAnUnknownOrForeignType) {
  const auto read = JsonRoundTrip<LevelConditionInfo>(
      R"({"Condition":{"@type":"Vavovi.Model.LvCondition_PetLevelReach","Pet":"cat","Level":4},"RewardType":"Gold"})");
  const auto* reach = dynamic_cast<const LvCondition_PetLevelReach*>(read->Condition.get());
  ASSERT_NE(reach, nullptr);
  EXPECT_EQ(reach->Pet, "cat");
  EXPECT_EQ(reach->Level, 4);
  EXPECT_EQ(read->RewardType, CurrencyTypes::Gold);

  // A bad type tag must fail the read. The second case names a registered type, so being known is
  // not enough; it must also be a condition.
  EXPECT_ANY_THROW(JsonRoundTrip<LevelConditionInfo>(R"({"Condition":{"@type":"Vavovi.Model.NoSuchCondition"}})"));
  EXPECT_ANY_THROW(JsonRoundTrip<LevelConditionInfo>(R"({"Condition":{"@type":"Vavovi.Model.PetInfo"}})"))
      << "a registered type that is no condition";
}

TEST_F(PetsRules, CookingSlotStatesReadOnlyTheirOwnSpelling) {
  EXPECT_EQ(JsonRoundTrip<CookingSlotItem>(R"({"State":"HasHotPot"})")->State, CookingSlotStates::HasHotPot);
  // Differs from the line above in the case of one letter. An unknown name does not throw but
  // leaves Empty, so a misspelling in data shows only as a wrong state.
  EXPECT_EQ(JsonRoundTrip<CookingSlotItem>(R"({"State":"HasHotpot"})")->State, CookingSlotStates::Empty);
}

// Caches beside the data fields take part in no operation: a clone into an
// existing target keeps the target's, a read starts without them.
TEST_F(PetsRules, CacheFieldsAreNeitherWrittenNorCloned) {
  auto chapter = std::make_shared<ChallengeChapterInfo>();
  chapter->TowerStackMax = 5;
  chapter->LevelCaches = {"a"};
  chapter->MatchableLevelCachesHash = {"a"};
  auto target = std::make_shared<ChallengeChapterInfo>();
  target->MatchableLevelCaches = {"kept"};
  Vessa::ObjectType::Clone(chapter, target, false);
  EXPECT_EQ(target->TowerStackMax, 5);
  EXPECT_EQ(target->MatchableLevelCaches, (std::vector<Vessa::NullableString>{"kept"}));
  EXPECT_TRUE(target->LevelCaches.empty());
  // The two still differ in their cache fields, so equality must compare the data fields alone.
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(chapter), Vessa::Boxed(target)));

  auto upgrades = std::make_shared<SkillUpgradeInfo>();
  upgrades->SkillValue = 3;
  upgrades->_init = true;
  upgrades->_skillValues = {3, 4};
  Vessa::BinaryDataWriter w;
  ModelFormatter::TypeInfoOf<SkillUpgradeInfo>()->Write(&w, Vessa::Boxed(upgrades));
  const auto bytes = w.ToBytes();
  Vessa::BinaryDataReader r(bytes);
  const auto back = ModelFormatter::TypeInfoOf<SkillUpgradeInfo>()->Read(&r).GetRef<SkillUpgradeInfo>();
  // The written object had both caches filled, so empty ones here show that neither went through
  // the bytes, while the equality below confirms that the data did.
  EXPECT_FALSE(back->_init);
  EXPECT_TRUE(back->_skillValues.empty());
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(back), Vessa::Boxed(upgrades)));
}

TEST_F(PetsRules, PlacedPieceCellsAreSingleBytes) {
  auto item = std::make_shared<EditablePieceItem>();
  item->U = 255;
  item->PieceKey = "p";
  Vessa::BinaryDataWriter w;
  ModelFormatter::TypeInfoOf<EditablePieceItem>()->Write(&w, Vessa::Boxed(item));
  // The whole list is compared because 255 followed by zeros could also begin a wider
  // little-endian number; the total of ten bytes rules that out.
  const std::vector<std::uint8_t> expected = {1, 1, 0, 'p', 255, 0, 0, 0, 0, 0};
  EXPECT_EQ(w.ToBytes(), expected);
}

}  // namespace
}  // namespace Vavovi::Model
