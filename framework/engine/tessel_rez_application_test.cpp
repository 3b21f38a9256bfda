/*
 * Exercises the shell from start to quit, its queue and monitor, the device behind the logs and
 * the clock, the singleton that fires the tick, and the scene object collection. Recording modules
 * write the hooks they hear into a journal, whose order the tests compare. ShellTest quits the
 * application around each test because it is process-wide; SingletonTest adds a world and resets
 * the singleton state as well.
 */
#include "framework/engine/tessel_rez_application.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/engine/engine_test_support.h"
#include "framework/engine/tessel_rez_collection.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

using Rez::RezModule;

// Records the hooks a module hears, and what it does on each tick.
// The mapper keeps every module for the process, so a module owns what it
// writes to.
class RecordingModule final : public RezModule {
public:
  VESSA_DECLARE_TYPE()
  std::shared_ptr<std::vector<std::string>> Journal = std::make_shared<std::vector<std::string>>();
  // Put in front of each journal entry, so that one journal can show the order across several
  // modules.
  std::string Name;

protected:
  void OnAwake() override { Journal->push_back(Name + ".Awake"); }
  void OnStart() override {
    Journal->push_back(Name + ".Start");
    // The listener captures this without owning it, which holds because modules are kept for the
    // process.
    Listeners() += TesselRezApplication::UpdateAction().AddActionListener(
        Callback<void()>([this] { Journal->push_back(Name + ".Tick"); }));
  }
  void OnStop() override { Journal->push_back(Name + ".Stop"); }
  void OnDestroy() override {
    Journal->push_back(Name + ".Destroy");
    // The override replaces the base hook, so it has to call it for the base class's own clean-up
    // to take place.
    RezModule::OnDestroy();
  }
  void OnDataReloaded() override { Journal->push_back(Name + ".DataReloaded"); }

private:
  friend class Rez::RezModule;
  // Private, with RezModule as a friend, so that instances are made through RezModule::Create.
  RecordingModule() = default;
};

VESSA_DEFINE_ABSTRACT_TYPE(RecordingModule, "Test.RecordingModule", &Vessa::Rez::RezModule::StaticType())

std::shared_ptr<RecordingModule> MakeModule(const std::shared_ptr<std::vector<std::string>>& journal, std::string name) {
  // The module exists before its journal and name are set; until then it writes to the journal it
  // made for itself. Since it shares ownership of the test's journal, a module left over from an
  // earlier test still has a valid place to write.
  auto m = RezModule::Create<RecordingModule>();
  m->Journal = journal;
  m->Name = std::move(name);
  return m;
}

// Keeps the paths and log types in the order they arrive and counts the other calls, so that tests
// can tell a monitor that was ignored from one that was started.
class CountingMonitor final : public IDevelopmentMonitor {
public:
  void AddDisabledPath(const Rez::RezPath& path) override { Disabled.push_back(path.ToString()); }
  void Start() override { ++Starts; }
  void Stop() override { ++Stops; }
  void AddLog(LogMessageType type, const Boxed&) override { Types.push_back(type); }
  void AddNetworkLog(LogMessageType, Networking::NetworkDirection, const NullableString&, const NullableString&,
                     const Boxed&) override {
    ++NetworkEntries;
  }
  void AddResourceLog(const NullableString&, const NullableString&) override {}
  int NetworkEntries = 0;
  std::vector<std::string> Disabled;
  std::vector<LogMessageType> Types;
  int Starts = 0, Stops = 0;
};

// Quits on both sides of a test, since the application is process-wide state. With none running
// the call does nothing, so a test may also quit by itself.
class ShellTest : public ::testing::Test {
protected:
  void SetUp() override { TesselRezApplication::Quit(); }
  void TearDown() override { TesselRezApplication::Quit(); }
  Testing::LogRecorder log_;
};

TEST_F(ShellTest, InitializeRunsOnceAndReachesModulesInConstructionOrder) {
  auto journalPtr = std::make_shared<std::vector<std::string>>();
  auto& journal = *journalPtr;
  auto a = MakeModule(journalPtr, "A");
  auto b = MakeModule(journalPtr, "B");
  auto c = MakeModule(journalPtr, "C");
  TesselRezApplication::Initialize();
  auto app = TesselRezApplication::Instance();
  ASSERT_TRUE(app);
  // The second call must leave the first application in place and fire nothing, which the journal
  // and the log counts below confirm.
  TesselRezApplication::Initialize();
  EXPECT_EQ(TesselRezApplication::Instance(), app);
  // Awake reaches all three modules before the first of them hears Start.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "B.Awake", "C.Awake", "A.Start", "B.Start", "C.Start"}));
  EXPECT_EQ(log_.Count("TesselNodeApplication initializing..."), 1u);
  EXPECT_EQ(log_.Count("TesselNodeApplication initialized."), 1u);
  ASSERT_GE(log_.Lines().size(), 2u);
  EXPECT_EQ(log_.Lines()[0].Text, "TesselNodeApplication initializing...");
}

TEST_F(ShellTest, QuitFiresStopThenDestroyOnceAndForgetsTheApplication) {
  auto journalPtr = std::make_shared<std::vector<std::string>>();
  auto& journal = *journalPtr;
  TesselRezApplication::Quit();  // nothing runs yet: nothing happens
  auto a = MakeModule(journalPtr, "A");
  TesselRezApplication::Initialize();
  // Drops the Awake and Start entries, so that the journal holds only what quitting adds.
  journal.clear();
  TesselRezApplication::Quit();
  TesselRezApplication::Quit();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Stop", "A.Destroy"}));
  EXPECT_EQ(TesselRezApplication::Instance(), nullptr);
}

TEST_F(ShellTest, QueuedActionsRunAfterTheModulesTickListeners) {
  auto journalPtr = std::make_shared<std::vector<std::string>>();
  auto& journal = *journalPtr;
  auto a = MakeModule(journalPtr, "A");
  auto b = MakeModule(journalPtr, "B");
  TesselRezApplication::Initialize();
  journal.clear();
  // The first tick writes one entry for each of the two modules and then "queued", three in all.
  // The action queued from inside shows up only after the second tick, again behind the modules'
  // entries.
  QueuedAction::Do([&] {
    journal.push_back("queued");
    // Queued from inside a pass: waits for the next tick.
    QueuedAction::Do([&] { journal.push_back("queued-again"); });
  });
  // Do only stores the action; even on the main thread nothing runs before the tick.
  EXPECT_TRUE(journal.empty());
  TesselRezApplication::UpdateAction().Invoke();
  // (In a fresh process the ticks come in module order; a set whose earlier
  // listeners were removed gives their places to later ones.)
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal.back(), "queued");
  TesselRezApplication::UpdateAction().Invoke();
  EXPECT_EQ(journal.back(), "queued-again");
}

TEST_F(ShellTest, AModuleBuiltAfterStartMissesAwakeAndStartButHearsStopAndDestroy) {
  auto journalPtr = std::make_shared<std::vector<std::string>>();
  auto& journal = *journalPtr;
  TesselRezApplication::Initialize();
  auto late = MakeModule(journalPtr, "Late");
  // Shows that the late module is connected to the actions and has missed only those fired before
  // it was made.
  RezModule::DataReloadedAction().Invoke();
  TesselRezApplication::Quit();
  EXPECT_EQ(journal, (std::vector<std::string>{"Late.DataReloaded", "Late.Stop", "Late.Destroy"}));
}

TEST_F(ShellTest, NullActionsAreIgnoredByTheDeviceAndRefusedByTheApplication) {
  TesselRezApplication::Initialize();
  auto app = TesselRezApplication::Instance();
  // The device drops the null quietly, so the count stays 0, while the application's own
  // QueueAction throws for the same argument.
  TesselRezDevice::Instance()->QueueAction(nullptr);
  EXPECT_EQ(app->QueuedCount(), 0u);
  EXPECT_THROW(app->QueueAction(nullptr), ArgumentNullException);
}

TEST(EngineDeviceClock, UtcNowIsTheRunningWorldsClock) {
  Testing::LogRecorder log;  // installs the engine device
  using namespace std::chrono_literals;
  auto clock = std::make_shared<Engine::ManualUtcClock>();
  Engine::WorldSettings settings;
  settings.Clock = clock;
  {
    Engine::World world(settings);
    const Device& device = Environment::CurrentDevice();
    EXPECT_EQ(device.UtcNow(), DateTime(2026, 1, 1, 0, 0, 0));
    EXPECT_EQ(device.UtcNow().Kind(), DateTimeKind::Utc);
    // Moves the clock by hand, so the expected time is exact: 2500 ms past midnight reads as 2
    // seconds and 500 milliseconds.
    clock->Advance(2500ms);
    EXPECT_EQ(device.UtcNow(), DateTime(2026, 1, 1, 0, 0, 2, 500));
    // What measures time through the device measures the world's clock.
    RemoteDateTime server(DateTime(2030, 6, 1, 12, 0, 0));
    // Only time that passes after server was made counts. 12:00:00 plus 90 seconds gives 12:01:30;
    // the 2.5 seconds from before are not part of it.
    clock->Advance(90s);
    EXPECT_EQ(server.RemoteNow(), DateTime(2030, 6, 1, 12, 1, 30));
  }
  // Without a world the system clock answers again.
  const DateTime before = DateTime::UtcNow();
  // Read after the system clock was, so equal ticks are allowed and only an earlier time fails.
  const DateTime read = Environment::CurrentDevice().UtcNow();
  EXPECT_GE(read.Ticks(), before.Ticks());
}

// Regression: the device used to hand an action queued after Quit to an
// application that no longer existed.
// Its own suite name, so the ThreadSanitizer run picks it up.
using ShellThreads = ShellTest;

TEST_F(ShellThreads, ActionQueuedAfterQuitIsDroppedWithAWarning) {
  TesselRezApplication::Initialize();
  TesselRezApplication::Quit();
  bool ran = false;
  std::thread worker([&] { QueuedAction::Do([&] { ran = true; }); });
  // Joining first makes it valid to read ran on this thread without a lock.
  worker.join();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log_.Has(EngineLogLevel::Warning, "queued action was dropped"));
}

TEST_F(ShellTest, DeviceLogsByLevelAndFeedsTheMonitor) {
  struct Case {
    LogMessageType Type;
    bool Written;
    EngineLogLevel Level;
  };
  // The last two rows are a filter value and a number outside the named levels: the engine log
  // writes neither, but the monitor still receives both.
  const Case cases[] = {{LogMessageType::Debug, true, EngineLogLevel::Log},
                        {LogMessageType::Info, true, EngineLogLevel::Log},
                        {LogMessageType::Warning, true, EngineLogLevel::Warning},
                        {LogMessageType::Error, true, EngineLogLevel::Error},
                        {LogMessageType::All, false, EngineLogLevel::Log},
                        {static_cast<LogMessageType>(6), false, EngineLogLevel::Log}};
  TesselRezApplication::Initialize();
  auto monitor = std::make_shared<CountingMonitor>();
  TesselRezApplication::Instance()->SetMonitor(monitor);
  for (const auto& c : cases) {
    log_.Clear();
    Logs::AddLog(c.Type, Boxed(std::string("entry")));
    EXPECT_EQ(log_.Lines().size(), c.Written ? 1u : 0u) << static_cast<int>(c.Type);
    if (c.Written && !log_.Lines().empty()) {
      EXPECT_EQ(log_.Lines()[0].Level, c.Level);
    }
  }
  // Six entries reached the monitor although only four were written, so the level decides about
  // the engine log and not about the monitor.
  EXPECT_EQ(monitor->Types.size(), std::size(cases));
  TesselRezApplication::Quit();
  EXPECT_EQ(monitor->Stops, 1);
  log_.Clear();
  // The device still writes to the engine log without an application, but it has no monitor to
  // feed any more, so the number of types stays the same.
  Logs::LogInfo(Boxed(std::string("after quit")));
  EXPECT_EQ(log_.Count("after quit"), 1u);
  EXPECT_EQ(monitor->Types.size(), std::size(cases));
}

// The engine log writes no network entry: only a monitor keeps them, so
// without one the network clients need not make (and redact) any.
TEST_F(ShellTest, NetworkEntriesAreKeptOnlyWhileAMonitorIsAttached) {
  // The reference is kept for the whole test; the answer changes because the device looks for the
  // application and its monitor on each call.
  const Device& device = Environment::CurrentDevice();
  EXPECT_FALSE(device.KeepsNetworkLogs()) << "no application";
  TesselRezApplication::Initialize();
  EXPECT_FALSE(device.KeepsNetworkLogs()) << "no monitor";
  auto monitor = std::make_shared<CountingMonitor>();
  TesselRezApplication::Instance()->SetMonitor(monitor);
  EXPECT_TRUE(device.KeepsNetworkLogs());
  Logs::AddNetworkLog(LogMessageType::Info, Networking::NetworkDirection::Upload, "s", std::nullopt, Boxed(1));
  EXPECT_EQ(monitor->NetworkEntries, 1);
  TesselRezApplication::Quit();
  EXPECT_FALSE(device.KeepsNetworkLogs()) << "after quit";
}

TEST_F(ShellTest, OnlyTheFirstMonitorIsKeptAndStarted) {
  TesselRezApplication::Initialize();
  auto app = TesselRezApplication::Instance();
  auto first = std::make_shared<CountingMonitor>();
  auto second = std::make_shared<CountingMonitor>();
  app->SetMonitor(first);
  // The second monitor gets no call at all: it is neither started nor stored.
  app->SetMonitor(second);
  EXPECT_EQ(app->Monitor(), first);
  EXPECT_EQ(first->Starts, 1);
  EXPECT_EQ(second->Starts, 0);
  // Compares the order too: the three action paths come first and then the two fixed ones.
  EXPECT_EQ(first->Disabled, (std::vector<std::string>{"UpdateAction", "SccondAction", "DelayCall",
                                                       "TesselRez.ClassEnable.NormalButton",
                                                       "TesselRez.ClassActive.NormalButton"}));
}

TEST_F(ShellTest, LoggedErrorsAreWrittenWithTheirMessage) {
  try {
    throw InvalidOperationException("broken");
  } catch (...) {
    // Takes the exception as a pointer from inside the handler, where std::current_exception() is
    // not null. The label and the message are joined as "Loader : broken".
    LogsExtensions::LogError(std::current_exception(), "Loader");
  }
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "Loader : broken"));
}

class SingletonTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    TesselRezSingleton::ResetAfterWorldEnd();
  }
  void TearDown() override {
    // Ending the world may destroy the singleton, which quits the shell and sets the quit flag.
    // The reset has to follow it, or the next test's Instance() would answer null.
    world_.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    ShellTest::TearDown();
  }
  std::unique_ptr<Engine::World> world_ = std::make_unique<Engine::World>();
};

TEST_F(SingletonTest, CreatesOnePersistentObjectThatTicksEveryFixedStep) {
  TesselRezApplication::Initialize();
  int ticks = 0;
  auto listener = TesselRezApplication::UpdateAction().AddActionListener(Callback<void()>([&] { ++ticks; }));
  TesselRezSingleton* s = TesselRezSingleton::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(TesselRezSingleton::Instance(), s);
  EXPECT_EQ(s->GetSceneObject().Name(), "[TesselRez]");
  // Being in the kept scene is what lets the object outlive a scene load.
  EXPECT_EQ(s->GetSceneObject().GetScene(), &world_->KeptScene());
  world_->RunFrames(60);  // one second of frames at 50 fixed steps a second
  EXPECT_EQ(ticks, 50);
  // The listener writes to a local variable by reference, so it has to be removed before the test
  // returns.
  listener->Dispose();
}

TEST_F(SingletonTest, FindsTheComponentAlreadyInTheScene) {
  auto* obj = world_->CreateObject("Existing");
  auto* existing = obj->AddComponent<TesselRezSingleton>();
  const auto before = world_->LiveObjectCount();
  EXPECT_EQ(TesselRezSingleton::Instance(), existing);
  // An unchanged object count shows that no second "[TesselRez]" object was made beside the
  // existing one.
  EXPECT_EQ(world_->LiveObjectCount(), before);
}

TEST_F(SingletonTest, DestroyingItQuitsTheShellAndItStaysGone) {
  auto journalPtr = std::make_shared<std::vector<std::string>>();
  auto& journal = *journalPtr;
  auto a = MakeModule(journalPtr, "A");
  TesselRezApplication::Initialize();
  TesselRezSingleton* s = TesselRezSingleton::Instance();
  ASSERT_NE(s, nullptr);
  journal.clear();
  world_->Destroy(&s->GetSceneObject());
  // The destruction is carried through by the step, and OnDestroy then quits the shell without a
  // call from the test.
  world_->Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Stop", "A.Destroy"}));
  EXPECT_EQ(TesselRezApplication::Instance(), nullptr);
  // The world is still running here, so the null comes from the quit flag and not from a missing
  // world.
  EXPECT_EQ(TesselRezSingleton::Instance(), nullptr);
}

TEST(TesselRezApplicationPlatform, OnlyThePhonesArePublishingPlatforms) {
  using Engine::RuntimePlatform;
  const std::pair<RuntimePlatform, bool> cases[] = {
      {RuntimePlatform::Headless, false}, {RuntimePlatform::LinuxPlayer, false},
      {RuntimePlatform::WindowsPlayer, false}, {RuntimePlatform::OSXPlayer, false},
      {RuntimePlatform::Android, true},   {RuntimePlatform::IPhonePlayer, true},
      {RuntimePlatform::Editor, false},
  };
  {
    Engine::World world;
    for (const auto& [platform, publishing] : cases) {
      // Changes the platform of the one running world; the check reads it afresh on each call, so
      // no new world is needed per row.
      world.Application().Device.Platform = platform;
      EXPECT_EQ(TesselRezApplication::IsPublishingPlatform(), publishing) << static_cast<int>(platform);
    }
  }
  // The block above has ended its world, and without one the answer is false whatever the last
  // platform was.
  EXPECT_FALSE(TesselRezApplication::IsPublishingPlatform()) << "no engine running";
}

TEST(TesselRezCollection, CountsEachLiveObjectOnce) {
  Engine::World world;
  TesselRezCollection set;
  EXPECT_EQ(set.ToString(), "[0 game objects]");
  auto* a = world.CreateObject("a");
  set.AddSceneObject(a);
  // Neither the repeated object nor the null adds anything, so the text below still says 1.
  set.AddSceneObject(a);
  set.AddSceneObject(nullptr);
  EXPECT_EQ(set.ToString(), "[1 game objects]");
  EXPECT_TRUE(set.RemoveSceneObject(a));
  EXPECT_FALSE(set.RemoveSceneObject(a));
  EXPECT_FALSE(set.RemoveSceneObject(nullptr));
  set.AddSceneObject(a);
  // Destroyed without being removed from the set first; the set has to notice by itself that the
  // object is gone.
  world.Destroy(a);
  world.Step();
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_TRUE(set.Objects().empty());
}

TEST(TesselRezCollection, KeepsTheSetOrderAndTellsWorldsApart) {
  Engine::World world;
  TesselRezCollection set;
  std::vector<Engine::SceneObject*> objs;
  for (int i = 0; i < 5; ++i) {
    objs.push_back(world.CreateObject("o" + std::to_string(i)));
    set.AddSceneObject(objs.back());
  }
  // A removed object's place goes to the next one added.
  EXPECT_TRUE(set.RemoveSceneObject(objs[1]));
  auto* late = world.CreateObject("late");
  set.AddSceneObject(late);
  // late stands at index 1, the place objs[1] left, and not at the end.
  EXPECT_EQ(set.Objects(), (std::vector<Engine::SceneObject*>{objs[0], late, objs[2], objs[3], objs[4]}));

  // Another world hands out the same instance ids: its objects are others.
  Engine::World other;
  auto* stranger = other.CreateObject("stranger");
  // The test means something only if the ids really are equal. The refused removal then shows that
  // the set doesn't go by the id alone.
  ASSERT_EQ(stranger->InstanceId(), objs[0]->InstanceId());
  EXPECT_FALSE(set.RemoveSceneObject(stranger));
  EXPECT_EQ(set.Count(), 5u);
  world.Destroy(objs[0]);
  world.Step();
  // With objs[0] gone four live objects are left. The stranger makes five again and takes the free
  // first place, although its id equals that of the destroyed object.
  set.AddSceneObject(stranger);
  EXPECT_EQ(set.Count(), 5u);
  EXPECT_EQ(set.Objects().front(), stranger);
}

TEST(TesselRezCollection, ForgetsDestroyedObjectsAsItGrows) {
  Engine::World world;
  TesselRezCollection set;
  // Objects come and go across many scenes; the ones still alive stay.
  auto* kept = world.CreateObject("kept");
  set.AddSceneObject(kept);
  // Adds 50 times 20, that is 1000 objects, and destroys each batch before the next one, so the
  // set grows over places whose objects are dead.
  for (int round = 0; round < 50; ++round) {
    std::vector<Engine::SceneObject*> scene;
    for (int i = 0; i < 20; ++i) {
      scene.push_back(world.CreateObject("s"));
      set.AddSceneObject(scene.back());
    }
    for (auto* o : scene) world.Destroy(o);
    world.Step();
  }
  // The first object added is the only one left, so clearing out dead entries must not lose a live
  // one among them.
  EXPECT_EQ(set.Objects(), std::vector<Engine::SceneObject*>{kept});
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
