#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/graphic.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// Reference curves written from their definitions, independent of the
// engine's own table.
float RefEase(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::Unset:  // the documented default
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::OutCirc: return std::sqrt(1 - std::pow(t - 1, 2.0f));
    case Ease::InBounce: {
      float u = 1 - t, v;
      const float n1 = 7.5625f, d1 = 2.75f;
      if (u < 1 / d1) v = n1 * u * u;
      else if (u < 2 / d1) { u -= 1.5f / d1; v = n1 * u * u + 0.75f; }
      else if (u < 2.5f / d1) { u -= 2.25f / d1; v = n1 * u * u + 0.9375f; }
      else { u -= 2.625f / d1; v = n1 * u * u + 0.984375f; }
      return 1 - v;
    }
    default: return NAN;
  }
}

constexpr float kDuration = 0.4f;
constexpr int kLoops = 3;
constexpr float kDistance = 10;

// Where a 0-to-10 move of 0.4 s with three loops is at time t. A time
// within a microsecond of a loop boundary is on it: the next loop has begun.
float Expected(Ease e, LoopType type, double t) {
  const double d = kDuration;
  if (t >= d * kLoops - 1e-6) {
    if (type == LoopType::Incremental) return kDistance * kLoops;
    return kDistance;  // an odd loop count ends forward for yoyo too
  }
  int loop = static_cast<int>(std::floor((t + 1e-6) / d));
  float p = static_cast<float>((t - loop * d) / d);
  if (p < 1e-6f) p = 0;
  switch (type) {
    case LoopType::Restart: return kDistance * RefEase(e, p);
    case LoopType::Yoyo: return kDistance * RefEase(e, loop % 2 ? 1 - p : p);
    case LoopType::Incremental: return kDistance * loop + kDistance * RefEase(e, p);
  }
  return NAN;
}

struct TweenCase {
  Ease ease;
  LoopType loop;
  int fps;
};

std::string CaseName(const ::testing::TestParamInfo<TweenCase>& info) {
  static const char* eases[] = {"Default", "Linear", "", "", "", "InQuad", "OutQuad", "InOutQuad"};
  std::string e;
  switch (info.param.ease) {
    case Ease::OutBack: e = "OutBack"; break;
    case Ease::InBounce: e = "InBounce"; break;
    case Ease::OutCirc: e = "OutCirc"; break;
    default: e = eases[static_cast<int>(info.param.ease)];
  }
  const char* l[] = {"Restart", "Yoyo", "Incremental"};
  return e + "_" + l[static_cast<int>(info.param.loop)] + "_" + std::to_string(info.param.fps);
}

std::vector<TweenCase> AllCases() {
  std::vector<TweenCase> out;
  for (Ease e : {Ease::Unset, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                 Ease::InBounce, Ease::OutCirc})
    for (LoopType l : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental})
      for (int fps : {30, 60, 120}) out.push_back({e, l, fps});
  return out;
}

class TweenTimingTest : public ::testing::TestWithParam<TweenCase> {};

// Positions at chosen times and the frames of every callback are the same at
// 30, 60 and 120 frames per second (the times are whole frames at each).
TEST_P(TweenTimingTest, PositionsAndCallbackTimes) {
  const TweenCase c = GetParam();
  WorldSettings s;
  s.FrameDelta = 1.0 / c.fps;
  World w(s);
  auto* obj = w.CreateObject("mover");
  auto tw = Tweens::MoveX(obj->GetTransform(), kDistance, kDuration);
  std::vector<double> steps, completes, starts;
  tw->SetEase(c.ease)
      .SetLoops(kLoops, c.loop)
      .OnStart([&] { starts.push_back(w.GetTime().TimeAsDouble()); })
      .OnStepComplete([&] { steps.push_back(w.GetTime().TimeAsDouble()); })
      .OnComplete([&] { completes.push_back(w.GetTime().TimeAsDouble()); });
  for (double t : {0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 0.8, 0.9, 1.1, 1.2, 1.3}) {
    int frame = static_cast<int>(std::lround(t * c.fps));
    while (w.GetTime().FrameCount() < frame) w.Step();
    EXPECT_NEAR(obj->GetTransform().Position().x, Expected(c.ease, c.loop, t), 2e-4) << "at " << t << " s";
  }
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NEAR(starts[0], 1.0 / c.fps, 1e-9);  // the first frame after creation
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NEAR(steps[0], 0.4, 1e-9);
  EXPECT_NEAR(steps[1], 0.8, 1e-9);
  EXPECT_NEAR(steps[2], 1.2, 1e-9);
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_NEAR(completes[0], 1.2, 1e-9);
  EXPECT_FALSE(tw->IsActive());
}

INSTANTIATE_TEST_SUITE_P(EasesAndLoops, TweenTimingTest, ::testing::ValuesIn(AllCases()), CaseName);

class TweenFixture : public ::testing::Test {
protected:
  TweenFixture() : w(Settings()) {}
  static WorldSettings Settings() {
    WorldSettings s;
    s.FrameDelta = 0.1;  // ten frames a second keeps the arithmetic readable
    s.RandomSeed = 7;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step();
  }
  float X() const { return obj->GetTransform().Position().x; }
  World w;
  SceneObject* obj = w.CreateObject("o");
  std::vector<std::string> log;
};

TEST_F(TweenFixture, DelayHoldsTheStartValueAndTheStart) {
  obj->GetTransform().SetPosition({5, 0, 0});
  auto tw = Tweens::MoveX(obj->GetTransform(), 15, 1);
  tw->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { log.push_back("start " + std::to_string(w.GetTime().FrameCount())); });
  Frames(4);
  EXPECT_EQ(X(), 5);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"start 5"});
  Frames(5);
  EXPECT_NEAR(X(), 10, 1e-5);
}

TEST_F(TweenFixture, RelativeAndFrom) {
  obj->GetTransform().SetPosition({3, 0, 0});
  Tweens::MoveX(obj->GetTransform(), 2, 1)->SetRelative().SetEase(Ease::Linear);
  Frames(10);
  EXPECT_NEAR(X(), 5, 1e-5);
  float seen = -1;
  Tweens::Float(w, 100, 200, 1, [&](float v) { seen = v; })->SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(seen, 150, 1e-3);
}

TEST_F(TweenFixture, KillInsideItsOwnStepCallbackStopsIt) {
  std::shared_ptr<ValueTween<float>> tw = Tweens::MoveX(obj->GetTransform(), 10, 0.5f);
  tw->SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart)
      .OnStepComplete([&] {
        log.push_back("step");
        tw->Kill();
      })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Frames(5);
  float at = X();
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"step", "kill"}));
  EXPECT_EQ(X(), at);
  EXPECT_EQ(w.Tweens().ActiveCount(), 0);
}

TEST_F(TweenFixture, CompleteInsideItsOwnUpdateJumpsToTheEndOnce) {
  auto tw = Tweens::MoveX(obj->GetTransform(), 10, 1);
  tw->SetEase(Ease::Linear)
      .OnUpdate([&] {
        log.push_back("update");
        tw->Kill(true);
      })
      .OnComplete([&] { log.push_back("complete"); });
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "complete"}));
  EXPECT_EQ(X(), 10);
}

// Callbacks are kept apart from the tween and made on the first one set:
// one that replaces or clears itself, or sets the first of another kind,
// while it runs must finish from its own copy and leave the new ones to run.
TEST_F(TweenFixture, CallbacksSetOrClearedInsideACallbackTakeEffectAfterIt) {
  auto tw = Tweens::MoveX(obj->GetTransform(), 10, 1);
  std::string tag = "first";  // captured by value below: a freed capture reads garbage under ASan
  tw->SetEase(Ease::Linear).OnUpdate([&, tag] {
    tw->OnUpdate([&] {
      log.push_back("second");
      tw->OnUpdate(nullptr);
    });
    tw->OnComplete([&] { log.push_back("complete"); });
    log.push_back(tag);
  });
  Frames(12);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "complete"}));
  // A tween that never had a callback takes an empty one as no callback.
  auto plain = Tweens::MoveY(obj->GetTransform(), 1, 0.1f);
  plain->OnKill(nullptr);
  Frames(2);
  EXPECT_FALSE(plain->IsActive());
}

TEST_F(TweenFixture, KillOnTheObjectStopsTweensOfItsComponents) {
  auto a = Tweens::MoveX(obj->GetTransform(), 10, 1);
  auto b = Tweens::Scale(obj->GetTransform(), 2, 1);
  auto* other = w.CreateObject("other");
  auto c = Tweens::MoveX(other->GetTransform(), 10, 1);
  Frames(2);
  EXPECT_EQ(w.Tweens().Kill(obj), 2);
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(c->IsActive());
  // Killing with completion leaves the end values.
  EXPECT_EQ(w.Tweens().Kill(other, true), 1);
  EXPECT_EQ(other->GetTransform().Position().x, 10);
}

// A kill's callbacks may start tweens (the list moves under the walk) and
// kill the target's other tweens: each of the target's tweens dies once and
// is counted once, a tween started by a callback lives, and the other
// object's tween is left alone; the same for the kill by component.
TEST_F(TweenFixture, KillOfATargetWhoseCallbacksStartAndKillTweens) {
  auto* other = w.CreateObject("other");
  for (const bool byObject : {true, false}) {
    std::vector<std::shared_ptr<Tween>> started;
    auto a = Tweens::MoveX(obj->GetTransform(), 10, 1);
    auto b = Tweens::Scale(obj->GetTransform(), 2, 1);
    auto c = Tweens::MoveY(obj->GetTransform(), 5, 1);
    auto d = Tweens::MoveX(other->GetTransform(), 10, 1);
    int kills = 0;
    a->OnKill([&] {
      ++kills;
      for (int i = 0; i < 64; ++i) started.push_back(Tweens::MoveY(other->GetTransform(), 1, 1));
      b->Kill();
    });
    b->OnKill([&] { ++kills; });
    c->OnKill([&] { ++kills; });
    Frames(1);
    const int n = byObject ? w.Tweens().Kill(obj) : w.Tweens().Kill(&obj->GetTransform());
    EXPECT_EQ(n, 2) << "a and c; b died in a's callback" << (byObject ? " (by object)" : " (by component)");
    EXPECT_EQ(kills, 3);
    EXPECT_FALSE(a->IsActive() || b->IsActive() || c->IsActive());
    EXPECT_TRUE(d->IsActive());
    EXPECT_TRUE(std::all_of(started.begin(), started.end(), [](const auto& t) { return t->IsActive(); }));
    w.Tweens().KillAll();
    Frames(1);
  }
}

TEST_F(TweenFixture, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
  auto tw = Tweens::MoveX(obj->GetTransform(), 10, 1);
  bool completed = false;
  tw->OnComplete([&] { completed = true; });
  Frames(2);
  w.Destroy(obj);
  Frames(20);
  EXPECT_FALSE(tw->IsActive());
  EXPECT_FALSE(completed);
}

// A tween without callbacks dies with what it was last tied to, on its
// quiet frames too: its own transform, or the component SetTarget named
// in its place (its own transform living on, and left where it was).
TEST(TweenTargetTest, AQuietTweenDiesWithWhatItWasLastTiedTo) {
  for (const bool retargeted : {false, true}) {
    World w;
    SceneObject* moved = w.CreateObject("moved");
    SceneObject* other = w.CreateObject("other");
    auto tw = Tweens::MoveX(moved->GetTransform(), 10, 1);
    tw->SetLoops(-1, LoopType::Yoyo);
    if (retargeted) tw->SetTarget(Ref<Component>(other->GetTransform().GetRef()));
    for (int i = 0; i < 5; ++i) w.Step();
    ASSERT_TRUE(tw->IsActive()) << retargeted;
    w.Destroy(retargeted ? other : moved);
    for (int i = 0; i < 2; ++i) w.Step();
    EXPECT_FALSE(tw->IsActive()) << retargeted;
    if (!retargeted) continue;
    const float x = moved->GetTransform().Position().x;
    for (int i = 0; i < 5; ++i) w.Step();
    EXPECT_EQ(x, moved->GetTransform().Position().x);
  }
}

// A kill by object takes a tween tied to the object or to any of its
// components, however it was last tied, and nothing else: asked of every
// object of a small tree (a child's tween is not its parent's), also after
// the objects it was tied to are destroyed and new ones are made in their
// place, when it takes none.
TEST(TweenTargetTest, AKillByObjectTakesWhatEachTweenIsTiedTo) {
  enum class Tie { OwnTransform, OtherTransform, OtherObject, OtherObjectThenItsTransform };
  struct Case {
    const char* name;
    Tie tie;
    std::vector<std::string> killedBy;
  };
  const Case cases[] = {
      {"its own transform", Tie::OwnTransform, {"moved"}},
      {"another object's transform", Tie::OtherTransform, {"other"}},
      // The transform it writes still ties it to its own object.
      {"another object", Tie::OtherObject, {"moved", "other"}},
      {"another object, then that object's transform", Tie::OtherObjectThenItsTransform, {"other"}},
  };
  for (const Case& c : cases) {
    for (const char* killer : {"moved", "other", "child", "parent", "none"}) {
      World w;
      SceneObject* parent = w.CreateObject("parent");
      SceneObject* moved = w.CreateObject("moved", parent);
      SceneObject* child = w.CreateObject("child", moved);
      SceneObject* other = w.CreateObject("other");
      auto tw = Tweens::MoveX(moved->GetTransform(), 10, 1);
      switch (c.tie) {
        case Tie::OwnTransform: break;
        case Tie::OtherTransform: tw->SetTarget(Ref<Component>(other->GetTransform().GetRef())); break;
        case Tie::OtherObject: tw->SetTarget(other->GetRef()); break;
        case Tie::OtherObjectThenItsTransform:
          tw->SetTarget(other->GetRef());
          tw->SetTarget(Ref<Component>(other->GetTransform().GetRef()));
          break;
      }
      w.Step();
      const std::map<std::string, SceneObject*> objects = {
          {"moved", moved}, {"other", other}, {"child", child}, {"parent", parent}};
      const bool expected =
          std::find(c.killedBy.begin(), c.killedBy.end(), std::string(killer)) != c.killedBy.end();
      const auto found = objects.find(killer);
      const int n = found == objects.end() ? 0 : w.Tweens().Kill(found->second);
      EXPECT_EQ(n, expected ? 1 : 0) << c.name << ", killed by " << killer;
      EXPECT_EQ(tw->IsActive(), !expected) << c.name << ", killed by " << killer;
      if (expected) continue;
      // Gone with everything it was tied to, it is no new object's.
      w.Destroy(parent);
      w.Destroy(other);
      w.Step();
      std::vector<SceneObject*> made;
      for (int i = 0; i < 64; ++i) made.push_back(w.CreateObject("new"));
      for (SceneObject* o : made) EXPECT_EQ(w.Tweens().Kill(o), 0) << c.name;
    }
  }
}

// A world-axis move writes, frame by frame, the very bits that reading the
// world position, changing that axis and writing it back would write, under
// every kind of parent a battle's views sit under, also in the frames after
// that parent moved; a recorded battle replays those bits.
TEST(WorldAxisMoveTest, WritesWhatAWorldPositionRoundTripWrites) {
  struct Parent {
    const char* name;
    bool rect;
    Vector3 position;
    float rotation;
    Vector3 scale;
  };
  const Parent parents[] = {
      {"none", false, {}, 0, {1, 1, 1}},
      {"translated", false, {3.25f, -1.5f, 0}, 0, {1, 1, 1}},
      {"rotated and scaled", false, {0.7f, 2.1f, 1}, 37, {1.3f, 0.45f, 2}},
      {"mirrored", false, {-4, 0, 0}, 180, {-1, 1, 1}},
      {"rectangle", true, {10, 20, 0}, 15, {0.5f, 0.5f, 1}},
  };
  for (const Parent& pc : parents) {
    for (int axis : {0, 1}) {
      WorldSettings settings;
      settings.FrameDelta = 1.0 / 60;
      World w(settings);
      SceneObject* holder = nullptr;
      if (pc.name != std::string("none")) {
        holder = pc.rect ? w.CreateUIObject("p") : w.CreateObject("p");
        holder->GetTransform().SetLocalPosition(pc.position);
        holder->GetTransform().SetLocalRotation(pc.rotation);
        holder->GetTransform().SetLocalScale(pc.scale);
      }
      auto make = [&](const char* name) {
        SceneObject* o = pc.rect ? w.CreateUIObject(name, holder) : w.CreateObject(name, holder);
        o->GetTransform().SetLocalPosition({1.1f, -0.3f, 0.25f});
        return &o->GetTransform();
      };
      Transform* moved = make("moved");
      Transform* twin = make("twin");
      (axis == 0 ? Tweens::MoveX(*moved, 7.5f, 0.4f) : Tweens::MoveY(*moved, 7.5f, 0.4f))
          ->SetLoops(3, LoopType::Yoyo);
      Tweens::To(
          w, [twin, axis] { return axis == 0 ? twin->Position().x : twin->Position().y; },
          [twin, axis](const float& v) {
            Vector3 p = twin->Position();
            (axis == 0 ? p.x : p.y) = v;
            twin->SetPosition(p);
          },
          7.5f, 0.4f)
          ->SetLoops(3, LoopType::Yoyo);
      for (int frame = 0; frame < 80; ++frame) {
        // Now and then the parent moves, so that its kept matrix is built
        // again in the middle of the move.
        if (holder && frame % 9 == 4)
          holder->GetTransform().SetLocalPosition(pc.position + Vector3{0.125f, -0.0625f, 0} * static_cast<float>(frame));
        w.Step();
        const Vector3 a = moved->LocalPosition(), b = twin->LocalPosition();
        ASSERT_EQ(0, std::memcmp(&a, &b, sizeof a)) << pc.name << " axis " << axis << " frame " << frame;
      }
    }
  }
}

// A shortcut tween takes a short road through the usual frame (started, no
// callbacks, forward within one loop) and the whole timeline otherwise; a
// tween through functions always takes the whole timeline. Both must write
// the same bits every frame, across starts, delays, loop crossings, ends,
// eases, steps back and a pause.
TEST(SteadyStepTest, EveryFrameIsWhatTheWholeTimelineWrites) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float delay;
    Ease ease;
    double frameDelta;
  };
  const Case cases[] = {
      {"once", 1, LoopType::Restart, 0, Ease::Unset, 1.0 / 60},
      {"restart loops", 4, LoopType::Restart, 0, Ease::Unset, 1.0 / 60},
      {"yoyo forever, delayed", -1, LoopType::Yoyo, 0.13f, Ease::Unset, 1.0 / 60},
      {"incremental", 3, LoopType::Incremental, 0, Ease::InOutQuad, 1.0 / 30},
      {"yoyo, other curve, odd frames", 5, LoopType::Yoyo, 0.05f, Ease::OutBack, 1.0 / 7},
      {"frames longer than a loop", 6, LoopType::Restart, 0, Ease::Linear, 0.3},
  };
  for (const Case& c : cases) {
    WorldSettings settings;
    settings.FrameDelta = c.frameDelta;
    World w(settings);
    Transform& moved = w.CreateObject("moved")->GetTransform();
    Transform& twin = w.CreateObject("twin")->GetTransform();
    moved.SetLocalPosition({1.5f, -2, 0});
    twin.SetLocalPosition({1.5f, -2, 0});
    auto a = Tweens::MoveLocalX(moved, 9.25f, 0.37f);
    auto b = Tweens::To(
        w, [&twin] { return twin.LocalPosition().x; },
        [&twin](const float& v) { twin.SetLocalPosition({v, twin.LocalPosition().y, twin.LocalPosition().z}); },
        9.25f, 0.37f);
    for (auto* t : {a.get(), b.get()}) t->SetLoops(c.loops, c.type).SetDelay(c.delay).SetEase(c.ease);
    for (int frame = 0; frame < 150; ++frame) {
      if (frame == 40)
        for (auto* t : {a.get(), b.get()}) t->Goto(0.2);  // a step back from code
      if (frame == 60)
        for (auto* t : {a.get(), b.get()}) t->Pause();
      if (frame == 65 || frame == 85)
        for (auto* t : {a.get(), b.get()}) t->Play();
      if (frame == 75)
        for (auto* t : {a.get(), b.get()}) t->SmoothRewind();
      if (frame == 110)  // fewer loops than it has run: it ends
        for (auto* t : {a.get(), b.get()}) t->SetLoops(1, c.type);
      w.Step();
      const Vector3 pa = moved.LocalPosition(), pb = twin.LocalPosition();
      ASSERT_EQ(0, std::memcmp(&pa, &pb, sizeof pa)) << c.name << ", frame " << frame;
      ASSERT_EQ(a->IsActive(), b->IsActive()) << c.name << ", frame " << frame;
      ASSERT_EQ(a->CompletedLoops(), b->CompletedLoops()) << c.name << ", frame " << frame;
      ASSERT_EQ(a->Elapsed(), b->Elapsed()) << c.name << ", frame " << frame;
    }
  }
}

// Plain moves, whose frames run no callbacks, around the tween under watch.
struct QuietTweens {
  QuietTweens() : w(Settings()) {}
  static WorldSettings Settings() {
    WorldSettings s;
    s.FrameDelta = 1.0 / 60;
    return s;
  }
  void Moves(int n) {
    for (int i = 0; i < n; ++i) Tweens::MoveX(w.CreateObject("o")->GetTransform(), 3, 2)->SetLoops(-1, LoopType::Yoyo);
  }
  std::weak_ptr<Tween> Endless() {
    auto tw = Tweens::MoveX(w.CreateObject("t")->GetTransform(), 5, 1);
    tw->SetLoops(-1);
    return tw;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step();
  }
  World w;
};

// The manager lets go of a dead tween at the end of the frame it dies in,
// however it died, also when every other tween's frame is a quiet one.
TEST(TweenManagerTest, LetsGoOfADeadTweenInTheFrameItDies) {
  {
    QuietTweens q;
    q.Moves(3);
    std::weak_ptr<Tween> watched = q.Endless();
    q.Moves(3);
    q.Frames(5);
    watched.lock()->Kill();
    q.Frames(1);
    EXPECT_TRUE(watched.expired()) << "killed between frames";
  }
  {
    QuietTweens q;
    q.Moves(3);
    std::weak_ptr<Tween> watched = q.Endless();
    bool kill = false;
    Tweens::Float(q.w, 0, 1, 10, nullptr)->OnUpdate([&] {
      if (auto p = watched.lock(); p && kill) p->Kill();
    });
    q.Moves(3);
    q.Frames(5);
    kill = true;
    q.Frames(1);
    EXPECT_TRUE(watched.expired()) << "killed by the callback of a tween after it in the list";
  }
  {
    QuietTweens q;
    q.Moves(3);
    std::weak_ptr<Tween> watched;
    bool make = false;
    Transform& t = q.w.CreateObject("t")->GetTransform();
    Tweens::Float(q.w, 0, 1, 10, nullptr)->OnUpdate([&] {
      if (!make) return;
      make = false;
      auto tw = Tweens::MoveX(t, 5, 1);
      tw->Kill();
      watched = tw;
    });
    q.Moves(3);
    q.Frames(5);
    make = true;
    q.Frames(1);
    ASSERT_FALSE(make);
    EXPECT_TRUE(watched.expired()) << "made and killed inside a callback";
  }
  {
    // A move without callbacks whose last frame crosses its end: the step
    // that ends it is not a quiet one, whatever road it took.
    QuietTweens q;
    q.Moves(3);
    std::weak_ptr<Tween> watched = Tweens::MoveX(q.w.CreateObject("t")->GetTransform(), 5, 0.5f);
    q.Moves(3);
    q.Frames(29);
    ASSERT_FALSE(watched.expired());
    q.Frames(1);
    EXPECT_TRUE(watched.expired()) << "ended without callbacks";
  }
  {
    QuietTweens q;
    q.Moves(3);
    std::shared_ptr<Tween> tw = q.Endless().lock();
    q.Moves(3);
    q.Frames(5);
    auto seq = q.w.Tweens().CreateSequence();
    seq->Append(tw);
    const long before = tw.use_count();
    q.Frames(1);
    EXPECT_EQ(tw.use_count(), before - 1) << "put into a sequence between frames";
  }
}

TEST_F(TweenFixture, UnscaledTweensRunWhileTimeIsStopped) {
  auto* other = w.CreateObject("u");
  Tweens::MoveX(obj->GetTransform(), 10, 1)->SetEase(Ease::Linear);
  Tweens::MoveX(other->GetTransform(), 10, 1)->SetEase(Ease::Linear).SetUnscaled();
  w.GetTime().SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(X(), 0);
  EXPECT_NEAR(other->GetTransform().Position().x, 5, 1e-5);
}

TEST_F(TweenFixture, DelayedCallsRunInTheTweenPhaseOfTheirFrame) {
  Tweens::DelayedCall(w, 0.3f, [&] { log.push_back("scaled " + std::to_string(w.GetTime().FrameCount())); });
  Tweens::DelayedCall(w, 0.2f, [&] { log.push_back("unscaled " + std::to_string(w.GetTime().FrameCount())); }, true);
  w.GetTime().SetTimeScale(0.5f);
  Frames(8);
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled 2", "scaled 6"}));
}

TEST_F(TweenFixture, SequenceRunsItsTimelineAndCallbacksInOrder) {
  auto* b = w.CreateObject("b");
  auto seq = Tweens::CreateSequence(w);
  auto first = Tweens::MoveX(obj->GetTransform(), 10, 0.5f);
  first->SetEase(Ease::Linear).OnComplete([&] { log.push_back("first done"); });
  auto joined = Tweens::MoveY(b->GetTransform(), 4, 0.2f);
  joined->SetEase(Ease::Linear);
  auto second = Tweens::MoveX(obj->GetTransform(), 0, 0.3f);
  second->SetEase(Ease::Linear);
  seq->Append(first).Join(joined).AppendCallback([&] { log.push_back("middle"); }).AppendInterval(0.2f).Append(second);
  seq->InsertCallback(0.1f, [&] { log.push_back("early"); });
  seq->OnComplete([&] { log.push_back("sequence done"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  EXPECT_EQ(w.Tweens().ActiveCount(), 1);  // the parts belong to the sequence
  Frames(2);
  EXPECT_NEAR(X(), 4, 1e-5);
  EXPECT_NEAR(b->GetTransform().Position().y, 4, 1e-5);
  Frames(3);
  EXPECT_NEAR(X(), 10, 1e-5);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "first done", "middle"}));
  Frames(2);  // inside the interval
  EXPECT_NEAR(X(), 10, 1e-5);
  Frames(3);
  EXPECT_NEAR(X(), 0, 1e-5);
  EXPECT_EQ(log.back(), "sequence done");
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenFixture, RestartLoopsOfASequenceRunItsCallbacksEveryLoop) {
  auto seq = Tweens::CreateSequence(w);
  auto move = Tweens::MoveX(obj->GetTransform(), 10, 0.5f);
  move->SetEase(Ease::Linear);
  seq->Append(move).AppendCallback([&] { log.push_back("end " + std::to_string(w.GetTime().FrameCount())); });
  seq->SetLoops(3, LoopType::Restart);
  Frames(7);
  EXPECT_NEAR(X(), 4, 1e-5);  // restarted from the start value
  Frames(8);
  EXPECT_EQ(log, (std::vector<std::string>{"end 5", "end 10", "end 15"}));
  EXPECT_NEAR(X(), 10, 1e-5);
}

TEST_F(TweenFixture, YoyoSequenceRunsBackwardsWithoutCallbacks) {
  auto seq = Tweens::CreateSequence(w);
  auto move = Tweens::MoveX(obj->GetTransform(), 10, 0.5f);
  move->SetEase(Ease::Linear);
  int ends = 0;
  seq->Append(move).AppendCallback([&] { ++ends; });
  seq->SetLoops(2, LoopType::Yoyo);
  Frames(7);
  EXPECT_NEAR(X(), 6, 1e-5);
  Frames(3);
  EXPECT_NEAR(X(), 0, 1e-5);
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenFixture, ManyShortLoopsInOneLongFrame) {
  int steps = 0;
  // 1/1024 s is exact in binary, so the loop count is exact too.
  auto tw = Tweens::Float(w, 0, 1, 1.0f / 1024, nullptr);
  tw->SetLoops(200000, LoopType::Incremental).SetUnscaled().OnStepComplete([&] { ++steps; });
  w.Step(100.0);
  EXPECT_EQ(steps, 102400);
  EXPECT_EQ(tw->CompletedLoops(), 102400);
  w.Step(100.0);
  EXPECT_EQ(steps, 200000);
  EXPECT_FALSE(tw->IsActive());
}

TEST(ShakeTest, EndsWhereItStartedStaysWithinStrengthAndRepeatsWithTheSeed) {
  auto run = [](std::uint64_t seed) {
    WorldSettings s;
    s.RandomSeed = seed;
    World w(s);
    auto* o = w.CreateObject("o");
    o->GetTransform().SetPosition({1, 2, 0});
    Tweens::ShakePosition(o->GetTransform(), 0.5f, 0.3f, 10, 90, true);
    std::vector<Vector3> path;
    for (int i = 0; i < 40; ++i) {
      w.Step();
      path.push_back(o->GetTransform().Position());
    }
    return path;
  };
  auto a = run(3), b = run(3), c = run(4);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  for (auto& p : a) {
    EXPECT_LE(std::fabs(p.x - 1), 0.3f + 1e-5f);
    EXPECT_LE(std::fabs(p.y - 2), 0.3f + 1e-5f);
  }
  EXPECT_EQ(a.back(), (Vector3{1, 2, 0}));
}

TEST(EaseTest, EndpointsAndClamping) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(LastEase); ++e) {
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-6) << e;
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-6) << e;
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), -5), EvaluateEase(static_cast<Ease>(e), 0));
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), NAN), EvaluateEase(static_cast<Ease>(e), 0));
  }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Reference values worked out from the curves' definitions in double
// precision (back curves with the usual overshoot 1.70158, in-out back
// with 1.70158 x 1.525).
struct EaseRow {
  Ease ease;
  const char* name;
  float at[5];  // t = 0.1, 0.25, 0.5, 0.75, 0.9
};
constexpr EaseRow kEaseTable[] = {
    {Ease::InQuint, "InQuint", {0.00001f, 0.0009766f, 0.03125f, 0.2373047f, 0.59049f}},
    {Ease::OutQuint, "OutQuint", {0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.99999f}},
    {Ease::InOutQuint, "InOutQuint", {0.00016f, 0.015625f, 0.5f, 0.984375f, 0.99984f}},
    {Ease::InBack, "InBack", {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.591172f}},
    {Ease::OutBack, "OutBack", {0.408828f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
    {Ease::InOutBack, "InOutBack", {-0.0375186f, -0.0996818f, 0.5f, 1.0996818f, 1.0375186f}},
};

TEST(EaseTest, QuinticAndBackCurvesMatchTheirReferenceValues) {
  const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
  for (const auto& row : kEaseTable)
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(EvaluateEase(row.ease, ts[i]), row.at[i], 2e-6f) << row.name << " t=" << ts[i];
}

class RewindFixture : public ::testing::Test {
protected:
  RewindFixture() : w(Settings()) {}
  static WorldSettings Settings() {
    WorldSettings s;
    s.FrameDelta = 0.1;
    return s;
  }
  World w;
  float value = -1;
  int updates = 0;
  std::shared_ptr<ValueTween<float>> Make(int loops = 1, LoopType type = LoopType::Restart) {
    auto t = Tweens::Float(w, 0, 10, 1, [this](float v) { value = v; });
    t->SetEase(Ease::Linear).SetLoops(loops, type).OnUpdate([this] { ++updates; });
    return t;
  }
};

TEST_F(RewindFixture, RunsBackAtItsSpeedWithoutCallbacksThenWaitsAtTheStart) {
  auto t = Make();
  w.RunFrames(6);
  EXPECT_NEAR(value, 6, 1e-4);
  int seen = updates;
  t->SmoothRewind();
  w.RunFrames(3);
  EXPECT_NEAR(value, 3, 1e-4);
  EXPECT_TRUE(t->IsRewinding());
  w.RunFrames(3);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  w.RunFrames(5);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(updates, seen);
  t->Play();
  w.RunFrames(2);
  EXPECT_NEAR(value, 2, 1e-4);
}

TEST_F(RewindFixture, SkipsEarlierLoopsWithoutAJump) {
  // A yoyo in its backward loop at 8 runs back along the first loop from 8.
  auto t = Make(4, LoopType::Yoyo);
  w.RunFrames(12);
  EXPECT_NEAR(value, 8, 1e-4);
  t->SmoothRewind();
  w.Step();
  EXPECT_NEAR(value, 7, 1e-4);
  w.RunFrames(7);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(t->IsPlaying());
}

TEST_F(RewindFixture, ATweenInItsDelayOrNotYetRunSkipsTheDelayAndWaits) {
  auto t = Make();
  t->SetDelay(0.5f);
  t->SmoothRewind();  // at once, as a scale pulse that is rewound straight away
  w.RunFrames(5);
  EXPECT_EQ(value, -1);  // never applied
  EXPECT_FALSE(t->IsStarted());
  t->Play();
  w.RunFrames(3);
  EXPECT_NEAR(value, 3, 1e-4);  // no delay left
}

TEST(ShakeTest, RotationSwingsBothWaysWithinStrengthAndEndsWhereItStarted) {
  WorldSettings s;
  s.RandomSeed = 11;
  World w(s);
  auto* o = w.CreateObject("o");
  o->GetTransform().SetLocalRotation(30);
  o->GetTransform().SetLocalPosition({1, 1, 0});
  Tweens::ShakeRotation(o->GetTransform(), 0.5f, 5, 10, 90, false);
  float lo = 30, hi = 30;
  for (int i = 0; i < 40; ++i) {
    w.Step();
    float r = o->GetTransform().LocalRotation();
    lo = std::min(lo, r);
    hi = std::max(hi, r);
    EXPECT_EQ(o->GetTransform().LocalPosition(), (Vector3{1, 1, 0}));
  }
  EXPECT_LT(lo, 30 - 1);
  EXPECT_GT(hi, 30 + 1);
  EXPECT_GE(lo, 30 - 5 - 1e-4f);
  EXPECT_LE(hi, 30 + 5 + 1e-4f);
  EXPECT_EQ(o->GetTransform().LocalRotation(), 30);
}

}  // namespace
}  // namespace Engine
