// The level, story-reward and chest updaters against a logged-in cache.
#include "protocol/core/level_updaters.h"

#include <gtest/gtest.h>

#include "model/pets/level_records.h"
#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

using Model::LevelPlayState;

void AddMainLevel(UpdaterFixture& t, const std::string& key) {
  auto info = std::make_shared<Model::LevelBasicInfo>();
  info->LevelType = Model::LevelTypes::Main;
  t.Data().Add(key, info);
}

std::vector<UpdaterCase> LevelCases() {
  return {
      {.name = "FinishLevelResultStoresTheResourceVersion",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<FinishLevelResult>([](auto& m) { m.GameResVersion = "2.4.1"; });
         FinishLevelResultUpdater::Apply(cache, r);
         return r;
       },
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.cache.GameResVersion, "2.4.1"); },
       .reachesSave = false},
      {.name = "LevelAddNotifyAddsAMainLevel",
       .arrange = [](UpdaterFixture& t) { AddMainLevel(t, "M1"); },
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<LevelAddNotify>([](auto& m) { m.Key = "M1"; });
         LevelAddNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"LevelAdded"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_NE(t.cache.GetPlayableLevel("M1"), nullptr); }},
      {.name = "LevelStateNotifyClearsALevelWithItsStarsAndScore",
       .arrange = [](UpdaterFixture& t) { AddMainLevel(t, "M1"); },
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<LevelStateNotify>([](auto& m) {
           m.Item = std::make_shared<Model::PlayerLevelItem>();
           m.Item->Level = "M1";
           m.Item->State = LevelPlayState::Cleared;
           m.Item->Star = 3;
           m.Item->HighScore = 900;
         });
         LevelStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"LevelStateUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             auto level = t.cache.GetMainLevel("M1");
             ASSERT_NE(level, nullptr);
             EXPECT_EQ(level->State, LevelPlayState::Cleared);
             EXPECT_EQ(level->Star, 3);
             EXPECT_EQ(level->HighScore, 900);
           }},
      {.name = "LevelPlayingStateNotifyStoresTheLevelBeingPlayed",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<LevelPlayingStateNotify>([](auto& m) {
           m.CurrentLevel = "M7";
           m.IsLevelStarted = true;
           m.StartTime = Vessa::DateTime(2026, 12, 27, 9, 0, 0, 0, Vessa::DateTimeKind::Utc);
           m.PlayingEndTime = Vessa::DateTime(2026, 12, 27, 9, 5, 0, 0, Vessa::DateTimeKind::Utc);
         });
         LevelPlayingStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"LevelPlayingStateUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->CurrentLevel, "M7");
             EXPECT_TRUE(t.save->IsLevelStarted);
             EXPECT_EQ(t.save->PlayingEndTime, Vessa::DateTime(2026, 12, 27, 9, 5, 0, 0, Vessa::DateTimeKind::Utc));
           },
       .raisesReceived = true},
      {.name = "StoryRewardUpdateNotifySetsTheClaimedFlag",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<StoryRewardUpdateNotify>([](auto& m) {
           m.RewardKey = "Story_1";
           m.IsClaimed = true;
         });
         StoryRewardUpdateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"StoryRewardUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             auto reward = t.cache.GetStoryRewardChest("Story_1");
             ASSERT_NE(reward, nullptr);
             EXPECT_TRUE(reward->IsClaimed);
           }},
      {.name = "ChestStateNotifyStoresTheChestOfItsKind",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<ChestStateNotify>([](auto& m) {
           m.Type = Model::ChestTypes::Ring;
           m.Chest = std::make_shared<Model::ChestState>();
           m.Chest->Value = 12;
         });
         ChestStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"ChestUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_EQ(t.save->RingChest, std::static_pointer_cast<ChestStateNotify>(sent)->Chest);
           }},
  };
}

DUDOD_UPDATER_CASES(Level, LevelCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
