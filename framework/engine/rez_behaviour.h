#pragma once
// The bases of framework-aware scene components.
//
// RezBehaviour makes sure the persistent tick object exists from the first
// framework component on, registers the component in the global mapper
// under its run-time type when the engine creates it (unless it was built
// with provideMe false, or its type is disabled), starts the mediators
// registered for its type as the first step of its start, collects every
// registration it makes in Listeners and releases them all when the engine
// destroys it, and offers short forms of the global mapper.
//
// ViewBehaviour adds a started flag and actions that wait for the start;
// ViewBehaviourOf<T> (the typed ViewBehaviour<T>) displays one record of
// type T and is the mapper's handler of T while it lives.
//
// Engine components cannot be framework objects (both bases would own the
// object's shared_ptr identity), so the mapper holds a RezBehaviourObject
// that stands for the component: it answers the component's run-time type,
// and reads as absent once the engine destroyed the component. The short
// forms below unwrap it: RezBehaviour::Get<T>() of a component type answers
// the component itself. (RezMapper::Get<T>() of a component type cannot,
// and answers null.)
//
// Types: every component class written the usual way,
//   class Page final : public Engine::ComponentBase<Page, Rez::ViewBehaviourOf<PageVo>> {...};
// gets a descriptor of its own (named after its C++ type, derived from its
// base's), through the specialisation of Engine::ComponentBase below, so
// TypeOf<Page>(), DoNotProvide<Page>(), ProvideMediator<Page, M>() and the
// component's own registration all name the same type. An intermediate
// base class that is looked up by type declares its own descriptor
// (VESSA_DECLARE_TYPE, VESSA_DEFINE_ABSTRACT_TYPE); without one it shares
// its base's.
//
// Hooks: the engine's creation, start and destruction hooks; a subclass that
// overrides one calls the base first. Main thread only.
#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/foundation/disposable.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/component.h"

namespace Vessa::Rez {

class RezBehaviourObject;

class RezBehaviour : public Engine::Component {
public:
  // "Vessa.Rez.RezBehaviour" (abstract): the base of every framework
  // component's descriptor.
  static const Type& StaticType();
  // The component's run-time type.
  virtual const Type& GetType() const { return StaticType(); }

  // Null until the first registration is added.
  std::shared_ptr<DisposeCollector> Listeners;

  // A loop of the component that reads the clock once a second and draws
  // what it decides (a countdown's text, a state the clock ends), or one of
  // a mediator that draws on it: kept for ReadClock, and given back for the
  // tick that runs it,
  //   Listeners += z.SecondAction.AddActionListener(Callback<void()>(ClockLoop([self] {...})));
  // The step holds a handle to its owner and does nothing once it is gone.
  template <class F>
  F ClockLoop(F step) {
    AddClockLoop(std::function<void()>(step));
    return step;
  }
  // A null step is an absent-argument error naming "step".
  void AddClockLoop(std::function<void()> step);
  // Runs each loop kept, once, now, in the order added: what the clock
  // decides is then drawn from the clock as it reads at this moment. A
  // redraw check runs it with the clock held before it looks, so a second
  // that turned since a loop's last reading differs on neither side.
  void ReadClock();

  // Draws what the component shows once more from its own data, as its
  // update does on each change: a view its record, a window its content.
  // One that draws nothing of its own, or has nothing to show yet, stays
  // as it is. What a screen or window draws when it opens must be what it
  // draws after this.
  virtual void Redisplay() {}

  // The framework object that stands for this component in the mapper, made
  // on first use. Only once the engine owns the component (an invalid
  // operation before).
  std::shared_ptr<RezBehaviourObject> MapperObject();

  // The service of type T, or null. For a framework component type: the
  // registered component of that type, else the first one in the scene.
  template <class T>
  static std::shared_ptr<T> Get();
  template <class T, class F>
  static void Do(F&& action) {
    if (auto s = Get<T>()) action(s);
  }
  template <class T>
  static void Handle(const std::shared_ptr<T>& value) {
    RezMapper::Global()->Handle<T>(value);
  }
  // Registers `value` under T and keeps the handle in Listeners. A framework
  // component is registered through its MapperObject().
  template <class T>
  void Provide(const std::shared_ptr<T>& value);
  template <class T, class H>
  void ProvideHandler(const std::shared_ptr<H>& handler) {
    Listeners += RezMapper::Global()->ProvideHandler<T>(handler);
  }
  template <class T, class P>
  void ProvideProducer(const std::shared_ptr<P>& producer) {
    Listeners += RezMapper::Global()->ProvideProducer<T>(producer);
  }
  template <class T>
  static std::shared_ptr<T> Produce(const NullableString& name = std::nullopt) {
    return RezMapper::Global()->Produce<T>(name);
  }
  // A new mediator of the first mediator class registered for T, bound to
  // `target`; null when none is.
  template <class T>
  static std::shared_ptr<IRezMediator<T>> GetMediator(const std::shared_ptr<T>& target) {
    return RezMapper::Global()->GetMediator<T>(target);
  }
  // Lazy: each walk makes and binds one new mediator per registered class.
  template <class T>
  static Collections::Enumerable<std::shared_ptr<IRezMediator<T>>> GetMediators(const std::shared_ptr<T>& target) {
    return RezMapper::Global()->GetMediators<T>(target);
  }

protected:
  RezBehaviour() = default;
  // provideMe false: the component is not registered under its type.
  explicit RezBehaviour(bool provideMe) : provideMe_(provideMe) {}
  RezBehaviour(const RezBehaviour& o) : Engine::Component(o), provideMe_(o.provideMe_) {}
  // Releases what is still registered: a component the engine never
  // created has had no destruction hook.
  ~RezBehaviour() override;

  bool ProvidesMe() const { return provideMe_; }

  void OnCreate() override;
  // Starts the mediators registered for the component's class, keeping them
  // in Listeners, so that they end with it.
  void OnStart() override;
  void OnDestroy() override;

  // Runs each time a ComponentBase<Self, Base> level of the object has been
  // built, once the run-time type up to that level is known (GetType()
  // answers it).
  virtual void OnConstructed() {}

private:
  template <class Derived, class Base>
  friend class Engine::ComponentBase;
  using MediatorStarter = void (*)(RezBehaviour&);
  void ConstructedAs(MediatorStarter startMediators) {
    startMediators_ = startMediators;
    OnConstructed();
  }

  bool provideMe_ = true;
  MediatorStarter startMediators_ = nullptr;
  // Not copied: a clone's loops are its own, added as it starts.
  std::vector<std::function<void()>> clockLoops_;
  std::shared_ptr<RezBehaviourObject> mapperObject_;
};

// The mapper's stand-in for a framework component.
class RezBehaviourObject final : public RootObject {
public:
  explicit RezBehaviourObject(RezBehaviour& behaviour);
  // The component's run-time type (kept, so it still answers once the
  // component is gone).
  const Type& GetType() const override { return *type_; }
  // The component, or null once the engine has destroyed it.
  std::shared_ptr<RezBehaviour> Behaviour() const { return behaviour_.Lock(); }

  // The component `obj` stands for, when it is a T; null otherwise.
  template <class T>
  static std::shared_ptr<T> Unwrap(const std::shared_ptr<RootObject>& obj) {
    auto* self = dynamic_cast<RezBehaviourObject*>(obj.get());
    return self ? std::dynamic_pointer_cast<T>(self->Behaviour()) : nullptr;
  }

private:
  Engine::Ref<RezBehaviour> behaviour_;
  const Type* type_;
};

template <class T>
std::shared_ptr<T> RezBehaviour::Get() {
  if constexpr (std::derived_from<T, RezBehaviour>)
    return RezBehaviourObject::Unwrap<T>(RezMapper::Global()->Get(TypeOf<T>()));
  else
    return RezMapper::Global()->Get<T>();
}

template <class T>
void RezBehaviour::Provide(const std::shared_ptr<T>& value) {
  if constexpr (std::derived_from<T, RezBehaviour>) {
    if (!value) throw ArgumentNullException("value");
    Listeners += RezMapper::Global()->Provide(TypeOf<T>(), value->MapperObject());
  } else {
    Listeners += RezMapper::Global()->Provide<T>(value);
  }
}

}  // namespace Vessa::Rez

namespace Engine {

// Framework components: the usual ComponentBase (the clone from the copy
// constructor; keep CloneSettings in step with the primary template in
// platform/engine/component.h), plus
//  - a type descriptor per component class, derived from its base's, that
//    TypeOf<Derived>() and GetType() answer;
//  - the base's constructors (ComponentBase<Page, ViewBehaviourOf<PageVo>>(false));
//  - once each level is built, the object learns its run-time type so far:
//    the record view registers its handler under it, and the start hook
//    knows which class's mediators to start.
template <class Derived, class Base>
  requires std::derived_from<Base, Vessa::Rez::RezBehaviour>
class ComponentBase<Derived, Base> : public Base {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{Vessa::Internal::InternTypeName(typeid(Derived)),
                                                    Vessa::TypeKind::Class, &Vessa::TypeOf<Base>()});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  const Engine::FieldTable* DeclaredFields() const override {
    if constexpr (Engine::Component::kDeclaresFields<Derived>)
      return &Derived::Fields();
    else
      return Base::DeclaredFields();
  }

protected:
  ComponentBase() { this->ConstructedAs(&StartMediators); }
  ComponentBase(const ComponentBase& o) : Base(o) { this->ConstructedAs(&StartMediators); }
  template <class... Args>
    requires(sizeof...(Args) > 0)
  explicit ComponentBase(Args&&... args) : Base(std::forward<Args>(args)...) {
    this->ConstructedAs(&StartMediators);
  }

  std::shared_ptr<Component> CloneSettings() const override {
    return Engine::Component::CloneOf(static_cast<const Derived&>(*this));
  }
  Component::Extent ObjectExtent() const override {
    return {static_cast<const void*>(static_cast<const Derived*>(this)), sizeof(Derived)};
  }

private:
  static void StartMediators(Vessa::Rez::RezBehaviour& self) {
    auto me = std::dynamic_pointer_cast<Derived>(self.shared_from_this());
    if (me) self.Listeners += Vessa::Rez::RezMapper::Global()->GetMediators<Derived>(me);
  }
};

}  // namespace Engine

namespace Vessa::Rez {

class ViewBehaviour : public RezBehaviour {
public:
  VESSA_DECLARE_TYPE()

  bool IsStarted() const { return isStarted_; }
  // Runs at once when started, else at the start in the order added. A null
  // action is an absent-argument error naming "action".
  void AddStartedAction(std::function<void()> action);
  // Its update once more; nothing before the view has started.
  void Redisplay() override {
    if (isStarted_) UpdateDisplay();
  }

protected:
  ViewBehaviour() = default;
  explicit ViewBehaviour(bool provideMe) : RezBehaviour(provideMe) {}
  ViewBehaviour(const ViewBehaviour& o) : RezBehaviour(o) {}
  void OnStart() override;
  void OnDestroy() override;
  virtual void UpdateDisplayOnStart() { UpdateDisplay(); }
  virtual void UpdateDisplay() {}

private:
  bool isStarted_ = false;
  std::vector<std::function<void()>> startAction_;
};

template <class T>
class ViewBehaviourOf;

namespace Internal {
// Forwards the records the mapper hands over to the view while it lives. It
// answers the view's run-time type, so that a disabled view type is
// refused as a handler and skipped by Handle, as the view itself would be.
template <class T>
class ViewHandler final : public RootObject, public IRezHandler<T> {
public:
  static const Type& StaticType() {
    static const Type type(Type::Init{"Vessa.Rez.ViewBehaviourHandler", TypeKind::Class});
    return type;
  }
  explicit ViewHandler(ViewBehaviourOf<T>& view) : view_(&view) {}
  const Type& GetType() const override { return view_ ? view_->GetType() : StaticType(); }
  void Handle(const std::shared_ptr<T>& value) override {
    if (view_) view_->Handle(value);
  }
  void Detach() { view_ = nullptr; }

private:
  ViewBehaviourOf<T>* view_;
};
}  // namespace Internal

template <class T>
class ViewBehaviourOf : public ViewBehaviour {
public:
  static const Type& StaticType() {
    static const Type type(Type::Init{Vessa::Internal::InternTypeName(typeid(ViewBehaviourOf)), TypeKind::Class,
                                      &ViewBehaviour::StaticType(), {}, {}, false, true});
    return type;
  }
  const Type& GetType() const override { return StaticType(); }

  const std::shared_ptr<T>& DisplayedData() const { return displayedData_; }

  // Stores the record; once started, draws it (UpdateDisplay) or, for null,
  // clears the view (ClearDisplay).
  virtual void PerformDisplay(std::shared_ptr<T> displayedData) {
    displayedData_ = std::move(displayedData);
    if (!IsStarted()) return;
    if (displayedData_) UpdateDisplay();
    else ClearDisplay();
  }
  // What the mapper calls when a T is handed to it while this view is the
  // handler.
  virtual void Handle(const std::shared_ptr<T>& value) { PerformDisplay(value); }
  // The record shown, drawn once more; a view given none yet stays as it is.
  void Redisplay() override {
    if (IsStarted() && displayedData_) UpdateDisplay();
  }

protected:
  // With provideMe, the view is the mapper's handler of T from now on.
  explicit ViewBehaviourOf(bool provideMe = true) : ViewBehaviour(provideMe) {
    if (provideMe) RegisterHandler();
  }
  // A clone is built as a new view: it shows nothing yet and is a handler
  // of its own.
  ViewBehaviourOf(const ViewBehaviourOf& o) : ViewBehaviour(o) {
    if (ProvidesMe()) RegisterHandler();
  }
  ~ViewBehaviourOf() override {
    if (handlerRegistration_) handlerRegistration_->Dispose();
    if (handler_) handler_->Detach();
  }
  void UpdateDisplayOnStart() override {
    if (displayedData_) UpdateDisplay();
  }
  virtual void ClearDisplay() {}

  // Registers again under the run-time type now known, in the same place:
  // nothing else registers while one object is being built.
  void OnConstructed() override {
    ViewBehaviour::OnConstructed();
    if (ProvidesMe()) RegisterHandler();
  }

private:
  void RegisterHandler() {
    if (!handler_) handler_ = std::make_shared<Internal::ViewHandler<T>>(*this);
    if (handlerRegistration_) {
      handlerRegistration_->Dispose();
      Listeners -= handlerRegistration_;
    }
    handlerRegistration_ = RezMapper::Global()->ProvideHandler<T>(handler_);
    Listeners += handlerRegistration_;
  }

  std::shared_ptr<T> displayedData_;
  std::shared_ptr<Internal::ViewHandler<T>> handler_;
  std::shared_ptr<IDisposable> handlerRegistration_;
};

}  // namespace Vessa::Rez
