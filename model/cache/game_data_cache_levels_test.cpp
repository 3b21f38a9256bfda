// The main line, the level pushes, the playing state, the story reward
// chests and the challenge chapter of the cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cache/cache_test_support_test.h"
#include "model/cache/config_provider.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Model::LevelPlayState;
using Model::LevelTypes;

// Answers one chapter id for every rank.
class ChapterProvider final : public IConfigProvider {
public:
  // The other answers are null, -1 or empty, so a cache call that asked for anything besides the
  // chapter would find nothing here.
  std::shared_ptr<Vessa::DataCollection> Pets() const override { return nullptr; }
  std::shared_ptr<Vessa::DataCollection> MainLevels() const override { return nullptr; }
  std::shared_ptr<Vessa::DataCollection> SideLevels() const override { return nullptr; }
  std::shared_ptr<Vessa::DataCollection> PublicSystemMails() const override { return nullptr; }
  Vessa::NullableString GetMainLevelId(std::int32_t) const override { return std::nullopt; }
  std::int32_t IndexOfMainLevel(std::string_view) const override { return -1; }
  // The id comes back only for a call with minMax true, and the rank is ignored. The chapter test
  // can therefore find Chapter_1 without setting up a rank.
  Vessa::NullableString GetChapterId(std::int32_t, bool minMax) const override {
    return minMax ? Vessa::NullableString("Chapter_1") : std::nullopt;
  }
  std::int32_t IndexOfChapter(std::string_view) const override { return -1; }
  std::span<const std::string> GetDailyTasks(std::int32_t) const override { return {}; }
};

// Sets up three main levels and one side level in the config, an empty save in the cache, and
// three listeners that each write one line per event into heard. Comparing the whole vector checks
// the number, the order and the content of the events at once, so an extra event fails a test as
// surely as a missing one.
class CacheLevels : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    AddLevel("M1");
    AddLevel("M2");
    AddLevel("M3");
    AddLevel("Side1", LevelTypes::Side);
    // An empty save is enough to count as logged in. Without it the cache would ignore the pushes,
    // which is what the CacheLevelsBeforeLogin test relies on.
    cache.SetData(std::make_shared<Model::GameData>());
    added = cache.LevelAdded.AddListener([this](const std::shared_ptr<P::LevelAddNotify>& p) {
      heard.push_back("added " + p->Key.value_or("-"));
    });
    state = cache.LevelStateUpdated.AddListener([this](const std::shared_ptr<P::LevelStateNotify>& p) {
      // This compares pointers, so a copy with equal values would fail. It runs on each state
      // event of every test in this fixture, not in a test of its own.
      EXPECT_EQ(p->Item, cache.GetMainLevel(*p->Item->Level)) << "the event carries the cache's own item";
      heard.push_back("state " + p->Item->Level.value_or("-"));
    });
    reward = cache.StoryRewardUpdated.AddListener([this](const std::shared_ptr<P::StoryRewardUpdateNotify>& p) {
      heard.push_back("reward " + p->RewardKey.value_or("-") + (p->IsClaimed ? " claimed" : " open"));
    });
  }
  void TearDown() override {
    // The listeners capture this fixture, so they are detached before the base class takes its own
    // setup down.
    for (auto* h : {&added, &state, &reward}) (*h)->Dispose();
    // The default battle config is shared by the whole process. It is reset so that a config from
    // one test can't reach the next.
    Model::BattleConfig::SetDefault(nullptr);
    CacheTest::TearDown();
  }

  // Adds the level to the config only. The player has no item for it until the cache's own
  // AddLevel, a push or Login creates one.
  std::shared_ptr<Model::LevelBasicInfo> AddLevel(const std::string& key, LevelTypes type = LevelTypes::Main) {
    auto info = std::make_shared<Model::LevelBasicInfo>();
    info->LevelType = type;
    data.Add(key, info);
    return info;
  }
  // A main-line item as the login result lists it.
  std::shared_ptr<Model::PlayerLevelItem> Login(const std::string& key, LevelPlayState s, int star = 0, int score = 0) {
    // The list grows with every call and the cache's table is rebuilt from all of it, so
    // Login("M1") followed by Login("M2") leaves both levels in that order. The returned item is
    // the very object the cache works on, which lets a test read later changes from it.
    auto item = std::make_shared<Model::PlayerLevelItem>();
    item->Level = key;
    item->State = s;
    item->Star = star;
    item->HighScore = score;
    loginLevels.push_back(item);
    cache.RebuildLevelCache(&loginLevels);
    return item;
  }

  GameDataCache cache;
  std::vector<std::shared_ptr<Model::PlayerLevelItem>> loginLevels;
  std::vector<std::string> heard;
  std::shared_ptr<Vessa::IDisposable> added, state, reward;
};

// The rows run in order on one cache: the second M1 is quiet only because the first row stored it.
// Notify decides whether a new key is told, and the config type decides whether it is stored, so
// Side1 and Unknown are told but not stored.
TEST_F(CacheLevels, AddLevelStoresMainLevelsOnceAndTellsTheKey) {
  struct Case {
    const char* key;
    bool notify;
    bool stored;
    // The events expected from this row alone, since the fixture's list is emptied before each
    // call.
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"M1", true, true, {"added M1"}},
      {"M1", true, true, {}},  // known already: nothing
      {"M2", false, true, {}},
      {"Side1", true, false, {"added Side1"}},  // not a main level: told all the same
      {"Unknown", true, false, {"added Unknown"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    cache.AddLevel(Vessa::NullableString(c.key), c.notify);
    EXPECT_EQ(cache.GetMainLevel(c.key) != nullptr, c.stored) << c.key;
    EXPECT_EQ(heard, c.heard) << c.key;
  }
  // M1 and M2 remain out of five calls. M2 is the last main level because it was added last, even
  // though it was added without an event.
  EXPECT_EQ(cache.MainLevelCount(), 2);
  EXPECT_EQ(cache.GetLastMainLevel()->Level, "M2");
  EXPECT_TRUE(cache.Data()->MainLevels.empty()) << "the cache's own tables, not the save's list";
}

// The card goes through AddLevel with notify on, so the second card finds M3 present and stays
// silent.
TEST_F(CacheLevels, ALevelCardOpensItsLevelOnce) {
  Model::CardLevel card;
  card.Level = "M3";
  cache.UpdateCardLevel(card);
  cache.UpdateCardLevel(card);
  EXPECT_NE(cache.GetMainLevel("M3"), nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"added M3"}) << "a level the player can play already is not told again";
}

// Stars and score keep their higher value separately. In the third row 3 stars and 50 points meet
// 1 star and 100 points, and the result is 3 stars and 100 points. The state becomes Cleared even
// with 0 stars, and an event goes out only if at least one of the three values changed.
TEST_F(CacheLevels, LevelStateValuesOnlyGrow) {
  struct Case {
    const char* name;
    LevelPlayState before;
    int star, score;  // before
    int newStar, newScore;
    LevelPlayState after;
    int starAfter, scoreAfter;
    bool told;
  };
  const Case cases[] = {
      {"new to cleared", LevelPlayState::New, 0, 0, 2, 80, LevelPlayState::Cleared, 2, 80, true},
      {"nothing better", LevelPlayState::Cleared, 3, 500, 1, 100, LevelPlayState::Cleared, 3, 500, false},
      {"better score only", LevelPlayState::Cleared, 3, 50, 1, 100, LevelPlayState::Cleared, 3, 100, true},
      {"equal is no change", LevelPlayState::Cleared, 2, 100, 2, 100, LevelPlayState::Cleared, 2, 100, false},
      {"played clears", LevelPlayState::Played, 0, 0, 0, 0, LevelPlayState::Cleared, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Login appends, so without this the M1 items of earlier rows would still be in the list.
    loginLevels.clear();
    auto item = Login("M1", c.before, c.star, c.score);
    heard.clear();
    cache.UpdateLevelState(Vessa::NullableString("M1"), c.newStar, c.newScore);
    EXPECT_EQ(item->State, c.after) << c.name;
    EXPECT_EQ(item->Star, c.starAfter) << c.name;
    EXPECT_EQ(item->HighScore, c.scoreAfter) << c.name;
    // Each row makes one update, so the count can only be 1 or 0, however many values changed in
    // it.
    EXPECT_EQ(heard.size(), c.told ? 1u : 0u) << c.name;
  }
}

// The three expected lines come from M2 becoming Played, then Cleared, then getting its ads reward
// flag. The repeated Played, the side level and the second ads call add nothing. Creating the M2
// item is told as a state change, with no "added" line.
TEST_F(CacheLevels, LevelStatePushesGoByTheItemsState) {
  const auto push = [](const char* key, LevelPlayState s, int star = 0) {
    auto p = std::make_shared<P::LevelStateNotify>();
    p->Item = std::make_shared<Model::PlayerLevelItem>();
    p->Item->Level = key;
    p->Item->State = s;
    p->Item->Star = star;
    return p;
  };
  cache.UpdateLevelState(push("M1", LevelPlayState::New));
  EXPECT_EQ(cache.GetMainLevel("M1"), nullptr) << "New changes nothing";
  cache.UpdateLevelState(push("M2", LevelPlayState::Played));
  // An ASSERT, because the next line reads through the pointer.
  ASSERT_NE(cache.GetMainLevel("M2"), nullptr) << "a main level without an item gets one";
  EXPECT_EQ(cache.GetMainLevel("M2")->State, LevelPlayState::Played);
  cache.UpdateLevelState(push("M2", LevelPlayState::Played));  // already Played: quiet
  cache.UpdateLevelState(push("M2", LevelPlayState::Cleared, 3));
  cache.UpdateLevelState(push("Side1", LevelPlayState::Cleared, 3));
  // The first call sets the flag and is told; the second finds it set and is quiet.
  cache.UpdateLevelAdsAdditionalReward(Vessa::NullableString("M2"));
  cache.UpdateLevelAdsAdditionalReward(Vessa::NullableString("M2"));
  EXPECT_EQ(heard, (std::vector<std::string>{"state M2", "state M2", "state M2"}));
  EXPECT_TRUE(cache.GetMainLevel("M2")->AdsAdditionalReward);
  EXPECT_EQ(cache.GetMainLevel("Side1"), nullptr);
}

// GetMainLevel only looks the key up, so it returns the side level that the login list carried.
// GetPlayableLevel and IsLevelCleared also ask the config for the type, and there a cleared Side1
// doesn't count.
TEST_F(CacheLevels, PlayableAndClearedAskTheLevelsType) {
  Login("M1", LevelPlayState::Cleared);
  auto side = std::make_shared<Model::PlayerLevelItem>();
  side->Level = "Side1";
  side->State = LevelPlayState::Cleared;
  loginLevels.push_back(side);
  // Login rebuilt the table before the side item was in the list, so it has to be built once more.
  cache.RebuildLevelCache(&loginLevels);
  EXPECT_NE(cache.GetMainLevel("Side1"), nullptr);
  EXPECT_EQ(cache.GetPlayableLevel(Vessa::NullableString("Side1")), nullptr);
  EXPECT_FALSE(cache.IsLevelCleared(Vessa::NullableString("Side1")));
  EXPECT_TRUE(cache.IsLevelCleared(Vessa::NullableString("M1")));
  // M2 is a known main level, but the player has no item for it.
  EXPECT_FALSE(cache.IsLevelCleared(Vessa::NullableString("M2")));
  EXPECT_EQ(cache.GetPlayableLevel(std::nullopt), nullptr);
  EXPECT_EQ(cache.GetMainLevel(""), nullptr);
}

// With no item there is nothing left to clear, so the answer is true. Once there are items, the
// newest one decides: M1 is Cleared, but M2 after it is only Played.
TEST_F(CacheLevels, AnEmptyMainLineIsCleared) {
  EXPECT_TRUE(cache.IsMainLevelCleared());
  EXPECT_EQ(cache.GetLastMainLevel(), nullptr);
  EXPECT_EQ(cache.GetMainLevelAt(0), nullptr);
  Login("M1", LevelPlayState::Cleared);
  Login("M2", LevelPlayState::Played);
  EXPECT_FALSE(cache.IsMainLevelCleared()) << "the newest level is not cleared";
  EXPECT_EQ(cache.GetMainLevelAt(1)->Level, "M2");
  // Positions count from 0. With two levels 1 is the last valid one, and both 2 and -1 give null.
  EXPECT_EQ(cache.GetMainLevelAt(2), nullptr);
  EXPECT_EQ(cache.GetMainLevelAt(-1), nullptr);
}

TEST_F(CacheLevels, ASeriesIsClearedWhenEachOfItsLevelsIs) {
  auto series = std::make_shared<Model::LevelSeries>();
  // The series lists its levels, and each level names its series in turn. The check needs both
  // directions: from the asked level to S1, and from S1 to M1 and M2.
  series->LevelCaches = {"M1", "M2"};
  data.Add("S1", series);
  for (const char* key : {"M1", "M2"})
    Model::ModelData::GetObject<Model::LevelBasicInfo>(Vessa::NullableString(key))->Series = "S1";
  // M3 is New and still passes, because a level outside any series has no other levels to wait
  // for.
  Login("M3", LevelPlayState::New);
  EXPECT_TRUE(cache.FindIsSeriesCleared(Vessa::NullableString("M3"))) << "a level without a series";
  EXPECT_FALSE(cache.FindIsSeriesCleared(Vessa::NullableString("M1"))) << "no item for the level";
  Login("M1", LevelPlayState::Cleared);
  EXPECT_FALSE(cache.FindIsSeriesCleared(Vessa::NullableString("M1"))) << "M2 has no item";
  // Having an item isn't enough: M2 is Played, so the series stays open until the update below
  // clears it.
  Login("M2", LevelPlayState::Played);
  EXPECT_FALSE(cache.FindIsSeriesCleared(Vessa::NullableString("M1")));
  cache.UpdateLevelState(Vessa::NullableString("M2"), 1, 1);
  EXPECT_TRUE(cache.FindIsSeriesCleared(Vessa::NullableString("M1")));
}

// An update for an unknown key creates the chest already claimed and is told once, with no "open"
// line before it. Adding a new chest is told as open. Adding a present one is quiet, and empty or
// null keys are ignored.
TEST_F(CacheLevels, StoryRewardChestsAreCreatedWhenTold) {
  cache.UpdateStoryRewardChest(Vessa::NullableString("R1"), true);
  ASSERT_NE(cache.GetStoryRewardChest(Vessa::NullableString("R1")), nullptr);
  EXPECT_TRUE(cache.GetStoryRewardChest(Vessa::NullableString("R1"))->IsClaimed);
  cache.AddStoryRewardChest(Vessa::NullableString("R1"));  // present: nothing
  cache.AddStoryRewardChest(Vessa::NullableString("R2"));
  cache.AddStoryRewardChest(Vessa::NullableString(""));
  cache.UpdateStoryRewardChest(std::nullopt, true);
  auto push = std::make_shared<P::StoryRewardUpdateNotify>();
  push->RewardKey = "R2";
  push->IsClaimed = true;
  cache.UpdateStoryRewardChest(push);
  EXPECT_EQ(heard, (std::vector<std::string>{"reward R1 claimed", "reward R2 open", "reward R2 claimed"}));
  // The chests live in the cache's own table; the save's list stays empty.
  EXPECT_TRUE(cache.Data()->StoryRewards.empty());
  EXPECT_EQ(cache.GetStoryRewardChest(std::nullopt), nullptr);
}

TEST_F(CacheLevels, PlayingStateStoresTheCallersClock) {
  std::vector<std::shared_ptr<P::LevelPlayingStateNotify>> told;
  auto listener = cache.LevelPlayingStateUpdated.AddListener(
      [&](const std::shared_ptr<P::LevelPlayingStateNotify>& p) { told.push_back(p); });
  const Vessa::DateTime server(2026, 12, 27, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);  // 2 h after the device
  // The end time comes before the start time in this call. The end is 13:00 and the start 12:00
  // UTC, and the start must be stored as given, not read from the device clock, which is two hours
  // behind.
  cache.UpdatePlayingState(Vessa::NullableString("M1"), true, false, server.AddHours(1), server);
  // The listener writes into a local vector while the cache belongs to the fixture, so it is
  // detached before the vector goes away.
  listener->Dispose();
  const auto& d = *cache.Data();
  EXPECT_EQ(d.CurrentLevel, "M1");
  EXPECT_TRUE(d.IsLevelStarted);
  EXPECT_FALSE(d.IsBattleStarted);
  EXPECT_EQ(d.LevelStartTime, server);
  EXPECT_EQ(d.PlayingEndTime, server.AddHours(1));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]->StartTime, server);
  EXPECT_EQ(told[0]->CurrentLevel, "M1");
}

// Walks through the cases in order: no provider gives no chapter, a chapter without matchable
// levels gives no key, and a filled chapter gives one of its keys.
TEST_F(CacheLevels, ARandomChallengeLevelComesFromTheRanksChapter) {
  data.Add("Battle", std::make_shared<Model::BattleConfig>());
  auto chapter = std::make_shared<Model::ChallengeChapterInfo>();
  data.Add("Chapter_1", chapter);
  ChapterProvider provider;
  EXPECT_EQ(cache.GetCurrentChapter(nullptr), nullptr);
  EXPECT_EQ(cache.GetCurrentChapter(&provider), chapter);
  EXPECT_EQ(cache.GetRandomChallengeLevelKey(&provider), std::nullopt) << "no matchable level";
  chapter->AddMatchableLevels({"C1", "C2"});
  // The pick is random, so several draws are checked for belonging to the chapter. The loop
  // doesn't demand that both keys turn up.
  for (int i = 0; i < 8; ++i) {
    const auto key = cache.GetRandomChallengeLevelKey(&provider);
    EXPECT_TRUE(key == "C1" || key == "C2") << key.value_or("null");
  }
}

// Unlike CacheLevels, this fixture never calls SetData, so the cache under test has no save.
class CacheLevelsBeforeLogin : public CacheTest {};

TEST_F(CacheLevelsBeforeLogin, PushesAreIgnoredAndLogged) {
  GameDataCache cache;
  int heard = 0;
  auto listener = cache.LevelAdded.AddListener([&](const std::shared_ptr<P::LevelAddNotify>&) { ++heard; });
  cache.AddLevel(Vessa::NullableString("M1"), true);
  cache.UpdateStoryRewardChest(Vessa::NullableString("R1"), true);
  cache.UpdatePlayingState(std::make_shared<P::LevelPlayingStateNotify>());
  listener->Dispose();
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(cache.MainLevelCount(), 0);
  EXPECT_EQ(cache.GetStoryRewardChest(Vessa::NullableString("R1")), nullptr);
  // One warning for each of the three ignored calls.
  EXPECT_EQ(Warnings().size(), 3u);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
