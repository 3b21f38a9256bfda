/*
 * Makes state machines, triggers, function contexts and stored raw data usable from scripts. Two
 * sets of tables work together: the JsType objects carry constructors and static functions, while
 * RegisterMembers attaches properties and methods to the host types, where each one receives the
 * instance in a box. TypeReference links the two by giving one JsType per host type from a table
 * that starts with the framework's own types. The types and the table are built at first use and
 * kept for the process.
 */
#include "framework/engine/script_types.h"

#include <map>

#include "framework/engine/platform_catalogues.h"
#include "framework/foundation/controller.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/state_machine.h"
#include "framework/foundation/trigger.h"
#include "framework/data/data_storage.h"
#include "framework/types/object_type.h"

namespace Vessa::Extensions {

using Js::JsMembers;
using Js::JsType;
using Js::ScriptArgs;
namespace C = Vessa::Controlling;

namespace {

// Unwraps the instance a member was called on. A box that holds no T throws here, so the member
// functions below can use the result without a check.
template <class T>
std::shared_ptr<T> Self(const Boxed& self) {
  auto p = self.TryGetRef<T>();
  if (!p) throw NullReferenceException();
  return p;
}

// Keeps null and empty apart: a missing string reaches the script as null and not as "".
Boxed Text(const NullableString& s) { return s ? Boxed(*s) : Boxed(); }

}  // namespace

// Built by the first call and then returned unchanged. The reference table below holds the same
// object, so both ways to the type lead to the same constructor.
const std::shared_ptr<JsType>& ScriptTypes::State() {
  static const auto type = [] {
    auto t = std::make_shared<JsType>("Vessa.Controlling.State", &C::State::StaticType());
    t->SetConstructor([](const ScriptArgs& a) {
      // A missing name becomes the empty string, while the second argument is passed on as it is
      // and may be null.
      return Boxed(std::make_shared<C::State>(a.String(0).value_or(""), a.String(1), nullptr, nullptr, nullptr));
    });
    return t;
  }();
  return type;
}

const std::shared_ptr<JsType>& ScriptTypes::Trigger() {
  static const auto type = [] {
    auto t = std::make_shared<JsType>("Vessa.Controlling.Trigger", &C::Trigger::StaticType());
    t->SetConstructor([](const ScriptArgs& a) {
      return Boxed(std::make_shared<C::Trigger>(a.String(0).value_or(""), a.String(1), nullptr));
    });
    return t;
  }();
  return type;
}

const std::shared_ptr<JsType>& ScriptTypes::StateMachine() {
  static const auto type = [] {
    auto t = std::make_shared<JsType>("Vessa.Controlling.StateMachine", &C::StateMachine::StaticType());
    // Here a missing name stays null, unlike for State and Trigger.
    t->SetConstructor([](const ScriptArgs& a) { return Boxed(std::make_shared<C::StateMachine>(a.String(0))); });
    return t;
  }();
  return type;
}

const std::shared_ptr<JsType>& ScriptTypes::TriggerCollection() {
  static const auto type = [] {
    auto t = std::make_shared<JsType>("Vessa.Controlling.TriggerCollection", &C::TriggerCollection::StaticType());
    t->SetConstructor([](const ScriptArgs&) { return Boxed(std::make_shared<C::TriggerCollection>()); });
    return t;
  }();
  return type;
}

const std::shared_ptr<JsType>& ScriptTypes::DataStorage() {
  static const auto type = [] {
    // A static class: scripts call its functions, nothing constructs it.
    auto t = std::make_shared<JsType>("Vessa.DataStorage");
    t->AddFunction("GetObject", [](const ScriptArgs& a) {
      // The second argument is optional: without a type reference a null host type is passed on.
      auto typeRef = a.Ref<JsType>(1);
      return ::Vessa::DataStorage::GetObject(a.String(0).value_or(""), typeRef ? typeRef->HostType() : nullptr);
    });
    t->AddFunction("GetRawData", [](const ScriptArgs& a) -> Boxed {
      auto raws = ::Vessa::DataStorage::GetRawData(a.String(0).value_or(""));
      // No result gives the script null, which it can tell from a list without entries.
      if (!raws) return Boxed();
      std::vector<Boxed> items;
      items.reserve(raws->size());
      // The entries are shared with the data store: scripts read them
      // through members without setters, so they cannot change them.
      for (const auto& raw : *raws) items.emplace_back(std::const_pointer_cast<RawStringData>(raw));
      // The list is new for each call and carries its element type; only the entries in it are
      // shared.
      return Boxed(std::make_shared<ObjectList>(&RawStringData::StaticType(), std::move(items)));
    });
    return t;
  }();
  return type;
}

namespace {

// The table behind TypeReference. Keys are compared by address, so a host type has to be
// represented by one Type object.
struct TypeReferences {
  // Looked up by key only; never walked.
  std::map<const Type*, std::shared_ptr<JsType>> ByHostType;
};

TypeReferences& References() {
  // Filled once, at the first lookup or registration. None of the getters called in here may come
  // back to TypeReference, because entering the initialisation of this variable again is
  // undefined.
  static TypeReferences refs = [] {
    TypeReferences r;
    // The framework's own: their function tables, not a bare reference, must
    // answer a lookup through the type registry.
    for (const auto* t : {&ScriptTypes::State(), &ScriptTypes::Trigger(), &ScriptTypes::StateMachine(),
                          &ScriptTypes::TriggerCollection(), &ControllerPlatform::ScriptType(),
                          &VessaPlatform::ScriptType(), &Tessel::TesselPlatform::ScriptType(),
                          &Tessel::TesselPlatform::VectorType()})
      if ((*t)->HostType()) r.ByHostType[(*t)->HostType()] = *t;
    // Types without a host type were left out above, as they have no key to be found by.
    return r;
  }();
  return refs;
}

}  // namespace

// Finds or creates: the first request for a host type stores a new reference, and later requests
// return that same object.
std::shared_ptr<JsType> ScriptTypes::TypeReference(const Type& hostType) {
  auto& refs = References().ByHostType;
  if (auto it = refs.find(&hostType); it != refs.end()) return it->second;
  auto t = std::make_shared<JsType>(std::string(hostType.FullName()), &hostType);
  // A type that cannot be created gets no constructor but still a reference, which can be passed
  // as an argument, for example to GetObject. The constructor keeps a reference to hostType, so
  // the Type object has to live as long as the stored entry, which nothing here removes.
  if (hostType.CanCreate())
    t->SetConstructor([&hostType](const ScriptArgs&) { return Boxed::FromObject(hostType.CreateInstance()); });
  refs.emplace(&hostType, t);
  return t;
}

// Puts a complete script type in place of whatever the table holds for its host type. Code that
// already holds the earlier reference keeps it, so this belongs before the first lookup of that
// type.
void ScriptTypes::AddTypeReference(std::shared_ptr<JsType> type) {
  // The host type is the key, so a type without one is refused just like a null pointer.
  if (!type || !type->HostType()) throw ArgumentNullException("type");
  // The move is only a cast at this point; the pointer is emptied inside the assignment, after the
  // key has been read from it.
  References().ByHostType[type->HostType()] = std::move(type);
}

// Adds the members once per process; later calls return at once.
void ScriptTypes::RegisterMembers() {
  static bool done = false;
  if (done) return;
  done = true;

  const Type& ctx = FunctionContext::StaticType();
  // The three properties of a context have no setter, so scripts change a context only through
  // SetArgument.
  JsMembers::AddProperty(ctx, "EventKey", [](const Boxed& s) { return Text(Self<FunctionContext>(s)->EventKey()); });
  JsMembers::AddProperty(ctx, "Value", [](const Boxed& s) { return Self<FunctionContext>(s)->Value(); });
  JsMembers::AddProperty(ctx, "Inner", [](const Boxed& s) { return Boxed(Self<FunctionContext>(s)->Inner()); });
  JsMembers::AddMethod(ctx, "GetArgument", [](const Boxed& s, const ScriptArgs& a) {
    return Self<FunctionContext>(s)->GetArgument(a.String(0).value_or(""));
  });
  JsMembers::AddMethod(ctx, "SetArgument", [](const Boxed& s, const ScriptArgs& a) {
    // The value is handed over in its box without conversion. Like the other methods with nothing
    // to return, this one answers with an empty box.
    Self<FunctionContext>(s)->SetArgument(a.String(0).value_or(""), a[1]);
    return Boxed();
  });

  const Type& state = C::State::StaticType();
  JsMembers::AddProperty(state, "Name", [](const Boxed& s) { return Text(Self<C::State>(s)->Name()); });
  JsMembers::AddProperty(state, "Index", [](const Boxed& s) { return Boxed(Self<C::State>(s)->Index()); });
  JsMembers::AddProperty(state, "IsEntered", [](const Boxed& s) { return Boxed(Self<C::State>(s)->IsEntered()); });
  // A setter receives a single value and wraps it as an argument list of length one, so that it is
  // converted like a method argument: assigning 2 makes a list whose item 0 is read as a float.
  JsMembers::AddProperty(
      state, "AutoChangeToNextState", [](const Boxed& s) { return Boxed(Self<C::State>(s)->AutoChangeToNextState()); },
      [](const Boxed& s, const Boxed& v) { Self<C::State>(s)->AutoChangeToNextState(ScriptArgs({&v, 1}).Float(0)); });
  JsMembers::AddMethod(state, "AddTrigger", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::State>(s)->AddTrigger(a.Ref<C::Trigger>(0));
    return Boxed();
  });
  JsMembers::AddMethod(state, "AddController", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::State>(s)->AddController(a.Ref<C::Controller>(0));
    return Boxed();
  });
  JsMembers::AddMethod(state, "AddStateMachine", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::State>(s)->AddStateMachine(a.Ref<C::StateMachine>(0));
    return Boxed();
  });
  // A missing name is looked up as the empty string, as in the other lookups by name below.
  JsMembers::AddMethod(state, "GetTrigger", [](const Boxed& s, const ScriptArgs& a) {
    return Boxed(Self<C::State>(s)->GetTrigger(a.String(0).value_or("")));
  });

  const Type& machine = C::StateMachine::StaticType();
  // Both states are read-only here: a script moves the machine through the methods below, not by
  // assigning a state.
  JsMembers::AddProperty(machine, "CurrentState",
                         [](const Boxed& s) { return Boxed(Self<C::StateMachine>(s)->CurrentState()); });
  JsMembers::AddProperty(machine, "TargetState",
                         [](const Boxed& s) { return Boxed(Self<C::StateMachine>(s)->TargetState()); });
  JsMembers::AddProperty(
      machine, "AutoChangeToFirstState",
      [](const Boxed& s) { return Boxed(Self<C::StateMachine>(s)->AutoChangeToFirstState()); },
      [](const Boxed& s, const Boxed& v) { Self<C::StateMachine>(s)->AutoChangeToFirstState(ScriptArgs({&v, 1}).Bool(0)); });
  JsMembers::AddMethod(machine, "AddState", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::StateMachine>(s)->AddState(a.Ref<C::State>(0));
    return Boxed();
  });
  JsMembers::AddMethod(machine, "GetStateByName", [](const Boxed& s, const ScriptArgs& a) {
    return Boxed(Self<C::StateMachine>(s)->GetStateByName(a.String(0).value_or("")));
  });
  // The index is read as an integer and passed on unchecked; the range is a matter for the
  // machine.
  JsMembers::AddMethod(machine, "GetStateByIndex", [](const Boxed& s, const ScriptArgs& a) {
    return Boxed(Self<C::StateMachine>(s)->GetStateByIndex(a.Int(0)));
  });
  JsMembers::AddMethod(machine, "FindTrigger", [](const Boxed& s, const ScriptArgs& a) {
    return Boxed(Self<C::StateMachine>(s)->FindTrigger(a.String(0).value_or("")));
  });
  // Enter, Exit, Update and DoAction share one shape: the first argument is the function context,
  // handed on to the machine as it was unwrapped.
  JsMembers::AddMethod(machine, "Enter", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::StateMachine>(s)->Enter(a.Ref<FunctionContext>(0));
    return Boxed();
  });
  JsMembers::AddMethod(machine, "Exit", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::StateMachine>(s)->Exit(a.Ref<FunctionContext>(0));
    return Boxed();
  });
  JsMembers::AddMethod(machine, "Update", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::StateMachine>(s)->Update(a.Ref<FunctionContext>(0));
    return Boxed();
  });
  JsMembers::AddMethod(machine, "DoAction", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::StateMachine>(s)->DoAction(a.Ref<FunctionContext>(0));
    return Boxed();
  });

  const Type& trigger = C::Trigger::StaticType();
  JsMembers::AddProperty(trigger, "Name", [](const Boxed& s) { return Text(Self<C::Trigger>(s)->Name()); });
  // Can be written too, so a script can switch a trigger off without removing it from its state or
  // collection.
  JsMembers::AddProperty(
      trigger, "IsEnabled", [](const Boxed& s) { return Boxed(Self<C::Trigger>(s)->IsEnabled()); },
      [](const Boxed& s, const Boxed& v) { Self<C::Trigger>(s)->IsEnabled(ScriptArgs({&v, 1}).Bool(0)); });
  JsMembers::AddMethod(trigger, "AddEvent", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::Trigger>(s)->AddEvent(a.String(0).value_or(""));
    return Boxed();
  });

  // A collection offers the same trigger calls as a state machine's parts, but without any states:
  // add, find by name, and pass an action on.
  const Type& collection = C::TriggerCollection::StaticType();
  JsMembers::AddMethod(collection, "AddTrigger", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::TriggerCollection>(s)->AddTrigger(a.Ref<C::Trigger>(0));
    return Boxed();
  });
  JsMembers::AddMethod(collection, "GetTrigger", [](const Boxed& s, const ScriptArgs& a) {
    return Boxed(Self<C::TriggerCollection>(s)->GetTrigger(a.String(0).value_or("")));
  });
  JsMembers::AddMethod(collection, "DoAction", [](const Boxed& s, const ScriptArgs& a) {
    Self<C::TriggerCollection>(s)->DoAction(a.Ref<FunctionContext>(0));
    return Boxed();
  });

  // No setters may be added here, since GetRawData casts away the const of entries that the data
  // store still uses.
  const Type& raw = RawStringData::StaticType();
  JsMembers::AddProperty(raw, "Name", [](const Boxed& s) { return Text(Self<RawStringData>(s)->Name()); });
  JsMembers::AddProperty(raw, "Data", [](const Boxed& s) { return Text(Self<RawStringData>(s)->Data()); });

  // The only member given to controllers here. It is registered on the base type and unwraps to
  // it, so it needs nothing from a particular controller class.
  JsMembers::AddProperty(
      C::Controller::StaticType(), "IsEnabled", [](const Boxed& s) { return Boxed(Self<C::Controller>(s)->IsEnabled()); },
      [](const Boxed& s, const Boxed& v) { Self<C::Controller>(s)->IsEnabled(ScriptArgs({&v, 1}).Bool(0)); });
}

}  // namespace Vessa::Extensions
