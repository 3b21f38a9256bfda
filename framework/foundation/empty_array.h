#pragma once
// EmptyArray<T>::Empty: the one shared zero-length array per element type,
// returned wherever there is nothing to return so that an empty result never
// allocates. It is constant-initialised (no static-order question) and never
// changes, so any thread may read it.
#include <vector>

namespace Vessa::Collections {

template <class T>
struct EmptyArray {
  static inline constinit const std::vector<T> Empty{};
};

}  // namespace Vessa::Collections
