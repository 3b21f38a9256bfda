#include "game/board/flight_landing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Vavovi::Game {
namespace {

// What the kinds' landings hold: a counted reference to the cast's life, the
// effect and a cell. It must stay in the flight, or every flight allocates.
struct KindsCapture {
  explicit KindsCapture(std::shared_ptr<int> l) : life(std::move(l)), effect(life) {}
  std::shared_ptr<int> life, effect;
  std::int32_t u = 0, v = 0;
  void operator()() const { ++*life; }
};
static_assert(FlightLanding::FitsInPlace<KindsCapture>);
static_assert(sizeof(FlightLanding) == 64);

// Too large for the buffer: kept on the heap, with the same behaviour.
struct LargeCapture {
  explicit LargeCapture(std::shared_ptr<int> l) : life(std::move(l)) {}
  std::shared_ptr<int> life;
  std::array<char, 96> pad{};
  void operator()() const { ++*life; }
};
static_assert(!FlightLanding::FitsInPlace<LargeCapture>);

// Every way a landing is handed on (copied, moved, assigned, assigned to
// itself, dropped) must run the capture as often as it is called and free
// it exactly once: the counted reference tells both. Each case, for a
// capture kept in place and one on the heap.
template <class Capture>
void HandOnCases() {
  struct Case {
    const char* name;
    int calls;  // on the counter, after `use`
    std::function<void(FlightLanding&)> use;
  };
  const Case cases[] = {
      {"called", 1, [](FlightLanding& l) { l(); }},
      {"copied, both called", 2,
       [](FlightLanding& l) {
         FlightLanding copy = l;
         copy();
         l();
       }},
      {"moved, the source empty", 1,
       [](FlightLanding& l) {
         FlightLanding moved = std::move(l);
         EXPECT_FALSE(l);  // NOLINT(bugprone-use-after-move): the moved-from state is what is checked
         moved();
         l = std::move(moved);
       }},
      {"assigned over another", 1,
       [](FlightLanding& l) {
         auto other = std::make_shared<int>(0);
         FlightLanding second = Capture{other};
         second = l;
         second();
         EXPECT_EQ(other.use_count(), 1);
       }},
      {"assigned to itself", 1,
       [](FlightLanding& l) {
         FlightLanding& same = l;
         l = same;
         l();
       }},
      {"cleared", 0, [](FlightLanding& l) { l = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto life = std::make_shared<int>(0);
    {
      FlightLanding landing = Capture{life};
      ASSERT_TRUE(landing);
      c.use(landing);
      EXPECT_EQ(*life, c.calls);
    }
    EXPECT_EQ(life.use_count(), 1) << "the capture was not freed exactly once";
  }
}

TEST(FlightLandingTest, HandedOnItRunsAndFreesItsCaptureInPlace) { HandOnCases<KindsCapture>(); }
TEST(FlightLandingTest, HandedOnItRunsAndFreesItsCaptureOnTheHeap) { HandOnCases<LargeCapture>(); }

TEST(FlightLandingTest, WhatTestsEmptyMakesAnEmptyLanding) {
  // The views test `if (landed)` before landing at once.
  EXPECT_FALSE(FlightLanding());
  EXPECT_FALSE(FlightLanding(nullptr));
  EXPECT_FALSE(FlightLanding(std::function<void()>()));
  void (*none)() = nullptr;
  EXPECT_FALSE(FlightLanding(none));
  EXPECT_THROW(FlightLanding()(), std::bad_function_call);

  int ran = 0;
  FlightLanding wrapped = std::function<void()>([&ran] { ++ran; });
  ASSERT_TRUE(wrapped);
  // Handed on to code that takes a std::function, it still runs.
  std::function<void()> back = wrapped;
  back();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace Vavovi::Game
