#include "framework/engine/rez_behaviour.h"

#include "framework/engine/tessel_rez_application.h"

namespace Vessa::Rez {

void RezBehaviour::OnCreate() { (void)Extensions::Tessel::TesselRezSingleton::Instance(); }

void RezBehaviour::OnDestroy() {
  if (Listeners) Listeners->Dispose();
}

void ViewBehaviour::AddStartedAction(std::function<void()> action) {
  if (!action) throw ArgumentNullException("action");
  if (isStarted_) action();
  else startAction_.push_back(std::move(action));
}

void ViewBehaviour::OnStart() {
  RezBehaviour::OnStart();
  isStarted_ = true;
  UpdateDisplayOnStart();
  auto waiting = std::move(startAction_);
  startAction_.clear();
  for (auto& a : waiting) a();
}

void ViewBehaviour::OnDestroy() {
  isStarted_ = false;
  RezBehaviour::OnDestroy();
}

}  // namespace Vessa::Rez
