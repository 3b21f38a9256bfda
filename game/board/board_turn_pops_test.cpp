// The match-pop state's ability extras, and pieces pushed off the board by a
// direction move.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/game_play_ability.h"
#include "testing/board/areas_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using S = BoardActionStates;
using P = BoardActionPhase;

TEST_F(TurnBoardTest, MatchPopCarriesTheAbilityExtras) {
  // PopPower is expected back as the second argument of PopOneStep, so 2 gives
  // PopOneStep(Move_A,2). Calls must be logged in the given order, and the entries of Absent not
  // at all.
  struct Case {
    const char* Name;
    std::int32_t PopPower;
    bool PopStick;
    std::vector<std::string> StickTypes;
    std::vector<std::string> Calls;
    std::vector<std::string> Absent;
  };
  const std::vector<Case> cases = {
      {"plain", 0, false, {"Move_A"}, {"PopOneStep(Move_A,0)", "HandleMatchPopScore", "IncreaseCombo"},
       {"ShowAbilityOrigin(BoardMatchPopStick)", "StickPopPieceByTypeId(Move_A)"}},
      {"extra sibling pops", 2, false, {}, {"PopOneStep(Move_A,2)"}, {}},
      {"the stick gives back its kind", 0, true, {"Move_A"},
       {"PopOneStep(Move_A,0)", "HandleMatchPopScore", "ShowAbilityOrigin(BoardMatchPopStick)", "StickPopBackEffect",
        "StickPopPieceByTypeId(Move_A)", "IncreaseCombo", "PlayComboSound"},
       {}},
      {"the stick lacks the kind", 0, true, {"Move_B"}, {"PopOneStep(Move_A,0)"},
       {"StickPopPieceByTypeId(Move_A)", "StickPopBackEffect"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one test body, so the fixture is rebuilt by hand for each. The ability and
    // the stick types are set after SetUp, so that they apply to the board this case plays.
    TearDown();
    SetUp();
    GamePlays::Ability()->Attack_AdditionalPopPower = c.PopPower;
    GamePlays::Ability()->Attack_BoardMatchPopStick = c.PopStick;
    moves->StickTypes = c.StickTypes;
    // The fill brings no match of its own, so the three a's side by side are the one to pop, and
    // its kind is Move_A.
    FillWithoutMatches();
    Rows({"aaab"});
    board->GotoState(S::ActionInit, P::FirstStep, 0);
    // The first step runs ActionInit, which finds the match and enters MatchPop; the second does
    // the popping. Without the state check between them, a missed match would only show up as
    // missing calls.
    Step();
    ASSERT_EQ(board->ActionState(), S::MatchPop);
    Step();
    EXPECT_TRUE(InOrder(moves->Calls, c.Calls)) << ::testing::PrintToString(moves->Calls);
    for (const auto& absent : c.Absent)
      EXPECT_EQ(std::count(moves->Calls.begin(), moves->Calls.end(), absent), 0) << absent;
  }
}

// A goal that takes pieces of one kind.
class CollectingGoal final : public ILevelGoal {
public:
  explicit CollectingGoal(std::string type) : Type(std::move(type)) {}
  std::string Type;
  bool IsTargetPiece(const DudodPiece& piece) const override { return piece.TypeId() == Type; }
  bool IsTargetPieceType(std::string_view typeId, bool) const override { return typeId == Type; }
  std::int32_t RestTargetCount() const override { return 1; }
  // The callback is dropped, so nothing that waits for the end of a collect runs in this test.
  bool HandleCollect(DudodPiece& piece, std::function<void()>) override { return piece.TypeId() == Type; }
};

TEST_F(TurnBoardTest, APiecePushedOffTheBoard) {
  struct Case {
    const char* Name;
    std::string Row;
    std::size_t RainbowPlacers;
    std::int32_t Collected;
    std::size_t ScaleInPops;
  };
  // A piece the goal takes counts once in both statistics and gets no scale-in pop. The other two
  // are not collected and get one pop each, the rainbow creating its placer as well.
  const std::vector<Case> cases = {
      {"a food the goal takes", "a", 0, 1, 0},
      {"a food the goal leaves", "b", 0, 0, 1},
      {"a rainbow", "r", 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    auto actionsLog = std::make_shared<CallLog>();
    board->PieceActions = std::make_shared<FakePieceActions>(actionsLog);
    auto areas = std::make_shared<AreasDouble>(*board);
    board->AreaEffects = areas;
    board->LevelGoal = std::make_shared<CollectingGoal>("Move_A");
    FillWithoutMatches();
    Rows({c.Row});
    PiecePtr piece = board->LayerMain().PickPiece(0, 0);
    ASSERT_NE(piece, nullptr);
    board->HandleDirectionOutOfBound(*piece);
    EXPECT_EQ(actionsLog->Count("CreatePlacerRainbow"), c.RainbowPlacers);
    EXPECT_EQ(board->StatsRound.TargetCollected, c.Collected);
    EXPECT_EQ(board->StatsLevel.TargetCollected, c.Collected);
    EXPECT_EQ(host->Count("ShowCombo(1)"), c.Collected == 1 ? 1u : 0u);
    std::size_t pops = 0;
    for (const auto& call : areas->Calls)
      if (call.rfind("ScaleInPop(", 0) == 0) ++pops;
    EXPECT_EQ(pops, c.ScaleInPops);
  }
}

TEST_F(TurnBoardTest, WinBlastSetsOffOneEnergyPieceAtATime) {
  FillWithoutMatches();
  Rows({"r"});
  // One step is one pass of DoState_WinBlast. The rainbow is queued and the pass ends in
  // ActionInit; had no energy piece been found, the state would be Win_CheckFinal instead.
  board->GotoState(S::Win_Blast, P::Win, 0);
  Step();
  EXPECT_EQ(board->ActionState(), S::ActionInit);
  EXPECT_EQ(board->BlastingRainbowPieces().size(), 1u) << "a rainbow is queued, not popped";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
