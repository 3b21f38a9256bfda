/*
 * Checks how a board layer rotates, pushes, shuffles, outlines and pops its pieces, on small
 * boards drawn as text. The first two tests ask RotationTarget alone; the rotation of a full layer
 * is then measured against that same function. In the fixture tests Rows sets pieces by letter,
 * one transform runs, and RowsOf or At reads the cells back. Pieces are mostly told apart by
 * pointer, since many share a kind, and the shuffles by the number of draws they take from a
 * generator with a known seed. Tables that need a clean board for each case call TearDown and
 * SetUp inside the loop.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "framework/foundation/random_helper.h"
#include "game/board/board_interactions.h"
#include "game/board/layer_transforms.h"
#include "testing/board/transforms_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DirectionType;
using Infos::RotationModes;

// Two tests walk this list, one for the bare targets and one for a whole layer, so a new mode is
// covered by both once it is added here. None belongs in it: leaving every cell alone is a
// permutation too.
constexpr RotationModes kEveryMode[] = {
    RotationModes::None,
    RotationModes::Clockwise,
    RotationModes::CounterClockwise,
    RotationModes::InCCOutC,
    RotationModes::InCOutCC,
    RotationModes::Clockwise4x4,
    RotationModes::CounterClockwise4x4,
    RotationModes::Clockwise13CounterClockwise24,
    RotationModes::Clockwise24CounterClockwise13,
    RotationModes::Clockwise1CounterClockwise3_13,
    RotationModes::CounterClockwise1Clockwise3_13,
    RotationModes::Clockwise1CounterClockwise3_31,
    RotationModes::CounterClockwise1Clockwise3_31,
    RotationModes::UpDown,
    RotationModes::UpDown4,
};

// A rotation may neither drop a piece nor send two to one cell. The set holds distinct targets, so
// 64 entries that all lie on the board mean that the 64 cells map one to one.
TEST(RotationTargets, EveryModeIsAPermutationOfTheBoard) {
  for (RotationModes mode : kEveryMode) {
    std::set<std::pair<int, int>> targets;
    for (int v = 0; v < 8; ++v)
      for (int u = 0; u < 8; ++u) {
        const Int2 t = RotationTarget(mode, u, v, 8, 8);
        // The range check is needed beside the count: 64 distinct targets with some off the board
        // would still give a set of 64.
        EXPECT_TRUE(t.x >= 0 && t.x < 8 && t.y >= 0 && t.y < 8) << static_cast<int>(mode);
        targets.insert({t.x, t.y});
      }
    EXPECT_EQ(targets.size(), 64u) << "mode " << static_cast<int>(mode);
  }
}

// Cells are (u, v) with v growing downward. A clockwise turn of the 8 x 8 board sends (u, v) to (7
// - v, u), so (0, 0) goes to (7, 0), then (7, 7), then (0, 7) and back. The 4x4 modes keep the
// place inside a quadrant and shift by four: (1, 2) goes to (5, 2). The ring modes are tried on
// cells of different rings, since one mode turns them in opposite directions. The value 99 names
// no mode and must leave its cell.
TEST(RotationTargets, WorkedExamples) {
  struct Case {
    RotationModes mode;
    Int2 from, to;
  } cases[] = {
      {RotationModes::Clockwise, {0, 0}, {7, 0}},
      {RotationModes::Clockwise, {7, 0}, {7, 7}},
      {RotationModes::Clockwise, {7, 7}, {0, 7}},
      {RotationModes::Clockwise, {0, 7}, {0, 0}},
      {RotationModes::CounterClockwise, {7, 0}, {0, 0}},
      {RotationModes::Clockwise4x4, {1, 2}, {5, 2}},
      {RotationModes::Clockwise4x4, {5, 2}, {5, 6}},
      {RotationModes::Clockwise4x4, {5, 6}, {1, 6}},
      {RotationModes::Clockwise4x4, {1, 6}, {1, 2}},
      {RotationModes::CounterClockwise4x4, {5, 2}, {1, 2}},
      {RotationModes::InCCOutC, {2, 2}, {2, 5}},
      {RotationModes::InCCOutC, {0, 0}, {7, 0}},
      {RotationModes::InCOutCC, {2, 2}, {5, 2}},
      {RotationModes::Clockwise13CounterClockwise24, {3, 3}, {4, 3}},
      {RotationModes::Clockwise13CounterClockwise24, {0, 0}, {0, 7}},
      {RotationModes::Clockwise24CounterClockwise13, {3, 3}, {3, 4}},
      {RotationModes::Clockwise1CounterClockwise3_13, {1, 1}, {1, 6}},
      {RotationModes::Clockwise1CounterClockwise3_31, {1, 1}, {6, 1}},
      {RotationModes::Clockwise1CounterClockwise3_31, {0, 0}, {0, 7}},
      {RotationModes::UpDown, {3, 0}, {3, 7}},
      {RotationModes::UpDown4, {3, 0}, {3, 4}},
      {RotationModes::UpDown4, {3, 4}, {3, 0}},
      {RotationModes::None, {3, 4}, {3, 4}},
      {static_cast<RotationModes>(99), {3, 4}, {3, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RotationTarget(c.mode, c.from.x, c.from.y, 8, 8), c.to)
        << static_cast<int>(c.mode) << " from " << c.from.ToString();
}

class LayerTransformsTest : public TransformBoardTest {
protected:
  // Every Main cell holds its own piece; the pieces by their first cell.
  std::map<DudodPiece*, Int2> FillDistinct() {
    // Keyed by raw pointer, so the map identifies pieces but does not keep them alive. A caller
    // that may lose pieces must hold owners of its own.
    std::map<DudodPiece*, Int2> at;
    const char kinds[] = "ABCDEF";
    for (int v = 0; v < 8; ++v)
      for (int u = 0; u < 8; ++u) {
        // The kinds repeat every six cells and shift by two from row to row: cell (3, 2) gives (3
        // + 4) % 6 = 1, a B. Only the pointer is unique to a cell, not the kind.
        PiecePtr p = board->CreatePiece(std::string(TransformLegend().at(kinds[(u + 2 * v) % 6])));
        board->LayerMain().SetPiece(u, v, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
        at[p.get()] = {u, v};
      }
    return at;
  }
};

// All 64 cells are taken, so every move lands where another piece stood. This is where a rotation
// that read cells it had already overwritten would show.
TEST_F(LayerTransformsTest, RotationsMoveEveryPieceFromWhereItStoodAndKeepThemAll) {
  for (RotationModes mode : kEveryMode) {
    board->LayerMain().Clear();
    std::map<DudodPiece*, Int2> before = FillDistinct();
    // These owners outlive the rotation, so the raw keys of `before` stay valid even if the layer
    // lets a piece go. A lost piece then fails the checks below instead of leaving a dangling
    // pointer.
    std::vector<PiecePtr> alive;
    for (int v = 0; v < 8; ++v)
      for (int u = 0; u < 8; ++u) alive.push_back(At(u, v));
    board->LayerMain().DoRotation(mode);
    for (const auto& [piece, from] : before) {
      const Int2 to = RotationTarget(mode, from.x, from.y, 8, 8);
      EXPECT_EQ(At(to.x, to.y).get(), piece) << "mode " << static_cast<int>(mode) << " from " << from.ToString();
      EXPECT_FALSE(piece->Popped);
      // The piece's own coordinates must follow the cell that holds it; the lookup by cell above
      // would not notice if they were stale.
      EXPECT_EQ((Int2{piece->U(), piece->V()}), to);
    }
  }
}

TEST_F(LayerTransformsTest, FourClockwiseTurnsRestoreTheLayer) {
  Rows({"AB.C", "...D", "X..R"});
  const std::vector<std::string> start = RowsOf(board->LayerMain());
  board->LayerMain().DoRotation(RotationModes::Clockwise);
  EXPECT_NE(RowsOf(board->LayerMain()), start);
  // The left column becomes the top row read from right to left: A from row 0 lands in column 7,
  // the empty cell of row 1 in column 6 and X from row 2 in column 5.
  EXPECT_EQ(RowsOf(board->LayerMain())[0], ".....X.A");
  for (int i = 0; i < 3; ++i) board->LayerMain().DoRotation(RotationModes::Clockwise);
  EXPECT_EQ(RowsOf(board->LayerMain()), start);
}

// Each letter belongs to another layer, and all five pieces start at (0, 0). After the clockwise
// turn the Main, Down and Up pieces stand in column 7, while the arrow and the area are still in
// column 0.
TEST_F(LayerTransformsTest, TheBoardRotatesItsMainDownAndUpLayers) {
  Rows({"A"});
  Rows({"T"});
  Rows({"L"});
  Rows({">"});
  Rows({"Z"});
  board->DoRotation(RotationModes::Clockwise);
  EXPECT_EQ(RowsOf(board->LayerMain())[0], ".......A");
  EXPECT_EQ(RowsOf(board->LayerDown())[0], ".......T");
  EXPECT_EQ(RowsOf(board->LayerUp())[0], ".......L");
  EXPECT_EQ(RowsOf(board->LayerDirection())[0], ">.......") << "arrows stay";
  EXPECT_EQ(RowsOf(board->LayerArea())[0], "Z.......") << "areas stay";
}

// These methods move one given piece and leave the rest of the layer alone, so the start cell must
// end up empty. The table holds member function pointers so that one loop can drive them all.
TEST_F(LayerTransformsTest, TheSinglePieceMovesGoToTheirModesTargets) {
  using Move = void (BoardLayer::*)(std::int32_t, std::int32_t, const PiecePtr&);
  struct Case {
    Move move;
    Int2 from, to;
  } cases[] = {
      {&BoardLayer::RotationClockwise, {0, 0}, {7, 0}},
      {&BoardLayer::RotationCounterClockwise, {7, 0}, {0, 0}},
      {&BoardLayer::RotationClockwise4x4, {1, 2}, {5, 2}},
      {&BoardLayer::RotationCounterClockwise4x4, {1, 2}, {1, 6}},
      {&BoardLayer::RotationClockwise13CounterClockwise24, {3, 3}, {4, 3}},
      {&BoardLayer::RotationClockwise24CounterClockwise13, {0, 0}, {7, 0}},
      {&BoardLayer::RotationUpDown, {3, 0}, {3, 7}},
      {&BoardLayer::RotationUpDown4, {3, 4}, {3, 0}},
  };
  for (const Case& c : cases) {
    board->LayerMain().Clear();
    Rows({});
    PiecePtr p = board->CreatePiece("Apple");
    board->LayerMain().SetPiece(c.from.x, c.from.y, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    (board->LayerMain().*c.move)(c.from.x, c.from.y, p);
    EXPECT_EQ(At(c.to.x, c.to.y), p) << c.from.ToString();
    EXPECT_EQ(At(c.from.x, c.from.y), nullptr) << c.from.ToString();
  }
}

// A target one step outside comes in at the opposite edge: on eight cells -1 becomes 7 and 8
// becomes 0. Both axes and both ends are tried, each with a piece already standing on the landing
// cell.
TEST_F(LayerTransformsTest, UnsafeMoveWrapsAtTheEdgesAndKeepsTheOccupant) {
  struct Case {
    Int2 asked, landed;
  } cases[] = {{{-1, 3}, {7, 3}}, {{8, 3}, {0, 3}}, {{2, -1}, {2, 7}}, {{2, 8}, {2, 0}}};
  for (const Case& c : cases) {
    board->LayerMain().Clear();
    PiecePtr mover = board->CreatePiece("Apple");
    PiecePtr occupant = board->CreatePiece("Bean");
    board->LayerMain().SetPiece(4, 4, mover, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    board->LayerMain().SetPiece(c.landed.x, c.landed.y, occupant, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    board->LayerMain().UnsafeMovePiece(mover, c.asked.x, c.asked.y, Engine::Ease::OutBack, 0);
    EXPECT_EQ(At(c.landed.x, c.landed.y), mover) << c.asked.ToString();
    EXPECT_EQ(At(4, 4), nullptr);
    // The displaced piece is off the board without having been popped. Code that moves pieces this
    // way still has to place or destroy it, and needs its own pointer to do so.
    EXPECT_FALSE(occupant->Popped) << "the occupant is held, not destroyed";
    EXPECT_FALSE(occupant->IsInBoard());
  }
}

// ---- direction moves ----

class DirectionMoveTest : public LayerTransformsTest {
protected:
  std::vector<std::string> handed;
  void Move(bool autoFill, bool withAction) {
    // The arrows are collected before every move, because the tests place them with Rows after the
    // board was set up.
    board->CollectDirections();
    std::function<void(DudodPiece&)> action;
    // Without an action the std::function stays empty, which is how DoDirectionMove is told that
    // nobody takes the leaving piece. The log keeps kinds in the order they were handed over.
    if (withAction) action = [this](DudodPiece& p) { handed.push_back(p.TypeId()); };
    board->LayerMain().DoDirectionMove(autoFill, action);
  }
};

// '?' in `expected` stands for any piece.
bool SameRows(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  // Only the cells written in `expected` are compared, so a row given as "." checks column 0
  // alone. `actual` must be at least as large, since it is indexed without a check.
  for (std::size_t v = 0; v < expected.size(); ++v)
    for (std::size_t u = 0; u < expected[v].size(); ++u) {
      const char want = expected[v][u], got = actual[v][u];
      if (want == '?' ? got == '.' : got != want) return false;
    }
  return true;
}

// Moves are worked out from the board as it stood before the first one. With ABC on three right
// arrows, C leaves at the edge, B takes its cell and A takes B's; only the cell A left may be
// refilled. A piece leaves the same way when the cell ahead is closed, as K on the Down layer
// closes row 4 for B. A chain cell that was empty at the start gets no refill, even with autoFill
// on.
TEST_F(DirectionMoveTest, ChainsMoveTheirPiecesOneCellFromTheSnapshot) {
  struct Case {
    const char* name;
    std::vector<std::string> main, arrows, down;
    bool autoFill;
    std::vector<std::string> after;
    std::vector<std::string> handed;
  } cases[] = {
      {"right: the last piece leaves at the edge", {".....ABC"}, {".....>>>"}, {}, false, {"......AB"}, {"Cherry"}},
      {"right with a refill at the head", {".....ABC"}, {".....>>>"}, {}, true, {".....?AB"}, {"Cherry"}},
      {"left: visited in the order it moves", {"ABC....."}, {"<<<....."}, {}, true, {"BC?....."}, {"Apple"}},
      {"down into a closed cell", {"", "", "A", "B"}, {"", "", "v", "v"}, {"", "", "", "", "K"}, true,
       {".", ".", "?", "A", "."}, {"Bean"}},
      {"an empty chain cell neither moves nor refills", {".A......"}, {">>......"}, {}, true, {"..A....."}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once, so each case first tears that board down and
    // ends with a fresh one for the final TearDown. `handed` belongs to the test object, not to
    // the board, and has to be cleared by hand.
    TearDown();
    SetUp();
    handed.clear();
    Rows(c.main);
    Rows(c.arrows);
    Rows(c.down);
    Move(c.autoFill, true);
    EXPECT_TRUE(SameRows(RowsOf(board->LayerMain()), c.after)) << RowsOf(board->LayerMain())[0];
    EXPECT_EQ(handed, c.handed);
  }
}

// With no action to take it, the leaving piece goes to the view effect with doDestroy set, and its
// cell is empty at once rather than when the effect ends. With the effects unset the same move
// must destroy the piece itself.
TEST_F(DirectionMoveTest, WithoutAnActionThePieceShrinksAway) {
  Rows({".......A"});
  Rows({".......>"});
  PiecePtr leaving = At(7, 0);
  board->TransformEffects = effects;
  Move(false, false);
  EXPECT_EQ(At(7, 0), nullptr);
  EXPECT_EQ(effects->Calls, (std::vector<std::string>{"ScaleInPop(Apple,true,0)"}));
  EXPECT_FALSE(effects->Popped.empty() || effects->Popped.front() != leaving);

  board->TransformEffects.reset();
  Rows({".......B"});
  PiecePtr second = At(7, 0);
  Move(false, false);
  EXPECT_TRUE(second->Popped) << "with no view effects the model destroys it at once";
  EXPECT_EQ(At(7, 0), nullptr);
}

// Records each direction-move event with its arrow's cell.
class EventLog final : public DudodPieceLogic {
public:
  // The default argument matters: AddLogic is called without arguments here, so the log can only
  // be bound afterwards. Until then an event is ignored.
  explicit EventLog(std::vector<std::string>* log = nullptr) : log_(log) {}
  void Bind(std::vector<std::string>& log) { log_ = &log; }
  void DirectionMove(DudodBoard&) override {
    if (log_) log_->push_back(Int2{PieceMain()->U(), PieceMain()->V()}.ToString());
  }

private:
  std::vector<std::string>* log_;
};

TEST_F(DirectionMoveTest, EveryChainArrowHearsTheMoveInRowOrder) {
  // Rows from the top, columns from the left, empty arrow cells included.
  Rows({"v.<.", "v..."});
  Rows({"A.B."});
  std::vector<std::string> events;
  // The arrow at (0, 1) has no Main piece on it when the move starts, yet it is expected to hear
  // the event like the others.
  for (Int2 c : {Int2{0, 0}, Int2{2, 0}, Int2{0, 1}})
    board->LayerDirection().GetPiece(c.x, c.y)->AddLogic<EventLog>()->Bind(events);
  Move(false, true);
  EXPECT_EQ(events, (std::vector<std::string>{"(0,0)", "(2,0)", "(0,1)"}));
  EXPECT_EQ(RowsOf(board->LayerMain())[0].substr(0, 4), ".B..");
  // A moves down from (0, 0) onto another down arrow. Had the second arrow read the live board, A
  // would have been carried on to row 2.
  EXPECT_EQ(RowsOf(board->LayerMain())[1].substr(0, 4), "A...") << "A moved from the snapshot, once";
}

// The event runs while the move is under way, and logic attached to an arrow may destroy the very
// piece about to be moved. The move must notice this: the piece neither appears in the next cell
// nor reaches the action.
TEST_F(DirectionMoveTest, APieceTheEventDestroyedStaysGone) {
  class Crusher final : public DudodPieceLogic {
  public:
    void DirectionMove(DudodBoard& board) override {
      board.LayerMain().DestroyPiece(PieceMain()->U(), PieceMain()->V());
    }
  };
  Rows({"A"});
  Rows({">"});
  PiecePtr crushed = At(0, 0);
  board->LayerDirection().GetPiece(0, 0)->AddLogic<Crusher>();
  Move(false, true);
  EXPECT_TRUE(crushed->Popped);
  EXPECT_EQ(At(1, 0), nullptr) << "a destroyed piece is not put back on the board";
  EXPECT_TRUE(handed.empty());
}

TEST_F(DirectionMoveTest, NoDirectionLayerPieceMeansNoMove) {
  Rows({"ABC....."});
  // Refill and action are both on, so the row would change if a board without arrows were still
  // treated as having a chain.
  Move(true, true);
  EXPECT_EQ(RowsOf(board->LayerMain())[0], "ABC.....");
}

// ---- shuffle ----

TEST_F(LayerTransformsTest, ShuffleWithNothingToShuffleDrawsNothing) {
  // The rock stands on Main but does not take part, and the other piece is on the Up layer.
  // Drawing nothing matters because one spare draw would shift every later result of a seeded
  // game.
  Rows({"X..X", ".L.."});
  board->LayerMain().Shuffle(Engine::Ease::InOutQuad, 0.8f, 0, false);
  EXPECT_EQ(RowsOf(board->LayerMain())[0], "X..X....");
  EXPECT_TRUE(DrawnExactly(0));
}

// A pass takes one draw per piece, three here, and a curved shuffle takes one more per piece, six
// in all. A pass that leaves no match is the last.
TEST_F(LayerTransformsTest, ShuffleDrawsPerPassAndStopsAtTheFirstPassWithoutMatch) {
  struct Case {
    const char* name;
    bool curved;
    std::int32_t draws;
  } cases[] = {{"straight", false, 3}, {"curved: one more per piece", true, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Three different kinds never match: one pass.
    Rows({"A.X.....", "...B....", "......O."});
    std::vector<PiecePtr> pieces{At(0, 0), At(3, 1), At(6, 2)};  // column order
    board->LayerMain().Shuffle(Engine::Ease::InOutQuad, 0.8f, 0, c.curved);
    EXPECT_TRUE(DrawnExactly(c.draws));
    // A twin generator with the same seed shuffles the same list, so the expected places are
    // computed rather than written down. They also hold for the curved case, so the order has to
    // be drawn before the curves.
    Vessa::Helpers::SeededRandom twin(kSeed);
    Vessa::Helpers::RandomHelper::Shuffle(pieces, twin);
    EXPECT_EQ(At(0, 0), pieces[0]);
    EXPECT_EQ(At(3, 1), pieces[1]);
    EXPECT_EQ(At(6, 2), pieces[2]);
    EXPECT_EQ(RowsOf(board->LayerMain())[0][2], 'X') << "other kinds stay";
  }
}

// Every order of four equal pieces matches, so the shuffle can only end at its limit: ten passes
// of four draws make 40. The last arrangement is kept, with all four pieces still on the layer.
TEST_F(LayerTransformsTest, ShuffleGivesUpAfterTenPasses) {
  // A column of one kind matches whatever the order.
  Rows({"A", "A", "A", "A"});
  board->LayerMain().Shuffle(Engine::Ease::InOutQuad, 0.8f, 0, false);
  EXPECT_TRUE(DrawnExactly(40));
  EXPECT_EQ(board->LayerMain().FindPositionsByTypeId("Apple").size(), 4u);
}

// ---- borders ----

TEST_F(LayerTransformsTest, BordersOfAnAreaLeftRightUpDown) {
  using D = DirectionType;
  Rows({"", "", "", "...Z"});
  // The two iterators may belong to different sequences, because equality compares only the end
  // flag and the index. Temporary sequences last until the end of this declaration, so the
  // pointers inside the iterators hold through the copy.
  std::vector<BorderInfo> single(board->LayerArea().FindBorders("AttackArea").begin(),
                                 board->LayerArea().FindBorders("AttackArea").end());
  EXPECT_EQ(single, (std::vector<BorderInfo>{{3, 3, D::Dir_Left}, {3, 3, D::Dir_Right}, {3, 3, D::Dir_Up},
                                             {3, 3, D::Dir_Down}}));

  board->LayerArea().Clear();
  Rows({"", "ZZZZZZZZ"});
  std::vector<BorderInfo> row;
  for (const BorderInfo& b : board->LayerArea().FindBorders("AttackArea")) row.push_back(b);
  // Neighbours of the same kind share no border. Eight cells give an upper and a lower side each,
  // 16, and the two ends of the row add one left and one right, 18. The first cell therefore takes
  // entries 0 to 2, and the second starts at 3 with its upper side.
  ASSERT_EQ(row.size(), 2u * 8 + 2);
  EXPECT_EQ(row[0], (BorderInfo{0, 1, D::Dir_Left}));
  EXPECT_EQ(row[3], (BorderInfo{1, 1, D::Dir_Up}));
  EXPECT_EQ(row[4], (BorderInfo{1, 1, D::Dir_Down}));
  EXPECT_EQ(row.back(), (BorderInfo{7, 1, D::Dir_Down}));
}

TEST_F(LayerTransformsTest, BordersAreReadWhenWalkedNotWhenAsked) {
  // The sequence is made while the area layer is empty, and the same object later finds the new
  // cell. Code that changes the layer between two walks gets two different answers.
  BorderSequence borders = board->LayerArea().FindBorders("AttackArea");
  EXPECT_EQ(borders.begin(), borders.end());
  Rows({"Z"});
  std::size_t n = 0;
  for (const BorderInfo& b : borders) n += b.U == 0 && b.V == 0;
  EXPECT_EQ(n, 4u);
}

// ---- pops ----

TEST_F(LayerTransformsTest, MagicItemPops) {
  struct Case {
    const char* name;
    std::function<bool(BoardLayer&)> pop;
    bool answer;
    std::vector<std::string> after;
  } cases[] = {
      {"piece", [](BoardLayer& l) { return l.MagicItemPopPiece(1, 0); }, true, {"A.C", "DEF", "AXB"}},
      {"empty cell", [](BoardLayer& l) { return l.MagicItemPopPiece(5, 5); }, false, {"ABC", "DEF", "AXB"}},
      {"row", [](BoardLayer& l) { return l.MagicItemPopRow(1); }, true, {"ABC", "...", "AXB"}},
      {"empty row", [](BoardLayer& l) { return l.MagicItemPopRow(6); }, false, {"ABC", "DEF", "AXB"}},
      {"column", [](BoardLayer& l) { return l.MagicItemPopColumn(2); }, true, {"AB.", "DE.", "AX."}},
      {"cross", [](BoardLayer& l) { return l.MagicItemPopCross(0, 1); }, true, {".BC", "...", ".XB"}},
      {"cross on an empty row still pops its column",
       [](BoardLayer& l) { return l.MagicItemPopCross(1, 6); }, true, {"A.C", "D.F", "A.B"}},
      {"kind", [](BoardLayer& l) { return l.MagicItemPopKind(0, 0); }, true, {".BC", "DEF", ".XB"}},
      {"kind on a rock only shakes", [](BoardLayer& l) { return l.MagicItemPopKind(1, 2); }, false,
       {"ABC", "DEF", "AXB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    board->TransformEffects = effects;
    Rows({"ABC", "DEF", "AXB"});
    EXPECT_EQ(c.pop(board->LayerMain()), c.answer);
    std::vector<std::string> main = RowsOf(board->LayerMain());
    for (std::size_t v = 0; v < c.after.size(); ++v) EXPECT_EQ(main[v].substr(0, 3), c.after[v]) << v;
  }
  EXPECT_EQ(effects->Calls, (std::vector<std::string>{"WrongEffect(Rock1,0.2,0.5)"}));
}

// Success does not mean that the cell is now empty. A rainbow is accepted and queued, so it still
// stands at (0, 0) and the board reports blasting, while the ordinary piece is gone when the call
// returns.
TEST_F(LayerTransformsTest, LayerPopQueuesARainbowAndFailsOnAnEmptyCell) {
  Rows({"RA"});
  const PopState rainbow = board->LayerMain().PopPiece(0, 0, Model::PopIntent::Normal, PopSiblingMode::ByPiece);
  EXPECT_TRUE(rainbow.Success);
  EXPECT_EQ(rainbow.Result, PopResult::QueueRainbow);
  EXPECT_EQ(rainbow.Piece, At(0, 0)) << "queued, not popped";
  EXPECT_TRUE(board->HasBlasting());
  EXPECT_FALSE(board->LayerMain().PopPiece(4, 4, Model::PopIntent::Normal, PopSiblingMode::ByPiece).Success);
  EXPECT_TRUE(board->LayerMain().PopPiece(1, 0, Model::PopIntent::Normal, PopSiblingMode::ByPiece).Success);
  EXPECT_EQ(At(1, 0), nullptr);
}

// Main holds a piece only at (0, 0). The g below it stays and the g at (1, 0) goes; both T pieces
// stay although the Main cells above them are empty.
TEST_F(LayerTransformsTest, LoosePiecesGoWhereTheMainCellIsEmpty) {
  Rows({"A."});
  Rows({"gg", "TT"});
  board->LayerDown().ClearEmptyPositionFromMainLayer();
  EXPECT_EQ(RowsOf(board->LayerDown())[0].substr(0, 2), "g.");
  EXPECT_EQ(RowsOf(board->LayerDown())[1].substr(0, 2), "TT") << "only the kinds that go without their Main piece";
}

// ---- line spans ----

TEST_F(LayerTransformsTest, LineSpansReadAndLiftTheirCells) {
  Rows({"", "", "", "", "", "..A.B"});
  const AreaLineSpan span{2, 5, 4, 5, Infos::UVMode::U};
  const std::vector<DudodPiece*> pieces = span.GetPieces(board->LayerMain());
  // Both ends are included and an empty cell gives a null entry, so the index in the list is the
  // distance from the start of the span. Callers must expect nulls.
  EXPECT_EQ(pieces, (std::vector<DudodPiece*>{At(2, 5).get(), nullptr, At(4, 5).get()}));
  EXPECT_TRUE((AreaLineSpan{2, 5, 4, 5, Infos::UVMode::None}.GetPieces(board->LayerMain()).empty()));

  const AreaLineSpan column{2, 3, 2, 5, Infos::UVMode::V};
  // The list starts with an unrelated piece to show that its old content is replaced, not appended
  // to: three cells give exactly three entries.
  std::vector<PiecePtr> lifted{board->CreatePiece("Fig")};
  column.PickUpAndFillPieces(board->LayerMain(), lifted);
  ASSERT_EQ(lifted.size(), 3u);
  EXPECT_EQ(lifted[0], nullptr);
  EXPECT_EQ(lifted[1], nullptr);
  EXPECT_EQ(lifted[2]->TypeId(), "Apple");
  EXPECT_EQ(At(2, 5), nullptr);
  EXPECT_EQ(RowsOf(board->LayerMain())[5], "....B...");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
