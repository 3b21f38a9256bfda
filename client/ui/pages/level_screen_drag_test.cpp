// The level screens' finger scrolls through the engine's pointer, frame by
// frame, on a camera where one world unit is one screen pixel: the
// vertical threshold, the flick clamp and its coasting, a press that
// pauses coasting, the sub-page switch, the blocker, the page bounds and
// the reduced main-level variant.
#include "client/ui/pages/level_screen_drag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/app/zozad.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// The middle of the 1024 by 1024 screen, which the camera at x 0, y 0 maps to the world's origin.
constexpr Vector2 kLevelDragCentre{512, 512};

// Builds Map, Content and Page, each the parent of the next, with the drag on Content and the
// scrolling page on Page. The blocker template stands apart at the top level. Each test drives the
// pointer and then steps the world, since the drag reads input only in its update.
class LevelDragFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    auto& z = Vavovi::Zozad::Get();
    // Both switches must be on, or every drag sits its frames out and no test would see movement.
    z.GuiInputEnabled.SetValue(true);
    z.SubPageShowing.SetValue(true);
    Engine::WorldSettings settings;
    settings.FrameDelta = 0.1;
    settings.ScreenWidth = 1024;
    settings.ScreenHeight = 1024;
    world = std::make_unique<Engine::World>(settings);
    auto* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    // The orthographic size is half the view height, so 512 shows 1024 units on 1024 pixels.
    cam->AddComponent<Engine::Camera>()->OrthographicSize = 512;
    auto* root = world->CreateObject("Map");
    blocker = world->CreateObject("Blocker");
    // The template stays hidden; the drag activates the copy it makes.
    blocker->SetActive(false);
    auto* content = world->CreateObject("Content", root);
    auto* pageObj = world->CreateObject("Page", content);
    page = pageObj->AddComponent<LevelScreenDragPageComponent>();
    // Free to move up from its start: the finger's bounds without
    // UpDirection.
    page->UpDirection = false;
    page->MinY = 1000;
    drag = content->AddComponent<LevelScreenDragComponent>();
    drag->Pages.push_back(page->GetRefAs<LevelScreenDragPageComponent>());
    drag->MainHideButton = blocker->GetRef();
    // One step lets the components start, so the page's initial y is 0 and the drag is Idle before
    // a test begins.
    world->Step();
  }
  // The world ends before the singletons are reset. The sub-page switch lives outside the world,
  // so it is turned off by hand.
  void TearDown() override {
    world.reset();
    Vavovi::Zozad::Get().SubPageShowing.SetValue(false);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  Engine::Input& Pointer() { return world->GetInput(); }
  void Frame() { world->Step(); }
  // Presses at the centre and moves by `dy` a frame for `frames` frames.
  void DragUp(float dy, int frames) {
    Pointer().PressPointer(kLevelDragCentre);
    Frame();
    for (int i = 1; i <= frames; ++i) {
      Pointer().MovePointer({kLevelDragCentre.x, kLevelDragCentre.y + dy * static_cast<float>(i)});
      Frame();
    }
  }
  float PageY() const { return page->GetTransform().LocalPosition().y; }

  std::unique_ptr<Engine::World> world;
  Engine::SceneObject* blocker = nullptr;
  LevelScreenDragPageComponent* page = nullptr;
  LevelScreenDragComponent* drag = nullptr;
};

TEST_F(LevelDragFixture, OnlyAVerticalMoveBeyondFivePixelsScrolls) {
  struct Case {
    Vector2 move;
    int state;
  };
  // The pairs around the threshold show that 5 is not enough and that 6 is, in both directions.
  // The 200 sideways shows that horizontal distance is ignored.
  const Case cases[] = {{{0, 5}, LevelScreenDragComponent::State_MouseDown},
                        {{0, 6}, LevelScreenDragComponent::State_DragVert},
                        {{0, -6}, LevelScreenDragComponent::State_DragVert},
                        {{200, 0}, LevelScreenDragComponent::State_MouseDown}};
  for (const auto& c : cases) {
    Pointer().PressPointer(kLevelDragCentre);
    Frame();
    Pointer().MovePointer({kLevelDragCentre.x + c.move.x, kLevelDragCentre.y + c.move.y});
    Frame();
    EXPECT_EQ(drag->CurrentState(), c.state) << c.move.x << "," << c.move.y;
    EXPECT_EQ(drag->BlockerLaid(), c.state == LevelScreenDragComponent::State_DragVert);
    Pointer().ReleasePointer();
    // The first step handles the release and returns to Idle; the second is the Idle step that
    // removes a blocker.
    Frame();
    Frame();
    EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_Idle);
    // The release may have left a flick speed, which would move the page during the next case.
    page->SetSpeed(0, 0);
    page->ResetPosition();
  }
}

TEST_F(LevelDragFixture, AFlickIsClampedToTenAndCoastsDownByTheReduction) {
  // The first of the four moves starts the scroll, so three moves of 25 reach the page.
  DragUp(25, 4);
  EXPECT_FLOAT_EQ(PageY(), 75.0f) << "the page follows the finger from where the scroll began, 25 in";
  // The release also moves the pointer by a last 25. That step still follows the finger, so the
  // page reaches 100 and all three samples in the ring are 25.
  Pointer().ReleasePointer({kLevelDragCentre.x, kLevelDragCentre.y + 125});
  Frame();
  EXPECT_FLOAT_EQ(PageY(), 100.0f);
  EXPECT_FLOAT_EQ(page->Speed(), 10.0f) << "25 a frame, clamped";
  float y = PageY();
  // Each step is the speed before its reduction: 10, then 10 * 0.9, then 9 * 0.9.
  for (float step : {10.0f, 9.0f, 8.1f}) {
    Frame();
    EXPECT_NEAR(PageY() - y, step, 1e-4) << step;
    y = PageY();
  }
}

TEST_F(LevelDragFixture, APressPausesCoastingAndATapLetsItGoOn) {
  // Set directly, without a flick, so the numbers are exact: the press frame moves the page by 5
  // and halves the speed to 2.5.
  page->SetSpeed(5, 0.5f);
  Pointer().PressPointer(kLevelDragCentre);
  Frame();  // the Idle frame of the press still coasts
  const float y = PageY();
  EXPECT_FLOAT_EQ(y, 5.0f);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(PageY(), y) << "paused while the finger is down";
  EXPECT_FLOAT_EQ(page->Speed(), 2.5f) << "not stopped";
  Pointer().ReleasePointer();
  // The first step only turns the tap back to Idle; the page moves again in the second.
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(PageY(), y + 2.5f);
}

TEST_F(LevelDragFixture, NothingMovesWhileTheSubPageIsHiddenOrInputIsOff) {
  // Lambdas without captures convert to plain function pointers, so one loop can run both
  // switches.
  const std::vector<std::pair<const char*, void (*)(bool)>> switches = {
      {"sub page", [](bool on) { Vavovi::Zozad::Get().SubPageShowing.SetValue(on); }},
      {"input", [](bool on) { Vavovi::Zozad::Get().GuiInputEnabled.SetValue(on); }}};
  for (const auto& [name, set] : switches) {
    // Gives the page a speed first, so the test catches coasting as well as dragging: a frame that
    // ran would move it by 5.
    page->SetSpeed(5, 0.9f);
    set(false);
    const float y = PageY();
    Pointer().PressPointer(kLevelDragCentre);
    Frame();
    Pointer().MovePointer({kLevelDragCentre.x, kLevelDragCentre.y + 50});
    Frame();
    EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_Idle) << name;
    EXPECT_FLOAT_EQ(PageY(), y) << name;
    // Released while still blocked, so no press is left over when the switch comes back on.
    Pointer().ReleasePointer();
    Frame();
    set(true);
    // The blocked frames did not use up the speed, so it is cleared before the next case.
    page->SetSpeed(0, 0);
  }
}

TEST_F(LevelDragFixture, TheBlockerCoversTheMapDuringAScrollAndGoesOnTheNextIdleFrame) {
  // The first move of 10 passes the threshold and lays the blocker; the second runs with it in
  // place.
  DragUp(10, 2);
  ASSERT_NE(drag->AddHide.Get(), nullptr);
  EXPECT_TRUE(drag->AddHide.Get()->ActiveSelf());
  EXPECT_EQ(drag->AddHide.Get()->Parent(), drag->GetSceneObject().Parent()) << "over the map, beside the content";
  Pointer().ReleasePointer();
  Frame();
  EXPECT_TRUE(drag->BlockerLaid()) << "the release frame leaves it";
  Frame();
  EXPECT_FALSE(drag->BlockerLaid());
  EXPECT_EQ(drag->AddHide.Get(), nullptr);
  // Without a template the lock is still marked, and lifted the same way.
  drag->MainHideButton = {};
  // Locked by hand while Idle, so the very next step lifts it.
  drag->LockLevelMapMove();
  EXPECT_TRUE(drag->BlockerLaid());
  Frame();
  EXPECT_FALSE(drag->BlockerLaid());
}

TEST_F(LevelDragFixture, ThePageBoundsFollowTheDirectionButSetYPositionDoesNot) {
  struct Case {
    bool up;
    float bound;  // MaxY with UpDirection, MinY without
    float y;
    float expected;
  };
  // The initial y is 0 throughout. For each direction there is one y beyond the far bound, one
  // beyond the initial y and one between them, which must come through unchanged.
  const Case cases[] = {{true, -800, 100, 0},  {true, -800, -900, -800}, {true, -800, -300, -300},
                        {false, 500, 600, 500}, {false, 500, -5, 0},      {false, 500, 250, 250}};
  for (const auto& c : cases) {
    page->UpDirection = c.up;
    (c.up ? page->MaxY : page->MinY) = c.bound;
    // The x of 3 is kept by SetPosition, which gives the later check of the initial x something to
    // undo.
    page->SetPosition({3, c.y, 0});
    EXPECT_FLOAT_EQ(PageY(), c.expected) << c.up << " " << c.y;
  }
  // Above the initial y, so that SetYPosition has a real range from 0 to 1200 in both directions.
  page->MaxY = 1200;
  for (const bool up : {true, false}) {
    page->UpDirection = up;
    page->SetYPosition(5000);
    EXPECT_FLOAT_EQ(PageY(), 1200.0f);
    page->SetYPosition(-10);
    EXPECT_FLOAT_EQ(PageY(), 0.0f);
    EXPECT_FLOAT_EQ(page->GetTransform().LocalPosition().x, 0.0f) << "the initial x";
  }
}

// A map page hidden in its scene is scrolled to its ship in the frame it
// first shows, before its content has started: the finger's bounds are
// still the scene's rest above and MaxY below, whichever way it drags.
TEST_F(LevelDragFixture, APageScrolledInTheFrameItFirstShowsKeepsTheScenesRestAsItsUpperBound) {
  auto* map = world->CreateObject("IslandMap");
  map->SetActive(false);
  auto* content = world->CreateObject("Content", map);
  auto* mapPage = content->AddComponent<LevelScreenDragPageComponent>();
  mapPage->UpDirection = true;
  mapPage->MaxY = -800;
  auto* mapDrag = content->AddComponent<LevelScreenDragComponent>();
  mapDrag->Pages.push_back(mapPage->GetRefAs<LevelScreenDragPageComponent>());
  // The map is still hidden in this step, so its page has not yet taken an initial position.
  Frame();
  struct Case {
    float fingerPerFrame;
    float expected;
  };
  for (const Case& c : {Case{100, 0}, Case{-100, -800}}) {
    map->SetActive(true);
    // Moved after activation but before the step. The initial y must already be 0 by then; taken
    // only at the start, it would be -600 and the first case would stop there.
    content->GetTransform().SetLocalPosition({0, -600, 0});
    // Ten of the eleven moves reach the page, 1000 units in all. From -600 that would be 400 or
    // -1600, far enough to hit the bounds at 0 and -800.
    DragUp(c.fingerPerFrame, 11);
    EXPECT_FLOAT_EQ(mapPage->GetYPosition(), c.expected) << c.fingerPerFrame;
    Pointer().ReleasePointer();
    Frame();
    mapPage->SetSpeed(0, 0);
    // The fixture's own drag follows the same pointer, so its page picks up a flick speed too.
    page->SetSpeed(0, 0);
    map->SetActive(false);
    Frame();
  }
}

// Needs no camera or pointer: the values checked are set in OnStart, which the single step runs.
TEST(LevelDragStartTest, TheReductionIsClampedAndTheMainVariantKeepsThreeSamples) {
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  // One value above the range, one below it, and one inside that must stay as it is.
  for (const auto& [set, expected] : std::vector<std::pair<float, float>>{{1.5f, 0.99f}, {-0.2f, 0.0f}, {0.5f, 0.5f}}) {
    Engine::World world;
    auto* drag = world.CreateObject("Content")->AddComponent<LevelScreenDragComponent>();
    auto* main = world.CreateObject("Main")->AddComponent<MainLevelScreenDragComponent>();
    EXPECT_EQ(main->RingSize(), 0u) << "made at the start";
    // Set before the step, because the clamp runs once, at the start.
    drag->VerticalSpeedReduce = set;
    world.Step();
    EXPECT_FLOAT_EQ(drag->VerticalSpeedReduce, expected) << set;
    EXPECT_EQ(main->RingSize(), 3u);
  }
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
}

TEST_F(LevelDragFixture, TheMainVariantGoesVerticalOnAnImmediateSecondPressFarFromItsPlace) {
  struct Case {
    float secondY;
    int state;
  };
  // The object sits at local y 510; the second press's screen y is held
  // against that, 5 the threshold.
  const Case cases[] = {{514, MainLevelScreenDragComponent::State_MouseDown},
                        {600, MainLevelScreenDragComponent::State_Vertical}};
  for (const auto& c : cases) {
    auto* obj = world->CreateObject("Main");
    // Placed before the press, since the press stores the local position that the second press is
    // compared with.
    obj->GetTransform().SetLocalPosition({0, 510, 0});
    auto* main = obj->AddComponent<MainLevelScreenDragComponent>();
    Frame();
    Pointer().PressPointer(kLevelDragCentre);
    Frame();
    ASSERT_EQ(main->CurrentState(), MainLevelScreenDragComponent::State_MouseDown);
    // A release and a new press within one frame.
    Pointer().ReleasePointer();
    // Gives two frames in a row with a fresh press, which is what carries the component past
    // MouseDown. 514 is 4 away from 510 and stays; 600 is 90 away and goes Vertical.
    Pointer().PressPointer({512, c.secondY});
    Frame();
    EXPECT_EQ(main->CurrentState(), c.state) << c.secondY;
    Pointer().ReleasePointer();
    Frame();
    const int after = c.state == MainLevelScreenDragComponent::State_Vertical ? c.state
                                                                               : MainLevelScreenDragComponent::State_Idle;
    EXPECT_EQ(main->CurrentState(), after) << "Vertical is kept; MouseDown without a press goes back to Idle";
    // Removed so that the next case starts with a single component of this kind, in Idle.
    world->Destroy(obj);
    Frame();
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
