#pragma once
// Typed action handles. Declared once, in static fields of the class that
// owns the path, so that every firer and every listener of an action use the
// same arity and type arguments (the payload kind). `RezAction<>` is the
// argument-less handle (the non-generic `RezAction`).
#include <memory>
#include <string>
#include <type_traits>

#include "framework/foundation/errors.h"
#include "framework/reactive/rez_tree.h"
#include "framework/reactive/rez_tree_instance.h"

namespace Vessa::Rez {

template <class... Ts>
class RezAction final : public IRezTreeInstance<std::shared_ptr<ActionArgument<Ts...>>> {
  static_assert(sizeof...(Ts) <= 4, "actions carry zero to four arguments");

public:
  using Listener = Callback<void(const Ts&...)>;

  // Stores both; creates no node and registers nothing.
  RezAction(std::shared_ptr<RezTree> tree, RezPath path) : tree_(std::move(tree)), path_(std::move(path)) {
    if (!tree_) throw ArgumentNullException("tree");
  }

  const std::shared_ptr<RezTree>& Tree() const override { return tree_; }
  const RezPath& Path() const override { return path_; }
  const std::string& ToString() const { return path_.ToString(); }

  // Fires the action; returns when every listener of the path has run.
  void Invoke(const Ts&... args) const {
    if constexpr (sizeof...(Ts) == 0) tree_->DoAction(path_, slot_);
    else tree_->template DoAction<Ts...>(path_, slot_, args...);
  }
  // Puts one firing on the main-thread action queue.
  void InvokeQueued() const
    requires(sizeof...(Ts) == 0)
  {
    tree_->DoActionQueued(path_);
  }

  // One entry per callback identity at the path; disposing the answer removes it.
  [[nodiscard]] std::shared_ptr<RezNodeActionListener<Ts...>> AddActionListener(std::type_identity_t<Listener> callBack,
                                                                              NullableString tag = std::nullopt) const {
    return Register(std::move(callBack), std::move(tag));
  }

  // Registers a fresh wrapper (two registrations of one callback are two
  // entries) that, at each firing, queues one call of `callBack` with that
  // firing's argument. Disposing the entry (or its removal by tag) also drops
  // the calls it queued and that have not run yet, so a drain never reaches
  // an owner that disposed its subscription and went.
  [[nodiscard]] std::shared_ptr<RezNodeActionListener<Ts...>> AddQueuedActionListener(std::type_identity_t<Listener> callBack,
                                                                                    NullableString tag = std::nullopt) const
    requires(sizeof...(Ts) <= 1)
  {
    // Filled once the entry exists; the queued calls test it when they run.
    auto entry = std::make_shared<std::weak_ptr<RezNodeListener>>();
    Listener wrapper = [callBack, entry](const Ts&... args) {
      QueuedAction::Do([callBack, entry, args...] {
        const auto e = entry->lock();
        if (e && e->IsListed()) callBack(args...);
      });
    };
    auto registered = Register(std::move(wrapper), std::move(tag));
    *entry = registered;
    return registered;
  }

private:
  std::shared_ptr<RezNodeActionListener<Ts...>> Register(Listener callBack, NullableString tag) const {
    if constexpr (sizeof...(Ts) == 0) return tree_->AddActionListener(path_, std::move(callBack), std::move(tag));
    else return tree_->template AddActionListener<Ts...>(path_, std::move(callBack), std::move(tag));
  }

  std::shared_ptr<RezTree> tree_;
  RezPath path_;
  // The path's listener set once found; valid while tree_ is held.
  mutable RezTree::ListenerSlot slot_;
};

}  // namespace Vessa::Rez
