// What a spent magic item does on the board: which items act, when the
// board takes one, what it records, and the effect of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "model/battle/replay_records.h"
#include "model/core/card_records.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::MagicItemTypes;
using Model::ReplayActionType;
using S = BoardActionStates;

class BoardItemsTest : public TurnBoardTest {
protected:
  void SetUp() override {
    TurnBoardTest::SetUp();
    board->GotoState(S::Idle, 0);
  }
  // The actions recorded so far.
  std::vector<std::int32_t> Recorded() const {
    std::vector<std::int32_t> out;
    if (const auto record = board->GetRecordInfo())
      for (const auto& step : record->Steps) out.push_back(step->Action);
    return out;
  }
};

TEST_F(BoardItemsTest, OnlyTheStickAndTheStepItemsActEachRecordedAsItsOwnAction) {
  struct Case {
    MagicItemTypes type;
    bool acts;
    ReplayActionType action;
  };
  for (const Case& c : {Case{MagicItemTypes::ClearStick, true, ReplayActionType::UseMagicItem1},
                        Case{MagicItemTypes::ClearOne, false, ReplayActionType::UseMagicItem2},
                        Case{MagicItemTypes::ClearKind, false, ReplayActionType::UseMagicItem3},
                        Case{MagicItemTypes::AddStep, true, ReplayActionType::UseMagicItem4},
                        Case{MagicItemTypes::AllPieceRandom, false, ReplayActionType::UseMagicItem5}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(DudodBoard::MagicItemActs(c.type), c.acts);
    EXPECT_EQ(DudodBoard::MagicItemAction(c.type), c.action);
    const std::vector<std::int32_t> before = Recorded();
    const std::int32_t steps = board->StepRest;
    EXPECT_EQ(board->UseMagicItem(c.type), c.acts);
    std::vector<std::int32_t> want = before;
    if (c.acts) want.push_back(static_cast<std::int32_t>(c.action));
    EXPECT_EQ(Recorded(), want) << "recorded once when it acts, never when it does not";
    if (!c.acts) {
      EXPECT_EQ(board->StepRest, steps);
      EXPECT_EQ(board->CanUseMagicItem(c.type), false);
    }
    RunFor(0.5f);
  }
  EXPECT_FALSE(DudodBoard::MagicItemActs(MagicItemTypes::ClearCross));
}

// The board takes an item only at rest, as a replay reads its steps; a
// refused item changes and records nothing.
TEST_F(BoardItemsTest, AnItemIsTakenOnlyWhileTheBoardRests) {
  struct Case {
    const char* name;
    std::function<void(BoardItemsTest&)> prepare;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"resting", [](BoardItemsTest&) {}, true},
      {"a delay", [](BoardItemsTest& t) { t.board->GotoState(S::Idle, 0.2f); }, false},
      {"another state", [](BoardItemsTest& t) { t.board->GotoState(S::MoveDown, 0); }, false},
      {"won", [](BoardItemsTest& t) { t.board->SetGameResult(GameResults::Win); }, false},
      {"lost", [](BoardItemsTest& t) { t.board->SetGameResult(GameResults::Lose); }, false},
      {"the stick moving", [](BoardItemsTest& t) { t.host->AutomationWorking = true; }, false},
      {"a window up", [](BoardItemsTest& t) { t.host->AnyWindow = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.prepare(*this);
    const std::int32_t steps = board->StepRest;
    const std::size_t recorded = Recorded().size();
    EXPECT_EQ(board->CanUseMagicItem(MagicItemTypes::AddStep), c.taken);
    EXPECT_EQ(board->UseMagicItem(MagicItemTypes::AddStep), c.taken);
    EXPECT_EQ(board->StepRest, c.taken ? steps + DudodBoard::MagicItemAddedSteps : steps);
    EXPECT_EQ(Recorded().size(), recorded + (c.taken ? 1u : 0u));
    EXPECT_EQ(host->Count("UndoStickActions"), 0u);
  }
}

// Bought on top of the level's steps, the steps are not held to them; a
// count at its top stays there.
TEST_F(BoardItemsTest, AddedStepsGoPastTheLevelsStepsAndNeverWrap) {
  for (const std::int32_t rest : {0, 1, setup->Steps, std::numeric_limits<std::int32_t>::max() - 2,
                                  std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(rest);
    board->StepRest = rest;
    ASSERT_TRUE(board->UseMagicItem(MagicItemTypes::AddStep));
    const std::int64_t want = std::min<std::int64_t>(std::int64_t{rest} + DudodBoard::MagicItemAddedSteps,
                                                     std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(board->StepRest, want);
    EXPECT_EQ(host->Count("UndoStickActions"), 0u) << "the stick is left as it is";
  }
}

// The stick item first takes this step's pierces back through the stick's
// undo, then the board rests as long as after an undo of as many pieces.
TEST_F(BoardItemsTest, ClearingTheStickUndoesTheStepAndRestsAsAnUndoDoes) {
  for (const std::int32_t pieces : {0, 1, 3}) {
    SCOPED_TRACE(pieces);
    TearDown();
    SetUp();
    host->UndoPieces = pieces;
    const std::int32_t steps = board->StepRest;
    ASSERT_TRUE(board->UseMagicItem(MagicItemTypes::ClearStick));
    EXPECT_EQ(host->Count("UndoStickActions"), 1u);
    EXPECT_EQ(board->StepRest, steps) << "a clear costs no step";
    EXPECT_FALSE(board->UseMagicItem(MagicItemTypes::ClearStick)) << "not again before the pieces are back";
    RunFor(0.1f * static_cast<float>(pieces) + 0.08f);
    EXPECT_FALSE(board->IsInIdleState());
    RunFor(0.04f);
    EXPECT_TRUE(board->IsInIdleState());
  }
  // Without a stick there is nothing to clear: a press would be refused.
  EXPECT_FALSE(board->CanUseMagicItem(MagicItemTypes::ClearStick));
  EXPECT_TRUE(board->CanUseMagicItem(MagicItemTypes::AddStep));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
