#pragma once
// Registration handles: `DisposableAction` runs its undo once however often it
// is disposed; `EmptyDisposable::Empty()` is the shared handle of a refused
// registration, whose disposal does nothing.
#include <functional>
#include <memory>
#include <utility>

#include "framework/reactive/rez_handle.h"

namespace Vessa::Rez {

class DisposableAction final : public IDisposable {
public:
  explicit DisposableAction(std::function<void()> action) : action_(std::move(action)) {}
  // Takes the callback and clears it before running it, so a re-entrant or
  // repeated Dispose runs nothing.
  void Dispose() override {
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action();
  }

private:
  std::function<void()> action_;
};

class EmptyDisposable final : public IDisposable {
public:
  static const std::shared_ptr<IDisposable>& Empty() {
    static const std::shared_ptr<IDisposable> empty = std::make_shared<EmptyDisposable>();
    return empty;
  }
  void Dispose() override {}
};

}  // namespace Vessa::Rez
