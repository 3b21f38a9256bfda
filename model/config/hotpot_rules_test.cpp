// The hotpot caches and the picks made from them: by weight, by rarity
// rates, uniformly, by type, the reward pools by rank level and new slots.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/foundation/seeded_random.h"
#include "model/config/config_test_support_test.h"
#include "model/config/hotpot_rarity.h"
#include "model/pets/hotpot_rules.h"
#include "testing/scripted_random.h"

namespace Vavovi::Model {
namespace {

using Testing::ScriptedRandom;

// Fixture that writes kinds as table text, loads them through the real data store and builds the
// caches from it. Store and caches are shared by all tests, so they are emptied around each one.
class HotpotRulesTest : public Testing::ConfigTest {
protected:
  void SetUp() override {
    ConfigTest::SetUp();
    Vessa::DataStorage::Clear(true);
  }
  void TearDown() override {
    Vessa::DataStorage::Clear(true);
    // Must follow the Clear: rebuilding from the empty store drops this test's kinds, which the
    // caches would otherwise carry into the next test.
    CreateHotpotCaches();
    ConfigTest::TearDown();
  }
  // A row of the hotpot table; Load() puts the rows into the data store.
  void Kind(const std::string& key, float weight, const char* rare, const char* type = "Card",
            std::int32_t cooking = 60) {
    // Only queues the row. LocalId counts from 1 in the order of the calls, which keeps it
    // distinct within the table.
    rows.push_back(R"({"Key":")" + key + R"(","LocalId":")" + std::to_string(rows.size() + 1) +
                   R"(","Component":[{"@type":"Vavovi.Model.HotpotInfo","Type":")" + type + R"(","Rare":")" + rare +
                   R"(","CookingDuration":)" + std::to_string(cooking) + R"(,"RandomWeight":)" +
                   std::to_string(weight) + "}]}");
    keys.push_back(key);
  }
  void Load() {
    std::string table = R"({"DataCollection":[{"Key":"Hotpots","TableId":"H","Data":[)";
    for (std::size_t i = 0; i < rows.size(); ++i) table += (i ? "," : "") + rows[i];
    Vessa::DataStorage::Load(table + "]}]}", Vessa::DataConflictMode::Override);
    for (const auto& key : keys) {
      const auto info = Vessa::DataStorage::GetObject<HotpotInfo>(key);
      ASSERT_TRUE(info) << key;
      // The store gives each record an id of its own, different from the row key, so both
      // directions are kept: ids for reading results and idOf for passing arguments.
      const auto id = Vessa::DataStorage::GetDataId(Vessa::Boxed(info));
      ASSERT_TRUE(id) << key;
      ids[*id] = key;
      idOf[key] = *id;
      // The caches hand out ids, so the kind is also registered under its id, the form in which
      // MakeHotpotSlot receives it.
      data.Add(*id, info);
    }
    // Comes last, since the caches take in what the store holds at this moment; a later Kind stays
    // invisible until Load runs again.
    CreateHotpotCaches();
  }
  // K1, K2, K3 of weights 1, 0, 3: Normal, Epic, Rare.
  void ThreeKinds() {
    Kind("K1", 1, "Normal", "Gold");
    Kind("K2", 0, "Epic", "Ring");
    // 601 is odd on purpose of the slot test: at time scale 2 it leaves a fraction to truncate.
    Kind("K3", 3, "Rare", "Gold", 601);
    Load();
  }
  // The cache holds data ids; the tests speak of row keys.
  Vessa::NullableString KeyOf(const Vessa::NullableString& id) {
    if (!id) return std::nullopt;
    // An id that no row explains is shown with a "?" in front, so a failed comparison names it.
    // Testing contains first also keeps operator[] from inserting an empty entry.
    return ids.contains(*id) ? ids[*id] : "?" + *id;
  }
  std::vector<std::string> Keys(const HotpotCache& cache) {
    std::vector<std::string> out;
    for (const auto& [id, info] : cache.Cache()) out.push_back(*KeyOf(id));
    return out;
  }
  std::vector<std::string> rows, keys;
  std::map<std::string, std::string> ids, idOf;
};

TEST_F(HotpotRulesTest, CachesHoldTheKindsByWeightAndRarity) {
  ThreeKinds();
  EXPECT_EQ(Keys(HotpotCaches::All()), (std::vector<std::string>{"K1", "K2", "K3"}));
  // K2 weighs 0 and is therefore missing here, but it stays in the cache of all kinds and in that
  // of its rarity.
  EXPECT_EQ(Keys(HotpotCaches::Available()), (std::vector<std::string>{"K1", "K3"}));
  EXPECT_FLOAT_EQ(HotpotCaches::Available().AllWeight(), 4);
  EXPECT_EQ(Keys(*HotpotCaches::ByRarity(RareValue::Epic)), (std::vector<std::string>{"K2"}));
  // A known rarity without kinds has an empty cache, while a value outside the rarities has none
  // at all and gives null, so the pointer needs a check before use.
  EXPECT_EQ(Keys(*HotpotCaches::ByRarity(RareValue::Legend)), (std::vector<std::string>{}));
  EXPECT_EQ(HotpotCaches::ByRarity(static_cast<RareValue>(4)), nullptr);

  Vessa::DataStorage::Clear(true);
  CreateHotpotCaches();
  EXPECT_TRUE(HotpotCaches::All().Cache().empty()) << "the rebuild starts empty";
  EXPECT_EQ(HotpotCaches::All().AllWeight(), 0);
}

TEST_F(HotpotRulesTest, AWeightedPickWalksTheWeightsInOrder) {
  ThreeKinds();
  // K1 owns [0, 1) and K3 owns [1, 4). A draw of 4, the full weight, is past the last kind and
  // picks none; a negative draw falls to the first.
  const std::vector<std::pair<float, Vessa::NullableString>> cases = {
      {0.0f, "K1"}, {0.99f, "K1"}, {1.0f, "K3"}, {3.99f, "K3"}, {4.0f, std::nullopt}, {-0.5f, "K1"}};
  for (const auto& [r, key] : cases) EXPECT_EQ(KeyOf(PickHotpotKey(HotpotCaches::Available(), r)), key) << r;

  ScriptedRandom rnd;
  rnd.Floats = {0.3f};  // r = 1.2
  EXPECT_EQ(KeyOf(GetRandomHotpotKey(rnd, HotpotCaches::Available())), "K3");
  EXPECT_EQ(rnd.Draws, 1);
}

TEST_F(HotpotRulesTest, ARarityWhoseKindsWeighNothingPicksNone) {
  ThreeKinds();
  ScriptedRandom rnd;
  rnd.Floats = {0.5f};
  EXPECT_EQ(KeyOf(GetRandomHotpotKey(rnd, RareValue::Epic)), std::nullopt);
  EXPECT_EQ(KeyOf(GetRandomHotpotKey(rnd, RareValue::Legend)), std::nullopt);
  rnd.Floats = {0.9f};  // every kind, weights 1 + 0 + 3: r = 3.6
  // A rarity outside the known ones falls back to all kinds. 3.6 - 1 = 2.6 passes K2, which weighs
  // 0, and is below K3's 3.
  EXPECT_EQ(KeyOf(GetRandomHotpotKey(rnd, static_cast<RareValue>(7))), "K3");
  // Each of the three picks took one number, including the two that found no kind, so an empty
  // result does not shift the numbers that follow.
  EXPECT_EQ(rnd.Draws, 3);
}

TEST_F(HotpotRulesTest, RatesPickARarityThenAKind) {
  ThreeKinds();
  struct Case {
    float N, R, SR, SSR;
    std::vector<float> Draws;
    Vessa::NullableString Key;
  };
  // The first float chooses the rarity and the second the kind within it; when the rates are all 0
  // there is a single float, scaled by the available weight of 4.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, {0.1f}, "K1"},          // no rates: the available kinds, r = 0.4
      {0, 0, 0, 0, {0.5f}, "K3"},          // r = 2
      {1, 1, 0, 0, {0.25f, 0.0f}, "K1"},   // rarity r = 0.5: Normal
      {1, 1, 0, 0, {0.5f, 0.0f}, "K3"},    // rarity r = 1: Rare
      {0, 0, 1, 0, {0.5f, 0.5f}, std::nullopt},  // Epic, whose one kind weighs 0
  };
  for (const auto& c : cases) {
    HotpotRareConfig rates;
    rates.HotpotRate_N = c.N;
    rates.HotpotRate_R = c.R;
    rates.HotpotRate_SR = c.SR;
    rates.HotpotRate_SSR = c.SSR;
    ScriptedRandom rnd;
    rnd.Floats.assign(c.Draws.begin(), c.Draws.end());
    EXPECT_EQ(KeyOf(GetRandomHotpotKey(rnd, &rates)), c.Key) << c.N << c.R << c.SR << " " << c.Draws[0];
    // In the Epic row the second number is used up although no kind can come of it: the count
    // depends on the rates, not on the result.
    EXPECT_EQ(rnd.Draws, static_cast<int>(c.Draws.size()));
  }
  ScriptedRandom rnd;
  rnd.Floats = {0.1f};
  // Null rates act like rates of 0: one draw over the available kinds, 0.1 × 4 = 0.4, which is
  // below K1's weight of 1.
  EXPECT_EQ(KeyOf(GetRandomHotpotKey(rnd, static_cast<const HotpotRareConfig*>(nullptr))), "K1");
}

TEST_F(HotpotRulesTest, TheSeededGeneratorDrawsOncePerPick) {
  ThreeKinds();
  for (const std::int32_t seed : {3, 99, 123456}) {
    Vessa::Helpers::SeededRandom rnd(seed);
    Vessa::Helpers::SeededRandom reference(seed);
    SeededModelRandom source(rnd);
    const auto key = KeyOf(GetRandomHotpotKey(source, HotpotCaches::Available()));
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(*key == "K1" || *key == "K3") << *key;
    // The reference has the same seed and is moved on by one number. If the next numbers agree,
    // the pick consumed exactly one.
    reference.NextInt();
    EXPECT_EQ(rnd.NextInt(), reference.NextInt()) << seed;
  }
}

TEST_F(HotpotRulesTest, AUniformPickTakesOneIndexOfTheAvailableKinds) {
  ScriptedRandom rnd;
  CreateHotpotCaches();
  EXPECT_EQ(GetRandomHotpotKeyNoWeight(rnd), std::nullopt);
  // The empty case has to return before asking the generator, which would otherwise get a bound of
  // 0.
  EXPECT_EQ(rnd.Draws, 0) << "nothing to choose from";
  ThreeKinds();
  rnd.Ints = {1, 0};
  EXPECT_EQ(KeyOf(GetRandomHotpotKeyNoWeight(rnd)), "K3");
  EXPECT_EQ(KeyOf(GetRandomHotpotKeyNoWeight(rnd)), "K1");
  // The bound is 2 and not 3: the pick ignores how much a kind weighs, but still leaves out K2,
  // which weighs nothing.
  EXPECT_EQ(rnd.Bounds, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(HotpotRulesTest, KindsByTypeAndRarity) {
  Kind("K1", 1, "Normal", "Gold");
  Kind("K2", 0, "Epic", "Ring");
  Kind("K3", 3, "Rare", "Gold", 601);
  Kind("K4", 2, "Rare", "Gold");
  Load();
  // K3 and K4 are both Gold and Rare; the one earlier in the cache wins, at index 2.
  EXPECT_EQ(GetHotpotInfo(HotpotTypes::Gold, RareValue::Rare), HotpotCaches::All().Cache()[2].second) << "the first";
  // This search also finds K2, whose weight of 0 keeps it out of the random picks.
  EXPECT_EQ(GetHotpotInfo(HotpotTypes::Ring, RareValue::Epic), HotpotCaches::All().Cache()[1].second);
  EXPECT_EQ(GetHotpotInfo(HotpotTypes::Ring, RareValue::Rare), nullptr);
  EXPECT_EQ(GetHotpotInfo(HotpotTypes::Gold, static_cast<RareValue>(5)), nullptr);
}

TEST_F(HotpotRulesTest, RewardPoolsByClampedRankLevel) {
  auto first = std::make_shared<RewardPoolEx>();
  auto last = std::make_shared<RewardPoolEx>();
  data.Add("p1", first);
  data.Add("p3", last);
  HotpotInfo info;
  info.PooledRewardsA = {"p1", "missing", "p3"};
  info.PooledRewardsD = {"p3"};
  EXPECT_EQ(GetRewardPoolA(info, -1), first);
  EXPECT_EQ(GetRewardPoolA(info, 0), first);
  // The level is within the list but its key names no record: the result is null, with no move to
  // p1 or p3.
  EXPECT_EQ(GetRewardPoolA(info, 1), nullptr);
  EXPECT_EQ(GetRewardPoolA(info, 2), last);
  EXPECT_EQ(GetRewardPoolA(info, 50), last);
  EXPECT_EQ(GetRewardPoolB(info, 0), nullptr) << "empty list";
  EXPECT_EQ(GetRewardPoolC(info, 0), nullptr);
  // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
  // literal. It clamps to the first entry.
  EXPECT_EQ(GetRewardPoolD(info, -2147483647 - 1), last);
}

TEST_F(HotpotRulesTest, NewSlotsHoldTheKindWithItsScaledCookingTime) {
  ThreeKinds();
  const auto slot = MakeHotpotSlot(idOf["K3"]);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->State, HotpotSlotStates::HasHotpot);
  EXPECT_EQ(slot->Hotpot, idOf["K3"]);
  EXPECT_EQ(slot->Duration, 601) << "without a game configuration the scale is 1";
  EXPECT_EQ(slot->Rank, 0);
  EXPECT_FALSE(slot->Protection);
  auto config = std::make_shared<DudodGameConfig>();
  config->DebugTimeScale = 2;
  // Replaces the shared default configuration, so the unscaled duration of 601 had to be checked
  // before this line.
  DudodGameConfig::SetDefault(config);
  EXPECT_EQ(MakeHotpotSlot(idOf["K3"])->Duration, 300) << "300.5 truncated";
  EXPECT_EQ(MakeHotpotSlot("nothing"), nullptr);
  EXPECT_EQ(MakeHotpotSlot(std::nullopt), nullptr);

  ScriptedRandom rnd;
  rnd.Floats = {0.0f};
  const auto normal = CreateRandomHotpotSlot(rnd, RareValue::Normal);
  ASSERT_TRUE(normal);
  EXPECT_EQ(KeyOf(normal->Hotpot), "K1");
  // No kind is Legend, so the key is null and MakeHotpotSlot passes that on as a null slot.
  EXPECT_EQ(CreateRandomHotpotSlot(rnd, RareValue::Legend), nullptr);
}

}  // namespace
}  // namespace Vavovi::Model
