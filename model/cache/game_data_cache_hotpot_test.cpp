// Hotpot and cooking slots in the cache: opening rules, counts, the slot
// pushes and the protection cat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "model/cache/pet_cache_test_support_test.h"
#include "protocol/messages/cooking_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Model::CookingSlotItem;
using Model::CookingSlotStates;
using Model::HotpotSlotItem;
using Model::HotpotSlotStates;
using Vessa::DateTime;
using Vessa::TimeSpan;

// Runs the cache against small curves and a fixed now, so each expected level, price and time can
// be worked out by hand. The cache's log holds short names of the raised events, such as "cooking
// 5".
class CacheHotpot : public PetCacheTest {
protected:
  void SetUp() override {
    PetCacheTest::SetUp();
    // Entry 3 has a fraction in both hotpot curves, to tell the truncated value that is shown from
    // the exact value that is compared.
    AddCurve("Curve_HotpotLevels", {1, 2, 3, 12.5f, 20});
    AddCurve("Curve_HotpotPrices", {0, 10, 20, 30.9f, 40});
    AddCurve("Curve_CookingLevels", {1, 1, 1, 1, 1, 1, 1, 1});
    game->HotpotSlotOpenLevels = "Curve_HotpotLevels";
    game->HotpotSlotOpenPrices = "Curve_HotpotPrices";
    // No curve is named for the cooking prices; the price query for a shut cooking slot relies on
    // that to get -1.
    game->CookingSlotOpenLevels = "Curve_CookingLevels";
    // At scale 1 spans stay as they are. The scaling test sets its own value for each case.
    game->DebugTimeScale = 1;
    player->ProtectionCatCdHour = 8;
    now = DateTime(2026, 12, 27, 12, 0, 0, 0, Vessa::DateTimeKind::Utc);
  }

  // Every slot gets a hotpot name, even an empty or lost one, so the state alone decides the
  // outcome. Each cooking slot finishes 30 minutes after now.
  void Login(const std::vector<HotpotSlotStates>& hotpots, const std::vector<CookingSlotStates>& cookings,
             int level = 12) {
    auto save = SaveWith({}, 0, level);
    for (auto state : hotpots) {
      auto slot = std::make_shared<HotpotSlotItem>();
      slot->State = state;
      slot->Hotpot = "Hotpot_A";
      save->HotpotSlots.push_back(slot);
    }
    for (auto state : cookings) {
      auto slot = std::make_shared<CookingSlotItem>();
      slot->State = state;
      slot->Hotpot = "Hotpot_B";
      slot->FinishTime = now + TimeSpan::FromMinutes(30);
      save->CookingSlots.push_back(slot);
    }
    // A new cat has a default cool-down time, long before now, so it can protect at once.
    save->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    cache.SetData(save);
    // Drops whatever SetData logged, so later checks see only the events of the test itself.
    cache.log.clear();
  }

  DateTime now;
  EventLogCache cache;
};

constexpr auto kHas = HotpotSlotStates::HasHotpot;
constexpr auto kLost = HotpotSlotStates::HotpotLost;
constexpr auto kEmpty = HotpotSlotStates::Empty;
constexpr auto kCooking = CookingSlotStates::HasHotPot;
constexpr auto kCookingLost = CookingSlotStates::HotpotLost;
constexpr auto kCookingEmpty = CookingSlotStates::Empty;

TEST_F(CacheHotpot, SlotsOpenByTheCurvesOfShutSlots) {
  // Three open slots make index 3 the first shut one. The curve ends at index 4, so 5 has no
  // entry.
  Login({kHas, kHas, kHas}, {});
  EXPECT_FALSE(cache.CanHotpotSlotOpen(2)) << "already open";
  EXPECT_EQ(cache.GetHotpotSlotOpenLevel(2), -1);
  EXPECT_EQ(cache.GetHotpotSlotOpenLevel(5), -1) << "no entry";
  EXPECT_FALSE(cache.CanHotpotSlotOpen(5));
  EXPECT_EQ(cache.GetHotpotSlotOpenLevel(3), 12) << "12.5 shown truncated";
  EXPECT_FALSE(cache.CanHotpotSlotOpen(3)) << "12.5 is above level 12";
  EXPECT_EQ(cache.GetHotpotSlotOpenPrice(3), 30);
  EXPECT_EQ(cache.GetHotpotSlotOpenPrice(1), -1);
  EXPECT_FALSE(cache.CanHotpotSlotOpen(-1));

  // The cooking row is empty, so slot 0 is still shut, and its level of 1 is within the
  // character's 12.
  EXPECT_TRUE(cache.CanCookingSlotOpen(0));
  EXPECT_EQ(cache.GetCookingSlotOpenLevel(0), 1);
  EXPECT_EQ(cache.GetCookingSlotOpenPrice(0), -1) << "no price curve";
  // The curve is looked up by name on each query, so the change works without another login.
  game->CookingSlotOpenLevels = "Missing";
  EXPECT_FALSE(cache.CanCookingSlotOpen(0));
}

TEST_F(CacheHotpot, ALostHotpotFreesAHotpotSlotButNotACookingSlot) {
  Login({kHas, kLost}, {kCooking, kCookingLost});
  EXPECT_FALSE(cache.IsHotpotSlotFull());
  EXPECT_EQ(cache.FindEmptyHotpotSlot(), 1);
  // No cooking slot is Empty, so the row is full, yet the lost one at index 1 still counts as free
  // for the two queries below.
  EXPECT_TRUE(cache.IsCookingSlotFull());
  EXPECT_EQ(cache.FindEmptyCookingSlot(), 1);
  EXPECT_EQ(cache.GetIdleCookingSlotCount(), 1);
  EXPECT_TRUE(cache.IsAnyHotpotLost());

  Login({kHas, kHas}, {kCooking});
  cache.Data()->HotpotSlots.push_back(nullptr);  // never dereferenced
  cache.Data()->CookingSlots.push_back(nullptr);
  // Null entries count as neither free nor lost, so the row stays full with its two hotpots.
  EXPECT_TRUE(cache.IsHotpotSlotFull());
  EXPECT_EQ(cache.FindEmptyHotpotSlot(), -1);
  EXPECT_FALSE(cache.IsAnyHotpotLost());
  EXPECT_EQ(cache.GetIdleHotpotCount(), 2);

  Login({}, {});
  EXPECT_TRUE(cache.IsHotpotSlotFull()) << "an empty row is full";
  EXPECT_TRUE(cache.IsCookingSlotFull());
  // This cache never received data, which is a different case from the empty rows above: its
  // cooking row is not full.
  EventLogCache fresh;
  EXPECT_FALSE(fresh.IsCookingSlotFull());
  EXPECT_FALSE(fresh.IsAnyHotpotLost());
}

TEST_F(CacheHotpot, CountsAcrossTheRows) {
  Login({kHas, kHas, kHas, kEmpty}, {kCookingEmpty, kCooking, kCookingLost, kCooking});
  // Three hotpots are idle, and two cooking slots are free, the empty one and the lost one. The
  // smaller number wins.
  EXPECT_EQ(cache.GetCookableHotpotCount(), 2);
  EXPECT_EQ(cache.GetFinishedHotpotCount(now), 0);
  EXPECT_EQ(cache.GetFinishedHotpotCount(now + TimeSpan::FromMinutes(30)), 0) << "strictly after the finish";
  // Both cooking slots finish at minute 30, so a minute later both count. The lost one has the
  // same finish time but the wrong state.
  EXPECT_EQ(cache.GetFinishedHotpotCount(now + TimeSpan::FromMinutes(31)), 2);
  EXPECT_EQ(cache.GetCookingSlotAt(3), cache.Data()->CookingSlots[3]);
  EXPECT_FALSE(cache.GetCookingSlotAt(4));
  EXPECT_FALSE(cache.GetCookingSlotAt(-1));
  EXPECT_FALSE(cache.GetHotpotSlotAt(4));
}

TEST_F(CacheHotpot, ALocalUpdateStoresACopyAndGrowsTheRow) {
  Login({}, {kCooking, kCooking});
  CookingSlotItem slot;
  slot.State = kCooking;
  slot.Hotpot = "Hotpot_C";
  std::shared_ptr<P::CookingSlotStateNotify> heard;
  auto listener = cache.CookingSlotUpdated.AddListener([&](const auto& n) { heard = n; });
  // Index 5 in a row of two: slots 2 to 4 are filled with empty ones and the row ends at six.
  cache.UpdateCookingSlot(5, slot);
  const auto& row = cache.Data()->CookingSlots;
  ASSERT_EQ(row.size(), 6u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(row[static_cast<std::size_t>(i)]->State, kCookingEmpty) << i;
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->Index, 5);
  EXPECT_EQ(heard->Slot, row[5]);
  // The save holds its own copy, so editing the caller's record afterwards must not show in the
  // row.
  slot.Hotpot = "Changed";
  EXPECT_EQ(row[5]->Hotpot, "Hotpot_C");
  EXPECT_THROW(cache.UpdateHotpotSlot(-1, HotpotSlotItem()), Vessa::ArgumentException);
  EXPECT_THROW(cache.EnsureCookingSlotAt(-1), Vessa::ArgumentException);
  // Both calls with -1 threw before any event was raised, so only the first update is logged.
  EXPECT_EQ(cache.log, std::vector<std::string>{"cooking 5"});
}

TEST_F(CacheHotpot, PushesStoreTheReceivedSlotWithinBounds) {
  Login({kHas}, {});
  auto push = std::make_shared<P::HotpotSlotStateNotify>();
  // The row holds one slot, so index 2 also creates an empty slot at 1.
  push->Index = 2;
  push->Slot = std::make_shared<HotpotSlotItem>();
  push->Slot->State = kHas;
  cache.UpdateHotpotSlot(push);
  // Pointer equality: a push is stored as received, unlike a local update, which stores a copy.
  EXPECT_EQ(cache.GetHotpotSlotAt(2), push->Slot);
  EXPECT_EQ(cache.GetHotpotSlotAt(1)->State, kEmpty);

  const auto warnings = Warnings().size();
  // One index below the range, one just above the limit and one far above it. Each is sent to both
  // rows, which makes six refusals.
  for (int bad : {-1, GameDataCache::MaxServerListIndex + 1, 2'000'000'000}) {
    auto hotpot = std::make_shared<P::HotpotSlotStateNotify>();
    hotpot->Index = bad;
    hotpot->Slot = std::make_shared<HotpotSlotItem>();
    cache.UpdateHotpotSlot(hotpot);
    auto cooking = std::make_shared<P::CookingSlotStateNotify>();
    cooking->Index = bad;
    cooking->Slot = std::make_shared<CookingSlotItem>();
    cache.UpdateCookingSlot(cooking);
  }
  // The seventh refusal: a push without a slot.
  auto noSlot = std::make_shared<P::CookingSlotStateNotify>();
  cache.UpdateCookingSlot(noSlot);
  // Still the three slots of the accepted push: a refused index must not grow either row.
  EXPECT_EQ(cache.Data()->HotpotSlots.size(), 3u);
  EXPECT_TRUE(cache.Data()->CookingSlots.empty());
  EXPECT_EQ(Warnings().size(), warnings + 7);
  EXPECT_EQ(cache.log, std::vector<std::string>{"hotpot 2"});
}

TEST_F(CacheHotpot, EmptyingASlotKeepsWhatTheRuleLeaves) {
  Login({kHas}, {kCooking});
  cache.Data()->HotpotSlots[0]->Rank = 4;
  cache.Data()->HotpotSlots[0]->Duration = 60;
  cache.Data()->HotpotSlots[0]->Protection = true;
  cache.UpdateHotpotSlotToEmpty(0);
  // Fetched after the call, because emptying stores a new object in the row and an earlier pointer
  // would show the old one.
  const auto hotpot = cache.GetHotpotSlotAt(0);
  EXPECT_EQ(hotpot->State, kEmpty);
  EXPECT_FALSE(hotpot->Hotpot);
  EXPECT_EQ(hotpot->Duration, 0);
  EXPECT_EQ(hotpot->Rank, 4);
  EXPECT_TRUE(hotpot->Protection);

  cache.Data()->CookingSlots[0]->Rank = 3;
  cache.Data()->CookingSlots[0]->ProtectionDuration = 100;
  // Taken beforehand to show that emptying a cooking slot leaves FinishTime alone.
  const DateTime finish = cache.Data()->CookingSlots[0]->FinishTime;
  cache.UpdateCookingSlotToEmpty(0, now);
  const auto cooking = cache.GetCookingSlotAt(0);
  EXPECT_EQ(cooking->State, kCookingEmpty);
  EXPECT_FALSE(cooking->Hotpot);
  EXPECT_EQ(cooking->Rank, 0);
  EXPECT_EQ(cooking->ProtectionDuration, 0);
  EXPECT_EQ(cooking->ProtectionFinishTime, now);
  EXPECT_EQ(cooking->FinishTime, finish);
  EXPECT_EQ(cache.log, (std::vector<std::string>{"hotpot 0", "cooking 0"}));
}

TEST_F(CacheHotpot, ProtectionLastsUntilAnHourAfterTheCookingScaledByTheDebugScale) {
  struct Case {
    const char* name;
    float scale;
    int finishMinutes;  // from now
    int protectedMinutes;
    int duration;
    int coolDownHours;
  };
  // With 30 minutes left, protection is 30 + 60 = 90 minutes, or 5400 seconds. Double speed halves
  // the protection to 45 minutes and the 8-hour cool-down to 4. A cooking that ended 120 minutes
  // ago gives -120 + 60 = -60 minutes, and the call still succeeds.
  const std::vector<Case> cases = {
      {"normal play", 1, 30, 90, 5400, 8},
      {"double speed", 2, 30, 45, 2700, 4},
      {"cooking ended two hours ago", 1, -120, -60, -3600, 8},
  };
  for (const auto& c : cases) {
    game->DebugTimeScale = c.scale;
    // A new login per case brings a new cat. Otherwise the cool-down set by the previous case
    // would refuse this one.
    Login({}, {kCookingEmpty, kCooking});
    cache.GetCookingSlotAt(1)->FinishTime = now + TimeSpan::FromMinutes(c.finishMinutes);
    ASSERT_TRUE(cache.ProtectCooking(1, now)) << c.name;
    const auto slot = cache.GetCookingSlotAt(1);
    EXPECT_EQ(slot->ProtectionFinishTime, now + TimeSpan::FromMinutes(c.protectedMinutes)) << c.name;
    EXPECT_EQ(slot->ProtectionDuration, c.duration) << c.name;
    EXPECT_EQ(cache.Data()->ProtectionCat->CoolDownFinishTime, now + TimeSpan::FromHours(c.coolDownHours)) << c.name;
    // The order is part of the check: the cat's event comes before the slot's.
    EXPECT_EQ(cache.log, (std::vector<std::string>{"cat", "cooking 1"})) << c.name;
  }
}

TEST_F(CacheHotpot, TheCatCoolsDownAndProtectsOnlyCookingHotpots) {
  Login({}, {kCookingEmpty, kCooking, kCooking});
  EXPECT_FALSE(cache.ProtectCooking(0, now)) << "not cooking";
  cache.GetCookingSlotAt(2)->Hotpot.reset();
  EXPECT_FALSE(cache.ProtectCooking(2, now)) << "no hotpot";
  EXPECT_FALSE(cache.ProtectCooking(7, now)) << "no slot";
  EXPECT_TRUE(cache.log.empty());

  EXPECT_EQ(cache.FindProtectingCookingSlot(now), -1);
  // Succeeds right after three refusals, which shows that a refused call does not start the
  // cool-down.
  ASSERT_TRUE(cache.ProtectCooking(1, now));
  // Cooking ends at minute 30 and protection at minute 90, so minute 89 is still protected and
  // minute 90 is not.
  EXPECT_EQ(cache.FindProtectingCookingSlot(now + TimeSpan::FromMinutes(89)), 1);
  EXPECT_EQ(cache.FindProtectingCookingSlot(now + TimeSpan::FromMinutes(90)), -1);
  // Gives slot 2 its hotpot back, so the cool-down is the only reason left to refuse it.
  cache.GetCookingSlotAt(2)->Hotpot = "Hotpot_B";
  EXPECT_FALSE(cache.ProtectCooking(2, now + TimeSpan::FromHours(8) - TimeSpan::FromSeconds(1)));
  // The cat is ready at the exact end of the cool-down. The cooking ended 7.5 hours earlier by
  // then, which does not stop the call.
  EXPECT_TRUE(cache.ProtectCooking(2, now + TimeSpan::FromHours(8)));
}

TEST_F(CacheHotpot, AProtectionPastTheDateRangeIsRefused) {
  Login({}, {kCooking});
  const auto slot = cache.GetCookingSlotAt(0);
  // An hour after the latest possible date cannot be expressed, so working out the end time throws
  // inside ProtectCooking, which catches it and answers false.
  slot->FinishTime = DateTime::MaxValue();
  // A copy by value, since slot points at the live record and would show any change made by the
  // call.
  const auto before = *slot;
  EXPECT_FALSE(cache.ProtectCooking(0, now));
  EXPECT_EQ(slot->ProtectionFinishTime, before.ProtectionFinishTime);
  EXPECT_EQ(slot->ProtectionDuration, before.ProtectionDuration);
  // The cat still has its default time, so a refused protection does not use up its turn.
  EXPECT_EQ(cache.Data()->ProtectionCat->CoolDownFinishTime, DateTime());
  EXPECT_TRUE(cache.log.empty());
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
