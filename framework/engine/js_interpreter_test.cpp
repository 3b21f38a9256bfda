#include "framework/engine/js_interpreter.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/foundation/function_context.h"
#include "framework/types/object_type.h"

namespace Vessa::Extensions::Js {
namespace {

class Probe final : public RootObject {
public:
  static const Type& StaticType() {
    static const Type type(Type::Init{"Test.Probe", TypeKind::Class});
    return type;
  }
  const Type& GetType() const override { return StaticType(); }
  int Value = 7;
};

void RegisterProbeMembers() {
  static bool done = false;
  if (done) return;
  done = true;
  JsMembers::AddProperty(
      Probe::StaticType(), "Value", [](const Boxed& self) { return Boxed(self.GetRef<Probe>()->Value); },
      [](const Boxed& self, const Boxed& v) { self.GetRef<Probe>()->Value = ScriptArgs({&v, 1}).Int(0); });
  JsMembers::AddMethod(Probe::StaticType(), "Twice", [](const Boxed& self, const ScriptArgs& args) {
    return Boxed(self.GetRef<Probe>()->Value * args.Int(0, 2));
  });
}

TEST(JsInterpreter, HostFunctionsTakeAndAnswerValues) {
  JsInterpreter js;
  std::vector<Boxed> seen;
  js.SetGlobalFunction("Host", [&](const ScriptArgs& args) {
    seen.assign(args.All().begin(), args.All().end());
    return Boxed(std::string("answer"));
  });
  EXPECT_EQ(js.Eval("Host(1.5, 'a', true, null)"), Boxed(std::string("answer")));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], Boxed(1.5));
  EXPECT_EQ(seen[1], Boxed(std::string("a")));
  EXPECT_EQ(seen[2], Boxed(true));
  EXPECT_TRUE(seen[3].IsNull());
}

TEST(JsInterpreter, HostListsArriveAsArrays) {
  JsInterpreter js;
  RegisterProbeMembers();
  auto probe = std::make_shared<Probe>();
  auto inner = std::make_shared<ObjectList>(nullptr, std::vector<Boxed>{Boxed(2.0)});
  auto list = std::make_shared<ObjectList>(
      nullptr, std::vector<Boxed>{Boxed(1.0), Boxed("a"), Boxed(), Boxed(inner), Boxed(probe)});
  js.SetGlobal("List", Boxed(list));
  EXPECT_EQ(js.Eval("Array.isArray(List) && List.length"), Boxed(5.0));
  EXPECT_EQ(js.Eval("List[0] + List[1] + List[2] + List[3][0] + List[4].Value"), Boxed(std::string("1anull27")));
  // A copy: what the script changes stays in the script.
  js.Eval("List.push(9); List[0] = 5;");
  EXPECT_EQ(list->Items.size(), 5u);
  EXPECT_EQ(list->Items[0], Boxed(1.0));

  // A list that holds itself ends in null a few levels down instead of
  // exhausting the stack.
  auto loop = std::make_shared<ObjectList>();
  loop->Items.push_back(Boxed(loop));
  js.SetGlobal("Loop", Boxed(loop));
  EXPECT_EQ(js.Eval("var d = 0, v = Loop; while (v !== null) { v = v[0]; d++; } d"), Boxed(8.0));
  loop->Items.clear();  // the cycle would outlive the test
}

TEST(JsInterpreter, FailuresBecomeScriptExceptionsAndTheInterpreterGoesOn) {
  struct Case {
    const char* Source;
    const char* MessagePart;
  };
  const Case cases[] = {
      {"throw new Error('boom')", "boom"},
      {"NoSuchFunction()", "ReferenceError"},
      {"var t = {}; t.Missing()", "TypeError"},
      {"Failing()", "host says no"},
      {"var x = ;", "SyntaxError"},
  };
  JsInterpreter js;
  js.SetGlobalFunction("Failing", [](const ScriptArgs&) -> Boxed { throw InvalidOperationException("host says no"); });
  for (const auto& c : cases) {
    try {
      js.Run(c.Source);
      ADD_FAILURE() << c.Source << " did not fail";
    } catch (const ScriptException& e) {
      EXPECT_NE(std::string(e.what()).find(c.MessagePart), std::string::npos) << c.Source << ": " << e.what();
      EXPECT_FALSE(e.TimedOut());
    }
  }
  EXPECT_EQ(js.Eval("1 + 1"), Boxed(2.0));
}

TEST(JsInterpreter, ScriptsCatchHostErrors) {
  JsInterpreter js;
  js.SetGlobalFunction("Failing", [](const ScriptArgs&) -> Boxed { throw InvalidOperationException("nope"); });
  EXPECT_EQ(js.Eval("var m; try { Failing(); } catch (e) { m = e.message; } m"), Boxed(std::string("nope")));
}

TEST(JsInterpreter, EndlessLoopIsStoppedByTheBudget) {
  JsInterpreter js;
  js.SetCallBudget(std::chrono::milliseconds(30));
  js.Run("function Spin() { while (true) { try { for (;;) {} } catch (e) {} } }");
  auto spin = js.GetGlobal("Spin");
  ASSERT_TRUE(spin);
  try {
    spin->Call({});
    ADD_FAILURE() << "the loop was not stopped";
  } catch (const ScriptException& e) {
    EXPECT_TRUE(e.TimedOut()) << e.what();
  }
  // The next call gets a fresh budget.
  EXPECT_EQ(js.Eval("'alive'"), Boxed(std::string("alive")));
}

TEST(JsInterpreter, WrappedHostObjectsKeepTheirIdentity) {
  RegisterProbeMembers();
  JsInterpreter js;
  auto probe = std::make_shared<Probe>();
  std::shared_ptr<Probe> back;
  js.SetGlobal("probe", Boxed(probe));
  js.SetGlobalFunction("Same", [&](const ScriptArgs&) { return Boxed(probe); });
  js.SetGlobalFunction("Back", [&](const ScriptArgs& args) {
    back = args.Ref<Probe>(0);
    return Boxed();
  });
  EXPECT_EQ(js.Eval("Same() === probe"), Boxed(true));
  js.Run("Back(Same())");
  EXPECT_EQ(back, probe);
  EXPECT_EQ(js.Eval("probe.Value"), Boxed(7.0));
  js.Run("probe.Value = 5");
  EXPECT_EQ(probe->Value, 5);
  EXPECT_EQ(js.Eval("probe.Twice(3)"), Boxed(15.0));
  EXPECT_EQ(js.Eval("String(probe)"), Boxed(std::string("Test.Probe")));
}

TEST(JsInterpreter, TypeReferencesCallStaticFunctionsAndConstruct) {
  RegisterProbeMembers();
  auto type = std::make_shared<JsType>("Test.Catalogue", &Probe::StaticType());
  type->AddFunction("Add", [](const ScriptArgs& a) { return Boxed(a.Number(0) + a.Number(1)); });
  type->SetConstructor([](const ScriptArgs& a) {
    auto p = std::make_shared<Probe>();
    p->Value = a.Int(0);
    return Boxed(p);
  });
  JsInterpreter js;
  js.SetGlobal("T", Boxed(type));
  EXPECT_EQ(js.Eval("T.Add(2, 3)"), Boxed(5.0));
  EXPECT_EQ(js.Eval("new T(9).Value"), Boxed(9.0));
  EXPECT_EQ(js.Eval("T.FullName"), Boxed(std::string("Test.Catalogue")));
  EXPECT_THROW(js.Run("T.Nope()"), ScriptException);
}

TEST(JsInterpreter, CompiledScriptRunsInManyInterpreters) {
  CompiledScript script("var count = 0; function Update(ctx) { count++; return count; }");
  JsInterpreter a, b;
  a.Run(script);
  b.Run(script);
  a.GetGlobal("Update")->Call({});
  a.GetGlobal("Update")->Call({});
  EXPECT_EQ(a.GetGlobalValue("count"), Boxed(2.0));
  EXPECT_EQ(b.GetGlobalValue("count"), Boxed(0.0));
  EXPECT_FALSE(a.GetGlobalValue("Missing").has_value());
  EXPECT_EQ(a.GetGlobal("Missing"), nullptr);
}

TEST(JsInterpreter, SyntaxErrorFailsTheCompile) {
  EXPECT_THROW(CompiledScript("function ("), ScriptException);
}

TEST(JsInterpreter, ScriptFunctionsHandedToTheHostCanBeCalledBack) {
  JsInterpreter js;
  std::shared_ptr<ScriptValue> kept;
  js.SetGlobalFunction("Keep", [&](const ScriptArgs& a) {
    kept = a.Ref<ScriptValue>(0);
    return Boxed();
  });
  js.Run("var seen = 0; Keep(function (x) { seen = x; return x * 2; })");
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->IsFunction());
  Boxed arg = 4.0;
  EXPECT_EQ(kept->Call({&arg, 1}), Boxed(8.0));
  EXPECT_EQ(js.GetGlobalValue("seen"), Boxed(4.0));
}

// A value the host keeps goes back to the script as the very value, an
// object (pushed by its pointer) as well as a primitive, also once the
// global it was read from holds something else and the heap was collected.
TEST(JsInterpreter, KeptValuesGoBackAsTheVeryValue) {
  JsInterpreter js;
  js.Run("var o = {}, f = function () { return 42; }, s = 'text', n = 2.5;");
  std::vector<std::pair<std::string, std::shared_ptr<ScriptValue>>> kept;
  for (const char* name : {"o", "f", "s", "n"}) kept.emplace_back(name, js.GetGlobal(name));
  js.Run("var was = { o: o, f: f, s: s, n: n }; o = f = s = n = null; Duktape.gc();");
  for (const auto& [name, value] : kept) {
    ASSERT_TRUE(value) << name;
    js.SetGlobal("back", Boxed(value));
    EXPECT_EQ(js.Eval("back === was." + name), Boxed(true)) << name;
  }
  EXPECT_EQ(kept[1].second->Call({}), Boxed(42.0));
}

TEST(JsInterpreter, ValuesOutliveTheirInterpreterSafely) {
  std::shared_ptr<ScriptValue> kept;
  {
    JsInterpreter js;
    js.Run("function F() {}");
    kept = js.GetGlobal("F");
  }
  EXPECT_THROW(kept->Call({}), InvalidOperationException);
}


// ---- hostile scripts ------------------------------------------------------------

// The message of the ScriptException `run` raises; fails the test when it
// raises none. `timedOut` receives whether the budget stopped it.
template <class F>
std::string FailureOf(F&& run, bool* timedOut = nullptr) {
  try {
    run();
  } catch (const ScriptException& e) {
    if (timedOut) *timedOut = e.TimedOut();
    return e.what();
  }
  ADD_FAILURE() << "no script failure";
  return {};
}

// Regression: reading a global went straight to the heap, unprotected and
// without a budget: a getter that threw reached the fatal handler (the
// process aborted), an endless one hung the client.
TEST(JsInterpreterHostile, GlobalsThatAreHostileGettersFailTheRead) {
  struct Case {
    const char* Getter;
    const char* MessagePart;
    bool TimedOut;
  };
  const Case cases[] = {
      {"function () { throw new Error('getter broke'); }", "getter broke", false},
      {"function () { for (;;) {} }", "execution timeout", true},
  };
  for (const auto& c : cases) {
    JsInterpreter js;
    // Only the endless getter runs under a budget: the throwing one must
    // fail by its own error however slowly the machine runs it.
    js.SetCallBudget(std::chrono::milliseconds(c.TimedOut ? 20 : 0));
    js.Run(std::string("Object.defineProperty(this, 'Update', { get: ") + c.Getter + " });");
    bool timedOut = false;
    EXPECT_NE(FailureOf([&] { js.GetGlobal("Update"); }, &timedOut).find(c.MessagePart), std::string::npos) << c.Getter;
    EXPECT_EQ(timedOut, c.TimedOut) << c.Getter;
    EXPECT_NE(FailureOf([&] { js.GetGlobalValue("Update"); }).find(c.MessagePart), std::string::npos) << c.Getter;
    js.SetCallBudget(std::chrono::milliseconds(0));
    EXPECT_EQ(js.Eval("'alive'"), Boxed(std::string("alive")));
  }
}

// Regression: the error text was read unprotected: an error whose
// "lineNumber" getter threw aborted the process.
TEST(JsInterpreterHostile, ErrorsWhoseTextCannotBeReadStillFailTheCall) {
  // Only the endless getters run under a budget: the others fail by their
  // own errors however slowly the machine runs them.
  struct Case {
    const char* Source;
    const char* MessagePart;
    bool Endless = false;
  };
  const Case cases[] = {
      {"var e = new Error('odd'); Object.defineProperty(e, 'lineNumber', { get: function () { throw 1; } }); throw e;",
       "Error: odd"},
      {"var e = new Error('slow'); Object.defineProperty(e, 'lineNumber', { get: function () { for (;;) {} } }); throw e;",
       "Error: slow", true},
      {"throw { toString: function () { throw new Error('again'); } };", "could not be read"},
      {"throw { toString: function () { for (;;) {} } };", "could not be read", true},
  };
  for (const auto& c : cases) {
    JsInterpreter js;
    js.SetCallBudget(std::chrono::milliseconds(c.Endless ? 20 : 0));
    EXPECT_NE(FailureOf([&] { js.Run(c.Source); }).find(c.MessagePart), std::string::npos) << c.Source;
    js.SetCallBudget(std::chrono::milliseconds(0));
    EXPECT_EQ(js.Eval("1 + 1"), Boxed(2.0)) << c.Source;
  }
}

// Regression: work inside the interpreter's own functions escaped the budget:
// a catastrophic regular expression ran for 14 s, a huge join took as much
// memory as it liked.
TEST(JsInterpreterHostile, NativeWorkIsBounded) {
  struct Case {
    const char* Source;
    int BudgetMs;
    std::size_t HeapLimit;
    const char* MessagePart;
    bool TimedOut;
  };
  const std::size_t MiB = std::size_t{1} << 20;
  const Case cases[] = {
      // The match's step limit, well inside the budget.
      {"/(a+)+b/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa')", 2000, 0, "regexp step limit", false},
      // Stopped by the budget: the work's own allocations, or its counted
      // comparisons, see it (which one on a busy machine depends on where
      // the time runs out, so the message is not checked).
      // The join: no cap needed.
      {"new Array(2e8).join('x').length", 30, 0, "", true},
      // Sorting compares natively, without allocating (64 s unchecked).
      {"new Array(1e6).sort().length", 30, 0, "", true},
      // A pattern compared at every position: hours unchecked.
      {"var s = 'a'.repeat(1 << 21), p = 'a'.repeat(1 << 16) + 'b'; s.indexOf(p)", 30, 0, "", true},
      {"'a'.repeat(1 << 21).split('a'.repeat(1 << 16) + 'b').length", 30, 0, "", true},
      // The cap, well inside the budget.
      {"'x'.repeat(1e9).length", 2000, 4 * MiB, "alloc failed", false},
      {"var keep = []; for (;;) keep.push([keep.length]);", 5000, 1 * MiB, "alloc failed", false},
  };
  for (const auto& c : cases) {
    JsInterpreter js;
    js.SetCallBudget(std::chrono::milliseconds(c.BudgetMs));
    js.SetHeapLimit(c.HeapLimit);
    bool timedOut = !c.TimedOut;
    EXPECT_NE(FailureOf([&] { js.Eval(c.Source); }, &timedOut).find(c.MessagePart), std::string::npos) << c.Source;
    EXPECT_EQ(timedOut, c.TimedOut) << c.Source;
    // The heap is usable again once the script's garbage is gone.
    js.Run("keep = null;");
    EXPECT_EQ(js.Eval("[1, 2, 3].join('-')"), Boxed(std::string("1-2-3"))) << c.Source;
    if (c.HeapLimit > 0) {
      EXPECT_LE(js.HeapUsed(), c.HeapLimit) << c.Source;
    }
  }
}

TEST(JsInterpreterHostile, HostFunctionsFailCleanlyWhenTheHeapIsFull) {
  // Unbudgeted: the calls fail on the heap's limit, however slowly the
  // machine copies the text.
  JsInterpreter js;
  js.SetCallBudget(std::chrono::milliseconds(0));
  const std::string big(std::size_t{1} << 20, 'z');
  js.SetGlobalFunction("Big", [&](const ScriptArgs&) { return Boxed(big); });
  js.SetHeapLimit(js.HeapUsed() + (std::size_t{1} << 19));
  EXPECT_NE(FailureOf([&] { js.Eval("Big().length"); }).find("alloc"), std::string::npos);
  EXPECT_NE(FailureOf([&] { js.SetGlobal("Huge", Boxed(big)); }).find("alloc"), std::string::npos);
  js.SetHeapLimit(0);
  EXPECT_EQ(js.Eval("Big().length"), Boxed(static_cast<double>(big.size())));
}

// Regression: every host object that reached a script stayed alive in the
// wrapper cache until 4096 of them had gathered, a fresh event context per
// tick among them.
TEST(JsInterpreterHostile, WrappersKeepABoundedNumberOfHostObjectsAlive) {
  RegisterProbeMembers();
  JsInterpreter js;
  js.Run("var seen = 0; function Take(p) { seen += p.Value; }");
  auto take = js.GetGlobal("Take");
  std::weak_ptr<Probe> first;
  for (int i = 0; i < 1000; ++i) {
    auto p = std::make_shared<Probe>();
    if (i == 0) first = p;
    const Boxed arg(p);
    take->Call({&arg, 1});
  }
  EXPECT_EQ(js.GetGlobalValue("seen"), Boxed(7000.0));
  EXPECT_LE(js.CachedWrapperCount(), 256u);
  EXPECT_TRUE(first.expired());
  // A wrapper the script keeps keeps its object, cached or not.
  auto kept = std::make_shared<Probe>();
  kept->Value = 3;
  js.SetGlobal("held", Boxed(kept));
  std::weak_ptr<Probe> weak = kept;
  kept.reset();
  for (int i = 0; i < 300; ++i) js.SetGlobal("other", Boxed(std::make_shared<Probe>()));
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(js.Eval("held.Value"), Boxed(3.0));
}

// The most recent 256 host objects keep their wrapper; an older one gets a
// new wrapper while the old one still reaches it; a wrapper a script emptied
// by running its finalizer by hand stands for its object no more.
TEST(JsInterpreterHostile, RecentHostObjectsKeepTheirWrapper) {
  RegisterProbeMembers();
  JsInterpreter js;
  js.Run("var seen = []; function Take(p) { seen.push(p); }"
         "function Same(i, p) { return seen[i] === p && p.Value === i; }");
  auto take = js.GetGlobal("Take");
  auto same = js.GetGlobal("Same");
  std::vector<std::shared_ptr<Probe>> probes;
  for (int i = 0; i < 600; ++i) {
    probes.push_back(std::make_shared<Probe>());
    probes.back()->Value = i;
    const Boxed arg(probes.back());
    take->Call({&arg, 1});
  }
  EXPECT_EQ(js.CachedWrapperCount(), 256u);
  auto isSame = [&](int i) {
    const Boxed args[] = {Boxed(static_cast<double>(i)), Boxed(probes[static_cast<std::size_t>(i)])};
    return same->Call(args);
  };
  // The recent ones first: an old one takes a slot of its own again.
  for (int i : {599, 450, 344}) EXPECT_EQ(isSame(i), Boxed(true)) << i;
  for (int i : {343, 0}) EXPECT_EQ(isSame(i), Boxed(false)) << i;
  EXPECT_EQ(js.Eval("seen[0].Value + seen[343].Value"), Boxed(343.0));
  EXPECT_EQ(js.CachedWrapperCount(), 256u);

  js.Run("Duktape.fin(seen[599])(seen[599]);");
  EXPECT_EQ(isSame(599), Boxed(false));
  js.Run("seen[599] = null;");
  js.SetGlobal("again", Boxed(probes[599]));
  EXPECT_EQ(js.Eval("again.Value"), Boxed(599.0));
  js.SetGlobal("twice", Boxed(probes[599]));
  EXPECT_EQ(js.Eval("again === twice"), Boxed(true));
  EXPECT_LE(js.CachedWrapperCount(), 256u);
}

// Regression: an object made with a wrapper (or a host function) as its
// prototype inherited the wrapper's finalizer and, when collected, freed what
// the wrapper owned: the wrapper then read freed memory.
TEST(JsInterpreterHostile, ObjectsInheritingFromWrappersFreeNothingOfTheirs) {
  RegisterProbeMembers();
  JsInterpreter js;
  auto probe = std::make_shared<Probe>();
  js.SetGlobal("probe", Boxed(probe));
  js.SetGlobalFunction("Host", [](const ScriptArgs&) { return Boxed(std::string("host")); });
  js.Run("(function () { var a = Object.create(probe), b = Object.create(Host); a = b = null; })();"
         "Duktape.gc();");
  EXPECT_EQ(js.Eval("probe.Value"), Boxed(7.0));
  EXPECT_EQ(js.Eval("Host()"), Boxed(std::string("host")));
  EXPECT_EQ(probe.use_count(), 2);  // here and in the wrapper
  // Such an object stands for the wrapper's host object, as its members see
  // it and as the host gets it, however far down the chain.
  EXPECT_EQ(js.Eval("Object.create(Object.create(probe)).Twice(2)"), Boxed(14.0));
  EXPECT_EQ(js.Eval("Object.create(probe)"), Boxed(probe));
  EXPECT_EQ(js.Eval("Object.create({})"), Boxed(std::string("[object Object]")));
}

// A script's own finalizer runs when the heap is freed; it gets no time.
TEST(JsInterpreterHostile, AnEndlessFinalizerDoesNotHangTheDestruction) {
  auto js = std::make_unique<JsInterpreter>();
  js->Run("var held = {}; Duktape.fin(held, function () { for (;;) {} });");
  js.reset();
  SUCCEED();
}

}  // namespace
}  // namespace Vessa::Extensions::Js
