#pragma once
// Pool<T>: instances kept for reuse on hot paths (the reactive tree's listener
// sets take a list per dispatch from one). Last in, first out; it never
// shrinks, never limits its size, never resets what it is given and does not
// notice an instance recycled twice: the caller empties an instance before
// recycling it. Not thread-safe.
#include <concepts>
#include <utility>
#include <vector>

namespace Vessa::Collections {

template <std::default_initializable T>
class Pool {
public:
  Pool() = default;

  // The most recently recycled instance, or a new one when the pool is empty.
  T Get() {
    if (_pool.size() < 1) return T();
    T value = std::move(_pool.back());
    _pool.pop_back();
    return value;
  }

  void Recycle(T value) { _pool.push_back(std::move(value)); }

  int Count() const { return static_cast<int>(_pool.size()); }

private:
  std::vector<T> _pool;  // the stack; its back is the top
};

}  // namespace Vessa::Collections
