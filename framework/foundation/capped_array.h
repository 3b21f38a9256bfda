#pragma once
// CappedArray<T>: a ring of a fixed number of values that is always full.
// Adding at one end drops the value at the other, so it keeps the latest N
// samples (the network client's last ten latencies) without allocating after
// construction.
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "framework/foundation/errors.h"

namespace Vessa::Collections {

// Logical index 0 is the first (oldest) value, Length() - 1 the last (newest).
// All Length() slots always take part; slots never written hold T{}. Not
// thread-safe: the owner serialises access.
template <class T>
class CappedArray {
  template <bool Const>
  class Walker;

public:
  using value_type = T;
  using iterator = Walker<false>;
  using const_iterator = Walker<true>;

  // Length() default values. A length below 1 is an ArgumentException
  // "length < 1" naming "length".
  explicit CappedArray(int length) : _array(MakeStorage(length)), _length(length) {}

  // Copies are independent rings. There is no cheaper move: a moved-from ring
  // would break the length-at-least-1 invariant.
  CappedArray(const CappedArray& other)
      : _array(CopyStorage(other)), _length(other._length), _cursorIndex(other._cursorIndex) {}
  CappedArray& operator=(const CappedArray& other) {
    if (this != &other) {
      _array = CopyStorage(other);  // may throw: then nothing has changed
      _length = other._length;
      _cursorIndex = other._cursorIndex;
    }
    return *this;
  }

  // Writes over the first value and moves the cursor on: the old first value
  // is gone and `value` becomes LastValue().
  void AddLast(T value) {
    _array[_cursorIndex] = std::move(value);
    MoveCursorForward();
  }
  // Moves the cursor back and writes over the last value: `value` becomes
  // FirstValue().
  void AddFirst(T value) {
    MoveCursorBackward();
    _array[_cursorIndex] = std::move(value);
  }

  // Rotate the view by one without writing: forward makes the old first value
  // the last, backward the old last value the first.
  void MoveCursorForward() { _cursorIndex = _cursorIndex + 1 == _length ? 0 : _cursorIndex + 1; }
  void MoveCursorBackward() { _cursorIndex = _cursorIndex == 0 ? _length - 1 : _cursorIndex - 1; }

  T& FirstValue() { return _array[_cursorIndex]; }
  const T& FirstValue() const { return _array[_cursorIndex]; }
  T& LastValue() { return _array[GetRealIndex(_length - 1)]; }
  const T& LastValue() const { return _array[GetRealIndex(_length - 1)]; }

  // The value at a logical index; outside 0 to Length() - 1 it is an
  // ArgumentOutOfRangeException naming "index", and nothing is read or written.
  T& operator[](int index) { return _array[CheckedRealIndex(index)]; }
  const T& operator[](int index) const { return _array[CheckedRealIndex(index)]; }

  int Length() const { return _length; }

  // The storage itself in storage order, not rotated by the cursor: a live view.
  std::span<T> RawValues() { return {_array.get(), static_cast<std::size_t>(_length)}; }
  std::span<const T> RawValues() const { return {_array.get(), static_cast<std::size_t>(_length)}; }

  // Every slot back to T{}; the cursor stays.
  void Clear() {
    for (int i = 0; i < _length; ++i) _array[i] = T{};
  }

  // A walk over logical indexes 0 to Length() - 1 that reads each value when it
  // gets there, so it sees writes made while it runs. Always Length() values.
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, _length); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, _length); }

private:
  template <bool Const>
  class Walker {
    using Owner = std::conditional_t<Const, const CappedArray, CappedArray>;

  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const T&, T&>;
    using pointer = std::conditional_t<Const, const T*, T*>;

    Walker() = default;
    Walker(Owner* owner, int index) : _owner(owner), _index(index) {}
    reference operator*() const { return (*_owner)[_index]; }
    pointer operator->() const { return &(*_owner)[_index]; }
    Walker& operator++() {
      ++_index;
      return *this;
    }
    Walker operator++(int) {
      Walker before = *this;
      ++_index;
      return before;
    }
    bool operator==(const Walker& o) const { return _owner == o._owner && _index == o._index; }

  private:
    Owner* _owner = nullptr;
    int _index = 0;
  };

  static std::unique_ptr<T[]> MakeStorage(int length) {
    if (length < 1) throw ArgumentException("length < 1", "length");
    return std::unique_ptr<T[]>(new T[static_cast<std::size_t>(length)]());
  }

  static std::unique_ptr<T[]> CopyStorage(const CappedArray& other) {
    auto storage = MakeStorage(other._length);
    for (int i = 0; i < other._length; ++i) storage[i] = other._array[i];
    return storage;
  }

  int GetRealIndex(int index) const {
    const int real = _cursorIndex + index;  // both below _length: no overflow
    return real >= _length ? real - _length : real;
  }
  int CheckedRealIndex(int index) const {
    if (index < 0 || index >= _length) throw ArgumentOutOfRangeException("index");
    return GetRealIndex(index);
  }

  std::unique_ptr<T[]> _array;
  int _length;
  int _cursorIndex = 0;  // storage position of logical index 0
};

}  // namespace Vessa::Collections
