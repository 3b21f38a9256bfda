// The daily-task, shop and promotion updaters against a logged-in cache.
#include "protocol/core/shop_updaters.h"

#include <gtest/gtest.h>

#include "model/core/purchase_records.h"
#include "model/core/shop_records.h"
#include "model/player/daily_tasks.h"
#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

// A slot item with nothing set but its task key, enough to tell a filled slot from an empty one.
std::shared_ptr<Model::DailyTaskSlotItem> Task(const char* key) {
  auto item = std::make_shared<Model::DailyTaskSlotItem>();
  item->DailyTask = key;
  return item;
}

// Each row may arrange the save, then applies one record filled by its lambda, names the events it
// expects and checks the save. Sent gives back the applied record under its own type. The checks
// compare shared pointers, so the cache has to store the pushed object itself; a copy with equal
// fields would fail.
std::vector<UpdaterCase> ShopCases() {
  return {
      {.name = "DailyTaskNotifyFillsTheSlot",
       .apply = Sends<DailyTaskNotifyUpdater>([](auto& m) {
         m.Index = 2;
         m.Item = Task("DailyTask_Cook");
       }),
       .events = {"DailyTaskUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Index 2 needs 2 + 1 = 3 slots. The assertion leaves the check when the count is
             // wrong, so the read of slot 2 below cannot run past the end.
             ASSERT_EQ(t.save->DailyTaskSlots.size(), 3u);
             EXPECT_EQ(t.save->DailyTaskSlots[2], Sent<DailyTaskNotify>(sent)->Item);
           }},
      {.name = "DailyTaskClearNotifyEmptiesTheSlots",
       .arrange = [](UpdaterFixture& t) { t.save->DailyTaskSlots.push_back(Task("DailyTask_Cook")); },
       .apply = Sends<DailyTaskClearNotifyUpdater>([](auto&) {}),
       .events = {"DailyTaskCleared"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_TRUE(t.save->DailyTaskSlots.empty()); }},
      {.name = "ShopCardItemNotifyStoresTheOffer",
       .apply = Sends<ShopCardItemNotifyUpdater>([](auto& m) {
         // Index 1, not 0, so that the slot written has another one before it.
         m.Index = 1;
         m.Item = std::make_shared<Model::ShopCardItem>();
       }),
       .events = {"ShopCardItemUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Index 1 makes two slots; slot 0 is not looked at.
             ASSERT_EQ(t.save->ShopCardItems.size(), 2u);
             EXPECT_EQ(t.save->ShopCardItems[1], Sent<ShopCardItemNotify>(sent)->Item);
           },
       .raisesReceived = true},
      {.name = "ShopCardStrengthNotifyStoresTheOffer",
       .apply = Sends<ShopCardStrengthNotifyUpdater>([](auto& m) {
         // The lowest index the cache accepts.
         m.Index = 0;
         m.Item = std::make_shared<Model::ShopCardItem>();
       }),
       .events = {"ShopCardStrengthUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // One slot is enough for index 0. This list is separate from ShopCardItems, although
             // both hold ShopCardItem records.
             ASSERT_EQ(t.save->ShopCardStrengthen.size(), 1u);
             EXPECT_EQ(t.save->ShopCardStrengthen[0], Sent<ShopCardStrengthNotify>(sent)->Item);
           },
       .raisesReceived = true},
      {.name = "ShopChestNotifyStoresTheChest",
       .apply = Sends<ShopChestNotifyUpdater>([](auto& m) {
         m.Index = 3;
         m.Item = std::make_shared<Model::PlayerShopChestItem>();
       }),
       .events = {"ShopChestUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // At least four, as index 3 needs, and not exactly four: the row does not depend on
             // how long the chest list is beyond the slot it reads.
             ASSERT_GE(t.save->ShopChests.size(), 4u);
             EXPECT_EQ(t.save->ShopChests[3], Sent<ShopChestNotify>(sent)->Item);
           },
       .raisesReceived = true},
      {.name = "PromotionNotifyReplacesThePromotionOfItsProduct",
       .arrange =
           [](UpdaterFixture& t) {
             // An earlier promotion of the same product, which the push has to displace.
             auto old = std::make_shared<Model::PromotionItem>();
             old->ProductName = "Pack_Starter";
             t.save->Promotions.push_back(old);
           },
       .apply = Sends<PromotionNotifyUpdater>([](auto& m) {
         m.Promotion = std::make_shared<Model::PromotionItem>();
         // The same name on a different object: the name decides what is replaced, while the
         // pointer tells the two apart in the check.
         m.Promotion->ProductName = "Pack_Starter";
       }),
       .events = {"PromotionUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Adding without replacing would leave 1 + 1 = 2 entries. One entry that is also the
             // pushed object shows that the old one is gone.
             ASSERT_EQ(t.save->Promotions.size(), 1u);
             EXPECT_EQ(t.save->Promotions[0], Sent<PromotionNotify>(sent)->Promotion);
           }},
  };
}

DUDOD_UPDATER_CASES(Shop, ShopCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
