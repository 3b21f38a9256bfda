// The carousel gesture on a two-target test scene, driven through the
// engine's pointer: the dead zone, the horizontal drag, the release
// decision from the start target, a vertical drag and the log line.
#include "client/ui/pages/ui_drag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Engine::Vector2;

// The screen is 1024 pixels square on a camera of the same height in
// units, so a pixel is one unit and (512, 512) is the origin. The press is
// away from the origin: the history takes a zero vector for an empty slot.
constexpr Vector2 kPress{612, 612};

class CarouselFixture : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Engine::WorldSettings settings;
    settings.FrameDelta = 0.05;
    settings.ScreenWidth = 1024;
    settings.ScreenHeight = 1024;
    world = std::make_unique<Engine::World>(settings);
    auto* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>()->OrthographicSize = 512;
    auto* root = world->CreateObject("Carousel");
    drag = root->AddComponent<UIDragComponent>();
    main = world->CreateObject("Main", root);
    main->GetTransform().SetLocalPosition({40, 0, 0});
    for (float x : {0.0f, -300.0f}) {
      auto* t = world->CreateObject("Target", root)->AddComponent<UIDragTargetComponent>();
      t->TargetX = x;
      t->TargetWidth = 300;
      targets.push_back(t);
      drag->LeftRightObject.push_back(t->GetRefAs<UIDragTargetComponent>());
    }
    drag->MainObject = main->GetRef();
    drag->PosOffSet = 5;
    drag->SwipeOrDrag = 30;
    drag->PageMoveSpeed = 0.2f;
  }
  void TearDown() override {
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  void Begin(std::size_t target) {
    drag->BeginTarget = targets[target]->GetRefAs<UIDragTargetComponent>();
    world->Step();
  }
  // Presses at kPress, moves to `offset` from it, holds there for `frames`
  // more frames, releases, and lets the snap finish.
  void Gesture(Vector2 offset, int frames) {
    auto& input = world->GetInput();
    input.PressPointer(kPress);
    world->Step();
    input.MovePointer({kPress.x + offset.x, kPress.y + offset.y});
    world->Step();
    for (int i = 0; i < frames; ++i) world->Step();
    input.ReleasePointer();
    world->Step();
  }
  void Settle() {
    for (int i = 0; i < 20; ++i) world->Step();
  }
  float MainX() const { return main->GetTransform().LocalPosition().x; }
  std::string LastLog() const {
    const auto logs = device->Logs(Vessa::LogMessageType::Debug);
    const auto* text = logs.empty() ? nullptr : logs.back().Message.TryGet<std::string>();
    return text ? *text : std::string();
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
  UIDragComponent* drag = nullptr;
  Engine::SceneObject* main = nullptr;
  std::vector<UIDragTargetComponent*> targets;
};

TEST_F(CarouselFixture, AHorizontalLockAppliesTheWholeOffsetEveryFrame) {
  Begin(0);
  auto& input = world->GetInput();
  input.PressPointer(kPress);
  world->Step();
  input.MovePointer({kPress.x + 10, kPress.y});
  world->Step();
  EXPECT_EQ(drag->IsGestureP, GestureP::Drag);
  EXPECT_TRUE(drag->LeftRightLock);
  EXPECT_FALSE(drag->UpDownLock);
  for (int frame = 1; frame <= 3; ++frame) {
    world->Step();
    EXPECT_FLOAT_EQ(MainX(), 40.0f + 10.0f * static_cast<float>(frame)) << frame;
  }
}

TEST_F(CarouselFixture, TheReleaseIsJudgedFromTheStartTarget) {
  struct Case {
    const char* Name;
    std::size_t Start;
    Vector2 Offset;
    int HeldFrames;
    float EndX;
    const char* Direction;
  };
  // Each held frame after the lock moves the object by the offset: 16
  // frames of -10 end 160 left of the start, past half of 300.
  const Case cases[] = {
      {"160 to the left steps to the next target", 0, {-10, 0}, 16, 40 - 300, "Left"},
      {"140 to the left snaps back", 0, {-10, 0}, 14, 40, "Left"},
      {"from the last target a step left stays", 1, {-10, 0}, 16, 40 - 300, "Left"},
      {"160 to the right from the first stays on it", 0, {10, 0}, 16, 40, "Right"},
      {"160 to the right from the last steps back", 1, {10, 0}, 16, 40, "Right"},
      {"inside the dead zone no axis locks", 0, {4, 3}, 5, 40, "None"},
      {"a vertical drag leaves the object and snaps by x", 0, {0, -10}, 16, 40, "Down"},
  };
  for (const auto& c : cases) {
    TearDown();
    targets.clear();
    SetUp();
    Begin(c.Start);
    Gesture(c.Offset, c.HeldFrames);
    EXPECT_NE(LastLog().find(std::string("isGestureDirection: ") + c.Direction), std::string::npos)
        << c.Name << ": " << LastLog();
    Settle();
    EXPECT_FLOAT_EQ(MainX(), c.EndX) << c.Name;
    EXPECT_TRUE(drag->LeftRightLock && drag->UpDownLock) << "both locks after every release";
  }
}

TEST_F(CarouselFixture, AQuickLastFrameIsLoggedAsASwipe) {
  Begin(0);
  auto& input = world->GetInput();
  input.PressPointer(kPress);
  world->Step();
  for (int i = 1; i <= 8; ++i) {
    input.MovePointer({kPress.x - 40.0f * static_cast<float>(i), kPress.y});
    world->Step();
  }
  input.ReleasePointer();
  world->Step();
  EXPECT_NE(LastLog().find("isNowGesture: Swipe"), std::string::npos) << LastLog();
  EXPECT_NE(LastLog().find("gestureSecond: 9"), std::string::npos) << LastLog();
  EXPECT_EQ(drag->IsNowGesture, NowGesture::None) << "reset after the log";
}

TEST(CarouselTargetTest, TheMaximumYBeyondTheOffset) {
  const std::tuple<float, float, float> cases[] = {{100, 20, 80}, {-100, 20, -80}, {10, 20, 0}, {-10, 20, 0}};
  for (const auto& [maxY, offset, expected] : cases) {
    UIDragTargetComponent t;
    t.TargetMaxY = maxY;
    t.TargetOffsetY = offset;
    EXPECT_FLOAT_EQ(t.IsPageMaxY(), expected) << maxY << " " << offset;
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
