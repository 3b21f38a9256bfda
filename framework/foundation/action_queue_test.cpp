/*
 * Checks that deferred actions run in order, in batches and without loss. Some tests use a bare
 * ActionQueue and call Update themselves, so the test's own thread plays the main loop. The others
 * go through QueuedAction or QueueOnceAction to the current device, which the fixture replaces
 * with a manual one: work waits there until RunQueuedActions, or runs inside the call once the
 * mode is Immediate.
 */
#include "framework/foundation/action_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "testing/manual_device.h"

namespace Vessa {
namespace {

using Collections::ActionQueue;
using Helpers::QueueOnceAction;

// Keeps a handle on the installed device, through which a test runs the queued work, switches the
// queue mode and reads the logged errors.
class ActionQueueTest : public ::testing::Test {
protected:
  void SetUp() override { device = Testing::ManualDevice::Install(); }
  std::shared_ptr<Testing::ManualDevice> device;
};
class ActionQueueThreads : public ActionQueueTest {};

// An action may wait for a thread that queues meanwhile (a socket thread
// joined while it hands on its last event): the drain holds no lock then.
TEST_F(ActionQueueThreads, AnActionMayWaitForAThreadThatQueues) {
  ActionQueue queue;
  std::atomic<bool> ran{false};
  queue.QueueAction([&] {
    // The inner action is queued while Update is still running the outer one, so the join can
    // return only because lock_ has been released by then. A re-entrant lock would not help, as
    // the socket thread is a different thread.
    std::thread socket([&] { queue.QueueAction([&] { ran = true; }); });
    socket.join();
  });
  queue.Update();
  EXPECT_FALSE(ran) << "what an action queues waits for the next drain";
  queue.Update();
  EXPECT_TRUE(ran);
}

TEST_F(ActionQueueTest, RunsInQueueOrderAndDefersWhatABatchQueues) {
  ActionQueue queue;
  std::vector<int> order;
  queue.Update();  // nothing queued: nothing runs
  queue.QueueAction([&] { order.push_back(1); });
  // Action 4 is queued while the batch of three runs, before 3 has had its turn. The first Update
  // still gives 1, 2, 3 and leaves a count of 1.
  queue.QueueAction([&] {
    order.push_back(2);
    queue.QueueAction([&] { order.push_back(4); });
  });
  queue.QueueAction([&] { order.push_back(3); });
  queue.Update();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Count(), 1u);
  queue.Update();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(ActionQueueTest, AnEmptyActionIsRefusedAndTheQueueUnchanged) {
  ActionQueue queue;
  // One valid action goes in first, so a count of 1 shows that the refused calls neither added nor
  // removed anything.
  queue.QueueAction([] {});
  EXPECT_THROW(queue.QueueAction(nullptr), ArgumentNullException);
  EXPECT_THROW(queue.QueueAction(Callback<void()>()), ArgumentNullException);
  EXPECT_EQ(queue.Count(), 1u);
}

// Regression: a throwing action used to end the batch and drop the actions
// behind it, which lost received packets.
TEST_F(ActionQueueTest, AThrowingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
  ActionQueue queue;
  std::vector<int> order;
  queue.QueueAction([&] { order.push_back(1); });
  queue.QueueAction([] { throw InvalidOperationException("packet handler failed"); });
  queue.QueueAction([&] { order.push_back(3); });
  EXPECT_NO_THROW(queue.Update());
  EXPECT_EQ(order, (std::vector<int>{1, 3}));

  const auto errors = device->Logs(LogMessageType::Error);
  ASSERT_EQ(errors.size(), 1u);
  auto logged = errors[0].Message.TryGetRef<LoggedException>();
  ASSERT_NE(logged, nullptr);
  EXPECT_EQ(logged->Message(), "packet handler failed");
  EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(ActionQueueThreads, ManyThreadsQueueWhileTheMainThreadDrains) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 2000;
  ActionQueue queue;
  // Touched only by queued actions, that is only on this (the main) thread.
  std::vector<std::vector<int>> seen(kThreads);
  // Needs no atomic: the workers only queue, and the increments happen inside Update on this
  // thread.
  int ran = 0;
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) {
        queue.QueueAction([&, t, i] {
          seen[t].push_back(i);
          ++ran;
        });
      }
    });
  }
  go.store(true);
  // Drains while the workers are still queueing. A lost action would keep ran below 16000 and the
  // loop would not end, so that failure shows as a hang.
  while (ran < kThreads * kPerThread) {
    queue.Update();
    std::this_thread::yield();
  }
  for (auto& th : threads) th.join();
  queue.Update();
  EXPECT_EQ(ran, kThreads * kPerThread);
  // How the threads interleave is left open, but the numbers of one thread must come out in the
  // order it queued them, 0 to 1999.
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(ActionQueueTest, QueuedActionGoesThroughTheCurrentDevice) {
  int runs = 0;
  QueuedAction::Do([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(device->QueuedCount(), 1u);
  device->RunQueuedActions();
  EXPECT_EQ(runs, 1);

  device->SetQueueMode(Testing::ManualDevice::QueueModes::Immediate);
  QueuedAction::Do([&] { ++runs; });
  EXPECT_EQ(runs, 2);
}

TEST_F(ActionQueueTest, QueueOnceActionCoalescesRequestsUntilItsRunStarts) {
  int runs = 0;
  QueueOnceAction once([&] { ++runs; });
  once.DoQueuedAction();
  once.DoQueuedAction();
  once.DoQueuedAction();
  EXPECT_EQ(device->QueuedCount(), 1u);
  device->RunQueuedActions();
  EXPECT_EQ(runs, 1);
  once.DoQueuedAction();
  device->RunQueuedActions();
  EXPECT_EQ(runs, 2);
  once.DoAction();
  EXPECT_EQ(runs, 3);
}

TEST_F(ActionQueueTest, QueueOnceActionRequestedFromInsideItsRunQueuesAnother) {
  int runs = 0;
  std::unique_ptr<QueueOnceAction> once;
  once = std::make_unique<QueueOnceAction>([&] {
    // InQueue is already false when the action starts, so this request is accepted as a new run;
    // the condition on runs limits it to one.
    if (++runs == 1) once->DoQueuedAction();
  });
  once->DoQueuedAction();
  device->RunQueuedActions();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(device->QueuedCount(), 1u);
  device->RunQueuedActions();
  EXPECT_EQ(runs, 2);
}

TEST_F(ActionQueueTest, QueueOnceActionWithAnImmediateDeviceRunsAtOnceAndCanRequestAgain) {
  device->SetQueueMode(Testing::ManualDevice::QueueModes::Immediate);
  int runs = 0;
  std::unique_ptr<QueueOnceAction> once;
  once = std::make_unique<QueueOnceAction>([&] {
    // The second and third runs each start inside the DoQueuedAction of the run before, so one
    // thread takes the State's lock three deep.
    if (++runs < 3) once->DoQueuedAction();  // re-enters on the same thread
  });
  once->DoQueuedAction();
  EXPECT_EQ(runs, 3);
}

TEST_F(ActionQueueTest, QueueOnceActionOutlivedByItsQueuedRun) {
  int runs = 0;
  {
    QueueOnceAction once([&] { ++runs; });
    once.DoQueuedAction();
  }
  // The object is gone by now; the queued wrapper's share of the State keeps the action and the
  // flag alive.
  device->RunQueuedActions();
  EXPECT_EQ(runs, 1);
}

TEST_F(ActionQueueTest, QueueOnceActionRefusesAnEmptyAction) {
  try {
    QueueOnceAction once(nullptr);
    FAIL() << "expected an absent-argument error";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "action");
  }
}

}  // namespace
}  // namespace Vessa
