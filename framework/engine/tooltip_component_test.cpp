#include "framework/engine/tooltip_component.h"

#include <gtest/gtest.h>

#include "framework/engine/tooltip_trigger.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

using Engine::Rect;
using Engine::Vector2;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// An overlay canvas named "Canvas" over the default 720 x 1280 screen (one
// canvas unit a pixel, origin at the screen's centre), a 200 x 80 panel and a
// 100 x 40 target centred at (50, 100).
class TooltipPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    canvasObj = world.CreateUIObject("Canvas");
    canvas = canvasObj->AddComponent<Engine::Canvas>();
    panel = world.CreateUIObject("Tooltip", canvasObj);
    panel->GetRectTransform()->SetSizeDelta({200, 80});
    label = world.CreateUIObject("Label", panel)->AddComponent<Engine::Text>();
    tip = panel->AddComponent<ToolTipComponent>();
    tip->TooltipText = label->GetRefAs<Engine::Text>();
    target = world.CreateUIObject("Target", canvasObj);
    target->GetRectTransform()->SetSizeDelta({100, 40});
    target->GetRectTransform()->SetAnchoredPosition({50, 100});
    world.Step();
  }
  Vector2 PanelAt() const { return panel->GetRectTransform()->AnchoredPosition(); }
  Engine::RectTransform* TargetRect() const { return target->GetRectTransform(); }

  Engine::World world;
  Engine::SceneObject *canvasObj = nullptr, *panel = nullptr, *target = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::Text* label = nullptr;
  ToolTipComponent* tip = nullptr;
};

TEST_F(TooltipPanelTest, CreationRegistersTheInstanceAndHidesThePanel) {
  EXPECT_EQ(ToolTipComponent::Instance(), tip);
  EXPECT_FALSE(tip->IsActive());
  tip->HideTooltip();  // already hidden: nothing
  EXPECT_FALSE(tip->IsActive());
}

TEST_F(TooltipPanelTest, ShowAboveOrBelowATarget) {
  struct Case {
    TooltipSide side;
    float xOffSet;
    Vector2 expected;
  };
  // Below: the panel's top 13 units into the target's bottom edge (y 80);
  // above: its bottom 17 units into the target's top edge (y 120); both
  // 13 units left of the target's centre before the offset.
  const Case cases[] = {
      {TooltipSide::Bottom, 0, {37, 80 - 40 + 13}},
      {TooltipSide::Top, 0, {37, 120 + 40 - 17}},
      {TooltipSide::Bottom, 20, {57, 53}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    tip->ShowTooltip("Hint", TargetRect(), c.side, c.xOffSet);
    EXPECT_TRUE(tip->IsActive());
    EXPECT_EQ(label->GetText(), "Hint");
    ExpectNear(PanelAt(), c.expected);
    EXPECT_EQ(tip->canvas.Get(), canvas);
    EXPECT_EQ(tip->rect.Get(), panel->GetRectTransform());
  }
}

TEST_F(TooltipPanelTest, OtherSidesOnlyShowThePanelWhereItWas) {
  panel->GetRectTransform()->SetAnchoredPosition({-5, 7});
  for (auto side : {TooltipSide::Left, TooltipSide::Right, TooltipSide::TopLeft, TooltipSide::BottomRight}) {
    tip->HideTooltip();
    tip->ShowTooltip("Side", TargetRect(), side, 30);
    EXPECT_TRUE(tip->IsActive());
    EXPECT_EQ(PanelAt(), (Vector2{-5, 7}));
  }
  // A missing target and a missing text still show, where the panel was.
  tip->ShowTooltip(std::nullopt, nullptr, TooltipSide::Bottom, 0);
  EXPECT_EQ(label->GetText(), "");
  EXPECT_EQ(PanelAt(), (Vector2{-5, 7}));
}

TEST_F(TooltipPanelTest, ShowAtAScreenPointHangsThePanelBelowIt) {
  // Screen (460, 740) is canvas (100, 100); 0.7 of the 80-unit height lower.
  tip->ShowTooltip("At", Engine::Vector3{460, 740, 0});
  EXPECT_TRUE(tip->IsActive());
  ExpectNear(PanelAt(), {100, 100 - 56});
}

TEST(TooltipCameraCanvasTest, ScreenPointGoesThroughTheCanvasCamera) {
  Engine::World world;
  auto* camObj = world.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->GetTransform().SetPosition({0, 0, -10});
  camObj->AddComponent<Engine::Camera>()->OrthographicSize = 6.4f;  // 100 pixels a unit
  auto* canvasObj = world.CreateUIObject("Canvas");
  auto* canvas = canvasObj->AddComponent<Engine::Canvas>();
  canvas->Mode = Engine::RenderMode::ScreenSpaceCamera;
  canvas->UpdateRect();
  auto* panel = world.CreateUIObject("Tooltip", canvasObj);
  panel->GetRectTransform()->SetSizeDelta({200, 80});
  auto* tip = panel->AddComponent<ToolTipComponent>();
  world.Step();
  // Through the camera the canvas is a hundredth of a world unit a pixel:
  // the same canvas point as on an overlay.
  tip->ShowTooltip("At", Engine::Vector3{460, 740, 0});
  ExpectNear(panel->GetRectTransform()->AnchoredPosition(), {100, 44});
}

TEST_F(TooltipPanelTest, ShowWithoutACanvasLeavesThePanelInPlace) {
  canvasObj->SetName("Root");
  panel->GetRectTransform()->SetAnchoredPosition({1, 2});
  tip->ShowTooltip("A", TargetRect(), TooltipSide::Bottom, 0);
  tip->ShowTooltip("B", Engine::Vector3{460, 740, 0});
  EXPECT_TRUE(tip->IsActive());
  EXPECT_EQ(label->GetText(), "B");
  EXPECT_EQ(PanelAt(), (Vector2{1, 2}));
}

TEST_F(TooltipPanelTest, ForceHideRefusesShowsAndHidesAnOpenPanel) {
  tip->ShowTooltip("Open", TargetRect(), TooltipSide::Bottom, 0);
  tip->ForceHide = true;
  world.Step();
  EXPECT_FALSE(tip->IsActive());
  tip->ShowTooltip("Again", TargetRect(), TooltipSide::Top, 0);
  tip->ShowTooltip("Again", Engine::Vector3{0, 0, 0});
  EXPECT_FALSE(tip->IsActive());
  EXPECT_EQ(label->GetText(), "Open");
}

TEST_F(TooltipPanelTest, APressAnywhereHidesThePanel) {
  tip->ShowTooltip("Open", TargetRect(), TooltipSide::Bottom, 0);
  world.Step();
  EXPECT_TRUE(tip->IsActive()) << "no press: stays open";
  world.GetInput().PressPointer({10, 10});
  world.Step();
  EXPECT_FALSE(tip->IsActive());
}

TEST(TooltipInstanceTest, FallsBackToThePanelInTheSceneEvenWhenInactive) {
  Engine::World world;
  world.CreateUIObject("Canvas")->AddComponent<Engine::Canvas>();
  auto* first = world.CreateUIObject("First", world.Find("Canvas"));
  auto* firstTip = first->AddComponent<ToolTipComponent>();
  ASSERT_EQ(ToolTipComponent::Instance(), firstTip);
  world.Destroy(first);
  EXPECT_EQ(ToolTipComponent::Instance(), nullptr);

  // A panel left inactive in the scene is never created before its first
  // show, so it is found by searching; its show must not be undone by its
  // own creation hiding it.
  auto* later = world.CreateUIObject("Later", world.Find("Canvas"));
  later->SetActive(false);
  auto* laterTip = later->AddComponent<ToolTipComponent>();
  ASSERT_EQ(ToolTipComponent::Instance(), laterTip);
  laterTip->ShowTooltip("Shown", nullptr, TooltipSide::Bottom, 0);
  EXPECT_TRUE(laterTip->IsActive());
  world.Step();
  EXPECT_TRUE(laterTip->IsActive());
  EXPECT_EQ(ToolTipComponent::Instance(), laterTip);
}

TEST(TooltipGeometryTest, BoundsOffsetPointsFromEachSideToTheCentre) {
  const Rect bounds{10, 20, 40, 60};  // half-sizes 20 and 30
  struct Case {
    TooltipSide side;
    Vector2 offset;
  };
  const Case cases[] = {
      {TooltipSide::Bottom, {0, 30}},    {TooltipSide::BottomLeft, {20, 30}}, {TooltipSide::BottomRight, {-20, 30}},
      {TooltipSide::Left, {20, 0}},      {TooltipSide::Right, {-20, 0}},      {TooltipSide::Top, {0, -30}},
      {TooltipSide::TopLeft, {20, -30}}, {TooltipSide::TopRight, {-20, -30}}, {static_cast<TooltipSide>(99), {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    EXPECT_EQ(ToolTipComponent::GetBoundsOffset(bounds, c.side), c.offset);
  }
}

TEST_F(TooltipPanelTest, AnchorToMeasuresInTheCanvasSpace) {
  // A target inside a scaled group: its bounds are taken in canvas units.
  auto* group = world.CreateUIObject("Group", canvasObj);
  group->GetTransform().SetLocalScale({2, 2, 1});
  auto* inner = world.CreateUIObject("Inner", group);
  inner->GetRectTransform()->SetSizeDelta({50, 20});   // 100 x 40 on the canvas
  inner->GetRectTransform()->SetAnchoredPosition({25, 50});  // centre (50, 100)
  auto* src = panel->GetRectTransform();
  ToolTipComponent::AnchorTo(src, TooltipSide::Left, inner->GetRectTransform(), TooltipSide::Right, canvas, 99);
  // Left of the panel (half width 100) on the target's right edge (x 100);
  // no shift for sides other than Top and Bottom.
  ExpectNear(src->AnchoredPosition(), {200, 100});

  src->SetAnchoredPosition({3, 4});
  ToolTipComponent::AnchorTo(src, TooltipSide::Top, nullptr, TooltipSide::Bottom, canvas, 0);
  ToolTipComponent::AnchorTo(src, TooltipSide::Top, src, TooltipSide::Bottom, canvas, 0);
  ToolTipComponent::AnchorTo(src, TooltipSide::Top, TargetRect(), TooltipSide::Bottom, nullptr, 0);
  ToolTipComponent::AnchorTo(nullptr, TooltipSide::Top, TargetRect(), TooltipSide::Bottom, canvas, 0);
  EXPECT_EQ(src->AnchoredPosition(), (Vector2{3, 4}));
}

TEST_F(TooltipPanelTest, SetUIAreaPullsTheRectangleInside) {
  const Rect area{-360, -640, 720, 1280};  // the whole canvas
  struct Case {
    Vector2 at;
    Vector2 expected;
  };
  // The 100 x 40 target: half sizes 50 and 20.
  const Case cases[] = {
      {{0, 0}, {0, 0}},          // inside: no move
      {{-350, 0}, {-310, 0}},    // left edge at -400: 40 right
      {{340, 0}, {310, 0}},      // right edge at 390: 30 left
      {{0, -630}, {0, -620}},    // bottom edge at -650: 10 up
      {{0, 630}, {0, 620}},      // top edge at 650: 10 down
      {{-400, 700}, {-310, 620}},
  };
  for (const auto& c : cases) {
    TargetRect()->SetAnchoredPosition(c.at);
    ToolTipComponent::SetUIArea(TargetRect(), area, canvas);
    ExpectNear(TargetRect()->AnchoredPosition(), c.expected);
  }
  ToolTipComponent::SetUIArea(nullptr, area, canvas);
  ToolTipComponent::SetUIArea(TargetRect(), area, nullptr);
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
