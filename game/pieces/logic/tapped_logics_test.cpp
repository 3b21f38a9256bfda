/*
 * Taps pieces on a real board and compares what the handlers asked of two recording doubles: the
 * host's call log and the piece operations' log. Host logs are compared whole, so an extra,
 * missing or reordered call fails the test, and an empty log proves that a tap was ignored. Tests
 * that tap more than once clear the logs in between, while the board, its statistics and the
 * host's flags carry over unless reset. The last test takes the installed host away and expects
 * the same taps to work through the hosts the board itself holds.
 */
#include "game/pieces/logic/tapped_logics.h"

#include <gtest/gtest.h>

#include "game/pieces/logic/behaviours_fixture.h"
#include "testing/board/replay_doubles.h"
#include "testing/board/steps_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace Vavovi::Game::PieceLogic;
using Infos::PieceWrapType;

class TappedTest : public BehavioursTest {
protected:
  // Sends the click through the piece, as the game does, instead of calling a logic class
  // directly. The shared pointer keeps the piece alive while its own handler pops it. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void Tap(std::int32_t u, std::int32_t v, BoardLayer& layer) {
    PiecePtr p = layer.GetPieceShared(u, v);
    ASSERT_NE(p, nullptr);
    p->Send_OnClickInteraction(*board);
  }
  void Tap(std::int32_t u, std::int32_t v) { Tap(u, v, board->LayerMain()); }
};

TEST_F(TappedTest, ABubbleGivesTheStickBackPopsScoresOneAndEndsTheStep) {
  board->LayerMain().CreatePiece(2, 2, "SpecialBubble", false);
  Tap(2, 2);
  // Pops go to the separate ops log, so this fixes the order of the host calls only.
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"UndoStickActions", "FinishStep"}));
  EXPECT_EQ(ops->Count("PopPiece(SpecialBubble@2,2,1,0)"), 1u);
  EXPECT_EQ(board->LayerMain().GetPiece(2, 2), nullptr);
}

TEST_F(TappedTest, AWrappedBombDoesNotGoOff) {
  struct Case {
    PieceWrapType wrap;
    const char* notice;
  };
  // SleepOneStep has a notice of its own; Ice and Jam stand for the wraps that share the general
  // one.
  const Case cases[] = {{PieceWrapType::SleepOneStep, "ShowSmallNotifyText(Game_Notice_PieceSleepOneStep)"},
                        {PieceWrapType::Ice, "ShowSmallNotifyText(Game_Notice_PieceWrapped)"},
                        {PieceWrapType::Jam, "ShowSmallNotifyText(Game_Notice_PieceWrapped)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    // All cases use cell (1, 1), so the board and both logs start empty each time.
    board->LayerMain().Clear();
    host->Calls.clear();
    ops->Calls.clear();
    board->LayerMain().CreatePiece(1, 1, "SpecialBombBubble", false)->SetWrap(c.wrap, false);
    Tap(1, 1);
    EXPECT_EQ(host->Calls, (std::vector<std::string>{"WrongEffect(SpecialBombBubble@1,1,0.2,0.5)", c.notice}));
    EXPECT_TRUE(ops->Calls.empty());
    // The counter is not reset between cases, so zero here also covers the cases already run.
    EXPECT_EQ(board->StatsRound.SkillUseTimes, 0);
  }
}

TEST_F(TappedTest, ABombEndsTheStepUnlessASecondTouchIsAllowed) {
  // Each tap uses up its bomb, so the three taps need three bombs.
  board->LayerMain().CreatePiece(1, 1, "SpecialBombBubble", false);
  board->LayerMain().CreatePiece(3, 1, "SpecialBombBubble", false);
  board->LayerMain().CreatePiece(5, 1, "SpecialBombBubble", false);
  // The ability is still off here, so the first bomb ends the step and counts once for the round
  // and once for the level.
  Tap(1, 1);
  EXPECT_EQ(host->Calls, std::vector<std::string>{"MatchPop(true)"});
  EXPECT_EQ(ops->Count("PopPiece(SpecialBombBubble@1,1,1,0)"), 1u);
  EXPECT_EQ(board->StatsRound.SkillUseTimes, 1);
  EXPECT_EQ(board->StatsLevel.SkillUseTimes, 1);

  // With the ability on, the next tap is the first to find the host's flag down. It raises the
  // flag and leaves the step open.
  Ability().Attack_StickAttackTwice = true;
  host->Calls.clear();
  Tap(3, 1);
  // CheckShowTouchHint is expected twice, once before the flag is set and once after.
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"CheckShowStickHint(true)", "CheckShowTouchHint(true)",
                                                   "ShowSmallNotifyText(Game_Notice_StickAttackTwice)",
                                                   "SetMyStickAttackTwiceFlag(true)", "CheckShowTouchHint(true)",
                                                   "MatchPop(false)"}));
  // Clearing the log does not lower the flag, so the third bomb ends the step although the ability
  // is still on.
  host->Calls.clear();
  Tap(5, 1);
  EXPECT_EQ(host->Calls, std::vector<std::string>{"MatchPop(true)"});
}

TEST_F(TappedTest, ADishAsksToWait) {
  board->LayerMain().CreatePiece(1, 1, "SpecialDish", false);
  Tap(1, 1);
  // The notice is the only call: neither FinishStep nor MatchPop follows, so the step goes on.
  EXPECT_EQ(host->Calls, std::vector<std::string>{"ShowSmallNotifyText(Game_Notice_BlastDishLater)"});
}

TEST_F(TappedTest, APlaceButtonPutsTheStickTopDown) {
  struct Case {
    const char* name;
    bool mainTaken;
    std::int32_t held;
    bool placed;
  };
  const Case cases[] = {{"its Main cell taken: nothing", true, 1, false},
                        {"an empty stick: nothing", false, 0, false},
                        {"the stick's top goes down", false, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->LayerDown().Clear();
    // A new stick for each case keeps pieces held in an earlier one out of the counts.
    stickView->Stick = std::make_shared<DudodStick>(stickView.get());
    stickView->Stick->StickSize = 4;
    board->SetStickMain(stickView->Stick);
    for (std::int32_t i = 0; i < c.held; ++i) StickHolds(i == 0 ? "Bean" : "Cherry");
    host->Calls.clear();
    // The button stands on the Down layer, which leaves the Main cell above it free to receive the
    // piece.
    board->LayerDown().CreatePiece(1, 1, "DownPlaceButton", false);
    if (c.mainTaken) board->LayerMain().CreatePiece(1, 1, "Apple", false);
    Tap(1, 1, board->LayerDown());
    if (!c.placed) {
      EXPECT_TRUE(host->Calls.empty());
      // The count must not move. With the Main cell taken the stick still holds its 1 piece, which
      // shows that the cell is tested before anything is picked.
      EXPECT_EQ(stickView->Stick->PieceCount(), c.held);
      continue;
    }
    EXPECT_EQ(host->Calls, std::vector<std::string>{"MatchPop(true)"});
    // One piece has left the stick: 2 held, 1 left.
    EXPECT_EQ(stickView->Stick->PieceCount(), c.held - 1);
    ASSERT_NE(board->LayerMain().GetPiece(1, 1), nullptr);
  }
}

TEST_F(TappedTest, ADeliverButtonFillsItsEmptyNeighbours) {
  struct Case {
    const char* name;
    const char* layout;  // the button at (1, 1)
    std::vector<Int2> filled;
  };
  const Case cases[] = {
      {"no empty neighbour: nothing", "A B C\nD SpecialDeliverButton E\nF A B", {}},
      // The eight neighbours in their order; a tile below blocks its cell.
      {"two empty neighbours", "A . C\nD SpecialDeliverButton E\nF A .", {{1, 0}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    host->Calls.clear();
    ops->Calls.clear();
    Layout(c.layout);
    Tap(1, 1);
    // With all eight neighbours taken, the tap must neither create a piece nor end the step.
    if (c.filled.empty()) {
      EXPECT_TRUE(host->Calls.empty());
      EXPECT_TRUE(ops->Calls.empty());
      continue;
    }
    for (Int2 f : c.filled) {
      const DudodPiece* p = board->LayerMain().GetPiece(f.x, f.y);
      ASSERT_NE(p, nullptr);
      // The new piece's type is random, so the expected text is built from the piece found in the
      // cell. The move has to start at the button's cell, (1, 1).
      EXPECT_EQ(ops->Count("FakeMove(" + p->TypeId() + "@" + std::to_string(f.x) + "," + std::to_string(f.y) +
                           " from 1,1,0.2)"),
                1u);
    }
    EXPECT_EQ(host->Calls, std::vector<std::string>{"MatchPop(true)"});
  }
}

TEST_F(TappedTest, ARotationButtonGivesTheStickBackAndEndsTheStep) {
  Layout(R"(
    A B
    TurnButton C
  )");
  // Rows are counted from the top, so the button in the second row and first column is at (0, 1).
  Tap(0, 1);
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"UndoStickActions", "FinishStep"}));
}

TEST_F(TappedTest, ASmallButtonShrinksTheNormalFoodsAround) {
  Layout(R"(
    A R B
    . SpecialSmallButton .
    . C .
  )");
  // Cherry at (1, 2) is small beforehand, so the tap finds only the two foods in the corners left
  // to shrink.
  At(1, 2)->SetSmall(true);
  Tap(1, 1);
  EXPECT_TRUE(At(0, 0)->IsSmall());
  EXPECT_TRUE(At(2, 0)->IsSmall());
  // The R piece is a neighbour as well, but the button takes only foods and must pass it over.
  EXPECT_FALSE(At(1, 0)->IsSmall());
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"UndoStickActions", "FinishStep"}));

  // All small already: nothing, and the step goes on.
  host->Calls.clear();
  // The first tap shrank the last normal foods, so this one finds an empty list and stops before
  // UndoStickActions.
  Tap(1, 1);
  EXPECT_TRUE(host->Calls.empty());
}

TEST_F(TappedTest, AStakeBlocksUntilPressedAndAgainFromTheNextNewStep) {
  // The stake is held by pointer so that its blocking can be asked before and after each tap.
  const PiecePtr stake = board->LayerMain().CreatePiece(2, 2, "SpecialStake", false);
  EXPECT_TRUE(stake->BlockPiece());
  EXPECT_TRUE(stake->IsBlockingStickUp());
  EXPECT_TRUE(stake->IsBlockingStickPan());
  EXPECT_FALSE(stake->BlockBlast());
  Tap(2, 2);
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"UndoStickActions", "FinishStep"}));
  EXPECT_FALSE(stake->BlockPiece());
  EXPECT_FALSE(stake->IsBlockingStickUp());
  host->Calls.clear();
  // A second tap within the same step is ignored and does not end the step again.
  Tap(2, 2);
  EXPECT_TRUE(host->Calls.empty());
  // A new step puts the stake back up without a tap.
  stake->Send_OnNewStep(*board);
  EXPECT_TRUE(stake->BlockPiece());

  // Over a food on the Down layer the stake does nothing.
  board->LayerMain().Clear();
  host->Calls.clear();
  // This stake is new and unpressed, so only the food beneath it can explain why the tap does
  // nothing.
  board->LayerMain().CreatePiece(4, 4, "SpecialStake", false);
  board->LayerDown().CreatePiece(4, 4, "DownFood", false);
  Tap(4, 4);
  EXPECT_TRUE(host->Calls.empty());
}

// A battle whose view installed no host still plays a tap, through the
// board's own hosts: the replay host over the stick's steps and the
// stick-step host that ends the step.
TEST_F(TappedTest, WithoutAHostATapGoesThroughTheBoardsOwnHosts) {
  // From here the handlers can no longer get the host that the fixture installed.
  PieceLogic::SetPieceBehaviourHost(nullptr);
  // Both fakes write to one log, which lets the test check the order of calls across the two
  // hosts.
  auto calls = std::make_shared<CallLog>();
  board->ReplayHost = std::make_shared<FakeReplayHost>(calls);
  board->StickStepHost = std::make_shared<FakeStepHost>(calls);
  Layout("SpecialBubble SpecialBombBubble SpecialStake");
  struct Case {
    std::int32_t u;
    std::vector<std::string> calls;
    const char* pop;
  };
  // A null pop marks the stake, which is pressed and not popped; its state is checked after the
  // loop.
  const Case cases[] = {{0, {"UndoStickActions()", "FinishStep()"}, "PopPiece(SpecialBubble@0,0,1,0)"},
                        {1, {"MatchPop(true)"}, "PopPiece(SpecialBombBubble@1,0,1,0)"},
                        {2, {"UndoStickActions()", "FinishStep()"}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    calls->Calls.clear();
    Tap(c.u, 0);
    EXPECT_EQ(calls->Calls, c.calls);
    if (c.pop) {
      EXPECT_EQ(ops->Count(c.pop), 1u);
    }
  }
  EXPECT_FALSE(At(2, 0)->BlockPiece()) << "the stake was pressed";
  board->ReplayHost.reset();
  board->StickStepHost.reset();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
