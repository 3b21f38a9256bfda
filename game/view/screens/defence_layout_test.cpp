// Whether the defence layout counts as changed.
#include "game/view/screens/defence_layout.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Vavovi::Game {
namespace {

TEST(DefenceLayout, ModifiedWhenRequiredMovedOrOutnumberingTheRecordedCells) {
  // Each case is compared with these two cells. The "swapped" row holds the same cells in the
  // other order and shows that the index counts, not just the set of cells.
  const std::vector<DefenceCell> recorded = {{1, 2}, {3, 4}};
  struct Case {
    const char* name;
    bool towersRequired;
    std::vector<DefenceCell> pieces;
    bool modified;
  };
  const Case cases[] = {
      {"as recorded", false, {{1, 2}, {3, 4}}, false},
      {"fewer, unmoved", false, {{1, 2}}, false},
      {"one moved by V", false, {{1, 2}, {3, 5}}, true},
      {"one moved by U", false, {{0, 2}, {3, 4}}, true},
      {"swapped", false, {{3, 4}, {1, 2}}, true},
      {"more pieces than cells", false, {{1, 2}, {3, 4}, {5, 6}}, true},
      {"towers required", true, {{1, 2}, {3, 4}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DefenseTowersModified(c.towersRequired, c.pieces, recorded), c.modified);
  }
}

}  // namespace
}  // namespace Vavovi::Game

// The defence editor on a board of the sample level.
#include "game/board/board_layer.h"
#include "game/board/dudod_tile.h"
#include "game/view/screens/settlements/settlement_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

// Stands in for the screen's looks by writing each hook call down in order. The cell is turned
// into text at the time of the call, so later moves of the piece do not change the entry.
class RecordingEditor final : public DefenseSetupComponent {
public:
  std::vector<std::string> Looks;
  std::vector<std::int32_t> Towers;

protected:
  void ShowMoveFocus(DudodPiece& p) override { Looks.push_back("show " + Cell(p)); }
  void HideFocus(DudodPiece& p) override { Looks.push_back("hide " + Cell(p)); }
  void UpdateTowerText(std::int32_t n) override { Towers.push_back(n); }

public:
  static std::string Cell(const DudodPiece& p) { return std::to_string(p.U()) + "," + std::to_string(p.V()); }
};

class DefenceEditor : public SettlementTest {
public:
  void SetUp() override {
    SettlementTest::SetUp();
    // With no stored towers, the scan after the tower step finds the same pieces as the one before
    // it, so the layout starts as unmodified.
    Play(Model::GameModeEnum::Level)->Towers.clear();
    // Three foods of the level's own list (its first) on an otherwise empty
    // map: (5, 0), (2, 1) and (6, 1), written out of scan order on purpose.
    auto layout = std::make_shared<Infos::LevelInfo>(*level);
    // A token's index is V * 8 + U: 14 is (6, 1), 5 is (5, 0) and 10 is (2, 1). The scan must
    // return them as 5, 10, 14.
    std::vector<std::string> tokens(64, "E");
    tokens[1 * 8 + 6] = "Num1";
    tokens[0 * 8 + 5] = "Num1";
    tokens[1 * 8 + 2] = "Num1";
    layout->LayerMain.clear();
    for (const auto& t : tokens) layout->LayerMain += (layout->LayerMain.empty() ? "" : ",") + t;
    board->SetPlayingLevel(layout);
    editor.InitializeDefenseSetup(*board);
  }
  // The editable pieces' cells in the list's order.
  std::vector<DefenceCell> Cells() const {
    std::vector<DefenceCell> out;
    for (const auto& p : editor.GetEditablePieces()) out.emplace_back(p->U(), p->V());
    return out;
  }
  RecordingEditor editor;
};

TEST_F(DefenceEditor, TheScanGoesRowByRowAndFocusesTheFirstPiece) {
  const auto cells = Cells();
  EXPECT_EQ(cells, (std::vector<DefenceCell>{{5, 0}, {2, 1}, {6, 1}})) << "row by row, V outermost";
  EXPECT_EQ(editor._originPositions, cells);
  // States the order as a rule for neighbours, apart from the exact cells above: V never falls,
  // and within a row U does not fall either.
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const auto& a = cells[i - 1];
    const auto& b = cells[i];
    EXPECT_TRUE(a.second < b.second || (a.second == b.second && a.first <= b.first)) << i << ": V outermost";
  }
  // A single "show" and no "hide", because nothing was focused before the first initialisation.
  EXPECT_EQ(editor.Looks, (std::vector<std::string>{"show " + RecordingEditor::Cell(*editor._focusingPiece)}));
  EXPECT_EQ(editor._focusingPiece, editor.GetEditablePieces().front());
  EXPECT_EQ(editor.Towers.size(), 1u);
  EXPECT_FALSE(editor.GetDefenseTowersModified());
  EXPECT_FALSE(editor.IsDirty());
}

// The steps build on each other: the first piece starts at a = (5, 0) and the second at b = (2,
// 1), and each later step begins with the layout the previous one left.
TEST_F(DefenceEditor, DraggingSwapsWithAnEditablePieceOrMovesToAnEmptyCell) {
  const auto pieces = editor.GetEditablePieces();
  ASSERT_GE(pieces.size(), 2u);
  const auto first = pieces[0], second = pieces[1];
  const DefenceCell a{first->U(), first->V()}, b{second->U(), second->V()};

  // A press outside the board or with a dialog open changes nothing.
  editor.PointerDown(std::nullopt, false);
  editor.PointerDown(b, true);
  EXPECT_EQ(editor._focusingPiece, first);
  editor.PointerMove(b, true);
  EXPECT_FALSE(editor.IsDirty());

  // Over its own cell: dirty, nothing moves.
  editor.PointerMove(a, false);
  // The drag makes the layout dirty although the piece stays; the two calls with a dialog open or
  // no cell did not.
  EXPECT_TRUE(editor.IsDirty());
  EXPECT_EQ(RecordingEditor::Cell(*first), std::to_string(a.first) + "," + std::to_string(a.second));

  // Onto the other piece: the two swap. The dragged one lands at once, the
  // other slides to its old cell in 0.1 s, OutQuad.
  BoardLayer* layer = board->GetLayer(first->Layer());
  // Writes a cell's position as text through a stream, so that it can be matched against the calls
  // in the view's log.
  auto at = [&](DefenceCell c) {
    const Engine::Vector3 p = layer->GetPiecePosition(c.first, c.second);
    std::ostringstream s;
    s << p.x << "," << p.y << "," << p.z;
    return s.str();
  };
  // Cleared so that the counts below see only the calls made by the swap.
  view->Log->Clear();
  editor.PointerMove(b, false);
  EXPECT_EQ(layer->GetPieceShared(b.first, b.second), first);
  EXPECT_EQ(layer->GetPieceShared(a.first, a.second), second);
  EXPECT_TRUE(editor.GetDefenseTowersModified());
  EXPECT_EQ(view->Log->Count("SetLocalPosition(" + at(b) + ")"), 1u) << "the dragged piece lands at once";
  // No slide may be logged towards b: the dragged piece is set there directly, and only its
  // partner is animated.
  EXPECT_EQ(view->Log->Count("MoveLocal(" + at(b)), 0u);
  EXPECT_EQ(view->Log->Count("MoveLocal(" + at(a) + ",0.1," + std::to_string(static_cast<int>(Engine::Ease::OutQuad)) +
                             ",0)"),
            1u)
      << "the other slides in 0.1 s";

  // Onto an empty cell: the piece moves there.
  std::optional<DefenceCell> empty;
  // Takes the first free cell, row by row. On this map that is (0, 0), as row 0 holds a piece only
  // in column 5, before and after the swap.
  for (std::int32_t v = 0; v < layer->SizeV() && !empty; ++v)
    for (std::int32_t u = 0; u < layer->SizeU() && !empty; ++u)
      if (!layer->GetPiece(u, v)) empty = DefenceCell{u, v};
  if (empty) {
    view->Log->Clear();
    editor.PointerMove(*empty, false);
    EXPECT_EQ(view->Log->Count("MoveLocal(" + at(*empty) + ",0.1," +
                               std::to_string(static_cast<int>(Engine::Ease::OutQuad)) + ",0)"),
              1u)
        << "onto an empty cell it slides in 0.1 s";
    EXPECT_EQ(layer->GetPieceShared(empty->first, empty->second), first);
    // Nothing takes the dragged piece's place when the target was empty, so the cell it left is
    // now free.
    EXPECT_EQ(layer->GetPiece(b.first, b.second), nullptr);
  }

  // A press on the other piece focuses it.
  editor.Looks.clear();
  // Since the swap the second piece stands at a, so this press moves the focus from the first
  // piece to it: one "hide", then one "show".
  editor.PointerDown(a, false);
  EXPECT_EQ(editor._focusingPiece, second);
  ASSERT_EQ(editor.Looks.size(), 2u);
  EXPECT_EQ(editor.Looks[0].rfind("hide ", 0), 0u);
  editor.OnDestroy();
  EXPECT_EQ(editor._focusingPiece, nullptr);
}

// Drags first, so that the second initialisation has a changed layout to undo. The lists must be
// emptied before they are filled again: cells added to the old record would make it longer than
// the piece list, and the last comparison would fail.
TEST_F(DefenceEditor, InitialisingAgainRecordsTheLayoutAfresh) {
  const auto pieces = editor.GetEditablePieces();
  ASSERT_GE(pieces.size(), 2u);
  editor.PointerMove(DefenceCell{pieces[1]->U(), pieces[1]->V()}, false);
  EXPECT_TRUE(editor.GetDefenseTowersModified());
  editor.InitializeDefenseSetup(*board);
  EXPECT_FALSE(editor.GetDefenseTowersModified());
  EXPECT_EQ(editor._originPositions, Cells());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
