#include "framework/engine/js_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "framework/engine/engine_test_support.h"
#include "framework/engine/platform_catalogues.h"
#include "framework/engine/script_types.h"

namespace Vessa::Extensions {
namespace {

using Tessel::EngineLogLevel;
namespace C = Vessa::Controlling;

FunctionContextPtr Ctx(std::string key = "Event") { return std::make_shared<FunctionContext>(std::move(key)); }

class JsControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    JsControllerManager::Initialize();
    JsControllerManager::ClearPrograms();
    JsControllerManager::SetScriptSource([this](std::string_view name) -> NullableString {
      ++reads_[std::string(name)];
      auto it = scripts_.find(std::string(name));
      if (it == scripts_.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override {
    JsControllerManager::SetScriptSource(nullptr);
    JsControllerManager::ClearPrograms();
  }
  std::shared_ptr<JsController> Get(const std::string& name) {
    return std::dynamic_pointer_cast<JsController>(JsControllerManager::GetController(name));
  }
  Tessel::Testing::LogRecorder log_;
  std::map<std::string, std::string> scripts_;
  std::map<std::string, int> reads_;
};

TEST_F(JsControllerTest, ScriptFunctionsRunWithTheEventContext) {
  scripts_["Tutorial"] =
      "var seen = [];"
      "function Start(ctx) { seen.push('Start:' + ctx.EventKey); }"
      "function Enter(ctx) { seen.push('Enter:' + ctx.GetArgument('level')); }"
      "function Update(ctx) { seen.push('Update'); }"
      "function Exit(ctx) { seen.push('Exit'); }"
      "function Stop(ctx) { seen.push('Stop'); }"
      "function DoAction(ctx) { seen.push('DoAction:' + ctx.EventKey); }";
  auto c = Get("Tutorial");
  ASSERT_TRUE(c);
  auto ctx = Ctx("Go");
  ctx->SetArgument("level", Boxed(std::string("L3")));
  c->Start(ctx);
  c->Enter(ctx);
  c->Update(ctx);
  c->DoAction(Ctx("Vavovi.Functions.OnPlayerLogin"));
  c->Exit(ctx);
  c->Stop(ctx);
  EXPECT_EQ(c->Engine().Eval("seen.join(',')"),
            Boxed(std::string("Start:Go,Enter:L3,Update,DoAction:Vavovi.Functions.OnPlayerLogin,Exit,Stop")));
}

TEST_F(JsControllerTest, MissingFunctionsDoNothingAndLookupsGiveNone) {
  scripts_["OnlyAction"] = "var n = 0; function DoAction(ctx) { n++; } function GetStateMachine(n) { return 1; }";
  auto c = Get("OnlyAction");
  ASSERT_TRUE(c);
  auto ctx = Ctx();
  c->Start(ctx);
  c->Stop(ctx);
  c->Enter(ctx);
  c->Exit(ctx);
  c->Update(ctx);
  c->DoAction(ctx);
  EXPECT_EQ(c->Engine().GetGlobalValue("n"), Boxed(1.0));
  EXPECT_EQ(c->GetController("x"), nullptr);
  EXPECT_EQ(c->GetTrigger("x"), nullptr);
  EXPECT_EQ(c->GetState("x"), nullptr);
  EXPECT_EQ(c->GetStateMachine("x"), nullptr);  // "GetStateMachine" is not "StateStateManager"
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(JsControllerTest, FailingScriptsAreStoppedAndLoggedWithTheControllerName) {
  struct Case {
    const char* Update;
    const char* Expected;
  };
  const Case cases[] = {
      {"throw new Error('tutorial broke');", "tutorial broke"},
      {"GetType('Vessa.VessaPlatform').NoSuchFunction(ctx);", "TypeError"},
      {"while (true) {}", "execution timeout"},
      {"GetType('Vessa.Extensions.ControllerPlatform').SetTriggerEnabled(ctx, null, true);",
       "Object reference not set"},
  };
  Js::JsInterpreter::SetDefaultCallBudget(std::chrono::milliseconds(50));
  int i = 0;
  for (const auto& c : cases) {
    const std::string name = "Broken" + std::to_string(i++);
    scripts_[name] = std::string("var after = 0; function Update(ctx) { ") + c.Update +
                     " } function DoAction(ctx) { after++; }";
    auto controller = Get(name);
    ASSERT_TRUE(controller) << name;
    log_.Clear();
    controller->Update(Ctx());
    EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "JsController : " + name + " : Update failed")) << c.Update;
    EXPECT_EQ(log_.Count(c.Expected), 1u) << c.Update;
    controller->DoAction(Ctx());
    EXPECT_EQ(controller->Engine().GetGlobalValue("after"), Boxed(1.0)) << c.Update;
  }
  Js::JsInterpreter::SetDefaultCallBudget(std::chrono::milliseconds(200));
}

TEST_F(JsControllerTest, ProgramsAreParsedOnceAndControllersAreSeparate) {
  scripts_["Shared"] = "var count = 0; function Update(ctx) { count++; }";
  auto a = Get("Shared");
  auto b = Get("Shared");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(reads_["Shared"], 1);
  EXPECT_EQ(JsControllerManager::ProgramCount(), 1u);
  a->Update(Ctx());
  EXPECT_EQ(a->Engine().GetGlobalValue("count"), Boxed(1.0));
  EXPECT_EQ(b->Engine().GetGlobalValue("count"), Boxed(0.0));
}

TEST_F(JsControllerTest, MissingOrBrokenScriptsGiveNone) {
  scripts_["Syntax"] = "function (";
  scripts_["Throws"] = "throw new Error('top level');";
  scripts_["Empty"] = "";
  EXPECT_EQ(JsControllerManager::GetController(""), nullptr);
  EXPECT_EQ(Get("Absent"), nullptr);
  EXPECT_EQ(Get("Empty"), nullptr);
  EXPECT_EQ(Get("Syntax"), nullptr);
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "script Syntax does not parse"));
  EXPECT_EQ(Get("Syntax"), nullptr);
  EXPECT_EQ(reads_["Syntax"], 2);  // a script that does not parse is not cached
  EXPECT_EQ(Get("Throws"), nullptr);
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "controller Throws failed to start"));
}

TEST_F(JsControllerTest, IsEnabledFollowsTheController) {
  scripts_["Enabled"] = "var seen; function Update(ctx) { seen = IsEnabled; }";
  auto c = Get("Enabled");
  c->Update(Ctx());
  EXPECT_EQ(c->Engine().GetGlobalValue("seen"), Boxed(true));
  c->IsEnabled(false);
  c->Update(Ctx());
  EXPECT_EQ(c->Engine().GetGlobalValue("seen"), Boxed(false));
}

TEST_F(JsControllerTest, ControllerGlobalsReplaceEnvironmentEntries) {
  auto env = std::make_shared<JsEnvironment>();
  env->AddValue("GetType", Boxed(std::string("shadow")));
  env->AddValue("Greeting", Boxed(std::string("hi")));
  env->AddDelegate("Twice", [](const Js::ScriptArgs& a) { return Boxed(a.Number(0) * 2); });
  JsController c(env, "var t = typeof GetType; var g = Greeting; var d = Twice(4);");
  EXPECT_EQ(c.Engine().GetGlobalValue("t"), Boxed(std::string("function")));
  EXPECT_EQ(c.Engine().GetGlobalValue("g"), Boxed(std::string("hi")));
  EXPECT_EQ(c.Engine().GetGlobalValue("d"), Boxed(8.0));
}

TEST_F(JsControllerTest, LookupsCountOnlyHostObjectsOfTheAskedType) {
  scripts_["Lookups"] =
      "var Machine = GetType('Vessa.Controlling.StateMachine');"
      "var machine = new Machine('m');"
      "var other = JsSelf;"
      "function GetController(name) { return name == 'self' ? other : {}; }"
      "function StateStateManager(name) { return name == 'main' ? machine : 7; }"
      "function GetTrigger(name) { return machine; }";
  auto env = JsControllerManager::Environment();
  auto holder = std::make_shared<JsController>("var unused = 0;");
  env->AddValue("JsSelf", Boxed(std::static_pointer_cast<C::Controller>(holder)));
  auto c = Get("Lookups");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetController("self"), holder);
  EXPECT_EQ(c->GetController("object"), nullptr);
  auto m = c->GetStateMachine("main");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Key(), NullableString("m"));
  EXPECT_EQ(c->GetStateMachine("number"), nullptr);
  EXPECT_EQ(c->GetTrigger("x"), nullptr);  // a machine is not a trigger
}

TEST_F(JsControllerTest, ScriptsBuildStateMachinesThroughActivators) {
  scripts_["Machine"] =
      "var CP = GetType('Vessa.Extensions.ControllerPlatform');"
      "var SM = GetType('Vessa.Controlling.StateMachine');"
      "var StateT = GetType('Vessa.Controlling.State');"
      "var entered = [];"
      "var machine = GetActivator(SM).CreateInstance('Tutorial');"
      "var states = GetActivator(StateT);"
      "machine.AddState(states.CreateInstance('First', 'k1', function (ctx) { entered.push('First'); }, null, null));"
      "machine.AddState(states.CreateInstance('Second', 'k2', function (ctx) { entered.push(ctx.EventKey); }, null, null));"
      "function Enter(ctx) { CP.ChangeState(ctx, machine.GetStateByName('First')); }"
      "function DoAction(ctx) { CP.ChangeToNextState(ctx, machine); }"
      "function StateStateManager(name) { return machine; }";
  auto c = Get("Machine");
  ASSERT_TRUE(c);
  c->Enter(Ctx("Enter"));
  c->DoAction(Ctx("Next"));
  EXPECT_EQ(c->Engine().Eval("entered.join(',')"), Boxed(std::string("First,Next")));
  auto machine = c->GetStateMachine("any");
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->CurrentState()->Name(), NullableString("Second"));
  EXPECT_EQ(log_.Count(" change to next state : Second"), 1u);
}

TEST_F(JsControllerTest, ActivatorsPreferTheControllersOwnAndReuseDefaults) {
  JsController c(JsControllerManager::Environment(), "var x = 0;");
  auto state = c.GetActivator(ScriptTypes::State());
  EXPECT_TRUE(state.TryGetRef<StateActivator>());
  auto first = c.GetActivator(ScriptTypes::StateMachine());
  auto again = c.GetActivator(ScriptTypes::StateMachine());
  EXPECT_TRUE(first.TryGetRef<DefaultActivator>());
  EXPECT_EQ(first, again);
  EXPECT_THROW(c.GetActivator(nullptr), ArgumentNullException);
}

TEST(ScriptFolderSource, ReadsScriptsAndRefusesNamesThatLeaveTheFolder) {
  const auto dir = std::filesystem::temp_directory_path() / ("dudod_scripts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "Tutorial.Main.js") << "var a = 1;";
  std::ofstream(dir / "sub" / "Hidden.js") << "var b = 2;";
  auto source = ScriptFolderSource(dir.string());
  EXPECT_EQ(source("Tutorial.Main"), NullableString("var a = 1;"));
  for (const char* bad : {"", "../Tutorial.Main", "sub/Hidden", ".hidden", "a\\b", "Missing"})
    EXPECT_EQ(source(bad), std::nullopt) << bad;
  std::filesystem::remove_all(dir);
}

class NativeController : public C::Controller {
public:
  VESSA_DECLARE_TYPE()
};
class DerivedController final : public NativeController {
public:
  VESSA_DECLARE_TYPE()
};
VESSA_DEFINE_TYPE(NativeController, "Test.NativeController", &Vessa::Controlling::Controller::StaticType())
VESSA_DEFINE_TYPE(DerivedController, "Test.DerivedController", &NativeController::StaticType())

TEST(ControllerManager, PoolsByNameAndExactType) {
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
  EXPECT_NE(ControllerManager::GetController("Native"), a);
  ControllerManager::Clear();
}

struct Item {
  int Id = 0;
};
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
  EXPECT_FALSE(pool.Recycle(c));
  EXPECT_EQ(pool.GetObject(), b);
  EXPECT_EQ(pool.Created, 4);
  EXPECT_EQ(pool.Recycled, 2);
  EXPECT_THROW(pool.Recycle(nullptr), ArgumentNullException);
  EXPECT_THROW(CountingPool(nullptr), ArgumentNullException);
}

TEST(ObjectPool, FactoryGivingNullGivesNullWithoutOnCreate) {
  CountingPool pool([] { return std::shared_ptr<Item>(); });
  EXPECT_EQ(pool.GetObject(), nullptr);
  EXPECT_EQ(pool.Created, 0);
}

}  // namespace
}  // namespace Vessa::Extensions
