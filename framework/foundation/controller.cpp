/*
 * Supplies the base's lookups, which find nothing, and the enable switches built on them.
 * SetTriggerEnabled and GetTriggerEnabled reach a trigger only through the virtual GetTrigger, so
 * overriding that one lookup makes both work.
 */
#include "framework/foundation/controller.h"

#include "framework/foundation/state_machine.h"
#include "framework/foundation/trigger.h"

namespace Vessa::Controlling {

std::shared_ptr<Controller> Controller::GetController(std::string_view) { return nullptr; }
std::shared_ptr<Trigger> Controller::GetTrigger(std::string_view) { return nullptr; }
std::shared_ptr<StateMachine> Controller::GetStateMachine(std::string_view) { return nullptr; }
std::shared_ptr<State> Controller::GetState(std::string_view) { return nullptr; }

void Controller::IsEnabled(bool value) {
  // Stored before the hook runs, so an OnEnabledChanged override reads the new value from
  // IsEnabled().
  isEnabled_ = value;
  OnEnabledChanged();
}

void Controller::SetTriggerEnabled(std::string_view name, bool enabled) {
  if (auto trigger = GetTrigger(name)) trigger->IsEnabled(enabled);
}

bool Controller::GetTriggerEnabled(std::string_view name) {
  auto trigger = GetTrigger(name);
  return trigger && trigger->IsEnabled();
}

}  // namespace Vessa::Controlling

VESSA_DEFINE_ABSTRACT_TYPE(Vessa::Controlling::Controller, "Vessa.Controlling.Controller",
                           &Vessa::ResourceObject::StaticType())
