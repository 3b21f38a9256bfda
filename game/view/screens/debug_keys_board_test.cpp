// The debug keys on the battle scene's own board view: a released key acts
// on the board that plays, at the cell under the pointer, and marks the game
// as a debug game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/screens/debug_keys.h"
#include "model/pets/stick_records.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

// Each test gets a fresh scene. SetUp fills the global rule tables, the matcher and the level
// setup, loads the scene, adds the debug component and steps until the board exists; PointAt and
// Release then drive the keys through the engine's input. `view` and `debug` are borrowed from
// `world` and must not be used after it is reset.
class DebugKeysOnTheScene : public ::testing::Test {
public:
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
    // The level record is copied before it is changed, so the shared table entry stays as loaded
    // for later tests.
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    // The first entry has no comma, so the loop starts at 1 and adds 63 more: 64 entries, one for
    // each cell of an 8 by 8 board.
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
    // The scene carries no debug component, so the test adds one. It is added before the first
    // step, with the scene already loaded, so that the component finds the board view when it
    // starts.
    debug = world->CreateObject("Debug")->AddComponent<GameDebugComponent>();
    // 120 frames of 1/60 s are two seconds, enough for the view to have made its main board.
    for (int i = 0; i < 120; ++i) world->Step();
    ASSERT_NE(view->BoardMain(), nullptr);
  }
  void TearDown() override {
    // The tree is global and outlives the world, so the scale is put back to 1 for whatever test
    // runs next.
    Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
    // The world goes first, so its components are destroyed while the matcher and the game setup
    // still exist.
    world.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }
  // The pointer over the middle of a cell, through the scene's camera.
  void PointAt(std::int32_t u, std::int32_t v) {
    // The middle of the cell's piece as drawn.
    const Engine::Vector3 local{static_cast<float>(u) + 0.5f, -static_cast<float>(v) - 0.5f, 0};
    // V grows downwards while local y grows upwards, hence the minus signs above: cell (3, 4) has
    // its middle at (3.5, -4.5). The step at the end gives the world a frame with the pointer
    // there before a key is used.
    const Engine::Vector3 at = view->GetTransform().TransformPoint(local);
    const Engine::Vector3 screen = world->MainCamera()->WorldToScreenPoint(at);
    world->GetInput().MovePointer({screen.x, screen.y});
    world->Step();
  }
  // Press and release need a frame each, because the keys act on release. When this returns, the
  // frame that saw the release has run.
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
  // One point above the three-star score. The board is first shown to be below it, so reaching it
  // after the key shows a jump in the score.
  const float threeStars = static_cast<float>(GamePlays::Setup()->GetStarScore(3)) + 1.0f;
  EXPECT_LT(board.Score, threeStars);
  Release('w');
  EXPECT_TRUE(board.IsDebugging);
  // The score passes three stars: the win's end counts it so.
  EXPECT_GE(board.Score, threeStars);
}

// The other keys of the table, each on a fresh scene with the pointer over
// one cell of the board.
struct KeyCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* Name;
  char Key;
  // Whether the key marks the game as a debug game.
  bool Marks;
  // What the key left, given the piece that stood at the cell before.
  std::function<void(DebugKeysOnTheScene&, const PiecePtr& before)> Expect;
};

// The two differ on purpose of the check: mixing up U and V would reach (4, 3), another cell.
constexpr std::int32_t kU = 3, kV = 4;

// An empty cell gives an empty string, which equals none of the kinds in the table, so the
// comparison fails with a readable message instead of reading through null.
std::string MainKeyAt(DebugKeysOnTheScene& t) {
  const DudodPiece* p = t.view->BoardMain()->LayerMain().GetPiece(kU, kV);
  return p ? p->TypeId() : "";
}

// Both checks are needed. If the cell already held the wanted kind, the type alone would match
// even when the key did nothing; the changed pointer shows that a piece was really placed.
KeyCase PieceKey(char key, const char* kind) {
  return {kind, key, true, [kind](DebugKeysOnTheScene& t, const PiecePtr& before) {
            EXPECT_NE(t.view->BoardMain()->LayerMain().GetPiece(kU, kV), before.get()) << "a new piece";
            EXPECT_EQ(MainKeyAt(t), kind) << "the level's library entry";
          }};
}

// For keys whose action and piece kind have different names: key '7' is reported as Stone, while
// the piece it leaves is a Rock1.
KeyCase NamedPiece(const char* name, char key, const char* kind) {
  KeyCase c = PieceKey(key, kind);
  c.Name = name;
  return c;
}

// A key whose kind the sample configuration leaves empty changes no cell.
KeyCase Unnamed(const char* name, char key) {
  // The mark is still expected: the key counts as a debug key even when it places nothing.
  return {name, key, true, [](DebugKeysOnTheScene& t, const PiecePtr& before) {
            EXPECT_EQ(t.view->BoardMain()->LayerMain().GetPiece(kU, kV), before.get());
          }};
}

// 'w' has no row, because the shared test demands that no key ends the game; it has its own test
// above. Rows with an empty check still test the mark and that the game goes on.
const KeyCase kKeyCases[] = {
    PieceKey('1', "Apple"),
    PieceKey('2', "Bean"),
    PieceKey('3', "Cherry"),
    PieceKey('4', "Date"),
    PieceKey('5', "Egg"),
    PieceKey('6', "Fig"),
    {"SlowMotion", '0', false,
     [](DebugKeysOnTheScene& t, const PiecePtr&) {
       EXPECT_EQ(Vessa::Rez::RezTree::Global()->GetData<float>(BoardComponent::TimeScalePath), 0.2f);
       EXPECT_EQ(t.world->GetTime().TimeScale(), 0.2f) << "the engine follows";
       // The second release also brings the speed back to 1 before the shared test steps its last
       // 240 frames.
       t.Release('0');
       EXPECT_EQ(Vessa::Rez::RezTree::Global()->GetData<float>(BoardComponent::TimeScalePath), 1.0f) << "and back";
     }},
    {"Area", 'm', true,
     [](DebugKeysOnTheScene& t, const PiecePtr&) {
       const DudodPiece* area = t.view->BoardMain()->LayerArea().GetPiece(kU, kV);
       ASSERT_NE(area, nullptr);
       EXPECT_EQ(area->TypeId(), "AttackArea");
     }},
    NamedPiece("Stone", '7', "Rock1"),
    NamedPiece("Garbage", 'g', "Garbage1"),
    NamedPiece("Donut", 'd', "SampleDonut"),
    Unnamed("HotStone", 'h'),
    {"Ice", 'i', true,
     [](DebugKeysOnTheScene& t, const PiecePtr& before) {
       // Ice wraps the piece that is there, so the object must be the same one and only its wrap
       // type changes.
       EXPECT_EQ(t.view->BoardMain()->LayerMain().GetPiece(kU, kV), before.get());
       EXPECT_EQ(before->WrapType(), Infos::PieceWrapType::Ice);
     }},
    Unnamed("TianGou", 't'),
    {"DishLine", 'z', true,
     [](DebugKeysOnTheScene& t, const PiecePtr&) { EXPECT_GT(t.view->BoardMain()->PlacerCount(), 0u); }},
    {"DishCross", 'x', true,
     [](DebugKeysOnTheScene& t, const PiecePtr&) { EXPECT_GT(t.view->BoardMain()->PlacerCount(), 0u); }},
    {"Rainbow", 'c', true,
     [](DebugKeysOnTheScene& t, const PiecePtr&) { EXPECT_GT(t.view->BoardMain()->PlacerCount(), 0u); }},
    {"GarbageDish", 'v', true, [](DebugKeysOnTheScene&, const PiecePtr&) {}},
    Unnamed("Boar", 'b'),
    {"Lock", 'l', true,
     [](DebugKeysOnTheScene& t, const PiecePtr& before) {
       const DudodPiece* lock = t.view->BoardMain()->LayerUp().GetPiece(kU, kV);
       ASSERT_NE(lock, nullptr);
       EXPECT_TRUE(lock->IsLock()) << lock->TypeId();
       EXPECT_EQ(t.view->BoardMain()->LayerMain().GetPiece(kU, kV), before.get()) << "over the piece";
     }},
    {"Small", 's', true, [](DebugKeysOnTheScene&, const PiecePtr& before) { EXPECT_TRUE(before->IsSmall()); }},
    {"EnergyBalls", 'p', true, [](DebugKeysOnTheScene&, const PiecePtr&) {}},
    {"WearBuffs", 'k', true, [](DebugKeysOnTheScene&, const PiecePtr&) {}},
    {"FillEnergy", 'f', true, [](DebugKeysOnTheScene&, const PiecePtr&) {}},
};

// Joins a table row to the scene fixture, so SetUp runs anew for each row. The rows' lambdas are
// not members and reach the scene through the fixture's public part.
class DebugKeyOnTheScene : public DebugKeysOnTheScene, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DebugKeyOnTheScene, ActsAtThePointersCellAndMarksTheGame) {
  const KeyCase& c = GetParam();
  DudodBoard& board = *view->BoardMain();
  ASSERT_EQ(board.GameResult(), GameResults::None);
  PointAt(kU, kV);
  // Holding a shared pointer keeps the old piece alive after the key replaces it, so a new piece
  // cannot get the same address and pass for the old one. It is read after PointAt, which steps a
  // frame.
  const PiecePtr before = board.LayerMain().GetPiece(kU, kV) ? board.LayerMain().GetPiece(kU, kV)->shared_from_this()
                                                              : nullptr;
  ASSERT_NE(before, nullptr);
  // A piece that was already small or iced would let the Small and Ice rows pass with no work done
  // by the key.
  ASSERT_FALSE(before->IsSmall());
  ASSERT_EQ(before->WrapType(), Infos::PieceWrapType::None);
  ASSERT_FALSE(board.IsDebugging);
  Release(c.Key);
  EXPECT_EQ(board.IsDebugging, c.Marks);
  // An ASSERT that fails inside a row's lambda leaves only the lambda; the checks below still run.
  c.Expect(*this, before);
  EXPECT_EQ(board.GameResult(), GameResults::None) << "only W wins";
  // The game goes on after the key.
  for (int i = 0; i < 240; ++i) world->Step();
  EXPECT_NE(view->BoardMain(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, DebugKeyOnTheScene, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

// Compares the real key table with the rows above, so a key added without a row fails here and is
// named: a new 'q' would leave "q" in `missing`. It needs no scene.
TEST(DebugKeyTable, EveryKeyOfTheTableIsCoveredOnTheScene) {
  std::string missing;
  for (const DebugKey& k : DebugKeys()) {
    const char key = static_cast<char>(k.Key);
    // Covered by the separate win test.
    bool found = key == 'w';
    for (const KeyCase& c : kKeyCases) found = found || c.Key == key;
    if (!found) missing += key;
  }
  EXPECT_EQ(missing, "");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
