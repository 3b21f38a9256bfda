#include "framework/foundation/action_queue.h"

#include <exception>

#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"

namespace Vessa {

void QueuedAction::Do(Callback<void()> action) { Environment::CurrentDevice().QueueAction(std::move(action)); }

namespace Collections {

void ActionQueue::QueueAction(Callback<void()> action) {
  if (action.IsEmpty()) throw ArgumentNullException();
  const std::lock_guard<std::recursive_mutex> lock(lock_);
  actions_.push_back(std::move(action));
  pending_.store(true, std::memory_order_release);
}

std::size_t ActionQueue::Count() const {
  const std::lock_guard<std::recursive_mutex> lock(lock_);
  return actions_.size();
}

void ActionQueue::Update() {
  if (!pending_.load(std::memory_order_acquire)) return;
  std::vector<Callback<void()>> batch;
  {
    const std::lock_guard<std::recursive_mutex> lock(lock_);
    pending_.store(false, std::memory_order_relaxed);
    if (actions_.empty()) return;
    batch.swap(actions_);
  }
  // The actions run unlocked: one that waits for a thread which is itself
  // waiting to queue (a socket's join) would otherwise never return.
  for (const auto& action : batch) {
    try {
      action();
    } catch (...) {
      // Dropping the rest of the batch would lose received packets and
      // connection callbacks; one failing action must not take them along.
      LogsExtensions::LogError(std::current_exception());
    }
  }
  // Reuse the batch's storage when nothing was queued during the run.
  batch.clear();
  const std::lock_guard<std::recursive_mutex> lock(lock_);
  if (actions_.empty()) actions_.swap(batch);
}

}  // namespace Collections

namespace Helpers {

QueueOnceAction::QueueOnceAction(Callback<void()> action) {
  if (action.IsEmpty()) throw ArgumentNullException("action");
  state_ = std::make_shared<State>(std::move(action));
}

void QueueOnceAction::DoQueuedAction() {
  const std::lock_guard<std::recursive_mutex> lock(state_->Lock);
  if (state_->InQueue.load()) return;
  state_->InQueue.store(true);
  QueuedAction::Do([state = state_] {
    state->InQueue.store(false);
    state->Action();
  });
}

}  // namespace Helpers
}  // namespace Vessa
