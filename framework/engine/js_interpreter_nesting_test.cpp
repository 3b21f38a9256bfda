// Scripts that re-enter themselves through the host or through Duktape's own
// native recursion, run on small thread stacks: each ends in a script error
// that names what went too deep, never in a stack overflow. Also the place
// an error names, the kind of script objects as arguments, and the cut of
// script log lines.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "framework/engine/js_interpreter.h"
#include "framework/engine/js_test_stack.h"
#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"

namespace Vessa::Extensions::Js {
namespace {

using Vessa::Testing::RunOnStack;

// An interpreter with host functions that call back into scripts: H.Text
// reads its argument as a text (so a script object's toString runs), H.Call
// and Again call the function they are given.
std::unique_ptr<JsInterpreter> HostileHost() {
  auto js = std::make_unique<JsInterpreter>();
  auto host = std::make_shared<JsType>("Test.Host");
  host->AddFunction("Text", [](const ScriptArgs& a) { return Boxed(a.String(0).value_or("")); });
  host->AddFunction("Call", [](const ScriptArgs& a) {
    auto fn = a.Ref<ScriptValue>(0);
    return fn ? fn->Call({}) : Boxed();
  });
  js->SetGlobal("H", Boxed(host));
  js->SetGlobalFunction("Again", [](const ScriptArgs& a) {
    auto fn = a.Ref<ScriptValue>(0);
    return fn ? fn->Call({}) : Boxed();
  });
  return js;
}

// The place is the outermost call's: the error raised deep down is raised
// again, with its text, at every level on the way out.
struct HostileCase {
  const char* Name;
  const char* Source;
  // Fragments the failure's text holds, in any order.
  std::vector<std::string> Fragments;
};

std::string Limit() {
  return "nested too deep (the limit is " + std::to_string(JsInterpreter::MaxHostCallNesting) + " levels";
}

std::vector<HostileCase> HostileCases() {
  return {
      {"toString calls the catalogue that reads it",
       "var o = {};\no.toString = function () { return H.Text(o); };\nH.Text(o);",
       {"RangeError: `Host.Text`: ", Limit(), "(at hostile.js:3)"}},
      {"a callback calls its host function again", "function f() { return H.Call(f); }\nH.Call(f);",
       {"RangeError: `Host.Call`: ", Limit(), "(at hostile.js:2)"}},
      {"the same through a global host function", "function g() { return Again(g); }\nAgain(g);",
       {"RangeError: `Again`: ", Limit(), "(at hostile.js:2)"}},
      {"toString calls toString inside the script",
       "var o = {};\no.toString = function () { return String(o); };\nString(o);", {"RangeError"}},
      {"a getter reads itself", "var o = { get x() { return this.x; } };\no.x;", {"RangeError"}},
      {"JSON nested past its limit", "JSON.parse(new Array(5000).join('['));", {"RangeError"}},
      {"a source nested past the compiler's limit",
       "eval(new Array(3000).join('(') + '1' + new Array(3000).join(')'));", {"RangeError"}},
      {"a pattern nested past the pattern compiler's limit",
       "new RegExp(new Array(20000).join('(') + new Array(20000).join(')'));", {"RangeError"}},
  };
}

// The failure's text; one that the time budget stopped, rather than the
// error the case is about, is marked.
std::string FailureOf(JsInterpreter& js, const char* source) {
  try {
    js.Run(source, "hostile.js");
  } catch (const ScriptException& e) {
    return e.TimedOut() ? std::string("(timed out) ") + e.what() : e.what();
  }
  return "(no failure)";
}

class HostileNesting : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileNesting, EveryCaseEndsInANamedScriptError) {
  const auto cases = HostileCases();
  std::vector<std::string> failures(cases.size());
  bool goesOn = false;
  RunOnStack(GetParam(), [&] {
    auto js = HostileHost();
    for (std::size_t i = 0; i < cases.size(); ++i) failures[i] = FailureOf(*js, cases[i].Source);
    // The interpreter is whole afterwards.
    goesOn = js->Eval("H.Text('still') + Again(function () { return 1; })") == Boxed(std::string("still1"));
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const auto& part : cases[i].Fragments)
      EXPECT_NE(failures[i].find(part), std::string::npos) << cases[i].Name << ": " << failures[i];
    EXPECT_EQ(failures[i].find("(timed out)"), std::string::npos) << cases[i].Name << ": " << failures[i];
    // The error is raised once, not wrapped again at every level it passes.
    EXPECT_EQ(failures[i].find("Error: Error"), std::string::npos) << cases[i].Name << ": " << failures[i];
  }
  EXPECT_TRUE(goesOn);
}

INSTANTIATE_TEST_SUITE_P(Stacks, HostileNesting, ::testing::Values(std::size_t{256} << 10, std::size_t{8} << 20),
                         [](const auto& info) { return std::to_string(info.param >> 10) + "KiB"; });

TEST(HostNesting, LegitimateNestingBelowTheLimitRuns) {
  bool ran = false;
  RunOnStack(std::size_t{256} << 10, [&] {
    auto js = HostileHost();
    js->Run("var depth = 0; function f() { return ++depth < " +
            std::to_string(JsInterpreter::MaxHostCallNesting) + " ? H.Call(f) : depth; }");
    ran = js->Eval("H.Call(f)") == Boxed(static_cast<double>(JsInterpreter::MaxHostCallNesting));
  });
  EXPECT_TRUE(ran);
}

TEST(HostNesting, ARoundThroughTwoInterpretersIsBoundedToo) {
  std::string failure;
  RunOnStack(std::size_t{256} << 10, [&] {
    JsInterpreter a, b;
    std::shared_ptr<ScriptValue> inA, inB;
    a.SetGlobalFunction("ToB", [&](const ScriptArgs&) { return inB->Call({}); });
    b.SetGlobalFunction("ToA", [&](const ScriptArgs&) { return inA->Call({}); });
    a.Run("function F() { return ToB(); }");
    b.Run("function G() { return ToA(); }");
    inA = a.GetGlobal("F");
    inB = b.GetGlobal("G");
    try {
      inA->Call({});
    } catch (const ScriptException& e) {
      failure = e.what();
    }
    inA.reset();
    inB.reset();
  });
  EXPECT_NE(failure.find("RangeError: `To"), std::string::npos) << failure;
  EXPECT_NE(failure.find(Limit()), std::string::npos) << failure;
}

TEST(HostErrors, NameTheScriptsOwnFileAndLine) {
  JsInterpreter js;
  js.SetGlobalFunction("Refuse", [](const ScriptArgs&) -> Boxed { throw InvalidCastException("argument 1 must be a number"); });
  try {
    js.Run("var a = 1;\n\nRefuse('x');", "level.js");
    FAIL() << "no failure";
  } catch (const ScriptException& e) {
    EXPECT_STREQ(e.what(), "Error: argument 1 must be a number (at level.js:3)");
    EXPECT_STREQ(e.Reason(), "Error: argument 1 must be a number");
  }
}

TEST(HostArguments, AScriptObjectIsAValueNotItsText) {
  JsInterpreter js;
  Boxed seen;
  std::string text;
  js.SetGlobalFunction("Take", [&](const ScriptArgs& a) {
    seen = a[0];
    text = a.String(0).value_or("(null)");
    return Boxed();
  });
  struct Case {
    const char* Source;
    const char* Text;
  } cases[] = {
      {"Take({})", "[object Object]"},
      {"Take({ toString: function () { return 'mine'; } })", "mine"},
  };
  for (const auto& c : cases) {
    seen = Boxed();
    js.Run(c.Source);
    auto value = seen.TryGetRef<ScriptValue>();
    ASSERT_TRUE(value) << c.Source;
    EXPECT_FALSE(value->IsFunction());
    EXPECT_FALSE(seen.TryGet<std::string>());
    EXPECT_EQ(text, c.Text) << c.Source;
  }
  // An object with no way to be a text: asking for its text fails as the
  // script's own String(o) would.
  EXPECT_THROW(js.Run("Take(Object.create(null))"), ScriptException);
  // Items of an array argument alike; texts and numbers stay as they are.
  js.Run("Take([{}, 'a', 1])");
  auto list = seen.TryGetRef<ObjectList>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Items.size(), 3u);
  EXPECT_TRUE((list->Items[0].TryGetRef<ScriptValue>()));
  EXPECT_EQ(list->Items[1], Boxed(std::string("a")));
  EXPECT_EQ(list->Items[2], Boxed(1.0));
}

// A nested array arrives as its text, which runs its items' toString: one
// that throws fails the call, naming the function and the script's line,
// and the function never runs on the error's text instead.
TEST(HostArguments, AToStringThatThrowsInANestedArrayFailsTheCall) {
  JsInterpreter js;
  int calls = 0;
  js.SetGlobalFunction("Take", [&](const ScriptArgs&) {
    ++calls;
    return Boxed();
  });
  js.Run("Take([[1, 2], 'a'])");
  EXPECT_EQ(calls, 1);
  try {
    js.Run("var bad = { toString: function () { throw new Error('no text'); } };\nTake([[1, bad]]);", "level.js");
    ADD_FAILURE() << "no failure";
  } catch (const ScriptException& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("`Take`"), std::string::npos) << what;
    EXPECT_NE(what.find("no text"), std::string::npos) << what;
    EXPECT_NE(what.find("level.js:2"), std::string::npos) << what;
  }
  EXPECT_EQ(calls, 1);
}

TEST(ScriptLogLines, AreCutAtFourKiBWithANote) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  struct Case {
    std::string Name;
    std::string Line;
    std::string Expected;
  } cases[] = {
      {"short", "hello", "hello"},
      {"exactly the limit", std::string(4096, 'a'), std::string(4096, 'a')},
      {"one past", std::string(4097, 'a'), std::string(4096, 'a') + " ... [cut at 4096 of 4097 bytes]"},
      {"eight MiB", std::string(8u << 20, 'b'), std::string(4096, 'b') + " ... [cut at 4096 of 8388608 bytes]"},
      // 4095 bytes, then a character across the limit: cut before it.
      {"a character across the limit", std::string(4095, 'c') + euro + "tail",
       std::string(4095, 'c') + " ... [cut at 4095 of 4102 bytes]"},
  };
  for (const auto& c : cases) EXPECT_EQ(CutScriptLogLine(c.Line), c.Expected) << c.Name;
}

}  // namespace
}  // namespace Vessa::Extensions::Js
