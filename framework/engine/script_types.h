#pragma once
// The framework types scripts construct and use: states, state machines,
// triggers and trigger collections, the data store's functions, and the
// members scripts reach on them and on the event context. One type reference
// each for the process.
//
// Type references by host type: a script that names a type the type
// registry knows (GetType with a full name, alias or key) gets the type
// reference of the registration's host type. The framework's own types and
// catalogues answer their reference with its function table; a catalogue of
// another folder (the game's) enters its own with AddTypeReference before
// scripts run. Any other registered type gets a reference made once, with no
// static functions, that scripts can construct when the type has a
// parameterless constructor.
//
// Threads: main thread only.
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
  // "Vessa.DataStorage", static functions only:
  //   GetObject(idOrKey, type)  the configuration record of that type
  //                             reference's host type; null for an empty key
  //                             or when no layer has it; a missing type (or a
  //                             value that is no type reference) is an
  //                             absent-argument error naming "type"
  //   GetRawData(idOrKey)       an array of the table's raw entries (members
  //                             Name, Data); null when no layer has the table
  static const std::shared_ptr<Js::JsType>& DataStorage();

  // The type reference for a host type (see the top of this file); never
  // null.
  static std::shared_ptr<Js::JsType> TypeReference(const Type& hostType);
  // Enters a reference under its host type, replacing the one there. A
  // missing reference or one without a host type is an absent-argument
  // error naming "type".
  static void AddTypeReference(std::shared_ptr<Js::JsType> type);

  // The members of FunctionContext, State, StateMachine, Trigger,
  // TriggerCollection, Controller and RawStringData; runs once, later calls
  // do nothing.
  static void RegisterMembers();
};

}  // namespace Vessa::Extensions
