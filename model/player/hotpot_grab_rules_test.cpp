// Which hotpots of a save an attacker may grab, and in which order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/player/hotpot_grab_rules.h"

namespace Vavovi::Model {
namespace {

// Puts every time of these tests on one fixed day, so hours compare directly and the real clock
// plays no part.
Vessa::DateTime At(int hour, int minute = 0) { return Vessa::DateTime(2026, 12, 28, hour, minute, 0); }

std::shared_ptr<HotpotSlotItem> Waiting(const char* key, HotpotSlotStates state, bool protection) {
  auto s = std::make_shared<HotpotSlotItem>();
  s->State = state;
  s->Hotpot = key;
  s->Duration = 3600;
  s->Protection = protection;
  return s;
}

// protectedUntil and done are whole hours of that day. At 12:00 a slot made with (11, 14) lies
// inside its open window, while (12, 14) and (10, 12) each sit exactly on a bound and drop out.
std::shared_ptr<CookingSlotItem> Cooking(const char* key, CookingSlotStates state, int protectedUntil, int done) {
  auto s = std::make_shared<CookingSlotItem>();
  s->State = state;
  s->Hotpot = key;
  s->ProtectionFinishTime = At(protectedUntil);
  s->FinishTime = At(done);
  return s;
}

TEST(HotpotGrab, OnlyUnprotectedWaitingAndUnprotectedCookingHotpotsInSlotOrder) {
  GameData save;
  // The null at position 1 still counts as a slot, so W4 has to be reported with index 4 and not
  // with 1, its place in the result.
  save.HotpotSlots = {Waiting("W0", HotpotSlotStates::HasHotpot, false), nullptr,
                      Waiting("W2", HotpotSlotStates::HasHotpot, true), Waiting("W3", HotpotSlotStates::Empty, false),
                      Waiting("W4", HotpotSlotStates::HasHotpot, false)};
  // Now is 12:00.
  save.CookingSlots = {Cooking("C0", CookingSlotStates::HasHotPot, 11, 14),   // grabbable
                       Cooking("C1", CookingSlotStates::HasHotPot, 12, 14),   // protection ends exactly now
                       Cooking("C2", CookingSlotStates::HasHotPot, 10, 12),   // finished exactly now
                       nullptr,
                       Cooking("C4", CookingSlotStates::HotpotLost, 10, 14),  // not cooking
                       Cooking("C5", CookingSlotStates::HasHotPot, 9, 13)};   // grabbable
  const auto items = ConvertFromGameData(save, At(12));
  std::vector<std::string> got;
  // Joining key and index checks order, choice and slot number in one comparison; a missing key
  // would show as "?".
  for (const auto& item : items) got.push_back(item->Hotpot.value_or("?") + "@" + std::to_string(item->Index));
  EXPECT_EQ((std::vector<std::string>{"W0@0", "W4@4", "C0@0", "C5@5"}), got);

  // Stops the test on a wrong count, since the lines below index into items.
  ASSERT_EQ(4u, items.size());
  EXPECT_FALSE(items[0]->IsCookingHotpot);
  EXPECT_FALSE(items[0]->HasFinishTime);
  EXPECT_EQ(3600, items[0]->Duration);
  EXPECT_TRUE(items[2]->IsCookingHotpot);
  EXPECT_TRUE(items[2]->HasFinishTime);
  EXPECT_EQ(At(14).Ticks(), items[2]->FinishTime.Ticks());
  EXPECT_EQ(0, items[2]->Duration);
}

TEST(HotpotGrab, AnEmptySaveHasNothingToGrab) { EXPECT_TRUE(ConvertFromGameData(GameData{}, At(12)).empty()); }

}  // namespace
}  // namespace Vavovi::Model
