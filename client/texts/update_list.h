#pragma once
// A list of values, each with a state mark, in insertion order. List views
// redraw with it: mark the children still needed, then drop the unmarked.
//
// Items() and GetItems(state) are lazy walks of the live list: each walk
// reads the list as it is then and tests a mark when it reaches the item.
// Marking during a walk (MarkAndGetItemSafe) is allowed; adding or removing
// fails the walk at its next step with the invalid-operation error. A walk
// refers to the list: the list must outlive it. Main thread only.
#include <cstdint>
#include <utility>

#include "framework/foundation/enumerable.h"
#include "framework/foundation/list.h"

namespace Vavovi::Client {

template <class TValue, class TState>
class UpdateList {
public:
  struct UpdateItem {
    TValue Value{};
    TState State{};
  };

  UpdateList() = default;
  template <class Seq>
  explicit UpdateList(const Seq& values) {
    AddRange(values);
  }
  template <class Seq>
  UpdateList(const Seq& values, TState state) {
    AddRange(values, state);
  }

  void Add(TValue value) { Add(std::move(value), TState{}); }
  void Add(TValue value, TState state) { list_.Add(UpdateItem{std::move(value), std::move(state)}); }
  template <class Seq>
  void AddRange(const Seq& values) {
    for (const auto& v : values) Add(v);
  }
  template <class Seq>
  void AddRange(const Seq& values, TState state) {
    for (const auto& v : values) Add(v, state);
  }

  // Removes every item with that value (or that mark); answers how many.
  std::int32_t RemoveAll(const TValue& value) {
    return RemoveWhere([&](const UpdateItem& item) { return item.Value == value; });
  }
  std::int32_t RemoveAll(const TState& state)
    requires(!std::is_same_v<TValue, TState>)
  {
    return RemoveWhere([&](const UpdateItem& item) { return item.State == state; });
  }

  std::int32_t Count() const { return list_.Count(); }
  // Out of range: the list's out-of-range error.
  const TValue& operator[](std::int32_t index) const { return list_[index].Value; }

  // Marks the item and answers its value; outside the list nothing is
  // marked and the answer is the empty value (null for a pointer).
  TValue MarkAndGetItemSafe(std::int32_t index, TState state) {
    if (index < 0 || index >= list_.Count()) return TValue{};
    // In place: a mark is not a change of the list, so open walks go on.
    list_[index].State = std::move(state);
    return list_[index].Value;
  }
  TValue GetItemSafe(std::int32_t index) const {
    if (index < 0 || index >= list_.Count()) return TValue{};
    return list_[index].Value;
  }

  Vessa::Collections::Enumerable<TValue> Items() const {
    return Vessa::Collections::AsEnumerable(list_).Select([](const UpdateItem& item) { return item.Value; });
  }
  Vessa::Collections::Enumerable<TValue> GetItems(TState state) const {
    return Vessa::Collections::AsEnumerable(list_)
        .Where([state](const UpdateItem& item) { return item.State == state; })
        .Select([](const UpdateItem& item) { return item.Value; });
  }

private:
  template <class Pred>
  std::int32_t RemoveWhere(Pred pred) {
    std::int32_t removed = 0;
    for (std::int32_t i = list_.Count() - 1; i >= 0; --i)
      if (pred(list_[i])) {
        list_.RemoveAt(i);
        ++removed;
      }
    return removed;
  }

  Vessa::Collections::List<UpdateItem> list_;
};

}  // namespace Vavovi::Client
