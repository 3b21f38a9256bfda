/*
 * Checks the effect components by stepping small worlds whose frames last exactly 0.1 s and whose
 * random seed is fixed, so the expected times and counts can be worked out by hand. Components are
 * added and given their settings before the first step, which is when they start. Objects that may
 * be destroyed are watched through a Ref, since a raw pointer would dangle, and a destroy is
 * followed by a step before its result is checked. The prefab library and the inclusive random
 * range are tested here too.
 */
#include "client/app/helpers/scene_effect_components.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/app/helpers/effect_random.h"
#include "client/app/helpers/prefab_library_component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

// Returns a temporary directly, so the world is built in the caller's variable and needs no copy
// or move.
Engine::World MakeWorld() {
  Engine::WorldSettings s;
  s.FrameDelta = 0.1;
  s.RandomSeed = 7;
  return Engine::World(s);
}

// Looks at direct children and compares whole names; copies carry the "(Clone)" ending.
int CountChildrenNamed(const Engine::SceneObject& o, const std::string& name) {
  int n = 0;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (o.GetChild(i)->Name() == name) ++n;
  return n;
}

TEST(PositionConstrainTest, FollowsTheTargetWithItsOffsetAndStaysWithoutOne) {
  auto w = MakeWorld();
  auto* target = w.CreateObject("target");
  target->GetTransform().SetPosition({3, 4, 5});
  auto* follower = w.CreateObject("follower");
  follower->GetTransform().SetPosition({1, 1, 1});
  auto* c = follower->AddComponent<PositionConstrainBehaviour>();
  w.Step();
  EXPECT_EQ(follower->GetTransform().Position(), (Engine::Vector3{1, 1, 1}));
  c->Target = target->GetRef();
  c->Offset = {0.5f, -1, 0};
  w.Step();
  // (3, 4, 5) plus (0.5, -1, 0).
  EXPECT_EQ(follower->GetTransform().Position(), (Engine::Vector3{3.5f, 3, 5}));
  // Moved before it is destroyed: had the follower read the dying target for even one frame, it
  // would stand at (0.5, -1, 0) afterwards.
  target->GetTransform().SetPosition({0, 0, 0});
  w.Destroy(target);
  w.Step();
  w.Step();
  EXPECT_EQ(follower->GetTransform().Position(), (Engine::Vector3{3.5f, 3, 5}));
}

TEST(PrefabLibraryTest, ALaterTemplateOfTheSameNameWinsAndTheIndexIsBuiltOnce) {
  auto w = MakeWorld();
  auto* a1 = w.CreateObject("A");
  auto* b = w.CreateObject("B");
  auto* a2 = w.CreateObject("A");
  auto* lib = w.CreateObject("lib")->AddComponent<PrefabLibraryComponent>();
  lib->PrefabLibrary = {a1->GetRef(), b->GetRef(), a2->GetRef()};
  EXPECT_EQ(lib->GetPrefab("A"), a2);
  EXPECT_EQ(lib->GetPrefab("B"), b);
  EXPECT_EQ(lib->GetPrefab("C"), nullptr);
  // Three entries give two templates, the second "A" in place of the first.
  EXPECT_EQ(lib->Prefabs(), (std::vector<Engine::SceneObject*>{a2, b}));
  // Built once: a later change of the list is not read.
  lib->PrefabLibrary.push_back(w.CreateObject("C")->GetRef());
  // Asking for the build again does not repeat it.
  lib->Inititialize();
  EXPECT_EQ(lib->GetPrefab("C"), nullptr);
}

TEST(RepeatCreateTest, CopiesOnceAtCreationThenCountMoreOrWithoutEnd) {
  // 40 frames make 4 s. Without a limit that is 13 timed copies, at 0.3 to 3.9 s, plus the one at
  // creation: 14. A count of 3 gives 4 and a count of 1 gives 2.
  struct Case {
    int count;
    int frames;
    int copies;
  } cases[] = {{3, 40, 4}, {0, 40, 14}, {1, 40, 2}};
  for (const auto& c : cases) {
    auto w = MakeWorld();
    auto* tmpl = w.CreateObject("Spark");
    tmpl->SetActive(false);
    auto* host = w.CreateObject("host");
    auto* r = host->AddComponent<RepeatCreateComponent>();
    r->CreateType = tmpl->GetRef();
    r->Duration = 0.25f;
    r->Count = c.count;
    r->OffsetX = 1;
    r->OffsetZ = -2;
    w.RunFrames(c.frames);
    // Frames at 0.1 s: timed copies at 0.3, 0.6, 0.9, ... s.
    EXPECT_EQ(CountChildrenNamed(*host, "Spark(Clone)"), c.copies) << "count " << c.count;
    EXPECT_EQ(host->GetChild(0)->GetTransform().LocalPosition(), (Engine::Vector3{1, 0, -2}));
  }
}

TEST(RepeatCreateTest, AComponentMadeLateCopiesAgainOnItsFirstFrame) {
  auto w = MakeWorld();
  auto* tmpl = w.CreateObject("Spark");
  w.RunFrames(10);
  auto* host = w.CreateObject("host");
  auto* r = host->AddComponent<RepeatCreateComponent>();
  r->CreateType = tmpl->GetRef();
  w.Step();
  // The clock stands at 1.1 s while the component's last copy time is still 0, so the start copy
  // is joined by a timed one in the same frame.
  EXPECT_EQ(host->ChildCount(), 2);
}

TEST(RepeatCreateTest, DestroyingItDestroysEveryChildOthersIncluded) {
  auto w = MakeWorld();
  auto* tmpl = w.CreateObject("Spark");
  auto* host = w.CreateObject("host");
  auto* r = host->AddComponent<RepeatCreateComponent>();
  r->CreateType = tmpl->GetRef();
  w.Step();
  auto foreign = w.CreateObject("foreign", host)->GetRef();
  auto copy = host->GetChild(0)->GetRef();
  // One copy from the start and the foreign object; at 0.1 s no timed copy is due yet.
  ASSERT_EQ(host->ChildCount(), 2);
  // Destroys the component alone; the host stays, so its empty child list can be checked.
  w.Destroy(r);
  w.Step();
  EXPECT_FALSE(foreign.IsAlive());
  EXPECT_FALSE(copy.IsAlive());
  EXPECT_EQ(host->ChildCount(), 0);
  // And when its whole object goes.
  auto* host2 = w.CreateObject("host2");
  host2->AddComponent<RepeatCreateComponent>()->CreateType = tmpl->GetRef();
  w.Step();
  auto copy2 = host2->GetChild(0)->GetRef();
  w.Destroy(host2);
  w.Step();
  EXPECT_FALSE(copy2.IsAlive());
}

TEST(RotatorTest, TurnsBackwardsLinearlyAndStopsWithTheComponent) {
  auto w = MakeWorld();
  auto* o = w.CreateObject("spinner");
  auto* r = o->AddComponent<RotatorComponent>();
  r->Duration = 2;
  w.RunFrames(5);  // 0.5 s of turning
  // 0.5 s of a 2 s turn is a quarter of -360.
  EXPECT_NEAR(o->GetTransform().LocalRotation(), -90, 1e-3);
  w.Destroy(r);
  w.Step();
  // Read after the step in which the component goes, so a movement during that step does not count
  // against it.
  const float at = o->GetTransform().LocalRotation();
  w.RunFrames(5);
  EXPECT_EQ(o->GetTransform().LocalRotation(), at);
}

TEST(ScaleDownDestroyTest, ShrinksAndGoesAndFadesInOnlyForAPositiveDuration) {
  for (float alphaUp : {0.0f, 0.2f}) {
    auto w = MakeWorld();
    auto* parent = w.CreateObject("parent");
    auto* o = w.CreateObject("shrink", parent);
    auto* sr = o->AddComponent<Engine::SpriteRenderer>();
    sr->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    auto* c = o->AddComponent<ScaleDownDestroyComponent>();
    c->AlphaUpDuration = alphaUp;
    c->Duration = 0.5f;
    auto ref = o->GetRef();
    w.Step();
    if (alphaUp > 0) {
      // Fading in from transparent white.
      EXPECT_LT(sr->GetColor().a, 1.0f);
      // Red has gone from 0.5 to 1, so the sprite's own tint was replaced and not just made
      // transparent.
      EXPECT_EQ(sr->GetColor().r, 1.0f);
    } else {
      EXPECT_EQ(sr->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    }
    // 0.4 s of 0.5 have run: the object is smaller but still there, so the plain pointer may be
    // used for the last time.
    w.RunFrames(3);
    EXPECT_GT(o->GetTransform().LocalScale().x, 0.0f);
    EXPECT_LT(o->GetTransform().LocalScale().x, 1.0f);
    // At 0.8 s the shrink is over, and only the handle may be asked.
    w.RunFrames(4);
    EXPECT_FALSE(ref.IsAlive()) << "alpha-up " << alphaUp;
    EXPECT_EQ(parent->ChildCount(), 0);
  }
}

TEST(ScaleUpTest, ARingEveryTimeSpanGrowsFadesAndGoes) {
  auto w = MakeWorld();
  auto* o = w.CreateObject("rings");
  auto* c = o->AddComponent<ScaleUpComponent>();
  c->TimeSpan = 0.3f;
  c->Duration = 0.5f;
  c->ScaleFrom = 0;
  c->ScaleTo = 2;
  c->color = {1, 0, 0, 1};
  w.Step();  // started at 0.1 s: the first ring is due at 0.4 s
  EXPECT_EQ(o->ChildCount(), 0);
  w.RunFrames(3);
  ASSERT_EQ(o->ChildCount(), 1);
  // The first ring, made in this frame at 0.4 s; later ones are added behind it.
  auto ring = o->GetChild(0)->GetRef();
  // Growing from 0, not yet fading: the fade waits for the second half.
  EXPECT_LT(ring->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(ring->GetComponent<Engine::SpriteRenderer>()->GetColor(), (Engine::Color{1, 0, 0, 1}));
  w.RunFrames(2);
  // After 0.3 s of growth the scale is 2 * 0.3 / 0.5 = 1.2, and the fade, which waits 0.25 s, has
  // just begun.
  EXPECT_GT(ring->GetTransform().LocalScale().x, 1.0f);
  EXPECT_LT(ring->GetComponent<Engine::SpriteRenderer>()->GetColor().a, 1.0f);
  // The ring is now past its 0.5 s of life.
  w.RunFrames(4);
  EXPECT_FALSE(ring.IsAlive());
  EXPECT_GE(o->ChildCount(), 1);  // later rings keep coming
}

TEST(ShakeTest, ShakesWithoutEndAroundItsOriginAndNeverMovesZ) {
  auto w = MakeWorld();
  auto* o = w.CreateObject("dish");
  o->GetTransform().SetLocalPosition({2, 3, -7});
  auto* s = o->AddComponent<ShakeComponent>();
  bool moved = false;
  for (int i = 0; i < 200; ++i) {
    w.Step();
    const auto p = o->GetTransform().LocalPosition();
    EXPECT_EQ(p.z, -7.0f);
    // Each move runs between two points that lie within Strengh of the origin, so everything in
    // between does too. The small allowance is for float rounding.
    EXPECT_LE(std::fabs(p.x - 2), s->Strengh + 1e-5f);
    EXPECT_LE(std::fabs(p.y - 3), s->Strengh + 1e-5f);
    EXPECT_LE(std::fabs(o->GetTransform().LocalRotation()), s->Rotate + 1e-4f);
    if (i > 150 && (p.x != 2 || p.y != 3)) moved = true;
  }
  EXPECT_TRUE(moved) << "the shake stopped";
  w.Destroy(s);
  w.Step();
  const auto at = o->GetTransform().LocalPosition();
  w.RunFrames(3);
  EXPECT_EQ(o->GetTransform().LocalPosition(), at);
}

TEST(SmallShakeTest, AShakeDuringAShakeRestartsFromTheOriginSoNothingDrifts) {
  auto w = MakeWorld();
  auto* o = w.CreateObject("button");
  o->GetTransform().SetLocalPosition({5, 5, 0});
  auto* s = o->AddComponent<SmallShakeComponent>();
  s->Duration = 0.5f;
  w.Step();
  for (int round = 0; round < 5; ++round) {
    s->Shake();
    // Checked before any frame runs: Shake itself puts the object back, even with the previous
    // shake cut off after 0.2 of its 0.5 s.
    EXPECT_EQ(o->GetTransform().LocalPosition(), (Engine::Vector3{5, 5, 0}));
    w.RunFrames(2);
  }
  // Long enough for the last shake to end by itself, which must also leave the object exactly at
  // the origin.
  w.RunFrames(10);
  EXPECT_EQ(o->GetTransform().LocalPosition(), (Engine::Vector3{5, 5, 0}));
}

TEST(EffectRandomTest, InclusiveRangeStaysInsideAndAnEmptyRangeGivesItsEnd) {
  Engine::EffectRandom r(3);
  for (int i = 0; i < 1000; ++i) {
    const float v = RangeInclusive(r, -0.5f, 0.5f);
    EXPECT_GE(v, -0.5f);
    EXPECT_LE(v, 0.5f);
  }
  EXPECT_EQ(RangeInclusive(r, 2, 2), 2.0f);
}

}  // namespace
}  // namespace Vavovi

namespace Vavovi {
namespace {

TEST(SmallShakeTest, ACopyMarksItsOwnOrigin) {
  auto w = MakeWorld();
  auto* o = w.CreateObject("button");
  o->GetTransform().SetLocalPosition({1, 1, 0});
  o->AddComponent<SmallShakeComponent>();
  w.Step();
  auto* copy = w.Instantiate(o);
  // Moved before its first step, because the copy marks its origin when it starts. Had it kept the
  // original's mark, Shake would throw it back to (1, 1, 0).
  copy->GetTransform().SetLocalPosition({9, 9, 0});
  w.Step();
  copy->GetComponent<SmallShakeComponent>()->Shake();
  EXPECT_EQ(copy->GetTransform().LocalPosition(), (Engine::Vector3{9, 9, 0}));
}

}  // namespace
}  // namespace Vavovi
