/*
 * Runs the queued writes one at a time. Sending appends to the queue, and a loop moves the front
 * write in flight and calls its start. The callback given to that start clears the flight and
 * enters the loop again, provided its generation is still the current one.
 */
#include "client/ui/pages/channel_two_writes.h"

#include <utility>

namespace VavoviScripts::GuiComponent {

// The empty deleter keeps this token from deleting the queue a second time when the member is
// destroyed.
ChannelTwoWrites::ChannelTwoWrites() : alive_(this, [](ChannelTwoWrites*) {}) {}

ChannelTwoWrites& ChannelTwoWrites::Global() {
  static ChannelTwoWrites* const writes = new ChannelTwoWrites();
  return *writes;
}

void ChannelTwoWrites::Send(std::string kind, Write write) {
  if (!write) return;
  queue_.push_back(Entry{std::move(kind), std::move(write)});
  if (!inFlight_) StartNext();
}

bool ChannelTwoWrites::IsPending(std::string_view kind) const {
  if (inFlight_ && inFlight_->Kind == kind) return true;
  for (const auto& entry : queue_)
    if (entry.Kind == kind) return true;
  return false;
}

void ChannelTwoWrites::Reset() {
  queue_.clear();
  inFlight_.reset();
  ++generation_;
}

void ChannelTwoWrites::StartNext() {
  // A write that finishes inside its own start (nothing to send) lets the
  // next one go in this loop, not by recursion.
  if (starting_) return;
  starting_ = true;
  while (!inFlight_ && !queue_.empty()) {
    inFlight_ = std::make_shared<Entry>(std::move(queue_.front()));
    queue_.pop_front();
    const std::uint64_t generation = ++generation_;
    auto finished = std::make_shared<bool>(false);
    // A copy, because a done called inside the start resets inFlight_, which would destroy the
    // callable while it still runs.
    auto start = inFlight_->Start;
    start(Vessa::Callback<void()>([alive = std::weak_ptr<ChannelTwoWrites>(alive_), generation, finished] {
      if (*finished) return;
      *finished = true;
      const auto self = alive.lock();
      if (!self || generation != self->generation_) return;
      self->inFlight_.reset();
      self->StartNext();
    }));
  }
  starting_ = false;
}

}  // namespace VavoviScripts::GuiComponent
