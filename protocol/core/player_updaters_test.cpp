// The currency, inventory, cat, character and defence updaters against a
// logged-in cache.
#include "protocol/core/player_updaters.h"

#include <gtest/gtest.h>

#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

// One fixed UTC time shared by the gold and ring cat rows, so the checks can compare for equality
// without reading a clock.
const Vessa::DateTime PlayerNoon(2026, 12, 27, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);

// One row for each of the nine updaters that define an Apply; the five empty ones have none. The
// rows use designated initializers, which must follow the member order of UpdaterCase, and a
// member left out keeps its default. raisesReceived is set in exactly the six rows whose updater
// hands the whole record to the cache, and left out for currency, inventory and level, which pass
// single fields.
std::vector<UpdaterCase> PlayerCases() {
  return {
      {.name = "CurrencyUpdateNotifyStoresTheBalance",
       .apply = Sends<CurrencyUpdateNotifyUpdater>([](auto& m) {
         m.CurrencyType = Model::CurrencyTypes::Gold;
         m.Value = 120;
         // Differs from Value so that the check can tell them apart: storing 7 instead of 120
         // would fail it.
         m.Increment = 7;
         m.Intent = Model::CurrencyUpdateIntents::DailyTask;
       }),
       .events = {"CurrencyUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->Gold, 120); }},
      {.name = "InventoryUpdateNotifyStoresTheCount",
       .apply = Sends<InventoryUpdateNotifyUpdater>([](auto& m) {
         // The same key is read back through the cache's own getter, not from the save.
         m.Item = "Item_Pepper";
         m.Count = 3;
       }),
       .events = {"InventoryUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.cache.GetInventoryItemCount("Item_Pepper"), 3); }},
      {.name = "GoldCatStateNotifyStoresTheLastCollection",
       .apply = Sends<GoldCatStateNotifyUpdater>([](auto& m) { m.LastReceiveTime = PlayerNoon; }),
       .events = {"GoldCatStateUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->GoldCat, PlayerNoon); },
       .raisesReceived = true},
      {.name = "RingCatStateNotifyStoresTheLastCollection",
       .apply = Sends<RingCatStateNotifyUpdater>([](auto& m) { m.LastReceiveTime = PlayerNoon; }),
       .events = {"RingCatStateUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->RingCat, PlayerNoon); },
       .raisesReceived = true},
      {.name = "ProtectionCatStateNotifyStoresTheState",
       .apply = Sends<ProtectionCatStateNotifyUpdater>(
           [](auto& m) { m.State = std::make_shared<Model::ProtectionCatState>(); }),
       .events = {"ProtectionCatStateUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Both sides are pointers, so this passes only if the save holds the very object the
             // message carried; an equal copy would fail.
             EXPECT_EQ(t.save->ProtectionCat, Sent<ProtectionCatStateNotify>(sent)->State);
           },
       .raisesReceived = true},
      {.name = "CharacterLevelUpNotifyRaisesTheLevel",
       .apply = Sends<CharacterLevelUpNotifyUpdater>([](auto& m) { m.CharacterLevel = 9; }),
       .events = {"CharacterLevelUp"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->CharacterLevel, 9); }},
      {.name = "OpenGameSystemNotifyOpensTheSystem",
       .apply = Sends<OpenGameSystemNotifyUpdater>([](auto& m) { m.GameSystem = Model::GameSystemEnum::ShopCard; }),
       .events = {"OpenGameSystemUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_TRUE(t.cache.IsGameSystemOpened(Model::GameSystemEnum::ShopCard));
           },
       .raisesReceived = true},
      {.name = "DefenseUpdateNotifyOnlyTellsTheListeners",
       .apply = Sends<DefenseUpdateNotifyUpdater>(
           [](auto& m) { m.DefenseInfo = std::make_shared<Model::PlayerDefenseInfo>(); }),
       .events = {"DefenseUpdated"},
       .raisesReceived = true},
      {.name = "AverageDefendTowerCountNotifyStoresTheThreeCounts",
       .apply = Sends<AverageDefendTowerCountNotifyUpdater>([](auto& m) {
         // Three different numbers, so that mixed-up fields show: with Min and Max swapped,
         // DefendTowerMin would be 9 instead of 2.
         m.Average = 5;
         m.Min = 2;
         m.Max = 9;
       }),
       .events = {"AverageDefendTowerCountUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->AverageDefendTowerCount, 5);
             EXPECT_EQ(t.save->DefendTowerMin, 2);
             EXPECT_EQ(t.save->DefendTowerMax, 9);
           },
       .raisesReceived = true},
  };
}

// The rows run only through this line, as nothing else in the file calls PlayerCases; the macro
// takes the function's name, not its result.
DUDOD_UPDATER_CASES(Player, PlayerCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
