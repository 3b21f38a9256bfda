// The controller module on a headless world with a running shell and
// script controllers from a pushed data layer: the slot rules, the order
// of the slots, the global controller and its triggers, the forced reboot
// and the one-second tick.
#include "client/entry/controller_sub_system.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "framework/data/data_storage.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/controller.h"
#include "framework/net/network_client_test_support.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;
using Vessa::Controlling::Controller;
using Vessa::Extensions::JsController;
using Vessa::Extensions::JsControllerManager;
using Vessa::Extensions::Tessel::TesselRezApplication;

// Writes each call with its controller's name into a shared record.
class RecordingController final : public Controller {
public:
  // Both vectors are held by reference, so several controllers can share one pair and their calls
  // land in a single list in the order they happen. That is how the tests read an order across
  // slots, such as "level.Exit" before "main.Exit".
  RecordingController(std::string name, std::vector<std::string>& calls,
                      std::vector<const Vessa::FunctionContext*>& contexts)
      : name_(std::move(name)), calls_(calls), contexts_(contexts) {}
  void Start(const Vessa::FunctionContextPtr& c) override { Record("Start", c); }
  void Stop(const Vessa::FunctionContextPtr& c) override { Record("Stop", c); }
  void Enter(const Vessa::FunctionContextPtr& c) override { Record("Enter", c); }
  void Exit(const Vessa::FunctionContextPtr& c) override { Record("Exit", c); }
  void Update(const Vessa::FunctionContextPtr& c) override { Record("Update", c); }
  void DoAction(const Vessa::FunctionContextPtr& c) override { Record("DoAction", c); }

private:
  // Each call adds one entry to both vectors, so index i of `calls_` and of `contexts_` describe
  // the same call until a test clears one of them alone. The context is kept as a bare pointer,
  // for comparing identity only; it does not keep the context alive.
  void Record(const char* op, const Vessa::FunctionContextPtr& c) {
    calls_.push_back(name_ + "." + op);
    contexts_.push_back(c.get());
  }
  std::string name_;
  std::vector<std::string>& calls_;
  std::vector<const Vessa::FunctionContext*>& contexts_;
};

// Every script records its calls in `seen`.
constexpr const char* kRecordingScript =
    "var seen = [];"
    "function Start(ctx) { seen.push('Start'); }"
    "function Stop(ctx) { seen.push('Stop'); }"
    "function Enter(ctx) { seen.push('Enter'); }"
    "function Exit(ctx) { seen.push('Exit'); }"
    "function DoAction(ctx) { seen.push('DoAction:' + ctx.EventKey); }";

// Evaluates in the controller's own script engine, so two controllers made from the same script
// text each answer with their own `seen` array. A null controller, or one that is not a script
// controller, gives "(none)" instead of failing, so a mismatch shows up as text in the
// expectation.
std::string Seen(const std::shared_ptr<Controller>& c) {
  auto js = std::dynamic_pointer_cast<JsController>(c);
  if (!js) return "(none)";
  const Vessa::Boxed seen = js->Engine().Eval("seen.join(',')");
  const auto* text = seen.TryGet<std::string>();
  return text ? *text : "(not text)";
}

// Gives each test a fresh world, data layer, log record and attached module. Tests drive the
// module mainly through the `Zozad` tree, so they also cover its subscriptions, and call its
// methods directly where a slot has to hold a recorder.
class ControllerModule : public ::testing::Test {
protected:
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    // The step length behind the counts in the tick tests: 50 steps make one second, and the tick
    // needs more than that.
    world_->GetTime().SetFixedDeltaTime(0.02f);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    JsControllerManager::Initialize();
    Vessa::DataStorage::PushDataLayer();
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    // The listener captures this fixture, so TearDown removes it before anything else goes. The
    // text is copied into a string of its own, which lets tests search the log long after the
    // message was handled.
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs_.push_back(std::string(m.Text)); });
    // Made directly and not through RezModule::Create, so nothing here calls OnStart; Attach has
    // to be called by hand to subscribe the module.
    module_ = std::make_shared<ControllerSubSystem>();
    module_->Attach();
  }
  // Undoes SetUp in an order that matters: the log listener goes first, then the module, and only
  // then the client is disposed and the world stepped once more while it still exists. Popping the
  // data layer and clearing the default game config keep one test's scripts, levels and settings
  // from reaching the next.
  void TearDown() override {
    Engine::RemoveLogListener(logId_);
    module_.reset();
    if (client_) client_->Dispose();
    world_->Step(0.02);
    scope_.reset();
    client_.reset();
    Vessa::DataStorage::PopDataLayer();
    JsControllerManager::ClearPrograms();
    Model::DudodGameConfig::SetDefault(nullptr);
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  // Stores the script as a table with a single raw row, under the name that levels and the module
  // use as its key. Adding under the same name again overrides the earlier text.
  static void AddScript(const std::string& name, std::string text) {
    auto table = std::make_shared<Vessa::DataCollection>(name, name + ".Table");
    table->AddRawData(std::make_shared<Vessa::RawStringData>("Row0", NullableString(std::move(text))));
    Vessa::DataStorage::AddCollection(table, Vessa::DataConflictMode::Override);
  }
  // `controller` is the key of the level's script, not its text. It may name a script that was
  // never added, which is how the "NoScript" level is built.
  static void AddLevel(const std::string& key, const NullableString& controller) {
    auto info = std::make_shared<Model::LevelBasicInfo>();
    info->Controller = controller;
    Vessa::DataStorage::AddDefaultObject<Model::LevelBasicInfo>(key, key, info, Vessa::DataConflictMode::Override);
  }
  static void AddMainLevel(const std::string& key, const NullableString& tutorial) {
    auto info = std::make_shared<Model::MainLevelInfo>();
    info->Tutorial = tutorial;
    Vessa::DataStorage::AddDefaultObject<Model::MainLevelInfo>(key, key, info, Vessa::DataConflictMode::Override);
  }
  // Only tests that log in or send trigger requests need this. It leaves an empty GameData in the
  // cache, so no trigger counts as disabled until a test sets data of its own, which it must do
  // after this call or be overwritten.
  void Connect() {
    client_ = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(client_);
    client_->Connect("127.0.0.1", 4000);
    world_->Step(0.02);
    VavoviClientGlobal::DataCache()->SetData(std::make_shared<Model::GameData>());
  }
  // Compares whole lines, not parts of them, and covers everything logged since SetUp. A test that
  // expects a line to repeat must compare with an earlier count.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logs_) n += l == line;
    return n;
  }
  // Walks everything the client has sent so far and never clears it, so the size grows over a test
  // and `back()` is the latest request. The channel is checked here, so each test that looks at
  // requests also checks that they went out on TriggerChannel.
  std::vector<std::shared_ptr<Protocol::SetClientGlobalTrigger>> SentTriggers() const {
    std::vector<std::shared_ptr<Protocol::SetClientGlobalTrigger>> out;
    for (const auto& p : client_->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::SetClientGlobalTrigger>()) {
        EXPECT_EQ(p.Channel, ControllerSubSystem::TriggerChannel);
        out.push_back(r);
      }
    return out;
  }

  // TearDown empties these by hand, because the order it needs is not the reverse of their
  // declaration.
  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client_;
  std::shared_ptr<ControllerSubSystem> module_;
  std::uint64_t logId_ = 0;
  std::vector<std::string> logs_;
};

// The gathered time is compared before the step's own 0.02 is added. Step 51 sees 50 * 0.02, which
// is not more than a second; step 52 sees 1.02 and ticks. The sum then restarts from zero and
// takes that step's 0.02, so the next tick needs 51 steps, not 52: 103, then 154. Steps 154 to 160
// leave 7 * 0.02.
TEST_F(ControllerModule, TheTickComesOnStepFiftyTwoAndThenEveryFiftyOne) {
  std::vector<int> ticks;
  int step = 0;
  // Captures `step` by reference, which is why it is declared outside the loop: each tick records
  // the number of the step that caused it.
  auto listener = Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>([&] { ticks.push_back(step); }));
  for (step = 1; step <= 160; ++step) module_->Update();
  EXPECT_EQ(ticks, (std::vector<int>{52, 103, 154}));
  // The ticking step adds its own duration.
  EXPECT_FLOAT_EQ(module_->QueueWaitTime(), 0.02f * 7);
  listener->Dispose();
}

TEST_F(ControllerModule, SlowActionsRunOnTheTickInOrderAndAThrowingOneStopsNothing) {
  std::vector<std::string> ran;
  int seconds = 0;
  auto listener = Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>([&] { ++seconds; }));
  // Queued through the tree, so the test also covers the module's subscription to QueueSlowAction.
  // The throwing action sits in the middle, so "third" proves that the rest of the queue still
  // runs after it.
  Zozad::Get().QueueSlowAction.Invoke(Vessa::Callback<void()>([&] { ran.push_back("first"); }));
  Zozad::Get().QueueSlowAction.Invoke(Vessa::Callback<void()>([] { throw std::runtime_error("slow action broke"); }));
  Zozad::Get().QueueSlowAction.Invoke(Vessa::Callback<void()>([&] { ran.push_back("third"); }));
  // 51 steps gather 1.02 seconds without a tick; the single step below is the 52nd, which finds
  // more than a second and runs the queue.
  for (int i = 0; i < 51; ++i) module_->Update();
  EXPECT_TRUE(ran.empty()) << "not before the tick";
  module_->Update();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(seconds, 1);
  // The empty callback is refused when it is queued, so the error reaches the caller and not a
  // later tick.
  EXPECT_THROW(module_->QueueSecondAction(Vessa::Callback<void()>()), Vessa::ArgumentNullException);
  listener->Dispose();
}

TEST_F(ControllerModule, TheWeakSignalIsWrittenOnlyOnAChange) {
  int writes = 0;
  auto listener = Zozad::Get().IsGameSignalWeak.Tree()->AddDataListener<bool>(
      Zozad::Get().IsGameSignalWeak.Path(), Vessa::Callback<void(const bool&)>([&](const bool&) { ++writes; }));
  // Ticks fall on steps 52 and 103, so 110 steps refresh the flag twice. One tick would not show
  // that a repeated equal value stays unwritten.
  for (int i = 0; i < 110; ++i) module_->Update();
  EXPECT_EQ(writes, 0) << "no game client reads false, as the last value was";
  listener->Dispose();
}

TEST_F(ControllerModule, TheLevelSlotFollowsTheLevelKey) {
  AddScript("Script.L1", kRecordingScript);
  AddScript("Script.L2", kRecordingScript);
  AddLevel("L1", "Script.L1");
  AddLevel("L2", "Script.L2");
  AddLevel("NoScript", "Script.Missing");
  auto& property = Zozad::Get().LevelController;

  // Writing the property is the request: by the time SetValue returns, the module has already
  // filled the slot, so no step is needed before reading it.
  property.SetValue("L1");
  // The test's own reference keeps the controller alive after the slot lets it go, so its record
  // can still be read once "L2" has replaced it.
  const auto first = module_->LevelController();
  ASSERT_TRUE(first);
  EXPECT_EQ(Seen(first), "Start,Enter");
  EXPECT_EQ(property.Value(), "L1");
  property.SetValue("L1");
  EXPECT_EQ(module_->LevelController(), first) << "the same key makes nothing";

  property.SetValue("L2");
  const auto second = module_->LevelController();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(Seen(first), "Start,Enter,Exit,Stop");
  EXPECT_EQ(Seen(second), "Start,Enter");
  EXPECT_EQ(Count("Set Level JsController : Script.L2"), 1);

  // The cases differ in what they log. A key with no level record logs "Failed" with that key,
  // while a level whose script is missing and a null key both end in the same "null" line.
  const struct {
    NullableString Key;
    const char* Log;
  } emptying[] = {{"Unknown", "Set Level JsController Failed : Unknown"},
                  {"NoScript", "Set Level JsController : null"},
                  {std::nullopt, "Set Level JsController : null"}};
  for (const auto& c : emptying) {
    // Refills the slot before each case. This works only because the key was reset by the case
    // before: had it still read "L1", the request would count as a repeat and make nothing, and
    // the assertion below would stop the test.
    property.SetValue("L1");
    ASSERT_TRUE(module_->LevelController());
    // Two of the cases share one log line, so the count is taken afresh and compared by
    // difference: the null key finds one line already there and expects two.
    const auto before = Count(c.Log);
    property.SetValue(c.Key);
    EXPECT_FALSE(module_->LevelController()) << c.Key.value_or("none");
    EXPECT_EQ(property.Value(), std::nullopt) << "the key reads none once no controller was made";
    EXPECT_EQ(Count(c.Log), before + 1) << c.Log;
  }
}

TEST_F(ControllerModule, EveryMainLineRequestMakesAFreshController) {
  AddScript("Tutorial.M1", kRecordingScript);
  AddMainLevel("M1", "Tutorial.M1");
  // Unlike the level slot, the main-line slot compares no keys: the second request for "M1" ends
  // the first controller with Exit and Stop and makes another one, hence two equal log lines.
  module_->SetMainlineTutorial("M1");
  const auto first = module_->MainlineController();
  module_->SetMainlineTutorial("M1");
  const auto second = module_->MainlineController();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(Seen(first), "Start,Enter,Exit,Stop");
  EXPECT_EQ(Count("Set Mainline JsController : Tutorial.M1"), 2);
  // An unknown main level empties the slot and logs "null"; there is no "Failed" line as there is
  // for the level slot.
  module_->SetMainlineTutorial("NoSuchLevel");
  EXPECT_FALSE(module_->MainlineController());
  EXPECT_EQ(Count("Set Mainline JsController : null"), 1);
}

TEST_F(ControllerModule, WithoutTutorialsTheMainLineRequestEmptiesTheLevelSlotOnly) {
  std::vector<std::string> calls;
  std::vector<const Vessa::FunctionContext*> contexts;
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->EnableTutorial = false;
  // The default config is this same object, so changing `EnableTutorial` through `config` further
  // down takes effect without setting the default again.
  Model::DudodGameConfig::SetDefault(config);
  module_->LevelController(std::make_shared<RecordingController>("level", calls, contexts));
  module_->MainlineController(std::make_shared<RecordingController>("main", calls, contexts));
  module_->LevelKey("L1");
  // Filling the two slots has already recorded Start and Enter of both recorders; clearing leaves
  // only what the request itself causes.
  calls.clear();
  Zozad::Get().UpdateControllerFromMainLine.Invoke();
  EXPECT_FALSE(module_->LevelController());
  EXPECT_EQ(module_->LevelKey(), std::nullopt);
  EXPECT_TRUE(module_->MainlineController());
  EXPECT_EQ(calls, (std::vector<std::string>{"level.Exit", "level.Stop"}));

  config->EnableTutorial = true;  // no main level played: the slot empties
  Zozad::Get().UpdateControllerFromMainLine.Invoke();
  EXPECT_FALSE(module_->MainlineController());
}

TEST_F(ControllerModule, SlotsAreVisitedLevelMainLineGlobalWithOneContext) {
  AddScript(std::string(ControllerSubSystem::GlobalControllerKey), kRecordingScript);
  Connect();
  std::vector<std::string> calls;
  std::vector<const Vessa::FunctionContext*> contexts;
  // The main-line slot is filled before the level slot on purpose of the check: an order taken
  // from filling would give "main" first, so "level" first can only come from the fixed visiting
  // order.
  module_->MainlineController(std::make_shared<RecordingController>("main", calls, contexts));
  module_->LevelController(std::make_shared<RecordingController>("level", calls, contexts));
  Zozad::Get().GameLoggedIn.Invoke();
  ASSERT_TRUE(module_->GlobalController());
  EXPECT_EQ(Seen(module_->GlobalController()), "Enter") << "the global controller is entered only";
  calls.clear();
  contexts.clear();
  // An action that arrives with a context is passed on with that very context, whereas the update
  // uses the module's own. The pointer comparisons below tell the two apart: entries 0 and 1 are
  // `ctx`, entries 2 and 3 are `Context()`.
  auto ctx = std::make_shared<Vessa::FunctionContext>(NullableString("Vavovi.Functions.ButtonClick"));
  Zozad::Get().DoControllerAction.Invoke(ctx);
  module_->Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"level.DoAction", "main.DoAction", "level.Update", "main.Update"}));
  // Fatal on a mismatch, since the lines below index up to 3.
  ASSERT_EQ(contexts.size(), 4u);
  EXPECT_EQ(contexts[0], ctx.get());
  EXPECT_EQ(contexts[1], ctx.get());
  EXPECT_EQ(contexts[2], module_->Context().get());
  EXPECT_EQ(contexts[3], module_->Context().get());
  // Here only a key is given and no context; the script still reads it as `ctx.EventKey`, so the
  // module wraps the key in a context first. The step above leaves no entry in the global record
  // because the recording script defines no Update.
  Zozad::Get().DoControllerEvent.Invoke(NullableString("Tap"));
  EXPECT_EQ(Seen(module_->GlobalController()), "Enter,DoAction:Vavovi.Functions.ButtonClick,DoAction:Tap");
}

// A controller that, at its update, hands the module's slots new contents.
class SlotChangingController final : public Controller {
public:
  SlotChangingController(std::function<void()> onUpdate, std::vector<std::string>& calls)
      : onUpdate_(std::move(onUpdate)), calls_(calls) {}
  // Records the moment the last owner lets go, which makes the controller's lifetime visible in
  // the same list as the calls.
  ~SlotChangingController() override { calls_.push_back("changer.gone"); }
  // Writes its entry before running the change, so everything the change causes follows
  // "changer.Update" in the list.
  void Update(const Vessa::FunctionContextPtr&) override {
    calls_.push_back("changer.Update");
    if (onUpdate_) onUpdate_();
  }

private:
  std::function<void()> onUpdate_;
  std::vector<std::string>& calls_;
};

// The controllers of a step are the three in the slots when it begins: one
// that empties or refills a slot (its own included) during the step leaves
// the old ones alive until the step ends (the sanitizers see a freed one
// being updated), and the new ones first run at the next step.
TEST_F(ControllerModule, ControllersSeenAtTheStepsStartAreUpdatedEvenWhenASlotChanges) {
  std::vector<std::string> calls;
  std::vector<const Vessa::FunctionContext*> contexts;
  // `firstStep` is the complete record of the step in which the change happens, the release of the
  // changer included; `secondStep` shows what the slots hold afterwards.
  struct Row {
    const char* name;
    bool inLevelSlot;  // else in the main-line slot, with a recorder in the level slot
    std::function<void(ControllerSubSystem&)> change;
    std::vector<std::string> firstStep, secondStep;
  };
  const auto recorder = [&](std::string name) { return std::make_shared<RecordingController>(name, calls, contexts); };
  // In the first row the changer empties its own slot, which records nothing because it overrides
  // neither Exit nor Stop. Replacing "old" then gives Exit and Stop of the old one and Start and
  // Enter of the new one at once, yet "old" still gets its Update in this step, and "changer.gone"
  // comes last. "new" is first updated in the second step.
  const std::vector<Row> rows = {
      {"the level controller empties its own slot and refills the main line's", true,
       [&](ControllerSubSystem& m) {
         m.LevelController(nullptr);
         m.MainlineController(recorder("new"));
       },
       {"changer.Update", "old.Exit", "old.Stop", "new.Start", "new.Enter", "old.Update", "changer.gone"},
       {"new.Update"}},
      {"the level controller puts another in its own slot", true,
       [&](ControllerSubSystem& m) { m.LevelController(recorder("next")); },
       {"changer.Update", "next.Start", "next.Enter", "old.Update", "changer.gone"},
       {"next.Update", "old.Update"}},
      {"the main-line controller empties the level slot and its own", false,
       [&](ControllerSubSystem& m) {
         m.LevelController(nullptr);
         m.MainlineController(nullptr);
       },
       {"old.Update", "changer.Update", "old.Exit", "old.Stop", "changer.gone"},
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both slots are emptied first, so a controller left by the row before, such as "next", cannot
    // record its exit into this row's list.
    module_->LevelController(nullptr);
    module_->MainlineController(nullptr);
    bool changed = false;
    auto changer = std::make_shared<SlotChangingController>(
        [&, change = row.change] {
          // The change runs at the first update only; `exchange` sets the flag before the change
          // starts, so a nested update could not run it twice.
          if (std::exchange(changed, true)) return;
          change(*module_);
        },
        calls);
    if (row.inLevelSlot) {
      module_->LevelController(changer);
      module_->MainlineController(recorder("old"));
    } else {
      module_->LevelController(recorder("old"));
      module_->MainlineController(changer);
    }
    // Drops the test's own reference, so the module is the only owner left. With it kept,
    // "changer.gone" would not appear until the row ended, and the first step's record would not
    // match.
    changer.reset();
    calls.clear();
    module_->Update();
    EXPECT_EQ(calls, row.firstStep);
    calls.clear();
    module_->Update();
    EXPECT_EQ(calls, row.secondStep);
  }
  // The module outlives this body, while the recorders write into its local vectors, so none may
  // stay in a slot.
  module_->LevelController(nullptr);
  module_->MainlineController(nullptr);
}

TEST_F(ControllerModule, AMissingGlobalScriptIsRetriedAtTheNextLogin) {
  Connect();
  // Called directly, the error reaches the caller. The same failure through GameLoggedIn below is
  // caught and logged by the tree, so both ways are checked.
  EXPECT_THROW(module_->InitializeGlobalController(), Vessa::InvalidOperationException);
  Zozad::Get().GameLoggedIn.Invoke();  // the tree logs the error
  EXPECT_FALSE(module_->GlobalController());
  EXPECT_TRUE(std::any_of(logs_.begin(), logs_.end(), [](const std::string& l) {
    return l.find("Global controller not found.") != std::string::npos;
  })) << "the tree logs the error";
  AddScript(std::string(ControllerSubSystem::GlobalControllerKey), kRecordingScript);
  Zozad::Get().GameLoggedIn.Invoke();
  const auto global = module_->GlobalController();
  ASSERT_TRUE(global);
  Zozad::Get().GameLoggedIn.Invoke();
  EXPECT_EQ(module_->GlobalController(), global) << "made once";
}

TEST_F(ControllerModule, GlobalTriggersSwitchAndSendOnlyOnAChange) {
  // The script turns the trigger on itself, so finding it off after the login can only come from
  // the disabled list in the save.
  AddScript(std::string(ControllerSubSystem::GlobalControllerKey),
            "var TriggerT = GetType('Vessa.Controlling.Trigger');"
            "var tap = GetActivator(TriggerT).CreateInstance('Tap', 'k', function (ctx) {});"
            "tap.IsEnabled = true;"
            "function GetTrigger(name) { return name == 'Tap' ? tap : null; }");
  Connect();
  auto data = std::make_shared<Model::GameData>();
  data->DisabledClientGlobalTriggers = {NullableString("Tap")};
  // Must come before the login, as the list is applied when the global controller is made.
  VavoviClientGlobal::DataCache()->SetData(data);
  Zozad::Get().SetGlobalTriggerEnabled.Invoke(NullableString("Tap"), false);
  EXPECT_TRUE(SentTriggers().empty()) << "no global controller yet";
  Zozad::Get().GameLoggedIn.Invoke();
  const auto global = module_->GlobalController();
  ASSERT_TRUE(global);
  EXPECT_FALSE(global->GetTriggerEnabled("Tap")) << "the save's disabled triggers are off";

  // A request goes out when the wanted state differs from the one read, whether or not a trigger
  // exists. "Other" has none and reads false: asking for false sends nothing, asking for true
  // sends, and it still reads false afterwards.
  const struct {
    const char* Key;
    bool Enabled;
    bool Sent;
    bool After;
  } cases[] = {
      {"Tap", false, false, false},    // already off
      {"Tap", true, true, true},       // switched and sent
      {"Other", false, false, false},  // no trigger reads false
      {"Other", true, true, false},    // nothing to switch, still sent
  };
  std::size_t sent = 0;
  for (const auto& c : cases) {
    Zozad::Get().SetGlobalTriggerEnabled.Invoke(NullableString(c.Key), c.Enabled);
    // `sent` is the running total, with a bool counting as 0 or 1, because SentTriggers returns
    // the whole history. It goes 0, 1, 1, 2 over the four cases.
    sent += c.Sent;
    ASSERT_EQ(SentTriggers().size(), sent) << c.Key << " " << c.Enabled;
    if (c.Sent) {
      EXPECT_EQ(SentTriggers().back()->Key, c.Key);
      EXPECT_EQ(SentTriggers().back()->Enabled, c.Enabled);
      // The answer is delivered during the step that follows, and the log line is written by the
      // request's continuation, so the count is only right after that step.
      client_->Reply(Vessa::Boxed::FromObject(std::make_shared<Protocol::SetClientGlobalTriggerResult>()),
                     ControllerSubSystem::TriggerChannel);
      world_->Step(0.02);
      EXPECT_EQ(Count(std::string("ClientGlobalTrigger ") + c.Key + " = " + (c.Enabled ? "True" : "False")), 1);
    }
    EXPECT_EQ(global->GetTriggerEnabled(c.Key), c.After) << c.Key;
  }

  // The server's word switches it too.
  auto notify = std::make_shared<Protocol::ClientGlobalTriggerNotify>();
  notify->Key = "Tap";
  notify->Enabled = false;
  // Raised on the data cache and not through the tree, so this covers the separate listener that
  // the module takes when it makes the global controller.
  VavoviClientGlobal::DataCache()->ClientGlobalTriggerUpdated.Invoke(notify);
  EXPECT_FALSE(global->GetTriggerEnabled("Tap"));
}

TEST_F(ControllerModule, AnAnswerAfterTheModuleWentReachesNothing) {
  AddScript(std::string(ControllerSubSystem::GlobalControllerKey), kRecordingScript);
  Connect();
  Zozad::Get().GameLoggedIn.Invoke();
  // The recording script has no such trigger, so it reads false; asking for true is a change and
  // sends a request, which is left unanswered while the module goes.
  Zozad::Get().SetGlobalTriggerEnabled.Invoke(NullableString("Missing"), true);
  ASSERT_EQ(SentTriggers().size(), 1u);
  module_.reset();
  client_->Reply(Vessa::Boxed::FromObject(std::make_shared<Protocol::SetClientGlobalTriggerResult>()),
                 ControllerSubSystem::TriggerChannel);
  world_->Step(0.02);  // under the sanitizer: the continuation holds nothing of the module
  EXPECT_EQ(Count("ClientGlobalTrigger Missing = True"), 1);
}

TEST_F(ControllerModule, AForcedRebootKeepsTheGlobalController) {
  AddScript(std::string(ControllerSubSystem::GlobalControllerKey), kRecordingScript);
  Connect();
  Zozad::Get().GameLoggedIn.Invoke();
  std::vector<std::string> calls;
  std::vector<const Vessa::FunctionContext*> contexts;
  module_->LevelController(std::make_shared<RecordingController>("level", calls, contexts));
  module_->MainlineController(std::make_shared<RecordingController>("main", calls, contexts));
  // The recorder entered the slot without a key, so one is set by hand; otherwise the check for a
  // null key after the reboot would prove nothing.
  module_->LevelKey("L1");
  calls.clear();
  Zozad::Get().ForceReboot.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"level.Exit", "level.Stop", "main.Exit", "main.Stop"}));
  EXPECT_EQ(module_->LevelKey(), std::nullopt);
  EXPECT_TRUE(module_->GlobalController());
}

}  // namespace
}  // namespace Vavovi
