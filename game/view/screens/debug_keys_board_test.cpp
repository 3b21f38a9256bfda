// The debug keys on the battle scene's own board view: a released key acts
// on the board that plays and marks the game as a debug game.
#include <gtest/gtest.h>

#include <memory>

#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/screens/debug_keys.h"
#include "model/pets/stick_records.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

class DebugKeysOnTheScene : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    auto setup = std::make_shared<BattleSetup>();
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    setup->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) setup->Level->LayerMain += ",E";
    setup->Steps = 10;
    setup->GameSeed = 77;
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    GamePlays::SetupLevel(setup);
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(settings);
    RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    view = world->Find("Board")->GetComponent<BoardComponent>();
    ASSERT_NE(view, nullptr);
    debug = world->CreateObject("Debug")->AddComponent<GameDebugComponent>();
    for (int i = 0; i < 120; ++i) world->Step();
    ASSERT_NE(view->BoardMain(), nullptr);
  }
  void TearDown() override {
    Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
    world.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }
  void Release(char key) {
    const auto code = static_cast<Engine::KeyCode>(key);
    world->GetInput().PressKey(code);
    world->Step();
    world->GetInput().ReleaseKey(code);
    world->Step();
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
  BoardComponent* view = nullptr;
  GameDebugComponent* debug = nullptr;
};

TEST_F(DebugKeysOnTheScene, WinsTheBoardThatPlaysAsADebugGame) {
  EXPECT_EQ(debug->Board.Get(), view) << "the scene's board view";
  DudodBoard& board = *view->BoardMain();
  EXPECT_FALSE(board.IsDebugging);
  EXPECT_EQ(board.GameResult(), GameResults::None);
  const float threeStars = static_cast<float>(GamePlays::Setup()->GetStarScore(3)) + 1.0f;
  EXPECT_LT(board.Score, threeStars);
  Release('w');
  EXPECT_TRUE(board.IsDebugging);
  // The score passes three stars: the win's end counts it so.
  EXPECT_GE(board.Score, threeStars);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
