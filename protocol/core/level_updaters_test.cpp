// The level, story-reward and chest updaters against a logged-in cache.
#include "protocol/core/level_updaters.h"

#include <gtest/gtest.h>

#include "model/pets/level_records.h"
#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/chest_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

using Model::LevelPlayState;

// Registers the level in the fake configuration, not in the save. Rows that look a level up as a
// main one call this from arrange, before the login.
void AddMainLevel(UpdaterFixture& t, const std::string& key) {
  auto info = std::make_shared<Model::LevelBasicInfo>();
  info->LevelType = Model::LevelTypes::Main;
  t.Data().Add(key, info);
}

// The version row sets reachesSave to false because the version is a field of the cache itself: it
// is stored without a login and without a warning, so the before-login test would fail on it.
std::vector<UpdaterCase> LevelCases() {
  return {
      {.name = "FinishLevelResultStoresTheResourceVersion",
       .apply = Sends<FinishLevelResultUpdater>([](auto& m) { m.GameResVersion = "2.4.1"; }),
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.cache.GameResVersion, "2.4.1"); },
       .reachesSave = false},
      {.name = "LevelAddNotifyAddsAMainLevel",
       .arrange = [](UpdaterFixture& t) { AddMainLevel(t, "M1"); },
       .apply = Sends<LevelAddNotifyUpdater>([](auto& m) { m.Key = "M1"; }),
       .events = {"LevelAdded"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_NE(t.cache.GetPlayableLevel("M1"), nullptr); }},
      {.name = "LevelStateNotifyClearsALevelWithItsStarsAndScore",
       .arrange = [](UpdaterFixture& t) { AddMainLevel(t, "M1"); },
       .apply = Sends<LevelStateNotifyUpdater>([](auto& m) {
         // Only the configuration knows M1 at this point. State, stars and score all come from
         // this item, and each gets a value that the check can tell apart.
         m.Item = std::make_shared<Model::PlayerLevelItem>();
         m.Item->Level = "M1";
         m.Item->State = LevelPlayState::Cleared;
         m.Item->Star = 3;
         m.Item->HighScore = 900;
       }),
       .events = {"LevelStateUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             auto level = t.cache.GetMainLevel("M1");
             // Stops the check when the level is not found, since the lines after it dereference
             // the pointer.
             ASSERT_NE(level, nullptr);
             EXPECT_EQ(level->State, LevelPlayState::Cleared);
             EXPECT_EQ(level->Star, 3);
             EXPECT_EQ(level->HighScore, 900);
           }},
      {.name = "LevelPlayingStateNotifyStoresTheLevelBeingPlayed",
       .apply = Sends<LevelPlayingStateNotifyUpdater>([](auto& m) {
         // M7 is never added to the configuration, so this row also shows that the playing state
         // is stored for a key the configuration lacks.
         m.CurrentLevel = "M7";
         m.IsLevelStarted = true;
         m.StartTime = Vessa::DateTime(2026, 12, 27, 9, 0, 0, 0, Vessa::DateTimeKind::Utc);
         // Five minutes after the start, 9:05 against 9:00, so storing the start time as the end
         // time would fail the check.
         m.PlayingEndTime = Vessa::DateTime(2026, 12, 27, 9, 5, 0, 0, Vessa::DateTimeKind::Utc);
       }),
       .events = {"LevelPlayingStateUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->CurrentLevel, "M7");
             EXPECT_TRUE(t.save->IsLevelStarted);
             EXPECT_EQ(t.save->PlayingEndTime, Vessa::DateTime(2026, 12, 27, 9, 5, 0, 0, Vessa::DateTimeKind::Utc));
           },
       .raisesReceived = true},
      {.name = "StoryRewardUpdateNotifySetsTheClaimedFlag",
       .apply = Sends<StoryRewardUpdateNotifyUpdater>([](auto& m) {
         // No step of this row adds Story_1 beforehand; the push alone must be enough for the
         // check to find the reward and see it claimed.
         m.RewardKey = "Story_1";
         m.IsClaimed = true;
       }),
       .events = {"StoryRewardUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             auto reward = t.cache.GetStoryRewardChest("Story_1");
             ASSERT_NE(reward, nullptr);
             EXPECT_TRUE(reward->IsClaimed);
           }},
      {.name = "ChestStateNotifyStoresTheChestOfItsKind",
       .apply = Sends<ChestStateNotifyUpdater>([](auto& m) {
         // The type picks which of the save's chest records is replaced, here RingChest; the check
         // compares pointers, so the pushed record itself must end up there.
         m.Type = Model::ChestTypes::Ring;
         m.Chest = std::make_shared<Model::ChestState>();
         m.Chest->Value = 12;
       }),
       .events = {"ChestUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_EQ(t.save->RingChest, Sent<ChestStateNotify>(sent)->Chest);
           }},
  };
}

// Six rows run logged in and five of them again before login, as the version row is filtered out.
DUDOD_UPDATER_CASES(Level, LevelCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
