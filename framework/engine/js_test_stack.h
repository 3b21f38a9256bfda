#pragma once
// Tests only: runs a body on a thread with a stack of a given size, for the
// cases that must hold on small stacks (std::thread cannot set one).
//
// The sanitizers' frames are several times larger, so their trees run the
// same bodies on stacks four times as large; the interpreter's limits are
// the same in every tree.
#include <pthread.h>

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace Vessa::Testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr std::size_t kTestStackScale = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr std::size_t kTestStackScale = 4;
#else
inline constexpr std::size_t kTestStackScale = 1;
#endif
#else
inline constexpr std::size_t kTestStackScale = 1;
#endif

// Runs `body` on a new thread with a stack of `bytes` (times the scale
// above) and waits for it. `body` must not throw.
inline void RunOnStack(std::size_t bytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) throw std::runtime_error("pthread_attr_init failed");
  if (pthread_attr_setstacksize(&attr, bytes * kTestStackScale) != 0) {
    pthread_attr_destroy(&attr);
    throw std::runtime_error("pthread_attr_setstacksize failed");
  }
  auto run = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  pthread_t thread;
  const int made = pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body));
  pthread_attr_destroy(&attr);
  if (made != 0) throw std::runtime_error("pthread_create failed");
  pthread_join(thread, nullptr);
}

}  // namespace Vessa::Testing
