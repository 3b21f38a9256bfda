#pragma once
// The framework types scripts construct and use: states, state machines,
// triggers and trigger collections, and the members scripts reach on them and
// on the event context. One type reference each for the process.
#include <memory>

#include "framework/engine/js_interpreter.h"

namespace Vessa::Extensions {

class ScriptTypes {
public:
  ScriptTypes() = delete;

  // "Vessa.Controlling.State": new State(name, key).
  static const std::shared_ptr<Js::JsType>& State();
  // "Vessa.Controlling.Trigger": new Trigger(name, key).
  static const std::shared_ptr<Js::JsType>& Trigger();
  // "Vessa.Controlling.StateMachine": new StateMachine() or (key).
  static const std::shared_ptr<Js::JsType>& StateMachine();
  // "Vessa.Controlling.TriggerCollection": new TriggerCollection().
  static const std::shared_ptr<Js::JsType>& TriggerCollection();

  // The members of FunctionContext, State, StateMachine, Trigger,
  // TriggerCollection and Controller; runs once, later calls do nothing.
  static void RegisterMembers();
};

}  // namespace Vessa::Extensions
