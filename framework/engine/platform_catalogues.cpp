/*
 * Implements the host functions that controller scripts call, as static C++ functions and as
 * script type tables whose lambdas unpack the arguments and box the results. The state-machine
 * functions sit in one template that takes the log function as a parameter, so two catalogues
 * behave alike and differ in their log lines. Each table is built on the first request and shared
 * afterwards. In the catalogue tables argument 0 is the calling script's context and the script's
 * own arguments start at 1. A missing state or machine is passed over quietly, while a missing
 * trigger, controller or scene object raises a null-reference error.
 */
#include "framework/engine/platform_catalogues.h"

#include "framework/engine/engine_log.h"
#include "framework/foundation/logs.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions {

using Js::JsType;
using Js::ScriptArgs;
namespace C = Vessa::Controlling;

namespace {

// The name wins over the key: a machine without a name and with the key "door" is logged as
// "door". A name that is present but empty is used as it is, and the key is not tried.
std::string NameOf(const C::StateMachine* machine) {
  if (!machine) return {};
  if (auto n = machine->Name()) return *n;
  return machine->Key().value_or("");
}
// Accepts null, so the change functions can pass on whatever CurrentState or TargetState returns.
std::string NameOf(const StatePtr& state) { return state ? state->Name().value_or("") : std::string(); }

// How a catalogue reports a successful change: the change's kind, the
// machine and the state that the line names.
enum class Change { State, StateDelayed, Next, NextDelayed, Previous, PreviousDelayed };
using ChangeLog = void (*)(Change, const C::StateMachine*, const StatePtr&);

// The array is indexed by the value of Change, so its order and length must follow the enum.
// Change::Next is 2, so machine "door" and state "open" give "door change to next state : open".
void LogToFramework(Change c, const C::StateMachine* m, const StatePtr& s) {
  static constexpr const char* texts[] = {" change to state : ", " change to state delayed : ",
                                          " change to next state : ", " change to next state delayed : ",
                                          " change to previous state : ", " change to previous state delayed : "};
  Logs::LogDebug(Boxed(NameOf(m) + texts[static_cast<int>(c)] + NameOf(s)));
}

// The machine is left out of these lines, and the delayed next and previous lines name no state
// either. Change::Next with state "open" gives "Changing to next state : open".
void LogToEngine(Change c, const C::StateMachine*, const StatePtr& s) {
  switch (c) {
    case Change::State: return Tessel::EngineLog::Log("Changing to state : " + NameOf(s));
    case Change::StateDelayed: return Tessel::EngineLog::Log("Changing to state delayed : " + NameOf(s));
    case Change::Next: return Tessel::EngineLog::Log("Changing to next state : " + NameOf(s));
    case Change::NextDelayed: return Tessel::EngineLog::Log("Changing to next state delayed.");
    case Change::Previous: return Tessel::EngineLog::Log("Changing to previous state : " + NameOf(s));
    case Change::PreviousDelayed: return Tessel::EngineLog::Log("Changing to previous state delayed.");
  }
}

// Turns a missing object into a null-reference error. The result shares ownership, so the object
// lives through the expression that uses it.
template <class T>
std::shared_ptr<T> Required(const std::shared_ptr<T>& p) {
  if (!p) throw NullReferenceException();
  return p;
}

// The sixteen state-machine functions, shared by ControllerPlatform and
// SystemPlatform; only the log differs.
template <ChangeLog Log>
struct MachineFunctions {
  // The machine comes from the state itself, so a state that belongs to no machine is ignored just
  // like a null one. A change that the machine refuses leaves no log line.
  static void ChangeState(const FunctionContextPtr& ctx, const StatePtr& state) {
    if (!state || !state->GetStateMachine()) return;
    auto* m = state->GetStateMachine();
    if (m->ChangeState(ctx, state)) Log(Change::State, m, state);
  }
  static void ChangeStateDelayed(const FunctionContextPtr& ctx, const StatePtr& state, float delay) {
    if (!state || !state->GetStateMachine()) return;
    auto* m = state->GetStateMachine();
    // Logged as soon as the machine accepts the request, so the line tells of the request and does
    // not prove that the state was entered.
    if (m->ChangeStateDelayed(ctx, state, delay)) Log(Change::StateDelayed, m, state);
  }
  static void Next(const FunctionContextPtr& ctx, const StateMachinePtr& m) {
    // CurrentState is read after the change has succeeded, so the line names the state the machine
    // moved to and not the one it left.
    if (m && m->ChangeToNextState(ctx)) Log(Change::Next, m.get(), m->CurrentState());
  }
  static void NextDelayed(const FunctionContextPtr& ctx, const StateMachinePtr& m, float delay) {
    // A delayed change may still be pending here, so the line names the target; the current state
    // could still be the old one.
    if (m && m->ChangeToNextStateDelayed(ctx, delay)) Log(Change::NextDelayed, m.get(), m->TargetState());
  }
  static void Previous(const FunctionContextPtr& ctx, const StateMachinePtr& m) {
    if (m && m->ChangeToPreviousState(ctx)) Log(Change::Previous, m.get(), m->CurrentState());
  }
  static void PreviousDelayed(const FunctionContextPtr& ctx, const StateMachinePtr& m, float delay) {
    if (m && m->ChangeToPreviousStateDelayed(ctx, delay)) Log(Change::PreviousDelayed, m.get(), m->TargetState());
  }
  // Writes no log line in either catalogue, unlike the change functions.
  static void Reset(const FunctionContextPtr& ctx, const StateMachinePtr& m) {
    if (m) m->ResetState(ctx);
  }

  // Builds one catalogue's table. The lambdas call the static functions above, so they use the log
  // function this template was instantiated with. Functions without a result return an empty
  // Boxed.
  static std::shared_ptr<JsType> Make(std::string fullName, const Type* hostType) {
    auto t = std::make_shared<JsType>(std::move(fullName), hostType);
    // The functions below capture this helper by value, because they outlive the call to Make and
    // a reference to it would dangle.
    auto ctx = [](const ScriptArgs& a) { return a.Ref<FunctionContext>(0); };
    t->AddFunction("ChangeState", [=](const ScriptArgs& a) {
      ChangeState(ctx(a), a.Ref<C::State>(1));
      return Boxed();
    });
    t->AddFunction("ChangeStateDelayed", [=](const ScriptArgs& a) {
      ChangeStateDelayed(ctx(a), a.Ref<C::State>(1), a.Float(2));
      return Boxed();
    });
    t->AddFunction("ChangeToNextState", [=](const ScriptArgs& a) {
      Next(ctx(a), a.Ref<C::StateMachine>(1));
      return Boxed();
    });
    t->AddFunction("ChangeToNextStateDelayed", [=](const ScriptArgs& a) {
      NextDelayed(ctx(a), a.Ref<C::StateMachine>(1), a.Float(2));
      return Boxed();
    });
    // The string is the name that scripts look up, so its spelling has to stay even if the C++
    // function is renamed.
    t->AddFunction("ChangeToPrevisouState", [=](const ScriptArgs& a) {
      Previous(ctx(a), a.Ref<C::StateMachine>(1));
      return Boxed();
    });
    t->AddFunction("ChangeToPrevisouStateDelayed", [=](const ScriptArgs& a) {
      PreviousDelayed(ctx(a), a.Ref<C::StateMachine>(1), a.Float(2));
      return Boxed();
    });
    t->AddFunction("ResetState", [=](const ScriptArgs& a) {
      Reset(ctx(a), a.Ref<C::StateMachine>(1));
      return Boxed();
    });
    // The functions from here on do not read the context, but it still takes up argument 0, so the
    // state or machine stays at argument 1.
    t->AddFunction("GetStateIndex", [](const ScriptArgs& a) {
      auto s = a.Ref<C::State>(1);
      return Boxed(s ? s->Index() : -1);
    });
    t->AddFunction("GetStateName", [](const ScriptArgs& a) {
      auto s = a.Ref<C::State>(1);
      return s ? Boxed(s->Name()) : Boxed();
    });
    // A missing state counts as not entered, so a script cannot tell the two cases apart by this
    // answer.
    t->AddFunction("GetStateEntered", [](const ScriptArgs& a) {
      auto s = a.Ref<C::State>(1);
      return Boxed(s ? s->IsEntered() : false);
    });
    t->AddFunction("GetStateByIndex", [](const ScriptArgs& a) {
      auto m = a.Ref<C::StateMachine>(1);
      return m ? Boxed(m->GetStateByIndex(a.Int(2))) : Boxed();
    });
    t->AddFunction("GetStateByName", [](const ScriptArgs& a) {
      auto m = a.Ref<C::StateMachine>(1);
      auto name = a.String(2);
      // The whole && chain is the condition of the ?: operator. Its order matters: the name must
      // be known to be present before it is dereferenced, and an empty name gives null without
      // asking the machine.
      return m && name && !name->empty() ? Boxed(m->GetStateByName(*name)) : Boxed();
    });
    // IsEnabled sets the switch when given a value and reads it when given none. Required comes
    // first, so a missing trigger is an error here and not a silent no-op as for states.
    t->AddFunction("SetTriggerEnabled", [](const ScriptArgs& a) {
      Required(a.Ref<C::Trigger>(1))->IsEnabled(a.Bool(2));
      return Boxed();
    });
    t->AddFunction("GetTriggerEnabled", [](const ScriptArgs& a) { return Boxed(Required(a.Ref<C::Trigger>(1))->IsEnabled()); });
    t->AddFunction("SetControllerEnabled", [](const ScriptArgs& a) {
      Required(a.Ref<C::Controller>(1))->IsEnabled(a.Bool(2));
      return Boxed();
    });
    t->AddFunction("GetControllerEnabled",
                   [](const ScriptArgs& a) { return Boxed(Required(a.Ref<C::Controller>(1))->IsEnabled()); });
    return t;
  }
};

using Framework = MachineFunctions<&LogToFramework>;

}  // namespace

// ---- ControllerPlatform ---------------------------------------------------------

VESSA_DEFINE_ABSTRACT_TYPE(ControllerPlatform, "Vessa.Extensions.ControllerPlatform", nullptr)

const std::shared_ptr<JsType>& ControllerPlatform::ScriptType() {
  // A function-local static is initialised once, on the first call, so later calls return the same
  // table object.
  static const auto type = Framework::Make("Vessa.Extensions.ControllerPlatform", &StaticType());
  return type;
}

// Goes through the same template as the script table, so a change asked for from C++ writes the
// same log line as one asked for by a script.
void ControllerPlatform::ChangeState(const FunctionContextPtr& ctx, const StatePtr& state) { Framework::ChangeState(ctx, state); }
void ControllerPlatform::ChangeStateDelayed(const FunctionContextPtr& ctx, const StatePtr& state, float delay) {
  Framework::ChangeStateDelayed(ctx, state, delay);
}
void ControllerPlatform::ChangeToNextState(const FunctionContextPtr& ctx, const StateMachinePtr& m) { Framework::Next(ctx, m); }
void ControllerPlatform::ChangeToNextStateDelayed(const FunctionContextPtr& ctx, const StateMachinePtr& m, float delay) {
  Framework::NextDelayed(ctx, m, delay);
}
void ControllerPlatform::ChangeToPrevisouState(const FunctionContextPtr& ctx, const StateMachinePtr& m) {
  Framework::Previous(ctx, m);
}
void ControllerPlatform::ChangeToPrevisouStateDelayed(const FunctionContextPtr& ctx, const StateMachinePtr& m, float delay) {
  Framework::PreviousDelayed(ctx, m, delay);
}
void ControllerPlatform::ResetState(const FunctionContextPtr& ctx, const StateMachinePtr& m) { Framework::Reset(ctx, m); }
// This getter and the ones below repeat the short bodies of the lambdas in Make instead of sharing
// them, so a change to a rule such as the -1 for no state has to be made in both places.
std::int32_t ControllerPlatform::GetStateIndex(const FunctionContextPtr&, const StatePtr& state) {
  return state ? state->Index() : -1;
}
NullableString ControllerPlatform::GetStateName(const FunctionContextPtr&, const StatePtr& state) {
  return state ? state->Name() : std::nullopt;
}
bool ControllerPlatform::GetStateEntered(const FunctionContextPtr&, const StatePtr& state) {
  return state && state->IsEntered();
}
StatePtr ControllerPlatform::GetStateByIndex(const FunctionContextPtr&, const StateMachinePtr& m, std::int32_t index) {
  return m ? m->GetStateByIndex(index) : nullptr;
}
// Follows the same order of tests as the script function: machine, name present, name not empty,
// then the lookup.
StatePtr ControllerPlatform::GetStateByName(const FunctionContextPtr&, const StateMachinePtr& m, const NullableString& name) {
  return m && name && !name->empty() ? m->GetStateByName(*name) : nullptr;
}
void ControllerPlatform::SetTriggerEnabled(const FunctionContextPtr&, const std::shared_ptr<C::Trigger>& trigger, bool enabled) {
  Required(trigger)->IsEnabled(enabled);
}
bool ControllerPlatform::GetTriggerEnabled(const FunctionContextPtr&, const std::shared_ptr<C::Trigger>& trigger) {
  return Required(trigger)->IsEnabled();
}
void ControllerPlatform::SetControllerEnabled(const FunctionContextPtr&, const std::shared_ptr<C::Controller>& controller,
                                              bool enabled) {
  Required(controller)->IsEnabled(enabled);
}
bool ControllerPlatform::GetControllerEnabled(const FunctionContextPtr&, const std::shared_ptr<C::Controller>& controller) {
  return Required(controller)->IsEnabled();
}

const std::shared_ptr<JsType>& SystemPlatform::ScriptType() {
  // Passes no host type, whereas ControllerPlatform passes its StaticType. The instantiation with
  // LogToEngine is what sends these lines to the engine log.
  static const auto type = MachineFunctions<&LogToEngine>::Make("Vessa.Extensions.SystemPlatform", nullptr);
  return type;
}

// ---- VessaPlatform ----------------------------------------------------------------

namespace {
// Cut like every line a script writes (Js::CutScriptLogLine).
Boxed ScriptLine(const NullableString& message) { return Boxed("(script)" + Js::CutScriptLogLine(message.value_or(""))); }
}  // namespace

// The message "tick" is written as "(script)tick". A null message is treated as an empty one, so
// it still writes a line and raises no error. The context is not used at any of the four levels.
void VessaPlatform::LogDebug(const FunctionContextPtr&, const NullableString& m) { Logs::LogDebug(ScriptLine(m)); }
void VessaPlatform::LogInfo(const FunctionContextPtr&, const NullableString& m) { Logs::LogInfo(ScriptLine(m)); }
void VessaPlatform::LogWarning(const FunctionContextPtr&, const NullableString& m) { Logs::LogWarning(ScriptLine(m)); }
void VessaPlatform::LogError(const FunctionContextPtr&, const NullableString& m) { Logs::LogError(ScriptLine(m)); }

VESSA_DEFINE_ABSTRACT_TYPE(VessaPlatform, "Vessa.VessaPlatform", nullptr)

const std::shared_ptr<JsType>& VessaPlatform::ScriptType() {
  // The lambda is called on the spot, which lets a static that needs several statements be built
  // once, on the first call.
  static const auto type = [] {
    auto t = std::make_shared<JsType>("Vessa.VessaPlatform", &StaticType());
    using Fn = void (*)(const FunctionContextPtr&, const NullableString&);
    // The four functions share one signature, so a list of names and function pointers can
    // register them with a single lambda. A new level needs one more entry here.
    const std::pair<const char*, Fn> fns[] = {
        {"LogDebug", &LogDebug}, {"LogInfo", &LogInfo}, {"LogWarning", &LogWarning}, {"LogError", &LogError}};
    // The lambda copies the function pointer out of the entry, because the list is gone by the
    // time a script calls the function.
    for (const auto& entry : fns)
      t->AddFunction(entry.first, [fn = entry.second](const ScriptArgs& a) {
        fn(a.Ref<FunctionContext>(0), a.String(1));
        return Boxed();
      });
    return t;
  }();
  return type;
}

// ---- TesselPlatform ----------------------------------------------------------------

namespace Tessel {

namespace {

// Looks the world up at each call and keeps no pointer, so the functions follow a change of world.
// With no world running the caller gets an invalid-operation error.
Engine::World& CurrentWorld() {
  Engine::World* w = Engine::World::Current();
  if (!w) throw InvalidOperationException("No engine world is running.");
  return *w;
}

// Resolves the handle anew on each call. An empty handle and one whose object has been destroyed
// both give null, and so both raise the same error. Use the reference at once and do not store it,
// since it does not keep the object alive.
Engine::SceneObject& RequiredObject(const SceneObjectRef& obj) {
  Engine::SceneObject* o = obj.Get();
  if (!o) throw NullReferenceException();
  return *o;
}

Boxed BoxVector(Engine::Vector3 v) { return Boxed::FromValue(v); }
// When Ref finds no vector in the argument, a default-built one stands in and no error is raised,
// unlike a missing scene object.
Engine::Vector3 VectorArg(const ScriptArgs& a, std::size_t i) {
  auto v = a.Ref<Engine::Vector3>(i);
  return v ? *v : Engine::Vector3{};
}
// A missing argument becomes an empty handle and is not rejected here; RequiredObject raises the
// error later, so the C++ and script callers meet the same check.
SceneObjectRef ObjectArg(const ScriptArgs& a, std::size_t i) {
  auto r = a.Ref<SceneObjectRef>(i);
  return r ? *r : SceneObjectRef();
}
// An empty handle goes to the script as null and not as a boxed handle, so the script can compare
// the result with null.
Boxed BoxObject(const SceneObjectRef& r) { return r ? Boxed::FromValue(r) : Boxed(); }

// Gives scripts the members of vectors and object handles. Both table builders call this, since a
// script may get a vector from GetPosition without having asked for the vector type. The flag
// makes the second call do nothing; it is a plain bool, which suffices on the one thread these
// catalogues allow.
void RegisterValueMembers() {
  static bool done = false;
  if (done) return;
  done = true;
  const Type& vec = TypeOf<Engine::Vector3>();
  // The components are widened to double, the form in which JavaScript holds numbers.
  Js::JsMembers::AddProperty(vec, "x", [](const Boxed& s) { return Boxed(static_cast<double>(s.GetRef<Engine::Vector3>()->x)); });
  Js::JsMembers::AddProperty(vec, "y", [](const Boxed& s) { return Boxed(static_cast<double>(s.GetRef<Engine::Vector3>()->y)); });
  Js::JsMembers::AddProperty(vec, "z", [](const Boxed& s) { return Boxed(static_cast<double>(s.GetRef<Engine::Vector3>()->z)); });
  // Resolved at each read, so the name of a destroyed object reads as null and raises no error.
  Js::JsMembers::AddProperty(TypeOf<SceneObjectRef>(), "name", [](const Boxed& s) {
    auto* o = s.GetRef<SceneObjectRef>()->Get();
    return o ? Boxed(o->Name()) : Boxed();
  });
}

}  // namespace

const std::shared_ptr<JsType>& TesselPlatform::VectorType() {
  static const auto type = [] {
    RegisterValueMembers();
    auto t = std::make_shared<JsType>("Vessa.Extensions.Tessel.Vector3", &TypeOf<Engine::Vector3>());
    // A constructor gets no context, so its numbers start at argument 0: new with (1, 2, 3) gives
    // x = 1, y = 2 and z = 3.
    t->SetConstructor([](const ScriptArgs& a) { return BoxVector({a.Float(0), a.Float(1), a.Float(2)}); });
    return t;
  }();
  return type;
}

Engine::Vector3 TesselPlatform::GetMouseScreenPosition(const FunctionContextPtr&) {
  return Engine::Vector3(CurrentWorld().GetInput().PointerPosition());
}

Engine::Vector3 TesselPlatform::GetMouseWorldPosition(const FunctionContextPtr& ctx) {
  auto& world = CurrentWorld();
  const Engine::Vector3 screen = GetMouseScreenPosition(ctx);
  Engine::Camera* camera = world.MainCamera();
  // Without a main camera the screen position is returned unconverted, so the caller gets screen
  // coordinates and no error.
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

// The object is checked before the pointer is read. The pointer's world position is then taken
// into the object's own space: for an unrotated, unscaled object at (10, 0, 0), a pointer at (12,
// 3, 0) gives (2, 3, 0).
Engine::Vector3 TesselPlatform::GetMouseObjectPosition(const FunctionContextPtr& ctx, const SceneObjectRef& obj) {
  Engine::SceneObject& o = RequiredObject(obj);
  return o.GetTransform().InverseTransformPoint(GetMouseWorldPosition(ctx));
}

// Button 0 stands for the engine's single pointer, and any other number answers false. The number
// is tested first, so button 1 gives false even when no world is running, where button 0 raises an
// error.
bool TesselPlatform::GetMouseButtonDown(const FunctionContextPtr&, std::int32_t button) {
  return button == 0 && CurrentWorld().GetInput().PointerDown();
}
bool TesselPlatform::GetMouseButtonUp(const FunctionContextPtr&, std::int32_t button) {
  return button == 0 && CurrentWorld().GetInput().PointerUp();
}
bool TesselPlatform::GetMouseButton(const FunctionContextPtr&, std::int32_t button) {
  return button == 0 && CurrentWorld().GetInput().PointerHeld();
}
void TesselPlatform::SetParent(const FunctionContextPtr&, const SceneObjectRef&, const SceneObjectRef&, bool) {
  throw NotImplementedException();
}
void TesselPlatform::SetPosition(const FunctionContextPtr&, const SceneObjectRef& obj, Engine::Vector3 pos) {
  RequiredObject(obj).GetTransform().SetPosition(pos);
}
Engine::Vector3 TesselPlatform::GetPosition(const FunctionContextPtr&, const SceneObjectRef& obj) {
  return RequiredObject(obj).GetTransform().Position();
}
void TesselPlatform::SetLocalPosition(const FunctionContextPtr&, const SceneObjectRef& obj, Engine::Vector3 pos) {
  RequiredObject(obj).GetTransform().SetLocalPosition(pos);
}
Engine::Vector3 TesselPlatform::GetLocalPosition(const FunctionContextPtr&, const SceneObjectRef& obj) {
  return RequiredObject(obj).GetTransform().LocalPosition();
}
// Sets the local scale, which is relative to the parent: 2 under a parent scaled by 3 shows as 6.
void TesselPlatform::SetScale(const FunctionContextPtr&, const SceneObjectRef& obj, Engine::Vector3 scale) {
  RequiredObject(obj).GetTransform().SetLocalScale(scale);
}
Engine::Vector3 TesselPlatform::GetScale(const FunctionContextPtr&, const SceneObjectRef&) { throw NotImplementedException(); }
// A null message is printed as the word "Null", unlike the framework log functions, which write
// nothing after their prefix.
void TesselPlatform::Print(const FunctionContextPtr&, const Boxed& message) {
  EngineLog::Log(message.IsNull() ? std::string("Null") : message.ToDebugString());
}
float TesselPlatform::DeltaTime(const FunctionContextPtr&) { return CurrentWorld().GetTime().DeltaTime(); }

// Finds the object through the component that the context carries as "MyObject". The handle comes
// back empty when there is no context, when the argument is not a component handle, or when the
// component is gone or has no owner.
SceneObjectRef TesselPlatform::GetMyGameObject(const FunctionContextPtr& ctx) {
  if (!ctx) return {};
  const Boxed arg = ctx->GetArgument("MyObject");
  if (auto c = arg.TryGetRef<ComponentRef>()) {
    // The owner is tested before GetSceneObject is called, because a component may exist without
    // one.
    if (Engine::Component* comp = c->Get(); comp && comp->HasOwner()) return comp->GetSceneObject().GetRef();
  }
  return {};
}

// The source must exist, but a clone that the world does not make is no error: the result is then
// an empty handle, which the script sees as null.
SceneObjectRef TesselPlatform::Instantiate(const FunctionContextPtr&, const SceneObjectRef& Source) {
  Engine::SceneObject& o = RequiredObject(Source);
  Engine::SceneObject* made = CurrentWorld().Instantiate(&o);
  return made ? made->GetRef() : SceneObjectRef();
}

// Handles that scripts still hold are not cleared here. Once the object is gone they resolve to
// null, so passing one to SetPosition raises the null-reference error.
void TesselPlatform::Destroy(const FunctionContextPtr&, const SceneObjectRef& obj) {
  CurrentWorld().Destroy(&RequiredObject(obj));
}

VESSA_DEFINE_ABSTRACT_TYPE(TesselPlatform, "Vessa.Extensions.Tessel.TesselPlatform", nullptr)

const std::shared_ptr<JsType>& TesselPlatform::ScriptType() {
  static const auto type = [] {
    // Must be done before a script can receive a vector or an object from these functions, or
    // members such as x and name would not be found on it.
    RegisterValueMembers();
    auto t = std::make_shared<JsType>("Vessa.Extensions.Tessel.TesselPlatform", &StaticType());
    auto ctx = [](const ScriptArgs& a) { return a.Ref<FunctionContext>(0); };
    t->AddFunction("GetMouseScreenPosition", [=](const ScriptArgs& a) { return BoxVector(GetMouseScreenPosition(ctx(a))); });
    t->AddFunction("GetMouseWorldPosition", [=](const ScriptArgs& a) { return BoxVector(GetMouseWorldPosition(ctx(a))); });
    t->AddFunction("GetMouseObjectPosition",
                   [=](const ScriptArgs& a) { return BoxVector(GetMouseObjectPosition(ctx(a), ObjectArg(a, 1))); });
    t->AddFunction("GetMouseButtonDown", [=](const ScriptArgs& a) { return Boxed(GetMouseButtonDown(ctx(a), a.Int(1))); });
    t->AddFunction("GetMouseButtonUp", [=](const ScriptArgs& a) { return Boxed(GetMouseButtonUp(ctx(a), a.Int(1))); });
    t->AddFunction("GetMouseButton", [=](const ScriptArgs& a) { return Boxed(GetMouseButton(ctx(a), a.Int(1))); });
    // Results are boxed by kind: BoxVector for vectors, BoxObject for handles that may be empty,
    // and an empty Boxed for functions without a result.
    t->AddFunction("SetParent", [=](const ScriptArgs& a) {
      SetParent(ctx(a), ObjectArg(a, 1), ObjectArg(a, 2), a.Bool(3));
      return Boxed();
    });
    t->AddFunction("SetPosition", [=](const ScriptArgs& a) {
      SetPosition(ctx(a), ObjectArg(a, 1), VectorArg(a, 2));
      return Boxed();
    });
    t->AddFunction("GetPosition", [=](const ScriptArgs& a) { return BoxVector(GetPosition(ctx(a), ObjectArg(a, 1))); });
    t->AddFunction("SetLocalPosition", [=](const ScriptArgs& a) {
      SetLocalPosition(ctx(a), ObjectArg(a, 1), VectorArg(a, 2));
      return Boxed();
    });
    t->AddFunction("GetLocalPosition", [=](const ScriptArgs& a) { return BoxVector(GetLocalPosition(ctx(a), ObjectArg(a, 1))); });
    t->AddFunction("SetScale", [=](const ScriptArgs& a) {
      SetScale(ctx(a), ObjectArg(a, 1), VectorArg(a, 2));
      return Boxed();
    });
    t->AddFunction("GetScale", [=](const ScriptArgs& a) { return BoxVector(GetScale(ctx(a), ObjectArg(a, 1))); });
    t->AddFunction("Print", [=](const ScriptArgs& a) {
      // The boxed argument is passed on unconverted, so Print takes a value of any type and makes
      // the text itself.
      Print(ctx(a), a[1]);
      return Boxed();
    });
    // Widened from float to double for the script, like the vector components.
    t->AddFunction("DeltaTime", [=](const ScriptArgs& a) { return Boxed(static_cast<double>(DeltaTime(ctx(a)))); });
    t->AddFunction("GetMyGameObject", [=](const ScriptArgs& a) { return BoxObject(GetMyGameObject(ctx(a))); });
    t->AddFunction("Instantiate", [=](const ScriptArgs& a) { return BoxObject(Instantiate(ctx(a), ObjectArg(a, 1))); });
    t->AddFunction("Destroy", [=](const ScriptArgs& a) {
      Destroy(ctx(a), ObjectArg(a, 1));
      return Boxed();
    });
    return t;
  }();
  return type;
}

}  // namespace Tessel
}  // namespace Vessa::Extensions
