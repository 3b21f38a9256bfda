#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "game/view/effects/curved_goal_updater.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/effects/gravity_updaters.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;
using Log = std::vector<std::string>;

Engine::WorldSettings Settings(std::uint64_t seed = 11, double frame = 1.0 / 60.0) {
  Engine::WorldSettings s;
  s.FrameDelta = frame;
  s.RandomSeed = seed;
  return s;
}

// Writes "<name>.Start", "<name>.Update" and "<name>.Stop", and runs an
// optional action from its update.
class RecordingUpdater : public IFxUpdater {
public:
  RecordingUpdater(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Start(SceneObject&) override { log_.push_back(name_ + ".Start"); }
  void Update(SceneObject& obj) override {
    log_.push_back(name_ + ".Update");
    if (onUpdate) {
      auto run = std::move(onUpdate);
      run(obj);
    }
  }
  void Stop(SceneObject&) override { log_.push_back(name_ + ".Stop"); }
  std::function<void(SceneObject&)> onUpdate;

private:
  Log& log_;
  std::string name_;
};

class OtherUpdater : public RecordingUpdater {
public:
  using RecordingUpdater::RecordingUpdater;
};

// A flight of `duration` from the origin; returns the update on which its
// callback ran (0: never within `limit` frames) and checks that it ran once
// and left the object exactly on the goal.
int LandingFrame(float duration, float timeScale = 1, int limit = 200) {
  World w(Settings());
  w.GetTime().SetTimeScale(timeScale);
  SceneObject* obj = w.CreateObject("Flyer");
  int landedAt = 0, calls = 0;
  const Vector3 goal{5.25f, -3.5f, -2};
  auto flight = std::make_shared<CurvedGoalUpdater>(goal, 0.5f, duration, 3.0f, [&] {
    ++calls;
    landedAt = static_cast<int>(w.GetTime().FrameCount());
  });
  obj->AddComponent<FxUpdateComponent>()->AddUpdater(flight);
  for (int i = 0; i < limit; ++i) w.Step();
  EXPECT_EQ(calls, landedAt ? 1 : 0) << duration;
  if (landedAt) {
    EXPECT_EQ(obj->GetTransform().LocalPosition(), goal) << duration;
    EXPECT_EQ(obj->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f)) << duration;
    EXPECT_FALSE(flight->IsRunning());
    // It stays idle in the list until the object goes.
    EXPECT_EQ(obj->GetComponent<FxUpdateComponent>()->Updaters().size(), 1u);
  }
  return landedAt;
}

TEST(CurvedFlight, LandsOnTheFrameItsFloatClockReachesTheDuration) {
  // Worked out by summing (float)(1/60) in a float, as the flight does: a
  // double sum would land the 0.75, 1 and 1.5 s flights a frame earlier
  // (45, 60, 90).
  struct Case {
    float duration;
    int frame;
  };
  const Case cases[] = {{0.2f, 12}, {0.3f, 18}, {0.5f, 30}, {0.6f, 36}, {0.75f, 46}, {1.0f, 61}, {1.5f, 91}};
  for (const Case& c : cases) EXPECT_EQ(LandingFrame(c.duration), c.frame) << c.duration;
}

TEST(CurvedFlight, FliesOnTheScaledClock) {
  // The level-clear speed-up: the frame time grows with the time scale.
  struct Case {
    float scale, duration;
    int frame;
  };
  const Case cases[] = {{2, 0.5f, 15}, {2, 1.0f, 30}, {2, 1.5f, 46}, {4, 0.5f, 8}, {4, 1.0f, 15}, {4, 1.5f, 23}};
  for (const Case& c : cases) EXPECT_EQ(LandingFrame(c.duration, c.scale), c.frame) << c.scale << " " << c.duration;
}

TEST(CurvedFlight, WithoutAPositiveDurationLandsOnItsFirstUpdate) {
  // A zero, negative or not-a-number duration used to leave t below 1 (or
  // not a number) for good: the flight never called back.
  EXPECT_EQ(LandingFrame(0), 1);
  EXPECT_EQ(LandingFrame(-1), 1);
  EXPECT_EQ(LandingFrame(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(CurvedFlight, EachFrameMovesTheShareOfTheWayFromWhereTheObjectIs) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Flyer");
  obj->GetTransform().SetLocalPosition({1, 2, 3});
  obj->GetTransform().SetLocalScale({2, 4, 1});
  auto flight = std::make_shared<CurvedGoalUpdater>(Vector3{7, -5, -1}, 1.0f, 0.5f, 3.0f, nullptr);
  obj->AddComponent<FxUpdateComponent>()->AddUpdater(flight);
  EXPECT_EQ(flight->OriginX, 1);
  EXPECT_EQ(flight->OriginY, 2);
  EXPECT_EQ(flight->OriginZ, 3);
  // Frame 1 by hand: the control point is unknown, but z and the scale do
  // not depend on it.
  w.Step();
  const float dt = static_cast<float>(1.0 / 60.0);
  const float t = dt / 0.5f, e = t * t;
  const Vector3 p = obj->GetTransform().LocalPosition();
  EXPECT_EQ(p.z, 3 + e * (-1 - 3));
  EXPECT_EQ(obj->GetTransform().LocalScale(), Vector3(2 + t * (1 - 2), 4 + t * (1 - 4), 1 + t * (1 - 1)));
  // The control point lies 3 units from the start: the first step's
  // direction from the start is the control point's, scaled by e (1 - e).
  const float k = e * (1 - e);
  const float cx = (p.x - 1 - e * e * 6) / k, cy = (p.y - 2 - e * e * -7) / k;
  EXPECT_NEAR(std::sqrt(cx * cx + cy * cy), 3.0f, 1e-2f);
}

TEST(CurvedFlight, FollowsAMovingGoalAndKeepsTheLastGoalOfADestroyedOne) {
  World w(Settings());
  SceneObject* target = w.CreateObject("Target");
  SceneObject* a = w.CreateObject("A");
  SceneObject* b = w.CreateObject("B");
  int landed = 0;
  auto toMoving = std::make_shared<CurvedGoalUpdater>(*target, Vector3{0.5f, -0.5f, 0}, 1.0f, 0.5f, 3.0f,
                                                      [&] { ++landed; });
  auto toGone = std::make_shared<CurvedGoalUpdater>(*target, Vector3{0, 0, 0}, 1.0f, 1.0f, 3.0f, [&] { ++landed; });
  a->AddComponent<FxUpdateComponent>()->AddUpdater(toMoving);
  b->AddComponent<FxUpdateComponent>()->AddUpdater(toGone);
  for (int i = 1; i <= 30; ++i) {
    target->GetTransform().SetLocalPosition({static_cast<float>(i), 2, -4});
    w.Step();
  }
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(a->GetTransform().LocalPosition(), Vector3(30.5f, 1.5f, -4));
  w.Destroy(target);
  for (int i = 0; i < 40; ++i) w.Step();
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(b->GetTransform().LocalPosition(), Vector3(30, 2, -4));
}

TEST(CurvedFlight, GlobalFlightLandsOnTheWorldGoalUnderAMovedParent) {
  World w(Settings());
  SceneObject* parent = w.CreateObject("Parent");
  parent->GetTransform().SetLocalPosition({10, 10, 0});
  SceneObject* obj = w.CreateObject("Flyer", parent);
  int landed = 0;
  auto flight = std::make_shared<GlobalCurvedGoalUpdater>(1.0f, 2.0f, -15.0f, 1.0f, 1.0f, [&] { ++landed; });
  obj->AddComponent<FxUpdateComponent>()->AddUpdater(flight);
  EXPECT_EQ(flight->OriginX, 10);
  for (int i = 0; i < 61; ++i) w.Step();
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(obj->GetTransform().Position(), Vector3(1, 2, -15));
}

// Flights of every duration from one point; the frame of each landing and
// the order of the callbacks, as text.
std::string PlayFlights(std::uint64_t seed, std::vector<Vector3>* firstSteps = nullptr) {
  World w(Settings(seed));
  std::string trace;
  std::vector<SceneObject*> objs;
  const float durations[] = {0.2f, 0.75f, 0.3f, 1.0f, 0.5f, 1.5f, 0.6f};
  int n = 0;
  for (float d : durations) {
    SceneObject* obj = w.CreateObject("Flyer");
    objs.push_back(obj);
    const int id = n++;
    obj->AddComponent<FxUpdateComponent>()->AddUpdater(std::make_shared<CurvedGoalUpdater>(
        Vector3{3, -4, -1}, 1.0f, d, 3.0f, [&trace, &w, id] {
          trace += std::to_string(id) + "@" + std::to_string(w.GetTime().FrameCount()) + " ";
        }));
  }
  w.Step();
  if (firstSteps)
    for (auto* o : objs) firstSteps->push_back(o->GetTransform().LocalPosition());
  for (int i = 0; i < 120; ++i) w.Step();
  return trace;
}

TEST(CurvedFlight, TheEffectSeedBendsThePathsButNeverMovesALanding) {
  std::vector<Vector3> pathA, pathB;
  const std::string a = PlayFlights(1, &pathA), b = PlayFlights(987654321, &pathB);
  EXPECT_EQ(a, "0@12 2@18 4@30 6@36 1@46 3@61 5@91 ");
  EXPECT_EQ(a, b);
  // Same start, same goal, other bends.
  EXPECT_NE(pathA, pathB);
  EXPECT_NE(pathA[0], pathA[1]);
}

TEST(FxUpdateComponent, AddingNothingIsRefusedAndChangesNothing) {
  Log log;  // outlives the world: its teardown stops the updaters
  World w(Settings());
  auto* fx = w.CreateObject("Fx")->AddComponent<FxUpdateComponent>();
  fx->AddUpdater(std::make_shared<RecordingUpdater>(log, "a"));
  EXPECT_THROW(fx->AddUpdater(nullptr), Vessa::ArgumentNullException);
  EXPECT_EQ(fx->Updaters().size(), 1u);
  EXPECT_EQ(log, Log{"a.Start"});
}

TEST(FxUpdateComponent, AnUpdaterAddedDuringTheWalkIsStartedAndUpdatedInThatWalk) {
  Log log;  // outlives the world: its teardown stops the updaters
  World w(Settings());
  SceneObject* obj = w.CreateObject("Fx");
  auto* fx = obj->AddComponent<FxUpdateComponent>();
  auto a = std::make_shared<RecordingUpdater>(log, "a");
  // The landing callback of a flight adds the next one, as a chain of
  // effects does; the vector may move under the walk.
  a->onUpdate = [&](SceneObject&) {
    for (int i = 0; i < 8; ++i) fx->AddUpdater(std::make_shared<RecordingUpdater>(log, "x"));
    fx->AddUpdater(std::make_shared<RecordingUpdater>(log, "b"));
  };
  fx->AddUpdater(a);
  fx->AddUpdater(std::make_shared<RecordingUpdater>(log, "c"));
  log.clear();
  w.Step();
  Log seen;
  for (auto& s : log)
    if (s[0] != 'x') seen.push_back(s);
  EXPECT_EQ(seen, (Log{"a.Update", "b.Start", "c.Update", "b.Update"}));
}

TEST(FxUpdateComponent, DestructionStopsEveryUpdaterInListOrder) {
  Log log;  // outlives the world: its teardown stops the updaters
  World w(Settings());
  SceneObject* obj = w.CreateObject("Fx");
  auto* fx = obj->AddComponent<FxUpdateComponent>();
  for (const char* n : {"a", "b", "c"}) fx->AddUpdater(std::make_shared<RecordingUpdater>(log, n));
  log.clear();
  w.Destroy(obj);
  EXPECT_EQ(log, (Log{"a.Stop", "b.Stop", "c.Stop"}));
}

TEST(FxUpdateComponent, RemoveUpdaterStopsAndRemovesAdjacentMatchesOnly) {
  Log log;  // outlives the world: its teardown stops the updaters
  World w(Settings());
  auto* fx = w.CreateObject("Fx")->AddComponent<FxUpdateComponent>();
  fx->AddUpdater(std::make_shared<OtherUpdater>(log, "t1"));
  fx->AddUpdater(std::make_shared<OtherUpdater>(log, "t2"));
  auto keep = std::make_shared<RecordingUpdater>(log, "r");
  fx->AddUpdater(keep);
  auto last = std::make_shared<OtherUpdater>(log, "t3");
  fx->AddUpdater(last);
  log.clear();
  fx->RemoveUpdater<OtherUpdater>();
  EXPECT_EQ(log, (Log{"t1.Stop", "t2.Stop", "t3.Stop"}));
  ASSERT_EQ(fx->Updaters().size(), 1u);
  EXPECT_EQ(fx->Updaters()[0], keep);
  log.clear();
  fx->RemoveUpdater<OtherUpdater>();
  EXPECT_TRUE(log.empty());
}

TEST(FxUpdateComponent, ACloneStartsWithoutTheTemplatesUpdaters) {
  Log log;  // outlives the world: its teardown stops the updaters
  World w(Settings());
  SceneObject* tmpl = w.CreateObject("Star");
  tmpl->AddComponent<FxUpdateComponent>()->AddUpdater(std::make_shared<RecordingUpdater>(log, "a"));
  SceneObject* clone = w.Instantiate(tmpl);
  ASSERT_NE(clone->GetComponent<FxUpdateComponent>(), nullptr);
  EXPECT_TRUE(clone->GetComponent<FxUpdateComponent>()->Updaters().empty());
}

TEST(FxLifetime, DestroyingTheFlyingObjectStopsItsFlightWithoutALanding) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Flyer");
  int landed = 0;
  obj->AddComponent<FxUpdateComponent>()->AddUpdater(
      std::make_shared<CurvedGoalUpdater>(Vector3{1, 1, 0}, 1.0f, 0.5f, 3.0f, [&] { ++landed; }));
  for (int i = 0; i < 10; ++i) w.Step();
  Engine::Ref<SceneObject> ref = obj->GetRef();
  w.Destroy(obj);
  for (int i = 0; i < 60; ++i) w.Step();
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(landed, 0);
}

TEST(FxLifetime, ALandingThatDestroysItsObjectEndsTheWalkThere) {
  Log log;  // outlives the world: its teardown stops the updaters
  World w(Settings());
  SceneObject* obj = w.CreateObject("Flyer");
  auto* fx = obj->AddComponent<FxUpdateComponent>();
  int landed = 0;
  fx->AddUpdater(std::make_shared<CurvedGoalUpdater>(Vector3{1, 1, 0}, 1.0f, 0.0f, 3.0f, [&] {
    ++landed;
    // The callback's owner goes mid-walk: its component and the updaters
    // stay allocated until the frame's end, and nothing more is updated.
    w.Destroy(obj);
  }));
  fx->AddUpdater(std::make_shared<RecordingUpdater>(log, "after"));
  log.clear();
  Engine::Ref<SceneObject> ref = obj->GetRef();
  w.Step();
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(log, Log{"after.Stop"});
}

TEST(FxLifetime, DestroyingTheComponentFromACallbackEndsTheWalk) {
  Log log;  // outlives the world: its teardown stops the updaters
  World w(Settings());
  SceneObject* obj = w.CreateObject("Flyer");
  auto* fx = obj->AddComponent<FxUpdateComponent>();
  auto a = std::make_shared<RecordingUpdater>(log, "a");
  a->onUpdate = [&](SceneObject&) { w.Destroy(fx); };
  fx->AddUpdater(a);
  fx->AddUpdater(std::make_shared<RecordingUpdater>(log, "b"));
  log.clear();
  w.Step();
  w.Step();
  EXPECT_EQ(log, (Log{"a.Update", "a.Stop", "b.Stop"}));
  EXPECT_FALSE(obj->IsDestroyed());
}

TEST(FxLifetime, ALandingThatRemovesItsOwnFlightFinishesSafely) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Flyer");
  auto* fx = obj->AddComponent<FxUpdateComponent>();
  int landed = 0;
  fx->AddUpdater(std::make_shared<CurvedGoalUpdater>(Vector3{1, 1, 0}, 1.0f, 0.0f, 3.0f, [&] {
    ++landed;
    // The list drops the flight whose callback is running.
    fx->RemoveUpdater<CurvedGoalUpdater>();
  }));
  w.Step();
  w.Step();
  EXPECT_EQ(landed, 1);
  EXPECT_TRUE(fx->Updaters().empty());
}

TEST(FxLifetime, EndingTheWorldMidFlightStopsEveryFlightAndLandsNone) {
  int landed = 0;
  Log log;
  {
    World w(Settings());
    for (int i = 0; i < 20; ++i) {
      SceneObject* parent = w.CreateObject("Parent");
      SceneObject* obj = w.CreateObject("Flyer", parent);
      auto* fx = obj->AddComponent<FxUpdateComponent>();
      fx->AddUpdater(std::make_shared<CurvedGoalUpdater>(*parent, Vector3{}, 1.0f, 1.0f, 3.0f, [&] { ++landed; }));
      fx->AddUpdater(std::make_shared<RecordingUpdater>(log, "r"));
      auto* star = w.CreateObject("Star")->AddComponent<FxUpdateComponent>();
      star->AddUpdater(std::make_shared<GravityFxUpdater>());
    }
    for (int i = 0; i < 20; ++i) w.Step();
    log.clear();
  }
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(log, Log(20, "r.Stop"));
}

// Reports the object's parent when it is destroyed.
class ParentProbe : public Engine::ComponentBase<ParentProbe> {
public:
  std::string_view TypeName() const override { return "ParentProbe"; }
  SceneObject** parentAtDestroy = nullptr;
  bool* destroyed = nullptr;

protected:
  void OnDestroy() override {
    *parentAtDestroy = GetSceneObject().Parent();
    *destroyed = true;
  }
};

TEST(GravityScatter, MovesPerFrameWhateverTheFrameTimeAndDecaysBy0_8) {
  // Same seed, same draws: the paths must match frame for frame at 60 and
  // at 30 frames a second.
  std::vector<Vector3> paths[2];
  const double frames[] = {1.0 / 60.0, 1.0 / 30.0};
  for (int k = 0; k < 2; ++k) {
    World w(Settings(5, frames[k]));
    SceneObject* star = w.CreateObject("Star");
    auto g = std::make_shared<GravityFxUpdater>();
    g->Gravity = 0;
    star->AddComponent<FxUpdateComponent>()->AddUpdater(g);
    const float sx = g->SpeedX();
    EXPECT_GE(std::abs(sx), 0.3f);
    EXPECT_LE(std::abs(sx), 0.8f);
    for (int i = 0; i < 3; ++i) {
      w.Step();
      paths[k].push_back(star->GetTransform().LocalPosition());
    }
    EXPECT_EQ(g->SpeedX(), sx * 0.8f * 0.8f * 0.8f);
    EXPECT_EQ(paths[k][0].x, sx * 0.8f);
    EXPECT_EQ(star->GetTransform().LocalScale(), Vector3(0.97f * 0.97f * 0.97f, 0.97f * 0.97f * 0.97f, 1));
  }
  EXPECT_EQ(paths[0], paths[1]);
}

TEST(GravityScatter, RemovesItsObjectOnceMoreThanDurationOfEngineTimeHasPassed) {
  struct Case {
    double frame;
    int lastAlive;
  };
  // 2 s: alive while the clock reads at most 2.0.
  for (const Case& c : {Case{1.0 / 60.0, 120}, Case{1.0 / 30.0, 60}, Case{0.1, 20}}) {
    World w(Settings(3, c.frame));
    SceneObject* star = w.CreateObject("Star");
    star->AddComponent<FxUpdateComponent>()->AddUpdater(std::make_shared<GravityFxUpdater>());
    Engine::Ref<SceneObject> ref = star->GetRef();
    for (int i = 0; i < c.lastAlive; ++i) w.Step();
    EXPECT_TRUE(ref.IsAlive()) << c.frame;
    w.Step();
    EXPECT_FALSE(ref.IsAlive()) << c.frame;
  }
}

TEST(GravityScatter, TheDropComponentFlattensZAndDetachesBeforeItGoes) {
  World w(Settings());
  SceneObject* parent = w.CreateObject("Board");
  SceneObject* tile = w.CreateObject("Tile", parent);
  tile->GetTransform().SetLocalPosition({2, 3, -7});
  SceneObject* parentAtDestroy = parent;
  bool destroyed = false;
  auto* probe = tile->AddComponent<ParentProbe>();
  probe->parentAtDestroy = &parentAtDestroy;
  probe->destroyed = &destroyed;
  tile->AddComponent<GravityUpdater>();
  w.Step();
  EXPECT_EQ(tile->GetTransform().LocalPosition().z, 0);
  EXPECT_EQ(tile->GetTransform().LocalScale(), Vector3(0.95f, 0.95f, 1));
  int frames = 1;
  for (; frames < 200 && !destroyed; ++frames) w.Step();
  // Started on the first frame: 2 s later, within a frame of rounding.
  EXPECT_GE(frames, 121);
  EXPECT_LE(frames, 123);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(parentAtDestroy, nullptr);
}

}  // namespace
}  // namespace Vavovi::Game
