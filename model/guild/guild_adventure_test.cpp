// The player's adventure status as the server clock moves through one
// adventure, the rules it is made of, the ranking order, the level table
// and the adventure configuration's rewards.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "model/core/model.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/config/player_config.h"
#include "model/guild/guild_fixture_test.h"

namespace Vavovi::GuildModel {
namespace {

using S = GuildAdventurePlayerStatus;
using T = GuildMemberTitle;

// The player whose status is asked for, and another member; the two ids need only differ and be
// positive.
constexpr std::int64_t kMe = 42;
constexpr std::int64_t kOther = 7;

// Builds adventures by hand and asks them at chosen instants, so no case depends on the real
// clock.
class AdventureStatus : public Testing::GuildTest {
protected:
  // Running from noon to noon + 10 h, the next one from noon + 20 h; the
  // record not won; nobody plays.
  static GuildAdventureInfo Adventure() {
    // The ten hours between the end and the next start belong to no running window. They let the
    // cases tell a closed adventure from one that can be started again.
    GuildAdventureInfo a;
    a.StartTime = At(kNoon);
    a.EndTime = At(kNoon + 10 * kHour);
    a.NextStartTime = At(kNoon + 20 * kHour);
    // The record must exist, because the cases set Win through this pointer without a check.
    a.Record = std::make_shared<MapRecordInfo>();
    return a;
  }
  // Only the id and the claimed flag matter to the status; the other fields keep their defaults.
  static std::shared_ptr<GuildAdventurePlayerInfo> Entry(std::int64_t id, bool claimed = false) {
    auto p = std::make_shared<GuildAdventurePlayerInfo>();
    p->PlayerId = id;
    p->IsRewardClaimed = claimed;
    return p;
  }
  // untilTicks is the first instant after the play, so a case asked exactly then finds nobody
  // playing.
  static void Play(GuildAdventureInfo& a, std::int64_t id, std::int64_t untilTicks) {
    a.CurrentPlayerId = id;
    a.CurrentPlayerName = "Sam";
    a.CurrentEndTime = At(untilTicks);
  }
};

// Each row changes the standard adventure, sets the clock and the title, and names the expected
// status. The rows sit on the edges of the windows, such as one tick before noon and noon itself,
// because a wrong comparison shows only there.
TEST_F(AdventureStatus, FollowsTheClockThroughOneAdventure) {
  AddAdventureConfig(false);
  const struct {
    const char* Why;
    // A plain function pointer, so the lambdas in the table cannot capture; they use only their
    // argument and names from outside the function.
    void (*Change)(GuildAdventureInfo&);
    std::int64_t Now;
    T Title;
    S Status;
  } cases[] = {
      {"before the start, before the next start", [](GuildAdventureInfo&) {}, kNoon - 1, T::Captain, S::None},
      {"the first instant of the window", [](GuildAdventureInfo&) {}, kNoon, T::Member, S::Started},
      {"entered already", [](GuildAdventureInfo& a) { a.Players = {Entry(3), Entry(kMe)}; }, kNoon + kHour,
       T::Member, S::StartedEntered},
      {"someone plays", [](GuildAdventureInfo& a) { Play(a, kOther, kNoon + 2 * kHour); }, kNoon + kHour, T::Member,
       S::StartedInAction},
      {"the player plays", [](GuildAdventureInfo& a) { Play(a, kMe, kNoon + 2 * kHour); }, kNoon + kHour, T::Member,
       S::StartedInAction},
      {"a play whose time is over", [](GuildAdventureInfo& a) { Play(a, kOther, kNoon + kHour); }, kNoon + kHour,
       T::Member, S::Started},
      {"no player id with time left", [](GuildAdventureInfo& a) { Play(a, 0, kNoon + 2 * kHour); }, kNoon + kHour,
       T::Member, S::Started},
      {"a negative player id", [](GuildAdventureInfo& a) { Play(a, -5, kNoon + 2 * kHour); }, kNoon + kHour,
       T::Member, S::Started},
      {"the end instant is outside", [](GuildAdventureInfo&) {}, kNoon + 10 * kHour, T::Captain, S::None},
      {"won inside the window: claim", [](GuildAdventureInfo& a) { a.Record->Win = true; a.Players = {Entry(kMe)}; },
       kNoon + kHour, T::Member, S::Claim},
      {"won, claimed", [](GuildAdventureInfo& a) { a.Record->Win = true; a.Players = {Entry(kMe, true)}; },
       kNoon + 15 * kHour, T::Member, S::WaitForNextAdventure},
      {"won, not taken part", [](GuildAdventureInfo& a) { a.Record->Win = true; a.Players = {Entry(kOther)}; },
       kNoon + 15 * kHour, T::Captain, S::WaitForNextAdventure},
      {"won while someone plays", [](GuildAdventureInfo& a) {
         // The play lasts until two hours after noon and the clock stands at one, so testing the
         // running window first would give StartedInAction instead of Claim.
         a.Record->Win = true;
         a.Players = {Entry(kMe)};
         Play(a, kOther, kNoon + 2 * kHour);
       }, kNoon + kHour, T::Member, S::Claim},
      {"the next start closes the claim", [](GuildAdventureInfo& a) { a.Record->Win = true; a.Players = {Entry(kMe)}; },
       kNoon + 20 * kHour, T::Manager, S::ModeSelect},
      {"startable, a member may not", [](GuildAdventureInfo&) {}, kNoon + 20 * kHour, T::Member, S::ModeSelectWaiting},
      {"startable, a vice captain may", [](GuildAdventureInfo&) {}, kNoon + 30 * kHour, T::ViceCaptain, S::ModeSelect},
      {"a record without a board is not won", [](GuildAdventureInfo& a) { a.Record = nullptr; }, kNoon + 15 * kHour,
       T::Captain, S::None},
      {"the running window before the start test",
       [](GuildAdventureInfo& a) { a.NextStartTime = At(kNoon); }, kNoon + kHour, T::Captain, S::Started},
  };
  for (const auto& c : cases) {
    // A fresh adventure for each row keeps one row's change from reaching the next.
    GuildAdventureInfo a = Adventure();
    c.Change(a);
    EXPECT_EQ(a.GetStatus(At(c.Now), kMe, c.Title), c.Status) << c.Why;
  }
}

// The same instant and title gave ModeSelectWaiting in the table above; only the configuration's
// flag differs.
TEST_F(AdventureStatus, AMemberMayStartWhenTheConfigurationSaysSo) {
  AddAdventureConfig(true);
  EXPECT_EQ(Adventure().GetStatus(At(kNoon + 20 * kHour), kMe, T::Member), S::ModeSelect);
}

// These getters compare the time alone. GetStatus, in contrast, treats the same id of -5 as nobody
// playing and answers Started.
TEST_F(AdventureStatus, PlayingPlayerIsNamedOnlyWhileThePlayLasts) {
  GuildAdventureInfo a = Adventure();
  Play(a, -5, kNoon + kHour);
  EXPECT_EQ(a.GetPlayingPlayerId(At(kNoon)), -5) << "the id itself is not tested";
  EXPECT_EQ(a.GetPlayingPlayerName(At(kNoon)), "Sam");
  // Asked at the very end instant: the end is exclusive, so both getters already give their
  // fallback.
  EXPECT_EQ(a.GetPlayingPlayerId(At(kNoon + kHour)), 0);
  EXPECT_EQ(a.GetPlayingPlayerName(At(kNoon + kHour)), "");
}

// The steps build on one adventure, so their order matters: entering is checked before a play
// begins, and claiming before and after the record is won.
TEST_F(AdventureStatus, EnterAndClaimRules) {
  GuildAdventureInfo a = Adventure();
  // The null entry comes first, so each search by id has to step over it before it can reach a
  // real one.
  a.Players = {nullptr, Entry(kOther, true)};
  EXPECT_TRUE(a.CanPlayerEnter(At(kNoon), kMe));
  EXPECT_FALSE(a.CanPlayerEnter(At(kNoon), kOther)) << "entered already";
  // From here the play blocks everybody, including kMe, who could enter a moment ago.
  Play(a, kOther, kNoon + kHour);
  EXPECT_FALSE(a.CanPlayerEnter(At(kNoon), kMe)) << "nobody enters while a member plays";
  EXPECT_TRUE(a.IsPlayerPlayed(kOther));
  EXPECT_EQ(a.GetPlayer(kMe), nullptr);

  EXPECT_FALSE(a.CanPlayerClaimReward(At(kNoon)));
  a.Record->Win = true;
  EXPECT_TRUE(a.CanPlayerClaimReward(At(kNoon)));
  // The entry was created as claimed, yet the rule still allows it. GetStatus looks at the flag
  // itself and gives WaitForNextAdventure for a claimed reward.
  EXPECT_TRUE(a.CanPlayerClaimReward(At(kNoon), kOther)) << "claimed or not";
  EXPECT_FALSE(a.CanPlayerClaimReward(At(kNoon), kMe));
  // The clock stands exactly at NextStartTime, which is already outside the claim window.
  EXPECT_FALSE(a.CanPlayerClaimReward(At(kNoon + 20 * kHour), kOther));
}

// The two entries with 5 towers are compared by count alone, so the test does not depend on the
// order of equals.
TEST(AdventureRanking, HighestTowerCountFirstAndNullEntriesLast) {
  GuildAdventureInfo a;
  for (int towers : {3, 5, 5, 1}) {
    auto p = std::make_shared<GuildAdventurePlayerInfo>();
    p->TowerCount = towers;
    a.Players.push_back(p);
  }
  // The list is now 3, null, 5, 5, 1. With the null among real entries, the sort has to compare it
  // and move it to the end.
  a.Players.insert(a.Players.begin() + 1, nullptr);
  a.SortPlayers();
  // A null entry is written as -1, which none of the real counts uses, so its place shows in the
  // comparison.
  std::vector<int> towers;
  for (const auto& p : a.Players) towers.push_back(p ? p->TowerCount : -1);
  EXPECT_EQ(towers, (std::vector<int>{5, 5, 3, 1, -1}));
}

// A generator that answers a fixed draw and counts its calls.
struct FixedRandom {
  // Returned without a check against the bound, so a test must set it below the length of the list
  // it draws from.
  int Draw = 0;
  int Calls = 0;
  int LastBound = 0;
  int Next(int bound) {
    ++Calls;
    LastBound = bound;
    return Draw;
  }
};

// The data store and the level table are static and outlive a test, so each test starts with an
// empty store and leaves both empty.
class AdventureLevels : public Testing::GuildTest {
protected:
  void SetUp() override {
    Testing::GuildTest::SetUp();
    Vessa::DataStorage::Clear(true);
  }
  void TearDown() override {
    Vessa::DataStorage::Clear(true);
    // Clearing the store leaves the table as it was. Rebuilding it from the empty store removes
    // this test's levels before the next test runs.
    GuildAdventureLevelInfo::CreateCache();
    Testing::GuildTest::TearDown();
  }

  // A data item with the given components (JSON objects).
  static std::string Item(const std::string& key, const std::string& localId, const std::vector<std::string>& parts) {
    // The strings go into the JSON unescaped, so keys and ids must contain no quotes or
    // backslashes.
    std::string out = R"({"Key":")" + key + R"(","LocalId":")" + localId + R"(","Component":[)";
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out + "]}";
  }
  // Takes the enumerator's name, such as Hard. Keep the JSON key exactly as spelled: the levels
  // are found under different difficulties only because the loader reads it.
  static std::string Basic(const char* difficulty) {
    return std::string(R"({"@type":"Vavovi.Model.LevelBasicInfo","Diffculty":")") + difficulty + "\"}";
  }
  static std::string AdventureLevel() { return R"({"@type":"Vavovi.GuildModel.GuildAdventureLevelInfo","TowerCount":4})"; }
  static void Load(const std::vector<std::string>& items) {
    // The table id is the first half of the data ids: the item with LocalId 1 is listed as A.1,
    // and its Key does not appear there.
    std::string table = R"({"DataCollection":[{"Key":"Adventure","TableId":"A","Data":[)";
    for (std::size_t i = 0; i < items.size(); ++i) table += (i ? "," : "") + items[i];
    Vessa::DataStorage::Load(table + "]}]}", Vessa::DataConflictMode::Override);
  }
};

// The item plain lacks the adventure component and lonely lacks the basic one, so neither may be
// listed. Item a2 holds the two in the opposite order, which must make no difference.
TEST_F(AdventureLevels, TableListsLevelsWithBothComponentsByDifficulty) {
  Load({Item("a1", "1", {Basic("Hard"), AdventureLevel()}), Item("plain", "2", {Basic("Hard")}),
        Item("a2", "3", {AdventureLevel(), Basic("Easy")}), Item("a3", "4", {Basic("Hard"), AdventureLevel()}),
        Item("lonely", "5", {AdventureLevel()})});
  GuildAdventureLevelInfo::CreateCache();
  GuildAdventureLevelInfo::CreateCache();  // a second rebuild does not list them twice

  // The pointer leads into the table itself. A rebuild may drop the list, so hard and easy are not
  // read after the last CreateCache below.
  const auto* hard = GuildAdventureLevelInfo::GetLevels(Model::LevelDifficulty::Hard);
  ASSERT_NE(hard, nullptr);
  EXPECT_EQ(*hard, (std::vector<std::string>{"A.1", "A.4"})) << "data ids in the store's order";
  const auto* easy = GuildAdventureLevelInfo::GetLevels(Model::LevelDifficulty::Easy);
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(*easy, (std::vector<std::string>{"A.3"}));
  EXPECT_EQ(GuildAdventureLevelInfo::GetLevels(Model::LevelDifficulty::Normal), nullptr);

  // A draw of 1 picks the second of the two Hard levels, A.4.
  FixedRandom rnd{1};
  EXPECT_EQ(GuildAdventureLevelInfo::GetRandomLevel(Model::LevelDifficulty::Hard, rnd), (*hard)[1]);
  EXPECT_EQ(rnd.LastBound, 2) << "drawn over the list's count";
  // The Easy list has one entry, so 0 is the only index left to draw.
  rnd.Draw = 0;
  EXPECT_EQ(GuildAdventureLevelInfo::GetRandomLevel(Model::LevelDifficulty::Easy, rnd), "A.3") << "a list of one";
  // A new generator whose count starts at 0; it covers a difficulty without levels and a value
  // outside the enumeration.
  FixedRandom unused;
  EXPECT_EQ(GuildAdventureLevelInfo::GetRandomLevel(Model::LevelDifficulty::Normal, unused), std::nullopt);
  EXPECT_EQ(GuildAdventureLevelInfo::GetRandomLevel(static_cast<Model::LevelDifficulty>(7), unused), std::nullopt);
  EXPECT_EQ(unused.Calls, 0) << "nothing drawn without levels";

  // A data load without adventure levels empties the table.
  Vessa::DataStorage::Clear(true);
  GuildAdventureLevelInfo::CreateCache();
  // Hard is asked because it had two levels before, so null shows that the old lists are gone.
  EXPECT_EQ(GuildAdventureLevelInfo::GetLevels(Model::LevelDifficulty::Hard), nullptr);
}

// The table's own CreateCache is deliberately not called here; the level can appear only if the
// model's rebuild runs it.
TEST_F(AdventureLevels, TheModelCacheRebuildRebuildsTheTable) {
  Load({Item("a1", "1", {Basic("VeryHard"), AdventureLevel()})});
  Model::Model::CreateCache();
  const auto* levels = GuildAdventureLevelInfo::GetLevels(Model::LevelDifficulty::VeryHard);
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->size(), 1u);
}

TEST_F(AdventureLevels, LevelObjectIsTheAdventureComponentUnderTheLevelKey) {
  GuildAdventureInfo a;
  a.Level = "a1";
  EXPECT_EQ(a.GetLevelObject(), nullptr);
  auto level = std::make_shared<GuildAdventureLevelInfo>();
  Data.Add("a1", level);
  // Compares pointers: the lookup hands out the stored object itself, not a copy.
  EXPECT_EQ(a.GetLevelObject(), level);
  a.Level = "";
  EXPECT_EQ(a.GetLevelObject(), nullptr);
}

class AdventureConfiguration : public Testing::GuildTest {};

// Each part is a separate object and the pointers are compared, so two swapped cases in the switch
// would fail here.
TEST_F(AdventureConfiguration, DifficultyPartsByValue) {
  GuildAdventureConfig config;
  config.ConfigEasy = std::make_shared<GuildAdventureDifficultyConfig>();
  config.ConfigNormal = std::make_shared<GuildAdventureDifficultyConfig>();
  config.ConfigHard = std::make_shared<GuildAdventureDifficultyConfig>();
  config.ConfigVeryHard = std::make_shared<GuildAdventureDifficultyConfig>();
  using D = Model::LevelDifficulty;
  EXPECT_EQ(config.GetDifficultyConfig(D::Easy), config.ConfigEasy);
  EXPECT_EQ(config.GetDifficultyConfig(D::Normal), config.ConfigNormal);
  EXPECT_EQ(config.GetDifficultyConfig(D::Hard), config.ConfigHard);
  EXPECT_EQ(config.GetDifficultyConfig(D::VeryHard), config.ConfigVeryHard);
  EXPECT_EQ(config.GetDifficultyConfig(static_cast<D>(7)), nullptr);
  EXPECT_EQ(config.GetDifficultyConfig(static_cast<D>(-1)), nullptr);
}

// A curve whose every entry is `value`.
std::shared_ptr<Model::ValueLevelUpInfo> Flat(float value) {
  // One entry is enough, because the curve clamps its index: every ranking or level reads this
  // value.
  auto curve = std::make_shared<Model::ValueLevelUpInfo>();
  curve->LevelUps = {value};
  return curve;
}

// The base amounts are odd on purpose. Times 1.5 they end in one half, so the expected numbers
// show truncation: 7 gold gives 10.5 and then 10, 5 rings give 7.5 and then 7.
TEST_F(AdventureConfiguration, RewardScalesTheBaseRewardsByTheCurvesInFloat) {
  auto player = std::make_shared<Model::PlayerConfig>();
  player->DefaultNewCardConfig = "newcards";
  Data.Add("player", player);
  // Drops the cached default, so the next call to Default looks in the data and finds the record
  // just added.
  Model::PlayerConfig::SetDefault(nullptr);

  GuildAdventureConfig config;
  config.ConfigHard = std::make_shared<GuildAdventureDifficultyConfig>();
  auto& hard = *config.ConfigHard;
  hard.GoldReward = 7;
  hard.DiamondReward = 3;
  hard.RingReward = 5;
  hard.CardNormalReward = 2;
  hard.CardRareReward = 0;
  hard.CardEpicReward = 1;
  config.RewardAmountByRanking = "ranking";
  config.GoldRewardRate = "gold";
  Data.Add("ranking", Flat(1.5f));
  Data.Add("gold", Flat(1.0f));

  const auto pool = config.GetReward(10, 1, Model::LevelDifficulty::Hard);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Rare, Model::RareValue::Epic);
  EXPECT_EQ(pool->PoolSegmentBy, Model::SegmentalBasis::ByCharacterLevel);
  EXPECT_EQ(pool->NewCardConfig, "newcards");
  ASSERT_EQ(pool->PoolItems.size(), 1u);
  const auto& item = *pool->PoolItems[0];
  EXPECT_EQ(item.GoldMin, 10);
  EXPECT_EQ(item.GoldMax, 10);
  EXPECT_EQ(item.DiamondMin, 4);
  EXPECT_EQ(item.DiamondMax, 4);
  EXPECT_EQ(item.RingMin, 7);
  // The three card amounts are added before scaling: 2 + 0 + 1 is 3, times 1.5 is 4.5, hence 4.
  // Scaling and truncating each one first would give 3 + 0 + 1, which is also 4.
  EXPECT_EQ(item.PetCardCount, 4);
  EXPECT_EQ(item.PetCardMinR, 0);
  EXPECT_EQ(item.PetCardMinSR, 1);
  // Normal and Epic have a base amount and Rare has none, so two rarities count.
  EXPECT_EQ(item.PetCardTypeMax, 2);

  // Gold alone takes the gold curve at the character level minus one.
  auto gold = std::make_shared<Model::ValueLevelUpInfo>();
  // Three different entries make the index visible in the result. The ranking factor stays 1.5, so
  // the gold before this curve is 10.5.
  gold->LevelUps = {1.0f, 2.0f, 3.0f};
  Data.Clear();
  // Clearing the data does not clear the cached PlayerConfig; without this reset the pool would
  // still carry newcards.
  Model::PlayerConfig::SetDefault(nullptr);
  Data.Add("ranking", Flat(1.5f));
  Data.Add("gold", gold);
  // Level 2 reads index 1, the value 2: 2 times 10.5 is 21.
  EXPECT_EQ(config.GetReward(2, 1, Model::LevelDifficulty::Hard)->PoolItems[0]->GoldMin, 21);
  // The level is passed on without subtracting and clamps to the first entry, giving 10.5 and so
  // 10. A wrapped index would read the value 3 and give 31.
  EXPECT_EQ(config.GetReward(INT32_MIN, 1, Model::LevelDifficulty::Hard)->PoolItems[0]->GoldMin, 10)
      << "the lowest level reads the first entry, not the last";
  EXPECT_EQ(config.GetReward(2, 1, Model::LevelDifficulty::Hard)->NewCardConfig, std::nullopt)
      << "no PlayerConfig now";

  // Level 3 reads the value 3, so the product is about 4.5 times the largest 32-bit number.
  hard.GoldReward = INT32_MAX;
  EXPECT_EQ(config.GetReward(3, 1, Model::LevelDifficulty::Hard)->PoolItems[0]->GoldMin, INT32_MAX) << "saturates";
  // Leaves no cached default behind for the tests that follow.
  Model::PlayerConfig::SetDefault(nullptr);
}

// The requirements are added one at a time, so each null has a single cause. The base rewards stay
// 0, since only the presence of a pool is checked, not its amounts.
TEST_F(AdventureConfiguration, NoRewardWithoutTheDifficultyOrACurve) {
  GuildAdventureConfig config;
  config.ConfigEasy = std::make_shared<GuildAdventureDifficultyConfig>();
  config.RewardAmountByRanking = "ranking";
  config.GoldRewardRate = "gold";
  Data.Add("ranking", Flat(1.0f));
  EXPECT_EQ(config.GetReward(1, 1, Model::LevelDifficulty::Easy), nullptr) << "no gold curve";
  Data.Add("gold", Flat(1.0f));
  EXPECT_NE(config.GetReward(1, 1, Model::LevelDifficulty::Easy), nullptr);
  EXPECT_EQ(config.GetReward(1, 1, Model::LevelDifficulty::Hard), nullptr) << "no Hard part";
  Data.Clear();
  // The key exists but holds an unrelated type, so the typed lookup gives null just as a missing
  // key does. The gold curve is put back so that the ranking alone can be the cause.
  Data.Add("ranking", std::make_shared<GuildLevelConfig>());
  Data.Add("gold", Flat(1.0f));
  EXPECT_EQ(config.GetRewardAmountByRankingObject(), nullptr) << "a record of another type";
  EXPECT_EQ(config.GetReward(1, 1, Model::LevelDifficulty::Easy), nullptr);
}

}  // namespace
}  // namespace Vavovi::GuildModel
