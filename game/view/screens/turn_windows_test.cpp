// The turn banner and the stick-upgrade pop-up, frame by frame on a
// headless world.
#include "game/view/screens/turn_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_test_support.h"
#include "game/board/dudod_board.h"
#include "game/board/zozad_entries.h"
#include "game/view/goals/level_goals.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

// Fixture for both pop-ups: a world without a screen plus a listener that collects the names of
// the sounds played. RunTo drives it by whole frames, so a checkpoint can land up to one frame
// late; the checks keep a distance from the moments at which something changes.
class ScreenWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    // The listener sits in the global tree and captures this fixture, so it has to be disposed in
    // TearDown; otherwise a sound played by a later test would write into a dead object. A null
    // name is recorded as an empty string.
    sounds = Vessa::Rez::RezTree::Global()->AddActionListener<Vessa::NullableString>(
        Vessa::Rez::RezPath(BoardZozad::PlaySoundPath),
        [this](const Vessa::NullableString& s) { heard.push_back(s.value_or("")); });
  }
  void TearDown() override {
    sounds->Dispose();
    world.reset();
  }
  // Whole frames up to `seconds` of engine time from the start.
  void RunTo(double seconds) {
    while (world->GetTime().TimeAsDouble() + 1e-9 < seconds) world->Step();
  }
  double Now() const { return world->GetTime().TimeAsDouble(); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Vessa::IDisposable> sounds;
  std::vector<std::string> heard;
};

// Builds the dialog by hand, with its picture and text as child objects, and gives it a board
// whose goal each test chooses through UseGoal.
class TurnBanners : public ScreenWorldTest {
protected:
  void SetUp() override {
    ScreenWorldTest::SetUp();
    board = std::make_unique<DudodBoard>(std::make_shared<Testing::FakeBoardView>());
    auto* object = world->CreateObject("TurnDialog");
    // A starting scale of 2 keeps the two sizes apart: half size is 1 and full size is 2, so a
    // banner that grew to a plain scale of 1 would fail.
    object->GetTransform().SetLocalScale({2, 2, 2});
    dialog = object->AddComponent<TurnDialogComponent>();
    dialog->Board = board.get();
    auto* image = world->CreateObject("TurnImage", object);
    turnImage = image->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
    dialog->TurnImage = turnImage->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    dialog->Message = world->CreateObject("Message", object)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    // One frame lets the dialog start before the test body runs; from then on it is expected to be
    // hidden and listening.
    world->Step();
  }
  // The dialog keeps a plain pointer to the board, so the world with the dialog goes first and the
  // board after it. The base then resets a world pointer that is already empty, which does
  // nothing.
  void TearDown() override {
    world.reset();
    board.reset();
    ScreenWorldTest::TearDown();
  }
  // Puts a goal component on a fresh object and makes it the board's goal. A second call replaces
  // the board's goal, while the earlier goal object stays in the world.
  template <class Goal>
  void UseGoal() {
    auto* goal = world->CreateObject("Goal")->AddComponent<Goal>();
    board->LevelGoal = std::dynamic_pointer_cast<ILevelGoal>(goal->shared_from_this());
  }
  static void Notify(Model::PlayerSides side) { BoardZozad::ShowTurnDialog(side); }
  bool Shown() const { return dialog->GetSceneObject().ActiveSelf(); }

  std::unique_ptr<DudodBoard> board;
  TurnDialogComponent* dialog = nullptr;
  Vessa::Extensions::Tessel::IndexedImage* turnImage = nullptr;
};

// Runs the three cases on one dialog, so each must leave it hidden for the next. Sound, picture
// and visibility are checked together: a refused banner must change none of them.
TEST_F(TurnBanners, OnlyABattleGoalShowsTheSidesBanner) {
  EXPECT_FALSE(Shown()) << "hidden from the start";
  struct Case {
    const char* name;
    bool battle;
    Model::PlayerSides side;
    bool shown;
    int index;
  };
  const Case cases[] = {
      {"pop-piece goal", false, Model::PlayerSides::DefenderSide, false, -1},
      {"defender's turn", true, Model::PlayerSides::DefenderSide, true, 1},
      {"player's turn", true, Model::PlayerSides::MySide, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.battle) UseGoal<LevelGoalTowerComponent>();
    else UseGoal<LevelGoalPopPieceComponent>();
    heard.clear();
    // No side uses picture -1, so it still being there afterwards proves that the picture was not
    // touched.
    turnImage->currentSprite = -1;
    Notify(c.side);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(turnImage->currentSprite, c.index);
    EXPECT_EQ(heard, c.shown ? std::vector<std::string>{"Game_Turn"} : std::vector<std::string>{});
    // Two seconds is longer than the 1.5 s a banner lasts, so the check below holds for shown and
    // refused banners alike.
    RunTo(Now() + 2.0);
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(TurnBannerFor(Model::PlayerSides::MySide).TextKey, std::string("ClientText.Game_Notice_MyTurn"));
  EXPECT_EQ(TurnBannerFor(Model::PlayerSides::DefenderSide).TextKey,
            std::string("ClientText.Game_Notice_DefenderTurn"));
}

// The checkpoints follow the phases: growth ends at 0.5 s, shrinking starts at 1.2 s and the end
// is at 1.5 s. At 1.3 s a third of the shrinking has passed, which in-quad turns into a ninth of
// the way, so the scale is near 1.78.
TEST_F(TurnBanners, ABannerLastsOneAndAHalfSecondsAndANewOneRestartsFromHalfSize) {
  UseGoal<LevelGoalTowerComponent>();
  const double start = Now();
  Notify(Model::PlayerSides::DefenderSide);
  EXPECT_EQ(dialog->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1)) << "half of the starting scale";
  RunTo(start + 1.0);
  EXPECT_EQ(dialog->GetTransform().LocalScale(), Engine::Vector3(2, 2, 2)) << "grown, and standing";
  RunTo(start + 1.3);
  ASSERT_TRUE(Shown());
  EXPECT_LT(dialog->GetTransform().LocalScale().x, 2.0f) << "shrinking";
  // A new banner: from half size again, with its own 1.5 s.
  const double again = Now();
  // This comes about 1.3 s into the first banner, whose own end would fall 0.2 s later. Still
  // being shown 1.45 s from here proves that the old animation no longer hides the dialog.
  Notify(Model::PlayerSides::DefenderSide);
  EXPECT_EQ(dialog->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
  RunTo(again + 1.45);
  EXPECT_TRUE(Shown());
  RunTo(again + 1.55);
  EXPECT_FALSE(Shown());
}

TEST_F(TurnBanners, AGoneDialogHearsNoMoreNotifications) {
  UseGoal<LevelGoalTowerComponent>();
  world->Destroy(&dialog->GetSceneObject());
  // The frame after Destroy lets the removal take effect. The dialog pointer must not be used from
  // here on, so the test judges by the sound list alone.
  world->Step();
  heard.clear();
  Notify(Model::PlayerSides::DefenderSide);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ScreenWorldTest, TheStickUpgradeRunsFourAndAHalfSecondsAndRemovesItself) {
  auto* object = world->CreateObject("StickUpgrade");
  // The object's own place is the target of the move: y has to come back to exactly 40, and x has
  // to stay 3 throughout.
  object->GetTransform().SetLocalPosition({3, 40, 0});
  auto* upgrade = object->AddComponent<StickUpgradeComponent>();
  auto image = [&](const char* name) {
    return world->CreateObject(name, object)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  };
  upgrade->OldStick = image("Old");
  upgrade->NewStick = image("New");
  upgrade->Effect = image("Effect");
  // The handle turns false once the object is destroyed, which the plain pointer cannot show.
  const auto ref = object->GetRef();
  const double start = Now();
  world->Step();
  EXPECT_EQ(upgrade->_originY, 40);
  EXPECT_LT(object->GetTransform().LocalPosition().y, 40) << "coming in from below";
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 3);
  EXPECT_FALSE(upgrade->NewStick->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(upgrade->Effect->GetSceneObject().ActiveSelf());

  RunTo(start + 0.9);
  EXPECT_EQ(object->GetTransform().LocalPosition().y, 40) << "in place";
  EXPECT_TRUE(upgrade->Effect->GetSceneObject().ActiveSelf());
  EXPECT_EQ(upgrade->Effect->GetColor().a, 0);
  EXPECT_EQ(upgrade->OldStick->GetColor().a, 1) << "waiting before the change";
  // The two checkpoints at 1.45 s and 1.6 s enclose the change of sticks: no sound before it, then
  // the sound, the old stick hidden and the new one half faded in.
  RunTo(start + 1.45);
  EXPECT_TRUE(heard.empty());
  RunTo(start + 1.6);
  EXPECT_EQ(heard, std::vector<std::string>{"UI_Upgrade"});
  EXPECT_FALSE(upgrade->OldStick->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(upgrade->NewStick->GetSceneObject().ActiveSelf());
  EXPECT_EQ(upgrade->NewStick->GetColor().a, 0.5f);
  RunTo(start + 3.0);
  EXPECT_EQ(upgrade->NewStick->GetColor().a, 1);
  EXPECT_EQ(upgrade->Effect->GetColor().a, 0);
  EXPECT_EQ(object->GetTransform().LocalPosition().y, 40) << "standing until 4 s";
  RunTo(start + 4.4);
  // The plain object pointer is read on the next line, so the test must stop here if the object
  // has already gone.
  ASSERT_TRUE(ref);
  EXPECT_LT(object->GetTransform().LocalPosition().y, 40) << "leaving";
  RunTo(start + 4.6);
  EXPECT_FALSE(ref) << "removed at 4.5 s";
}

}  // namespace
}  // namespace Vavovi::Game
