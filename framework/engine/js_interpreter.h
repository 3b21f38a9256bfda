#pragma once
// The JavaScript interpreter behind the script controllers: one instance per
// controller, never shared. Scripts are ES5.1, run by Duktape; Duktape itself
// stays inside js_interpreter.cpp.
//
// Values between the host and a script:
//   null, undefined        <-> null Boxed (undefined only where the caller asks)
//   boolean, number, text  <-> bool, the numeric kinds (a script sees every
//                              number as a double; the host gets a double),
//                              text
//   enumeration value      ->  its number
//   host object            <-> a wrapper that reaches the members registered
//                              for its type (JsMembers); the same host object
//                              gives the same wrapper while it is cached (see
//                              below), and a wrapper handed back gives the
//                              very object, as does an object made with the
//                              wrapper as its prototype
//   JsType                 <-> a type reference: a constructor whose static
//                              functions scripts call by name
//   ObjectList             ->  a new array of its items (a copy: what the
//                              script does to it does not reach the list)
//   script function        ->  a ScriptValue the host can call back
//   other script objects   ->  their text (String(value)) where the host
//                              reads a result or a global; as an argument of
//                              a host function, a ScriptValue that is not a
//                              function (no host object of any type, and no
//                              text: ScriptArgs::String asks for its text)
//
// Hostile scripts: every entry from the host (a call, reading or setting a
// global, running a program, formatting an error, letting a value go) is a
// protected call with a time budget, so no script error reaches the fatal
// handler and no script runs unbounded:
//  - time: a script that runs past the budget (an endless loop, an endless
//    getter) is stopped with a RangeError "execution timeout", and the call
//    fails with a ScriptException. Calls made by host functions while a
//    script runs share the budget of the outermost call.
//  - memory: the heap has a cap (32 MiB by default); an allocation past it
//    fails the script with a RangeError ("alloc failed").
//  - nesting: a host function may call back into a script (a callback, a
//    toString, an event that runs a controller) that calls a host function
//    again; past MaxHostCallNesting host calls running on one thread, in any
//    interpreter, or with the thread's stack nearly used up, the next one
//    fails with a RangeError naming the function and the limit. Duktape's
//    own native recursion (a toString calling toString, nested JSON, deep
//    nesting in a source or a pattern) checks the stack left too and fails
//    with a RangeError "C stack depth limit". So no script exhausts the C
//    stack, down to a 256 KiB one.
//  - native work: one regular-expression match may take a fixed number of
//    steps (a build setting, framework/engine/CMakeLists.txt), so a
//    catastrophic pattern fails with a RangeError instead of running for
//    seconds where the budget cannot see it.
//
// Wrappers of host objects: the interpreter keeps the 256 most recent ones
// for identity (each keeps its host object alive); an older one stays valid
// while the script holds it, but its host object then gets a new wrapper.
//
// Threads: one thread at a time (the main loop).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa::Extensions::Js {

// A script failed: a syntax error, an error it raised and did not catch, a
// call of something that is not a function, or a call stopped because it
// ran past its time budget.
//
// The message is the error's text and where the script raised it:
// "RangeError: ... (at level.js:3)". `Reason` is the text alone, which a
// host function that fails because its script call failed raises again in
// its own caller's script.
class ScriptException : public Exception {
public:
  explicit ScriptException(std::string message, bool timedOut = false, std::string reason = {})
      : Exception(std::move(message)), timedOut_(timedOut), reason_(std::move(reason)) {}
  bool TimedOut() const noexcept { return timedOut_; }
  const char* Reason() const noexcept { return reason_.empty() ? what() : reason_.c_str(); }

private:
  bool timedOut_;
  std::string reason_;
};

// The arguments of a host function as the script passed them. Reading past
// the end gives null; conversions never fail.
class ScriptArgs {
public:
  explicit ScriptArgs(std::span<const Boxed> args) : args_(args) {}
  std::size_t Count() const { return args_.size(); }
  const Boxed& operator[](std::size_t i) const;
  std::span<const Boxed> All() const { return args_; }

  // The argument as a host object of type T, or null.
  template <class T>
  std::shared_ptr<T> Ref(std::size_t i) const {
    return (*this)[i].TryGetRef<T>();
  }
  // Numbers: a number, or a boolean as 0/1; anything else gives `fallback`.
  double Number(std::size_t i, double fallback = 0) const;
  float Float(std::size_t i, float fallback = 0) const { return static_cast<float>(Number(i, fallback)); }
  // Truncated toward zero and saturated (NaN gives 0).
  std::int32_t Int(std::size_t i, std::int32_t fallback = 0) const;
  // A boolean as it is; any other value by the script's truthiness rules for
  // numbers and texts; null is false.
  bool Bool(std::size_t i) const;
  // A text as it is, null as null, a script object as its script text
  // (String(value), under the call's budget), other values as their debug
  // text.
  NullableString String(std::size_t i) const;

private:
  std::span<const Boxed> args_;
};

using HostFunction = std::function<Boxed(const ScriptArgs& args)>;
using HostMethod = std::function<Boxed(const Boxed& self, const ScriptArgs& args)>;

// A host type that scripts reach by name: its static functions and, when it
// has one, the constructor `new T(...)` and activators use.
class JsType final : public RootObject {
public:
  static const Type& StaticType();
  const Type& GetType() const override { return StaticType(); }

  // `hostType` is the framework type instances have (for is-a checks); may
  // be null for catalogues of static functions.
  explicit JsType(std::string fullName, const Type* hostType = nullptr);

  const std::string& FullName() const { return fullName_; }
  const Type* HostType() const { return hostType_; }

  // Adds or replaces a static function.
  JsType& AddFunction(std::string name, HostFunction function);
  JsType& SetConstructor(HostFunction constructor);
  const HostFunction* FindFunction(std::string_view name) const;
  const HostFunction& Constructor() const { return constructor_; }
  // In name order.
  const std::map<std::string, HostFunction, std::less<>>& Functions() const { return functions_; }

private:
  std::string fullName_;
  const Type* hostType_;
  std::map<std::string, HostFunction, std::less<>> functions_;
  HostFunction constructor_;
};

// The members scripts reach on wrapped host objects, by the object's type
// (a type's own, then its base types'). Register at start-up, before the
// first script runs; later registrations reach only wrappers made later. At
// most 32,767 members in all: past that a registration is an invalid-
// operation error.
class JsMembers {
public:
  JsMembers() = delete;
  // A method: `obj.Name(args)`.
  static void AddMethod(const Type& type, std::string name, HostMethod method);
  // A read-only property: `obj.Name`.
  static void AddProperty(const Type& type, std::string name, std::function<Boxed(const Boxed& self)> getter);
  // A read-write property.
  static void AddProperty(const Type& type, std::string name, std::function<Boxed(const Boxed& self)> getter,
                          std::function<void(const Boxed& self, const Boxed& value)> setter);
};

class JsInterpreter;

// A script value the host keeps (a function read from the globals, a
// callback handed to a host function). It stays valid while its interpreter
// lives; afterwards calling it fails with an invalid-operation error.
class ScriptValue final : public RootObject {
public:
  static const Type& StaticType();
  const Type& GetType() const override { return StaticType(); }
  ~ScriptValue() override;

  bool IsFunction() const { return isFunction_; }
  // Calls the value with the arguments and no `this` (undefined); a value
  // that is not a function fails as the script would (a ScriptException).
  Boxed Call(std::span<const Boxed> args) const;
  // The same with the interpreter's global object as `this`.
  Boxed CallWithGlobalThis(std::span<const Boxed> args) const;
  // The value's script text (String(value)); a toString that fails fails as
  // a call does.
  std::string Text() const;
  // Whether the value belongs to `interpreter`.
  bool BelongsTo(const JsInterpreter& interpreter) const;

  // Made by the interpreter only.
  struct Private;
  ScriptValue(std::shared_ptr<Private> p, bool isFunction);
  const std::shared_ptr<Private>& Internals() const { return p_; }

private:
  std::shared_ptr<Private> p_;
  bool isFunction_;
};

// A script compiled once into bytecode; every interpreter that runs it loads
// the same bytecode, so nothing is parsed twice.
class CompiledScript {
public:
  // A syntax error is a ScriptException with the parser's message.
  explicit CompiledScript(std::string_view source, std::string_view fileName = "script");
  const std::string& Bytecode() const { return bytecode_; }
  const std::string& FileName() const { return fileName_; }

private:
  std::string bytecode_;
  std::string fileName_;
};

// The longest line a script may write to a log, in bytes.
inline constexpr std::size_t MaxScriptLogLine = 4096;
// `line` cut at MaxScriptLogLine (at a character's start) with a note of
// where it was cut and of its whole length; a shorter line as it is.
std::string CutScriptLogLine(std::string line);

class JsInterpreter {
public:
  // How many host functions called by scripts may run nested on one thread
  // (see the top of this file). Far more than a game script nests (an event
  // whose handler raises another), and 16 rounds of a script re-entering
  // itself through an event and a controller (about 6 KiB of stack each in
  // a debug build) fit a 256 KiB stack well beside the reserve the stack
  // check keeps.
  static constexpr int MaxHostCallNesting = 16;

  JsInterpreter();
  ~JsInterpreter();
  JsInterpreter(const JsInterpreter&) = delete;
  JsInterpreter& operator=(const JsInterpreter&) = delete;

  // The budget of one call from the host; zero or less turns the check off.
  static void SetDefaultCallBudget(std::chrono::milliseconds budget);
  static std::chrono::milliseconds DefaultCallBudget();
  void SetCallBudget(std::chrono::milliseconds budget);
  std::chrono::milliseconds CallBudget() const;

  // The cap on the heap's bytes for interpreters (and script compiles) made
  // afterwards; zero turns it off.
  static void SetDefaultHeapLimit(std::size_t bytes);
  static std::size_t DefaultHeapLimit();
  // This heap's cap, from now on; a cap below what the heap holds already
  // lets nothing more be allocated.
  void SetHeapLimit(std::size_t bytes);
  std::size_t HeapLimit() const;
  std::size_t HeapUsed() const;

  // Globals. A value replaces what the global held.
  void SetGlobal(std::string_view name, const Boxed& value);
  void SetGlobalFunction(std::string_view name, HostFunction function);
  // The global's value; null when the global is undefined (absent).
  std::shared_ptr<ScriptValue> GetGlobal(std::string_view name);
  // The global converted to a host value; nullopt when undefined.
  std::optional<Boxed> GetGlobalValue(std::string_view name);

  // Runs program code once. Errors are ScriptExceptions.
  void Run(const CompiledScript& script);
  void Run(std::string_view source, std::string_view fileName = "script");
  // Evaluates an expression or program and converts its value.
  Boxed Eval(std::string_view source);

  // How many host objects have a cached wrapper (at most 256).
  std::size_t CachedWrapperCount() const;

  struct Impl;

private:
  friend class ScriptValue;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Vessa::Extensions::Js
