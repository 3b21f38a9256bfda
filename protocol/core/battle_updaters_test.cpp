// The player-versus-player battle updaters against a logged-in cache.
#include "protocol/core/battle_updaters.h"

#include <gtest/gtest.h>

#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

const Vessa::DateTime Noon(2026, 12, 27, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);

std::shared_ptr<Model::BattleNotifyItem> DefendNotification(std::int64_t attacker, const char* level) {
  auto item = std::make_shared<Model::BattleNotifyItem>();
  item->BattleType = Model::BattleNotifyTypes::Defend;
  item->Level = level;
  item->Replay = std::make_shared<Model::PlayerReplayItem>();
  item->Replay->PlayerId = attacker;
  return item;
}

std::vector<UpdaterCase> BattleCases() {
  return {
      {.name = "FinishBattleResultStoresTheResourceVersion",
       .apply = Sends<FinishBattleResultUpdater>([](auto& m) { m.GameResVersion = "3.0.2"; }),
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.cache.GameResVersion, "3.0.2"); },
       .reachesSave = false},
      {.name = "RefreshBattleNotifyStoresTheMatch",
       .apply = Sends<RefreshBattleNotifyUpdater>(
           [](auto& m) { m.Match = std::make_shared<Model::BattleMatchInfo>(); }),
       .events = {"BattleRefreshed"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_EQ(t.save->CurrentBattleMatch, Sent<RefreshBattleNotify>(sent)->Match);
           },
       .raisesReceived = true},
      {.name = "RefreshBattlePriceNotifyStoresTheRefreshCounter",
       .apply = Sends<RefreshBattlePriceNotifyUpdater>([](auto& m) {
         m.Times = 2;
         m.ResetTime = Noon;
         m.RefreshGold = 50;
       }),
       .events = {"RefreshBattlePriceUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->RefreshBattleTimes, 2);
             EXPECT_EQ(t.save->RefreshBattleResetTime, Noon);
             EXPECT_EQ(t.save->RefreshBattleGold, 50);
           },
       .raisesReceived = true},
      {.name = "BattleNotifyAppendsTheNotification",
       .apply = Sends<BattleNotifyUpdater>([](auto& m) { m.Notify = DefendNotification(77, "M1"); }),
       .events = {"BattleNotifyAdded"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_FALSE(t.cache.GetBattleNotifyItemsList().empty());
             EXPECT_EQ(t.cache.GetBattleNotifyItemsList().back(), Sent<BattleNotify>(sent)->Notify);
           }},
      {.name = "RevengeStateNotifyMarksTheAttackersNotifications",
       .loggedIn = [](UpdaterFixture& t) { t.cache.AddBattleNotify(DefendNotification(77, "M1")); },
       .apply = Sends<RevengeStateNotifyUpdater>([](auto& m) {
         m.PlayerId = 77;
         m.Level = "M1";
         m.RevengeStarted = true;
         m.RevengeEndTime = Noon;
       }),
       .events = {"RevengeStateUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             const auto& item = t.cache.GetBattleNotifyItemsList().back();
             EXPECT_TRUE(item->RevengeStarted);
             EXPECT_EQ(item->RevengeEndTime, Noon);
           },
       .raisesReceived = true},
      {.name = "BattleProtectEndTimeNotifyStoresTheEndOfTheProtection",
       .apply = Sends<BattleProtectEndTimeNotifyUpdater>([](auto& m) { m.EndTime = Noon; }),
       .events = {"BattleProtectEndTimeUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->BattleProtectEndTime, Noon); },
       .raisesReceived = true},
  };
}

DUDOD_UPDATER_CASES(Battle, BattleCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
