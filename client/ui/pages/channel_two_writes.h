#pragma once
// The game connection's channel 2 carries one request at a time: a request
// sent while another waits there is refused ("ChannelNotIdle") and lost.
// The main screen's clocks (the daily reset, the vitality recovery) and the
// pages' small writes (ship position, new-card and new-quest marks, the
// gold cat) all use it, so they go through this one queue: writes start in
// the order given, the next once the previous was answered or failed.
//
// A kind that is already queued or in flight can be asked for, so a clock
// that ticks every second sends again only after its answer.
//
// Main thread only. The queue is process-wide and holds only the writes'
// own callables: what a write's answer reaches is the write's business.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/callback.h"

namespace VavoviScripts::GuiComponent {

class ChannelTwoWrites {
public:
  static constexpr std::int32_t Channel = 2;

  // Starts a request and calls `done` once it was answered or failed
  // (calls after the first do nothing). A write that cannot send calls it
  // at once.
  using Write = std::function<void(Vessa::Callback<void()> done)>;

  ChannelTwoWrites();
  ChannelTwoWrites(const ChannelTwoWrites&) = delete;
  ChannelTwoWrites& operator=(const ChannelTwoWrites&) = delete;
  static ChannelTwoWrites& Global();

  // Queues a write of `kind` ("VitalityRecover", "UpdateShipPosition", ...).
  void Send(std::string kind, Write write);
  // Whether a write of this kind is queued or in flight.
  bool IsPending(std::string_view kind) const;
  std::size_t QueuedCount() const { return queue_.size(); }
  bool Busy() const { return inFlight_ != nullptr; }
  // Forgets every write. The connection fails its pending requests when it
  // closes, so the queue never waits on a dead channel; this is for a
  // test's fresh start.
  void Reset();

private:
  struct Entry {
    std::string Kind;
    Write Start;
  };
  void StartNext();

  std::deque<Entry> queue_;
  // The write in flight; a done of an earlier generation changes nothing.
  std::shared_ptr<Entry> inFlight_;
  std::uint64_t generation_ = 0;
  bool starting_ = false;
  // Answers that arrive after this queue is gone reach nothing: they hold
  // this token weakly (it owns nothing).
  std::shared_ptr<ChannelTwoWrites> alive_;
};

}  // namespace VavoviScripts::GuiComponent
