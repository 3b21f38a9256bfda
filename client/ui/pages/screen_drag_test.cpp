// The page strip driven through the engine's pointer, frame by frame, on a
// camera where one world unit is one screen pixel: snapping, the drag
// thresholds, flicks, coasting, the blocking switches and a move killed by
// a touch. The screen is 1024 pixels square, so the camera's mapping of a
// whole pixel is exact and a speed of 10 stays 10.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/main_screen_seams.h"
#include "client/ui/pages/navi_bar.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// The centre of the screen is world (0, 0).
constexpr Vector2 kStripCentre{512, 512};

class StripFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    auto& z = Vavovi::Zozad::Get();
    z.GuiInputEnabled.SetValue(true);
    z.GuiScreenDragEnabled.SetValue(true);
    z.SubPageShowing.SetValue(false);
    Engine::WorldSettings settings;
    settings.FrameDelta = 0.1;
    settings.ScreenWidth = 1024;
    settings.ScreenHeight = 1024;
    world = std::make_unique<Engine::World>(settings);
    auto* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>()->OrthographicSize = 512;
    auto* root = world->CreateObject("Pages");
    auto* stripObj = world->CreateObject("Strip", root);
    for (int i = 0; i < pageCount; ++i) {
      auto* pageObj = world->CreateObject("Page" + std::to_string(i), stripObj);
      // PageWidth 300: the strip moves right to show the next page, which
      // lies to the left.
      pageObj->GetTransform().SetLocalPosition({static_cast<float>(i) * -300.0f, 0, 0});
      auto* page = pageObj->AddComponent<ScreenDragPageComponent>();
      page->MaxY = 1000;
      pages.push_back(page);
    }
    strip = stripObj->AddComponent<ScreenDragComponent>();
    for (auto* page : pages) strip->Pages.push_back(page->GetRefAs<ScreenDragPageComponent>());
    strip->PageWidth = 300;
    strip->StartPage = 0;
    changed = strip->PageChanged.AddListener(Vessa::Callback<void()>([this] { ++pageChanges; }));
    world->Step();
  }
  void TearDown() override {
    changed->Dispose();
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  Engine::Input& Pointer() { return world->GetInput(); }
  void Frame() { world->Step(); }
  // Presses at `from`, then one frame per point of `path`, then releases
  // where the last point was.
  void Swipe(Vector2 from, const std::vector<Vector2>& path, bool release = true) {
    Pointer().PressPointer(from);
    Frame();
    for (const auto& p : path) {
      Pointer().MovePointer(p);
      Frame();
    }
    if (!release) return;
    Pointer().ReleasePointer();
    Frame();
  }
  void Settle() {
    for (int i = 0; i < 10; ++i) Frame();
  }
  float StripX() const { return strip->GetTransform().LocalPosition().x; }

  int pageCount = 4;
  std::unique_ptr<Engine::World> world;
  ScreenDragComponent* strip = nullptr;
  std::vector<ScreenDragPageComponent*> pages;
  std::shared_ptr<Vessa::IDisposable> changed;
  int pageChanges = 0;
};

TEST_F(StripFixture, SnappingTakesTheNearestPageWithTiesToEvenAndClamps) {
  struct Case {
    float Offset;
    std::int32_t Page;
  };
  // Four pages, 0 to 3. 1.5 goes to 2, 2.5 to the even 2, 3.5 to 4 and then
  // down to the last page, negatives to 0.
  const Case cases[] = {{450, 2}, {750, 2}, {1050, 3}, {-10, 0}, {-450, 0}, {149, 0}, {151, 1}, {-1e6f, 0}};
  for (const auto& c : cases) EXPECT_EQ(strip->GetPageByXSnap(c.Offset), c.Page) << "offset " << c.Offset;
}

TEST_F(StripFixture, TheBarPositionCountsFiveHundredUnitsPerPage) {
  // -(100 + 200) / ((500 * 4) / 800)
  EXPECT_FLOAT_EQ(ScreenDragComponent::GetBarPosition({100, 0, 0}, {200, 0, 0}, 800, 4), -120.0f);
}

TEST_F(StripFixture, ThresholdsAreStrictAndTheHorizontalTestComesFirst) {
  struct Case {
    Vector2 Move;
    std::int32_t State;
  };
  const Case cases[] = {
      {{10, 0}, ScreenDragComponent::State_MouseDown},
      {{10.5f, 0}, ScreenDragComponent::State_DragHori},
      {{0, 5}, ScreenDragComponent::State_MouseDown},
      {{0, 6}, ScreenDragComponent::State_DragVert},
      {{11, 30}, ScreenDragComponent::State_DragHori},
  };
  for (const auto& c : cases) {
    Swipe(kStripCentre, {{kStripCentre.x + c.Move.x, kStripCentre.y + c.Move.y}}, false);
    EXPECT_EQ(strip->CurrentState(), c.State) << c.Move.x << "," << c.Move.y;
    Pointer().ReleasePointer();
    Settle();
    EXPECT_EQ(strip->CurrentState(), ScreenDragComponent::State_Idle);
  }
}

TEST_F(StripFixture, AFlickMovesOnePageOnlyAboveTheSpeedThreshold) {
  struct Case {
    float SpeedPerFrame;
    std::int32_t StartPage;
    std::int32_t Page;
  };
  // The finger moves at a steady speed for five frames (50 units, far from
  // the next page). A speed of 10 is not above the threshold and snaps
  // back; 10.01 flips one page in its direction; on the last page a flick
  // stays there.
  const Case cases[] = {{10, 0, 0}, {10.01f, 0, 1}, {-10.01f, 1, 0}, {10.01f, 3, 3}, {-10.01f, 0, 0}};
  for (const auto& c : cases) {
    strip->MoveToPage(c.StartPage);
    Settle();
    const Vector2 start{kStripCentre.x + 40, kStripCentre.y};
    std::vector<Vector2> path;
    for (int i = 1; i <= 4; ++i) path.push_back({start.x + c.SpeedPerFrame * static_cast<float>(i), start.y});
    // One more frame of the same speed as the button goes up.
    Swipe(start, path, false);
    Pointer().ReleasePointer({start.x + c.SpeedPerFrame * 5, start.y});
    Frame();
    EXPECT_EQ(strip->PageIndex(), c.Page) << "speed " << c.SpeedPerFrame << " from " << c.StartPage;
    Settle();
  }
}

TEST_F(StripFixture, AFinishedMoveShowsOnlyTheCurrentPageAndRaisesPageChanged) {
  strip->MoveToPage(2);
  for (auto* page : pages) EXPECT_TRUE(page->GetSceneObject().ActiveSelf()) << "every page shows during the move";
  EXPECT_EQ(pageChanges, 0);
  Settle();
  EXPECT_EQ(pageChanges, 1);
  EXPECT_FALSE(strip->PageTweening());
  EXPECT_FLOAT_EQ(StripX(), 600.0f);
  for (int i = 0; i < pageCount; ++i) EXPECT_EQ(pages[static_cast<std::size_t>(i)]->GetSceneObject().ActiveSelf(), i == 2);
}

TEST_F(StripFixture, ATouchKillsARunningMoveWithoutPageChangedAndTakesTheStripAtOnce) {
  strip->MoveToPage(1);
  Frame();
  Pointer().PressPointer(kStripCentre);
  Frame();
  const float stopped = StripX();
  Frame();
  EXPECT_EQ(pageChanges, 0) << "the killed move raises nothing";
  EXPECT_LT(stopped, 300.0f);
  EXPECT_EQ(strip->CurrentState(), ScreenDragComponent::State_DragHori) << "no threshold while a move runs";
  Pointer().ReleasePointer();
  Settle();
  EXPECT_EQ(pageChanges, 1);
}

TEST_F(StripFixture, TheTreeActionTurnsTheStrip) {
  Vavovi::Zozad::Get().GuiTweenToPage.Invoke(3);
  Settle();
  EXPECT_EQ(strip->PageIndex(), 3);
  EXPECT_FLOAT_EQ(StripX(), 900.0f);
}

TEST_F(StripFixture, TheStripIsTheMappersScreenDragWhileItLives) {
  auto drag = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IScreenDrag>();
  ASSERT_NE(drag, nullptr);
  drag->MovePageVertSpeed(50);
  EXPECT_FLOAT_EQ(pages[0]->Speed(), 50.0f) << "not held to VerticalSpeedMax";
  world->Destroy(&strip->GetSceneObject());
  Frame();
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<Vavovi::IScreenDrag>(), nullptr);
  drag->MovePageVertSpeed(1);
}

TEST_F(StripFixture, AVerticalFlickIsClampedAndCoastsByTheReduction) {
  // 25 units a frame upwards, averaged over the ring of three: handed on
  // as 10.
  std::vector<Vector2> path;
  for (int i = 1; i <= 4; ++i) path.push_back({kStripCentre.x, kStripCentre.y + 25.0f * static_cast<float>(i)});
  Swipe(kStripCentre, path, false);
  Pointer().ReleasePointer({kStripCentre.x, kStripCentre.y + 125});
  Frame();
  EXPECT_FLOAT_EQ(pages[0]->Speed(), 10.0f);
  const float expected[] = {10.0f, 9.0f, 8.1f};
  // The page followed the finger from where the vertical drag began.
  float y = pages[0]->GetTransform().LocalPosition().y;
  EXPECT_FLOAT_EQ(y, 100.0f);
  for (float step : expected) {
    Frame();
    const float now = pages[0]->GetTransform().LocalPosition().y;
    EXPECT_NEAR(now - y, step, 1e-4) << "step " << step;
    y = now;
  }
}

TEST_F(StripFixture, BlockingSwitchesStopSamplingAndCoasting) {
  pages[0]->SetSpeed(5, 0.9f);
  auto& z = Vavovi::Zozad::Get();
  struct Switch {
    const char* Name;
    void (*Set)(bool blocked);
  };
  const Switch switches[] = {
      {"input", [](bool b) { Vavovi::Zozad::Get().GuiInputEnabled.SetValue(!b); }},
      {"screen drag", [](bool b) { Vavovi::Zozad::Get().GuiScreenDragEnabled.SetValue(!b); }},
      {"sub page", [](bool b) { Vavovi::Zozad::Get().SubPageShowing.SetValue(b); }},
  };
  for (const auto& s : switches) {
    s.Set(true);
    const float y = pages[0]->GetTransform().LocalPosition().y;
    Frame();
    EXPECT_FLOAT_EQ(pages[0]->GetTransform().LocalPosition().y, y) << s.Name;
    Pointer().PressPointer(kStripCentre);
    Frame();
    EXPECT_EQ(strip->CurrentState(), ScreenDragComponent::State_Idle) << s.Name;
    Pointer().ReleasePointer();
    Frame();
    s.Set(false);
  }
  static_cast<void>(z);
}

TEST_F(StripFixture, ThePageBoundsAndTheReductionClamp) {
  auto* page = pages[0];
  page->MaxY = 100;
  struct Case {
    float Y;
    float Expected;
  };
  const Case cases[] = {{-20, 0}, {50, 50}, {500, 100}};
  for (const auto& c : cases) {
    page->SetPosition({0, c.Y, 0});
    EXPECT_FLOAT_EQ(page->GetTransform().LocalPosition().y, c.Expected) << c.Y;
  }
  page->MaxY = -10;
  page->SetPosition({0, 5, 0});
  EXPECT_FLOAT_EQ(page->GetTransform().LocalPosition().y, -10.0f) << "MaxY wins below the initial y";
  page->SetSpeed(1, -0.5f);
  EXPECT_FLOAT_EQ(page->SpeedReduce(), 0.5f);
}

TEST(StripStartTest, TheReductionIsClampedAtTheStart) {
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  for (const auto& [set, expected] : std::vector<std::pair<float, float>>{{1.5f, 0.99f}, {-0.2f, 0.0f}, {0.5f, 0.5f}}) {
    Engine::World world;
    auto* strip = world.CreateObject("Strip")->AddComponent<ScreenDragComponent>();
    strip->VerticalSpeedReduce = set;
    world.Step();
    EXPECT_FLOAT_EQ(strip->VerticalSpeedReduce, expected) << set;
    EXPECT_EQ(strip->PointerInParentSpace(), Vector3{}) << "no camera: the zero vector";
  }
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
}

TEST_F(StripFixture, DestroyedDuringAMoveTheCompletionReachesNothing) {
  strip->MoveToPage(2);
  Frame();
  world->Destroy(&strip->GetSceneObject());
  Settle();
  EXPECT_EQ(pageChanges, 0);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
