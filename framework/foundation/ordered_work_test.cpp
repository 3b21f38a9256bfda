#include "framework/foundation/ordered_work.h"

#include <sched.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Vessa {
namespace {

struct Outcome {
  std::vector<int> consumed;  // item values, in the order consumed
  std::vector<std::thread::id> consumers;
  std::string error;          // what() of the exception that ended the run
};

// Runs `count` items whose value is ten times their index; produce throws at
// item `produceFails`, consume at item `consumeFails` (-1: never).
Outcome RunItems(std::size_t count, unsigned helpers, int produceFails = -1, int consumeFails = -1) {
  Outcome out;
  try {
    OrderedWork::Run<int>(
        count, helpers,
        [&](std::size_t i) {
          if (static_cast<int>(i) == produceFails) throw std::runtime_error("produce " + std::to_string(i));
          return static_cast<int>(i) * 10;
        },
        [&](std::size_t i, int&& value) {
          if (static_cast<int>(i) == consumeFails) throw std::runtime_error("consume " + std::to_string(i));
          out.consumed.push_back(value);
          out.consumers.push_back(std::this_thread::get_id());
        });
  } catch (const std::runtime_error& e) {
    out.error = e.what();
  }
  return out;
}

std::vector<int> Values(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(i * 10);
  return v;
}

TEST(OrderedWorkThreads, ItemsAreConsumedOnTheCallingThreadInOrder) {
  const struct {
    std::size_t count;
    unsigned helpers;
  } cases[] = {{0, 0}, {0, 3}, {1, 0}, {1, 4}, {5, 0}, {5, 2}, {64, 7}, {200, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " items, " + std::to_string(c.helpers) + " helpers");
    const Outcome out = RunItems(c.count, c.helpers);
    EXPECT_EQ(out.consumed, Values(static_cast<int>(c.count)));
    for (const auto& id : out.consumers) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(out.error, "");
  }
}

TEST(OrderedWorkThreads, AFailureEndsTheRunAtItsItemsTurn) {
  const struct {
    int produceFails, consumeFails;
    const char* error;
  } cases[] = {
      {0, -1, "produce 0"}, {7, -1, "produce 7"}, {-1, 0, "consume 0"}, {-1, 7, "consume 7"},
      {7, 3, "consume 3"},  // the earlier failure wins, whichever side it is on
      {3, 7, "produce 3"},
  };
  for (unsigned helpers : {0u, 4u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.error);
      const Outcome out = RunItems(40, helpers, c.produceFails, c.consumeFails);
      EXPECT_EQ(out.error, c.error);
      const int failedAt = std::stoi(std::string(c.error).substr(8));
      EXPECT_EQ(out.consumed, Values(failedAt));
    }
  }
}

TEST(OrderedWorkThreads, ValuesThatCanOnlyMoveReachTheConsumer) {
  std::vector<int> got;
  OrderedWork::Run<std::unique_ptr<int>>(
      30, 3, [](std::size_t i) { return std::make_unique<int>(static_cast<int>(i)); },
      [&](std::size_t, std::unique_ptr<int>&& p) { got.push_back(*p); });
  ASSERT_EQ(got.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], i);
}

TEST(OrderedWorkTest, HelpersAreSizedFromTheCoresThisProcessMayUse) {
  // Regression: helpers were sized from the machine's cores, so a load
  // pinned to one core still shared its work out, and ran 5.5 times its
  // parse.
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned cores = OrderedWork::AvailableCores();
  const unsigned helpers = OrderedWork::HelpersFor(100, 7);
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(cores, 1u);
  EXPECT_EQ(helpers, 0u);
  EXPECT_EQ(OrderedWork::AvailableCores(), static_cast<unsigned>(CPU_COUNT(&before)));
}

TEST(OrderedWorkTest, HelpersAreWorthStartingOnlyForSeveralItems) {
  EXPECT_EQ(OrderedWork::HelpersFor(0, 7), 0u);
  EXPECT_EQ(OrderedWork::HelpersFor(1, 7), 0u);
  if (OrderedWork::AvailableCores() >= 2) {
    EXPECT_EQ(OrderedWork::HelpersFor(2, 7), 1u);
    EXPECT_LE(OrderedWork::HelpersFor(100, 3), 3u);
    EXPECT_GE(OrderedWork::HelpersFor(100, 3), 1u);
  }
}

}  // namespace
}  // namespace Vessa

namespace Vessa {
namespace {

TEST(OrderedWorkThreads, EveryItemIsPreparedBeforeAnyIsConsumed) {
  for (unsigned helpers : {0u, 3u}) {
    std::atomic<int> preparedCount{0};
    std::vector<int> preparedWhenConsumed;
    int preparedWhenReady = -1, readyCalls = 0;
    std::size_t consumedWhenReady = 99;
    const bool done = OrderedWork::RunPrepared<int>(
        25, helpers,
        [&](std::size_t) {
          ++preparedCount;
          return true;
        },
        [&] {
          ++readyCalls;
          preparedWhenReady = preparedCount.load();
          consumedWhenReady = preparedWhenConsumed.size();
        },
        [](std::size_t i) { return static_cast<int>(i); },
        [&](std::size_t, int&&) { preparedWhenConsumed.push_back(preparedCount.load()); });
    EXPECT_TRUE(done);
    EXPECT_EQ(preparedWhenConsumed, std::vector<int>(25, 25));
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(preparedWhenReady, 25);
    EXPECT_EQ(consumedWhenReady, 0u);
  }
}

TEST(OrderedWorkThreads, ARefusedPreparationEndsTheRunWithNothingConsumed) {
  const struct {
    const char* name;
    bool throws;
  } cases[] = {{"answers false", false}, {"throws", true}};
  for (unsigned helpers : {0u, 4u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      int consumed = 0, readyCalls = 0;
      const bool done = OrderedWork::RunPrepared<int>(
          30, helpers,
          [&](std::size_t i) {
            if (i != 17) return true;
            if (c.throws) throw std::runtime_error("no");
            return false;
          },
          [&] { ++readyCalls; }, [](std::size_t i) { return static_cast<int>(i); },
          [&](std::size_t, int&&) { ++consumed; });
      EXPECT_FALSE(done);
      EXPECT_EQ(consumed, 0);
      EXPECT_EQ(readyCalls, 0);
    }
  }
}

TEST(OrderedWorkThreads, RunsMayNestAndFollowEachOther) {
  // An item that itself runs ordered work, on the pool's helpers or not.
  for (int round = 0; round < 20; ++round) {
    std::vector<int> sums;
    OrderedWork::Run<int>(
        8, 4,
        [](std::size_t i) {
          int sum = 0;
          OrderedWork::Run<int>(
              5, 2, [i](std::size_t j) { return static_cast<int>(i * j); },
              [&sum](std::size_t, int&& v) { sum += v; });
          return sum;
        },
        [&](std::size_t, int&& v) { sums.push_back(v); });
    ASSERT_EQ(sums.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sums[static_cast<std::size_t>(i)], i * 10);
  }
}

}  // namespace
}  // namespace Vessa
