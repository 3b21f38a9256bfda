// The frame animation's passes and ends, and the tutorial fingers' gesture
// cycles, frame by frame at 1/60 s on a headless world.
#include "game/view/tips/board_widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/view/tips/tutorial_hands.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

using Engine::Vector3;

class BoardWidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(settings);
  }
  // An animation of `count` frames named "0", "1", ... on an image.
  AnimatedImage* Animation(int count, Engine::SceneObject** objOut = nullptr) {
    Engine::SceneObject* obj = world->CreateObject("Ani");
    obj->AddComponent<Engine::Image>();
    auto* ani = obj->AddComponent<AnimatedImage>();
    for (int i = 0; i < count; ++i) ani->Sprites.push_back(Engine::MakeSprite(std::to_string(i)));
    ani->FrameTime = 0.09f;
    if (objOut) *objOut = obj;
    return ani;
  }
  static std::string Shown(AnimatedImage& ani) {
    auto sprite = ani.GetSceneObject().GetComponent<Engine::Image>()->GetSprite();
    return sprite ? sprite->Name : "-";
  }
  // The picture after each frame step: 6 frames of 1/60 s exceed 0.09 s
  // once each (for up to 8 steps).
  std::vector<std::string> Steps(AnimatedImage& ani, int steps) {
    std::vector<std::string> out{Shown(ani)};
    for (int i = 0; i < steps; ++i) {
      for (int f = 0; f < 6; ++f) {
        world->Step();
        if (ani.IsPendingDestroy() || ani.IsDestroyed()) return out;
      }
      out.push_back(Shown(ani));
    }
    return out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  std::unique_ptr<Engine::World> world;
};

TEST_F(BoardWidgetTest, PassesOfRepeatAndYoyo) {
  struct Case {
    const char* name;
    AnimatedImage::PlayModes mode;
    std::int32_t loop;
    std::vector<std::string> shown;
  };
  using M = AnimatedImage::PlayModes;
  const Case cases[] = {
      {"yoyo for ever", M::Yoyo, -1, {"0", "1", "2", "1", "0", "1", "2"}},
      {"repeat for ever", M::Repeat, -1, {"0", "1", "2", "0", "1"}},
      {"one pass stays on the last frame", M::Repeat, 1, {"0", "1", "2", "2", "2"}},
      {"stopped", M::Stop, -1, {"0", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimatedImage* ani = Animation(3);
    ani->PlayMode = c.mode;
    ani->Loop = c.loop;
    world->Step();  // starts: frame 0 shown
    EXPECT_EQ(Steps(*ani, static_cast<int>(c.shown.size()) - 1), c.shown);
    world->Destroy(&ani->GetSceneObject());
  }
}

TEST_F(BoardWidgetTest, AutoDestroyEndsTheObjectAfterItsPassesAndFramesClamp) {
  Engine::SceneObject* obj = nullptr;
  AnimatedImage* ani = Animation(3, &obj);
  ani->Loop = 1;
  ani->AutoDestroy = true;
  const Engine::Ref<Engine::SceneObject> ref = obj->GetRef();
  world->Step();
  Frames(40);
  EXPECT_EQ(ref.Get(), nullptr);

  AnimatedImage* clamp = Animation(4);
  struct Case {
    std::int32_t set, stored;
  };
  for (const Case c : {Case{10, 3}, Case{-2, 0}, Case{2, 2}, Case{0, 0}}) {
    clamp->SetFrame(c.set);
    EXPECT_EQ(clamp->Frame(), c.stored) << c.set;
  }
}

TEST_F(BoardWidgetTest, AFrameTimeOfZeroOrLessDoesNotAnimate) {
  for (const float frameTime : {0.0f, -1.0f}) {
    AnimatedImage* ani = Animation(3);
    ani->FrameTime = frameTime;
    world->Step();
    Frames(10);
    EXPECT_EQ(ani->Frame(), 0) << frameTime;
  }
}

TEST_F(BoardWidgetTest, ADragHandCyclesEvery2AndAHalfSecondsFromItsStart) {
  Engine::SceneObject* finger = world->CreateObject("Finger");
  finger->AddComponent<Engine::Image>();
  auto* ani = finger->AddComponent<AnimatedImage>();
  auto* hand = finger->AddComponent<TutorialDragBehaviour>();
  world->Step();
  const Vector3 from{1.4f, -1.5f, 0}, to{5.4f, -1.5f, 0};
  hand->Show(from, to, 0.5f, 0.5f);
  EXPECT_EQ(finger->GetTransform().Position(), from);
  EXPECT_EQ(ani->PlayMode, AnimatedImage::PlayModes::Repeat);
  EXPECT_EQ(ani->Loop, 1);
  Frames(60);
  EXPECT_FLOAT_EQ(finger->GetTransform().Position().x, to.x) << "pressed 0.5 s, dragged 0.5 s";
  Frames(30);
  EXPECT_TRUE(ani->Revert) << "released";
  Frames(60);
  EXPECT_FLOAT_EQ(finger->GetTransform().Position().x, from.x) << "faded out and back at the start";
  Frames(30);
  EXPECT_FLOAT_EQ(finger->GetComponent<Engine::Image>()->GetColor().a, 1.0f);
  EXPECT_FALSE(ani->Revert) << "a new press at 2.5 s";
  Frames(60);
  EXPECT_FLOAT_EQ(finger->GetTransform().Position().x, to.x);
  world->Destroy(finger);
  Frames(200);
}

TEST_F(BoardWidgetTest, AMultipleTapHandTapsEachPositionInTurnOneSecondEach) {
  Engine::SceneObject* finger = world->CreateObject("Finger");
  auto* hand = finger->AddComponent<TutorialMultipleClickBehaviour>();
  world->Step();
  hand->Show({}, 0.5f, 0.5f);
  EXPECT_EQ(world->Tweens().ActiveCount(), 0) << "no positions, no gesture";
  const std::vector<Vector3> cells{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  hand->Show(cells, 0.5f, 0.5f);
  std::vector<float> visited{finger->GetTransform().Position().x};
  for (int i = 0; i < 3; ++i) {
    Frames(60);
    visited.push_back(finger->GetTransform().Position().x);
  }
  EXPECT_EQ(visited, (std::vector<float>{1, 2, 3, 1}));
}

}  // namespace
}  // namespace Vavovi::Game
