/*
 * Keeps the error sink and the action queue in function-local statics, built on first use, with a
 * default behaviour while they are empty. Failures during disposal go through the same sink.
 */
#include <atomic>
#include <cstdio>
#include <exception>

#include "framework/reactive/internal/disposable.h"
#include "framework/reactive/internal/log.h"
#include "framework/reactive/internal/main_queue.h"

namespace Vessa::Rez::Internal {

namespace {
std::function<void(const std::string&)>& ErrorSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
std::function<void(std::function<void()>)>& Queue() {
  static std::function<void(std::function<void()>)> queue;
  return queue;
}
}  // namespace

void LogError(const std::string& message) {
  if (auto& sink = ErrorSink()) sink(message);
  else std::fprintf(stderr, "[Error] %s\n", message.c_str());
}

std::function<void(const std::string&)> SetErrorSink(std::function<void(const std::string&)> sink) {
  auto old = std::move(ErrorSink());
  // A moved-from function is left in an unspecified state, so this assignment matters even for an
  // empty sink.
  ErrorSink() = std::move(sink);
  return old;
}

void QueueAction(std::function<void()> action) {
  if (!action) return;
  if (auto& q = Queue()) q(std::move(action));
  else action();
}

void SetActionQueue(std::function<void(std::function<void()>)> queue) { Queue() = std::move(queue); }

void DisposeCollector::Dispose() {
  // Taking the list out first lets an item add to or dispose this bag during its own release
  // without disturbing the loop; what it adds waits for the next Dispose.
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) {
    try {
      item->Dispose();
    } catch (const std::exception& e) {
      LogError(e.what());
    } catch (...) {
      LogError("unknown failure");
    }
  }
}

}  // namespace Vessa::Rez::Internal
