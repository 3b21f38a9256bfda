// The hotpot and stove slot updaters against a logged-in cache.
#include "protocol/core/cooking_updaters.h"

#include <gtest/gtest.h>

#include "model/core/hotpot_records.h"
#include "model/pets/hotpot_info.h"
#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/cooking_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

// Each row leaves the other slot list untouched and checks that it is still empty, so an updater
// that writes to the wrong list fails here.
std::vector<UpdaterCase> CookingCases() {
  return {
      {.name = "HotpotSlotStateNotifyStoresThePushedSlot",
       .apply = Sends<HotpotSlotStateNotifyUpdater>([](auto& m) {
         // No row fills the save's slots first, so index 1 lies past the end of an empty list. The
         // list has to grow to at least two entries to hold the pushed slot.
         m.Index = 1;
         m.Slot = std::make_shared<Model::HotpotSlotItem>();
         m.Slot->Hotpot = "Hotpot_Beef";
       }),
       .events = {"HotpotSlotUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // ASSERT rather than EXPECT: a shorter list ends the check here, before the next line
             // would index past its end.
             ASSERT_GE(t.save->HotpotSlots.size(), 2u);
             EXPECT_EQ(t.save->HotpotSlots[1], Sent<HotpotSlotStateNotify>(sent)->Slot);
             EXPECT_TRUE(t.save->CookingSlots.empty());
           },
       .raisesReceived = true},
      {.name = "CookingSlotStateNotifyStoresThePushedSlot",
       .apply = Sends<CookingSlotStateNotifyUpdater>([](auto& m) {
         m.Index = 0;
         m.Slot = std::make_shared<Model::CookingSlotItem>();
       }),
       .events = {"CookingSlotUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             ASSERT_FALSE(t.save->CookingSlots.empty());
             EXPECT_EQ(t.save->CookingSlots[0], Sent<CookingSlotStateNotify>(sent)->Slot);
             EXPECT_TRUE(t.save->HotpotSlots.empty());
           },
       .raisesReceived = true},
  };
}

DUDOD_UPDATER_CASES(Cooking, CookingCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
