#pragma once
// Listener chains: a source of values (a tree path, a value holder, an event)
// followed by operators, ending in callbacks. Every element is an
// IRezListener<T>: Subscribe appends a callback and answers the element,
// Push replays the source's current value down the chain, Dispose detaches.
//
// Ownership: an element holds its upstream strongly and is reached from it
// only weakly, so a chain lives as long as its last element is held (in its
// owner's Listeners bag). Disposing an element, or destroying it, removes its
// own callback from its upstream and disposes the upstream only when nothing
// else is subscribed to it: two chains built on one shared upstream end
// independently (the shared element detaches when the last of them ends).
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/event.h"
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
  // Takes out the last subscription equal to the callback.
  virtual void Unsubscribe(const Callback<void(const T&)>& callBack) = 0;
  virtual bool HasSubscribers() const = 0;
};

namespace Internal {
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
  void Unsubscribe(const Callback<void(const T&)>& callBack) override { callBack_.Remove(callBack); }
  bool HasSubscribers() const override { return !callBack_.Empty(); }
  std::shared_ptr<IRezHandle> Push() override {
    auto self = this->shared_from_this();
    PushSource();
    return self;
  }
  // Empties the callback list, then detaches from the source.
  void Dispose() override {
    callBack_.Clear();
    DetachSource();
  }

protected:
  // Delivers to the callbacks present when the delivery starts.
  void HandleCallBack(const T& value) const { callBack_.Raise(value); }
  virtual void PushSource() = 0;
  virtual void DetachSource() = 0;

  template <class Self>
  std::weak_ptr<Self> WeakSelf() {
    return std::static_pointer_cast<Self>(this->shared_from_this());
  }

private:
  Event<const T&> callBack_;
};

// ---- sources ----------------------------------------------------------------

// Delivers every value the tree dispatches at a path that is a T (null for a
// class type T), action payloads included.
template <class T>
class RezTreeListener final : public RezListener<T> {
public:
  static std::shared_ptr<RezTreeListener> Create(std::shared_ptr<RezTree> model, RezPath path, NullableString tag) {
    if (!model) throw ArgumentNullException("engine");
    auto self = std::shared_ptr<RezTreeListener>(new RezTreeListener(std::move(model), std::move(path)));
    std::weak_ptr<RezTreeListener> weak = self;
    self->deliver_ = [weak](const T& v) {
      if (auto s = weak.lock()) s->HandleCallBack(v);
    };
    KeepForProcess(self->model_->template AddDataListener<T>(self->path_, self->deliver_, std::move(tag)));
    return self;
  }
  ~RezTreeListener() override { DetachSource(); }

protected:
  void PushSource() override { this->HandleCallBack(model_->template GetData<T>(path_)); }
  // Removed by its own callback; harmless when the tree dropped it by tag.
  void DetachSource() override {
    if (deliver_) model_->RemoveListener(path_, deliver_);
    deliver_ = nullptr;
  }

private:
  RezTreeListener(std::shared_ptr<RezTree> model, RezPath path) : model_(std::move(model)), path_(std::move(path)) {}
  std::shared_ptr<RezTree> model_;
  RezPath path_;
  Callback<void(const T&)> deliver_;
};

template <class T>
class RezValueListener final : public RezListener<T> {
public:
  static std::shared_ptr<RezValueListener> Create(std::shared_ptr<IRezValue<T>> value) {
    if (!value) throw ArgumentNullException("value");
    auto self = std::shared_ptr<RezValueListener>(new RezValueListener(std::move(value)));
    std::weak_ptr<RezValueListener> weak = self;
    self->deliver_ = [weak](const T& v) {
      if (auto s = weak.lock()) s->HandleCallBack(v);
    };
    self->value_->AddListener(self->deliver_);
    return self;
  }
  ~RezValueListener() override { DetachSource(); }

protected:
  void PushSource() override {
    if (value_) this->HandleCallBack(value_->Value());
  }
  void DetachSource() override {
    if (value_ && deliver_) value_->RemoveListener(deliver_);
    deliver_ = nullptr;
  }

private:
  explicit RezValueListener(std::shared_ptr<IRezValue<T>> value) : value_(std::move(value)) {}
  std::shared_ptr<IRezValue<T>> value_;
  Callback<void(const T&)> deliver_;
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
// The design's non-generic `EventListener` is `EventListener<>`.
template <class... Ts>
class EventListener final : public RezListener<typename Internal::EventValue<Ts...>::Type> {
public:
  static std::shared_ptr<EventListener> Create(std::shared_ptr<IRezEvent<Ts...>> rezEvent) {
    if (!rezEvent) throw ArgumentException();
    auto self = std::shared_ptr<EventListener>(new EventListener(std::move(rezEvent)));
    std::weak_ptr<EventListener> weak = self;
    self->deliver_ = [weak](const Ts&... args) {
      if (auto s = weak.lock()) {
        if constexpr (sizeof...(Ts) == 0) s->HandleCallBack(Boxed());
        else s->HandleCallBack(args...);
      }
    };
    self->event_->AddListener(self->deliver_);
    return self;
  }
  ~EventListener() override { DetachSource(); }

protected:
  void PushSource() override {}
  void DetachSource() override {
    if (event_ && deliver_) event_->RemoveListener(deliver_);
    deliver_ = nullptr;
  }

private:
  explicit EventListener(std::shared_ptr<IRezEvent<Ts...>> e) : event_(std::move(e)) {}
  std::shared_ptr<IRezEvent<Ts...>> event_;
  Callback<void(const Ts&...)> deliver_;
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
  // once the operator is owned by a shared_ptr.
  template <class Self>
  static void Attach(const std::shared_ptr<Self>& self) {
    std::weak_ptr<Self> weak = self;
    self->receiver_ = [weak](const TSource& v) {
      if (auto s = weak.lock()) s->OnValue(v);
    };
    (void)self->source_->Subscribe(self->receiver_);
  }
  void PushSource() override {
    if (source_) source_->Push();
  }
  void DetachSource() override {
    if (!source_) return;
    auto source = std::move(source_);
    source_.reset();
    source->Unsubscribe(receiver_);
    receiver_ = nullptr;
    if (!source->HasSubscribers()) source->Dispose();
  }

  std::shared_ptr<IRezListener<TSource>> source_;
  Callback<void(const TSource&)> receiver_;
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
    std::weak_ptr<Self> weak = self;
    self->receiver1_ = [weak](const TSource1& v) {
      if (auto s = weak.lock()) s->OnValue1(v);
    };
    self->receiver2_ = [weak](const TSource2& v) {
      if (auto s = weak.lock()) s->OnValue2(v);
    };
    (void)self->source1_->Subscribe(self->receiver1_);
    (void)self->source2_->Subscribe(self->receiver2_);
  }
  void PushSource() override {
    if (source1_) source1_->Push();
    if (source2_) source2_->Push();
  }
  void DetachSource() override {
    if (auto s = std::move(source1_)) {
      source1_.reset();
      s->Unsubscribe(receiver1_);
      if (!s->HasSubscribers()) s->Dispose();
    }
    if (auto s = std::move(source2_)) {
      source2_.reset();
      s->Unsubscribe(receiver2_);
      if (!s->HasSubscribers()) s->Dispose();
    }
    receiver1_ = nullptr;
    receiver2_ = nullptr;
  }

  std::shared_ptr<IRezListener<TSource1>> source1_;
  std::shared_ptr<IRezListener<TSource2>> source2_;
  Callback<void(const TSource1&)> receiver1_;
  Callback<void(const TSource2&)> receiver2_;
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
  MapActionTo(std::shared_ptr<IRezListener<T>> source, std::shared_ptr<RezTree> model, RezPath path)
      : RezListenerBase<T, T>(std::move(source)), model_(std::move(model)), path_(std::move(path)) {
    if (!model_) throw ArgumentNullException("model");
  }
  void OnValue(const T& v) {
    model_->DoAction(path_, v);
    this->HandleCallBack(v);
  }
  std::shared_ptr<RezTree> model_;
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
  SetDataTo(std::shared_ptr<IRezListener<TSource>> source, std::shared_ptr<RezTree> model, PathFunc pathFunc, DataFunc dataFunc)
      : RezListenerBase<TSource, TResult>(std::move(source)),
        model_(std::move(model)),
        pathFunc_(std::move(pathFunc)),
        dataFunc_(std::move(dataFunc)) {
    if (!model_) throw ArgumentNullException("model");
    if (!pathFunc_) throw ArgumentNullException("pathFunc");
    if (!dataFunc_) throw ArgumentNullException("dataFunc");
  }
  void OnValue(const TSource& v) {
    const std::optional<RezPath> path = pathFunc_(v);
    if (!path) throw NullReferenceException();
    const TResult data = dataFunc_(v);
    model_->SetData(*path, data);
    this->HandleCallBack(data);
  }
  std::shared_ptr<RezTree> model_;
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
