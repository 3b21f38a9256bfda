// The hotpot and stove slot updaters against a logged-in cache.
#include "protocol/core/cooking_updaters.h"

#include <gtest/gtest.h>

#include "model/core/hotpot_records.h"
#include "model/pets/hotpot_info.h"
#include "protocol/core/domain_updaters_test.h"

namespace Vavovi::Protocol::Testing {
namespace {

std::vector<UpdaterCase> CookingCases() {
  return {
      {.name = "HotpotSlotStateNotifyStoresThePushedSlot",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<HotpotSlotStateNotify>([](auto& m) {
           m.Index = 1;
           m.Slot = std::make_shared<Model::HotpotSlotItem>();
           m.Slot->Hotpot = "Hotpot_Beef";
         });
         HotpotSlotStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"HotpotSlotUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_GE(t.save->HotpotSlots.size(), 2u);
             EXPECT_EQ(t.save->HotpotSlots[1], std::static_pointer_cast<HotpotSlotStateNotify>(sent)->Slot);
             EXPECT_TRUE(t.save->CookingSlots.empty());
           },
       .raisesReceived = true},
      {.name = "CookingSlotStateNotifyStoresThePushedSlot",
       .apply = [](Cache& cache) -> RecordPtr {
         auto r = UpdaterFixture::Make<CookingSlotStateNotify>([](auto& m) {
           m.Index = 0;
           m.Slot = std::make_shared<Model::CookingSlotItem>();
         });
         CookingSlotStateNotifyUpdater::Apply(cache, r);
         return r;
       },
       .events = {"CookingSlotUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_FALSE(t.save->CookingSlots.empty());
             EXPECT_EQ(t.save->CookingSlots[0], std::static_pointer_cast<CookingSlotStateNotify>(sent)->Slot);
             EXPECT_TRUE(t.save->HotpotSlots.empty());
           },
       .raisesReceived = true},
  };
}

DUDOD_UPDATER_CASES(Cooking, CookingCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
