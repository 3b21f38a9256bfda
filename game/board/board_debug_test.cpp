/*
 * Checks the debug tools and the tutorial restrictions through a fake touch host. The tests move
 * the host's Mouse to choose the cell, call the board, then read its layers, state and tutorial
 * list. The host writes to the same log as the rest of the fixture, so calls that must not happen
 * can be counted as well. Several tests run as one sequence on one board, where each step starts
 * from what the previous one left.
 */
#include "client/viewobjects/gui_types.h"
#include "game/board/dudod_tile.h"
#include "testing/board/sides_fixture.h"
#include "testing/board/touch_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using Functions::UVPosition;
using Infos::LayerId;

// The setup's three-star score is 300 (SidesSetupStub).
class DebugToolsTest : public SidesTest {
protected:
  // The area tool makes its piece from the AttackAreaPiece key, so the key has to be set before
  // that tool is used.
  void SetUp() override {
    SidesTest::SetUp();
    host = std::make_shared<FakeTouchHost>(log);
    board->TouchHost = host;
    config->AttackAreaPiece = "AttackArea";
  }
  // Gives "-" for an empty cell. The layer is dereferenced unchecked, so it can't be asked about
  // LayerId::None.
  std::string At(LayerId layer, std::int32_t u, std::int32_t v) const {
    DudodPiece* p = board->GetLayer(layer)->GetPiece(u, v);
    return p ? p->TypeId() : "-";
  }
  // Kept here as well as on the board so that a test can change Mouse between calls.
  std::shared_ptr<FakeTouchHost> host;
};

// The target is 300 + 1 = 301. A score of 300.5 already has three stars but is still raised, 301
// stays because the comparison is strict, and 5000 is not lowered.
TEST_F(DebugToolsTest, DebugWinRaisesALowerScoreOnly) {
  struct Case {
    float score, expected;
  };
  const Case cases[] = {{0, 301}, {300.5f, 301}, {301, 301}, {5000, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    log->Clear();
    board->IsDebugging = false;
    // Starts from another state, phase and a timer of 0.7, so that the final state, the Win phase
    // and the zero timer can only come from DebugWin.
    board->GotoState(BoardActionStates::Idle, BoardActionPhase::FirstStep, 0.7f);
    board->Score = c.score;
    board->DebugWin();
    EXPECT_FLOAT_EQ(board->Score, c.expected);
    EXPECT_TRUE(board->IsDebugging);
    EXPECT_EQ(board->ActionState(), BoardActionStates::Win_Final);
    EXPECT_EQ(board->ActionPhase(), BoardActionPhase::Win);
    EXPECT_EQ(board->ActionStateTimer(), 0);
    EXPECT_EQ(log->Count("DoControllerEvent(Vavovi.Functions.LevelCleared)"), 1u);
  }
}

// Both jumps run on the same board, so the bonus starts from the lost state and has to change the
// phase to Win as well.
TEST_F(DebugToolsTest, LoseAndBonusJumpToTheirStates) {
  board->GotoState(BoardActionStates::Idle, BoardActionPhase::FirstStep, 0.7f);
  board->DebugLose();
  EXPECT_TRUE(board->IsDebugging);
  EXPECT_EQ(board->ActionState(), BoardActionStates::Lose_Final);
  EXPECT_EQ(board->ActionStateTimer(), 0);
  EXPECT_EQ(board->ActionPhase(), BoardActionPhase::FirstStep);
  board->DebugBonus();
  EXPECT_EQ(board->ActionState(), BoardActionStates::Win_CreateBonus);
  EXPECT_EQ(board->ActionPhase(), BoardActionPhase::Win);
}

// A piece is put over another one or on an empty cell; a cell off the board or an unknown key
// returns null and changes nothing. Column 8 is the first one past the right edge.
TEST_F(DebugToolsTest, DebugSetPiecePutsAPieceInsideTheMainGrid) {
  Put("Bean", 2, 3);
  struct Case {
    const char* name;
    std::int32_t u, v;
    const char* key;  // null: by the default library's index 0
    bool made;
  };
  const Case cases[] = {
      {"by key over a piece", 2, 3, "Cherry", true},
      {"by key on an empty cell", 4, 4, "Apple", true},
      {"off the board", 8, 3, "Apple", false},
      {"above the board", 0, -1, "Apple", false},
      {"an unknown key", 1, 1, "NoSuchPiece", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->IsDebugging = false;
    // An empty string marks a cell off the board, while an empty cell on the board reads "-". The
    // check at the end of the loop uses this to skip cells that can't be read.
    const std::string before = board->LayerMain().IsInBoardUV(c.u, c.v) ? At(LayerId::Main, c.u, c.v) : "";
    PiecePtr p = board->DebugSetPiece(c.u, c.v, std::string_view(c.key));
    EXPECT_TRUE(board->IsDebugging) << "debugging even when nothing was put";
    EXPECT_EQ(p != nullptr, c.made);
    if (c.made) {
      // Compares pointers, not just keys: the returned piece must be the very one that stands on
      // the layer.
      EXPECT_EQ(board->LayerMain().GetPiece(c.u, c.v), p.get());
      EXPECT_EQ(p->TypeId(), c.key);
    } else if (!before.empty()) {
      EXPECT_EQ(At(LayerId::Main, c.u, c.v), before);
    }
  }
  board->IsDebugging = false;
  // An integer third argument selects the overload by library index, which has the same range
  // check.
  EXPECT_EQ(board->DebugSetPiece(-3, 2, 0), nullptr);
  EXPECT_TRUE(board->IsDebugging);
}

// First runs the tools with no cell under the pointer, where they change nothing but IsDebugging.
// Then all of them work on (5,6), and the last steps use a cell off the board.
TEST_F(DebugToolsTest, PointerToolsWorkOnTheCellUnderThePointer) {
  Put("Apple", 5, 6);
  host->Mouse = std::nullopt;
  board->DebugSetWrapOnMouseLocation(Infos::PieceWrapType::Ice);
  board->DebugSetSmallOnMouseLocation();
  board->DebugSetLockOnMouseLocation(2);
  board->DebugSetAreaOnMouseLocation();
  EXPECT_EQ(board->DebugSetPieceOnMouseLocation(std::string_view("Bean")), nullptr);
  // Shows that the flag is set before the tools look at the pointer.
  EXPECT_TRUE(board->IsDebugging);
  EXPECT_EQ(At(LayerId::Up, 5, 6), "-");
  EXPECT_EQ(log->Count("UpdateMyBorder()"), 0u);

  host->Mouse = Int2{5, 6};
  board->DebugSetWrapOnMouseLocation(Infos::PieceWrapType::Ice);
  EXPECT_EQ(board->LayerMain().GetPiece(5, 6)->WrapType(), Infos::PieceWrapType::Ice);
  board->DebugSetSmallOnMouseLocation();
  EXPECT_TRUE(board->LayerMain().GetPiece(5, 6)->IsSmall());
  board->DebugSetLockOnMouseLocation(2);
  EXPECT_EQ(At(LayerId::Up, 5, 6), config->GetLockKey(2));
  EXPECT_EQ(board->GetPieceOnMouseLocation(LayerId::Up)->TypeId(), config->GetLockKey(2));
  // The lock took the upper layer only, so the Apple is still found on the main layer under it.
  EXPECT_EQ(board->GetPieceOnMouseLocation(LayerId::Main)->TypeId(), "Apple");
  EXPECT_EQ(board->GetPieceOnMouseLocation(LayerId::Down), nullptr);
  EXPECT_EQ(board->GetPieceOnMouseLocation(LayerId::None), nullptr);
  EXPECT_EQ(board->DebugSetPieceOnMouseLocation(std::string_view("Bean"))->TypeId(), "Bean");

  board->DebugSetAreaOnMouseLocation();
  EXPECT_EQ(At(LayerId::Area, 5, 6), "AttackArea");
  EXPECT_EQ(log->Count("UpdateMyBorder()"), 1u);
  // The cell got its area piece from the call before, so this one returns early and the border
  // count stays at 1.
  board->DebugSetAreaOnMouseLocation();
  EXPECT_EQ(log->Count("UpdateMyBorder()"), 1u) << "a cell already in the attack area is refused";
  host->Mouse = Int2{9, 9};
  board->DebugSetLockOnMouseLocation(1);
  board->DebugSetAreaOnMouseLocation();
  EXPECT_EQ(log->Count("UpdateMyBorder()"), 1u) << "off the board is refused";
}

// Walks one list of two cells down to nothing, with the host's highlight calls checked at each
// step.
TEST_F(DebugToolsTest, TutorialTapsPassOnlyOnListedCells) {
  EXPECT_TRUE(board->TestTutorialClickAt(0, 0, true)) << "no positions: every tap passes";
  EXPECT_TRUE(board->TestTutorialClickAt(-5, 40, false));
  board->SetTutorialPositions({Int2{2, 3}, Int2{4, 5}});
  struct Case {
    std::int32_t u, v;
    bool removeHint, passes, removed;
    std::vector<Int2> left;
  };
  // The order of the rows matters, as each uses the list left by the one before. (4,5) passes
  // without being removed, then passes and is removed, then fails. Removing (2,3) empties the
  // list, so the unlisted (7,7) passes, and the host gets no call for it.
  const Case cases[] = {
      {0, 0, true, false, false, {{2, 3}, {4, 5}}},
      {4, 5, false, true, false, {{2, 3}, {4, 5}}},
      {4, 5, true, true, true, {{2, 3}}},
      {4, 5, true, false, false, {{2, 3}}},
      {2, 3, true, true, true, {}},
      {7, 7, true, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.u) + ":" + std::to_string(c.v));
    log->Clear();
    EXPECT_EQ(board->TestTutorialClickAt(c.u, c.v, c.removeHint), c.passes);
    EXPECT_EQ(board->TutorialPositions(), c.left);
    EXPECT_EQ(log->Calls, c.removed ? std::vector<std::string>{"TutorialRemoveHighlightPosition(" +
                                                               std::to_string(c.u) + "," + std::to_string(c.v) + ")"}
                                    : std::vector<std::string>{});
  }
}

// Follows the list and PieceMoveDisabled through refused and accepted highlights.
TEST_F(DebugToolsTest, HighlightsSetTheTapRestriction) {
  Put("Apple", 1, 1);
  Put("Bean", 1, 2);
  // An old restriction to start with, so that the refused drag below can be seen to clear it.
  board->SetTutorialPositions({Int2{6, 6}});

  board->HighlightPieceDrag(UVPosition(1, 1), UVPosition(3, 3), LayerId::Main);
  EXPECT_TRUE(board->TutorialPositions().empty()) << "a drag to an empty cell only clears";
  EXPECT_FALSE(board->Config.PieceMoveDisabled);
  EXPECT_EQ(log->Count("TutorialShowPieceDrag("), 0u);

  // Here the layer is missing, whereas above it was the target piece; either way moves stay
  // enabled.
  board->HighlightPieceDrag(UVPosition(1, 1), UVPosition(1, 2), LayerId::None);
  EXPECT_FALSE(board->Config.PieceMoveDisabled) << "no such layer";

  board->HighlightPieceDrag(UVPosition(1, 1), UVPosition(1, 2), LayerId::Main);
  EXPECT_EQ(board->TutorialPositions(), (std::vector<Int2>{{1, 1}, {1, 2}}));
  EXPECT_TRUE(board->Config.PieceMoveDisabled);
  EXPECT_EQ(log->Count("TutorialShowPieceDrag(Apple@1:1,Bean@1:2)"), 1u);

  // Reset so that the next check shows whether the refused call would set it again.
  board->Config.PieceMoveDisabled = false;
  board->HighlightPieces({UVPosition(0, 0), UVPosition(2, 5)}, LayerId::None, true);
  EXPECT_EQ(board->TutorialPositions().size(), 2u) << "an unknown layer changes nothing";
  EXPECT_FALSE(board->Config.PieceMoveDisabled);
  // No piece was put on this layer: HighlightPieces needs the layer, not pieces on the cells. The
  // positions keep their given order, (2,5) before (0,0), in the list and in the host's call.
  board->HighlightPieces({UVPosition(2, 5), UVPosition(0, 0)}, LayerId::Down, true);
  EXPECT_EQ(board->TutorialPositions(), (std::vector<Int2>{{2, 5}, {0, 0}}));
  EXPECT_TRUE(board->Config.PieceMoveDisabled);
  EXPECT_EQ(log->Count("TutorialHighLightPieces(2:5 0:0,2,true)"), 1u);

  board->Config.PieceMoveDisabled = false;
  board->HighlightPiecesByTypeId("Apple", LayerId::Main, 3);
  // Highlighting by type lists no cells, so the two positions from before are gone and only the
  // disabled moves remain.
  EXPECT_TRUE(board->TutorialPositions().empty());
  EXPECT_TRUE(board->Config.PieceMoveDisabled);
  EXPECT_EQ(log->Count("TutortialShowPiecesByTypeId(Apple,1,3)"), 1u);

  board->LockDishPosition(4, 2);
  // Must hold before the optional is dereferenced on the next line.
  ASSERT_TRUE(board->TutorialLockedDishPosition.has_value());
  EXPECT_EQ(*board->TutorialLockedDishPosition, (Int2{4, 2}));
  board->UnlockDishPosition();
  EXPECT_FALSE(board->TutorialLockedDishPosition.has_value());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
