#pragma once
// The host function catalogues the framework offers to controller scripts.
// Every function takes the calling script's context first. Scripts reach a
// catalogue with GetType and its full name:
//   "Vessa.Extensions.ControllerPlatform"    state machines, states, triggers, controllers
//   "Vessa.Extensions.Tessel.TesselPlatform" pointer, positions, engine log, frame time, clone, destroy
//   "Vessa.VessaPlatform"                    the framework log
// SystemPlatform repeats ControllerPlatform with engine log lines; it is not
// offered to scripts. The names and parameter lists are fixed by the scripts
// in the configuration data, misspellings included.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/engine/js_interpreter.h"
#include "framework/foundation/controller.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/state_machine.h"
#include "framework/foundation/trigger.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class SceneObject;
class Component;
}  // namespace Engine

namespace Vessa::Extensions {

using StatePtr = std::shared_ptr<Controlling::State>;
using StateMachinePtr = std::shared_ptr<Controlling::StateMachine>;

// Functions that take a state or machine accept none and then do nothing or
// answer the default (-1, null, false). The trigger and controller switches
// require their object (a null-reference error otherwise). A successful
// change writes one debug line: the machine's name, the change's text, the
// state's name.
class ControllerPlatform {
public:
  ControllerPlatform() = delete;
  // "Vessa.Extensions.ControllerPlatform": the registry's host type of the
  // catalogue (ControllerPlatformFormatter registers it).
  static const Type& StaticType();
  static const std::shared_ptr<Js::JsType>& ScriptType();

  static void ChangeState(const FunctionContextPtr& ctx, const StatePtr& state);
  static void ChangeStateDelayed(const FunctionContextPtr& ctx, const StatePtr& state, float delay);
  static void ChangeToNextState(const FunctionContextPtr& ctx, const StateMachinePtr& stateMachine);
  static void ChangeToNextStateDelayed(const FunctionContextPtr& ctx, const StateMachinePtr& stateMachine, float delay);
  static void ChangeToPrevisouState(const FunctionContextPtr& ctx, const StateMachinePtr& stateMachine);
  static void ChangeToPrevisouStateDelayed(const FunctionContextPtr& ctx, const StateMachinePtr& stateMachine,
                                           float delay);
  static void ResetState(const FunctionContextPtr& ctx, const StateMachinePtr& stateMachine);
  static std::int32_t GetStateIndex(const FunctionContextPtr& ctx, const StatePtr& state);
  static NullableString GetStateName(const FunctionContextPtr& ctx, const StatePtr& state);
  static bool GetStateEntered(const FunctionContextPtr& ctx, const StatePtr& state);
  static StatePtr GetStateByIndex(const FunctionContextPtr& ctx, const StateMachinePtr& stateMachine, std::int32_t index);
  static StatePtr GetStateByName(const FunctionContextPtr& ctx, const StateMachinePtr& stateMachine,
                                 const NullableString& name);
  static void SetTriggerEnabled(const FunctionContextPtr& ctx, const std::shared_ptr<Controlling::Trigger>& trigger,
                                bool enabled);
  static bool GetTriggerEnabled(const FunctionContextPtr& ctx, const std::shared_ptr<Controlling::Trigger>& trigger);
  static void SetControllerEnabled(const FunctionContextPtr& ctx,
                                   const std::shared_ptr<Controlling::Controller>& controller, bool enabled);
  static bool GetControllerEnabled(const FunctionContextPtr& ctx,
                                   const std::shared_ptr<Controlling::Controller>& controller);
};

// ControllerPlatform with engine log lines ("Changing to state : <name>").
class SystemPlatform {
public:
  SystemPlatform() = delete;
  static const std::shared_ptr<Js::JsType>& ScriptType();
};

class VessaPlatform {
public:
  VessaPlatform() = delete;
  // "Vessa.VessaPlatform" (VessaPlatformFormatter registers it).
  static const Type& StaticType();
  static const std::shared_ptr<Js::JsType>& ScriptType();
  // "(script)" followed directly by the message, at each level.
  static void LogDebug(const FunctionContextPtr& ctx, const NullableString& Message);
  static void LogInfo(const FunctionContextPtr& ctx, const NullableString& Message);
  static void LogWarning(const FunctionContextPtr& ctx, const NullableString& Message);
  static void LogError(const FunctionContextPtr& ctx, const NullableString& Message);
};

namespace Tessel {

// A scene object as scripts hold it (boxed by value: a handle that reads as
// absent once the object is destroyed).
using SceneObjectRef = Engine::Ref<Engine::SceneObject>;
// A component as a context argument ("MyObject") carries it.
using ComponentRef = Engine::Ref<Engine::Component>;

// Scene objects must be given (a null-reference error otherwise). Vectors
// are Engine::Vector3 boxed by value; scripts make them with
// new (GetType("Vessa.Extensions.Tessel.Vector3"))(x, y, z).
class TesselPlatform {
public:
  TesselPlatform() = delete;
  // "Vessa.Extensions.Tessel.TesselPlatform" (TesselPlatformFormatter
  // registers it).
  static const Type& StaticType();
  static const std::shared_ptr<Js::JsType>& ScriptType();
  // "Vessa.Extensions.Tessel.Vector3", with members x, y, z.
  static const std::shared_ptr<Js::JsType>& VectorType();

  static Engine::Vector3 GetMouseScreenPosition(const FunctionContextPtr& ctx);
  static Engine::Vector3 GetMouseWorldPosition(const FunctionContextPtr& ctx);
  static Engine::Vector3 GetMouseObjectPosition(const FunctionContextPtr& ctx, const SceneObjectRef& obj);
  static bool GetMouseButtonDown(const FunctionContextPtr& ctx, std::int32_t button);
  static bool GetMouseButtonUp(const FunctionContextPtr& ctx, std::int32_t button);
  static bool GetMouseButton(const FunctionContextPtr& ctx, std::int32_t button);
  static void SetParent(const FunctionContextPtr& ctx, const SceneObjectRef& obj, const SceneObjectRef& parent,
                        bool worldPositionStays);
  static void SetPosition(const FunctionContextPtr& ctx, const SceneObjectRef& obj, Engine::Vector3 pos);
  static Engine::Vector3 GetPosition(const FunctionContextPtr& ctx, const SceneObjectRef& obj);
  static void SetLocalPosition(const FunctionContextPtr& ctx, const SceneObjectRef& obj, Engine::Vector3 pos);
  static Engine::Vector3 GetLocalPosition(const FunctionContextPtr& ctx, const SceneObjectRef& obj);
  static void SetScale(const FunctionContextPtr& ctx, const SceneObjectRef& obj, Engine::Vector3 scale);
  static Engine::Vector3 GetScale(const FunctionContextPtr& ctx, const SceneObjectRef& obj);
  static void Print(const FunctionContextPtr& ctx, const Boxed& message);
  static float DeltaTime(const FunctionContextPtr& ctx);
  static SceneObjectRef GetMyGameObject(const FunctionContextPtr& ctx);
  static SceneObjectRef Instantiate(const FunctionContextPtr& ctx, const SceneObjectRef& Source);
  static void Destroy(const FunctionContextPtr& ctx, const SceneObjectRef& obj);
};

}  // namespace Tessel
}  // namespace Vessa::Extensions
