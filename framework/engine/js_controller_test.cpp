/*
 * Drives script controllers end to end: scripts go into configuration tables as raw text,
 * JsControllerManager turns them into controllers, and the tests call those controllers and read
 * the outcome from the interpreter's globals or from the recorded log. Much of the state is
 * process-wide (the program cache, the shared environment, the type registry, the default call
 * budget), so the fixture clears the cache and swaps the data layer around each test. Tests that
 * construct a JsController directly bypass the data store and the cache. The tests at the end
 * cover the pool of native controllers and the generic object pool, with no script involved.
 */
#include "framework/engine/js_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "framework/engine/engine_test_support.h"
#include "framework/engine/platform_catalogues.h"
#include "framework/engine/platform_formatters.h"
#include "framework/engine/script_types.h"
#include "framework/data/data_storage.h"
#include "framework/types/object_type.h"
#include "framework/types/type_family.h"

namespace Vessa::Extensions {
namespace {

using Tessel::EngineLogLevel;
namespace C = Vessa::Controlling;

// The key is what a script reads as ctx.EventKey. Each call makes a new context, so an argument
// set on one is not seen through another.
FunctionContextPtr Ctx(std::string key = "Event") { return std::make_shared<FunctionContext>(std::move(key)); }

// Scripts live where the client keeps them: as raw texts of configuration
// tables, in a data layer pushed for each test.
class JsControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Does its work once per process, so the shared environment outlives the single test and
    // whatever a test adds to it stays there.
    JsControllerManager::Initialize();
    // Programs are cached by name and a cached one wins over the table's text, so a name used by
    // an earlier test would otherwise bring back that test's script.
    JsControllerManager::ClearPrograms();
    DataStorage::PushDataLayer();
  }
  // Undoes exactly one push. A derived fixture that overrides SetUp has to call the base version,
  // or this would pop a layer the test did not push.
  void TearDown() override {
    DataStorage::PopDataLayer();
    JsControllerManager::ClearPrograms();
  }
  // A table named `name` whose raw entries are `texts` (a null one is an
  // entry without text).
  static void AddTable(const std::string& name, std::vector<NullableString> texts) {
    // The table answers to both names: a test that adds "Texts" can also ask for "Texts.Table".
    auto table = std::make_shared<DataCollection>(name, name + ".Table");
    int i = 0;
    // Rows are named by position, Row0, Row1 and so on, which scripts can read back as the entry's
    // Name. The texts are moved out, so the parameter is used up here.
    for (auto& t : texts) table->AddRawData(std::make_shared<RawStringData>("Row" + std::to_string(i++), std::move(t)));
    // Override lets a test add the same name twice; the tests on caching and on a corrected script
    // replace a table this way.
    DataStorage::AddCollection(table, DataConflictMode::Override);
  }
  // The script becomes Row0 of a one-row table, the entry JsControllerManager::GetController
  // reads.
  static void AddScript(const std::string& name, std::string text) { AddTable(name, {std::move(text)}); }
  // Null when the manager gives none and also when the result is some other kind of controller, so
  // callers assert before they use it.
  std::shared_ptr<JsController> Get(const std::string& name) {
    return std::dynamic_pointer_cast<JsController>(JsControllerManager::GetController(name));
  }
  // gtest builds a new fixture object per test, so each test has its own recorder; tests that loop
  // over cases clear it themselves between cases.
  Tessel::Testing::LogRecorder log_;
};

// Every handler appends to one script array, so a single joined string checks which functions ran,
// in what order, and what each saw of its context.
TEST_F(JsControllerTest, ScriptFunctionsRunWithTheEventContext) {
  AddScript("Tutorial",
      "var seen = [];"
      "function Start(ctx) { seen.push('Start:' + ctx.EventKey); }"
      "function Enter(ctx) { seen.push('Enter:' + ctx.GetArgument('level')); }"
      "function Update(ctx) { seen.push('Update'); }"
      "function Exit(ctx) { seen.push('Exit'); }"
      "function Stop(ctx) { seen.push('Stop'); }"
      "function DoAction(ctx) { seen.push('DoAction:' + ctx.EventKey); }");
  auto c = Get("Tutorial");
  ASSERT_TRUE(c);
  auto ctx = Ctx("Go");
  ctx->SetArgument("level", Boxed(std::string("L3")));
  c->Start(ctx);
  c->Enter(ctx);
  c->Update(ctx);
  // A different context from the other calls: its key in the result shows that the script gets the
  // context of this very call, not one kept from Start.
  c->DoAction(Ctx("Vavovi.Functions.OnPlayerLogin"));
  c->Exit(ctx);
  c->Stop(ctx);
  EXPECT_EQ(c->Engine().Eval("seen.join(',')"),
            Boxed(std::string("Start:Go,Enter:L3,Update,DoAction:Vavovi.Functions.OnPlayerLogin,Exit,Stop")));
}

TEST_F(JsControllerTest, MissingFunctionsDoNothingAndLookupsGiveNone) {
  AddScript("OnlyAction", "var n = 0; function DoAction(ctx) { n++; } function GetStateMachine(n) { return 1; }");
  auto c = Get("OnlyAction");
  ASSERT_TRUE(c);
  auto ctx = Ctx();
  c->Start(ctx);
  c->Stop(ctx);
  c->Enter(ctx);
  c->Exit(ctx);
  c->Update(ctx);
  c->DoAction(ctx);
  // Script numbers come back as doubles, hence 1.0. The value also shows that none of the five
  // calls before DoAction fell through to it.
  EXPECT_EQ(c->Engine().GetGlobalValue("n"), Boxed(1.0));
  EXPECT_EQ(c->GetController("x"), nullptr);
  EXPECT_EQ(c->GetTrigger("x"), nullptr);
  EXPECT_EQ(c->GetState("x"), nullptr);
  EXPECT_EQ(c->GetStateMachine("x"), nullptr);  // "GetStateMachine" is not "StateStateManager"
  // A function the script does not define is a normal case, not a failure, so neither the events
  // nor the lookups may log anything.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(JsControllerTest, FailingScriptsAreStoppedAndLoggedWithTheControllerName) {
  // Only the endless loop runs under a time budget: the other scripts fail
  // on their own, and a budget would fail them on a slow or loaded machine
  // with a time-out instead (the 8 MiB text takes what it takes).
  struct Case {
    const char* Update;
    // Has to occur in exactly one log line, so a failure reported twice fails the case too.
    const char* Expected;
    // Null when the message is short enough to be logged whole; the check for the cut note is then
    // skipped.
    const char* Cut = nullptr;
    // Zero means no time limit.
    std::chrono::milliseconds Budget{0};
  };
  // The length in the last case adds up like this: one character doubled 23 times is 8388608
  // bytes, "Error: " adds 7 and " (at Broken4:1)" adds 15, which makes 8388630. The 4 is the
  // case's index, so moving the case to a two-digit index would change the total.
  const Case cases[] = {
      {"throw new Error('tutorial broke');", "tutorial broke"},
      {"GetType('Vessa.VessaPlatform').NoSuchFunction(ctx);", "TypeError"},
      {"while (true) {}", "execution timeout", nullptr, std::chrono::milliseconds(50)},
      {"GetType('Vessa.Extensions.ControllerPlatform').SetTriggerEnabled(ctx, null, true);",
       "Object reference not set"},
      // An error text of 8 MiB is logged cut: "Error: " + 8 MiB + " (at Broken4:1)".
      {"var s = 'y'; for (var i = 0; i < 23; ++i) s += s; throw new Error(s);",
       "Update failed : Error: yyyy", " ... [cut at 4096 of 8388630 bytes]"},
  };
  // The default is process-wide and is put back after each build, so other tests keep their usual
  // budget.
  const std::chrono::milliseconds before = Js::JsInterpreter::DefaultCallBudget();
  int i = 0;
  for (const auto& c : cases) {
    const std::string name = "Broken" + std::to_string(i++);
    // The case's code becomes the body of Update, while DoAction stays intact; its counter later
    // shows that one failure does not disable the rest of the script.
    AddScript(name, std::string("var after = 0; function Update(ctx) { ") + c.Update +
                        " } function DoAction(ctx) { after++; }");
    // Set around the build because an interpreter takes the default when it is created. It is put
    // back before the assertion below, which could leave the test early.
    Js::JsInterpreter::SetDefaultCallBudget(c.Budget);
    auto controller = Get(name);
    Js::JsInterpreter::SetDefaultCallBudget(before);
    ASSERT_TRUE(controller) << name;
    // Drops anything logged during the build, so the counts below concern the Update call alone.
    log_.Clear();
    controller->Update(Ctx());
    EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "JsController : " + name + " : Update failed")) << c.Update;
    EXPECT_EQ(log_.Count(c.Expected), 1u) << c.Update;
    // The cut applies to the script's message; the extra 200 bytes leave room for the prefix with
    // the controller's name and operation and for the cut note.
    for (const auto& line : log_.Lines()) EXPECT_LE(line.Text.size(), 4096u + 200u) << c.Update;
    if (c.Cut) {
      EXPECT_EQ(log_.Count(c.Cut), 1u) << c.Update;
    }
    // The next call is not the time-out's: it runs unbudgeted, so a thread
    // held off the core for a while does not fail it.
    controller->Engine().SetCallBudget(std::chrono::milliseconds(0));
    controller->DoAction(Ctx());
    EXPECT_EQ(controller->Engine().GetGlobalValue("after"), Boxed(1.0)) << c.Update;
  }
}

// Regression: the script's globals were read unprotected after its
// top-level code ran: an "Update" that was a throwing getter aborted the
// process, an endless one hung it.
TEST_F(JsControllerTest, HostileGlobalsFailTheBuildOnly) {
  // Has to be in place before the controllers are built: the getters run during construction, and
  // the endless one ends only when the budget runs out.
  Js::JsInterpreter::SetDefaultCallBudget(std::chrono::milliseconds(20));
  // At the top level of a non-strict program `this` is the global object, so this defines the
  // global Update. The top-level code itself succeeds; the error comes when the controller reads
  // the property to find its function.
  AddScript("ThrowingGetter", "Object.defineProperty(this, 'Update', { get: function () { throw new Error('no'); } });");
  AddScript("EndlessGetter", "Object.defineProperty(this, 'DoAction', { get: function () { for (;;) {} } });");
  for (const char* name : {"ThrowingGetter", "EndlessGetter"}) {
    log_.Clear();
    // The constructor's exception stops in the manager, which logs it with the name and answers
    // none.
    EXPECT_EQ(Get(name), nullptr) << name;
    EXPECT_TRUE(log_.Has(EngineLogLevel::Error, std::string("controller ") + name + " failed to start")) << name;
  }
  Js::JsInterpreter::SetDefaultCallBudget(std::chrono::milliseconds(200));
}

// Regression: a failing action of a state or trigger the script built went
// out of the state machine unnamed, to whoever happened to run it (the host's
// tick, or another script's call).
TEST_F(JsControllerTest, FailingStateAndTriggerActionsNameTheController) {
  // The state and the trigger come from GetActivator, so their actions run under this controller's
  // guard, and the first argument of CreateInstance is the name that appears in the log line.
  AddScript("Tutorial.Broken",
            "var SM = GetType('Vessa.Controlling.StateMachine'), StateT = GetType('Vessa.Controlling.State');"
            "var TriggerT = GetType('Vessa.Controlling.Trigger');"
            "var machine = GetActivator(SM).CreateInstance('Steps');"
            "var states = GetActivator(StateT);"
            "machine.AddState(states.CreateInstance('First', 'k1', function (ctx) { throw new Error('enter broke'); },"
            " null, null));"
            "var trigger = GetActivator(TriggerT).CreateInstance('Tap', 'k', function (ctx) { null.x; });"
            "trigger.IsEnabled = true;"
            "var after = 0;"
            "var CP = GetType('Vessa.Extensions.ControllerPlatform');"
            "function Enter(ctx) { CP.ChangeState(ctx, machine.GetStateByName('First')); after++; }"
            "function GetTrigger(name) { return trigger; }"
            "function StateStateManager(name) { return machine; }");
  auto c = Get("Tutorial.Broken");
  ASSERT_TRUE(c);
  // Two guarded calls are nested here: Enter calls ChangeState, which runs the state's enter
  // action. The inner guard logs the error and returns, so Enter continues to after++.
  c->Enter(Ctx());
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "JsController : Tutorial.Broken : state First enter failed : Error: enter broke"));
  // The script's own call went on past the failing state.
  EXPECT_EQ(c->Engine().GetGlobalValue("after"), Boxed(1.0));
  // The failure is reported once, at the action that broke, and not again for the Enter call
  // around it.
  EXPECT_EQ(log_.Count("Enter failed"), 0u);
  // Run by the host, the trigger's failure is logged the same way.
  auto trigger = c->GetTrigger("Tap");
  ASSERT_TRUE(trigger);
  // Here the host is the direct caller with no script call around it, so the action's own guard is
  // what keeps the exception from coming out.
  EXPECT_NO_THROW(trigger->DoAction(Ctx()));
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "JsController : Tutorial.Broken : trigger Tap failed : TypeError"));
}

// Regression: a script that overran its budget cost the full budget on every
// tick for ever.
TEST_F(JsControllerTest, AScriptOverrunningItsBudgetRepeatedlyIsSwitchedOff) {
  // The counter goes up before the loop starts, so `updates` counts the calls that began,
  // including those stopped by the budget.
  AddScript("Spinner",
            "var updates = 0, actions = 0, spin = true;"
            "function Update(ctx) { updates++; while (spin) {} }"
            "function DoAction(ctx) { actions++; }");
  auto c = Get("Spinner");
  ASSERT_TRUE(c);
  // Only the spinning calls run under the short budget: a call that must
  // complete runs unbudgeted, so a thread held off the core does not make
  // it an overrun.
  const auto budgeted = [&c](std::chrono::milliseconds budget) { c->Engine().SetCallBudget(budget); };
  budgeted(std::chrono::milliseconds(5));
  // Overruns broken by a call that completes do not count together.
  c->Update(Ctx());
  c->Update(Ctx());
  budgeted(std::chrono::milliseconds(0));
  c->DoAction(Ctx());
  budgeted(std::chrono::milliseconds(5));
  c->Update(Ctx());
  c->Update(Ctx());
  // The overrun count went 1, 2, back to 0 when DoAction completed, then 1, 2 again: four overruns
  // in all, but not three in a row.
  EXPECT_FALSE(c->SwitchedOff());
  EXPECT_EQ(log_.Count("switched off"), 0u);
  // The third overrun in a row, which reaches ScriptGuard::OverrunsToSwitchOff.
  c->Update(Ctx());
  budgeted(std::chrono::milliseconds(0));
  EXPECT_TRUE(c->SwitchedOff());
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "JsController : Spinner : switched off"));
  // Nothing of the script runs any more, and nothing more is logged.
  log_.Clear();
  c->Update(Ctx());
  c->DoAction(Ctx());
  EXPECT_EQ(c->GetTrigger("x"), nullptr);
  EXPECT_TRUE(log_.Lines().empty());
  // Two calls before the completed DoAction and three after it make 5. The Update made after the
  // switch-off did not enter the script, or this would be 6.
  EXPECT_EQ(c->Engine().GetGlobalValue("updates"), Boxed(5.0));
  // Counts the call that reset the overruns; the one after the switch-off is missing although it
  // ran without a budget.
  EXPECT_EQ(c->Engine().GetGlobalValue("actions"), Boxed(1.0));
}

TEST_F(JsControllerTest, ProgramsAreParsedOnceAndControllersAreSeparate) {
  AddScript("Shared", "var count = 0, version = 1; function Update(ctx) { count++; }");
  auto a = Get("Shared");
  // A later text under the same name is not read again: the parsed program
  // stays for the rest of the process.
  AddScript("Shared", "var count = 0, version = 2;");
  auto b = Get("Shared");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // The replaced table says 2, so 1 proves that b was built from the cached program.
  EXPECT_EQ(b->Engine().GetGlobalValue("version"), Boxed(1.0));
  EXPECT_EQ(JsControllerManager::ProgramCount(), 1u);
  // The program is shared but the globals are not: each controller runs the top-level code in its
  // own interpreter, so a's count becomes 1 while b's stays 0.
  a->Update(Ctx());
  EXPECT_EQ(a->Engine().GetGlobalValue("count"), Boxed(1.0));
  EXPECT_EQ(b->Engine().GetGlobalValue("count"), Boxed(0.0));
}

TEST_F(JsControllerTest, MissingOrBrokenScriptsGiveNone) {
  AddScript("Syntax", "function (");
  AddScript("Throws", "throw new Error('top level');");
  AddScript("Empty", "");
  AddTable("NoEntries", {});
  // GetController looks at the first raw entry and does not search on, so the usable text in the
  // second row must not be picked up.
  AddTable("FirstWithoutText", {std::nullopt, NullableString("var second = 1;")});
  // An empty name is the one miss that stays quiet; the names in the table below are each logged.
  EXPECT_EQ(JsControllerManager::GetController(""), nullptr);
  EXPECT_TRUE(log_.Lines().empty());
  struct Case {
    const char* Name;
    // Absent data is a warning, while a script that is there but cannot be parsed or run is an
    // error.
    EngineLogLevel Level;
    const char* Logged;
  };
  const Case cases[] = {
      {"Absent", EngineLogLevel::Warning, "no script Absent"},
      {"../Absent", EngineLogLevel::Warning, "no script ../Absent"},
      {"Empty", EngineLogLevel::Warning, "no script Empty"},
      {"NoEntries", EngineLogLevel::Warning, "no script NoEntries"},
      {"FirstWithoutText", EngineLogLevel::Warning, "no script FirstWithoutText"},
      {"Syntax", EngineLogLevel::Error, "script Syntax does not parse"},
      {"Throws", EngineLogLevel::Error, "controller Throws failed to start"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    EXPECT_EQ(Get(c.Name), nullptr) << c.Name;
    EXPECT_TRUE(log_.Has(c.Level, c.Logged)) << c.Name;
  }
  // Nothing is cached for a script that does not parse: fixed data is read.
  AddScript("Syntax", "var fixed = true;");
  EXPECT_TRUE(Get("Syntax"));
}

TEST_F(JsControllerTest, TheDataStoreBuildsControllersFromRawTexts) {
  AddTable("Level.Controller", {std::nullopt, NullableString("var fromData = 'second';")});
  // Every raw entry is offered in turn; the first that builds a controller
  // wins, and one without text is passed over quietly.
  auto viaStore = DataStorage::GetObject<C::Controller>("Level.Controller");
  auto js = std::dynamic_pointer_cast<JsController>(viaStore);
  ASSERT_TRUE(js);
  EXPECT_EQ(js->Engine().GetGlobalValue("fromData"), Boxed(std::string("second")));
  // Building through the data store gives the same shared environment as asking the manager, so
  // scripts see the same types either way.
  EXPECT_EQ(js->Environment(), JsControllerManager::Environment());
  // The same raw entries reached by the table's second name, through the overload that takes the
  // type at run time and answers a boxed value.
  EXPECT_TRUE(DataStorage::GetObject("Level.Controller.Table", &C::Controller::StaticType()).TryGetRef<JsController>());
  // Asked through the data store, a missing table is not worth a log line, unlike in
  // JsControllerManager::GetController, which warns.
  EXPECT_EQ(DataStorage::GetObject<C::Controller>("Missing.Controller"), nullptr);
  EXPECT_TRUE(log_.Lines().empty());

  // These two requests must come before "Loose" is parsed: once a program is cached under the
  // name, missing data no longer gives none.
  EXPECT_EQ(JsControllerManager::CreateController("Loose", nullptr), nullptr);
  EXPECT_EQ(JsControllerManager::CreateController("Loose", std::make_shared<RawStringData>("r", std::nullopt)), nullptr);
  auto loose = JsControllerManager::CreateController("Loose", std::make_shared<RawStringData>("r", "var l = 1;"));
  EXPECT_TRUE(loose);
  // The program cached under the name answers, whatever the entry holds.
  EXPECT_TRUE(JsControllerManager::CreateController("Loose", nullptr));
}

// Regression: a script whose top-level code asks the data store for its own
// controller recursed until the stack ran out.
TEST_F(JsControllerTest, AScriptAskingForItselfIsStopped) {
  // Each level's top-level code asks for the next, so the builds pile up inside one another. With
  // sixteen open, the next request gets none; the innermost `inner` is therefore null, and the
  // levels above finish with a controller in theirs.
  AddScript("Mirror",
            "var D = GetType('Vessa.DataStorage'), C = GetType('Vessa.Controlling.Controller');"
            "var inner = D.GetObject('Mirror', C);");
  auto c = Get("Mirror");
  ASSERT_TRUE(c);
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "controllers nested too deep"));
  // The innermost answered none; every level above it was built.
  EXPECT_TRUE(c->Engine().GetGlobalValue("inner")->TryGetRef<JsController>());
}

// The script reads a plain global, so a change made on the host side has to reach the interpreter
// before the next call. The first check also shows that a new controller starts enabled.
TEST_F(JsControllerTest, IsEnabledFollowsTheController) {
  AddScript("Enabled", "var seen; function Update(ctx) { seen = IsEnabled; }");
  auto c = Get("Enabled");
  c->Update(Ctx());
  EXPECT_EQ(c->Engine().GetGlobalValue("seen"), Boxed(true));
  c->IsEnabled(false);
  c->Update(Ctx());
  EXPECT_EQ(c->Engine().GetGlobalValue("seen"), Boxed(false));
}

TEST_F(JsControllerTest, ControllerGlobalsReplaceEnvironmentEntries) {
  auto env = std::make_shared<JsEnvironment>();
  // Takes a name the controller defines itself. If the environment's entry won, typeof would give
  // "string", and the script could no longer look up types.
  env->AddValue("GetType", Boxed(std::string("shadow")));
  env->AddValue("Greeting", Boxed(std::string("hi")));
  env->AddDelegate("Twice", [](const Js::ScriptArgs& a) { return Boxed(a.Number(0) * 2); });
  JsController c(env, "var t = typeof GetType; var g = Greeting; var d = Twice(4);");
  EXPECT_EQ(c.Engine().GetGlobalValue("t"), Boxed(std::string("function")));
  EXPECT_EQ(c.Engine().GetGlobalValue("g"), Boxed(std::string("hi")));
  EXPECT_EQ(c.Engine().GetGlobalValue("d"), Boxed(8.0));
}

TEST_F(JsControllerTest, LookupsCountOnlyHostObjectsOfTheAskedType) {
  // The lookups answer with a plain script object, a number or a host object of the wrong type.
  // Each of these must count as none rather than as an error.
  AddScript("Lookups",
            "var Machine = GetType('Vessa.Controlling.StateMachine');"
            "var machine = new Machine('m');"
            "var other = JsSelf;"
            "function GetController(name) { return name == 'self' ? other : {}; }"
            "function StateStateManager(name) { return name == 'main' ? machine : 7; }"
            "function GetTrigger(name) { return machine; }");
  auto env = JsControllerManager::Environment();
  auto holder = std::make_shared<JsController>("var unused = 0;");
  // Added before Get, because the script reads JsSelf in its top-level code and values are copied
  // into the interpreter's globals, not looked up later.
  env->AddValue("JsSelf", Boxed(std::static_pointer_cast<C::Controller>(holder)));
  auto c = Get("Lookups");
  ASSERT_TRUE(c);
  // The very object the host put in comes back, not a copy or a wrapper.
  EXPECT_EQ(c->GetController("self"), holder);
  EXPECT_EQ(c->GetController("object"), nullptr);
  auto m = c->GetStateMachine("main");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Key(), NullableString("m"));
  EXPECT_EQ(c->GetStateMachine("number"), nullptr);
  EXPECT_EQ(c->GetTrigger("x"), nullptr);  // a machine is not a trigger
}

TEST_F(JsControllerTest, ScriptsBuildStateMachinesThroughActivators) {
  // Next follows the order in which states were added: Enter selects First, and ChangeToNextState
  // then moves to Second. Second's action records the event key instead of its own name.
  AddScript("Machine",
            "var CP = GetType('Vessa.Extensions.ControllerPlatform');"
            "var SM = GetType('Vessa.Controlling.StateMachine');"
            "var StateT = GetType('Vessa.Controlling.State');"
            "var entered = [];"
            "var machine = GetActivator(SM).CreateInstance('Tutorial');"
            "var states = GetActivator(StateT);"
            "machine.AddState(states.CreateInstance('First', 'k1', function (ctx) { entered.push('First'); }, null, null));"
            "machine.AddState(states.CreateInstance('Second', 'k2', function (ctx) { entered.push(ctx.EventKey); }, null, "
            "null));"
            "function Enter(ctx) { CP.ChangeState(ctx, machine.GetStateByName('First')); }"
            "function DoAction(ctx) { CP.ChangeToNextState(ctx, machine); }"
            "function StateStateManager(name) { return machine; }");
  auto c = Get("Machine");
  ASSERT_TRUE(c);
  c->Enter(Ctx("Enter"));
  c->DoAction(Ctx("Next"));
  // "Next" is the key of the context given to DoAction, so the context travels from the host
  // through the script and the platform call into the state's action.
  EXPECT_EQ(c->Engine().Eval("entered.join(',')"), Boxed(std::string("First,Next")));
  auto machine = c->GetStateMachine("any");
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->CurrentState()->Name(), NullableString("Second"));
  EXPECT_EQ(log_.Count(" change to next state : Second"), 1u);
}

TEST_F(JsControllerTest, ActivatorsPreferTheControllersOwnAndReuseDefaults) {
  JsController c(JsControllerManager::Environment(), "var x = 0;");
  // States have a special activator, needed because their actions are script functions; the plain
  // DefaultActivator serves types without one.
  auto state = c.GetActivator(ScriptTypes::State());
  EXPECT_TRUE(state.TryGetRef<StateActivator>());
  auto first = c.GetActivator(ScriptTypes::StateMachine());
  // The first request found no activator for state machines and stored the default it made, so the
  // second gets that same object.
  auto again = c.GetActivator(ScriptTypes::StateMachine());
  EXPECT_TRUE(first.TryGetRef<DefaultActivator>());
  EXPECT_EQ(first, again);
  EXPECT_THROW(c.GetActivator(nullptr), ArgumentNullException);
}

// A type only the type registry knows: scripts reach it by full name, alias
// or key.
class ScriptRecord final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  int Level = 0;
};
VESSA_DEFINE_TYPE(ScriptRecord, "Test.Scripts.ScriptRecord", nullptr)
class AbstractRecord : public RootObject {
public:
  VESSA_DECLARE_TYPE()
};
// Scripts can look this type up like any other, but constructing it has to fail; a test below
// relies on both.
VESSA_DEFINE_ABSTRACT_TYPE(AbstractRecord, "Test.Scripts.AbstractRecord", nullptr)
constexpr const char* kRecordKey = "5d0c3a52-8a0e-4c51-9a43-0d7f7c1e6a21";

void RegisterScriptRecords() {
  // The registry lasts for the process while SetUp runs for each test; the static local makes the
  // registration happen once, on first use.
  static const bool done = [] {
    auto family = std::make_shared<TypeFamily>(std::string("0b9e0f4e-4a55-4d0e-b0f7-3f1f0c9a7d10"),
                                               std::string("Test.Scripts"));
    family->RegisterClassType(&ScriptRecord::StaticType(), std::string(kRecordKey), std::string("Test.RecordAlias"));
    ObjectType::RegisterFamily(family);
    // Registered without a family, key or alias, so the tests ask for it by its full name.
    ObjectType::RegisterClassType(&AbstractRecord::StaticType());
    return true;
  }();
  (void)done;
}

class ScriptGetTypeTest : public JsControllerTest {
protected:
  void SetUp() override {
    JsControllerTest::SetUp();
    RegisterScriptRecords();
  }
  // Evaluates `expr` in a controller built with the shared environment and
  // in one built without any.
  static std::pair<Boxed, Boxed> Both(const std::string& expr) {
    JsController with(JsControllerManager::Environment(), "var unused;");
    JsController without("var unused;");
    return {with.Engine().Eval(expr), without.Engine().Eval(expr)};
  }
};

TEST_F(ScriptGetTypeTest, NamesTheRegistryKnowsGiveTheirHostType) {
  struct Case {
    const char* Expr;
    Boxed Expected;
  };
  // The === rows require one shared reference object however the type was named. The rest fix the
  // edges: matching is by case and over the full length, so a trailing NUL character makes a
  // different name, and a number is not turned into a name. A miss is null, not an error.
  const Case cases[] = {
      {"GetType('Test.Scripts.ScriptRecord').FullName", Boxed(std::string("Test.Scripts.ScriptRecord"))},
      {"GetType('Test.RecordAlias') === GetType('Test.Scripts.ScriptRecord')", Boxed(true)},
      {"GetType('5d0c3a52-8a0e-4c51-9a43-0d7f7c1e6a21') === GetType('Test.Scripts.ScriptRecord')", Boxed(true)},
      {"GetType('Test.Scripts.Missing')", Boxed()},
      {"GetType('')", Boxed()},
      {"GetType()", Boxed()},
      {"GetType(null)", Boxed()},
      {"GetType(42)", Boxed()},
      {"GetType('Test.Scripts.ScriptRecord\\u0000')", Boxed()},
      {"GetType('test.scripts.scriptrecord')", Boxed()},
  };
  for (const auto& c : cases) {
    auto [with, without] = Both(c.Expr);
    EXPECT_EQ(with, c.Expected) << c.Expr;
    EXPECT_EQ(without, c.Expected) << c.Expr;
  }
}

TEST_F(ScriptGetTypeTest, RegistryTypesConstructWhenTheyCan) {
  // With no environment, both the type and its activator come from the fallbacks: the type
  // registry and a DefaultActivator kept by the controller. The script catches the error of
  // constructing the abstract type itself, so the top-level code still completes.
  JsController c("var R = GetType('Test.Scripts.ScriptRecord'); var made = new R();"
                 "var act = GetActivator(R).CreateInstance();"
                 "var A = GetType('Test.Scripts.AbstractRecord'); var failure = '';"
                 "try { new A(); } catch (e) { failure = String(e); }");
  auto made = c.Engine().GetGlobalValue("made");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->TryGetRef<ScriptRecord>());
  EXPECT_TRUE(c.Engine().GetGlobalValue("act")->TryGetRef<ScriptRecord>());
  EXPECT_NE(c.Engine().GetGlobalValue("failure")->ToDebugString().find("cannot be constructed"), std::string::npos);
}

TEST_F(ScriptGetTypeTest, TheEnvironmentAnswersBeforeTheRegistry) {
  auto env = std::make_shared<JsEnvironment>();
  auto own = std::make_shared<Js::JsType>("Test.Scripts.Own");
  own->AddFunction("Who", [](const Js::ScriptArgs&) { return Boxed(std::string("environment")); });
  // Puts an unrelated type under a name the registry also knows; Who() exists on this one alone,
  // so the call shows which of the two was found.
  env->AddType(own, "Test.Scripts.ScriptRecord");
  // The name is just the lookup key: the type found under it still reports its own FullName.
  env->AddType<ScriptRecord>("Test.Scripts.Renamed");
  JsController c(env, "var who = GetType('Test.Scripts.ScriptRecord').Who();"
                      "var renamed = GetType('Test.Scripts.Renamed').FullName;");
  EXPECT_EQ(c.Engine().GetGlobalValue("who"), Boxed(std::string("environment")));
  EXPECT_EQ(c.Engine().GetGlobalValue("renamed"), Boxed(std::string("Test.Scripts.ScriptRecord")));
  // The environment has no entry for the alias yet, so the answer comes from the registry, as the
  // same reference object that ScriptTypes gives.
  EXPECT_EQ(env->GetType("Test.RecordAlias"), ScriptTypes::TypeReference(ScriptRecord::StaticType()));
  EXPECT_THROW(env->AddType<ScriptRecord>(""), ArgumentNullException);
  auto* info = ObjectType::GetClassTypeInfo(&ScriptRecord::StaticType());
  ASSERT_TRUE(info);
  env->AddType(*info);
  // The alias now has an entry of its own, added under the registration's name. The answer must
  // not differ from the earlier one that came through the registry.
  EXPECT_EQ(env->GetType("Test.RecordAlias"), ScriptTypes::TypeReference(ScriptRecord::StaticType()));
}

TEST_F(ScriptGetTypeTest, TheSharedEnvironmentNamesTheFrameworkTypes) {
  for (const char* name : {"Vessa.DataStorage", "Vessa.Controlling.TriggerCollection", "Vessa.Controlling.Trigger",
                           "Vessa.Controlling.StateMachine", "Vessa.Controlling.State",
                           "Vessa.Extensions.ControllerPlatform", "Vessa.Extensions.Tessel.TesselPlatform",
                           "Vessa.VessaPlatform"}) {
    auto type = JsControllerManager::Environment()->GetType(name);
    ASSERT_TRUE(type) << name;
    EXPECT_EQ(type->FullName(), name);
  }
  // GetType falls back to the registry, so none here means that neither place knows the name.
  EXPECT_EQ(JsControllerManager::Environment()->GetType("Vessa.Extensions.SystemPlatform"), nullptr);
}

TEST_F(ScriptGetTypeTest, CataloguesFoundThroughTheRegistryKeepTheirFunctions) {
  // A controller without an environment reaches a catalogue only through
  // its registrar's registration.
  ControllerPlatformFormatter controllerFormatter;
  Tessel::TesselPlatformFormatter tesselFormatter;
  VessaPlatformFormatter vessaFormatter;
  // typeof gives "undefined" for a missing member instead of failing, so a lost function shows up
  // as a mismatch printed with its expression.
  for (const char* expr : {"typeof GetType('Vessa.Extensions.ControllerPlatform').ChangeToPrevisouState",
                           "typeof GetType('Vessa.Extensions.Tessel.TesselPlatform').GetMyGameObject",
                           "typeof GetType('Vessa.VessaPlatform').LogWarning"}) {
    JsController c("var unused;");
    EXPECT_EQ(c.Engine().Eval(expr), Boxed(std::string("function"))) << expr;
  }
  // Goes one step further than typeof: the function found through the registry is called, and its
  // text reaches the log with "(script)" in front.
  JsController c("function Update(ctx) { GetType('Vessa.VessaPlatform').LogInfo(ctx, 'through the registry'); }");
  c.Update(Ctx());
  EXPECT_TRUE(log_.Has(EngineLogLevel::Log, "(script)through the registry"));
}

TEST_F(JsControllerTest, ScriptsReadTheDataStore) {
  auto record = std::make_shared<ScriptRecord>();
  // Needed here because this test uses the base fixture, whose SetUp does not register the record
  // types.
  RegisterScriptRecords();
  // Stored under a key and an id; the script finds the one record by either.
  DataStorage::AddDefaultObject<ScriptRecord>("script-record", "SR1", record, DataConflictMode::Override);
  AddTable("Texts", {NullableString("first text"), std::nullopt});
  // In rawText the parts are the row count, the first row's name and text, and the second row's
  // missing text, which reads as null. Setting raws[0] to null changes just the script's array:
  // the second GetRawData still finds the first text.
  JsController c(JsControllerManager::Environment(),
                 "var D = GetType('Vessa.DataStorage'), R = GetType('Test.Scripts.ScriptRecord');"
                 "var found = D.GetObject('script-record', R), byId = D.GetObject('SR1', R);"
                 "var emptyKey = D.GetObject('', R), missing = D.GetObject('nobody', R);"
                 "var noType = ''; try { D.GetObject('script-record', 'Test.Scripts.ScriptRecord'); }"
                 "  catch (e) { noType = String(e); }"
                 "var raws = D.GetRawData('Texts');"
                 "var rawText = raws.length + ':' + raws[0].Name + ':' + raws[0].Data + ':' + raws[1].Data;"
                 "raws[0] = null;"
                 "var again = D.GetRawData('Texts.Table')[0].Data;"
                 "var noTable = D.GetRawData('NoSuchTable');");
  auto& e = c.Engine();
  EXPECT_EQ(e.GetGlobalValue("found")->TryGetRef<ScriptRecord>(), record);
  EXPECT_EQ(e.GetGlobalValue("byId")->TryGetRef<ScriptRecord>(), record);
  EXPECT_EQ(e.GetGlobalValue("emptyKey"), Boxed());
  EXPECT_EQ(e.GetGlobalValue("missing"), Boxed());
  // A type's name given as a string is not a type reference and counts as a missing argument, so
  // the call fails instead of looking the name up.
  EXPECT_NE(e.GetGlobalValue("noType")->ToDebugString().find(ErrorMessages::ArgumentNull), std::string::npos);
  EXPECT_EQ(e.GetGlobalValue("rawText"), Boxed(std::string("2:Row0:first text:null")));
  EXPECT_EQ(e.GetGlobalValue("again"), Boxed(std::string("first text")));
  EXPECT_EQ(e.GetGlobalValue("noTable"), Boxed());
}

class NativeController : public C::Controller {
public:
  VESSA_DECLARE_TYPE()
};
// Is a NativeController in C++ but has a type of its own, which is what the pool compares.
class DerivedController final : public NativeController {
public:
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(NativeController, "Test.NativeController", &Vessa::Controlling::Controller::StaticType())
VESSA_DEFINE_TYPE(DerivedController, "Test.DerivedController", &NativeController::StaticType())

TEST(ControllerManager, PoolsByNameAndExactType) {
  // The pools are static, and registering a name twice is an error, so leftovers would break the
  // registration below, for example when the test is repeated in one process.
  ControllerManager::Clear();
  EXPECT_THROW(ControllerManager::RegisterController<NativeController>(""), ArgumentNullException);
  ControllerManager::RegisterController<NativeController>("Native");
  EXPECT_THROW(ControllerManager::RegisterController<NativeController>("Native"), DuplicateKeyException);
  EXPECT_EQ(ControllerManager::GetController("Unknown"), nullptr);
  auto a = ControllerManager::GetController("Native");
  ASSERT_TRUE(a);
  ControllerManager::RecycleController(a);
  EXPECT_EQ(ControllerManager::GetController("Native"), a);
  ControllerManager::RecycleController(std::make_shared<DerivedController>());
  // The pool was emptied by the previous GetController and the derived controller was dropped, so
  // a new object is made. The test still holds a, so its address cannot be reused by chance.
  EXPECT_NE(ControllerManager::GetController("Native"), a);
  ControllerManager::Clear();
}

struct Item {
  int Id = 0;
};
// Counts the hook calls, which the pool's results alone do not show.
class CountingPool final : public ObjectPool<Item> {
public:
  using ObjectPool<Item>::ObjectPool;
  int Created = 0, Recycled = 0;

protected:
  void OnCreate(Item&) override { ++Created; }
  void OnRecycle(Item&) override { ++Recycled; }
};

TEST(ObjectPool, KeepsUpToItsLimitAndHandsOutTheLatestFirst) {
  int made = 0;
  CountingPool pool([&] {
    auto i = std::make_shared<Item>();
    i->Id = ++made;
    return i;
  });
  pool.MaxSize(2);
  auto a = pool.GetObject(), b = pool.GetObject(), c = pool.GetObject();
  EXPECT_TRUE(pool.Recycle(a));
  EXPECT_TRUE(pool.Recycle(b));
  // With a limit of 2 and both a and b kept, the third object is refused and the caller learns it
  // from false.
  EXPECT_FALSE(pool.Recycle(c));
  EXPECT_EQ(pool.GetObject(), b);
  // OnCreate runs for every object handed out, not just for new ones: a, b and c make 3, and the
  // reused b makes 4.
  EXPECT_EQ(pool.Created, 4);
  // The refused c does not reach OnRecycle.
  EXPECT_EQ(pool.Recycled, 2);
  EXPECT_THROW(pool.Recycle(nullptr), ArgumentNullException);
  EXPECT_THROW(CountingPool(nullptr), ArgumentNullException);
}

TEST(ObjectPool, FactoryGivingNullGivesNullWithoutOnCreate) {
  CountingPool pool([] { return std::shared_ptr<Item>(); });
  EXPECT_EQ(pool.GetObject(), nullptr);
  // The hook takes the object by reference, so it must not run when there is no object.
  EXPECT_EQ(pool.Created, 0);
}

}  // namespace
}  // namespace Vessa::Extensions
