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
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace Vessa::OrderedWork {

// The helper threads worth starting for `items` items beside the calling
// thread: none for fewer than two items or on a single core, and never more
// than `cap`.
inline unsigned HelpersFor(std::size_t items, unsigned cap) {
  if (items < 2) return 0;
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2) return 0;
  unsigned helpers = cores - 1;
  if (helpers > cap) helpers = cap;
  if (helpers > items - 1) helpers = static_cast<unsigned>(items - 1);
  return helpers;
}

template <class T, class Produce, class Consume>
void Run(std::size_t count, unsigned helpers, Produce produce, Consume consume) {
  enum : int { kOpen = 0, kTaken = 1, kMade = 2 };
  struct Slot {
    std::atomic<int> state{kOpen};
    std::optional<T> value;
    std::exception_ptr error;
  };
  const std::unique_ptr<Slot[]> slots(new Slot[count]);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};

  // Whoever takes a slot first makes it; the state's release store hands
  // the value to the thread that consumes it.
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
  auto take = [&](std::size_t i) {
    int open = kOpen;
    return slots[i].state.compare_exchange_strong(open, kTaken, std::memory_order_acq_rel);
  };

  struct Helpers {
    std::atomic<bool>& stop;
    std::vector<std::thread> threads;
    ~Helpers() {
      stop.store(true, std::memory_order_relaxed);
      for (auto& t : threads) t.join();
    }
  } pool{stop, {}};
  pool.threads.reserve(helpers);
  for (unsigned h = 0; h < helpers; ++h) {
    try {
      pool.threads.emplace_back([&] {
        while (!stop.load(std::memory_order_relaxed)) {
          const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
          if (i >= count) return;
          if (take(i)) make(i);
        }
      });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones started, and this one, do the work
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    Slot& s = slots[i];
    if (take(i)) {
      make(i);
    } else {
      for (int state = s.state.load(std::memory_order_acquire); state != kMade;
           state = s.state.load(std::memory_order_acquire))
        s.state.wait(state, std::memory_order_acquire);
    }
    if (s.error) std::rethrow_exception(s.error);
    consume(i, std::move(*s.value));
    s.value.reset();
  }
}

}  // namespace Vessa::OrderedWork
