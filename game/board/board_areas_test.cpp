/*
 * Checks what the area and crystal operations change on the layers, and which effect calls they
 * make in which order. Each case puts pieces down by key, runs operations on the fixture's board
 * and compares the layer's keys with the recorded calls. Effects and pops share the list
 * ops->Calls, while piece views write to view->Log. Both keep growing, so they are cleared between
 * steps. One case runs with the area option off, the others with it on.
 */
#include "game/board/board_areas.h"

#include <gtest/gtest.h>

#include "testing/board/areas_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::AreaModes;
using Model::PlayerSides;
using Model::SkillOpenAreaMode;

// Shared base for the cases that need areas to open; it only adds the option to the sample rules.
class AttackAreaTest : public AreasTest {
protected:
  // Without this entry the option stays off, which is what AttackAreaOffTest relies on.
  std::string_view ConfigExtra() const override {
    return "<OptionCanCreateAttackArea>True</OptionCanCreateAttackArea>";
  }
  // An empty cell reads as ".".
  std::string Area(std::int32_t u, std::int32_t v) const { return KeyAt(board->LayerArea(), u, v); }
  // Counts by key over the 8 x 8 grid, so swap, drag and line areas are not included.
  std::int32_t AttackCells() const {
    std::int32_t n = 0;
    for (std::int32_t u = 0; u < 8; ++u)
      for (std::int32_t v = 0; v < 8; ++v) n += Area(u, v) == "AttackArea" ? 1 : 0;
    return n;
  }
};

// Adds nothing to the sample rules, so CreateAttackArea is refused by the option alone.
class AttackAreaOffTest : public AreasTest {};

// Calls the per-cell step directly, so neither the option nor the redraw takes part, and no
// expected list holds UpdateMyBorder().
TEST_F(AttackAreaTest, PerCellOpeningStep) {
  struct Case {
    const char* name;
    const char* areaKey;  // on the Area layer at (2, 2), or null
    const char* downKey;  // on the Down layer at (2, 2), or null
    bool mustNoDefendArea, forceCreate;
    bool result;
    const char* after;  // the Area layer's key afterwards
    // The whole list in order: an extra or misplaced call fails just as a missing one does.
    std::vector<std::string> calls;
  };
  // The must-not-defend rows show that an empty Area cell already counts as defend ground: the
  // flag refuses it, passes an attack cell, and is overruled by forceCreate. In the OpenPop row
  // the pop is recorded before the opening effect.
  const Case cases[] = {
      {"empty cell opens", nullptr, nullptr, false, false, true, "AttackArea", {"CreateAttackAreaEffect(2,2)"}},
      {"an attack cell is confirmed unchanged", "AttackArea", nullptr, false, false, true, "AttackArea", {}},
      {"a defend-area piece gives way", "DefendArea", nullptr, false, false, true, "AttackArea",
       {"ScaleInPop(DefendArea,true,0)", "CreateAttackAreaEffect(2,2)"}},
      {"a swap area stays", "SpecialSwapArea", nullptr, false, false, false, "SpecialSwapArea", {}},
      {"a drag area stays", "SpecialDragArea", nullptr, false, false, false, "SpecialDragArea", {}},
      {"a line area stays", "SpecialLineArea", nullptr, false, false, false, "SpecialLineArea", {}},
      {"must-not-defend refuses a defend cell", nullptr, nullptr, true, false, false, ".", {}},
      {"must-not-defend confirms an attack cell", "AttackArea", nullptr, true, false, true, "AttackArea", {}},
      {"forced past must-not-defend", nullptr, nullptr, true, true, true, "AttackArea",
       {"CreateAttackAreaEffect(2,2)"}},
      {"a Down piece that pops on opening", nullptr, "OpenPop", false, false, true, "AttackArea",
       {"PopPiece(OpenPop@2,2,1,1)", "CreateAttackAreaEffect(2,2)"}},
      // The closed mark stands on the Down layer; the opening step looks for
      // it on the Area layer, so it opens (kept as the board writes it).
      {"a closed cell of the Down layer", nullptr, "ClosedArea", false, false, true, "AttackArea",
       {"CreateAttackAreaEffect(2,2)"}},
  };
  // The cases share one board, so both layers and the call list are cleared first; a piece left at
  // (2, 2) would decide the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerArea().Clear();
    board->LayerDown().Clear();
    if (c.areaKey) Put(c.areaKey, 2, 2);
    if (c.downKey) Put(c.downKey, 2, 2);
    ops->Calls.clear();
    EXPECT_EQ(board->InternalCreateAttackArea(2, 2, c.mustNoDefendArea, c.forceCreate), c.result);
    EXPECT_EQ(Area(2, 2), c.after);
    EXPECT_EQ(ops->Calls, c.calls);
  }
  // Both cells lie one step past the 0 to 7 range, and forceCreate does not lift the bounds.
  EXPECT_FALSE(board->InternalCreateAttackArea(-1, 0, false, true));
  EXPECT_FALSE(board->InternalCreateAttackArea(0, 8, false, true));
}

// Here the pop takes effect on the layer instead of only being recorded, and (1, 1) stops being
// defend ground while the untouched (0, 0) remains so.
TEST_F(AttackAreaTest, APoppingDownPieceIsGoneAfterOpening) {
  Put("OpenPop", 1, 1);
  EXPECT_TRUE(board->InternalCreateAttackArea(1, 1, false, false));
  EXPECT_EQ(KeyAt(board->LayerDown(), 1, 1), ".");
  EXPECT_TRUE(board->GetIsInDefendArea(0, 0));
  EXPECT_FALSE(board->GetIsInDefendArea(1, 1));
}

TEST_F(AttackAreaTest, NeighbourhoodsTryEveryCellInOrderAndRedrawOnce) {
  // The corner loses two of its five cells to the grid's edge, leaving three effects and one
  // redraw.
  EXPECT_TRUE(board->CreateAttackArea(0, 0, SkillOpenAreaMode::Sibling4, false, false));
  // Self, above (off), right, below, left (off).
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"CreateAttackAreaEffect(0,0)", "CreateAttackAreaEffect(1,0)",
                                                  "CreateAttackAreaEffect(0,1)", "UpdateMyBorder()"}));
  ops->Calls.clear();
  // The block round (5, 5) spans 4 to 6 both ways, so all nine cells lie inside the grid and the
  // first three calls show the order: self, above, above right.
  EXPECT_TRUE(board->CreateAttackArea(5, 5, SkillOpenAreaMode::Sibling8, false, false));
  EXPECT_EQ(ops->Count("CreateAttackAreaEffect"), 9u);
  EXPECT_EQ(ops->Calls.front(), "CreateAttackAreaEffect(5,5)");
  EXPECT_EQ(ops->Calls[1], "CreateAttackAreaEffect(5,4)");
  EXPECT_EQ(ops->Calls[2], "CreateAttackAreaEffect(6,4)");
  // Three cells from the corner and nine from the block, which do not overlap: 3 + 9 = 12.
  EXPECT_EQ(AttackCells(), 12);
  // Opening what is open already opens nothing new but still answers true.
  ops->Calls.clear();
  EXPECT_TRUE(board->CeeateAttackAreaSibling4(0, 0, false, false));
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"UpdateMyBorder()"}));
}

// The same cell (4, 4) is refused by the one-cell form and opened by the neighbourhood form, so
// the difference can only come from the outside mark.
TEST_F(AttackAreaTest, OneCellFormRedrawsAndRespectsTheOutsideMark) {
  EXPECT_TRUE(board->CreateAttackArea(3, 3, SkillOpenAreaMode::One, false, false));
  EXPECT_EQ(ops->Calls.back(), "UpdateMyBorder()");
  Put("OutMark", 4, 4);
  EXPECT_FALSE(board->CreateAttackArea(4, 4, false, false));
  EXPECT_EQ(Area(4, 4), ".");
  // The neighbourhood forms do not consult the mark.
  EXPECT_TRUE(board->CeeateAttackAreaSibling4(4, 4, false, false));
  EXPECT_EQ(Area(4, 4), "AttackArea");
  // None and the unlisted value 9 both fall to the default branch of the mode switch.
  EXPECT_FALSE(board->CreateAttackArea(1, 1, SkillOpenAreaMode::None, false, false));
  EXPECT_FALSE(board->CreateAttackArea(1, 1, static_cast<SkillOpenAreaMode>(9), false, false));
}

// Win and Lose must each stop opening and closing alike, in the mode form as well as the direct
// ones.
TEST_F(AttackAreaTest, RefusedWithAGameResultOrTheScriptSwitch) {
  for (GameResults result : {GameResults::Win, GameResults::Lose}) {
    board->SetGameResult(result);
    EXPECT_FALSE(board->CreateAttackArea(2, 2, SkillOpenAreaMode::One, false, false));
    EXPECT_FALSE(board->CeeateAttackAreaSibling4(2, 2, false, false));
    EXPECT_FALSE(board->CeeateAttackAreaSibling8(2, 2, false, false));
    EXPECT_FALSE(board->RemoveAttackArea(2, 2, SkillOpenAreaMode::Sibling4));
    EXPECT_FALSE(board->RemoveAttackAreaSibling8(2, 2));
    EXPECT_FALSE(board->RemoveAttackArea(2, 2));
  }
  // The result goes back to None first, so the refusals that follow can come only from the script
  // switch.
  board->SetGameResult(GameResults::None);
  board->Config.SetCanMakeMoveArea(false);
  EXPECT_FALSE(board->CeeateAttackAreaSibling8(2, 2, false, false));
  EXPECT_FALSE(board->RemoveAttackAreaSibling4(2, 2));
  // A refusal must leave no trace: no cell opened, and not even a border redraw recorded.
  EXPECT_EQ(AttackCells(), 0);
  EXPECT_TRUE(ops->Calls.empty());
}

TEST_F(AttackAreaOffTest, WithoutTheOptionNothingOpensButCellsStillClose) {
  // forceCreate is true here and still opens nothing, because the option is tested before the cell
  // is looked at.
  EXPECT_FALSE(board->CreateAttackArea(2, 2, SkillOpenAreaMode::One, false, true));
  EXPECT_FALSE(board->CeeateAttackAreaSibling8(2, 2, false, true));
  EXPECT_EQ(KeyAt(board->LayerArea(), 2, 2), ".");
  Put("SpecialSwapArea", 2, 2);
  // (2, 2) is the first cell of its own neighbourhood, so the swap area is taken away although
  // areas cannot be opened in this game.
  EXPECT_TRUE(board->RemoveAttackArea(2, 2, SkillOpenAreaMode::Sibling4));
  EXPECT_EQ(KeyAt(board->LayerArea(), 2, 2), ".");
}

TEST_F(AttackAreaTest, PerCellClosingStep) {
  struct Case {
    const char* name;
    const char* areaKey;
    std::int32_t u, v;
    bool result;
    const char* after;
    std::vector<std::string> calls;
  };
  // The answer says whether the cell lies inside the grid, not whether a piece went: the empty
  // cell and the attack cell give true with an empty call list.
  const Case cases[] = {
      {"nothing to close still answers true", nullptr, 2, 2, true, ".", {}},
      {"off the grid", nullptr, 8, 2, false, ".", {}},
      {"a swap area is taken away", "SpecialSwapArea", 2, 2, true, ".",
       {"ScaleInPop(SpecialSwapArea,true,0)", "CreateDefendAreaEffect(2,2)"}},
      // Both area kinds of the sample rules have the special type DefendArea,
      // which the closing step leaves alone.
      {"the attack-area kind of the sample stays", "AttackArea", 2, 2, true, "AttackArea", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerArea().Clear();
    if (c.areaKey) Put(c.areaKey, c.u, c.v);
    ops->Calls.clear();
    EXPECT_EQ(board->InternalRemoveAttackArea(c.u, c.v), c.result);
    // Reads (2, 2) for the off-grid case at (8, 2) as well, where it shows that no other cell was
    // touched.
    EXPECT_EQ(Area(2, 2), c.after);
    EXPECT_EQ(ops->Calls, c.calls);
  }
}

TEST_F(AttackAreaTest, NeighbourhoodRemovalRedrawsWhenACellInsideTheGridAnswered) {
  // Nothing stands on the Area layer, yet the three cells inside the grid answer true and that
  // alone brings the redraw.
  EXPECT_TRUE(board->RemoveAttackAreaSibling4(0, 0));
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"UpdateMyBorder()"}));
  ops->Calls.clear();
  // (7, 7) is the last cell of the grid and redraws; (8, 8) and the None mode do not, which leaves
  // exactly one call for the three lines.
  EXPECT_TRUE(board->RemoveAttackArea(7, 7));
  EXPECT_FALSE(board->RemoveAttackArea(8, 8));
  EXPECT_FALSE(board->RemoveAttackArea(1, 1, SkillOpenAreaMode::None));
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"UpdateMyBorder()"}));
}

// Swap areas have another key and must survive the sweep.
TEST_F(AttackAreaTest, RemoveAllTakesEveryAttackCellAndRedrawsOnce) {
  Put("AttackArea", 0, 3);
  Put("AttackArea", 5, 1);
  Put("SpecialSwapArea", 4, 4);
  board->RemoveAllAttackArea();
  EXPECT_EQ(AttackCells(), 0);
  EXPECT_EQ(Area(4, 4), "SpecialSwapArea");
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"UpdateMyBorder()"}));
  ops->Calls.clear();
  // With no attack cell left the second sweep finds nothing, so it must not redraw.
  board->RemoveAllAttackArea();
  EXPECT_TRUE(ops->Calls.empty());
}

TEST_F(AttackAreaTest, AreaModeOfASide) {
  EXPECT_EQ(board->GetAreaMode(PlayerSides::MySide, true), AreaModes::Attack);
  EXPECT_EQ(board->GetAreaMode(PlayerSides::MySide, false), AreaModes::AttackThenDefend);
  EXPECT_EQ(board->GetAreaMode(PlayerSides::DefenderSide, true), AreaModes::Defend);
  EXPECT_EQ(board->GetAreaMode(PlayerSides::DefenderSide, false), AreaModes::DefendThenTop);
}

TEST_F(AttackAreaTest, ClosedCellsAreReadFromTheDownLayer) {
  Put("ClosedArea", 3, 7);
  EXPECT_TRUE(board->GetIsAreaClosed(3, 7));
  EXPECT_FALSE(board->GetIsAreaClosed(2, 7));
  // A cell off the grid reads as not closed instead of failing.
  EXPECT_FALSE(board->GetIsAreaClosed(-1, 7));
}

TEST_F(AttackAreaTest, FillFoodOnEmptyAreaFillsOpenCellsOnly) {
  // The rows are laid from the top, with "." for an empty cell. They cover rows 0 to 2 and leave
  // (1, 1) and (7, 2) open, with everything below empty.
  Layout(R"(
    A A A A A A A A
    A . A A A A A A
    A A A A A A A .
  )");
  // Tile blocks (1, 1) from the Down layer, so that gap must stay while (7, 2) is filled.
  Put("Tile", 1, 1);
  board->FillFoodOnEmptyArea();
  EXPECT_EQ(KeyAt(board->LayerMain(), 1, 1), ".");
  EXPECT_NE(KeyAt(board->LayerMain(), 7, 2), ".");
  EXPECT_NE(KeyAt(board->LayerMain(), 0, 7), ".");
  std::int32_t empty = 0;
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 0; v < 8; ++v) empty += board->LayerMain().GetPiece(u, v) ? 0 : 1;
  // Of 64 cells, 22 are laid out and 41 get filled, which leaves the blocked one.
  EXPECT_EQ(empty, 1);
  // Without a playing level nothing is made.
  board->LayerMain().Clear();
  board->SetPlayingLevel(nullptr);
  board->FillFoodOnEmptyArea();
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
}

// The drag area at (0, 5) comes before the attack area at (1, 0) because the walk takes column u =
// 0 first. The second piece therefore gets the delay 0.04.
TEST_F(AttackAreaTest, AreaDisplaySwitchesWalkColumnsWithGrowingDelays) {
  Put("AttackArea", 1, 0);
  Put("SpecialDragArea", 0, 5);
  view->Log->Clear();
  board->SetAreaVisible(true, true);
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"SetActive(SpecialDragArea@0,5,true)", "SetActive(AttackArea@1,0,true)"}));
  EXPECT_EQ(view->Log->Calls, (std::vector<std::string>{"ScaleEnterEffect(0.3,0)", "ScaleEnterEffect(0.3,0.04)"}));
  ops->Calls.clear();
  view->Log->Clear();
  // With animate false the pieces are still switched off, but the views receive no scale call.
  board->SetAreaVisible(false, false);
  EXPECT_EQ(ops->Count("SetActive"), 2u);
  EXPECT_TRUE(view->Log->Calls.empty());
  ops->Calls.clear();
  board->SetAreaScaleRepeatedly(true);
  board->SetAreaScaleRepeatedly(false);
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"ScaleUpDownRepeatedly(SpecialDragArea@0,5,0.8,0.3,0)",
                                                  "ScaleUpDownRepeatedly(AttackArea@1,0,0.8,0.3,0.04)",
                                                  "ScaleToOrigin(SpecialDragArea@0,5,0.3)",
                                                  "ScaleToOrigin(AttackArea@1,0,0.3)"}));
}

// SpecialCrystal is the red kind here and BlueGem the blue one. Red goes from 2 to 1 to 0, and
// only the last step may open the red locks.
TEST_F(AttackAreaTest, TheLastCrystalOfAColourOpensItsLocks) {
  using Infos::CrystalColor;
  PiecePtr red1 = Put("SpecialCrystal", 0, 0);
  Put("SpecialCrystal", 1, 0);
  Put("BlueGem", 2, 0);
  Put("SpecialCrystalLock", 4, 4);
  Put("SpecialCrystalLock", 5, 5);
  Put("BlueGemLock", 6, 6);
  EXPECT_EQ(board->CountCrystal(CrystalColor::Red), 2);
  EXPECT_EQ(board->CountCrystal(CrystalColor::None), 0);
  board->DestroyPiece(red1);
  board->HandleCrystalActivated(CrystalColor::Red);
  // One red crystal is still on Main, so the locks hold and no event has fired.
  EXPECT_EQ(KeyAt(board->LayerUp(), 4, 4), "SpecialCrystalLock");
  EXPECT_TRUE(ops->Calls.empty());
  board->LayerMain().DestroyPiece(1, 0);
  board->HandleCrystalActivated(CrystalColor::Red);
  EXPECT_EQ(KeyAt(board->LayerUp(), 4, 4), ".");
  EXPECT_EQ(KeyAt(board->LayerUp(), 5, 5), ".");
  // The blue lock stays because locks are matched by colour.
  EXPECT_EQ(KeyAt(board->LayerUp(), 6, 6), "BlueGemLock");
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"DoControllerEvent(Vavovi.Functions.RedCrystalUnlocked)"}));
  // The event fires with no lock left; None never unlocks anything.
  ops->Calls.clear();
  board->HandleCrystalActivated(CrystalColor::Red);
  board->HandleCrystalActivated(CrystalColor::None);
  board->DestroyCrystalLock(CrystalColor::None);
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"DoControllerEvent(Vavovi.Functions.RedCrystalUnlocked)"}));
  ops->Calls.clear();
  // DestroyCrystalLock asks for no count, and yellow has neither crystal nor lock here, yet its
  // event fires.
  board->DestroyCrystalLock(CrystalColor::Yellow);
  EXPECT_EQ(ops->Calls, (std::vector<std::string>{"DoControllerEvent(Vavovi.Functions.YellowCrystalUnlocked)"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
