// The turn's part of the move host forwards to the board, and does nothing
// once the board is gone.
#include <memory>

#include <gtest/gtest.h>

#include "game/board/board_turn_hosts.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using S = BoardActionStates;
using P = BoardActionPhase;

// The rest of the move host, answered by nothing.
class TurnOnlyHost final : public BoardTurnHosts {
public:
  using BoardTurnHosts::BoardTurnHosts;
  // These answers are never used here: the object is not installed as the board's MoveHost, and
  // the four turn calls go straight to the board.
  Model::LevelStats* StatsRound() override { return nullptr; }
  Model::LevelStats* StatsLevel() override { return nullptr; }
  void PopPiece(const std::shared_ptr<DudodPiece>&) override {}
  void QueueEnergyPiece(std::int32_t, std::int32_t, const Vessa::NullableString&) override {}
  void HandleMatchPopScore(IPieceMatchCollection&) override {}
  void IncreaseCombo() override {}
  void HandleReduceBuffHp(std::string_view) override {}
  bool StickContainsTypeId(const std::string&) override { return false; }
  void StickPopBackEffect() override {}
  void StickPopPieceByTypeId(const std::string&) override {}
  bool GoalHandleCollect(DudodPiece&, std::function<void()>) override { return false; }
  void ShowAbilityOrigin(std::string_view) override {}
  void PlayComboSound() override {}
  void ShowCombo(std::int32_t) override {}
  void CancelTutorialHighlight(Infos::LayerId) override {}
};

TEST_F(TurnBoardTest, TurnHostsForwardTheTurnCalls) {
  TurnOnlyHost turn(*board);
  // Idle in its second phase still counts, because IsIdle compares the state and ignores the
  // phase.
  board->GotoState(S::Idle, P::SecondStep, 0);
  EXPECT_TRUE(turn.IsIdle());
  turn.EnterSwapBegin();
  EXPECT_EQ(board->ActionState(), S::SwapBegin);
  EXPECT_EQ(board->ActionPhase(), P::FirstStep);
  EXPECT_FALSE(turn.IsIdle());
  turn.EnterGameResult();
  EXPECT_EQ(board->ActionState(), S::GameResult);
  // No step runs between the call and this check, so the timer still holds the full
  // Duration_Check_Win.
  EXPECT_NEAR(board->ActionStateTimer(), 1.5f, 1e-6);

  // FinishStep is tried from Idle, so the GameResult state left by the call above is replaced
  // first; one call then takes 4 rest steps to 3.
  board->StepRest = 4;
  board->GotoState(S::Idle, 0);
  turn.FinishStep();
  EXPECT_EQ(board->StepRest, 3);
  EXPECT_EQ(board->ActionState(), S::InNextStep);
}

TEST_F(TurnBoardTest, TurnHostsOutliveTheirBoardSafely) {
  TurnOnlyHost turn(*board);
  // The host's raw pointer is not cleared by this; only the expired life token tells it the board
  // is gone. The calls below pass by returning without following that pointer.
  board.reset();
  EXPECT_FALSE(turn.IsIdle());
  turn.EnterSwapBegin();
  turn.EnterGameResult();
  turn.FinishStep();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
