#include "framework/foundation/ordered_work.h"

#include <sched.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>

namespace Vessa::OrderedWork {

unsigned AvailableCores() {
  // Read at each call: the mask can change while the process runs. The core
  // count of the machine is the answer only when the mask cannot be read.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

}  // namespace Vessa::OrderedWork

namespace Vessa::OrderedWork::Detail {

namespace {

// Helper threads shared by every run, started when first needed and kept
// until the process ends: a run then starts no threads.
class Pool {
public:
  struct Batch {
    const std::function<void()>* Work = nullptr;
    int Running = 0;
  };

  static Pool& Instance() {
    static Pool pool;
    return pool;
  }

  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      quitting_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

  void Post(Batch& batch, unsigned helpers) {
    std::lock_guard lock(mutex_);
    while (threads_.size() < helpers) {
      try {
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;  // no more threads to be had: the ones there, and the caller, do the work
      }
    }
    for (unsigned i = 0; i < helpers; ++i) queue_.push_back(&batch);
    wake_.notify_all();
  }

  // Takes back what of the batch no helper has started, and waits for the
  // helpers that did start it.
  void Finish(Batch& batch) {
    std::unique_lock lock(mutex_);
    std::erase(queue_, &batch);
    done_.wait(lock, [&] { return batch.Running == 0; });
  }

private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quitting_ || !queue_.empty(); });
      if (quitting_) return;
      Batch* batch = queue_.front();
      queue_.pop_front();
      ++batch->Running;
      lock.unlock();
      (*batch->Work)();
      lock.lock();
      if (--batch->Running == 0) done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Batch*> queue_;
  std::vector<std::thread> threads_;
  bool quitting_ = false;
};

}  // namespace

void WithHelpers(unsigned helpers, std::atomic<bool>& stop, const std::function<void()>& work,
                 const std::function<void()>& body) {
  if (helpers == 0) return body();
  Pool& pool = Pool::Instance();
  Pool::Batch batch;
  batch.Work = &work;
  try {
    pool.Post(batch, helpers);  // may fail half way: Finish takes back what was posted
    body();
  } catch (...) {
    stop.store(true, std::memory_order_relaxed);
    pool.Finish(batch);
    throw;
  }
  stop.store(true, std::memory_order_relaxed);
  pool.Finish(batch);
}

}  // namespace Vessa::OrderedWork::Detail
