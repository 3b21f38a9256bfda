// libFuzzer target: scripts and binding expressions from arbitrary text. The
// first byte picks the reader: a script run as a program, a script
// evaluated for its value, or a binding expression of either kind. A
// script either ends or fails with a script error, within its time budget
// and a margin, never with another exception; an endless loop, a deep
// recursion or a host call nested without end included, and the
// interpreter still runs the next script afterwards. An expression answers
// the same, or fails the same way, run once or compiled and then called.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/expression_engine.h"
#include "framework/engine/js_interpreter.h"

namespace {

using Vessa::Boxed;
using Vessa::Extensions::Js::JsInterpreter;
using Vessa::Extensions::Js::ScriptArgs;
using Vessa::Extensions::Js::ScriptException;
using Vessa::Extensions::Js::ScriptValue;
using Vessa::Extensions::Tessel::ExpressionEngine;
using Vessa::Extensions::Tessel::ExpressionException;
using Vessa::Extensions::Tessel::ExpressionKind;

constexpr std::chrono::milliseconds kBudget{50};
// Far above the budget: a stopped script ends a few checks after it runs
// out, and a sanitizer build on a busy machine is slow.
constexpr std::chrono::seconds kMargin{5};

// Host functions of the kind the controllers offer: one that calls back
// into the script (so a script can nest host calls), one that reads a
// value's text.
void Offer(JsInterpreter& js) {
  js.SetGlobalFunction("call", [](const ScriptArgs& a) -> Boxed {
    const auto f = a.Ref<ScriptValue>(0);
    if (!f || !f->IsFunction()) return Boxed();
    const std::vector<Boxed> rest(a.All().begin() + 1, a.All().end());
    return f->Call(rest);
  });
  js.SetGlobalFunction("text", [](const ScriptArgs& a) -> Boxed { return Boxed(a.String(0).value_or("")); });
}

void RunScript(std::string_view source, bool asValue) {
  JsInterpreter js;
  js.SetCallBudget(kBudget);
  Offer(js);
  const auto start = std::chrono::steady_clock::now();
  try {
    if (asValue)
      (void)js.Eval(source);
    else
      js.Run(source, "fuzz.js");
    // A function the script leaves behind is called, as an event calls a
    // controller's handler.
    if (const auto f = js.GetGlobal("main"); f && f->IsFunction()) (void)f->Call({});
  } catch (const ScriptException&) {
  }
  if (std::chrono::steady_clock::now() - start > kBudget * 2 + kMargin) __builtin_trap();
  try {
    if (js.Eval("1 + 1") != Boxed(2.0)) __builtin_trap();
  } catch (const ScriptException&) {
    // The script may have replaced what the check uses or filled the heap;
    // then only a script error is allowed.
  }
}

struct Outcome {
  bool Failed = false;
  Boxed Value;
};

Outcome Expression(ExpressionEngine& engine, std::string_view text, ExpressionKind kind, bool compiled) {
  try {
    return {false, compiled ? engine.Compile(text, kind)() : engine.Interpret(text, kind)};
  } catch (const ExpressionException&) {
    return {true, Boxed()};
  }
}

void RunExpression(std::string_view text, ExpressionKind kind) {
  static ExpressionEngine* engine = [] {
    auto* e = new ExpressionEngine();
    e->SetFunction("get", [](std::span<const Boxed> a) {
      return a.empty() ? Boxed() : Boxed(static_cast<double>(a[0].ToDebugString().size()));
    });
    e->SetFunction("getBool", [](std::span<const Boxed> a) { return a.size() < 2 ? Boxed(false) : a[1]; });
    return e;
  }();
  const Outcome once = Expression(*engine, text, kind, false);
  const Outcome compiled = Expression(*engine, text, kind, true);
  if (once.Failed != compiled.Failed || !(once.Value == compiled.Value)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: RunScript(text, false); break;
    case 1: RunScript(text, true); break;
    case 2: RunExpression(text, ExpressionKind::Number); break;
    default: RunExpression(text, ExpressionKind::Value); break;
  }
  return 0;
}
