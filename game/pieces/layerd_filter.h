#pragma once
// The seeded layered pick behind every piece and cell finder: conditions in
// order of preference, each one's matches shuffled with the caller's
// generator, a later condition consulted only while the earlier ones found
// fewer than wanted. Its queries and draws are part of the replay contract.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/foundation/random_helper.h"
#include "framework/foundation/seeded_random.h"

namespace Vavovi::Helpers {

// The filter's only view of its source: the items meeting one condition, in
// the source's own order.
template <class T, class Condition>
using LayerdFilterOperation = std::function<std::vector<T>(const Condition&)>;

struct LayerdFilter {
  // Up to `count` items: layer 1's items in shuffled order, then layer 2's,
  // and so on, cut to `count`. Below 1 the source is not asked and nothing is
  // drawn. Layer k is queried only while layers 1 .. k-1 hold fewer than
  // `count` items; a built layer of n items costs exactly n draws. Repeats
  // across layers are kept.
  template <class T, class Op, class... Conditions>
    requires(sizeof...(Conditions) >= 1 && sizeof...(Conditions) <= 6)
  static std::vector<T> Filter(Op&& op, Vessa::Helpers::SeededRandom& random, std::int32_t count,
                               const Conditions&... conditions) {
    std::vector<T> result;
    if (count < 1) return result;
    const auto wanted = static_cast<std::size_t>(count);
    auto layer = [&](const auto& condition) {
      if (result.size() >= wanted) return;
      // The query runs to its end (with any draws of its own) before this
      // layer's shuffle.
      std::vector<T> items = op(condition);
      Vessa::Helpers::RandomHelper::Shuffle(items, random);
      result.insert(result.end(), items.begin(), items.end());
    };
    (layer(conditions), ...);
    if (result.size() > wanted) result.resize(wanted);
    return result;
  }

  // The same pick over a list of conditions built at run time.
  template <class T, class Op, class Condition>
  static std::vector<T> FilterList(Op&& op, Vessa::Helpers::SeededRandom& random, std::int32_t count,
                                   const std::vector<Condition>& conditions) {
    std::vector<T> result;
    if (count < 1) return result;
    const auto wanted = static_cast<std::size_t>(count);
    for (const Condition& condition : conditions) {
      if (result.size() >= wanted) break;
      std::vector<T> items = op(condition);
      Vessa::Helpers::RandomHelper::Shuffle(items, random);
      result.insert(result.end(), items.begin(), items.end());
    }
    if (result.size() > wanted) result.resize(wanted);
    return result;
  }
};

}  // namespace Vavovi::Helpers
