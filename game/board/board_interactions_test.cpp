/*
 * Drives the board's swap, limited-piece, collecting and tap rules against a recording host. Rows
 * lays out pieces by character, the test calls the board directly in place of the turn machine,
 * and host->Calls gives the host calls in order, so a missing, extra or misplaced call fails the
 * comparison. The host is scripted through its fields: GoalTypes for what the goal accepts,
 * StickTypes for the stick, Idle for the turn state. Table tests that run SetUp and TearDown
 * themselves do so to start each case from a fresh board.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "game/board/board_interactions.h"
#include "game/board/tile_logic.h"
#include "game/rules/board_kinds.h"
#include "testing/board/moves_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::LayerId;
using Infos::SpawnLibraryType;
using Strings = std::vector<std::string>;

// Counts the notices a piece's behaviours receive.
class NoticeCounter final : public DudodPieceLogic {
public:
  int Clicks = 0;
  int Pops = 0;
  void OnClickInteraction(DudodBoard&) override { ++Clicks; }
  void OnPiecePopped(DudodBoard&) override { ++Pops; }
};

class SwapStatesTest : public MovesBoardTest {};

// One swap of (0,0) with (1,0): the rows before it, the rules in force, whether it stands, the
// first four cells after it and the exact host calls.
struct SwapCase {
  const char* name;
  Strings rows;
  bool freeByHp;
  bool moveDish;
  bool floatMoved;
  bool expected;
  std::string row0After;
  Strings calls;
};

TEST_F(SwapStatesTest, TheSwapStandsOnlyWhenItMatchesOrIsPaidFor) {
  // In the first case abaa becomes baaa, a run of three at columns 1 to 3. abcd becomes bacd
  // without a run, so it goes back unless the ability pays. In the last case babb becomes abbb and
  // the floating b is part of the run, so no PopPiece call is expected.
  const std::vector<SwapCase> cases = {
      {"match", {"abaa"}, false, false, false, true, "baaa", {}},
      {"no match swaps back", {"abcd"}, false, false, false, false, "abcd", {}},
      {"free swap without a match costs buff hit points", {"abcd"}, true, false, false, true, "bacd",
       {"HandleReduceBuffHp(SwapPieceFreeByHp)"}},
      {"free swap with a match is free", {"abaa"}, true, false, false, true, "baaa",
       {"ShowAbilityOrigin(SwapPieceFreeByHp)"}},
      {"two energy pieces always stand", {"rrcd"}, false, false, false, true, "rrcd",
       {"QueueEnergyPiece(0,0,null)", "QueueEnergyPiece(1,0,null)"}},
      {"a moved floating dish pops", {"abcd"}, false, true, true, true, "b.cd",
       {"PopPiece(Move_A)", "PlayComboSound"}},
      {"a moved floating dish in a match is taken by it", {"babb"}, false, true, true, true, "abbb", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp and will run TearDown after the body, so both have to bear
    // repeated calls.
    SetUp();
    Rows(c.rows);
    Ability().Attack_SwapPieceFreeByHp = c.freeByHp;
    Ability().Attack_MoveDish = c.moveDish;
    if (c.floatMoved) board->LayerMain().GetPiece(0, 0)->StartFloating();
    const AreaSwapInfo info{0, 0, 1, 0};
    // Held here, so the marks can still be read after a pop has taken a piece off the board.
    PiecePtr a = board->LayerMain().GetPieceShared(0, 0);
    PiecePtr b = board->LayerMain().GetPieceShared(1, 0);
    board->DoAreaSwap_StateBegin(info);
    EXPECT_TRUE(a->IsSwapping);
    EXPECT_TRUE(b->IsSwapping);
    EXPECT_EQ(board->LayerMain().GetPiece(1, 0), a.get());
    EXPECT_EQ(board->LayerMain().GetPiece(0, 0), b.get());
    EXPECT_EQ(board->DoAreaSwap_StateAction(info), c.expected);
    EXPECT_EQ(MainRow(0).substr(0, 4), c.row0After);
    EXPECT_FALSE(a->IsSwapping);
    EXPECT_FALSE(b->IsSwapping);
    EXPECT_EQ(host->Calls, c.calls);
    TearDown();
  }
}

TEST_F(SwapStatesTest, AnEmptySourceMovesNothingAndAnEmptyTargetFails) {
  Rows({".a"});
  board->DoAreaSwap_StateBegin({0, 0, 1, 0});
  EXPECT_EQ(MainRow(0).substr(0, 2), ".a");
  // The To cell (0,0) holds nothing, so there is no moved piece to judge.
  EXPECT_FALSE(board->DoAreaSwap_StateAction({1, 0, 0, 0}));
  // A piece moved onto an empty cell leaves its source empty.
  Rows({"a"});
  board->DoAreaSwap_StateBegin({0, 0, 0, 1});
  EXPECT_EQ(MainRow(0)[0], '.');
  EXPECT_EQ(MainRow(1)[0], 'a');
  // One piece makes no run, so it is put back; there is no displaced piece to return.
  EXPECT_FALSE(board->DoAreaSwap_StateAction({0, 0, 0, 1}));
  EXPECT_EQ(MainRow(0)[0], 'a');
}

TEST_F(SwapStatesTest, MatchPopPopsEveryRunThenRaisesTheComboOnce) {
  Rows({"aaa.bbb", "...c", "...c", "...c"});
  host->StickTypes = {"Move_B"};
  Ability().Attack_AdditionalPopPower = 2;
  Ability().Attack_BoardMatchPopStick = true;
  board->DoAreaSwap_MatchPop();
  // The power of 2 shows in each pop, while the stick answers for Move_B alone. Each score follows
  // its own pop, and the combo rises once after three runs.
  EXPECT_EQ(host->Calls, (Strings{"ShowAbilityOrigin(AdditionalPopPower)", "PopOneStep(Move_A,2)",
                                  "HandleMatchPopScore", "PopOneStep(Move_B,2)", "HandleMatchPopScore",
                                  "ShowAbilityOrigin(BoardMatchPopStick)", "StickPopBackEffect",
                                  "StickPopPieceByTypeId(Move_B)", "PopOneStep(Move_C,2)", "HandleMatchPopScore",
                                  "IncreaseCombo", "PlayComboSound"}));
}

TEST_F(SwapStatesTest, MatchPopWithoutMatchesDoesNothing) {
  Rows({"ab"});
  // Set to show that the ability is not displayed when there is nothing to pop.
  Ability().Attack_AdditionalPopPower = 2;
  board->DoAreaSwap_MatchPop();
  EXPECT_TRUE(host->Calls.empty());
}

TEST_F(SwapStatesTest, ClearAreaInfosForgetsTheMove) {
  Rows({"ab", "..", "..", "..", "..", "..", "..", ".."});
  Ability().Attack_SwapPieceAllArea = true;
  // A move has to be pending first, or the cleared state would prove nothing.
  ASSERT_TRUE(board->DoPieceMove(0, 0, 1, 0));
  board->ClearAreaInfos();
  EXPECT_FALSE(board->IsAreaPieceMoving());
  EXPECT_FALSE(board->AreaSwap());
  EXPECT_EQ(board->CurrentAreaMove(), Infos::SpecialPieceType::None);
}

class LimitedPieceTest : public MovesBoardTest {
protected:
  // The level allows two limited pieces on the board, three steps apart, requested from library A.
  void SetUp() override {
    MovesBoardTest::SetUp();
    level->LimitedPiece = "Move_Star";
    level->LimitedPieceCount = 2;
    level->LimitedPieceStepSpan = 3;
    level->LimitedPieceSpawn = SpawnLibraryType::A;
  }
  // What a new step does to the counters.
  void NewStep() {
    // Zeroed counters lift the limit of one grant per step. The recount then replaces the running
    // total with what stands on the board.
    host->Round = Model::LevelStats{};
    board->CountLimitedPiece();
    ++board->LimitedPieceStep;
  }
};

TEST_F(LimitedPieceTest, CountsTheLimitedKindOnItsLayer) {
  Rows({"*a*", "..*"});
  board->CountLimitedPiece();
  EXPECT_EQ(board->LimitedPieceCount, 3);
  level->LimitedPiece = "";
  board->CountLimitedPiece();
  EXPECT_EQ(board->LimitedPieceCount, 0);
}

TEST_F(LimitedPieceTest, OnePerStepNoneWithinTheSpanNoneAtTheCount) {
  std::vector<bool> granted;
  for (int step = 0; step < 12; ++step) {
    NewStep();
    // Two requests a step: the second is always refused.
    const bool first = board->RequestLimitedPiece(SpawnLibraryType::A) != nullptr;
    // After a grant two rules refuse this: a piece was already created this round, and the step
    // counter is back at 0.
    EXPECT_EQ(board->RequestLimitedPiece(SpawnLibraryType::A), nullptr);
    granted.push_back(first);
    // Grants come at loop steps 2 and 5, which put stars at columns 2 and 5. Different cells keep
    // both on the board, and from then on the recount gives 2 and the rest are refused.
    if (first) {
      EXPECT_EQ(board->LimitedPieceStep, 0);
      EXPECT_EQ(host->Round.RoundLimitedPieceCreated, 1);
      // The refill puts it on the board.
      Rows({std::string(static_cast<std::size_t>(step % 8), '.') + "*"});
    }
  }
  // Steps since the last: 1 2 3* 1 2 3* then two stand on the board.
  EXPECT_EQ(granted, (std::vector<bool>{false, false, true, false, false, true, false, false, false, false, false,
                                        false}));
}

TEST_F(LimitedPieceTest, RefusalsByLevelAndLibrary) {
  struct Case {
    const char* name;
    std::function<void(Infos::LevelInfo&)> edit;
    SpawnLibraryType asked;
    bool granted;
  };
  const std::vector<Case> cases = {
      {"the named library", [](Infos::LevelInfo&) {}, SpawnLibraryType::A, true},
      {"another library", [](Infos::LevelInfo&) {}, SpawnLibraryType::B, false},
      {"any library when none is named", [](Infos::LevelInfo& l) { l.LimitedPieceSpawn = SpawnLibraryType::None; },
       SpawnLibraryType::B, true},
      {"no count", [](Infos::LevelInfo& l) { l.LimitedPieceCount = 0; }, SpawnLibraryType::A, false},
      {"no limited kind", [](Infos::LevelInfo& l) { l.LimitedPiece = "NoSuchPiece"; }, SpawnLibraryType::A, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.edit(*level);
    // Meets the span of 3, so the case's edit or the library asked for decides.
    board->LimitedPieceStep = 3;
    auto info = board->RequestLimitedPiece(c.asked);
    EXPECT_EQ(info != nullptr, c.granted);
    if (info) {
      EXPECT_EQ(info->Key, "Move_Star");
    }
    // A refusal must leave both counters untouched; a grant counts the piece and restarts the
    // span.
    EXPECT_EQ(board->LimitedPieceCount, c.granted ? 1 : 0);
    EXPECT_EQ(board->LimitedPieceStep, c.granted ? 0 : 3);
    TearDown();
  }
}

TEST_F(LimitedPieceTest, TheRefillSpawnsTheLimitedPieceAtASpawnPoint) {
  board->FillRules = MakeBoardInteractionFillRules();
  board->LimitedPieceStep = 3;
  SetRows(*board, {"s"});
  Strings full(8, "AAAAAAAA");
  // Opens the cell of the spawn point and no other, so the refill has one hole to fill.
  full[0] = ".AAAAAAA";
  Rows(full);
  board->LayerMain().FillRow_SlideDown(true);
  EXPECT_EQ(MainRow(0)[0], '*');
  EXPECT_EQ(board->LimitedPieceCount, 1);
  EXPECT_EQ(host->Round.RoundLimitedPieceCreated, 1);
}

class CollectTest : public MovesBoardTest {};

TEST_F(CollectTest, TheGoalTakesThePieceOffTheBoard) {
  Rows({"z"});
  host->GoalTypes = {"Move_Gem"};
  PiecePtr gem = board->LayerMain().GetPieceShared(0, 0);
  auto* notices = gem->AddLogic<NoticeCounter>();
  EXPECT_TRUE(board->CollectPiece(gem));
  EXPECT_EQ(notices->Pops, 1);
  EXPECT_TRUE(gem->Popped);
  EXPECT_FALSE(gem->IsInBoard());
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
  EXPECT_EQ(host->Round.TargetCollected, 1);
  EXPECT_EQ(host->Level.TargetCollected, 1);
  EXPECT_EQ(host->Calls, (Strings{"GoalHandleCollect(Move_Gem)", "ShowCombo(1)"}));
  // Collected twice is refused.
  EXPECT_FALSE(board->CollectPiece(gem));
  EXPECT_FALSE(board->CollectPiece(nullptr));
}

TEST_F(CollectTest, APieceTheGoalRefusesPopsNormally) {
  Rows({"a"});
  PiecePtr piece = board->LayerMain().GetPieceShared(0, 0);
  view->Log->Clear();
  // False, but the piece is popped through its view instead, and no target is counted.
  EXPECT_FALSE(board->CollectPiece(piece));
  EXPECT_EQ(view->Log->Count("DoPop(true)"), 1u);
  EXPECT_EQ(host->Round.TargetCollected, 0);
}

TEST_F(CollectTest, TheGoalsCallbackEndsTheGameOnlyFromIdle) {
  Rows({"zz"});
  host->GoalTypes = {"Move_Gem"};
  ASSERT_TRUE(board->CollectPiece(board->LayerMain().GetPieceShared(0, 0)));
  host->Idle = false;
  host->WinResult();
  EXPECT_EQ(std::count(host->Calls.begin(), host->Calls.end(), "EnterGameResult"), 0);
  host->Idle = true;
  // The earlier call while busy was dropped and not kept, so two calls give one result.
  host->WinResult();
  EXPECT_EQ(std::count(host->Calls.begin(), host->Calls.end(), "EnterGameResult"), 1);
}

TEST_F(CollectTest, TheGoalsCallbackAfterTheBoardIsGoneDoesNothing) {
  Rows({"z"});
  host->GoalTypes = {"Move_Gem"};
  ASSERT_TRUE(board->CollectPiece(board->LayerMain().GetPieceShared(0, 0)));
  std::function<void()> late = host->WinResult;
  auto keep = host;
  board.reset();
  // Has to see the expired token before touching the board, which no longer exists.
  late();
  EXPECT_TRUE(std::find(keep->Calls.begin(), keep->Calls.end(), "EnterGameResult") == keep->Calls.end());
}

TEST_F(CollectTest, TheBottomRowRemovalCollectsThroughTheBoardsRules) {
  board->FillRules = MakeBoardInteractionFillRules();
  host->GoalTypes = {"Move_Gem"};
  Strings rows(8, "");
  // Row 7 is the bottom, where removal looks. The path runs from the layer through FillRules to
  // CollectPiece and the goal, which the raised target count confirms.
  rows[7] = "z";
  Rows(rows);
  board->LayerMain().RemoveButtomPieces();
  EXPECT_EQ(MainRow(7)[0], '.');
  EXPECT_EQ(host->Round.TargetCollected, 1);
}

class ClickTest : public MovesBoardTest {};

// Each character of `cell` is one piece of its kind's layer at (0, 0).
TEST_F(ClickTest, TheClickedPieceIsSoughtUpThenMainThenDown) {
  struct Case {
    const char* cell;
    const char* expectedKey;  // null: none
  };
  // uk and kp show the order of the layers. L is a lock on the upper layer, so it hides the
  // clickable piece beneath it on either lower layer.
  const std::vector<Case> cases = {
      {"uk", "Move_UpButton"}, {"k", "Move_Button"}, {"p", "Move_DownButton"},
      {"kp", "Move_Button"},   {"Lk", nullptr},      {"Lp", nullptr},
      {"a", nullptr},          {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    SetUp();
    // One Rows call per character, as all of them go to the same cell on different layers.
    for (const char* ch = c.cell; *ch; ++ch) Rows({std::string(1, *ch)});
    const DudodPiece* piece = board->GetClickInteractionPiece(0, 0);
    if (c.expectedKey) {
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->TypeId(), c.expectedKey);
    } else {
      EXPECT_EQ(piece, nullptr);
    }
    board->DoClickInteraction(0, 0);
    TearDown();
  }
  SetUp();
  EXPECT_EQ(board->GetClickInteractionPiece(-1, 99), nullptr);
  board->DoClickInteraction(-1, 99);
}

TEST_F(ClickTest, ATapReachesTheClickedPieceOnly) {
  Rows({"u"});
  Rows({"k"});
  auto* up = board->LayerUp().GetPiece(0, 0)->AddLogic<NoticeCounter>();
  auto* main = board->LayerMain().GetPiece(0, 0)->AddLogic<NoticeCounter>();
  // Both pieces at the cell are clickable, yet the tap stops at the upper one.
  board->DoClickInteraction(0, 0);
  EXPECT_EQ(up->Clicks, 1);
  EXPECT_EQ(main->Clicks, 0);
}

TEST_F(ClickTest, DraggingNeedsAFreeCellAndADraggablePiece) {
  struct Case {
    const char* cell;
    bool enableEmpty;
    bool expected;
  };
  // An empty cell follows enableEmpty, but A, a piece that cannot be dragged, is refused even with
  // it on. In qa and wa a piece on another layer blocks an a that could be dragged alone.
  const std::vector<Case> cases = {
      {"a", false, true}, {"A", true, false}, {"", true, true},
      {"", false, false}, {"qa", true, false}, {"wa", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + (c.enableEmpty ? " empty allowed" : ""));
    SetUp();
    for (const char* ch = c.cell; *ch; ++ch) Rows({std::string(1, *ch)});
    EXPECT_EQ(board->GetCanDrag(0, 0, c.enableEmpty), c.expected);
    TearDown();
  }
}

TEST_F(ClickTest, CancellingTheHighlightFreesTheMoves) {
  // Focus and disabled moves are set first, so the call has something to undo.
  board->SetTutorialPositions({{1, 2}});
  board->Config.PieceMoveDisabled = true;
  EXPECT_TRUE(board->HasTutorialFocusingPieces());
  board->CancelHighlightPieces(LayerId::None);
  EXPECT_FALSE(board->HasTutorialFocusingPieces());
  EXPECT_FALSE(board->Config.PieceMoveDisabled);
  EXPECT_EQ(host->Calls, (Strings{"CancelTutorialHighlight(0)"}));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
