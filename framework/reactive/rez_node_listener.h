#pragma once
// The entries of a path's listener set. Values written at a path and actions
// fired at it reach the same entries; each entry decides from what it is
// handed whether it reacts.
#include <memory>
#include <string>
#include <tuple>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/reactive/action_argument.h"
#include "framework/reactive/rez_handle.h"
#include "framework/reactive/rez_path.h"

namespace Vessa::Rez {

class RezNodeListenerSet;
class RezTree;

// Raised by a data listener to end the current data dispatch quietly.
class RezCancelException : public Exception {
public:
  RezCancelException() : Exception("Exception of type 'Vessa.Rez.RezCancelException' was thrown.") {}
};

class RezNodeListener : public virtual IDisposable, public std::enable_shared_from_this<RezNodeListener> {
public:
  explicit RezNodeListener(const std::shared_ptr<RezNodeListenerSet>& set) : node_(set) {
    if (!set) throw ArgumentNullException("set");
  }
  ~RezNodeListener() override = default;
  RezNodeListener(const RezNodeListener&) = delete;
  RezNodeListener& operator=(const RezNodeListener&) = delete;

  // Hands one dispatched object to the entry: `data` is the value written or
  // the boxed payload; `action` is that payload as an action record, or null.
  virtual void Invoke(const Boxed& data, const ActionArguments* action) = 0;
  // The callback of an entry that hears only argument-less firings, else
  // null: a set's walk of such a firing calls it without going through
  // Invoke, one indirect call a listener instead of two. It lives as long
  // as the entry.
  virtual const Callback<void()>* PlainAction() const { return nullptr; }
  // The identity under which the set keeps the entry.
  virtual CallbackId GetKey() const = 0;
  // Removes whatever entry its set now keeps under this entry's key (which may
  // be a later registration of the same callback); a second call does nothing.
  void Dispose() override;

  // Whether its set still keeps this very entry (false once disposed,
  // removed by callback or tag, or replaced).
  bool IsListed() const;

  // The owning set; null once disposed or once the tree is gone.
  std::shared_ptr<RezNodeListenerSet> Node() const { return node_.lock(); }

  NullableString Tag;

private:
  std::weak_ptr<RezNodeListenerSet> node_;
};

// An action entry: calls its callback only for payloads of exactly its arity
// and type arguments. `RezNodeActionListener<>` is the argument-less entry,
// which hears only `ActionArgument<>` payloads.
template <class... Ts>
class RezNodeActionListener final : public RezNodeListener {
public:
  using CallbackType = Callback<void(const Ts&...)>;
  RezNodeActionListener(const std::shared_ptr<RezNodeListenerSet>& set, CallbackType callBack)
      : RezNodeListener(set), callBack_(std::move(callBack)) {}

  void Invoke(const Boxed&, const ActionArguments* action) override {
    if (const auto* p = AsPayload<Ts...>(action)) std::apply(callBack_, p->Args);
  }
  CallbackId GetKey() const override { return callBack_.Id(); }
  const Callback<void()>* PlainAction() const override {
    if constexpr (sizeof...(Ts) == 0) return &callBack_;
    else return nullptr;
  }

private:
  CallbackType callBack_;
};

// An entry that refreshes another path (`UpdateData`) on every value and every
// action at its own path. Its key is its own, so no two mappings share one.
class RezNodeMappingListener final : public RezNodeListener {
public:
  RezNodeMappingListener(const std::shared_ptr<RezNodeListenerSet>& set, RezPath pathTo)
      : RezNodeListener(set), pathTo_(std::move(pathTo)) {}

  void Invoke(const Boxed&, const ActionArguments*) override;
  CallbackId GetKey() const override {
    return {CallbackId::Kinds::Member, reinterpret_cast<std::uintptr_t>(this), 0};
  }
  const RezPath& PathTo() const { return pathTo_; }

private:
  RezPath pathTo_;
};

// A typed data entry: calls its callback with every dispatched value that is a
// T (null only when T is a class type). Action payloads fired at the path are
// dispatched here too and taken when the payload record is a T.
template <class T>
class RezNodeDataListener final : public RezNodeListener, public IRezHandle {
public:
  using CallbackType = Callback<void(const T&)>;
  RezNodeDataListener(const std::shared_ptr<RezNodeListenerSet>& set, CallbackType callBack)
      : RezNodeListener(set), callBack_(std::move(callBack)) {}

  void Invoke(const Boxed& data, const ActionArguments*) override {
    if (auto v = Internal::ValueTraits<T>::Take(data)) callBack_(*v);
  }
  CallbackId GetKey() const override { return callBack_.Id(); }
  void Dispose() override { RezNodeListener::Dispose(); }

  // Calls the callback once with the path's current value read as a T, and
  // answers this entry. Does nothing once the entry is disposed.
  std::shared_ptr<IRezHandle> Push() override;

private:
  CallbackType callBack_;
};

}  // namespace Vessa::Rez
