/*
 * Drives one bar through a real Engine::World and reads back what it did to the fill, the
 * overlay's parent, the active flags and the colours. The fixture builds the parts, hands the bar
 * references to them and steps the world once, so the cases begin with a started bar. World time
 * moves on only through world.Step, which is why the animation checks count steps against
 * FillSecondsPerBar. The last case stands apart, with a world of its own and a bar given no parts.
 */
#include "framework/engine/progress_bar_component.h"

#include <gtest/gtest.h>

#include "framework/engine/layout_rules.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

class ProgressBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    bar = world.CreateUIObject("Bar");
    auto* bg = world.CreateUIObject("Bg", bar);
    slider = world.CreateUIObject("Slider", bar)->AddComponent<Engine::Image>();
    full = world.CreateUIObject("Full", bar);
    light = world.CreateUIObject("Light", full)->AddComponent<Engine::Image>();
    arrow = world.CreateUIObject("Arrow", bar);
    arrow->GetTransform().SetLocalPosition({5, 10, 0});
    full->SetActive(false);
    pb = bar->AddComponent<ProgressBarComponent>();
    // The parts have to be set before the step below, which starts the bar. PercentTxt and
    // PercentDigi stay unset here.
    pb->Slider = slider->GetRefAs<Engine::Image>();
    pb->FullSlider = full->GetRef();
    pb->BackGround = bg->GetRef();
    pb->Arrow = arrow->GetRef();
    pb->LightImg = light->GetRefAs<Engine::Image>();
    world.Step(0.02);
  }
  Engine::World world;
  Engine::SceneObject *bar = nullptr, *full = nullptr, *arrow = nullptr;
  Engine::Image *slider = nullptr, *light = nullptr;
  ProgressBarComponent* pb = nullptr;
};

TEST_F(ProgressBarTest, InactiveOverlayWaitsAtTheRootUntilFull) {
  EXPECT_EQ(full->Parent(), nullptr);
  pb->UpdateProgress(5, 5, false);
  EXPECT_EQ(full->Parent(), bar);
  EXPECT_EQ(full->SiblingIndex(), LayoutRules::BarFullSiblingIndex);
  EXPECT_TRUE(full->ActiveSelf());
  EXPECT_FALSE(slider->GetSceneObject().ActiveSelf());
  EXPECT_EQ(light->GetColor(), (Engine::Color{1, 1, 1, 0}));
  // 1 / 5 gives a fill of 0.2, and dropping below full must undo the swap made above: the overlay
  // goes back to the root and the slider shows again.
  pb->UpdateProgress(1, 5, false);
  EXPECT_FLOAT_EQ(slider->FillAmount(), 0.2f);
  EXPECT_EQ(full->Parent(), nullptr);
  EXPECT_FALSE(full->ActiveSelf());
  EXPECT_TRUE(slider->GetSceneObject().ActiveSelf());
}

TEST_F(ProgressBarTest, ZeroOrNegativeMaxIsAnEmptyBar) {
  pb->UpdateProgress(3, 0, false);
  EXPECT_FLOAT_EQ(slider->FillAmount(), 0);
  pb->UpdateProgress(3, -1, false);
  EXPECT_FLOAT_EQ(slider->FillAmount(), 0);
}

TEST_F(ProgressBarTest, ArrowBobsWhileFullAndReturnsHome) {
  pb->UpdateProgress(1, true);
  pb->StartArrow();  // twice: still one bob from the origin
  // 15 steps of 0.02 s make 0.3 s, by which time the arrow has risen 6 units from its origin, 10
  // to 16. A second bob added by the repeated StartArrow would break that figure.
  for (int i = 0; i < 15; ++i) world.Step(0.02);
  EXPECT_NEAR(arrow->GetTransform().LocalPosition().y, 16, 1e-3);
  EXPECT_LT(light->GetColor().a, 1) << "the flash is fading";
  pb->UpdateProgress(0.5f, true);
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_EQ(arrow->GetTransform().LocalPosition().y, 10);
  world.Step(0.1);
  EXPECT_EQ(arrow->GetTransform().LocalPosition().y, 10) << "moves stopped";
}

TEST_F(ProgressBarTest, AnimatedFillSetsStateForTheTargetAtOnce) {
  pb->UpdateProgressAnimate(0.5f, 1, false);
  EXPECT_FLOAT_EQ(slider->FillAmount(), 0.5f);
  EXPECT_TRUE(full->ActiveSelf());
  // From 0.5 to 1 is half a bar, so the fill takes 0.5 * 0.4 = 0.2 s. These five steps cover 0.1
  // s, halfway, hence about 0.75.
  for (int i = 0; i < 5; ++i) world.Step(0.02);
  EXPECT_NEAR(slider->FillAmount(), 0.75f, 0.06f);
  world.Step(0.2);
  EXPECT_FLOAT_EQ(slider->FillAmount(), 1);
  // A falling fill is timed by its distance too: 0.6 of a bar * 0.4 = 0.24 s.
  pb->UpdateProgressAnimate(0.8f, 0.2f, false);
  world.Step(0.12);  // half of 0.24 s
  EXPECT_NEAR(slider->FillAmount(), 0.5f, 0.06f);
  world.Step(0.3);
  EXPECT_FLOAT_EQ(slider->FillAmount(), 0.2f);
}

TEST_F(ProgressBarTest, DisabledLightNeverShowsTheOverlay) {
  pb->DisableLightOnFull = true;
  pb->UpdateProgress(1, false);
  EXPECT_FALSE(full->ActiveSelf());
  EXPECT_TRUE(slider->GetSceneObject().ActiveSelf());
}

TEST_F(ProgressBarTest, TextGoesToTheTextWidgetFirstAndResetClears) {
  auto* text = world.CreateUIObject("Pct", bar)->AddComponent<Engine::Text>();
  pb->PercentTxt = text->GetRefAs<Engine::Text>();
  pb->SetText("50%", Engine::Color{1, 0, 0, 1});
  EXPECT_EQ(text->GetText(), "50%");
  EXPECT_EQ(text->GetColor(), (Engine::Color{1, 0, 0, 1}));
  pb->SetText(std::nullopt);
  EXPECT_EQ(text->GetText(), "");
  pb->SetText("9");
  pb->UpdateProgress(1, true);
  pb->Reset();
  EXPECT_EQ(text->GetText(), "");
  EXPECT_FLOAT_EQ(slider->FillAmount(), 0);
  EXPECT_FALSE(full->ActiveSelf());
}

TEST_F(ProgressBarTest, OverlayIsDestroyedWithTheBar) {
  // The overlay sits at the scene root by now, outside the bar's children, so it ends only if the
  // bar destroys it itself.
  auto fullRef = full->GetRef();
  world.Destroy(bar);
  world.Step(0.02);
  world.Step(0.02);
  EXPECT_FALSE(fullRef.IsAlive());
}

TEST(ProgressBarMissingParts, OptionalAndMissingPartsDoNotCrash) {
  Engine::World world;
  auto* pb = world.CreateUIObject("Bar")->AddComponent<ProgressBarComponent>();
  world.Step(0.02);
  // A rate of 2 also takes the path for a full bar, here with no overlay, slider or arrow to act
  // on.
  pb->UpdateProgress(2, 1, true);
  pb->UpdateProgressAnimate(0, 1, true);
  pb->Reset();
  pb->SetText("x", Engine::Color::White());
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
