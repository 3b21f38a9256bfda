// The level condition kinds against a player's data: each kind's required
// and current numbers, the test and the progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_conditions.h"
#include "model/pets/pet_info.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {
namespace {

// A player's data as plain values.
struct FakeConditionData final : ILevelConditionData {
  // Tests set these members directly, and the overrides below hand them back without any
  // calculation of their own.
  std::int32_t Level = 0;
  std::int32_t Rank = 0;
  std::int32_t RankLevel = 0;
  // Makes GetRankLevel() throw, so that a test can follow the failure through a condition.
  bool RankLevelFails = false;
  std::vector<GameSystemEnum> Opened;
  // May hold null entries, as the conditions have to cope with them.
  std::vector<std::shared_ptr<PlayerPetItem>> Cards;
  std::vector<std::string> Deck;
  LevelConditionStats Counters;

  std::int32_t CharacterLevel() const override { return Level; }
  std::int32_t BattleRank() const override { return Rank; }
  std::int32_t GetRankLevel() const override {
    if (RankLevelFails) throw std::runtime_error("no rank table");
    return RankLevel;
  }
  bool IsGameSystemOpened(GameSystemEnum system) const override {
    return std::find(Opened.begin(), Opened.end(), system) != Opened.end();
  }
  std::shared_ptr<PlayerPetItem> GetPetItem(std::string_view key) const override {
    // Null entries are skipped before Pet is read. A card whose Pet is null matches no key, and
    // the first match wins if a pet is listed twice.
    for (const auto& c : Cards)
      if (c && c->Pet == key) return c;
    return nullptr;
  }
  const std::vector<std::shared_ptr<PlayerPetItem>>& Pets() const override { return Cards; }
  bool IsPetEquiped(std::string_view key) const override {
    // An empty key is never equipped, even if the deck itself held an empty string.
    return !key.empty() && std::find(Deck.begin(), Deck.end(), key) != Deck.end();
  }
  LevelConditionStats Stats() const override { return Counters; }
};

std::shared_ptr<PlayerPetItem> Card(const std::string& pet, std::int32_t level) {
  auto c = std::make_shared<PlayerPetItem>();
  c->Pet = pet;
  c->Level = level;
  return c;
}

// Returns the base pointer so that conditions of different kinds fit into one table. The fill
// function runs on the concrete type first, because the base pointer no longer gives access to
// fields such as Times. Without one the defaults stay; the check is needed because calling an
// empty std::function throws.
template <class T>
std::shared_ptr<LevelCondition> Make(const std::function<void(T&)>& fill = {}) {
  auto c = std::make_shared<T>();
  if (fill) fill(*c);
  return c;
}

// Shares one player and one small pet store between the tests. GoogleTest builds a new fixture
// object for each test, so a test may change the player without affecting the others.
class LevelConditionRules : public ::testing::Test {
protected:
  // Runs once for the suite, not before each test: the pets types are added first, then the
  // formatter is requested.
  static void SetUpTestSuite() {
    AddPetsModelTypes();
    ModelFormatter();
  }
  void SetUp() override {
    // Two rare pets let the rare count reach 2, which a mere yes/no answer could not produce. The
    // epic pet is in the store but gets no card below, so it serves as the known pet that is not
    // owned.
    for (auto [key, rare] : {std::pair{"normal", RareValue::Normal}, std::pair{"rare", RareValue::Rare},
                             std::pair{"rare2", RareValue::Rare}, std::pair{"epic", RareValue::Epic},
                             std::pair{"legend", RareValue::Legend}}) {
      auto info = std::make_shared<PetInfo>();
      info->Rare = rare;
      store.Add(key, info);
    }
    // A damaged save: a null entry and a card naming no pet, which count for
    // no rarity.
    player.Cards = {Card("normal", 3), Card("rare", 12), nullptr, Card("rare2", 7), Card("legend", 5),
                    Card("unknown", 2)};
    player.Level = 17;
    player.Rank = 1450;
    player.RankLevel = 4;
    player.Opened = {GameSystemEnum::ChallengeCat};
    player.Deck = {"rare", "legend"};
    // Filled by position, so the values depend on the member order of LevelConditionStats. All
    // eight differ, so a condition that reads the wrong counter fails its row: 10 is for battles,
    // 6 for wins, 2 for three-star wins, then 31, 4 and 9 for hotpots obtained, grabbed and
    // cooked, and 1 and 0 for big ones obtained and grabbed.
    player.Counters = {10, 6, 2, 31, 4, 9, 1, 0};
  }
  Testing::FakeModelData store;
  FakeConditionData player;
};

TEST_F(LevelConditionRules, EachKindReadsItsNumberOfThePlayersData) {
  struct Case {
    const char* kind;
    std::shared_ptr<LevelCondition> condition;
    std::int32_t required;
    std::int32_t current;
  };
  // The expected numbers follow from SetUp(). Six card entries less the null one make 5 owned,
  // including "unknown", which has no rarity. The highest level is 12, from "rare". In the deck
  // case five listings are required, and "rare" twice plus "legend" once make 3.
  const Case cases[] = {
      {"empty", Make<LvCondition_Empty>(), 1, 1},
      {"character level", Make<LvCondition_CharacterLevel>([](auto& c) { c.Level = 20; }), 20, 17},
      {"pet level of an owned card", Make<LvCondition_PetLevelReach>([](auto& c) { c.Pet = "rare"; c.Level = 10; }), 10, 12},
      {"pet level of a card not owned", Make<LvCondition_PetLevelReach>([](auto& c) { c.Pet = "epic"; c.Level = 1; }), 1, 0},
      {"pet level without a key", Make<LvCondition_PetLevelReach>([](auto& c) { c.Level = 1; }), 1, 0},
      {"pet owned", Make<LvCondition_PetObtain>([](auto& c) { c.Pet = "legend"; }), 1, 1},
      {"pet not owned", Make<LvCondition_PetObtain>([](auto& c) { c.Pet = "epic"; }), 1, 0},
      {"pet with an empty key", Make<LvCondition_PetObtain>([](auto& c) { c.Pet = ""; }), 1, 0},
      {"cards owned, null entry left out", Make<LvCondition_PetsObtain>([](auto& c) { c.Times = 5; }), 5, 5},
      {"rare cards", Make<LvCondition_PetsRareObtain>([](auto& c) { c.Times = 3; }), 3, 2},
      {"epic cards", Make<LvCondition_PetsEpicObtain>([](auto& c) { c.Times = 1; }), 1, 0},
      {"legend cards", Make<LvCondition_PetsLegendObtain>([](auto& c) { c.Times = 1; }), 1, 1},
      {"highest card level", Make<LvCondition_PetsMaxLevel>([](auto& c) { c.Times = 12; }), 12, 12},
      {"cards in the attack deck, each listing counted",
       Make<LvCondition_PetsEquip>([](auto& c) { c.Pets = {"rare", "normal", "rare", std::nullopt, "legend"}; }), 5, 3},
      {"no cards to equip", Make<LvCondition_PetsEquip>(), 0, 0},
      {"rank level", Make<LvCondition_RankLevel>([](auto& c) { c.Level = 5; }), 5, 4},
      {"rank value", Make<LvCondition_RankValue>([](auto& c) { c.Rank = 1400; }), 1400, 1450},
      {"system open", Make<LvCondition_SystemOpen>([](auto& c) { c.System = GameSystemEnum::ChallengeCat; }), 1, 1},
      {"system closed", Make<LvCondition_SystemOpen>([](auto& c) { c.System = GameSystemEnum::ProtectCat; }), 1, 0},
      {"battles", Make<LvCondition_TimesBattle>([](auto& c) { c.Times = 10; }), 10, 10},
      {"wins", Make<LvCondition_TimesBattleWin>([](auto& c) { c.Times = 7; }), 7, 6},
      {"three-star wins", Make<LvCondition_TimesBattleWinStar3>([](auto& c) { c.Times = 2; }), 2, 2},
      {"hotpots obtained", Make<LvCondition_TimesHotpotObtain>([](auto& c) { c.Times = 30; }), 30, 31},
      {"hotpots grabbed", Make<LvCondition_TimesHotpotGrab>([](auto& c) { c.Times = 5; }), 5, 4},
      {"hotpots cooked", Make<LvCondition_TimesHotpotCook>([](auto& c) { c.Times = 9; }), 9, 9},
      {"big hotpots obtained", Make<LvCondition_TimesBigHotpotObtain>([](auto& c) { c.Times = 1; }), 1, 1},
      {"big hotpots grabbed", Make<LvCondition_TimesBigHotpotGrab>([](auto& c) { c.Times = 1; }), 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.condition->GetNumRequired(player), c.required) << c.kind;
    EXPECT_EQ(c.condition->GetNumCurrent(player), c.current) << c.kind;
    // The expected outcome is worked out from the row's own two numbers, so a row cannot
    // contradict itself. The streamed name tells which row failed.
    EXPECT_EQ(c.condition->TestCondition(player), c.current >= c.required) << c.kind;
  }
}

TEST_F(LevelConditionRules, WithoutCardsTheHighestLevelIsZero) {
  player.Cards.clear();
  // Times is 0 so that the highest level of an empty collection, also 0, just meets it.
  const auto max = Make<LvCondition_PetsMaxLevel>([](auto& c) { c.Times = 0; });
  EXPECT_EQ(max->GetNumCurrent(player), 0);
  EXPECT_TRUE(max->TestCondition(player));
  player.Cards = {Card("normal", -4)};  // a damaged card still is the highest
  // A maximum that started from 0 would give 0 here and hide the card's real level.
  EXPECT_EQ(max->GetNumCurrent(player), -4);
}

TEST_F(LevelConditionRules, ProgressIsTheClampedQuotientOfTheTwoNumbers) {
  struct Case {
    std::int32_t times;
    std::int32_t battles;
    float rate;
  };
  // 9 of 4 would be 2.25 and is cut to 1; -2 of 3 is raised to 0; a required number of 0 or less
  // gives 0 in these rows. The expected values 0, 0.25 and 1 are exact in float, which is why
  // plain equality works.
  for (const Case& c : {Case{0, 0, 0.0f}, Case{4, 9, 1.0f}, Case{4, 1, 0.25f}, Case{3, -2, 0.0f}, Case{-5, 0, 0.0f}}) {
    // The condition reads the counter when it is asked, so changing the player on each pass is
    // enough.
    player.Counters.BattleTimes = c.battles;
    const auto condition = Make<LvCondition_TimesBattle>([&](auto& k) { k.Times = c.times; });
    EXPECT_EQ(condition->GetRate(player), c.rate) << c.times << "/" << c.battles;
  }
  // One of one is full progress, in contrast to the 0 of 0 row above, which gives 0.
  EXPECT_EQ(Make<LvCondition_Empty>()->GetRate(player), 1.0f);
}

TEST_F(LevelConditionRules, TheRankLevelsFailureReachesTheCaller) {
  player.RankLevelFails = true;
  const auto condition = Make<LvCondition_RankLevel>([](auto& c) { c.Level = 1; });
  // The exception starts in GetRankLevel() and has to pass through GetNumCurrent() and
  // TestCondition() unchanged; a fallback number on the way would make this fail.
  EXPECT_THROW(condition->TestCondition(player), std::runtime_error);
  // The switch is still on here: this kind reads BattleRank(), which does not depend on it.
  EXPECT_EQ(Make<LvCondition_RankValue>()->GetNumCurrent(player), 1450) << "the rank value needs no table";
}

}  // namespace
}  // namespace Vavovi::Model
