#pragma once
// Script controllers: controllers whose behaviour is a JavaScript program
// carried in the configuration data. A JsController owns one interpreter; a
// JsProgram (the script compiled once) is shared by every controller built
// from the same data entry; a JsEnvironment holds the host values, functions,
// types and activators every script controller sees.
//
// A controller script may define the globals "Start", "Stop", "Enter",
// "Exit", "Update", "DoAction" (each called with the event context),
// "GetController", "GetTrigger", "GetState" and "StateStateManager" (each
// called with a name). It sees "IsEnabled", "GetDefaultValue", "GetActivator"
// and "GetType".
//
// A script that fails (an error it does not catch, a call of something that
// is not a function, a host function it calls failing, or running past its
// time budget) is stopped: the controller logs the failure with its name and
// the operation, and its caller goes on as if the script had done nothing.
// The same holds for the actions of the states and triggers the script
// builds. A script that runs past its budget three calls in a row is
// switched off, with one error line: from then on none of its functions is
// called (each would cost the whole budget again, every tick).
//
// Threads: main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/engine/js_interpreter.h"
#include "framework/engine/object_pool.h"
#include "framework/foundation/controller.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/state_machine.h"
#include "framework/foundation/trigger.h"
#include "framework/data/raw_data_resolver.h"
#include "framework/types/vessa_formatter.h"

namespace Vessa {
class ClassTypeInfo;
}

namespace Vessa::Extensions {

// A script parsed once (non-strict program code).
class JsProgram {
public:
  // A syntax error is a Js::ScriptException with the parser's message.
  explicit JsProgram(std::string_view source, std::string_view name = "script") : program_(source, name) {}
  const Js::CompiledScript& Program() const { return program_; }

private:
  Js::CompiledScript program_;
};

// What the calls into one controller's script share: the name failures are
// logged under, and the count of budget overruns in a row that switches the
// script off.
class ScriptGuard {
public:
  static constexpr int OverrunsToSwitchOff = 3;
  explicit ScriptGuard(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool SwitchedOff() const { return switchedOff_; }

  // Runs `call` unless the script is switched off. A ScriptException is
  // logged ("JsController : <name> : <what> failed : ...") and answered as
  // false; so is a switched-off script.
  template <class F>
  bool Run(std::string_view what, F&& call) {
    if (switchedOff_) return false;
    try {
      call();
      overruns_ = 0;
      return true;
    } catch (const Js::ScriptException& e) {
      Failed(what, e);
      return false;
    }
  }

private:
  void Failed(std::string_view what, const Js::ScriptException& e);

  std::string name_;
  int overruns_ = 0;
  bool switchedOff_ = false;
};

// Creates instances of a host type from script arguments (zero to four, or
// the list as it came).
class DefaultActivator final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  DefaultActivator() = default;
  // A missing type is an absent-argument error naming "type".
  explicit DefaultActivator(std::shared_ptr<Js::JsType> type);
  const std::shared_ptr<Js::JsType>& Type() const { return type_; }
  // The type's constructor with the arguments; a type scripts cannot
  // construct is an invalid-operation error.
  Boxed CreateInstance(const Js::ScriptArgs& args) const;

private:
  std::shared_ptr<Js::JsType> type_;
};

class JsEnvironment {
public:
  JsEnvironment() = default;

  // A missing or empty name is an absent-argument error naming "name". A
  // later entry under the same name replaces the earlier one.
  void AddValue(std::string_view name, Boxed value);
  void AddDelegate(std::string_view name, Js::HostFunction function);
  // Under its full name; a missing type is an absent-argument error "type".
  void AddType(std::shared_ptr<Js::JsType> type);
  void AddType(std::shared_ptr<Js::JsType> type, std::string_view name);
  // The type reference of T's descriptor (ScriptTypes::TypeReference), under
  // T's full name or under `name` (empty: an error naming "name").
  template <class T>
  void AddType() {
    AddHostType(TypeOf<T>(), TypeOf<T>().FullName());
  }
  template <class T>
  void AddType(std::string_view name) {
    AddHostType(TypeOf<T>(), name);
  }
  // The registration's host type under the registration's name.
  void AddType(const ClassTypeInfo& typeInfo);
  // Under the type's full name; both required ("type", "activator").
  void AddActivator(const std::shared_ptr<Js::JsType>& type, Boxed activator);

  // The type added under `name`; else the type registry's entry for `name`
  // (by type name, then by key) as the type reference of its host type;
  // else none.
  std::shared_ptr<Js::JsType> GetType(std::string_view name) const;
  // The activator stored for the type; else a new DefaultActivator, stored
  // and answered. A missing type is an absent-argument error "type".
  Boxed GetActivator(const std::shared_ptr<Js::JsType>& type);

  // Copies the host functions, then the values, into the interpreter's
  // globals. Types and activators are looked up on demand instead.
  void ConfigEngine(Js::JsInterpreter& engine) const;

private:
  void AddHostType(const Type& type, std::string_view name);

  std::map<std::string, std::shared_ptr<Js::JsType>, std::less<>> types_;
  std::map<std::string, Boxed, std::less<>> activators_;
  std::vector<std::pair<std::string, Js::HostFunction>> delegates_;
  std::vector<std::pair<std::string, Boxed>> values_;
};

class JsController final : public Controlling::Controller {
public:
  VESSA_DECLARE_TYPE()

  // Runs the program's top-level code once; its failure (or a syntax error
  // of `source`) fails the construction with a Js::ScriptException. `key`
  // names the controller in its log lines (the data name).
  explicit JsController(std::string_view source, NullableString key = std::nullopt);
  JsController(std::shared_ptr<JsEnvironment> environment, std::string_view source, NullableString key = std::nullopt);
  explicit JsController(std::shared_ptr<const JsProgram> program, NullableString key = std::nullopt);
  JsController(std::shared_ptr<JsEnvironment> environment, std::shared_ptr<const JsProgram> program,
               NullableString key = std::nullopt);
  ~JsController() override;

  void Start(const FunctionContextPtr& ctx) override { CallScript(start_, ctx, "Start"); }
  void Stop(const FunctionContextPtr& ctx) override { CallScript(stop_, ctx, "Stop"); }
  void Enter(const FunctionContextPtr& ctx) override { CallScript(enter_, ctx, "Enter"); }
  void Exit(const FunctionContextPtr& ctx) override { CallScript(exit_, ctx, "Exit"); }
  void Update(const FunctionContextPtr& ctx) override { CallScript(update_, ctx, "Update"); }
  void DoAction(const FunctionContextPtr& ctx) override { CallScript(doAction_, ctx, "DoAction"); }

  std::shared_ptr<Controlling::Controller> GetController(std::string_view name) override;
  std::shared_ptr<Controlling::Trigger> GetTrigger(std::string_view name) override;
  std::shared_ptr<Controlling::StateMachine> GetStateMachine(std::string_view name) override;
  std::shared_ptr<Controlling::State> GetState(std::string_view name) override;

  // Under the type's full name, replacing; both required ("type", "activator").
  void AddActivator(const std::shared_ptr<Js::JsType>& type, Boxed activator);
  // The script's GetActivator: the controller's own entry, else the
  // environment's, else a DefaultActivator kept by the controller. A missing
  // type is an absent-argument error naming "typeRef".
  Boxed GetActivator(const std::shared_ptr<Js::JsType>& typeRef);
  // The script's GetType: the environment's type when the controller has an
  // environment; else (or when that has none) the type registry's entry for
  // `name` as the type reference of its host type; else none, which the
  // script sees as null.
  std::shared_ptr<Js::JsType> GetScriptType(std::string_view name) const;

  const std::shared_ptr<JsEnvironment>& Environment() const { return environment_; }
  Js::JsInterpreter& Engine() { return *engine_; }
  // The key, or "JsController" when it has none.
  std::string DisplayName() const;
  // Whether the script was switched off for running past its budget.
  bool SwitchedOff() const { return guard_ && guard_->SwitchedOff(); }

protected:
  void OnEnabledChanged() override;

private:
  void Build(std::shared_ptr<const JsProgram> program, std::string_view source);
  void CallScript(const std::shared_ptr<Js::ScriptValue>& fn, const FunctionContextPtr& ctx, const char* op);
  Boxed Lookup(const std::shared_ptr<Js::ScriptValue>& fn, std::string_view name, const char* op);

  std::map<std::string, Boxed, std::less<>> activators_;
  std::shared_ptr<JsEnvironment> environment_;
  std::shared_ptr<ScriptGuard> guard_;
  std::unique_ptr<Js::JsInterpreter> engine_;
  std::shared_ptr<Js::ScriptValue> doAction_, enter_, exit_, start_, stop_, update_;
  std::shared_ptr<Js::ScriptValue> getController_, getTrigger_, getState_, getStateManager_;
};

// Builds states whose enter, exit and update actions are script functions,
// called with the interpreter's global object as `this` and the context.
// With a guard (the controller's), a failing action is logged under the
// controller's name and the state's, and the state machine goes on; without
// one the failure reaches whoever ran the action.
class StateActivator final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  StateActivator() = default;
  explicit StateActivator(std::shared_ptr<ScriptGuard> guard) : guard_(std::move(guard)) {}
  std::shared_ptr<Controlling::State> CreateInstance(std::string_view name, NullableString key,
                                                     std::shared_ptr<Js::ScriptValue> enter,
                                                     std::shared_ptr<Js::ScriptValue> exit,
                                                     std::shared_ptr<Js::ScriptValue> update) const;

private:
  std::shared_ptr<ScriptGuard> guard_;
};

// Builds triggers whose action is a script function; failures as above.
class TriggerActivator final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  TriggerActivator() = default;
  explicit TriggerActivator(std::shared_ptr<ScriptGuard> guard) : guard_(std::move(guard)) {}
  std::shared_ptr<Controlling::Trigger> CreateInstance(std::string_view name, NullableString key,
                                                       std::shared_ptr<Js::ScriptValue> func) const;

private:
  std::shared_ptr<ScriptGuard> guard_;
};

// The factory of script controllers by data name: a script is the raw text
// of the configuration table of that name (DataStorage::GetRawData), parsed
// once per name and shared by every controller built from it.
//
// Used through its static members. The start-up component also constructs
// one, as it does the type registrars: the construction runs Initialize. In
// the start-up order it comes after ControllerPlatformFormatter and before
// VessaPlatformFormatter and TesselPlatformFormatter; the shared
// environment names the catalogues whatever that order, so it matters only
// for what scripts find through the type registry.
class JsControllerManager final : public RootObject, public IInitialize {
public:
  VESSA_DECLARE_TYPE()
  // Calls Initialize.
  JsControllerManager();

  // Once (later calls do nothing): teaches the data store to build objects
  // of type Controller from raw texts (CreateController), then builds the
  // shared environment with the types "Vessa.DataStorage",
  // "Vessa.Controlling.TriggerCollection", "Vessa.Controlling.Trigger",
  // "Vessa.Controlling.StateMachine", "Vessa.Controlling.State",
  // "Vessa.Extensions.ControllerPlatform",
  // "Vessa.Extensions.Tessel.TesselPlatform", "Vessa.VessaPlatform" and
  // the vectors' "Vessa.Extensions.Tessel.Vector3". The flag is set first: a
  // failing registration is not retried.
  static void Initialize();
  static bool IsInitialized();
  static const std::shared_ptr<JsEnvironment>& Environment();
  static void Environment(std::shared_ptr<JsEnvironment> environment);

  // A new controller for the data entry `name`, with its own interpreter; the
  // program is parsed once per name and shared. None for an empty name, a
  // name no data layer has a table of, a table whose first raw entry is
  // missing or has no text, a script that does not parse (nothing is cached),
  // a script whose top-level code fails, and a controller asked for while
  // sixteen are already being built inside one another (a script that asks
  // for itself); each but the empty name is logged with the name.
  static std::shared_ptr<Controlling::Controller> GetController(std::string_view name);
  // The data store's resolver for raw entries of type Controller: the same,
  // with the text of `data` (none, not logged, when `data` is missing or has
  // no text and no program is cached under `name`).
  static std::shared_ptr<Controlling::Controller> CreateController(std::string_view name, const RawStringDataPtr& data);
  // Script controllers are not pooled: does nothing.
  static void RecycleController(const std::shared_ptr<Controlling::Controller>&) {}
  // How many programs are cached.
  static std::size_t ProgramCount();
  // Forgets cached programs (tests; a data reload keeps them, as scripts of
  // one name do not change while the process runs).
  static void ClearPrograms();

private:
  static std::shared_ptr<Controlling::Controller> Build(std::string_view name, std::shared_ptr<const JsProgram> program);
  static std::shared_ptr<Controlling::Controller> FromText(std::string_view name, std::string_view text);
};

// A pool of controllers of native types, by name and by exact type.
class ControllerManager {
public:
  ControllerManager() = delete;

  template <class T>
  static void RegisterController(std::string_view name) {
    RegisterPool(name, TypeOf<T>(), [] { return std::static_pointer_cast<Controlling::Controller>(std::make_shared<T>()); });
  }
  // None for an empty or unregistered name.
  static std::shared_ptr<Controlling::Controller> GetController(std::string_view name);
  // The pool of the controller's exact type takes it back; other controllers
  // are dropped.
  static void RecycleController(const std::shared_ptr<Controlling::Controller>& controller);
  static void Clear();

private:
  static void RegisterPool(std::string_view name, const Type& type,
                           std::function<std::shared_ptr<Controlling::Controller>()> creation);
};

}  // namespace Vessa::Extensions
