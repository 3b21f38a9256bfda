/*
 * Lets a script act as a controller: each JsController owns one interpreter, runs the script's
 * top-level code in it once, then keeps the functions that code defined. A JsEnvironment puts
 * shared values and functions in place before that run and answers for types and activators.
 * CallScript and Lookup reach the script through a guard, which logs failures and switches the
 * script off after repeated time overruns. JsControllerManager turns a name into a parsed, cached
 * program and builds controllers from it, while ControllerManager lends controllers from pools.
 * The manager's state and the pools are shared by the whole process.
 */
#include "framework/engine/js_controller.h"

#include "framework/engine/platform_catalogues.h"
#include "framework/engine/script_types.h"
#include "framework/foundation/logs.h"
#include "framework/data/data_storage.h"
#include "framework/types/object_type.h"

namespace Vessa::Extensions {

using Js::JsType;
using Js::ScriptArgs;
using Js::ScriptException;
using Js::ScriptValue;
namespace C = Vessa::Controlling;

VESSA_DEFINE_TYPE(Vessa::Extensions::DefaultActivator, "Vessa.Extensions.DefaultActivator", nullptr)
VESSA_DEFINE_TYPE(Vessa::Extensions::StateActivator, "Vessa.Extensions.JsController+StateActivator", nullptr)
VESSA_DEFINE_TYPE(Vessa::Extensions::TriggerActivator, "Vessa.Extensions.JsController+TriggerActivator", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(Vessa::Extensions::JsController, "Vessa.Extensions.JsController",
                           &Vessa::Controlling::Controller::StaticType())
VESSA_DEFINE_TYPE(Vessa::Extensions::JsControllerManager, "Vessa.Extensions.JsControllerManager", nullptr)

namespace {

// Called from each controller's Build, but the member tables belong to the types and not to a
// controller, so the flag lets the work happen once per process.
void RegisterActivatorMembers() {
  static bool done = false;
  if (done) return;
  done = true;
  ScriptTypes::RegisterMembers();
  Js::JsMembers::AddMethod(DefaultActivator::StaticType(), "CreateInstance", [](const Boxed& s, const ScriptArgs& a) {
    return s.GetRef<DefaultActivator>()->CreateInstance(a);
  });
  Js::JsMembers::AddProperty(DefaultActivator::StaticType(), "Type",
                             [](const Boxed& s) { return Boxed(s.GetRef<DefaultActivator>()->Type()); });
  // Arguments go by position: name, key, enter, exit, update. A missing name becomes an empty
  // text, while the key is handed on as an optional, so "no key" stays different from an empty
  // key.
  Js::JsMembers::AddMethod(StateActivator::StaticType(), "CreateInstance", [](const Boxed& s, const ScriptArgs& a) {
    return Boxed(s.GetRef<StateActivator>()->CreateInstance(a.String(0).value_or(""), a.String(1), a.Ref<ScriptValue>(2),
                                                            a.Ref<ScriptValue>(3), a.Ref<ScriptValue>(4)));
  });
  Js::JsMembers::AddMethod(TriggerActivator::StaticType(), "CreateInstance", [](const Boxed& s, const ScriptArgs& a) {
    return Boxed(
        s.GetRef<TriggerActivator>()->CreateInstance(a.String(0).value_or(""), a.String(1), a.Ref<ScriptValue>(2)));
  });
}

void CheckName(std::string_view name) {
  if (name.empty()) throw ArgumentNullException("name");
}

// The registry's entry for a name a script gave, as a type reference. The
// name only selects among registered types: nothing else is reached by it.
std::shared_ptr<JsType> RegistryType(std::string_view name) {
  // An empty name and an unregistered one both end as null, so a caller has one case to test for.
  if (name.empty()) return nullptr;
  const TypeInfo* info = ObjectType::GetTypeInfo(name);
  return info ? ScriptTypes::TypeReference(info->Type()) : nullptr;
}

// A state or trigger action that runs a script function with the context;
// `what` names it in the guard's log lines ("state First enter").
FunctionContextAction ScriptAction(std::shared_ptr<ScriptValue> fn, std::shared_ptr<ScriptGuard> guard,
                                   std::string what) {
  // A state or trigger made without this function gets a null action, not an action that does
  // nothing.
  if (!fn) return nullptr;
  // The lambda holds the function and the guard by shared_ptr, so both live as long as the state
  // or trigger that owns the action.
  return FunctionContextAction([fn, guard, what](const FunctionContextPtr& ctx) {
    const Boxed arg(ctx);
    // Without a guard, a ScriptException passes straight out to whoever ran the action.
    if (!guard) {
      fn->CallWithGlobalThis({&arg, 1});
      return;
    }
    guard->Run(what, [&] { fn->CallWithGlobalThis({&arg, 1}); });
  });
}

}  // namespace

// ---- ScriptGuard --------------------------------------------------------------

void ScriptGuard::Failed(std::string_view what, const Js::ScriptException& e) {
  // The error's text is the script's own (a thrown text of any length).
  Logs::LogError(Boxed("JsController : " + name_ + " : " + std::string(what) + " failed : " +
                       Js::CutScriptLogLine(e.what())));
  // Another kind of failure breaks the row: overrun, plain error, overrun leaves the count at 1,
  // not 2.
  if (!e.TimedOut()) {
    overruns_ = 0;
    return;
  }
  // The count goes up before the test, so the overrun that reaches the limit is the one that
  // switches the script off. With a limit of 3, the first two would return here and the third
  // would go on.
  if (++overruns_ < OverrunsToSwitchOff) return;
  switchedOff_ = true;
  Logs::LogError(Boxed("JsController : " + name_ + " : switched off : its script ran past its time budget " +
                       std::to_string(OverrunsToSwitchOff) + " calls in a row"));
}

// ---- DefaultActivator --------------------------------------------------------

DefaultActivator::DefaultActivator(std::shared_ptr<JsType> type) : type_(std::move(type)) {
  if (!type_) throw ArgumentNullException("type");
}

// A type with no constructor can still have an activator; it is refused here, when a script tries
// to make an instance, and not when the activator is made.
Boxed DefaultActivator::CreateInstance(const ScriptArgs& args) const {
  if (!type_ || !type_->Constructor()) throw InvalidOperationException("No constructor fits the arguments.");
  return type_->Constructor()(args);
}

// ---- JsEnvironment -------------------------------------------------------------

void JsEnvironment::AddValue(std::string_view name, Boxed value) {
  CheckName(name);
  for (auto& [n, v] : values_)
    if (n == name) {
      v = std::move(value);
      return;
    }
  values_.emplace_back(std::string(name), std::move(value));
}

// Same replace-or-append rule as AddValue, but an empty function is refused at once, so a script
// cannot later call a global with nothing behind it.
void JsEnvironment::AddDelegate(std::string_view name, Js::HostFunction function) {
  CheckName(name);
  if (!function) throw ArgumentNullException("function");
  for (auto& [n, f] : delegates_)
    if (n == name) {
      f = std::move(function);
      return;
    }
  delegates_.emplace_back(std::string(name), std::move(function));
}

// Filed under the type's full name; adding another type with the same full name replaces the
// earlier one.
void JsEnvironment::AddType(std::shared_ptr<JsType> type) {
  if (!type) throw ArgumentNullException("type");
  const std::string name = type->FullName();
  types_[name] = std::move(type);
}

// Files the type under the given name only. A script that should also find it by its full name
// needs the other overload as well.
void JsEnvironment::AddType(std::shared_ptr<JsType> type, std::string_view name) {
  if (!type) throw ArgumentNullException("type");
  CheckName(name);
  types_[std::string(name)] = std::move(type);
}

void JsEnvironment::AddActivator(const std::shared_ptr<JsType>& type, Boxed activator) {
  if (!type) throw ArgumentNullException("type");
  if (activator.IsNull()) throw ArgumentNullException("activator");
  activators_[type->FullName()] = std::move(activator);
}

void JsEnvironment::AddHostType(const Type& type, std::string_view name) {
  CheckName(name);
  types_[std::string(name)] = ScriptTypes::TypeReference(type);
}

void JsEnvironment::AddType(const ClassTypeInfo& typeInfo) { AddHostType(typeInfo.Type(), typeInfo.RegisteredName()); }

// An entry of this environment wins over the registry, so a host can put its own type behind a
// registered name. A name known to neither gives null.
std::shared_ptr<JsType> JsEnvironment::GetType(std::string_view name) const {
  auto it = types_.find(name);
  return it != types_.end() ? it->second : RegistryType(name);
}

// A default activator is stored when first made, so repeated requests for one type share one
// object. A later AddActivator for that type replaces it.
Boxed JsEnvironment::GetActivator(const std::shared_ptr<JsType>& type) {
  if (!type) throw ArgumentNullException("type");
  auto it = activators_.find(type->FullName());
  if (it != activators_.end()) return it->second;
  Boxed made(std::make_shared<DefaultActivator>(type));
  activators_[type->FullName()] = made;
  return made;
}

// Values are set after functions, so where both lists hold the same name the value is written
// last.
void JsEnvironment::ConfigEngine(Js::JsInterpreter& engine) const {
  for (const auto& [name, fn] : delegates_) engine.SetGlobalFunction(name, fn);
  for (const auto& [name, value] : values_) engine.SetGlobal(name, value);
}

// ---- JsController ----------------------------------------------------------------

JsController::JsController(std::string_view source, NullableString key) : Controller(std::move(key)) {
  Build(nullptr, source);
}

// The null check comes before Build, which takes a null environment to mean that there is none and
// would go on without it.
JsController::JsController(std::shared_ptr<JsEnvironment> environment, std::string_view source, NullableString key)
    : Controller(std::move(key)), environment_(std::move(environment)) {
  if (!environment_) throw ArgumentNullException("environment");
  Build(nullptr, source);
}

JsController::JsController(std::shared_ptr<const JsProgram> program, NullableString key) : Controller(std::move(key)) {
  if (!program) throw ArgumentNullException("program");
  Build(std::move(program), {});
}

JsController::JsController(std::shared_ptr<JsEnvironment> environment, std::shared_ptr<const JsProgram> program,
                           NullableString key)
    : Controller(std::move(key)), environment_(std::move(environment)) {
  if (!environment_) throw ArgumentNullException("environment");
  if (!program) throw ArgumentNullException("program");
  Build(std::move(program), {});
}

// Done by hand so that the order does not depend on how the members are declared.
JsController::~JsController() {
  // The script values belong to the interpreter: let them go first.
  doAction_ = enter_ = exit_ = start_ = stop_ = update_ = nullptr;
  getController_ = getTrigger_ = getState_ = getStateManager_ = nullptr;
  activators_.clear();
}

// The order matters. The globals and activators must be in place before the script runs, because
// its top-level code may already call GetType or GetActivator. The hooks are read after the run,
// because that code is what defines them. A ScriptException from the run leaves through the
// constructor, so no half-built controller is handed out.
void JsController::Build(std::shared_ptr<const JsProgram> program, std::string_view source) {
  RegisterActivatorMembers();
  // Made before the activators, which take a copy of this pointer and pass it to the actions they
  // create.
  guard_ = std::make_shared<ScriptGuard>(DisplayName());
  engine_ = std::make_unique<Js::JsInterpreter>();
  if (environment_) environment_->ConfigEngine(*engine_);
  // The controller's own globals come after the environment's, so a
  // same-named environment entry is replaced.
  engine_->SetGlobal("IsEnabled", IsEnabled());
  engine_->SetGlobalFunction("GetDefaultValue", [](const ScriptArgs&) { return Boxed(); });
  // Capturing this is fine because the controller owns the interpreter, and with it this callback.
  engine_->SetGlobalFunction("GetActivator", [this](const ScriptArgs& a) {
    return GetActivator(a.Ref<JsType>(0));
  });
  engine_->SetGlobalFunction("GetType", [this](const ScriptArgs& a) {
    // Only a text names a type: GetType(null) or GetType({}) finds nothing.
    const auto* name = a[0].TryGet<std::string>();
    return name ? Boxed(GetScriptType(*name)) : Boxed();
  });
  // These go into the controller's own map, which GetActivator searches first, so they win over
  // activators of the environment for the same types. They cannot be shared through the
  // environment, since each holds this controller's guard.
  activators_[ScriptTypes::State()->FullName()] = Boxed(std::make_shared<StateActivator>(guard_));
  activators_[ScriptTypes::Trigger()->FullName()] = Boxed(std::make_shared<TriggerActivator>(guard_));

  // For a source text the key serves as the script's name, with "script" when there is no key.
  if (program) engine_->Run(program->Program());
  else engine_->Run(source, Key().value_or("script"));

  // A hook that comes back null is passed over by CallScript and Lookup, so a script need not
  // define them all.
  doAction_ = engine_->GetGlobal("DoAction");
  enter_ = engine_->GetGlobal("Enter");
  exit_ = engine_->GetGlobal("Exit");
  start_ = engine_->GetGlobal("Start");
  stop_ = engine_->GetGlobal("Stop");
  update_ = engine_->GetGlobal("Update");
  getController_ = engine_->GetGlobal("GetController");
  getTrigger_ = engine_->GetGlobal("GetTrigger");
  getState_ = engine_->GetGlobal("GetState");
  getStateManager_ = engine_->GetGlobal("StateStateManager");
}

// A null key and an empty key both give the fixed name, so the guard's log lines always name
// something.
std::string JsController::DisplayName() const {
  const auto& k = Key();
  return k && !k->empty() ? *k : std::string("JsController");
}

// The context is the script function's only argument. It sits in a local because the call gets a
// span pointing at it, which must stay valid until the call returns.
void JsController::CallScript(const std::shared_ptr<ScriptValue>& fn, const FunctionContextPtr& ctx, const char* op) {
  if (!fn) return;
  const Boxed arg(ctx);
  guard_->Run(op, [&] { fn->Call({&arg, 1}); });
}

// The result starts as null and is assigned only when the script call completes, so a call that
// the guard logs as failed looks to the caller like "not found".
Boxed JsController::Lookup(const std::shared_ptr<ScriptValue>& fn, std::string_view name, const char* op) {
  if (!fn) return nullptr;
  Boxed result;
  const Boxed arg{std::string(name)};
  guard_->Run(op, [&] { result = fn->Call({&arg, 1}); });
  return result;
}

// Read with TryGetRef because a script may return any value, not just a controller. The other
// lookups below do the same with their own types.
std::shared_ptr<C::Controller> JsController::GetController(std::string_view name) {
  return Lookup(getController_, name, "GetController").TryGetRef<C::Controller>();
}

std::shared_ptr<C::Trigger> JsController::GetTrigger(std::string_view name) {
  return Lookup(getTrigger_, name, "GetTrigger").TryGetRef<C::Trigger>();
}

// The script's function for this lookup has the global name StateStateManager, unlike the others,
// whose globals are named after the method.
std::shared_ptr<C::StateMachine> JsController::GetStateMachine(std::string_view name) {
  return Lookup(getStateManager_, name, "StateStateManager").TryGetRef<C::StateMachine>();
}

std::shared_ptr<C::State> JsController::GetState(std::string_view name) {
  return Lookup(getState_, name, "GetState").TryGetRef<C::State>();
}

// Replaces the activator for this controller alone; the environment and other controllers that use
// it are not touched.
void JsController::AddActivator(const std::shared_ptr<JsType>& type, Boxed activator) {
  if (!type) throw ArgumentNullException("type");
  if (activator.IsNull()) throw ArgumentNullException("activator");
  activators_[type->FullName()] = std::move(activator);
}

// Searches the controller's own activators, then the environment, and makes a default one only
// when there is no environment. For the State type the search ends at the first step, with the
// StateActivator that Build stored. A default made by the environment is kept there and so is
// shared by its controllers.
Boxed JsController::GetActivator(const std::shared_ptr<JsType>& typeRef) {
  if (!typeRef) throw ArgumentNullException("typeRef");
  auto it = activators_.find(typeRef->FullName());
  if (it != activators_.end()) return it->second;
  if (environment_) return environment_->GetActivator(typeRef);
  Boxed made(std::make_shared<DefaultActivator>(typeRef));
  activators_[typeRef->FullName()] = made;
  return made;
}

// The environment's GetType already falls back to the registry, so the last line matters mainly
// for a controller without an environment.
std::shared_ptr<JsType> JsController::GetScriptType(std::string_view name) const {
  if (environment_)
    if (auto type = environment_->GetType(name)) return type;
  return RegistryType(name);
}

// Keeps the script's IsEnabled global in step after Build gave it its first value. Before Build
// has made the interpreter and the guard there is nothing to update.
void JsController::OnEnabledChanged() {
  // The script may have made the global a setter of its own.
  if (engine_ && guard_) guard_->Run("IsEnabled", [&] { engine_->SetGlobal("IsEnabled", IsEnabled()); });
}

// ---- activators -------------------------------------------------------------------

std::shared_ptr<C::State> StateActivator::CreateInstance(std::string_view name, NullableString key,
                                                         std::shared_ptr<ScriptValue> enter,
                                                         std::shared_ptr<ScriptValue> exit,
                                                         std::shared_ptr<ScriptValue> update) const {
  // Each action gets its own label, so a log line tells which of the three functions failed. A
  // function the script left out gives a null action.
  const std::string state = "state " + std::string(name);
  return std::make_shared<C::State>(name, std::move(key), ScriptAction(std::move(enter), guard_, state + " enter"),
                                    ScriptAction(std::move(exit), guard_, state + " exit"),
                                    ScriptAction(std::move(update), guard_, state + " update"));
}

std::shared_ptr<C::Trigger> TriggerActivator::CreateInstance(std::string_view name, NullableString key,
                                                             std::shared_ptr<ScriptValue> func) const {
  return std::make_shared<C::Trigger>(name, std::move(key),
                                      ScriptAction(std::move(func), guard_, "trigger " + std::string(name)));
}

// ---- JsControllerManager -----------------------------------------------------------

namespace {
// How many controllers may be under construction inside one another. A
// script's top-level code can ask the data store for a controller, whose
// top-level code runs inside that call; a script that asks for itself (or a
// ring of them) would otherwise recurse until the stack runs out.
constexpr int kMaxNestedBuilds = 16;

// _programs is keyed by controller name and shares each parsed program among the controllers built
// from it. The std::less<> comparison lets a string_view be looked up without making a string
// first. Building counts the constructions now in progress, not those ever made.
struct ManagerState {
  bool _init = false;
  int Building = 0;
  std::map<std::string, std::shared_ptr<const JsProgram>, std::less<>> _programs;
  std::shared_ptr<JsEnvironment> Environment;
};
// A function-local static is made on first use, so code that runs during static initialisation can
// call this too.
ManagerState& Manager() {
  static ManagerState state;
  return state;
}
}  // namespace

JsControllerManager::JsControllerManager() { Initialize(); }

void JsControllerManager::Initialize() {
  auto& m = Manager();
  if (m._init) return;
  // Set before the work below, so a call that comes back here during the setup returns at once
  // instead of starting it again. The resolver that follows sends the data store's requests for
  // controllers to CreateController.
  m._init = true;
  ::Vessa::DataStorage::RegisterRawDataResolver<C::Controller>(
      [](std::string_view idOrKey, const RawStringDataPtr& data) { return CreateController(idOrKey, data); });
  auto env = std::make_shared<JsEnvironment>();
  env->AddType(ScriptTypes::DataStorage());
  env->AddType(ScriptTypes::TriggerCollection());
  env->AddType(ScriptTypes::Trigger());
  env->AddType(ScriptTypes::StateMachine());
  env->AddType(ScriptTypes::State());
  env->AddType(ControllerPlatform::ScriptType());
  env->AddType(Tessel::TesselPlatform::ScriptType());
  env->AddType(VessaPlatform::ScriptType());
  // Scripts need a way to make the vectors TesselPlatform takes.
  env->AddType(Tessel::TesselPlatform::VectorType());
  m.Environment = std::move(env);
}

bool JsControllerManager::IsInitialized() { return Manager()._init; }

const std::shared_ptr<JsEnvironment>& JsControllerManager::Environment() {
  Initialize();
  return Manager().Environment;
}

// Initialize has to come first: run later, it would overwrite the caller's environment with the
// default one. Null is accepted, and Build then makes controllers without an environment.
void JsControllerManager::Environment(std::shared_ptr<JsEnvironment> environment) {
  Initialize();
  Manager().Environment = std::move(environment);
}

std::size_t JsControllerManager::ProgramCount() { return Manager()._programs.size(); }
// Needed when script data changes: a cached program is used before any data is looked at, so new
// text for a known name takes effect only after this.
void JsControllerManager::ClearPrograms() { Manager()._programs.clear(); }

// Returns null both when nesting is too deep and when the script throws a ScriptException, with a
// log line for each. Other exceptions go on to the caller.
std::shared_ptr<C::Controller> JsControllerManager::Build(std::string_view name, std::shared_ptr<const JsProgram> program) {
  // A copy of the pointer, so the environment stays alive here even if the script replaces the
  // manager's environment while it runs.
  auto env = Environment();
  auto& m = Manager();
  // Tested before the count goes up: with 16 controllers under construction, a request for a 17th
  // inside them is refused.
  if (m.Building >= kMaxNestedBuilds) {
    Logs::LogError(Boxed("JsControllerManager : controller " + std::string(name) +
                         " not built : controllers nested too deep (a script asks for itself?)"));
    return nullptr;
  }
  // Lowers the count in its destructor, so it is also right after a script that throws.
  struct Nesting {
    int& Depth;
    explicit Nesting(int& d) : Depth(d) { ++Depth; }
    ~Nesting() { --Depth; }
  } nesting(m.Building);
  try {
    if (env) return std::make_shared<JsController>(env, std::move(program), std::string(name));
    return std::make_shared<JsController>(std::move(program), std::string(name));
  } catch (const ScriptException& e) {
    Logs::LogError(Boxed("JsControllerManager : controller " + std::string(name) + " failed to start : " + e.what()));
    return nullptr;
  }
}

// Only a text that parses is cached. After a parse error the next request for the name parses
// again and logs again.
std::shared_ptr<C::Controller> JsControllerManager::FromText(std::string_view name, std::string_view text) {
  std::shared_ptr<const JsProgram> program;
  try {
    program = std::make_shared<JsProgram>(text, name);
  } catch (const ScriptException& e) {
    Logs::LogError(Boxed("JsControllerManager : script " + std::string(name) + " does not parse : " + e.what()));
    return nullptr;
  }
  // Stored before Build, so a script that asks for its own name while starting finds the parsed
  // program instead of parsing the text once more. It also stays stored if that run fails.
  Manager()._programs.emplace(std::string(name), program);
  return Build(name, std::move(program));
}

std::shared_ptr<C::Controller> JsControllerManager::GetController(std::string_view name) {
  if (name.empty()) return nullptr;
  Initialize();
  auto& m = Manager();
  // Build takes the pointer by value, so the program outlives its map entry if the script calls
  // ClearPrograms while it starts.
  if (auto it = m._programs.find(name); it != m._programs.end()) return Build(name, it->second);
  // A name from data only selects a table of the data store.
  const auto raws = ::Vessa::DataStorage::GetRawData(name);
  // Only the first raw entry counts as the script; an empty table and an empty first entry are
  // treated alike.
  const RawStringDataPtr first = raws && !raws->empty() ? raws->front() : nullptr;
  if (!first || IsNullOrEmpty(first->Data())) {
    Logs::LogWarning(Boxed("JsControllerManager : no script " + std::string(name)));
    return nullptr;
  }
  return FromText(name, *first->Data());
}

// The data store's way in, with the text already at hand. A cached program still wins over the
// data passed in, so for a known name that data is not read.
std::shared_ptr<C::Controller> JsControllerManager::CreateController(std::string_view name, const RawStringDataPtr& data) {
  if (name.empty()) return nullptr;
  Initialize();
  auto& m = Manager();
  if (auto it = m._programs.find(name); it != m._programs.end()) return Build(name, it->second);
  // Tables may hold other raw entries beside the script: no log here.
  if (!data || IsNullOrEmpty(data->Data())) return nullptr;
  return FromText(name, *data->Data());
}

// ---- ControllerManager --------------------------------------------------------------

namespace {
using ControllerPool = ObjectPool<C::Controller>;
// Each pool is in both maps: the name serves to get a controller, the type to give one back, when
// no name is at hand. ByType compares addresses, so a registered Type object must stay alive and
// in place while its entry exists.
struct Pools {
  std::map<std::string, std::shared_ptr<ControllerPool>, std::less<>> ByName;
  std::map<const Type*, std::shared_ptr<ControllerPool>> ByType;  // looked up by key only
};
Pools& GetPools() {
  static Pools pools;
  return pools;
}
}  // namespace

void ControllerManager::RegisterPool(std::string_view name, const Type& type,
                                     std::function<std::shared_ptr<C::Controller>()> creation) {
  if (name.empty()) throw ArgumentNullException("name");
  auto& p = GetPools();
  auto pool = std::make_shared<ControllerPool>(std::move(creation));
  if (!p.ByName.emplace(std::string(name), pool).second) throw DuplicateKeyException();
  if (!p.ByType.emplace(&type, pool).second) throw DuplicateKeyException();
}

// An unknown name gives null and creates nothing; pools come only from RegisterPool.
std::shared_ptr<C::Controller> ControllerManager::GetController(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& p = GetPools();
  auto it = p.ByName.find(name);
  return it == p.ByName.end() ? nullptr : it->second->GetObject();
}

// The controller's own GetType picks the pool, by exact type: a controller of a class derived from
// a registered one finds no pool. It is then left alone and lives on only through its other
// owners.
void ControllerManager::RecycleController(const std::shared_ptr<C::Controller>& controller) {
  if (!controller) return;
  auto& p = GetPools();
  auto it = p.ByType.find(&controller->GetType());
  if (it != p.ByType.end()) it->second->Recycle(controller);
}

// Both maps must go together, since each holds the same pools. Controllers already lent out stay
// with their holders, and recycling them afterwards does nothing unless their type is registered
// again.
void ControllerManager::Clear() {
  GetPools().ByName.clear();
  GetPools().ByType.clear();
}

}  // namespace Vessa::Extensions
