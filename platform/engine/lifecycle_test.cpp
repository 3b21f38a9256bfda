#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
  std::function<void(Recorder&)> onUpdate, onStart, onDestroy, onCreate;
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

}  // namespace
}  // namespace Engine
