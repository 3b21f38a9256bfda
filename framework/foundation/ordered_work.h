#pragma once
// OrderedWork: items made on helper threads and taken on the calling thread
// in order. Produce(i) may run on any thread, at any time, in any order;
// Consume(i, value) runs on the calling thread for i = 0, 1, 2 ... as soon as
// item i is made, so the caller sees exactly what a plain loop would show,
// only sooner.
//
// An exception of Produce(i) or Consume(i) ends the run at item i's turn:
// every item before i was consumed, no item after i is, the helpers have
// stopped, and the exception reaches the caller. Items made but never
// consumed are destroyed.
//
// Produce must touch only its own input and thread-safe state; whatever it
// would report (log entries) it should hold for Consume to hand on.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Vessa::OrderedWork {

// The cores this process may run on now (its affinity mask, which
// `taskset` and container limits narrow), at least 1.
unsigned AvailableCores();

// The helper threads worth starting for `items` items beside the calling
// thread: none for fewer than two items or with a single core to run on,
// and never more than `cap`.
inline unsigned HelpersFor(std::size_t items, unsigned cap) {
  if (items < 2) return 0;
  const unsigned cores = AvailableCores();
  if (cores < 2) return 0;
  unsigned helpers = cores - 1;
  if (helpers > cap) helpers = cap;
  if (helpers > items - 1) helpers = static_cast<unsigned>(items - 1);
  return helpers;
}

namespace Detail {
// Runs `work` on up to `helpers` of the process's helper threads while
// `body` runs on this thread, then sets `stop` and returns (or rethrows
// body's exception) once no helper runs `work` any more. The helpers are
// started once and kept, so a run starts no thread.
void WithHelpers(unsigned helpers, std::atomic<bool>& stop, const std::function<void()>& work,
                 const std::function<void()>& body);
}  // namespace Detail

// As Run below, with a first step: Prepare(i) -> bool runs for every item,
// on any thread, before any item is consumed; Produce(i) may run on a
// helper as soon as Prepare(i) has, and may use what it left, but runs on
// the calling thread only once every item is prepared. When one Prepare answers false
// (or throws), the run ends and answers false, having consumed nothing
// (items already made are destroyed); otherwise it answers true. Ready()
// runs on the calling thread once every item is prepared, before the first
// is consumed, while the helpers go on making items.
template <class T, class Prepare, class Ready, class Produce, class Consume>
bool RunPrepared(std::size_t count, unsigned helpers, Prepare prepare, Ready ready, Produce produce,
                 Consume consume) {
  enum : int { kOpen = 0, kPreparing = 1, kPrepared = 2, kTaken = 3, kMade = 4 };
  struct Slot {
    std::atomic<int> state{kOpen};
    std::optional<T> value;
    std::exception_ptr error;
  };
  const std::unique_ptr<Slot[]> slots(new Slot[count]);
  std::atomic<std::size_t> nextPrepare{0}, next{0}, prepared{0};
  std::atomic<bool> stop{false}, refused{false};

  auto waitFor = [&](Slot& s, int wanted) {
    for (int state = s.state.load(std::memory_order_acquire); state < wanted;
         state = s.state.load(std::memory_order_acquire))
      s.state.wait(state, std::memory_order_acquire);
  };
  // Whoever takes a prepared slot first makes it; the state's release store
  // hands the value to the thread that consumes it.
  auto take = [&](std::size_t i) {
    int expected = kPrepared;
    return slots[i].state.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel);
  };
  auto make = [&](std::size_t i) {
    Slot& s = slots[i];
    try {
      s.value.emplace(produce(i));
    } catch (...) {
      s.error = std::current_exception();
    }
    s.state.store(kMade, std::memory_order_release);
    s.state.notify_all();
  };

  // Prepares items until none is left to start.
  auto prepareAll = [&] {
    while (!stop.load(std::memory_order_relaxed)) {
      const std::size_t i = nextPrepare.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      Slot& s = slots[i];
      s.state.store(kPreparing, std::memory_order_relaxed);
      bool ok = false;
      try {
        // Once one item is refused the rest are only counted.
        ok = !refused.load(std::memory_order_relaxed) && prepare(i);
      } catch (...) {
        ok = false;
      }
      if (!ok) refused.store(true, std::memory_order_relaxed);
      s.state.store(kPrepared, std::memory_order_release);
      s.state.notify_all();
      if (prepared.fetch_add(1, std::memory_order_acq_rel) + 1 == count) prepared.notify_all();
    }
  };
  auto awaitPrepared = [&] {
    for (std::size_t n = prepared.load(std::memory_order_acquire); n < count;
         n = prepared.load(std::memory_order_acquire))
      prepared.wait(n, std::memory_order_acquire);
    return !refused.load(std::memory_order_relaxed);
  };

  // A helper goes on to make items as soon as they are prepared, while
  // others may still be preparing: the caller consumes none before all are.
  const std::function<void()> work = [&] {
    prepareAll();
    while (!stop.load(std::memory_order_relaxed) && !refused.load(std::memory_order_relaxed)) {
      const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      waitFor(slots[i], kPrepared);  // its preparer is at work on it
      if (!refused.load(std::memory_order_relaxed) && take(i)) make(i);
    }
  };
  bool done = false;
  Detail::WithHelpers(helpers, stop, work, [&] {
    prepareAll();
    if (!awaitPrepared()) return;
    ready();
    for (std::size_t i = 0; i < count; ++i) {
      Slot& s = slots[i];
      if (take(i)) make(i);
      else waitFor(s, kMade);
      if (s.error) std::rethrow_exception(s.error);
      consume(i, std::move(*s.value));
      s.value.reset();
    }
    done = true;
  });
  return done;
}

template <class T, class Prepare, class Produce, class Consume>
bool RunPrepared(std::size_t count, unsigned helpers, Prepare prepare, Produce produce, Consume consume) {
  return RunPrepared<T>(count, helpers, std::move(prepare), [] {}, std::move(produce), std::move(consume));
}

// Produce(i) -> T on helper threads and the calling thread, Consume(i, T&&)
// on the calling thread in order (see above).
template <class T, class Produce, class Consume>
void Run(std::size_t count, unsigned helpers, Produce produce, Consume consume) {
  RunPrepared<T>(
      count, helpers, [](std::size_t) { return true; }, std::move(produce), std::move(consume));
}

}  // namespace Vessa::OrderedWork
