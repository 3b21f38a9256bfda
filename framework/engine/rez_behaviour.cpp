#include "framework/engine/rez_behaviour.h"

#include "framework/engine/tessel_rez_application.h"

namespace Vessa::Rez {

VESSA_DEFINE_ABSTRACT_TYPE(Vessa::Rez::ViewBehaviour, "Vessa.Rez.ViewBehaviour", &Vessa::Rez::RezBehaviour::StaticType())

const Type& RezBehaviour::StaticType() {
  static const Type type(Type::Init{"Vessa.Rez.RezBehaviour", TypeKind::Class, nullptr, {}, {}, false, true});
  return type;
}

RezBehaviour::~RezBehaviour() {
  if (Listeners) Listeners->Dispose();
}

std::shared_ptr<RezBehaviourObject> RezBehaviour::MapperObject() {
  if (!mapperObject_) mapperObject_ = std::make_shared<RezBehaviourObject>(*this);
  return mapperObject_;
}

RezBehaviourObject::RezBehaviourObject(RezBehaviour& behaviour) : type_(&behaviour.GetType()) {
  auto owner = behaviour.weak_from_this().lock();
  // The weak pointer is empty until a shared_ptr owns the component, so a call from a constructor
  // ends here.
  if (!owner)
    throw InvalidOperationException("RezBehaviour : a component stands in the mapper only once the engine owns it.");
  behaviour_ = Engine::Ref<RezBehaviour>(std::static_pointer_cast<RezBehaviour>(owner));
}

void RezBehaviour::OnCreate() {
  (void)Extensions::Tessel::TesselRezSingleton::Instance();
  if (provideMe_) Listeners += RezMapper::Global()->Provide(GetType(), MapperObject());
}

void RezBehaviour::OnStart() {
  if (startMediators_) startMediators_(*this);
}

void RezBehaviour::OnDestroy() {
  if (Listeners) Listeners->Dispose();
  clockLoops_.clear();
}

void RezBehaviour::AddClockLoop(std::function<void()> step) {
  if (!step) throw ArgumentNullException("step");
  clockLoops_.push_back(std::move(step));
}

void RezBehaviour::ReadClock() {
  // A copy: a step may add a loop or end the component.
  const auto loops = clockLoops_;
  for (const auto& step : loops) step();
}

void ViewBehaviour::AddStartedAction(std::function<void()> action) {
  if (!action) throw ArgumentNullException("action");
  if (isStarted_) action();
  else startAction_.push_back(std::move(action));
}

void ViewBehaviour::OnStart() {
  // Mediators are bound while isStarted_ is still false, so an action they add waits until after
  // the first display.
  RezBehaviour::OnStart();
  isStarted_ = true;
  UpdateDisplayOnStart();
  // The queue is emptied before it runs. The flag is already set, so an action added by one of
  // these runs at once, inside the loop, instead of being queued.
  auto waiting = std::move(startAction_);
  startAction_.clear();
  for (auto& a : waiting) a();
}

void ViewBehaviour::OnDestroy() {
  // Cleared first, so that a record handed over during the release below is stored but not drawn.
  isStarted_ = false;
  RezBehaviour::OnDestroy();
}

}  // namespace Vessa::Rez
