#pragma once
// List<T>: a growable list that, like the platform's lists, notices a change
// during a walk: every change bumps a version stamp, and a walk (range-for or
// a lazy sequence over the list) that sees it move fails with
// InvalidOperationException(CollectionModified) at its next step. Indexes out
// of range are ArgumentOutOfRangeException("index"), never undefined.
// Writing through the non-const indexer changes an element in place and does
// not count as a change; Set does. An element reference a walk handed out
// stays valid until that walk ends, whatever the loop body changes
// (collection_walks.h).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/collection_walks.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/sort.h"

namespace Vessa::Collections {

template <class T>
class List {
public:
  using value_type = T;
  using size_type = std::size_t;

  template <class Value, class Owner>
  class Iterator {
  public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = Value&;
    using pointer = Value*;
    using iterator_category = std::forward_iterator_tag;

    Iterator() = default;
    Iterator(Owner* list, int index) : list_(list), index_(index), version_(list->version_) {}
    Iterator(Owner* list, int index, typename detail::WalkKeeper<std::vector<T>>::Token walk)
        : list_(list), index_(index), version_(list->version_), walk_(std::move(walk)) {}
    Value& operator*() const { return list_->items_[static_cast<std::size_t>(index_)]; }
    Value* operator->() const { return &**this; }
    Iterator& operator++() {
      if (list_->version_ != version_) ThrowModified();
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

  private:
    Owner* list_ = nullptr;
    int index_ = 0;
    std::uint32_t version_ = 0;
    typename detail::WalkKeeper<std::vector<T>>::Token walk_;
  };
  using iterator = Iterator<T, List>;
  using const_iterator = Iterator<const T, const List>;

  List() = default;
  List(std::initializer_list<T> init) : items_(init) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}
  List(const List&) = default;
  List(List&&) = default;
  // Assigning is a change of both lists for their walks in progress.
  List& operator=(const List& o) {
    if (this != &o) {
      walks_.Retire(items_);
      items_ = o.items_;
      ++version_;
    }
    return *this;
  }
  List& operator=(List&& o) noexcept(std::is_nothrow_copy_constructible_v<T>) {
    if (this != &o) {
      walks_.Retire(items_);
      o.walks_.Preserve(o.items_);
      items_ = std::move(o.items_);
      o.items_.clear();
      ++version_;
      ++o.version_;
    }
    return *this;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::uint32_t Version() const { return version_; }
  const std::vector<T>& Items() const { return items_; }

  const T& operator[](int index) const { return items_[Checked(index)]; }
  T& operator[](int index) { return items_[Checked(index)]; }

  // The indexer's set.
  void Set(int index, T value) {
    items_[Checked(index)] = std::move(value);
    ++version_;
  }

  void Add(T value) {
    if (items_.size() == items_.capacity()) walks_.Preserve(items_);
    items_.push_back(std::move(value));
    ++version_;
  }
  void push_back(T value) { Add(std::move(value)); }

  // 0 <= index <= Count.
  void Insert(int index, T value) {
    if (index < 0 || index > Count()) throw ArgumentOutOfRangeException("index");
    walks_.Preserve(items_);
    items_.insert(items_.begin() + index, std::move(value));
    ++version_;
  }

  void RemoveAt(int index) {
    const std::size_t at = Checked(index);
    walks_.Preserve(items_);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    ++version_;
  }

  // Removes the first element equal to `value`.
  bool Remove(const T& value) {
    const int i = IndexOf(value);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }

  void Clear() {
    walks_.Retire(items_);
    items_.clear();
    ++version_;
  }

  int IndexOf(const T& value) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == value) return static_cast<int>(i);
    }
    return -1;
  }
  bool Contains(const T& value) const { return IndexOf(value) >= 0; }

  void Reserve(int capacity) {
    if (capacity <= 0 || static_cast<std::size_t>(capacity) <= items_.capacity()) return;
    walks_.Preserve(items_);
    items_.reserve(static_cast<std::size_t>(capacity));
  }

  // The platform's unstable sort (sort.h).
  template <class Compare = DefaultComparison>
  void Sort(Compare compare = Compare()) {
    IntrospectiveSort(items_.begin(), items_.end(), std::move(compare));
    ++version_;
  }

  iterator begin() { return iterator(this, 0, walks_.Open()); }
  iterator end() { return iterator(this, Count()); }
  const_iterator begin() const { return const_iterator(this, 0, walks_.Open()); }
  const_iterator end() const { return const_iterator(this, Count()); }

  friend bool operator==(const List& a, const List& b) { return a.items_ == b.items_; }

private:
  [[noreturn]] static void ThrowModified() {
    throw InvalidOperationException(std::string(ErrorMessages::CollectionModified));
  }
  std::size_t Checked(int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return static_cast<std::size_t>(index);
  }

  std::vector<T> items_;
  std::uint32_t version_ = 0;
  detail::WalkKeeper<std::vector<T>> walks_;
};

}  // namespace Vessa::Collections
