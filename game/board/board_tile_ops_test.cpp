/*
 * Checks that the board ops reach the same board behaviour as direct calls, and that they fall
 * silent when something they need is absent. The fixture installs ops with two recording
 * functions, one noting each food placer as text and one counting cell searches, while calls to
 * the sides and factories are read from the shared log. Tests then compare board state, score or
 * logged text after a call through the ops; the last one destroys the board and keeps using the
 * ops.
 */
#include "game/board/board_tile_ops.h"

#include <gtest/gtest.h>

#include "game/board/dudod_tile.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DishTypes;
using Model::PopIntent;

// Both functions handed to Install capture the fixture, so ops kept past the board could still
// write to placed and finds, which lets a test prove that nothing was called.
class PieceOpsTest : public SidesTest {
protected:
  void SetUp() override {
    SidesTest::SetUp();
    ops = BoardPieceOps::Install(
        *board,
        [this](DudodBoard& b, std::int32_t u, std::int32_t v, float duration) {
          EXPECT_EQ(&b, board.get());
          placed.push_back(std::to_string(u) + "," + std::to_string(v) + "," + std::to_string(duration));
        },
        [this](DudodBoard& b, std::int32_t count, const CellPredicate& condition) {
          EXPECT_EQ(&b, board.get());
          std::vector<Int2> out;
          // Takes the first count matches in the order the board lists them, with no draw of its
          // own, as the tests look just at how many cells come back.
          for (Int2 c : b.FindPositions(condition, Model::AreaModes::All))
            if (static_cast<std::int32_t>(out.size()) < count) out.push_back(c);
          ++finds;
          return out;
        });
  }
  // Draws a row as one character per column: the first letter of the type id, or a dot for an
  // empty cell. Apples in columns 0 and 2 of an eight-column row read A.A....., and types sharing
  // a first letter look alike.
  std::string RowText(std::int32_t v) const {
    std::string out;
    for (std::int32_t u = 0; u < board->LayerMain().SizeU(); ++u) {
      const std::string* k = board->LayerMain().GetPieceTypeId(u, v);
      out += k ? k->substr(0, 1) : ".";
    }
    return out;
  }
  static std::string Side(Model::PlayerSides s) { return std::to_string(static_cast<int>(s)); }

  std::shared_ptr<IBoardPieceOps> ops;
  std::vector<std::string> placed;
  int finds = 0;
};

TEST_F(PieceOpsTest, InstallKeepsOpsTheBoardAlreadyHas) {
  // Null functions are passed on purpose: if Install replaced the ops, both comparisons below
  // would fail.
  const auto again = BoardPieceOps::Install(*board, nullptr, nullptr);
  EXPECT_EQ(again, ops);
  EXPECT_EQ(board->PieceOps, ops);
}

TEST_F(PieceOpsTest, PopsAndCollectionsAreTheBoardsOwn) {
  PiecePtr apple = Put("Apple", 2, 2);
  const PopState popped = ops->PopPiece(apple, PopIntent::Normal, PopSiblingMode::None, true, false, true, false);
  EXPECT_TRUE(popped.Success);
  EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr);
  ASSERT_NE(board->GetLevelPiecePopRecord("Apple"), nullptr) << "the board's pop records the piece";
  EXPECT_EQ(board->GetLevelPiecePopRecord("Apple")->TotalPopCount, 1);
  // The test still holds the apple after it has left its cell, so this second pop is refused for
  // the piece's state and not for a null pointer.
  EXPECT_FALSE(ops->PopPiece(apple, PopIntent::Normal, PopSiblingMode::None, true, false, true, false).Success)
      << "a popped piece pops once";
  EXPECT_FALSE(ops->PopPiece(nullptr, PopIntent::Normal, PopSiblingMode::None, true, false, true, false).Success);

  Put("Bean", 4, 4);
  EXPECT_TRUE(ops->PopLayerPiece(board->LayerMain(), 4, 4, PopIntent::Normal, PopSiblingMode::None).Success);
  EXPECT_EQ(board->LayerMain().GetPiece(4, 4), nullptr);
  EXPECT_FALSE(ops->PopLayerPiece(board->LayerMain(), 4, 4, PopIntent::Normal, PopSiblingMode::None).Success)
      << "an empty cell";

  // Without a goal taking it the board picks the piece up and answers false.
  PiecePtr fig = Put("Fig", 5, 5);
  EXPECT_FALSE(ops->CollectPiece(fig));
  EXPECT_TRUE(fig->Popped);
  EXPECT_EQ(board->LayerMain().GetPiece(5, 5), nullptr);
  EXPECT_FALSE(ops->CollectPiece(fig)) << "a popped piece is not collected";
  EXPECT_FALSE(ops->CollectPiece(nullptr));
}

// A dish queued through the ops blasts its row with the board's next blast
// pass, as one the board queued itself.
TEST_F(PieceOpsTest, AQueuedDishBlastsItsRow) {
  for (std::int32_t u = 0; u < board->LayerMain().SizeU(); ++u) Put("Apple", u, 3);
  ops->QueueDish("Apple", 3, 3, DishTypes::Horizontal, BlastOptions::None, 1);
  EXPECT_TRUE(board->HasBlasting());
  board->HighLightBlastings();
  board->PopBlastings();
  EXPECT_EQ(RowText(3), "........");
  EXPECT_FALSE(board->HasBlasting());
}

TEST_F(PieceOpsTest, TheCloseAreaScoreIsTheBoardsOwn) {
  // Scores are compared as gains from this starting value, so the test depends on no fixed number
  // of points. If the ops add 10, the direct call for the same cell must bring the gain to 20.
  const float before = board->Score;
  ops->HandleCloseAreaScore(1, 7);
  const float throughOps = board->Score - before;
  EXPECT_GT(throughOps, 0);
  board->HandleCloseAreaScore(1, 7);
  EXPECT_FLOAT_EQ(board->Score - before, 2 * throughOps);
}

TEST_F(PieceOpsTest, EnergyAndPlacersGoToTheBoardsSidesAndFactories) {
  PiecePtr apple = Put("Apple", 0, 0);
  const std::string my = Side(Model::PlayerSides::MySide);
  const std::string stick = std::to_string(static_cast<int>(OriginPositionTypes::Stick));
  const std::string all = std::to_string(static_cast<int>(Model::AreaModes::All));
  struct Case {
    const char* name;
    std::function<void(IBoardPieceOps&)> call;
    std::string expected;
  };
  // Each expected text is the complete log entry, with enums written as their numbers; an empty
  // text means the call must log nothing.
  const Case cases[] = {
      {"my energy", [&](IBoardPieceOps& o) { o.FillEnergyByFood(Model::PlayerSides::MySide, apple); },
       "AniFillEnergyByFood(" + my + ",Apple,1,true,null)"},
      {"defender energy", [&](IBoardPieceOps& o) { o.FillEnergyByFood(Model::PlayerSides::DefenderSide, apple); },
       "AniFillEnergyByFood(" + Side(Model::PlayerSides::DefenderSide) + ",Apple,1,true,null)"},
      {"no piece", [&](IBoardPieceOps& o) { o.FillEnergyByFood(Model::PlayerSides::MySide, nullptr); }, ""},
      {"rainbow", [](IBoardPieceOps& o) { o.AddRainbowPlacer(); },
       "CreatePlacerRainbow(" + stick + "," + my + "," + all + ",1,)"},
      {"dish", [](IBoardPieceOps& o) { o.AddDishPlacer(DishTypes::Cross, "DishC"); },
       "CreatePlacerDish(" + stick + "," + my + "," + all + ",4,DishC)"},
      {"timer", [](IBoardPieceOps& o) { o.AddTimerPopper(1.3f); },
       "CreatePopperTimer(" + stick + "," + my + ",1.3)"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so exactly one entry can be demanded and leftovers from the setup or
    // an earlier case do not count.
    log->Clear();
    c.call(*ops);
    if (c.expected.empty()) {
      EXPECT_TRUE(log->Calls.empty()) << c.name;
    } else {
      ASSERT_EQ(log->Calls.size(), 1u) << c.name;
      EXPECT_EQ(log->Calls[0], c.expected) << c.name;
    }
  }
  // Without sides or factories nothing is called and nothing breaks.
  board->Sides.reset();
  board->PieceActions.reset();
  log->Clear();
  for (const Case& c : cases) c.call(*ops);
  EXPECT_TRUE(log->Calls.empty());
}

TEST_F(PieceOpsTest, FoodPlacersAndTheFinderGoThroughWhatTheInstallerHandedIn) {
  Put("Apple", 0, 0);
  ops->AddFoodPlacer(2, 6, 0.5f);
  // std::to_string prints a float with six decimals, hence 0.500000.
  EXPECT_EQ(placed, (std::vector<std::string>{"2,6,0.500000"}));
  const auto empty = [this](Int2 c) { return board->LayerMain().GetPiece(c.x, c.y) == nullptr; };
  EXPECT_EQ(ops->FindPositions(3, empty).size(), 3u);
  EXPECT_EQ(finds, 1);
  EXPECT_TRUE(ops->FindPositions(0, empty).empty());
  EXPECT_TRUE(ops->FindPositions(-2, empty).empty());
  EXPECT_TRUE(ops->FindPositions(3, CellPredicate()).empty());
  EXPECT_EQ(finds, 1) << "nothing to find asks the finder nothing";

  // The board's food fill runs through them: one placer per cell found.
  placed.clear();
  board->FillFoodOnEmptyPlace(2);
  EXPECT_EQ(placed.size(), 2u);

  // Built directly rather than installed, so the board keeps its recording ops while these have
  // neither function.
  BoardPieceOps bare(*board, nullptr, nullptr);
  bare.AddFoodPlacer(1, 1, 1.0f);
  EXPECT_TRUE(bare.FindPositions(3, empty).empty());
}

// The ops outlive the board that held them (a behaviour keeping its board's
// seam): every call then does nothing.
TEST_F(PieceOpsTest, ABoardGoneLeavesTheOpsAlone) {
  PiecePtr apple = Put("Apple", 1, 1);
  std::shared_ptr<IBoardPieceOps> held = board->PieceOps;
  stickView.reset();
  board.reset();
  // Destroying the board may write to the log, so it is emptied to count just the calls below.
  log->Clear();
  EXPECT_FALSE(held->PopPiece(apple, PopIntent::Normal, PopSiblingMode::None, true, false, true, false).Success);
  EXPECT_FALSE(held->CollectPiece(apple));
  held->QueueDish("Apple", 1, 1, DishTypes::Horizontal, BlastOptions::None, 1);
  held->HandleCloseAreaScore(1, 1);
  held->FillEnergyByFood(Model::PlayerSides::MySide, apple);
  held->AddRainbowPlacer();
  held->AddDishPlacer(DishTypes::Cross, "DishC");
  held->AddTimerPopper(1);
  held->AddFoodPlacer(1, 1, 1);
  // The condition accepts every cell, so an empty answer cannot be blamed on it.
  EXPECT_TRUE(held->FindPositions(3, [](Int2) { return true; }).empty());
  EXPECT_TRUE(log->Calls.empty());
  EXPECT_TRUE(placed.empty());
  EXPECT_EQ(finds, 0);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
