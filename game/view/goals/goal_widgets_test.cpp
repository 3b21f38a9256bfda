/*
 * Checks the goal widgets by driving them in a simulated world that moves only when a test steps
 * it. The shared fixture builds that world with a fixed frame time and seed, and each test then
 * creates the scene objects a widget needs, links them to its public references by hand, calls the
 * widget and reads back sprites, texts, sizes and scales. References are linked before the first
 * frame or the first call that uses them. Animated results are read after a counted number of
 * frames, so the numbers in the tests follow from the tween lengths.
 */
#include "game/view/goals/goal_widgets.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "game/view/board_view/name_plate.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/rule_tables.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "testing/board/match_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;

class WidgetTest : public ::testing::Test {
protected:
  // The device is installed before the world is created. At 60 frames per second Frames(6) is 0.1
  // s and Frames(60) one second, and the fixed seed keeps runs repeatable.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 5;
    world = std::make_unique<Engine::World>(settings);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
};

TEST_F(WidgetTest, AStarPulsesOncePerLightingAndGoesDarkWithoutATween) {
  auto* barObj = world->CreateObject("GoalProgressBar");
  auto* bar = barObj->AddComponent<GoalProgressBar>();
  auto* fill = world->CreateUIObject("Fill", barObj);
  // The width set here, before the first frame, is what the bar treats as full. After that frame
  // the fill reads 0, and the rates further down are shares of these 200 units.
  fill->GetRectTransform()->SetSizeDelta({200, 10});
  bar->GoalBar = fill->GetRef();
  bar->GoalDefenderBar = world->CreateUIObject("Defender", barObj)->GetRef();
  for (int i = 0; i < 3; ++i) {
    auto* image = world->CreateObject("Star" + std::to_string(i), barObj)->AddComponent<Engine::Image>();
    // The three lists run in parallel by index, while UpdateStar counts stars from 1, so star 2 is
    // entry 1 in each list.
    bar->Stars.push_back(image->GetRefAs<Engine::Image>());
    bar->StarsHas.push_back(std::make_shared<Engine::Sprite>());
    bar->StarsEmpty.push_back(std::make_shared<Engine::Sprite>());
  }
  Frames(1);
  Engine::Image& star2 = *bar->Stars[1].Get();
  EXPECT_EQ(star2.GetSprite(), bar->StarsEmpty[1]);
  EXPECT_EQ(fill->GetRectTransform()->SizeDelta().x, 0);

  bar->UpdateStar(2, true);
  EXPECT_EQ(star2.GetSprite(), bar->StarsHas[1]);
  // Six frames land 0.1 s into the pulse, while the star is still enlarged. The 60 frames after
  // that leave ample time for it to settle back at exactly 1.
  Frames(6);
  EXPECT_GT(star2.GetTransform().LocalScale().x, 1.0f) << "pulsing";
  Frames(60);
  EXPECT_FLOAT_EQ(star2.GetTransform().LocalScale().x, 1.0f);
  bar->UpdateStar(2, true);
  Frames(6);
  EXPECT_FLOAT_EQ(star2.GetTransform().LocalScale().x, 1.0f) << "still lit: no second pulse";
  bar->UpdateStar(2, false);
  EXPECT_EQ(star2.GetSprite(), bar->StarsEmpty[1]);
  EXPECT_EQ(world->Tweens().ActiveCount(), 0) << "going dark is not animated";
  bar->UpdateStar(2, true);
  Frames(6);
  EXPECT_GT(star2.GetTransform().LocalScale().x, 1.0f) << "a new lighting pulses again";
  bar->UpdateStar(4, true);  // no such star

  struct Rate {
    float rate;
    float width;
  };
  // Rates outside 0 to 1 are clamped: 1.7 gives the full 200, -0.5 gives 0, and 0.25 gives 0.25 *
  // 200 = 50. The height must stay at 10 throughout.
  const Rate rates[] = {{1.7f, 200}, {-0.5f, 0}, {0.25f, 50}};
  for (const Rate& r : rates) {
    bar->UpdateScoreProgress(r.rate, 0);
    EXPECT_EQ(fill->GetRectTransform()->SizeDelta().x, r.width) << r.rate;
    EXPECT_EQ(fill->GetRectTransform()->SizeDelta().y, 10);
  }
}

TEST_F(WidgetTest, HotpotMarkersShowTheHighestLevelThatHolds) {
  auto* panel = world->CreateObject("Preview")->AddComponent<ChallengeRewardPreviewPanel>();
  std::vector<IndexedImage*> markers;
  for (int i = 0; i < 3; ++i)
    markers.push_back(world->CreateObject("Hotpot", &panel->GetSceneObject())->AddComponent<IndexedImage>());
  panel->HotpotStar1 = markers[0]->GetRefAs<IndexedImage>();
  panel->HotpotStar2 = markers[1]->GetRefAs<IndexedImage>();
  panel->HotpotStar3 = markers[2]->GetRefAs<IndexedImage>();
  struct Case {
    bool h1, h2, h3;
    int shown[3];  // -1 hidden, else the sprite index
  };
  // Marker n shows the highest level up to n that holds, as a sprite index one lower than the
  // level. With levels 1 and 3 held, marker 2 falls back to level 1 (index 0) and marker 3 shows
  // index 2. With only level 2 held, marker 1 has nothing to show and hides.
  const Case cases[] = {
      {true, false, true, {0, 0, 2}},
      {false, true, false, {-1, 1, 1}},
      {false, false, false, {-1, -1, -1}},
      {true, true, true, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h1 << c.h2 << c.h3);
    panel->ShowHotpots(c.h1, c.h2, c.h3);
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(markers[n]->GetSceneObject().ActiveSelf(), c.shown[n] >= 0) << n;
      if (c.shown[n] >= 0) {
        EXPECT_EQ(markers[n]->currentSprite, c.shown[n]) << n;
      }
    }
  }

  auto* parent = world->CreateObject("Reward", &panel->GetSceneObject());
  auto* digits = world->CreateObject("Rank", parent)->AddComponent<DigiImageGroup>();
  // ConfigValue switches the parent of the digits, not the digits themselves, so the rank needs a
  // parent object of its own here.
  ChallengeRewardPreviewPanel::ConfigValue(digits, 3);
  EXPECT_EQ(digits->text(), "3");
  EXPECT_TRUE(parent->ActiveSelf());
  ChallengeRewardPreviewPanel::ConfigValue(digits, 0);
  EXPECT_FALSE(parent->ActiveSelf()) << "nothing to win hides the reward";

  panel->SetGoalRewardVisible(false);
  panel->SetGoalRewardVisibleAnimated(false);
  EXPECT_FALSE(panel->GetSceneObject().ActiveSelf()) << "a hidden panel is not shown for the shrink";
  // The hide is asked for while the show has only just begun. After 40 frames, about 0.67 s, the
  // panel must be off, so the earlier show must not win over the later hide.
  panel->SetGoalRewardVisibleAnimated(true);
  panel->SetGoalRewardVisibleAnimated(false);
  Frames(40);
  EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
}

TEST_F(WidgetTest, TheChallengerBarShowsTheHigherOfScoreAndHighScoreOnceStarted) {
  auto* root = world->CreateObject("Challenger");
  auto* bar = root->AddComponent<ChallengerProgressBar>();
  auto* fill = world->CreateUIObject("Fill", root);
  fill->GetRectTransform()->SetSizeDelta({100, 8});
  bar->ScoreBar = fill->GetRef();
  bar->TitleText = world->CreateObject("Title", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  bar->ScoreText = world->CreateObject("Score", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  bar->NewIcon = world->CreateObject("New", root)->GetRef();
  bar->UpdateHighScore(500);
  EXPECT_EQ(bar->TitleText->GetText(), "") << "not started: nothing changes";
  Frames(1);
  // The fill becomes 50 because 150 of 300 is half of the full width of 100. The later calls
  // measure against the high score of 200 instead.
  bar->SetupAssessment(true, false, 200, 150, 300);
  EXPECT_FALSE(bar->NewIcon->ActiveSelf());
  EXPECT_EQ(bar->ScoreText->GetText(), "150");
  EXPECT_EQ(fill->GetRectTransform()->SizeDelta().x, 50);
  struct Case {
    float score;
    const char* shown;
    float width;
  };
  // 150.5 is below the high score, so the text stays at 200 and the width is 75.25. 250.9 beats
  // it, is cut to 250 and fills the bar without passing 100. A negative score gives width 0, not a
  // negative one.
  const Case cases[] = {{150.5f, "200", 100 * (150.5f / 200)}, {250.9f, "250", 100}, {-20, "200", 0}};
  // The title reads in the player's language.
  Model::Testing::FakeModelData data;
  // The entry has to be in the model data before UpdateHighScore runs, since that call writes the
  // title.
  auto text = std::make_shared<Model::ClientTextInfo>();
  text->Text = std::string("My best score");
  data.Add("ClientText.Goal_MyHighScore", text);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    bar->UpdateHighScore(c.score);
    EXPECT_EQ(bar->TitleText->GetText(), "My best score");
    EXPECT_EQ(bar->ScoreText->GetText(), c.shown);
    EXPECT_EQ(fill->GetRectTransform()->SizeDelta().x, c.width);
  }
  bar->SetupAssessment(false, false, 0, 10, 0);
  EXPECT_TRUE(bar->NewIcon->ActiveSelf()) << "no level item counts as new";
  bar->UpdateHighScore(3);
  EXPECT_EQ(fill->GetRectTransform()->SizeDelta().x, 100) << "no high score fills the bar";
}

TEST_F(WidgetTest, AnotherPlayersNameCannotCarryMarkup) {
  const std::string names[] = {"<color=red>Boss</color>", "<b>x", "a<size=99>b", "plain", "<<>>"};
  auto* label = world->CreateObject("Name")->AddComponent<Engine::Text>();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    label->SetText(EscapeRichText(name));
    const auto runs = label->Runs();
    // A tag that still worked would split the text or change its style, so one white run that is
    // not bold shows the name was taken as plain characters.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Tint, Engine::Color::White());
    EXPECT_FALSE(runs[0].Bold);
    std::string shown = label->DisplayedText();
    // Escaping may put this three-byte sequence between characters. It is erased wherever it
    // occurs, so that the rest can be compared byte for byte with the name.
    for (std::size_t at; (at = shown.find("\xE2\x80\x8B")) != std::string::npos;) shown.erase(at, 3);
    EXPECT_EQ(shown, name) << "the same characters show";
  }
}

TEST_F(WidgetTest, TheBossPreviewUsesTheFirstRowsAsManyAsThereAreSlots) {
  Testing::LoadMatchRules(DUDOD_BOARD_SAMPLE);
  auto* shape = world->CreateObject("Piece_Miss");
  world->CreateObject("image", shape)->AddComponent<Engine::SpriteRenderer>();
  // The template is switched off, which is why the search for its renderer below passes true to
  // include inactive objects.
  shape->SetActive(false);
  world->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), false);
  auto* previewObj = world->CreateObject("BossPreview");
  auto* preview = previewObj->AddComponent<DefeatMonsterPreviewComponent>();
  for (int i = 0; i < 4; ++i) preview->Slots.push_back(world->CreateObject("Slot", previewObj)->GetRef());
  preview->PreviewText = world->CreateObject("Text", previewObj)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  // Six keys are offered to four slots, and each slot must still end up with exactly one shape.
  preview->ShowPreview({"Apple", "NoSuchPiece", "Bean", "Cherry", "Date", "Egg"}, 0.5f);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Engine::SceneObject* slot = preview->Slots[i].Get();
    EXPECT_TRUE(slot->ActiveSelf());
    ASSERT_EQ(slot->ChildCount(), 1) << "one shape per kept row";
    auto* sprite = slot->GetChild(0)->GetComponentInChildren<Engine::SpriteRenderer>(true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SortingOrder, 200);
  }
  EXPECT_EQ(previewObj->GetTransform().LocalScale().x, 0) << "grows from nothing";
  // At 60 frames per second this is 1 s, then the 0.5 s delay passed to ShowPreview, then 0.7 s,
  // with 5 frames to spare. The scale must be back at one by then although the object is hidden,
  // so that it can be shown again at its normal size.
  Frames(60 + 30 + 42 + 5);
  EXPECT_FALSE(previewObj->ActiveSelf()) << "zoomed away";
  EXPECT_EQ(previewObj->GetTransform().LocalScale(), Engine::Vector3::One());
}

}  // namespace
}  // namespace Vavovi::Game
