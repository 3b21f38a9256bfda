#pragma once
// Listener chains: a source of values (a tree path, a value holder, an event)
// followed by operators, ending in callbacks. Every element is an
// IRezListener<T>: Subscribe appends a callback and answers the element,
// Push replays the source's current value down the chain, Dispose detaches.
//
// Ownership follows the rule of every registration: what is registered stays
// until its handle is disposed, whether or not the handle is kept. The
// source's registration (the tree's entry, the holder's or the event's
// listener) holds the source, a source holds what is subscribed to it (the
// operators below it), and each element holds its upstream. Disposing an
// element removes its own subscription from its upstream and disposes the
// upstream only when nothing else is subscribed to it, so two chains built on
// one shared upstream end independently. When the source's registration goes
// on its own (the tree removed its entry by tag, the tree, holder or event was
// destroyed) the chain below it is released; a handle still held stays
// valid and delivers nothing. Elements hold trees, holders and events weakly,
// so that nothing keeps them alive in a cycle.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/event.h"
#include "framework/reactive/disposable_action.h"
#include "framework/reactive/rez_event_handle.h"
#include "framework/reactive/rez_handle.h"
#include "framework/reactive/rez_tree.h"
#include "framework/reactive/rez_value.h"

namespace Vessa::Rez {

template <class T>
class IRezListener : public IRezHandle {
public:
  // Appends the callback (a null one adds nothing) without calling it.
  virtual std::shared_ptr<IRezListener<T>> Subscribe(Callback<void(const T&)> callBack) = 0;
  // Appends the callback and answers a handle that removes exactly it; how
  // an operator subscribes to its upstream.
  virtual std::shared_ptr<IDisposable> Listen(Callback<void(const T&)> callBack) = 0;
  // Takes out the last subscription equal to the callback.
  virtual void Unsubscribe(const Callback<void(const T&)>& callBack) = 0;
  virtual bool HasSubscribers() const = 0;
};

namespace Internal {
template <class E>
class ChainLink;

template <class T>
bool IsNullValue(const T& v) {
  if constexpr (IsSharedPtr<T>::value) return v == nullptr;
  else if constexpr (std::is_same_v<T, NullableString>) return !v.has_value();
  else if constexpr (std::is_same_v<T, Boxed>) return v.IsNull();
  else return false;
}
}  // namespace Internal

// The callback list and the contract shared by every element.
template <class T>
class RezListener : public IRezListener<T>, public std::enable_shared_from_this<RezListener<T>> {
public:
  std::shared_ptr<IRezListener<T>> Subscribe(Callback<void(const T&)> callBack) override {
    callBack_.Add(std::move(callBack));
    return this->shared_from_this();
  }
  std::shared_ptr<IDisposable> Listen(Callback<void(const T&)> callBack) override {
    auto subscription = callBack_.Add(std::move(callBack));
    std::weak_ptr<RezListener> weak = this->shared_from_this();
    return std::make_shared<DisposableAction>([weak, subscription] {
      subscription->Dispose();
      if (auto self = weak.lock()) self->callBack_.Purge();
    });
  }
  void Unsubscribe(const Callback<void(const T&)>& callBack) override { callBack_.Remove(callBack); }
  bool HasSubscribers() const override { return !callBack_.Empty(); }
  std::shared_ptr<IRezHandle> Push() override {
    auto self = this->shared_from_this();
    PushSource();
    return self;
  }
  // Empties the callback list, then detaches from the source.
  void Dispose() override {
    // Detaching may release the last reference to this element.
    const auto keep = this->weak_from_this().lock();
    callBack_.Clear();
    DetachSource();
  }

protected:
  // Delivers to the callbacks present when the delivery starts and not
  // removed since.
  void HandleCallBack(const T& value) const { callBack_.Raise(value); }
  virtual void PushSource() = 0;
  virtual void DetachSource() = 0;
  // Releases what is subscribed here, once the registration that fed this
  // element is gone.
  void DropSubscribers() { callBack_.Clear(); }

  template <class Self>
  std::weak_ptr<Self> WeakSelf() {
    return std::static_pointer_cast<Self>(this->shared_from_this());
  }

private:
  template <class>
  friend class Internal::ChainLink;
  Event<const T&> callBack_;
};

namespace Internal {
// Carried by the callback an element registers with its upstream (or a
// source with what it listens to): it holds the element, and when the
// registration goes, the element lets go of what is subscribed to it.
template <class E>
class ChainLink {
public:
  explicit ChainLink(std::shared_ptr<E> element) : element_(std::move(element)) {}
  ChainLink(const ChainLink&) = delete;
  ChainLink& operator=(const ChainLink&) = delete;
  ~ChainLink() {
    if (element_) element_->DropSubscribers();
  }
  E& Element() const { return *element_; }

private:
  std::shared_ptr<E> element_;
};

template <class E>
std::shared_ptr<ChainLink<E>> LinkTo(std::shared_ptr<E> element) {
  return std::make_shared<ChainLink<E>>(std::move(element));
}
}  // namespace Internal

// ---- sources ----------------------------------------------------------------

// Delivers every value the tree dispatches at a path that is a T (null for a
// class type T), action payloads included.
template <class T>
class RezTreeListener final : public RezListener<T> {
public:
  static std::shared_ptr<RezTreeListener> Create(std::shared_ptr<RezTree> model, RezPath path, NullableString tag) {
    if (!model) throw ArgumentNullException("engine");
    auto self = std::shared_ptr<RezTreeListener>(new RezTreeListener(model, std::move(path)));
    auto link = Internal::LinkTo<RezListener<T>>(self);
    Callback<void(const T&)> deliver = [link](const T& v) { static_cast<RezTreeListener&>(link->Element()).Deliver(v); };
    self->entry_ = model->template AddDataListener<T>(self->path_, std::move(deliver), std::move(tag));
    return self;
  }
  ~RezTreeListener() override { DetachSource(); }

protected:
  void PushSource() override {
    if (auto model = model_.lock()) this->HandleCallBack(model->template GetData<T>(path_));
  }
  // Harmless when the tree dropped the entry by tag or is gone.
  void DetachSource() override {
    if (auto entry = entry_.lock()) entry->Dispose();
    entry_.reset();
  }

private:
  RezTreeListener(const std::shared_ptr<RezTree>& model, RezPath path) : model_(model), path_(std::move(path)) {}
  void Deliver(const T& v) { this->HandleCallBack(v); }
  std::weak_ptr<RezTree> model_;
  RezPath path_;
  std::weak_ptr<RezNodeListener> entry_;
};

template <class T>
class RezValueListener final : public RezListener<T> {
public:
  static std::shared_ptr<RezValueListener> Create(std::shared_ptr<IRezValue<T>> value) {
    if (!value) throw ArgumentNullException("value");
    auto self = std::shared_ptr<RezValueListener>(new RezValueListener(value));
    auto link = Internal::LinkTo<RezListener<T>>(self);
    self->subscription_ = value->AddListener([link](const T& v) { static_cast<RezValueListener&>(link->Element()).Deliver(v); });
    return self;
  }
  ~RezValueListener() override { DetachSource(); }

protected:
  void PushSource() override {
    if (auto value = value_.lock()) this->HandleCallBack(value->Value());
  }
  void DetachSource() override {
    if (auto s = std::move(subscription_)) s->Dispose();
  }

private:
  explicit RezValueListener(const std::shared_ptr<IRezValue<T>>& value) : value_(value) {}
  void Deliver(const T& v) { this->HandleCallBack(v); }
  std::weak_ptr<IRezValue<T>> value_;
  std::shared_ptr<IDisposable> subscription_;
};

namespace Internal {
template <class... Ts>
struct EventValue {
  using Type = Boxed;
};
template <class T>
struct EventValue<T> {
  using Type = T;
};
}  // namespace Internal

// Over an argument-less event (delivers null, as a Boxed) or a typed one.
// The non-generic `EventListener` is `EventListener<>`.
template <class... Ts>
class EventListener final : public RezListener<typename Internal::EventValue<Ts...>::Type> {
  using Value = typename Internal::EventValue<Ts...>::Type;

public:
  static std::shared_ptr<EventListener> Create(std::shared_ptr<IRezEvent<Ts...>> rezEvent) {
    if (!rezEvent) throw ArgumentException();
    auto self = std::shared_ptr<EventListener>(new EventListener());
    auto link = Internal::LinkTo<RezListener<Value>>(self);
    self->subscription_ = rezEvent->AddListener([link](const Ts&... args) {
      auto& s = static_cast<EventListener&>(link->Element());
      if constexpr (sizeof...(Ts) == 0) s.HandleCallBack(Boxed());
      else s.HandleCallBack(args...);
    });
    return self;
  }
  ~EventListener() override { DetachSource(); }

protected:
  void PushSource() override {}
  void DetachSource() override {
    if (auto s = std::move(subscription_)) s->Dispose();
  }

private:
  EventListener() = default;
  std::shared_ptr<IDisposable> subscription_;
};

// Stands where a chain has no source; delivers nothing and keeps nothing.
template <class T>
class EmptyRezListener final : public IRezListener<T>, public std::enable_shared_from_this<EmptyRezListener<T>> {
public:
  static const std::shared_ptr<EmptyRezListener>& Empty() {
    static const std::shared_ptr<EmptyRezListener> empty(new EmptyRezListener());
    return empty;
  }
  std::shared_ptr<IRezListener<T>> Subscribe(Callback<void(const T&)>) override { return Empty(); }
  std::shared_ptr<IDisposable> Listen(Callback<void(const T&)>) override { return EmptyDisposable::Empty(); }
  void Unsubscribe(const Callback<void(const T&)>&) override {}
  bool HasSubscribers() const override { return false; }
  std::shared_ptr<IRezHandle> Push() override { return Empty(); }
  void Dispose() override {}

private:
  EmptyRezListener() = default;
};

// ---- operator bases -----------------------------------------------------------

// An operator over one upstream element.
template <class TSource, class TResult>
class RezListenerBase : public RezListener<TResult> {
protected:
  explicit RezListenerBase(std::shared_ptr<IRezListener<TSource>> source) : source_(std::move(source)) {
    if (!source_) throw ArgumentNullException();
  }
  ~RezListenerBase() override = default;

  // Subscribes `OnValue` of the most-derived operator to the source; called
  // once the operator is owned by a shared_ptr. The subscription holds the
  // operator (the upstream holds what is subscribed to it).
  template <class Self>
  static void Attach(const std::shared_ptr<Self>& self) {
    auto link = Internal::LinkTo<RezListener<TResult>>(self);
    self->subscription_ = self->source_->Listen([link](const TSource& v) { static_cast<Self&>(link->Element()).OnValue(v); });
  }
  void PushSource() override {
    if (source_) source_->Push();
  }
  void DetachSource() override {
    if (!source_) return;
    auto source = std::move(source_);
    source_.reset();
    if (auto s = std::move(subscription_)) s->Dispose();
    if (!source->HasSubscribers()) source->Dispose();
  }

  std::shared_ptr<IRezListener<TSource>> source_;
  std::shared_ptr<IDisposable> subscription_;
};

// An operator over two upstream elements.
template <class TSource1, class TSource2, class TResult>
class RezListenerBase2 : public RezListener<TResult> {
protected:
  RezListenerBase2(std::shared_ptr<IRezListener<TSource1>> s1, std::shared_ptr<IRezListener<TSource2>> s2)
      : source1_(std::move(s1)), source2_(std::move(s2)) {
    if (!source1_ || !source2_) throw ArgumentNullException();
  }
  template <class Self>
  static void Attach(const std::shared_ptr<Self>& self) {
    auto link = Internal::LinkTo<RezListener<TResult>>(self);
    self->subscription1_ = self->source1_->Listen([link](const TSource1& v) { static_cast<Self&>(link->Element()).OnValue1(v); });
    self->subscription2_ = self->source2_->Listen([link](const TSource2& v) { static_cast<Self&>(link->Element()).OnValue2(v); });
  }
  void PushSource() override {
    if (source1_) source1_->Push();
    if (source2_) source2_->Push();
  }
  void DetachSource() override {
    Detach(source1_, subscription1_);
    Detach(source2_, subscription2_);
  }

  std::shared_ptr<IRezListener<TSource1>> source1_;
  std::shared_ptr<IRezListener<TSource2>> source2_;
  std::shared_ptr<IDisposable> subscription1_;
  std::shared_ptr<IDisposable> subscription2_;

private:
  template <class S>
  static void Detach(std::shared_ptr<IRezListener<S>>& source, std::shared_ptr<IDisposable>& subscription) {
    auto s = std::move(source);
    source.reset();
    if (auto sub = std::move(subscription)) sub->Dispose();
    if (s && !s->HasSubscribers()) s->Dispose();
  }
};

// ---- operators -----------------------------------------------------------------

#define VESSA_REZ_OPERATOR_BODY(Name)                 \
public:                                               \
  ~Name() override { this->DetachSource(); }          \
                                                      \
private:                                              \
  template <class, class>                             \
  friend class RezListenerBase;                       \
  template <class, class, class>                      \
  friend class RezListenerBase2;

template <class T>
class Where final : public RezListenerBase<T, T> {
public:
  static std::shared_ptr<Where> Create(std::shared_ptr<IRezListener<T>> source, Callback<bool(const T&)> predicate) {
    auto self = std::shared_ptr<Where>(new Where(std::move(source), std::move(predicate)));
    RezListenerBase<T, T>::Attach(self);
    return self;
  }
  VESSA_REZ_OPERATOR_BODY(Where)
  Where(std::shared_ptr<IRezListener<T>> source, Callback<bool(const T&)> predicate)
      : RezListenerBase<T, T>(std::move(source)), predicate_(std::move(predicate)) {
    if (!predicate_) throw ArgumentNullException("predicate");
  }
  void OnValue(const T& v) {
    if (predicate_(v)) this->HandleCallBack(v);
  }
  Callback<bool(const T&)> predicate_;
};

template <class TSource, class TResult>
class Select final : public RezListenerBase<TSource, TResult> {
public:
  static std::shared_ptr<Select> Create(std::shared_ptr<IRezListener<TSource>> source, Callback<TResult(const TSource&)> selector) {
    auto self = std::shared_ptr<Select>(new Select(std::move(source), std::move(selector)));
    RezListenerBase<TSource, TResult>::Attach(self);
    return self;
  }
  VESSA_REZ_OPERATOR_BODY(Select)
  Select(std::shared_ptr<IRezListener<TSource>> source, Callback<TResult(const TSource&)> selector)
      : RezListenerBase<TSource, TResult>(std::move(source)), selector_(std::move(selector)) {
    if (!selector_) throw ArgumentNullException("selector");
  }
  void OnValue(const TSource& v) { this->HandleCallBack(selector_(v)); }
  Callback<TResult(const TSource&)> selector_;
};

template <class T>
class NotNull final : public RezListenerBase<T, T> {
public:
  static std::shared_ptr<NotNull> Create(std::shared_ptr<IRezListener<T>> source) {
    auto self = std::shared_ptr<NotNull>(new NotNull(std::move(source)));
    RezListenerBase<T, T>::Attach(self);
    return self;
  }
  VESSA_REZ_OPERATOR_BODY(NotNull)
  explicit NotNull(std::shared_ptr<IRezListener<T>> source) : RezListenerBase<T, T>(std::move(source)) {}
  void OnValue(const T& v) {
    if (!Internal::IsNullValue(v)) this->HandleCallBack(v);
  }
};

// Over a source of sequences: one delivery per element, in order.
template <class T>
class Each final : public RezListenerBase<std::vector<T>, T> {
public:
  static std::shared_ptr<Each> Create(std::shared_ptr<IRezListener<std::vector<T>>> source) {
    auto self = std::shared_ptr<Each>(new Each(std::move(source)));
    RezListenerBase<std::vector<T>, T>::Attach(self);
    return self;
  }
  VESSA_REZ_OPERATOR_BODY(Each)
  explicit Each(std::shared_ptr<IRezListener<std::vector<T>>> source) : RezListenerBase<std::vector<T>, T>(std::move(source)) {}
  void OnValue(const std::vector<T>& sequence) {
    for (const auto& e : sequence) this->HandleCallBack(e);
  }
};

// Fires the action at the path with each value (an action-argument record),
// then passes the value on.
template <class T>
class MapActionTo final : public RezListenerBase<T, T> {
  static_assert(IsPayloadPointer<T>, "MapActionTo carries action-argument records");

public:
  static std::shared_ptr<MapActionTo> Create(std::shared_ptr<IRezListener<T>> source, std::shared_ptr<RezTree> model, RezPath path) {
    auto self = std::shared_ptr<MapActionTo>(new MapActionTo(std::move(source), std::move(model), std::move(path)));
    RezListenerBase<T, T>::Attach(self);
    return self;
  }
  VESSA_REZ_OPERATOR_BODY(MapActionTo)
  MapActionTo(std::shared_ptr<IRezListener<T>> source, const std::shared_ptr<RezTree>& model, RezPath path)
      : RezListenerBase<T, T>(std::move(source)), model_(model), path_(std::move(path)) {
    if (!model) throw ArgumentNullException("model");
  }
  void OnValue(const T& v) {
    if (auto model = model_.lock()) model->DoAction(path_, v);
    this->HandleCallBack(v);
  }
  std::weak_ptr<RezTree> model_;
  RezPath path_;
};

// Writes dataFunc(v) at pathFunc(v) and passes the written value on; a path
// function answering no path is a null-reference error and nothing is set.
template <class TSource, class TResult>
class SetDataTo final : public RezListenerBase<TSource, TResult> {
public:
  using PathFunc = Callback<std::optional<RezPath>(const TSource&)>;
  using DataFunc = Callback<TResult(const TSource&)>;
  static std::shared_ptr<SetDataTo> Create(std::shared_ptr<IRezListener<TSource>> source, std::shared_ptr<RezTree> model,
                                           PathFunc pathFunc, DataFunc dataFunc) {
    auto self = std::shared_ptr<SetDataTo>(
        new SetDataTo(std::move(source), std::move(model), std::move(pathFunc), std::move(dataFunc)));
    RezListenerBase<TSource, TResult>::Attach(self);
    return self;
  }
  VESSA_REZ_OPERATOR_BODY(SetDataTo)
  SetDataTo(std::shared_ptr<IRezListener<TSource>> source, const std::shared_ptr<RezTree>& model, PathFunc pathFunc,
            DataFunc dataFunc)
      : RezListenerBase<TSource, TResult>(std::move(source)),
        model_(model),
        pathFunc_(std::move(pathFunc)),
        dataFunc_(std::move(dataFunc)) {
    if (!model) throw ArgumentNullException("model");
    if (!pathFunc_) throw ArgumentNullException("pathFunc");
    if (!dataFunc_) throw ArgumentNullException("dataFunc");
  }
  void OnValue(const TSource& v) {
    const std::optional<RezPath> path = pathFunc_(v);
    if (!path) throw NullReferenceException();
    const TResult data = dataFunc_(v);
    if (auto model = model_.lock()) model->SetData(*path, data);
    this->HandleCallBack(data);
  }
  std::weak_ptr<RezTree> model_;
  PathFunc pathFunc_;
  DataFunc dataFunc_;
};

// Once both sources have delivered, every value of either produces
// selector(latest1, latest2), when the optional predicate passes.
template <class TSource1, class TSource2, class TResult>
class Combine final : public RezListenerBase2<TSource1, TSource2, TResult> {
public:
  using Base = RezListenerBase2<TSource1, TSource2, TResult>;
  static std::shared_ptr<Combine> Create(std::shared_ptr<IRezListener<TSource1>> s1, std::shared_ptr<IRezListener<TSource2>> s2,
                                         Callback<bool(const TSource1&, const TSource2&)> predicate,
                                         Callback<TResult(const TSource1&, const TSource2&)> selector) {
    auto self = std::shared_ptr<Combine>(new Combine(std::move(s1), std::move(s2), std::move(predicate), std::move(selector)));
    Base::Attach(self);
    return self;
  }
  VESSA_REZ_OPERATOR_BODY(Combine)
  Combine(std::shared_ptr<IRezListener<TSource1>> s1, std::shared_ptr<IRezListener<TSource2>> s2,
          Callback<bool(const TSource1&, const TSource2&)> predicate, Callback<TResult(const TSource1&, const TSource2&)> selector)
      : Base(std::move(s1), std::move(s2)), predicate_(std::move(predicate)), selector_(std::move(selector)) {
    if (!selector_) throw ArgumentNullException("selector");
  }
  void OnValue1(const TSource1& v) {
    value1_ = v;
    signal1_ = true;
    Emit();
  }
  void OnValue2(const TSource2& v) {
    value2_ = v;
    signal2_ = true;
    Emit();
  }
  void Emit() {
    if (!signal1_ || !signal2_) return;
    if (predicate_ && !predicate_(value1_, value2_)) return;
    this->HandleCallBack(selector_(value1_, value2_));
  }
  Callback<bool(const TSource1&, const TSource2&)> predicate_;
  Callback<TResult(const TSource1&, const TSource2&)> selector_;
  bool signal1_ = false;
  bool signal2_ = false;
  TSource1 value1_{};
  TSource2 value2_{};
};

#undef VESSA_REZ_OPERATOR_BODY

}  // namespace Vessa::Rez
