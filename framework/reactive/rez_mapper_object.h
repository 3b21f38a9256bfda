#pragma once
// The base of framework objects that take part in the mapper (application
// modules, mediators): the mapper they work with, a `Listeners` bag that
// collects the handles of everything they register or subscribe to, and
// registration shortcuts that keep the handle in that bag. `Destroy`
// releases the bag; so does destruction, so an object that is gone leaves no
// registration that could call it.
#include <memory>

#include "framework/foundation/disposable.h"
#include "framework/foundation/object.h"
#include "framework/reactive/rez_mapper.h"

namespace Vessa::Rez {

class RezMapperObject : public Object {
public:
  VESSA_DECLARE_TYPE()
  ~RezMapperObject() override;
  const std::shared_ptr<RezMapper>& Mapper() const { return mapper_; }

protected:
  RezMapperObject() : mapper_(RezMapper::Global()) {}

  // Null until the first handle is added; adding to a null bag creates it.
  std::shared_ptr<DisposeCollector>& Listeners() { return listeners_; }

  template <class T>
  void Provide(const std::shared_ptr<T>& value) {
    listeners_ += mapper_->Provide<T>(value);
  }
  template <class T, class H>
  void ProvideHandler(const std::shared_ptr<H>& handler) {
    listeners_ += mapper_->ProvideHandler<T>(handler);
  }
  template <class T, class P>
  void ProvideProducer(const std::shared_ptr<P>& producer) {
    listeners_ += mapper_->ProvideProducer<T>(producer);
  }
  template <class T>
  std::shared_ptr<T> Get() {
    return mapper_->Get<T>();
  }
  // Calls `action` with the service of type T when one is found.
  template <class T, class F>
  void Do(F&& action) {
    if (auto service = mapper_->Get<T>()) action(service);
  }
  template <class T>
  void Handle(const std::shared_ptr<T>& value) {
    mapper_->Handle<T>(value);
  }

  // The base's Destroy, then the bag is released and cleared; a later
  // registration starts a new bag.
  void Destroy() override;

  std::shared_ptr<RezMapper> mapper_;

private:
  std::shared_ptr<DisposeCollector> listeners_;
};

// The base of mediators: behaviour attached to a view of type T without the
// view knowing it. Created by the mapper with the default constructor, bound
// by InitializeTarget, ended by Dispose (once) and Destroy.
template <class T>
class RezMediator : public RezMapperObject, public IRezMediator<T> {
public:
  const std::shared_ptr<T>& Target() const { return target_; }
  bool IsDisposed() const { return isDisposed_; }

  // Binds again on every call; a null mapper is refused and changes nothing.
  void InitializeTarget(const std::shared_ptr<RezMapper>& mapper, const std::shared_ptr<T>& target) final {
    if (!mapper) throw ArgumentNullException("mapper");
    mapper_ = mapper;
    target_ = target;
    OnInitialize();
  }
  // Does not release Listeners. A failing OnDispose leaves IsDisposed set,
  // so a retry does not call it again, and Target kept.
  void Dispose() final {
    if (isDisposed_) return;
    isDisposed_ = true;
    OnDispose();
    target_.reset();
  }

protected:
  RezMediator() = default;
  virtual void OnInitialize() {}
  virtual void OnDispose() {}
  void Destroy() override {
    Dispose();
    RezMapperObject::Destroy();
  }

private:
  std::shared_ptr<T> target_;
  bool isDisposed_ = false;
};

}  // namespace Vessa::Rez
