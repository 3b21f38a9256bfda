#pragma once
// The candidate source that the board's layered random filter calls: given a
// predicate on T, the candidate items of T that satisfy it. The piece
// finders make one per query, over board cells or board pieces, and the
// filter calls it with its first condition and then, while the candidates
// are fewer than wanted, with the next conditions in turn.
#include <functional>

#include "framework/foundation/enumerable.h"

namespace Vavovi::Client {

template <class T>
using LayerdFilterOperation =
    std::function<Vessa::Collections::Enumerable<T>(const std::function<bool(const T&)>& predicate)>;

}  // namespace Vavovi::Client
