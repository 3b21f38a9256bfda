#pragma once
// Getting back onto the main loop. Socket, download and other background
// threads never touch state: they hand work to QueuedAction::Do, which the
// engine device puts on its ActionQueue, drained once per tick on the main
// thread.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/foundation/callback.h"

namespace Vessa {

// Threads: Do may be called from any thread.
class QueuedAction {
public:
  QueuedAction() = delete;

  // Hands `action` to the current device: with the engine device it runs
  // later on the main thread; with the default device at once, on the
  // calling thread.
  static void Do(Callback<void()> action);
};

namespace Collections {

// The locked list behind the main-thread queue.
//
// Threads: any thread may QueueAction; only the main loop calls Update. One
// re-entrant lock guards the list; a batch is taken out under it and run
// unlocked, so an action queued during a batch is neither lost nor run
// early: it waits for the next Update.
class ActionQueue {
public:
  ActionQueue() = default;
  ActionQueue(const ActionQueue&) = delete;
  ActionQueue& operator=(const ActionQueue&) = delete;

  // Appends `action`; an empty action is an absent-argument error and the
  // queue is unchanged.
  void QueueAction(Callback<void()> action);

  // Runs the actions queued so far, in queue order. An action queued from
  // inside the batch runs at the next Update. An action that throws is
  // logged at the error level and the rest of the batch still runs: the
  // actions behind it are received packets and socket callbacks.
  void Update();

  // How many actions wait for the next Update.
  std::size_t Count() const;

private:
  mutable std::recursive_mutex lock_;
  std::vector<Callback<void()>> actions_;
  // Whether actions_ may hold anything; written only under the lock. Update
  // reads it first so that the main loop's tick, where the queue is nearly
  // always empty, takes no lock. A stale "false" only leaves a just-queued
  // action for the next tick, which a racing lock would have done as well.
  std::atomic<bool> pending_{false};
};

}  // namespace Collections

namespace Helpers {

// Coalesces repeated requests for one deferred action: any number of
// DoQueuedAction calls before the queued run starts give one run. The flag
// is cleared just before the action runs, so a request made while it runs
// (from inside it or from another thread) queues a further run.
//
// Threads: DoQueuedAction may be called from any thread.
class QueueOnceAction {
public:
  // An empty action is an absent-argument error naming "action".
  explicit QueueOnceAction(Callback<void()> action);

  // Runs the action now, on the calling thread.
  void DoAction() const { state_->Action(); }
  // Queues one run on the main loop unless one is queued already.
  void DoQueuedAction();

private:
  // Shared with the queued wrapper, so that a run queued before this object
  // is destroyed still finds its action and flag.
  struct State {
    explicit State(Callback<void()> action) : Action(std::move(action)) {}
    Callback<void()> Action;
    std::recursive_mutex Lock;  // re-entrant: with the default device the action runs inside DoQueuedAction
    std::atomic<bool> InQueue{false};
  };
  std::shared_ptr<State> state_;
};

}  // namespace Helpers
}  // namespace Vessa
