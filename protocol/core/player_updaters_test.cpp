// The currency, inventory, cat, character and defence updaters against a
// logged-in cache.
#include "protocol/core/player_updaters.h"

#include <gtest/gtest.h>

#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

const Vessa::DateTime Noon(2026, 12, 27, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);

std::vector<UpdaterCase> PlayerCases() {
  return {
      {.name = "CurrencyUpdateNotifyStoresTheBalance",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<CurrencyUpdateNotify>([](auto& m) {
           m.CurrencyType = Model::CurrencyTypes::Gold;
           m.Value = 120;
           m.Increment = 7;
           m.Intent = Model::CurrencyUpdateIntents::DailyTask;
         });
         CurrencyUpdateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"CurrencyUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->Gold, 120); }},
      {.name = "InventoryUpdateNotifyStoresTheCount",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<InventoryUpdateNotify>([](auto& m) {
           m.Item = "Item_Pepper";
           m.Count = 3;
         });
         InventoryUpdateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"InventoryUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.cache.GetInventoryItemCount("Item_Pepper"), 3); }},
      {.name = "GoldCatStateNotifyStoresTheLastCollection",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<GoldCatStateNotify>([](auto& m) { m.LastReceiveTime = Noon; });
         GoldCatStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"GoldCatStateUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->GoldCat, Noon); },
       .raisesReceived = true},
      {.name = "RingCatStateNotifyStoresTheLastCollection",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<RingCatStateNotify>([](auto& m) { m.LastReceiveTime = Noon; });
         RingCatStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"RingCatStateUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->RingCat, Noon); },
       .raisesReceived = true},
      {.name = "ProtectionCatStateNotifyStoresTheState",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<ProtectionCatStateNotify>(
             [](auto& m) { m.State = std::make_shared<Model::ProtectionCatState>(); });
         ProtectionCatStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"ProtectionCatStateUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_EQ(t.save->ProtectionCat, std::static_pointer_cast<ProtectionCatStateNotify>(sent)->State);
           },
       .raisesReceived = true},
      {.name = "CharacterLevelUpNotifyRaisesTheLevel",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<CharacterLevelUpNotify>([](auto& m) { m.CharacterLevel = 9; });
         CharacterLevelUpNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"CharacterLevelUp"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->CharacterLevel, 9); }},
      {.name = "OpenGameSystemNotifyOpensTheSystem",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<OpenGameSystemNotify>([](auto& m) { m.GameSystem = Model::GameSystemEnum::ShopCard; });
         OpenGameSystemNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"OpenGameSystemUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_TRUE(t.cache.IsGameSystemOpened(Model::GameSystemEnum::ShopCard));
           },
       .raisesReceived = true},
      {.name = "DefenseUpdateNotifyOnlyTellsTheListeners",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<DefenseUpdateNotify>(
             [](auto& m) { m.DefenseInfo = std::make_shared<Model::PlayerDefenseInfo>(); });
         DefenseUpdateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"DefenseUpdated"},
       .raisesReceived = true},
      {.name = "AverageDefendTowerCountNotifyStoresTheThreeCounts",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<AverageDefendTowerCountNotify>([](auto& m) {
           m.Average = 5;
           m.Min = 2;
           m.Max = 9;
         });
         AverageDefendTowerCountNotifyUpdater::Apply(cache, r);
         return r;
       },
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

DUDOD_UPDATER_CASES(Player, PlayerCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
