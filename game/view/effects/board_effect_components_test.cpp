/*
 * Runs the effect components frame by frame in a small world and checks poses, colours, visibility
 * and lifetimes at chosen frames. Each test builds its own world, adds a component to a bare
 * object, then alternates direct calls with counted steps. A component starts in the first step
 * after it is added, so calls made before that step exercise it ahead of its start. Times are
 * counted in frames of 1/60 s, so a change to an effect's timing has to be matched by the step
 * counts here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_widgets.h"
#include "platform/engine/graphic.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

// A frame of 1/60 s turns the tested times into whole frame counts, such as 18 for 0.3 s and 66
// for 1.1 s. The fixed seed makes the random draws repeat from run to run.
Engine::WorldSettings Settings(std::uint64_t seed = 21) {
  Engine::WorldSettings s;
  s.FrameDelta = 1.0 / 60.0;
  s.RandomSeed = seed;
  return s;
}

void Steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step();
}

TEST(RandomSprite, ClampsItsIndexAndPicksANegativeOneFromTheEffectRandom) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Notice");
  auto* renderer = obj->AddComponent<Engine::SpriteRenderer>();
  auto* rs = obj->AddComponent<RandomSprite>();
  for (const char* n : {"s0", "s1", "s2"}) rs->sprites.push_back(Engine::MakeSprite(n));
  struct Case {
    int index, shown;
  };
  // With three sprites the last index is 2, so 3 and 7 both come back as 2. The clamped value is
  // stored in currentSprite, not merely used for the picture.
  for (const Case& c : {Case{3, 2}, Case{7, 2}, Case{1, 1}, Case{0, 0}, Case{2, 2}}) {
    rs->UpdateIndex(c.index);
    EXPECT_EQ(rs->currentSprite, c.shown) << c.index;
    EXPECT_EQ(renderer->GetSprite()->Name, "s" + std::to_string(c.shown)) << c.index;
  }
  // -1 is the next draw of the world's effect random.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // Seeding the world and a separate generator alike makes their first draws equal. This also
    // checks that UpdateIndex takes nothing from the generator before the pick.
    w.Random().Seed(seed);
    Engine::EffectRandom same(seed);
    rs->UpdateIndex(-1);
    EXPECT_EQ(rs->currentSprite, same.Range(0, 3)) << seed;
    EXPECT_EQ(renderer->GetSprite(), rs->sprites[static_cast<std::size_t>(rs->currentSprite)]);
  }
}

TEST(RandomSprite, WithoutSpritesShowsNothingAndKeepsItsIndex) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Notice");
  auto* renderer = obj->AddComponent<Engine::SpriteRenderer>();
  auto* rs = obj->AddComponent<RandomSprite>();
  // There is no last sprite to clamp to, so 5 must survive both this call and the update made by
  // the start in the next step.
  rs->UpdateIndex(5);
  w.Step();
  EXPECT_EQ(rs->currentSprite, 5);
  EXPECT_EQ(renderer->GetSprite(), nullptr);
}

TEST(ShakeEffect, RemembersItsRestPoseOnceAndRestoresIt) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Image");
  obj->GetTransform().SetLocalPosition({1, 2, 3});
  obj->GetTransform().SetLocalRotation(10);
  auto* shake = obj->AddComponent<ShakeEffect>();
  // Called before any step, so the rest pose has to be marked by StartEffect itself rather than by
  // the component's start.
  shake->StartEffect();
  Steps(w, 7);
  const Vector3 p = obj->GetTransform().LocalPosition();
  EXPECT_NE(p, Vector3(1, 2, 3));
  // The offset on x and y is bounded by the default Strengh of 0.05 around the rest position; z
  // stays untouched.
  EXPECT_LE(std::abs(p.x - 1), 0.05f);
  EXPECT_LE(std::abs(p.y - 2), 0.05f);
  EXPECT_EQ(p.z, 3);
  // The rest rotation is 10, yet the shaken angle lies within 5 of zero: the shake sets an angle
  // about zero and does not add to the rest angle.
  EXPECT_LE(std::abs(obj->GetTransform().LocalRotation()), 5.0f);
  // Placed elsewhere and started again: the rest pose of the first start holds.
  obj->GetTransform().SetLocalPosition({9, 9, 9});
  shake->StartEffect();
  // Checked without a step: starting again puts the object back at rest before it shakes, so
  // repeated starts cannot make it drift.
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  Steps(w, 5);
  shake->StopEffect();
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(obj->GetTransform().LocalRotation(), 10);
  // A shake step left alive by StopEffect would move the object during these frames.
  Steps(w, 5);
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

TEST(ShakeEffect, StoppingBeforeAnyMarkOnlyKillsTweens) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Image");
  auto* shake = obj->AddComponent<ShakeEffect>();
  // A tween the component did not create: StopEffect kills the object's tweens, not just its own.
  Engine::Tweens::MoveLocal(obj->GetTransform(), {5, 0, 0}, 1);
  obj->GetTransform().SetLocalPosition({4, 4, 0});
  shake->StopEffect();
  EXPECT_FALSE(shake->OriginMarked());
  // With no pose marked there is nothing to restore. Restoring anyway would throw the object to
  // the default origin (0, 0, 0) instead of leaving it at (4, 4, 0).
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(4, 4, 0));
  Steps(w, 10);
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(4, 4, 0));
}

TEST(ShakeEffect, RemovingTheComponentMidShakeStopsTheSteps) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Image");
  auto* shake = obj->AddComponent<ShakeEffect>();
  shake->StartEffect();
  Steps(w, 3);
  // Destroying the component has to go through StopEffect, which restores the pose and kills the
  // tweens; the object itself lives on.
  w.Destroy(shake);
  Steps(w, 30);
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(w.Tweens().ActiveCount(), 0);
}

TEST(SmokeUpdater, RemovesTheWholeEffectAfterItsFade) {
  // The removal must come on time even when the puff has no sprite renderer to fade.
  for (bool withSprite : {true, false}) {
    World w(Settings());
    SceneObject* effect = w.CreateObject("Smoke");
    SceneObject* puff = w.CreateObject("Puff", effect);
    if (withSprite) puff->AddComponent<Engine::SpriteRenderer>();
    auto* smoke = puff->AddComponent<SmokeUpdater>();
    smoke->Duration = 1;
    // A handle to the parent, since the component sits on the child but has to remove the parent
    // too. A raw pointer could not be asked after the removal.
    Engine::Ref<SceneObject> ref = effect->GetRef();
    Steps(w, 30);
    EXPECT_GT(puff->GetTransform().LocalPosition().y, 0);
    EXPECT_GT(puff->GetTransform().LocalScale().x, 1);
    // Frame 59 of 60 is just before the end of the one-second duration; three more frames leave
    // room for the removal to take effect.
    Steps(w, 29);
    EXPECT_TRUE(ref.IsAlive()) << withSprite;
    Steps(w, 3);
    EXPECT_FALSE(ref.IsAlive()) << withSprite;
  }
}

TEST(SpriteLibrary, ALaterSpriteOfTheSameNameWinsAndAnUnknownNameIsNull) {
  World w(Settings());
  auto* lib = w.CreateObject("Lib")->AddComponent<SpriteLibraryComponent>();
  auto first = Engine::MakeSprite("Panda"), second = Engine::MakeSprite("Panda"), fox = Engine::MakeSprite("Fox");
  // Filled before the first lookup, because the name map is built once and would not see sprites
  // added later. No step runs, so GetSprite has to build the map itself.
  lib->SpriteLibrary = {first, fox, second};
  EXPECT_EQ(lib->GetSprite("Panda"), second);
  EXPECT_EQ(lib->GetSprite("Fox"), fox);
  EXPECT_EQ(lib->GetSprite("Mouse"), nullptr);
}

struct Burst {
  SceneObject* obj;
  StickSiblingPopEffect* effect;
  Engine::SpriteRenderer* sprites[4];
};

// The order Up, Down, Left, Right of the array must match the four references set below, as the
// tests read the sprites by index.
Burst MakeBurst(World& w) {
  Burst b{};
  b.obj = w.CreateObject("Burst");
  // Kept inactive while it is put together, so that OnCreate does not run before the four
  // references are set.
  b.obj->SetActive(false);
  const char* names[] = {"Up", "Down", "Left", "Right"};
  for (int i = 0; i < 4; ++i) {
    SceneObject* s = w.CreateObject(names[i], b.obj);
    // A different x for each sprite, so that a rest position restored to the wrong sprite shows
    // up.
    s->GetTransform().SetLocalPosition({static_cast<float>(i), 1, 0});
    b.sprites[i] = s->AddComponent<Engine::SpriteRenderer>();
  }
  b.effect = b.obj->AddComponent<StickSiblingPopEffect>();
  b.effect->SiblingEffectUp = b.sprites[0]->GetRefAs<Engine::SpriteRenderer>();
  b.effect->SiblingEffectDown = b.sprites[1]->GetRefAs<Engine::SpriteRenderer>();
  b.effect->SiblingEffectLeft = b.sprites[2]->GetRefAs<Engine::SpriteRenderer>();
  b.effect->SiblingEffectRight = b.sprites[3]->GetRefAs<Engine::SpriteRenderer>();
  b.obj->SetActive(true);  // created: remembers the rest positions and hides
  return b;
}

TEST(StickSiblingBurst, EndsAt0_8sAndACallMidBurstRestartsIt) {
  World w(Settings());
  Burst b = MakeBurst(w);
  EXPECT_FALSE(b.obj->ActiveSelf());
  b.effect->SiblingPopEffect();
  EXPECT_TRUE(b.obj->ActiveSelf());
  // At 2 units a second, 0.3 s gives 0.6: Up goes from y 1 to 1.6, Down from 1 to 0.4, Left from x
  // 2 to 1.4 and Right from 3 to 3.6.
  Steps(w, 18);  // 0.3 s: each sprite 0.6 out, fading since 0.2 s
  EXPECT_FLOAT_EQ(b.sprites[0]->GetTransform().LocalPosition().y, 1.6f);
  EXPECT_FLOAT_EQ(b.sprites[1]->GetTransform().LocalPosition().y, 0.4f);
  EXPECT_FLOAT_EQ(b.sprites[2]->GetTransform().LocalPosition().x, 2 - 0.6f);
  EXPECT_FLOAT_EQ(b.sprites[3]->GetTransform().LocalPosition().x, 3.6f);
  EXPECT_LT(b.sprites[3]->GetColor().a, 1);
  // Restarted at 0.3 s, in the middle of the move and the fade. Without a reset to the remembered
  // positions, the second burst would begin 0.6 out and half transparent.
  b.effect->SiblingPopEffect();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b.sprites[i]->GetTransform().LocalPosition(), Vector3(static_cast<float>(i), 1, 0));
    EXPECT_EQ(b.sprites[i]->GetColor(), Engine::Color::White());
  }
  // The first burst's end (0.5 s from here) does not hide the second.
  Steps(w, 47);
  EXPECT_TRUE(b.obj->ActiveSelf());
  // Frame 48 of the second burst, 48/60 = 0.8 s; the first burst would have ended at frame 30 of
  // this count.
  Steps(w, 1);
  EXPECT_FALSE(b.obj->ActiveSelf());
  EXPECT_FLOAT_EQ(b.sprites[3]->GetColor().a, 0);
}

TEST(StickSiblingBurst, ABurstNeverShownBeforeStillShows) {
  World w(Settings());
  Burst b = MakeBurst(w);
  // A burst template kept inactive in the scene: the first call creates it.
  SceneObject* clone = w.Instantiate(b.obj);
  ASSERT_FALSE(clone->ActiveSelf());
  auto* effect = clone->GetComponent<StickSiblingPopEffect>();
  effect->SiblingPopEffect();
  // Activating the clone runs its OnCreate, which hides the object, in the middle of this call.
  // The burst must still end up visible.
  EXPECT_TRUE(clone->ActiveSelf());
  Steps(w, 18);
  // Child 0 of the clone moves, so the copied references lead to the clone's own sprites and not
  // to those of the template.
  EXPECT_FLOAT_EQ(clone->GetChild(0)->GetTransform().LocalPosition().y, 1.6f);
  Steps(w, 30);
  EXPECT_FALSE(clone->ActiveSelf());
}

TEST(PopScore, LivesForItsDurationAndTwoFifths) {
  World w(Settings());
  SceneObject* pop = w.CreateObject("Pop");
  auto* score = pop->AddComponent<PopScoreComponent>();
  score->Duration = 1;
  score->DistanceY = 10;
  Engine::Ref<SceneObject> ref = pop->GetRef();
  // Started in the first frame's update, it tweens from that frame on.
  Steps(w, 12);  // popped in
  EXPECT_FLOAT_EQ(pop->GetTransform().LocalScale().x, 1);
  Steps(w, 60);  // risen
  EXPECT_FLOAT_EQ(pop->GetTransform().LocalPosition().y, 10);
  // The pop-in takes 12 frames and the rise 60, so this reaches frame 83; the end is due at frame
  // 84, 84/60 = 1.4 s.
  Steps(w, 11);
  EXPECT_TRUE(ref.IsAlive());
  w.Step();  // 1.4 s
  EXPECT_FALSE(ref.IsAlive());
}

TEST(FloatingEffect, RestsOneLegThenBobsAndStopsExactlyAtRest) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Tile");
  obj->GetTransform().SetLocalPosition({1, 2, 3});
  auto* f = obj->AddComponent<FloatingEffect>();
  f->Duration = 1;
  f->Offset = 0.2f;
  // The second round follows a restart in mid-leg and must show the same timing as the first.
  for (int round = 0; round < 2; ++round) {
    float highest = 2;
    for (int frame = 1; frame <= 60; ++frame) {
      w.Step();
      highest = std::max(highest, obj->GetTransform().LocalPosition().y);
    }
    // Exactly 2 throughout the first 60 frames: the first leg is a rest, not a slow rise.
    EXPECT_EQ(highest, 2) << round;
    Steps(w, 60);
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().y, 2.2f) << round;
    Steps(w, 60);
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().y, 2.0f) << round;
    // The object is already above rest here, so the opening rest is not repeated between bobs.
    Steps(w, 37);  // part way up again
    EXPECT_GT(obj->GetTransform().LocalPosition().y, 2.0f) << round;
    // Started again on an upward leg: it stops at rest, then rests first.
    f->StartEffect();
    EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  }
  f->StopEffect();
  EXPECT_EQ(obj->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

TEST(HaloEffect3, RingsStartAt0_0_3And0_6sAndTheHaloIsGoneAt1_1s) {
  World w(Settings());
  // The parent is there so that the detachment at the end can be seen.
  SceneObject* parent = w.CreateObject("Dialog");
  SceneObject* obj = w.CreateObject("Halo", parent);
  auto* halo = obj->AddComponent<HaloEffect3>();
  SceneObject* rings[3];
  for (int i = 0; i < 3; ++i) rings[i] = w.CreateObject("Ring", obj);
  halo->Halo1 = rings[0]->GetRef();
  halo->Halo2 = rings[1]->GetRef();
  halo->Halo3 = rings[2]->GetRef();
  w.Step();  // started
  EXPECT_TRUE(rings[0]->ActiveSelf());
  EXPECT_FALSE(rings[1]->ActiveSelf());
  Steps(w, 16);
  EXPECT_FALSE(rings[1]->ActiveSelf());
  w.Step();  // 0.3 s
  EXPECT_TRUE(rings[1]->ActiveSelf());
  // The second ring appears at scale zero, on its first frame, before its growth has moved on.
  EXPECT_EQ(rings[1]->GetTransform().LocalScale(), Vector3(0, 0, 0));
  Steps(w, 12);  // 0.5 s: ring 1 grown and hidden
  EXPECT_FALSE(rings[0]->ActiveSelf());
  EXPECT_EQ(rings[0]->GetTransform().LocalScale(), Vector3(3, 3, 3));
  Steps(w, 5);
  EXPECT_FALSE(rings[2]->ActiveSelf());
  w.Step();  // 0.6 s
  EXPECT_TRUE(rings[2]->ActiveSelf());
  // A ring lasts 0.5 s, so the third, shown at 0.6 s, ends at 1.1 s: frame 66, one after these
  // steps.
  Steps(w, 29);
  EXPECT_NE(obj->GetComponent<HaloEffect3>(), nullptr);
  w.Step();  // 1.1 s
  EXPECT_EQ(obj->GetComponent<HaloEffect3>(), nullptr);
  EXPECT_FALSE(rings[2]->ActiveSelf());
  // Only the component goes away; the object is taken off its parent but stays alive.
  EXPECT_EQ(obj->Parent(), nullptr);
  EXPECT_FALSE(obj->IsDestroyed());
}

TEST(HaloEffect3, WithoutRingsStillRemovesItselfOnTime) {
  World w(Settings());
  SceneObject* obj = w.CreateObject("Halo");
  obj->AddComponent<HaloEffect3>();
  // The same 66 frames as with rings: unset references must not shorten or stall the sequence.
  Steps(w, 65);
  EXPECT_NE(obj->GetComponent<HaloEffect3>(), nullptr);
  w.Step();
  EXPECT_EQ(obj->GetComponent<HaloEffect3>(), nullptr);
}

TEST(HighlightEfect, BlinksWhilePlayingAndHidesOnStop) {
  World w(Settings());
  SceneObject* rect = w.CreateUIObject("Highlight");
  auto* img = rect->AddComponent<Engine::Image>();
  img->SetColor({1, 0, 0, 0.5f});
  auto* h = rect->AddComponent<HighlightEfect>();
  h->Img = img->GetRefAs<Engine::Image>();
  // Hidden, tinted and half transparent beforehand, so Play has to show the object and reset the
  // colour to white.
  rect->SetActive(false);
  h->Play();
  EXPECT_TRUE(rect->ActiveSelf());
  EXPECT_EQ(img->GetColor(), Engine::Color::White());
  Steps(w, 24);
  EXPECT_NEAR(img->GetColor().a, 0, 1e-5);
  Steps(w, 24);
  EXPECT_NEAR(img->GetColor().a, 1, 1e-5);
  // 12 frames into a 24-frame fade, so a blink still running after Stop would change the colour in
  // the next steps.
  Steps(w, 12);
  h->Stop();
  const Engine::Color stopped = img->GetColor();
  EXPECT_FALSE(rect->ActiveSelf());
  Steps(w, 10);
  EXPECT_EQ(img->GetColor(), stopped);
}

}  // namespace
}  // namespace Vavovi::Game
