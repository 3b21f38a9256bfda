// The daily-task, shop and promotion updaters against a logged-in cache.
#include "protocol/core/shop_updaters.h"

#include <gtest/gtest.h>

#include "model/core/purchase_records.h"
#include "model/core/shop_records.h"
#include "model/player/daily_tasks.h"
#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

std::shared_ptr<Model::DailyTaskSlotItem> Task(const char* key) {
  auto item = std::make_shared<Model::DailyTaskSlotItem>();
  item->DailyTask = key;
  return item;
}

std::vector<UpdaterCase> ShopCases() {
  return {
      {.name = "DailyTaskNotifyFillsTheSlot",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<DailyTaskNotify>([](auto& m) {
           m.Index = 2;
           m.Item = Task("DailyTask_Cook");
         });
         DailyTaskNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"DailyTaskUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_EQ(t.save->DailyTaskSlots.size(), 3u);
             EXPECT_EQ(t.save->DailyTaskSlots[2], std::static_pointer_cast<DailyTaskNotify>(sent)->Item);
           }},
      {.name = "DailyTaskClearNotifyEmptiesTheSlots",
       .arrange = [](UpdaterFixture& t) { t.save->DailyTaskSlots.push_back(Task("DailyTask_Cook")); },
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = std::make_shared<DailyTaskClearNotify>();
         DailyTaskClearNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"DailyTaskCleared"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             EXPECT_TRUE(t.save->DailyTaskSlots.empty());
             EXPECT_NE(sent, DailyTaskClearNotify::Empty()) << "the row must send a record of its own";
           }},
      {.name = "ShopCardItemNotifyStoresTheOffer",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<ShopCardItemNotify>([](auto& m) {
           m.Index = 1;
           m.Item = std::make_shared<Model::ShopCardItem>();
         });
         ShopCardItemNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"ShopCardItemUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_EQ(t.save->ShopCardItems.size(), 2u);
             EXPECT_EQ(t.save->ShopCardItems[1], std::static_pointer_cast<ShopCardItemNotify>(sent)->Item);
           },
       .raisesReceived = true},
      {.name = "ShopCardStrengthNotifyStoresTheOffer",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<ShopCardStrengthNotify>([](auto& m) {
           m.Index = 0;
           m.Item = std::make_shared<Model::ShopCardItem>();
         });
         ShopCardStrengthNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"ShopCardStrengthUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_EQ(t.save->ShopCardStrengthen.size(), 1u);
             EXPECT_EQ(t.save->ShopCardStrengthen[0], std::static_pointer_cast<ShopCardStrengthNotify>(sent)->Item);
           },
       .raisesReceived = true},
      {.name = "ShopChestNotifyStoresTheChest",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<ShopChestNotify>([](auto& m) {
           m.Index = 3;
           m.Item = std::make_shared<Model::PlayerShopChestItem>();
         });
         ShopChestNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"ShopChestUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_GE(t.save->ShopChests.size(), 4u);
             EXPECT_EQ(t.save->ShopChests[3], std::static_pointer_cast<ShopChestNotify>(sent)->Item);
           },
       .raisesReceived = true},
      {.name = "PromotionNotifyReplacesThePromotionOfItsProduct",
       .arrange =
           [](UpdaterFixture& t) {
             auto old = std::make_shared<Model::PromotionItem>();
             old->ProductName = "Pack_Starter";
             t.save->Promotions.push_back(old);
           },
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<PromotionNotify>([](auto& m) {
           m.Promotion = std::make_shared<Model::PromotionItem>();
           m.Promotion->ProductName = "Pack_Starter";
         });
         PromotionNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"PromotionUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_EQ(t.save->Promotions.size(), 1u);
             EXPECT_EQ(t.save->Promotions[0], std::static_pointer_cast<PromotionNotify>(sent)->Promotion);
           }},
  };
}

DUDOD_UPDATER_CASES(Shop, ShopCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
