#pragma once
// Lazily evaluated, re-walkable sequences. The framework hands these out
// wherever it returns "a sequence": nothing of the source is read when the
// sequence is made, every walk starts afresh from the source as it is at that
// moment, and the source must not change while a walk is in progress (the
// framework's containers fail such a walk with CollectionModified).
//
// An Enumerable<T> shares one immutable source object between its copies, so
// copying a sequence is cheap; each walk allocates its cursor once, never per
// element. It works with range-for:
//
//   for (const auto& v : dictionary.Values()) ...
//
// A sequence made over an lvalue container refers to that container, which
// must outlive the sequence; one made over an rvalue owns a moved copy. Only
// containers that check their walks (the framework's List, Dictionary and
// HashSet, which fail a walk whose container changed and keep the element it
// handed out valid until then) are taken by reference or pointer: a plain
// standard container changed by a loop body would leave the walk's element
// reference dangling, so it is refused at compile time (pass it by value, or
// keep it in a framework container).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vessa::Collections {

// What counts as null for the types that can hold it: an empty optional, a null
// (smart) pointer, an empty function. Values of other types are never null.
template <class T>
struct IsNullableType : std::false_type {};
template <class T>
struct IsNullableType<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullableType<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullableType<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsNullableType<std::weak_ptr<T>> : std::true_type {};
template <class T>
struct IsNullableType<std::function<T>> : std::true_type {};
template <class T>
struct IsNullableType<T*> : std::true_type {};
template <>
struct IsNullableType<std::nullptr_t> : std::true_type {};

template <class T>
constexpr bool IsNull(const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return true;
  } else if constexpr (std::is_pointer_v<T>) {
    return value == nullptr;
  } else if constexpr (IsNullableType<T>::value) {
    if constexpr (requires { value.expired(); }) {
      return value.expired();
    } else {
      return !static_cast<bool>(value);
    }
  } else {
    (void)value;
    return false;
  }
}

// One walk of a sequence. MoveNext advances to the next element and answers
// whether there is one; Current is valid until the next MoveNext.
template <class T>
class Enumerator {
public:
  virtual ~Enumerator() = default;
  virtual bool MoveNext() = 0;
  virtual const T& Current() const = 0;
  // A walk cannot be rewound in place; start a new walk instead.
  [[noreturn]] void Reset() { throw NotSupportedException(); }
};

template <class T>
class Enumerable {
public:
  using value_type = T;

  // What a sequence walks. Walk receives the owning pointer so that a cursor
  // can keep its source alive after the last copy of the sequence is gone.
  class Source {
  public:
    virtual ~Source() = default;
    virtual std::unique_ptr<Enumerator<T>> Walk(const std::shared_ptr<const Source>& self) const = 0;
  };

  // The empty sequence; all empty sequences of one element type share a
  // single source, so making one allocates nothing.
  Enumerable() : source_(EmptySource()) {}
  explicit Enumerable(std::shared_ptr<const Source> source)
      : source_(source ? std::move(source) : EmptySource()) {}

  static Enumerable Empty() { return Enumerable(); }

  // A sequence whose every walk calls `start()` once to get a step function.
  // The step returns a pointer to the next element, or null at the end; the
  // pointee must stay valid until the step is called again. The step may
  // refer to what `start` captured: the source outlives every walk.
  template <class StartFn>
  static Enumerable Generate(StartFn start) {
    return Enumerable(std::make_shared<GeneratedSource<std::decay_t<StartFn>>>(std::move(start)));
  }

  std::unique_ptr<Enumerator<T>> GetEnumerator() const { return source_->Walk(source_); }

  class iterator {
  public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using pointer = const T*;
    using iterator_category = std::input_iterator_tag;

    iterator() = default;
    explicit iterator(std::unique_ptr<Enumerator<T>> e) : e_(std::move(e)) {
      if (e_ && !e_->MoveNext()) e_.reset();
    }
    const T& operator*() const { return e_->Current(); }
    const T* operator->() const { return &e_->Current(); }
    iterator& operator++() {
      if (e_ && !e_->MoveNext()) e_.reset();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.e_; }

  private:
    std::unique_ptr<Enumerator<T>> e_;
  };

  iterator begin() const { return iterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

  // Eager helpers for callers and tests; each is one walk.
  std::vector<T> ToList() const {
    std::vector<T> out;
    for (const auto& v : *this) out.push_back(v);
    return out;
  }
  bool Any() const {
    auto e = GetEnumerator();
    return e->MoveNext();
  }
  int Count() const {
    int n = 0;
    for (auto e = GetEnumerator(); e->MoveNext();) ++n;
    return n;
  }

  template <class Pred>
  Enumerable Where(Pred predicate) const;
  template <class F>
  auto Select(F selector) const -> Enumerable<std::decay_t<std::invoke_result_t<F&, const T&>>>;

private:
  template <class StartFn>
  class GeneratedSource final : public Source {
  public:
    explicit GeneratedSource(StartFn start) : start_(std::move(start)) {}
    std::unique_ptr<Enumerator<T>> Walk(const std::shared_ptr<const Source>& self) const override {
      using Step = std::decay_t<decltype(std::declval<const StartFn&>()())>;
      return std::make_unique<StepEnumerator<Step>>(self, start_());
    }

  private:
    StartFn start_;
  };

  template <class Step>
  class StepEnumerator final : public Enumerator<T> {
  public:
    StepEnumerator(std::shared_ptr<const Source> keep, Step step)
        : keep_(std::move(keep)), step_(std::move(step)) {}
    bool MoveNext() override {
      if (done_) return false;
      current_ = step_();
      if (!current_) done_ = true;
      return current_ != nullptr;
    }
    const T& Current() const override {
      if (!current_) throw InvalidOperationException("Enumeration has either not started or has already finished.");
      return *current_;
    }

  private:
    std::shared_ptr<const Source> keep_;
    Step step_;
    const T* current_ = nullptr;
    bool done_ = false;
  };

  class EmptyEnumerator final : public Enumerator<T> {
  public:
    bool MoveNext() override { return false; }
    const T& Current() const override {
      throw InvalidOperationException("Enumeration has either not started or has already finished.");
    }
  };

  class EmptySourceImpl final : public Source {
  public:
    std::unique_ptr<Enumerator<T>> Walk(const std::shared_ptr<const Source>&) const override {
      return std::make_unique<EmptyEnumerator>();
    }
  };

  static const std::shared_ptr<const Source>& EmptySource() {
    static const std::shared_ptr<const Source> empty = std::make_shared<EmptySourceImpl>();
    return empty;
  }

  std::shared_ptr<const Source> source_;
};

template <class T>
struct IsEnumerable : std::false_type {};
template <class T>
struct IsEnumerable<Enumerable<T>> : std::true_type {};

// The element type of anything that range-for can walk.
template <class Seq>
using SequenceValue = std::remove_cvref_t<decltype(*std::begin(std::declval<std::remove_pointer_t<std::remove_cvref_t<Seq>>&>()))>;

// Containers whose walks fail once they changed and keep the element they
// handed out valid until then.
template <class C>
concept ChecksItsWalks = requires(const C& c) {
  { c.Version() } -> std::convertible_to<std::uint32_t>;
};

namespace detail {

// How a lazy operation holds its source: an Enumerable or an rvalue by value,
// an lvalue container by reference, a pointer as given (null fails the walk
// with a null-reference error, not the call).
template <class Seq>
class SourceRef {
public:
  using Held = std::remove_cvref_t<Seq>;
  static constexpr bool ByPointer = std::is_pointer_v<Held>;
  static constexpr bool ByValue = !ByPointer && (IsEnumerable<Held>::value || !std::is_lvalue_reference_v<Seq>);
  using Container = std::remove_const_t<std::remove_pointer_t<Held>>;

  explicit SourceRef(Seq&& s) : held_(Hold(std::forward<Seq>(s))) {}

  const Container& Get() const {
    if constexpr (ByPointer) {
      if (held_ == nullptr) throw NullReferenceException();
      return *held_;
    } else if constexpr (ByValue) {
      return held_;
    } else {
      return *held_;
    }
  }

private:
  using Storage = std::conditional_t<ByPointer, const Container*,
                                     std::conditional_t<ByValue, Container, const Container*>>;
  static Storage Hold(Seq&& s) {
    if constexpr (ByPointer) {
      return s;
    } else if constexpr (ByValue) {
      return Container(std::forward<Seq>(s));
    } else {
      return &s;
    }
  }
  Storage held_;
};

// A cursor over a range-for-walkable container: the begin iterator is taken
// on the first step, so the walk sees the container as it is then.
template <class Container>
class RangeCursor {
public:
  explicit RangeCursor(const Container& c) : c_(&c) {}
  using Iter = decltype(std::begin(std::declval<const Container&>()));
  using End = decltype(std::end(std::declval<const Container&>()));

  // Pointer to the next element, or null at the end.
  auto Next() -> decltype(&*std::declval<Iter&>()) {
    if (!started_) {
      it_.emplace(std::begin(*c_));
      end_.emplace(std::end(*c_));
      started_ = true;
    } else if (!(*it_ == *end_)) {
      ++*it_;
    }
    if (*it_ == *end_) return nullptr;
    return &**it_;
  }

private:
  const Container* c_;
  std::optional<Iter> it_;
  std::optional<End> end_;
  bool started_ = false;
};

}  // namespace detail

// Refuses, at compile time, a lazy view that would refer to a container that
// does not check its walks (see the top of this file).
template <class Seq>
constexpr void RefuseUncheckedReference() {
  using Ref = detail::SourceRef<Seq>;
  static_assert(Ref::ByValue || ChecksItsWalks<typename Ref::Container>,
                "a lazy sequence refers only to containers that check their walks (List, Dictionary, HashSet); "
                "pass a standard container by value");
}

// A lazily evaluated view of any walkable container or sequence.
template <class Seq>
Enumerable<SequenceValue<Seq>> AsEnumerable(Seq&& source) {
  using T = SequenceValue<Seq>;
  using Held = std::remove_cvref_t<Seq>;
  if constexpr (IsEnumerable<Held>::value) {
    return source;
  } else {
    RefuseUncheckedReference<Seq>();
    return Enumerable<T>::Generate([src = detail::SourceRef<Seq>(std::forward<Seq>(source))]() {
      return [cursor = std::optional<detail::RangeCursor<typename detail::SourceRef<Seq>::Container>>(),
              &src]() mutable -> const T* {
        if (!cursor) cursor.emplace(src.Get());
        return cursor->Next();
      };
    });
  }
}

template <class T>
template <class Pred>
Enumerable<T> Enumerable<T>::Where(Pred predicate) const {
  return Generate([self = *this, predicate = std::move(predicate)]() {
    return [e = self.GetEnumerator(), &predicate]() mutable -> const T* {
      while (e->MoveNext()) {
        if (predicate(e->Current())) return &e->Current();
      }
      return nullptr;
    };
  });
}

template <class T>
template <class F>
auto Enumerable<T>::Select(F selector) const -> Enumerable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
  using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
  return Enumerable<R>::Generate([self = *this, selector = std::move(selector)]() {
    return [e = self.GetEnumerator(), &selector, cur = std::optional<R>()]() mutable -> const R* {
      if (!e->MoveNext()) return nullptr;
      cur.emplace(selector(e->Current()));
      return &*cur;
    };
  });
}

}  // namespace Vessa::Collections
