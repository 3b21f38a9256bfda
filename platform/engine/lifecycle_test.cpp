#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

using Trace = std::vector<std::string>;

// Writes each hook it hears as "<label>.<Hook>" and runs optional actions
// from inside hooks, which is where the order rules get tested.
class Recorder : public ComponentBase<Recorder> {
public:
  Recorder() = default;
  Recorder(Trace* t, std::string label) : trace(t), label(std::move(label)) {}
  std::string_view TypeName() const override { return "Recorder"; }
  Trace* trace = nullptr;
  std::string label;
  std::function<void(Recorder&)> onUpdate, onLate, onStart, onDestroy, onCreate;
  bool recordFrames = true;

protected:
  void Log(const char* hook) {
    if (trace) trace->push_back(label + "." + hook);
  }
  void OnCreate() override {
    Log("Create");
    if (onCreate) onCreate(*this);
  }
  void OnEnable() override { Log("Enable"); }
  void OnStart() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  void OnFixedUpdate() override {
    if (recordFrames) Log("Fixed");
  }
  void OnUpdate() override {
    if (recordFrames) Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnLateUpdate() override {
    if (recordFrames) Log("Late");
    if (onLate) onLate(*this);
  }
  void OnDisable() override { Log("Disable"); }
  void OnDestroy() override {
    Log("Destroy");
    if (onDestroy) onDestroy(*this);
  }
};

struct LifecycleCase {
  const char* name;
  std::function<void(World&, Trace&)> run;
  Trace expected;
};

// At 50 frames per second with the default 0.02 s step every frame has
// exactly one fixed step, so a frame reads Fixed, Update, Late.
WorldSettings OneStepPerFrame() {
  WorldSettings s;
  s.FrameDelta = 0.02;
  s.RandomSeed = 1;
  return s;
}

const LifecycleCase kCases[] = {
    {"CreateThenFirstFrame",
     [](World& w, Trace& t) {
       w.CreateObject("a")->AddComponent<Recorder>(&t, "a");
       t.push_back("--");
       w.Step();
     },
     {"a.Create", "a.Enable", "--", "a.Start", "a.Fixed", "a.Update", "a.Late"}},
    {"CreationOrderWithinAPhase",
     [](World& w, Trace& t) {
       auto* o = w.CreateObject("o");
       w.CreateObject("p")->AddComponent<Recorder>(&t, "p");
       o->AddComponent<Recorder>(&t, "o");
       t.clear();
       w.Step();
     },
     {"p.Start", "o.Start", "p.Fixed", "o.Fixed", "p.Update", "o.Update", "p.Late", "o.Late"}},
    {"InactiveObjectWaitsForActivation",
     [](World& w, Trace& t) {
       auto* o = w.CreateObject("a");
       o->SetActive(false);
       o->AddComponent<Recorder>(&t, "a");
       w.Step();
       t.push_back("--");
       o->SetActive(true);
       w.Step();
     },
     {"--", "a.Create", "a.Enable", "a.Start", "a.Fixed", "a.Update", "a.Late"}},
    {"DisabledComponentIsCreatedButNotStarted",
     [](World& w, Trace& t) {
       auto* o = w.CreateObject("a");
       auto* r = o->AddComponent<Recorder>(&t, "a");
       r->SetEnabled(false);
       w.Step();
       t.push_back("--");
       r->SetEnabled(true);
       w.Step();
     },
     {"a.Create", "a.Enable", "a.Disable", "--", "a.Enable", "a.Start", "a.Fixed", "a.Update", "a.Late"}},
    {"DeactivateParentDisablesChildren",
     [](World& w, Trace& t) {
       auto* p = w.CreateObject("p");
       auto* c = w.CreateObject("c", p);
       p->AddComponent<Recorder>(&t, "p");
       c->AddComponent<Recorder>(&t, "c");
       w.Step();
       t.clear();
       p->SetActive(false);
       w.Step();
       p->SetActive(true);
     },
     {"p.Disable", "c.Disable", "p.Enable", "c.Enable"}},
    {"DestroyOutsideAFrameIsImmediate",
     [](World& w, Trace& t) {
       auto* p = w.CreateObject("p");
       w.CreateObject("c", p)->AddComponent<Recorder>(&t, "c");
       p->AddComponent<Recorder>(&t, "p");
       w.Destroy(p);
       t.push_back("--");
     },
     {"c.Create", "c.Enable", "p.Create", "p.Enable", "p.Disable", "c.Disable", "p.Destroy", "c.Destroy", "--"}},
    {"DestroyDuringUpdateRunsAtTheEndOfTheFrame",
     [](World& w, Trace& t) {
       auto* a = w.CreateObject("a")->AddComponent<Recorder>(&t, "a");
       auto* b = w.CreateObject("b")->AddComponent<Recorder>(&t, "b");
       w.Step();
       t.clear();
       // a destroys b during its update: b misses the rest of the frame.
       a->onUpdate = [&w, b](Recorder&) { w.Destroy(&b->GetSceneObject()); };
       w.Step();
     },
     {"a.Fixed", "b.Fixed", "a.Update", "a.Late", "b.Disable", "b.Destroy"}},
    {"DestroySelfDuringUpdate",
     [](World& w, Trace& t) {
       auto* a = w.CreateObject("a")->AddComponent<Recorder>(&t, "a");
       w.Step();
       t.clear();
       a->onUpdate = [&w](Recorder& r) { w.Destroy(&r.GetSceneObject()); };
       w.Step();
       w.Step();
     },
     {"a.Fixed", "a.Update", "a.Disable", "a.Destroy"}},
    {"AddComponentDuringUpdateStartsBeforeLateUpdate",
     [](World& w, Trace& t) {
       auto* a = w.CreateObject("a")->AddComponent<Recorder>(&t, "a");
       w.Step();
       t.clear();
       a->onUpdate = [&t](Recorder& r) {
         r.onUpdate = nullptr;
         r.GetSceneObject().AddComponent<Recorder>(&t, "n");
       };
       w.Step();
       w.Step();
     },
     {"a.Fixed", "a.Update", "n.Create", "n.Enable", "n.Start", "a.Late", "n.Late",
      "a.Fixed", "n.Fixed", "a.Update", "n.Update", "a.Late", "n.Late"}},
    {"DestroyBeforeStartSkipsStart",
     [](World& w, Trace& t) {
       auto* o = w.CreateObject("a");
       o->AddComponent<Recorder>(&t, "a");
       w.Destroy(o);
       w.Step();
     },
     {"a.Create", "a.Enable", "a.Disable", "a.Destroy"}},
    {"DestroyComponentOnly",
     [](World& w, Trace& t) {
       auto* o = w.CreateObject("a");
       auto* r = o->AddComponent<Recorder>(&t, "a");
       o->AddComponent<Recorder>(&t, "b");
       w.Step();
       t.clear();
       w.Destroy(r);
       t.push_back(o->GetComponents<Recorder>().size() == 1 ? "one left" : "wrong count");
       w.Step();
     },
     {"a.Disable", "a.Destroy", "one left", "b.Fixed", "b.Update", "b.Late"}},
    {"DelayedDestroyWaitsForScaledTime",
     [](World& w, Trace& t) {
       auto* r = w.CreateObject("a")->AddComponent<Recorder>(&t, "a");
       r->recordFrames = false;
       w.Destroy(&r->GetSceneObject(), 0.05f);
       for (int i = 1; i <= 4; ++i) {
         w.Step();
         t.push_back("frame " + std::to_string(i));
       }
     },
     {"a.Create", "a.Enable", "a.Start", "frame 1", "frame 2", "a.Disable", "a.Destroy", "frame 3", "frame 4"}},
    {"OnDestroyMayDestroyAnother",
     [](World& w, Trace& t) {
       auto* a = w.CreateObject("a")->AddComponent<Recorder>(&t, "a");
       auto* b = w.CreateObject("b")->AddComponent<Recorder>(&t, "b");
       a->onDestroy = [&w, b](Recorder&) { w.Destroy(&b->GetSceneObject()); };
       t.clear();
       w.Destroy(&a->GetSceneObject());
     },
     {"a.Disable", "a.Destroy", "b.Disable", "b.Destroy"}},
    {"QuitSendsQuitThenDestroysEverything",
     [](World& w, Trace& t) {
       auto* o = w.CreateObject("a");
       o->AddComponent<Recorder>(&t, "a")->recordFrames = false;
       w.KeepAcrossLoads(o);
       w.Step();
       t.clear();
       w.Quit();
       w.Step();  // nothing runs after quitting
     },
     {"a.Disable", "a.Destroy"}},
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, HookOrder) {
  Trace trace;
  {
    World w(OneStepPerFrame());
    GetParam().run(w, trace);
    trace.push_back("end");
  }
  Trace expected = GetParam().expected;
  expected.push_back("end");
  // Teardown hooks after "end" belong to the world's destructor; the
  // cases compare up to it.
  trace.resize(std::min(trace.size(), expected.size()));
  EXPECT_EQ(trace, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifecycleTest, WorldDestructorDestroysEverything) {
  Trace t;
  {
    World w(OneStepPerFrame());
    auto* o = w.CreateObject("a");
    o->AddComponent<Recorder>(&t, "a")->recordFrames = false;
    w.KeepAcrossLoads(w.CreateObject("k"));
    w.Step();
    t.clear();
  }
  EXPECT_EQ(t, (Trace{"a.Disable", "a.Destroy"}));
}

TEST(HandleTest, DestroyedObjectReadsAbsentThroughEveryHandle) {
  World w(OneStepPerFrame());
  auto* o = w.CreateObject("a");
  auto* r = o->AddComponent<Recorder>();
  Ref<SceneObject> ho = o->GetRef();
  Ref<Component> hc = r->GetRef();
  Ref<Recorder> hr = r->GetRefAs<Recorder>();
  Ref<Transform> ht = o->GetTransform().GetRefAs<Transform>();
  bool seenDuringFrame = false;
  r->onUpdate = [&](Recorder& self) {
    w.Destroy(&self.GetSceneObject());
    // Still there until the end of the frame, but marked.
    seenDuringFrame = ho && ho->IsPendingDestroy();
  };
  w.Step();
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(ht);
  EXPECT_EQ(ho.Get(), nullptr);
  EXPECT_EQ(w.LiveObjectCount(), 0);
}

TEST(HandleTest, HandlesCompareByIdentity) {
  World w;
  auto* a = w.CreateObject("a");
  auto* b = w.CreateObject("b");
  EXPECT_TRUE(a->GetRef() == a->GetRef());
  EXPECT_FALSE(a->GetRef() == b->GetRef());
  Ref<SceneObject> keep = a->GetRef();
  w.Destroy(a);
  EXPECT_TRUE(keep == keep);
  EXPECT_FALSE(keep);
}


// --- one safe point for destruction ---------------------------------------------
//
// Each case once freed an object while the engine was still walking it: a
// destroy outside a frame used to run at once, even from inside a hook.

// Hears the application events and runs an action from inside them.
class AppListener : public ComponentBase<AppListener> {
public:
  std::string_view TypeName() const override { return "AppListener"; }
  std::function<void(AppListener&)> action;
  int heard = 0;

protected:
  void Hear() {
    ++heard;
    if (action) action(*this);
  }
  void OnApplicationPause(bool) override { Hear(); }
  void OnApplicationFocus(bool) override { Hear(); }
  void OnApplicationQuit() override { Hear(); }
};

TEST(SafePointTest, DestroyingItsOwnObjectInItsCreateHookOutsideAFrame) {
  Trace t;
  World w(OneStepPerFrame());
  auto* o = w.CreateObject("a");
  Ref<SceneObject> ho = o->GetRef();
  Recorder proto(&t, "a");
  proto.onCreate = [&w](Recorder& r) { w.Destroy(&r.GetSceneObject()); };
  auto* r = o->AddComponent<Recorder>(proto);
  // Gone by the time AddComponent returns, and the pointer it gave still
  // reads as destroyed rather than pointing at freed memory.
  EXPECT_TRUE(r->IsDestroyed());
  EXPECT_FALSE(ho);
  EXPECT_EQ(w.LiveObjectCount(), 0);
  EXPECT_EQ(t, (Trace{"a.Create", "a.Enable", "a.Disable", "a.Destroy"}));
  w.Step();
}

struct AppEventCase {
  const char* name;
  std::function<void(World&)> send;
};

class SafePointAppEventTest : public ::testing::TestWithParam<AppEventCase> {};

// Every listener destroys its own and the next listener's object; all of
// them still hear the event, and the objects go once the event is over.
TEST_P(SafePointAppEventTest, DestroyInsideAnApplicationEvent) {
  World w(OneStepPerFrame());
  std::vector<AppListener*> ls;
  for (int i = 0; i < 4; ++i) ls.push_back(w.CreateObject("o" + std::to_string(i))->AddComponent<AppListener>());
  std::vector<Ref<SceneObject>> refs;
  for (auto* l : ls) refs.push_back(l->GetSceneObject().GetRef());
  for (std::size_t i = 0; i < ls.size(); ++i) {
    ls[i]->action = [&w, &refs, i](AppListener& self) {
      w.Destroy(&self.GetSceneObject());
      if (auto* next = refs[(i + 1) % refs.size()].Get()) w.Destroy(next);
      EXPECT_TRUE(self.GetSceneObject().IsPendingDestroy());
    };
  }
  std::vector<Ref<AppListener>> hl;
  for (auto* l : ls) hl.push_back(l->GetRefAs<AppListener>());
  GetParam().send(w);
  for (auto& r : refs) EXPECT_FALSE(r);
  EXPECT_EQ(w.LiveObjectCount(), 0);
  w.Step();
}

INSTANTIATE_TEST_SUITE_P(Events, SafePointAppEventTest,
                         ::testing::Values(AppEventCase{"Pause", [](World& w) { w.SendApplicationPause(true); }},
                                           AppEventCase{"Focus", [](World& w) { w.SendApplicationFocus(false); }},
                                           AppEventCase{"Quit", [](World& w) { w.Quit(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafePointTest, QuitFromAnApplicationEventWaitsForTheEventToEnd) {
  World w(OneStepPerFrame());
  int heard = 0;
  for (int i = 0; i < 3; ++i) {
    auto* l = w.CreateObject("o")->AddComponent<AppListener>();
    l->action = [&w, &heard](AppListener&) {
      ++heard;
      w.Quit();
    };
  }
  w.SendApplicationPause(true);
  EXPECT_EQ(heard, 3 + 3);  // the pause to all three, then the quit to all three
  EXPECT_TRUE(w.IsQuitting());
  EXPECT_EQ(w.LiveObjectCount(), 0);
}

// A scene load asked for by every listener of an event outside a frame
// happens once the event is over, not under its walk.
TEST(SafePointTest, SceneLoadFromAnApplicationEventWaitsForTheEventToEnd) {
  World w(OneStepPerFrame());
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Next","objects":[{"name":"n"}]})"));
  int heard = 0;
  for (int i = 0; i < 3; ++i) {
    w.CreateObject("o")->AddComponent<AppListener>()->action = [&w, &heard](AppListener&) {
      ++heard;
      EXPECT_TRUE(w.LoadScene("Next"));
      EXPECT_EQ(w.ActiveSceneName(), "");  // not yet
    };
  }
  w.SendApplicationFocus(true);
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(w.ActiveSceneName(), "Next");
  EXPECT_EQ(w.LiveObjectCount(), 1);
}

// A frame run from inside a hook would tear down under the hook's walk.
TEST(SafePointTest, StepFromInsideAHookDoesNothing) {
  World w(OneStepPerFrame());
  w.CreateObject("o")->AddComponent<AppListener>()->action = [&w](AppListener& self) {
    w.Destroy(&self.GetSceneObject());
    w.Step();
  };
  w.SendApplicationPause(true);
  EXPECT_EQ(w.GetTime().FrameCount(), 0);
  EXPECT_EQ(w.LiveObjectCount(), 0);
  w.Step();
  EXPECT_EQ(w.GetTime().FrameCount(), 1);
}

// A component's OnDestroy destroys another component of the same object
// while that object is being torn down: outside a frame, inside one, while a
// scene load tears down the old scene, and in the world's teardown.
struct TeardownCase {
  const char* name;
  // Builds one object under test; then tears it down.
  std::function<void(World&, SceneObject*&)> setUp;
  std::function<void(World&, SceneObject*)> tearDown;
};

const TeardownCase kTeardownCases[] = {
    {"OutsideAFrame", [](World& w, SceneObject*& o) { o = w.CreateObject("o"); },
     [](World& w, SceneObject* o) { w.Destroy(o); }},
    {"InAFrame", [](World& w, SceneObject*& o) { o = w.CreateObject("o"); },
     [](World& w, SceneObject* o) {
       auto* trigger = w.CreateObject("t")->AddComponent<Recorder>();
       trigger->onUpdate = [&w, ref = o->GetRef()](Recorder&) { w.Destroy(ref.Get()); };
       w.Step();
     }},
    {"SceneLoad",
     [](World& w, SceneObject*& o) {
       ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Empty","objects":[]})"));
       o = w.CreateObject("o");
     },
     [](World& w, SceneObject*) { ASSERT_TRUE(w.LoadScene("Empty")); }},
    {"SceneLoadInAFrame",
     [](World& w, SceneObject*& o) {
       ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Empty","objects":[]})"));
       o = w.CreateObject("o");
     },
     [](World& w, SceneObject*) {
       ASSERT_TRUE(w.LoadScene("Empty"));
       w.Step();
       w.Step();
     }},
    {"Quit", [](World& w, SceneObject*& o) { o = w.CreateObject("o"); }, [](World& w, SceneObject*) { w.Quit(); }},
};

class TeardownTest : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(TeardownTest, OnDestroyDestroysASiblingComponent) {
  Trace t;
  {
    World w(OneStepPerFrame());
    SceneObject* o = nullptr;
    GetParam().setUp(w, o);
    ASSERT_NE(o, nullptr);
    std::vector<Recorder*> rs;
    for (const char* label : {"a", "b", "c"}) rs.push_back(o->AddComponent<Recorder>(&t, label));
    for (auto* r : rs) r->recordFrames = false;
    // Each destroys the one after it, and a adds a new component as well.
    rs[0]->onDestroy = [&w, b = rs[1], &t](Recorder& self) {
      w.Destroy(b);
      self.GetSceneObject().AddComponent<Recorder>(&t, "late");
    };
    rs[1]->onDestroy = [&w, c = rs[2]](Recorder&) { w.Destroy(c); };
    rs[2]->onDestroy = [&w, a = rs[0]](Recorder&) { w.Destroy(a); };
    Ref<SceneObject> ho = o->GetRef();
    t.clear();
    GetParam().tearDown(w, o);
    EXPECT_FALSE(ho);
    t.push_back("end");
  }
  // Each one is disabled and destroyed exactly once; the late one never
  // ran. (Starts depend on the case and are left out.)
  Trace expected{"a.Disable", "b.Disable", "c.Disable", "a.Destroy", "b.Destroy", "c.Destroy", "end"};
  std::erase_if(t, [](const std::string& e) { return e.ends_with(".Start"); });
  EXPECT_EQ(t, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeardownTest, ::testing::ValuesIn(kTeardownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An old-scene OnDestroy that makes a new object during a scene load: the
// new object belongs to the scene being unloaded and goes with it, hooks and
// all, instead of being freed without them.
TEST(SafePointTest, AnObjectMadeWhileTheOldSceneIsTornDownGoesWithIt) {
  Trace t;
  World w(OneStepPerFrame());
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Next","objects":[{"name":"n"}]})"));
  auto* old = w.CreateObject("old")->AddComponent<Recorder>(&t, "old");
  old->recordFrames = false;
  Ref<SceneObject> made;
  old->onDestroy = [&](Recorder&) {
    auto* o = w.CreateObject("made");
    o->AddComponent<Recorder>(&t, "made")->recordFrames = false;
    made = o->GetRef();
  };
  w.Step();
  t.clear();
  ASSERT_TRUE(w.LoadScene("Next"));
  EXPECT_EQ(t, (Trace{"old.Disable", "old.Destroy", "made.Create", "made.Enable", "made.Disable", "made.Destroy"}));
  EXPECT_FALSE(made);
  EXPECT_EQ(w.Find("made"), nullptr);
  EXPECT_NE(w.Find("n"), nullptr);
  EXPECT_EQ(w.LiveObjectCount(), 1);
  w.Step();  // nothing of the old scene is reached again
}

TEST(SafePointTest, AnObjectMadeDuringTheWorldsTeardownIsDestroyedWithHooks) {
  Trace t;
  {
    World w(OneStepPerFrame());
    auto* r = w.CreateObject("a")->AddComponent<Recorder>(&t, "a");
    r->recordFrames = false;
    r->onDestroy = [&](Recorder&) { w.CreateObject("made")->AddComponent<Recorder>(&t, "made")->recordFrames = false; };
    t.clear();
  }
  EXPECT_EQ(t, (Trace{"a.Disable", "a.Destroy", "made.Create", "made.Enable", "made.Disable", "made.Destroy"}));
}

// A component whose OnDestroy makes another object with the same component
// (under the same parent) while a teardown runs: the one made goes in the
// same teardown with its hooks, what its own OnDestroy makes is never
// live, and the teardown ends.
class Respawner : public ComponentBase<Respawner> {
public:
  std::string_view TypeName() const override { return "Respawner"; }
  static inline int created = 0, destroyed = 0;
  SceneObject* parent = nullptr;  // kept while it is torn down, so raw is safe here
  // Cloned instead, when set: a template whose child holds a Respawner.
  const SceneObject* from = nullptr;

protected:
  void OnCreate() override { ++created; }
  void OnDestroy() override {
    ++destroyed;
    World& w = GetSceneObject().GetWorld();
    if (from) {
      if (SceneObject* clone = w.Instantiate(from, parent)) clone->SetActive(true);
      return;
    }
    w.CreateObject("again", parent)->AddComponent<Respawner>()->parent = parent;
  }
};

struct RespawnCase {
  const char* name;
  bool underParent;  // the respawner is a child, and its parent is destroyed
  std::function<void(World&, SceneObject* parent)> tearDown;
  int liveAfter;
};

const RespawnCase kRespawnCases[] = {
    {"SceneLoad", false, [](World& w, SceneObject*) { ASSERT_TRUE(w.LoadScene("Next")); }, 2},
    {"SceneLoadInAFrame", false,
     [](World& w, SceneObject*) {
       ASSERT_TRUE(w.LoadScene("Next"));
       w.Step();
     },
     2},
    {"SceneLoadOfAParent", true, [](World& w, SceneObject*) { ASSERT_TRUE(w.LoadScene("Next")); }, 2},
    {"ParentDestroyed", true, [](World& w, SceneObject* p) { w.Destroy(p); }, 0},
    {"ParentDestroyedInAFrame", true,
     [](World& w, SceneObject* p) {
       w.Destroy(p, 0.01f);
       w.Step();
     },
     0},
    {"Quit", false, [](World& w, SceneObject*) { w.Quit(); }, 0},
};

// The same with clones of a kept template, whose child is the respawner.
TEST(RespawnCloneTest, ATeardownEndsWhenOnDestroyClonesItsOwnKind) {
  Respawner::created = Respawner::destroyed = 0;
  World w(OneStepPerFrame());
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Next","objects":[{"name":"n"}]})"));
  SceneObject* tmpl = w.CreateObject("tmpl");
  tmpl->SetActive(false);
  w.CreateObject("core", tmpl)->AddComponent<Respawner>()->from = tmpl;
  w.KeepAcrossLoads(tmpl);
  w.Instantiate(tmpl)->SetActive(true);
  EXPECT_EQ(Respawner::created, 1);
  w.Step();
  ASSERT_TRUE(w.LoadScene("Next"));
  EXPECT_EQ(Respawner::created, 2);
  EXPECT_EQ(Respawner::destroyed, 2);
  EXPECT_EQ(w.LiveObjectCount(), 3);  // the template, its child and the new scene's one
  w.Step();
  EXPECT_EQ(w.LiveObjectCount(), 3);
}

class RespawnTest : public ::testing::TestWithParam<RespawnCase> {};

TEST_P(RespawnTest, ATeardownEndsWhenOnDestroyMakesItsOwnKind) {
  const RespawnCase& c = GetParam();
  Respawner::created = Respawner::destroyed = 0;
  World w(OneStepPerFrame());
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"format":1,"name":"Next","objects":[{"name":"n","children":[{"name":"m"}]}]})"));
  SceneObject* parent = c.underParent ? w.CreateObject("parent") : nullptr;
  auto* first = w.CreateObject("first", parent)->AddComponent<Respawner>();
  first->parent = parent;
  w.Step();
  c.tearDown(w, parent);
  // The first and the one it made ran their hooks; the third never lived.
  EXPECT_EQ(Respawner::created, 2);
  EXPECT_EQ(Respawner::destroyed, 2);
  EXPECT_EQ(w.LiveObjectCount(), c.liveAfter);
  EXPECT_EQ(w.FindAllOfType<Respawner>(true).size(), 0u);
  w.Step();
  EXPECT_EQ(w.LiveObjectCount(), c.liveAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RespawnTest, ::testing::ValuesIn(kRespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A child moved out from under a parent destroyed in the same frame lives
// on fully; one moved under it goes with it.
TEST(SafePointTest, AChildMovedOutFromUnderADyingParentLivesFully) {
  Trace t;
  World w(OneStepPerFrame());
  auto* driver = w.CreateObject("driver")->AddComponent<Recorder>();  // updates first
  auto* parent = w.CreateObject("parent");
  auto* child = w.CreateObject("child", parent);
  auto* other = w.CreateObject("other");
  child->AddComponent<Recorder>(&t, "child");
  other->AddComponent<Recorder>(&t, "other");
  w.Step();
  bool fired = false;  // once; the hook cannot clear itself while it runs
  driver->onUpdate = [&](Recorder&) {
    if (std::exchange(fired, true)) return;
    w.Destroy(parent);
    EXPECT_TRUE(child->IsPendingDestroy());
    child->SetParent(nullptr);
    other->SetParent(parent);
    EXPECT_FALSE(child->IsPendingDestroy());
    EXPECT_TRUE(other->IsPendingDestroy());
  };
  t.clear();
  w.Step();
  // The child went on with the frame; the other one went with the parent.
  EXPECT_EQ(t, (Trace{"child.Fixed", "other.Fixed", "child.Update", "child.Late", "other.Disable", "other.Destroy"}));
  Ref<SceneObject> hc = child->GetRef();
  EXPECT_EQ(w.Find("child"), child);
  EXPECT_EQ(w.Find("other"), nullptr);
  t.clear();
  w.Step();
  EXPECT_EQ(t, (Trace{"child.Fixed", "child.Update", "child.Late"}));
  w.Destroy(child);
  EXPECT_FALSE(hc);
}

// A component added under a doomed parent waits for its start: it never
// starts when it goes with the parent, and starts as any other once its
// object is moved out in time.
TEST(SafePointTest, AComponentAddedUnderADyingParentStartsOnlyOnceMovedOut) {
  for (bool moveOut : {false, true}) {
    SCOPED_TRACE(moveOut ? "moved out" : "left under the parent");
    Trace t;
    World w(OneStepPerFrame());
    auto* parent = w.CreateObject("parent");
    auto* child = w.CreateObject("child", parent);
    auto* driver = w.CreateObject("driver")->AddComponent<Recorder>();
    w.Step();
    bool added = false, moved = false;  // once each
    driver->onUpdate = [&](Recorder&) {
      if (std::exchange(added, true)) return;
      w.Destroy(parent);
      child->AddComponent<Recorder>(&t, "n");
    };
    // After the late phase's starts have passed n by.
    if (moveOut)
      driver->onLate = [&](Recorder&) {
        if (!std::exchange(moved, true)) child->SetParent(nullptr);
      };
    w.Step();
    t.push_back("--");
    w.Step();
    if (moveOut)
      EXPECT_EQ(t, (Trace{"n.Create", "n.Enable", "--", "n.Start", "n.Fixed", "n.Update", "n.Late"}));
    else
      EXPECT_EQ(t, (Trace{"n.Create", "n.Enable", "n.Disable", "n.Destroy", "--"}));
  }
}

// The loop stops calling the per-frame hooks a class does not define; each
// class must still hear the one it defines, every frame, whichever the
// others are.
class OnlyFixed : public ComponentBase<OnlyFixed> {
public:
  std::string_view TypeName() const override { return "OnlyFixed"; }
  int calls = 0;

private:
  void OnFixedUpdate() override { ++calls; }
};
class OnlyUpdate : public ComponentBase<OnlyUpdate> {
public:
  std::string_view TypeName() const override { return "OnlyUpdate"; }
  int calls = 0;

private:
  void OnUpdate() override { ++calls; }
};
class OnlyLate : public ComponentBase<OnlyLate> {
public:
  std::string_view TypeName() const override { return "OnlyLate"; }
  int calls = 0;

private:
  void OnLateUpdate() override { ++calls; }
};

TEST(PhaseHooks, EachClassHearsTheHookItDefinesEveryFrame) {
  WorldSettings s;
  s.FrameDelta = 1.0 / 50;  // one fixed step a frame
  World w(s);
  auto* o = w.CreateObject("o");
  auto* fixed = o->AddComponent<OnlyFixed>();
  auto* update = o->AddComponent<OnlyUpdate>();
  auto* late = o->AddComponent<OnlyLate>();
  w.RunFrames(50);
  EXPECT_EQ(fixed->calls, 50);
  EXPECT_EQ(update->calls, 50);
  EXPECT_EQ(late->calls, 50);
  // A clone starts from its own class's hooks, not from what the loop
  // learnt of the original.
  auto* copy = w.Instantiate(o);
  auto* copiedLate = copy->GetComponent<OnlyLate>();
  auto* copiedFixed = copy->GetComponent<OnlyFixed>();
  const int lateBefore = copiedLate->calls, fixedBefore = copiedFixed->calls;  // settings are copied
  w.RunFrames(2);
  EXPECT_EQ(copiedLate->calls - lateBefore, 2);
  EXPECT_EQ(copiedFixed->calls - fixedBefore, 2);
}

// Once no component of the world has a phase's hook, the world stops
// walking its components for that phase; a component that has the hook and
// arrives later, in any way, must still hear it every frame from its first,
// exactly as when every walk ran.
class AddsOnUpdate : public ComponentBase<AddsOnUpdate> {
public:
  std::string_view TypeName() const override { return "AddsOnUpdate"; }
  std::function<void()> once;

private:
  void OnUpdate() override {
    if (auto f = std::exchange(once, nullptr)) f();
  }
};

TEST(PhaseHooks, AHookArrivingAfterQuietFramesIsHeardFromItsFirstFrame) {
  struct Arrival {
    const char* name;
    // Brings in an object with OnlyFixed and OnlyLate on it; answers it.
    std::function<SceneObject*(World&, AddsOnUpdate&)> bring;
    // Calls each hook must have heard after ten more frames.
    int fixedCalls, lateCalls;
  };
  auto withHooks = [](World& w) {
    auto* o = w.CreateObject("hooks");
    o->AddComponent<OnlyFixed>();
    o->AddComponent<OnlyLate>();
    return o;
  };
  const Arrival arrivals[] = {
      {"added between frames", [&](World& w, AddsOnUpdate&) { return withHooks(w); }, 10, 10},
      // Made by an update hook: it starts before the late phase of the same
      // frame, so it hears that one too; its first fixed step is the next
      // frame's.
      {"added by a hook mid-frame",
       [&](World& w, AddsOnUpdate& adder) {
         SceneObject* made = nullptr;
         adder.once = [&w, &made, withHooks] { made = withHooks(w); };
         w.Step();
         return made;
       },
       10, 11},
      {"cloned",
       [&](World& w, AddsOnUpdate&) {
         auto* original = withHooks(w);
         original->SetActive(false);
         auto* copy = w.Instantiate(original);
         copy->SetActive(true);
         return copy;
       },
       10, 10},
      {"enabled after quiet frames",
       [&](World& w, AddsOnUpdate&) {
         auto* o = withHooks(w);
         o->GetComponent<OnlyFixed>()->SetEnabled(false);
         o->GetComponent<OnlyLate>()->SetEnabled(false);
         w.RunFrames(3);
         o->GetComponent<OnlyFixed>()->SetEnabled(true);
         o->GetComponent<OnlyLate>()->SetEnabled(true);
         return o;
       },
       10, 10},
  };
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.name);
    WorldSettings s;
    s.FrameDelta = 1.0 / 50;  // one fixed step a frame
    World w(s);
    auto* adder = w.CreateObject("adder")->AddComponent<AddsOnUpdate>();
    w.CreateObject("updates")->AddComponent<OnlyUpdate>();
    w.RunFrames(5);  // long enough for the world to learn that no one has the other hooks
    SceneObject* o = a.bring(w, *adder);
    ASSERT_NE(o, nullptr);
    w.RunFrames(10);
    EXPECT_EQ(o->GetComponent<OnlyFixed>()->calls, a.fixedCalls);
    EXPECT_EQ(o->GetComponent<OnlyLate>()->calls, a.lateCalls);
  }
}

// A component drops out of a phase's walk once it is found to lack that
// hook; it must keep its other phases, and the walks their creation order,
// whoever drops out around them and whatever arrives after.
struct PhaseTrace {
  std::vector<std::string>* trace = nullptr;
  std::string name;
};
class TracedUpdate : public ComponentBase<TracedUpdate>, public PhaseTrace {
public:
  std::string_view TypeName() const override { return "TracedUpdate"; }

private:
  void OnUpdate() override { trace->push_back("update " + name); }
};
class TracedLate : public ComponentBase<TracedLate>, public PhaseTrace {
public:
  std::string_view TypeName() const override { return "TracedLate"; }

private:
  void OnLateUpdate() override { trace->push_back("late " + name); }
};
class TracedBoth : public ComponentBase<TracedBoth>, public PhaseTrace {
public:
  std::string_view TypeName() const override { return "TracedBoth"; }

private:
  void OnUpdate() override { trace->push_back("update " + name); }
  void OnLateUpdate() override { trace->push_back("late " + name); }
};
class NoHooks : public ComponentBase<NoHooks> {
public:
  std::string_view TypeName() const override { return "NoHooks"; }
};

TEST(PhaseHooks, AComponentLearnedToLackAHookStillRunsItsOtherPhases) {
  World w;
  std::vector<std::string> trace;
  auto add = [&]<class T>(const char* name, T*) {
    auto* c = w.CreateObject(name)->AddComponent<T>();
    c->trace = &trace;
    c->name = name;
  };
  add("a", static_cast<TracedUpdate*>(nullptr));
  add("b", static_cast<TracedLate*>(nullptr));
  add("c", static_cast<TracedBoth*>(nullptr));
  w.CreateObject("d")->AddComponent<NoHooks>();
  for (int frame = 0; frame < 3; ++frame) {
    trace.clear();
    w.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"update a", "update c", "late b", "late c"})) << "frame " << frame;
  }
  // A late arrival runs after the ones already listed, in both phases.
  add("e", static_cast<TracedBoth*>(nullptr));
  trace.clear();
  w.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"update a", "update c", "update e", "late b", "late c", "late e"}));
}

// A component whose hook throws must not stop the others nor the game: the
// fault is logged once per throw, the components after it run in the same
// walk, and the next frame runs whole.
TEST(LifecycleFaultTest, AThrowingHookIsLoggedAndTheFramesGoOn) {
  struct Row {
    const char* name;
    std::function<void(Recorder&)> Recorder::*hook;
  };
  const Row rows[] = {{"Start", &Recorder::onStart}, {"Update", &Recorder::onUpdate}, {"Late", &Recorder::onLate}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> logged;
    const auto listener = AddLogListener([&logged](const LogMessage& m) {
      if (m.Type == LogType::Exception) logged.emplace_back(m.Text);
    });
    Trace trace;
    {
      World w(OneStepPerFrame());
      auto* a = w.CreateObject("a")->AddComponent<Recorder>(&trace, "a");
      auto* b = w.CreateObject("b")->AddComponent<Recorder>(&trace, "b");
      a->recordFrames = b->recordFrames = false;
      (a->*row.hook) = [](Recorder&) { throw std::runtime_error("bad data"); };
      b->onUpdate = [](Recorder& r) { r.trace->push_back("b.ran"); };
      w.Step();
      w.Step();
      EXPECT_FALSE(w.InFrame());
    }
    RemoveLogListener(listener);
    const auto ran = std::count(trace.begin(), trace.end(), "b.ran");
    EXPECT_EQ(ran, 2) << "the component after the faulty one runs in both frames";
    const std::size_t expectedLogs = std::string_view(row.name) == "Start" ? 1 : 2;
    ASSERT_EQ(logged.size(), expectedLogs);
    EXPECT_NE(logged.front().find("bad data"), std::string::npos);
  }
}

}  // namespace
}  // namespace Engine
