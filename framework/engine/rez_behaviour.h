#pragma once
// The bases of framework-aware scene components.
//
// RezBehaviour makes sure the persistent tick object exists from the first
// framework component on, collects every registration the component makes
// in Listeners and releases them all when the engine destroys it, and offers
// short forms of the global mapper.
//
// ViewBehaviour adds a started flag and actions that wait for the start;
// ViewBehaviour<T> displays one record of type T and is the mapper's handler
// of T while it lives (through a small handler object, since an engine
// component is not a framework object).
//
// Engine components are not framework objects, so a RezBehaviour is not
// registered in the mapper under its own type; scene components are found
// through the engine (World::FindFirstOfType).
//
// Hooks: the engine's creation, start and destruction hooks; a subclass that
// overrides one calls the base first. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "framework/foundation/disposable.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/component.h"

namespace Vessa::Rez {

class RezBehaviour : public Engine::Component {
public:
  // Null until the first registration is added.
  std::shared_ptr<DisposeCollector> Listeners;

  template <class T>
  static std::shared_ptr<T> Get() {
    return RezMapper::Global()->Get<T>();
  }
  template <class T, class F>
  static void Do(F&& action) {
    if (auto s = RezMapper::Global()->Get<T>()) action(s);
  }
  template <class T>
  static void Handle(const std::shared_ptr<T>& value) {
    RezMapper::Global()->Handle<T>(value);
  }
  template <class T>
  void Provide(const std::shared_ptr<T>& value) {
    Listeners += RezMapper::Global()->Provide<T>(value);
  }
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

protected:
  RezBehaviour() = default;
  RezBehaviour(const RezBehaviour& o) : Engine::Component(o) {}
  void OnCreate() override;
  void OnStart() override {}
  void OnDestroy() override;
};

class ViewBehaviour : public RezBehaviour {
public:
  bool IsStarted() const { return isStarted_; }
  // Runs at once when started, else at the start in the order added. A null
  // action is an absent-argument error naming "action".
  void AddStartedAction(std::function<void()> action);

protected:
  ViewBehaviour() = default;
  ViewBehaviour(const ViewBehaviour& o) : RezBehaviour(o) {}
  void OnStart() override;
  void OnDestroy() override;
  virtual void UpdateDisplayOnStart() { UpdateDisplay(); }
  virtual void UpdateDisplay() {}

private:
  bool isStarted_ = false;
  std::vector<std::function<void()>> startAction_;
};

namespace Internal {
// Forwards the records the mapper hands over to the view while it lives.
template <class T>
class ViewHandler final : public RootObject, public IRezHandler<T> {
public:
  static const Type& StaticType() {
    static const Type type(Type::Init{"Vessa.Rez.ViewBehaviourHandler", TypeKind::Class});
    return type;
  }
  const Type& GetType() const override { return StaticType(); }
  explicit ViewHandler(std::function<void(const std::shared_ptr<T>&)> target) : target_(std::move(target)) {}
  void Handle(const std::shared_ptr<T>& value) override {
    if (target_) target_(value);
  }
  void Detach() { target_ = nullptr; }

private:
  std::function<void(const std::shared_ptr<T>&)> target_;
};
}  // namespace Internal

template <class T>
class ViewBehaviourOf : public ViewBehaviour {
public:
  const std::shared_ptr<T>& DisplayedData() const { return displayedData_; }

  // Stores the record; once started, draws it (UpdateDisplay) or, for null,
  // clears the view (ClearDisplay).
  void PerformDisplay(std::shared_ptr<T> displayedData) {
    displayedData_ = std::move(displayedData);
    if (!IsStarted()) return;
    if (displayedData_) UpdateDisplay();
    else ClearDisplay();
  }
  void Handle(const std::shared_ptr<T>& value) { PerformDisplay(value); }

protected:
  // With provideMe, the view is the mapper's handler of T from now on.
  explicit ViewBehaviourOf(bool provideMe = true) {
    if (!provideMe) return;
    handler_ = std::make_shared<Internal::ViewHandler<T>>([this](const std::shared_ptr<T>& v) { Handle(v); });
    ProvideHandler<T>(handler_);
  }
  ViewBehaviourOf(const ViewBehaviourOf& o) : ViewBehaviour(o) {}
  ~ViewBehaviourOf() override {
    if (handler_) handler_->Detach();
  }
  void UpdateDisplayOnStart() override {
    if (displayedData_) UpdateDisplay();
  }
  virtual void ClearDisplay() {}

private:
  std::shared_ptr<T> displayedData_;
  std::shared_ptr<Internal::ViewHandler<T>> handler_;
};

}  // namespace Vessa::Rez
