/*
 * Drives the heads-up display component in a simulated world and checks what a player would see or
 * hear after each call. A fixture wires every display slot to a plain scene object, runs one frame
 * so the component initialises, and hands each test a ready HUD. Tests then call the HUD, step a
 * few frames, and read active flags, texts, colours, scales and the log of sounds and events. Many
 * tests walk a table of cases on one HUD, so row order matters: a row often depends on the value
 * the row before left cached.
 */
#include "game/view/hud/indicator_component.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "client/texts/client_text.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/game_plays.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/board/result_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Engine::Color;
using Engine::Vector3;

// The world owns the HUD and its objects. The raw hud pointer is good only while the world lives
// and the HUD has not been destroyed.
class HudTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    GamePlays::ResetForTests();
    Engine::WorldSettings settings;
    // One step is a sixtieth of a second of game time, so the frame counts below read as
    // durations: 30 frames are half a second, 200 about 3.3 seconds.
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    log = std::make_shared<Testing::CallLog>();
    recorder = std::make_unique<Testing::ZozadRecorder>(log);
    auto* root = world->CreateObject("Hud");
    hud = root->AddComponent<IndicatorComponent>();
    // The slots hold handles to children of the HUD's own object, so a test can destroy that one
    // object and take the whole display with it.
    auto obj = [&](const char* name) { return world->CreateObject(name, root)->GetRef(); };
    auto digits = [&](const char* name) {
      return world->CreateObject(name, root)
          ->AddComponent<IndicatorComponent::DigiText>()
          ->GetRefAs<IndicatorComponent::DigiText>();
    };
    auto text = [&](const char* name) {
      return world->CreateObject(name, root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    };
    auto sprite = [&](const char* name) {
      auto* o = world->CreateObject(name, root);
      o->AddComponent<Engine::SpriteRenderer>();
      return o->GetRef();
    };
    hud->SettingButton = obj("Setting");
    hud->StepDisplay = obj("Step");
    hud->StepTextDisplay = digits("StepText");
    hud->StepShieldDisplay = obj("Shield");
    hud->StepShieldTextDisplay = digits("ShieldText");
    hud->TowerTextDisplay = digits("TowerText");
    hud->StickNumGroup = obj("StickNum");
    hud->StickNumTextDisplay = digits("StickNumText");
    hud->StickMaxNumTextDisplay = digits("StickMaxText");
    hud->DishLenTextDisplay = digits("DishLen");
    hud->ScoreRateDisplay = digits("ScoreRate");
    hud->RestTime = text("RestTime");
    hud->StepTime = text("StepTime");
    hud->StepTimeBig = text("StepTimeBig");
    hud->MainBody = obj("MainBody");
    hud->ProgressBody = obj("ProgressBody");
    hud->DownIndicator = sprite("Down");
    hud->PierceIndicator = obj("Pierce");
    hud->StickTouchIndicator = obj("Touch");
    hud->PopIndicator = sprite("Pop");
    hud->FullIndicator = sprite("Full");
    hud->FinishIndicator = obj("Finish");
    hud->ComboIndicator = sprite("ComboFlash");
    hud->MoveRotator = obj("MoveRotator");
    hud->StickOperationText = text("Operation");
    hud->PopRotator = obj("PopRotator");
    hud->UndoButton = obj("Undo");
    hud->PoppingIndicator = obj("Popping");
    hud->MatchCountIndicator = world->CreateObject("MatchCount", root)
                                   ->AddComponent<IndicatorComponent::IndexedImage>()
                                   ->GetRefAs<IndicatorComponent::IndexedImage>();
    hud->AutoFillClosedIndicator = obj("AutoFill");
    hud->BigNotifyText = text("Big");
    hud->SmallNotifyText = text("Small");
    hud->RankLvOne = obj("Rank1");
    hud->RankLvTwo = obj("Rank2");
    hud->RankLvThree = obj("Rank3");
    hud->LevelClear = obj("LevelClear");
    hud->ReduceOneStep = obj("ReduceOneStep");
    hud->MySkillName = text("MySkill");
    hud->DefenderSkillName = text("DefenderSkill");
    // The button needs a text beneath it, because the speed test looks its label up among the
    // button's children.
    auto* speed = world->CreateObject("ReplaySpeed", root);
    hud->ReplaySpeedButton = speed->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    world->CreateObject("Label", speed)->AddComponent<Engine::Text>();
    // These thresholds make rank 1 the first to earn a badge: rank 0 does not exceed 0, while 1, 2
    // and 3 each pass one more step.
    hud->LvOneRank = 0;
    hud->LvTwoRank = 1;
    hud->LvThreeRank = 2;
    // Green is set before the first frame as a recognisable resting colour. The step timer test
    // expects it back when the countdown leaves its red range.
    hud->StepTime->SetColor({0, 1, 0, 1});
    Frames(1);  // starts: Initialize
  }
  // The recorder goes first, then the world with the HUD in it, and the global game state is reset
  // last, once no component is left to use it.
  void TearDown() override {
    recorder.reset();
    world.reset();
    GamePlays::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  // Tweens made by a call start in the next frame; one frame shows whether
  // a throb began (the scale moved off its rest).
  static Vector3 Scale(const Engine::Ref<Engine::SceneObject>& o) { return o->GetTransform().LocalScale(); }
  template <class C>
  static Vector3 ScaleOf(const Engine::Ref<C>& c) {
    return c->GetTransform().LocalScale();
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Testing::CallLog> log;
  std::unique_ptr<Testing::ZozadRecorder> recorder;
  IndicatorComponent* hud = nullptr;
};

TEST_F(HudTest, StepsThrobOnlyWhenAddedAndAFirstZeroChangesNothing) {
  // Zero equals the cached value, so the call returns without writing and the text stays empty
  // instead of becoming "0".
  hud->UpdateStepText(0, false);
  EXPECT_EQ(hud->StepTextDisplay->text(), "") << "the cache starts at 0";
  struct Case {
    std::int32_t step;
    bool red;
    bool throbs;
  };
  // Going 0 to 5 and 5 to 6 adds steps and throbs; 6 to 5 is a loss and only turns red. The last
  // row repeats 5 with red off and is ignored, which is why the colour checked after the loop is
  // still red.
  const Case cases[] = {{5, false, true}, {6, false, true}, {5, true, false}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    hud->UpdateStepText(c.step, c.red);
    EXPECT_EQ(hud->StepTextDisplay->text(), std::to_string(c.step));
    Frames(2);
    EXPECT_EQ(Scale(hud->StepDisplay).x > 1.0f, c.throbs);
    // Half a second lets a throb settle back to rest, so the next row does not measure the tail of
    // this one.
    Frames(30);
  }
  EXPECT_EQ(hud->StepTextDisplay->color(), Color(1, 0, 0, 1)) << "the repeated value changed nothing";
}

TEST_F(HudTest, TheShieldThrobsWithItsSoundOnlyWhenShownAndAnimated) {
  struct Case {
    std::int32_t shield;
    bool ani;
    bool shown;
    bool sound;
  };
  // A 2 without animation shows silently, and an animated 0 hides silently. The first animated 3
  // plays the sound; the second repeats the cached value, so it stays shown but makes no sound.
  const Case cases[] = {{2, false, true, false}, {0, true, false, false}, {3, true, true, true},
                        {3, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shield);
    // Emptying the log makes the count below belong to this row alone.
    log->Clear();
    hud->UpdateStepShieldText(c.shield, c.ani);
    EXPECT_EQ(hud->StepShieldDisplay->ActiveSelf(), c.shown);
    EXPECT_EQ(log->Count("PlaySound(Game_BuffPlace)"), c.sound ? 1u : 0u);
    Frames(40);
  }
}

TEST_F(HudTest, CountersAndTheirFormats) {
  // At 7 of 8 the number stays white; at 8 of 8 the limit is reached and both the number and the
  // maximum turn red.
  hud->UpdateStickNumText(7, 8);
  EXPECT_EQ(hud->StickNumTextDisplay->color(), Color::White());
  hud->UpdateStickNumText(8, 8);
  EXPECT_EQ(hud->StickNumTextDisplay->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(hud->StickMaxNumTextDisplay->color(), Color(1, 0, 0, 1));
  struct Rate {
    float rate;
    const char* shown;
  };
  // scoreRate x 100 in float, whole, halves away from zero.
  const Rate rates[] = {{1.006f, "101%"}, {0, "0%"}, {1.5f, "150%"}, {0.005f, "1%"}, {0.125f, "13%"}};
  for (const Rate& r : rates) {
    hud->UpdateScoreRate(r.rate);
    EXPECT_EQ(hud->ScoreRateDisplay->text(), r.shown) << r.rate;
  }
}

TEST_F(HudTest, TheStickFullIndicatorPopsInOnceUntilHidden) {
  hud->ShowStickFull(false, true);
  EXPECT_TRUE(hud->FullIndicator->ActiveSelf());
  EXPECT_EQ(hud->StickOperationText->GetText(), Client::ClientText::StickOp_StickFull());
  Frames(30);
  EXPECT_EQ(Scale(hud->FullIndicator), Vector3(1, 1, 1));
  // A new pop-in would start from scale zero, so reading 1 straight after the call, with no frame
  // between, proves that none began. The event count confirms it: one event for two calls.
  hud->ShowStickFull(true, true);
  EXPECT_EQ(Scale(hud->FullIndicator), Vector3(1, 1, 1)) << "not popped in again";
  EXPECT_EQ(log->Count("Event(Vavovi.Functions.StickFullIndicator)"), 1u);
  // Hiding re-arms the pop-in, so the next show starts from zero again.
  hud->HideStickIndicators();
  EXPECT_FALSE(hud->FullIndicator->ActiveSelf());
  hud->ShowStickFull(true, false);
  EXPECT_EQ(Scale(hud->FullIndicator), Vector3(0, 0, 0)) << "pops in again";
  EXPECT_FALSE(hud->StickOperationText->GetSceneObject().ActiveSelf());

  hud->ShowClickToMoveDown();
  const std::string op = hud->StickOperationText->GetText();
  // The marker text would be overwritten if the second call wrote the prompt again, so finding it
  // intact shows the call did nothing.
  hud->StickOperationText->SetText("kept");
  hud->ShowClickToMoveDown();
  EXPECT_EQ(hud->StickOperationText->GetText(), "kept") << "already up: nothing changes";
  EXPECT_EQ(op, Client::ClientText::StickOp_ClickFinishStep());
}

// A watcher of a replay is never asked for a tap: each stick prompt, shown
// while watching, leaves no tap-asking indicator or text up, while what the
// stick is (full, its match count) still shows.
TEST_F(HudTest, AWatcherIsNeverAskedForATap) {
  struct Case {
    const char* name;
    std::function<void(IndicatorComponent&)> show;
    bool fullShown;
    std::string text;  // the operation text shown, empty: hidden
    bool badge;
  };
  // A full stick with a match would normally invite a tap, so its text stays hidden, while the
  // plain "full" text only states a fact and remains. The match badge is likewise information, so
  // it survives in the first row.
  const Case cases[] = {
      {"ready to pop", [](IndicatorComponent& h) { h.ShowStickReadyToPop(5); }, false, "", true},
      {"full and matched", [](IndicatorComponent& h) { h.ShowStickFull(true, true); }, true, "", false},
      {"full, no match", [](IndicatorComponent& h) { h.ShowStickFull(false, true); }, true,
       Client::ClientText::StickOp_StickFull(), false},
      {"end of the move", [](IndicatorComponent& h) { h.ShowClickToMoveDown(); }, false, "", false},
  };
  hud->SetWatching(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Showing and then hiding a prompt leaves real leftovers, such as an old text in the hidden
    // label, so each row also proves that stale state does not come back.
    hud->ShowStickFull(false, true);  // an earlier prompt goes first
    hud->HideStickIndicators();
    hud->HideMatchCount();
    c.show(*hud);
    Frames(30);
    EXPECT_FALSE(hud->PopIndicator->ActiveSelf());
    EXPECT_FALSE(hud->FinishIndicator->ActiveSelf());
    EXPECT_EQ(hud->FullIndicator->ActiveSelf(), c.fullShown);
    // The label may keep its old string while hidden, so the text counts only if its object is
    // active.
    const bool textShown = hud->StickOperationText->GetSceneObject().ActiveSelf();
    EXPECT_EQ(textShown ? hud->StickOperationText->GetText() : std::string(), c.text);
    EXPECT_EQ(hud->MatchCountIndicator->GetSceneObject().ActiveSelf(), c.badge);
  }
  // A player is asked.
  hud->SetWatching(false);
  hud->HideStickIndicators();
  hud->ShowClickToMoveDown();
  EXPECT_TRUE(hud->FinishIndicator->ActiveSelf());
  EXPECT_EQ(hud->StickOperationText->GetText(), Client::ClientText::StickOp_ClickFinishStep());
}

TEST_F(HudTest, TheMatchCountBadge) {
  auto& badge = *hud->MatchCountIndicator.Get();
  struct Case {
    std::int32_t count;
    bool shown;
    int sprite;
    bool throbs;
  };
  // Below 3 keeps the earlier look; 3 hides without a throb.
  const Case cases[] = {{4, true, 0, true}, {2, true, 0, true},  {3, false, 0, false}, {2, false, 0, true},
                        {6, true, 2, true}, {7, true, 3, true},  {9, true, 3, true},   {5, true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    hud->ShowMatchCount(c.count);
    EXPECT_EQ(badge.GetSceneObject().ActiveSelf(), c.shown);
    EXPECT_EQ(badge.currentSprite, c.sprite);
    Frames(2);
    EXPECT_EQ(badge.GetTransform().LocalScale().x > 1.0f, c.throbs);
    Frames(20);
  }
}

// The callbacks capture local counters by reference, so the frames that may fire them have to run
// inside the test body.
TEST_F(HudTest, ABannerCutShortNeverRunsItsCallback) {
  int firstDone = 0, secondDone = 0;
  hud->ShowBigNotifyText("warning", Color(1, 0, 0, 1), [&] { ++firstDone; });
  Frames(20);
  // The rank badge takes the banner slot while the warning is still up, about a third of a second
  // in.
  hud->ShowRank(2);
  EXPECT_FALSE(hud->BigNotifyText->GetSceneObject().ActiveSelf()) << "the first goes at once";
  EXPECT_EQ(hud->CurrentBanner(), hud->RankLvTwo.Get());
  // This is well past the time the first banner would have needed, so a counter still at zero
  // means its callback was dropped and not merely delayed.
  Frames(200);
  EXPECT_EQ(firstDone, 0);
  // A small notice shown just before does not keep the big banner from running its course and
  // calling back once.
  hud->ShowSmallNotifyText("hint");
  hud->ShowBigNotifyText("late", Color::White(), [&] { ++secondDone; });
  Frames(200);
  EXPECT_EQ(secondDone, 1) << "a banner that runs out calls back";
  EXPECT_FALSE(hud->BigNotifyText->GetSceneObject().ActiveSelf());
}

TEST_F(HudTest, RankBadgesByTheThresholds) {
  struct Case {
    std::int32_t rank;
    Engine::SceneObject* badge;
    const char* voice;
  };
  const Case cases[] = {{0, nullptr, nullptr},
                        {1, hud->RankLvOne.Get(), "PlaySound(Voice_Rank1)"},
                        {2, hud->RankLvTwo.Get(), "PlaySound(Voice_Rank2)"},
                        {3, hud->RankLvThree.Get(), "PlaySound(Voice_Rank3)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    log->Clear();
    hud->ShowRank(c.rank);
    if (!c.badge) {
      // Rank 0 must leave the log entirely empty: no voice, and no other recorded call either.
      EXPECT_TRUE(log->Calls.empty());
      continue;
    }
    EXPECT_EQ(hud->CurrentBanner(), c.badge);
    EXPECT_EQ(log->Count(c.voice), 1u);
  }
}

TEST_F(HudTest, TheRestTimeTurnsRedFromThirtySeconds) {
  struct Case {
    std::int64_t seconds;
    bool extra;
    bool red;
    bool prefixed;
  };
  // The limit is inclusive: 31 is white and 30 already red. The second row also shows that red
  // does not depend on extra time, since it carries no prefix.
  const Case cases[] = {{31, false, false, false}, {30, false, true, false}, {5, true, true, true}};
  // The extra time's prefix reads in the player's language.
  Model::Testing::FakeModelData data;
  auto prefix = std::make_shared<Model::ClientTextInfo>();
  prefix->Text = std::string("Extra time ");
  data.Add(std::string(IndicatorComponent::ExtraTimeKey), prefix);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    hud->UpdateRestTime(Vessa::TimeSpan::FromTicks(c.seconds * Vessa::TimeSpan::TicksPerSecond), c.extra);
    EXPECT_TRUE(hud->RestTime->GetSceneObject().ActiveSelf());
    EXPECT_EQ(hud->RestTime->GetColor(), c.red ? Color(1, 0, 0, 1) : Color::White());
    // Searching backwards from position 0 can match only at the very start, so this is a plain
    // "begins with" test.
    EXPECT_EQ(hud->RestTime->GetText().rfind("Extra time ", 0) == 0, c.prefixed);
  }
}

TEST_F(HudTest, TheStepTimerThrobsOncePerChangeEvenWhileHidden) {
  struct Case {
    std::int32_t seconds;
    bool bigShown;
    bool throbs;
  };
  // The big timer appears from 9 downwards. The throb follows a change of value, so 12 and 10
  // throb while hidden, the second 9 does not, and going back to 10 throbs again and hides the big
  // text.
  const Case cases[] = {{12, false, true}, {10, false, true}, {9, true, true}, {9, true, false}, {10, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    hud->UpdateStepTime(c.seconds);
    const std::string text = "-" + std::to_string(c.seconds) + "-";
    EXPECT_EQ(hud->StepTime->GetText(), text);
    EXPECT_EQ(hud->StepTime->GetColor(), c.seconds <= 9 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    EXPECT_EQ(hud->StepTimeBig->GetSceneObject().ActiveSelf(), c.bigShown);
    // Only a visible big timer has its text compared; what it holds while hidden is left open.
    if (c.bigShown) {
      EXPECT_EQ(hud->StepTimeBig->GetText(), text);
    }
    Frames(2);
    EXPECT_EQ(hud->StepTimeBig->GetTransform().LocalScale().x > 1.0f, c.throbs);
    Frames(30);
  }
}

TEST_F(HudTest, ReplaySpeedCyclesAndSetsTheTreesTimeScale) {
  EXPECT_FALSE(hud->ReplaySpeedButton->GetSceneObject().ActiveSelf()) << "hidden until a replay plays";
  hud->SetReplaySpeedButtonEnabled(true);
  // Starting from 1x, the presses give 2x, 4x and then 1x again. Ending there also leaves the time
  // scale in the shared global tree at 1.
  const int speeds[] = {2, 4, 1};
  auto* label = hud->ReplaySpeedButton->GetSceneObject().GetComponentInChildren<Engine::Text>(true);
  for (int speed : speeds) {
    hud->ReplaySpeedButton->Press();
    EXPECT_EQ(hud->ReplaySpeed(), speed);
    EXPECT_EQ(label->GetText(), std::to_string(speed) + "x");
    EXPECT_EQ(Vessa::Rez::RezTree::Global()->GetData<float>(Vessa::Rez::RezPath("GameSystem.TimeScale")),
              static_cast<float>(speed));
  }
}

TEST_F(HudTest, ThePierceHintIsHitInAUnitSquareWithLeftAndBottomEdges) {
  hud->HideStickIndicators();  // as the board's set-up does
  EXPECT_FALSE(hud->HitStickInitIndicator(0, 0)) << "hidden";
  hud->ShowStickHintIndicator(0, 0);
  struct Case {
    float x, y;
    bool hit;
  };
  // The square spans half a unit each way from the hint. The left and bottom edges belong to it
  // and the right and top do not: -0.5 hits and 0.5 misses, so neighbouring squares would not both
  // claim a shared edge.
  const Case cases[] = {{0, 0, true},     {-0.5f, 0, true},  {0.5f, 0, false},     {0, -0.5f, true},
                        {0, 0.5f, false}, {0.49f, 0.49f, true}, {-0.51f, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(hud->HitStickInitIndicator(c.x, c.y), c.hit) << c.x << "," << c.y;
  Frames(200);
  EXPECT_FALSE(hud->HitStickInitIndicator(0, 0)) << "the hint went by itself";
  // The second hint is taken down by hand, and its own centre must miss at once, without a frame
  // in between.
  hud->ShowStickHintIndicator(2, 3);
  hud->HideStickHintIndicators();
  EXPECT_FALSE(hud->HitStickInitIndicator(2, 3));
}

TEST_F(HudTest, UndoSlidesInOnceUntilHidden) {
  hud->ShowUndo();
  Frames(30);
  // An arbitrary position marks the button after its slide has ended. A second slide would throw
  // it back to x = 200, so finding the marker shows that a repeated call leaves it alone.
  hud->UndoButton->GetTransform().SetLocalPosition({1, 1, 0});
  hud->ShowUndo();
  EXPECT_EQ(hud->UndoButton->GetTransform().LocalPosition(), Vector3(1, 1, 0));
  hud->HideUndo();
  EXPECT_FALSE(hud->UndoButton->ActiveSelf());
  hud->ShowUndo();
  // After hiding, the slide begins anew, and its starting point is already in place before the
  // next frame.
  EXPECT_EQ(hud->UndoButton->GetTransform().LocalPosition(), Vector3(200, 0, 0));
}

// Passing means that nothing left over, whether tween, timer or callback, touches the destroyed
// objects during the five seconds that follow.
TEST_F(HudTest, DestroyingTheHudMidAnimationIsClean) {
  hud->ShowStickReadyToPop(5);
  hud->ShowBigNotifyText("x", Color::White(), [] { FAIL() << "the banner's object is gone"; });
  hud->ShowStickDownRing(0.3f);
  // Five frames put all three animations in flight before their objects go.
  Frames(5);
  world->Destroy(&hud->GetSceneObject());
  Frames(300);
}

}  // namespace
}  // namespace Vavovi::Game
