#pragma once
// What keeps an element reference of a walk valid while the loop body changes
// the collection. A walk fails at its next step once the collection changed
// (the version stamp), but the body may still use the element it was handed
// before that step: `for (auto& x : list) { list.Add(y); Use(x); }`. A change
// that would move or destroy elements while a walk is open therefore first
// retires the storage intact and goes on with a copy; the retired storage is
// freed when the last open walk ends. Outside walks a change costs nothing
// more.
//
// Threads: none; as the collections themselves.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vessa::Collections::detail {

template <class Storage>
class WalkKeeper {
  struct State {
    int Walkers = 0;
    std::vector<Storage> Retired;
  };

public:
  // Counts one open walk while it lives; an empty token counts nothing.
  class Token {
  public:
    Token() = default;
    Token(const Token& o) : Token(o.state_) {}
    Token(Token&& o) noexcept : state_(std::move(o.state_)) {}
    Token& operator=(Token o) noexcept {
      std::swap(state_, o.state_);
      return *this;
    }
    ~Token() {
      if (state_ && --state_->Walkers == 0) state_->Retired.clear();
    }

  private:
    friend class WalkKeeper;
    explicit Token(std::shared_ptr<State> s) : state_(std::move(s)) {
      if (state_) ++state_->Walkers;
    }
    std::shared_ptr<State> state_;
  };

  WalkKeeper() = default;
  // A copied collection has walks of its own.
  WalkKeeper(const WalkKeeper&) {}
  WalkKeeper& operator=(const WalkKeeper&) { return *this; }
  WalkKeeper(WalkKeeper&&) noexcept {}
  WalkKeeper& operator=(WalkKeeper&&) noexcept { return *this; }

  Token Open() const {
    if (!state_) state_ = std::make_shared<State>();
    return Token(state_);
  }

  // Call before a change that may move or destroy elements of `storage`.
  void Preserve(Storage& storage) const {
    if (!state_ || state_->Walkers == 0) return;
    state_->Retired.push_back(std::move(storage));
    const Storage& kept = state_->Retired.back();
    Storage copy;
    copy.reserve(kept.capacity());
    if constexpr (std::is_copy_constructible_v<typename Storage::value_type>) {
      for (const auto& e : kept) copy.push_back(e);
    } else {
      // Move-only elements: the walk's references stay valid objects, left
      // in their moved-from state.
      for (auto& e : state_->Retired.back()) copy.push_back(std::move(e));
    }
    storage = std::move(copy);
  }

  // The same before a change that drops every element: no copy is made.
  void Retire(Storage& storage) const {
    if (!state_ || state_->Walkers == 0) return;
    state_->Retired.push_back(std::move(storage));
    storage = Storage();
  }

private:
  mutable std::shared_ptr<State> state_;
};

}  // namespace Vessa::Collections::detail
