#pragma once
// Local stand-in for the main-thread action queue (`QueuedAction.Do`), used
// until it lands. Like the framework's default device, it runs a call at once
// until a queue is installed; tests install one and drain it themselves.
#include <functional>

namespace Vessa::Rez::Internal {

void QueueAction(std::function<void()> action);
// Installs the function that queues calls; an empty one restores run-at-once.
void SetActionQueue(std::function<void(std::function<void()>)> queue);

}  // namespace Vessa::Rez::Internal
