// The step boundaries: FinishStep's states and order, NewStep's reseed, its
// draws, the score-grown rows and the bottom lock.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/seeded_random.h"
#include "testing/board/areas_doubles.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using S = BoardActionStates;
using P = BoardActionPhase;

// Puts the board into a state with GotoState, then calls FinishStep directly; the NewStep tests
// further down mostly let one frame of Step() reach it from InNewStep. The results are read from
// the board's fields and from host->Calls, the ordered list of calls that the host double
// received. Tables of cases rebuild the fixture between rows where counters or calls would carry
// over.
TEST_F(TurnBoardTest, FinishStepWorksOnlyInThePlayersStates) {
  struct Case {
    S State;
    bool Works;
  };
  for (const Case c : {Case{S::Idle, true}, Case{S::StepTimeUp, true}, Case{S::UpdateMySkill, true},
                       Case{S::BlastPop, false}, Case{S::MoveDown, false}, Case{S::InNewStep, false},
                       Case{S::GameResult, false}}) {
    SCOPED_TRACE(static_cast<int>(c.State));
    // A fresh fixture for each case; otherwise the calls of a working case would break the
    // empty-list check of a refused one.
    TearDown();
    SetUp();
    board->StepRest = 5;
    // Starts in SecondStep so that the change to FirstStep shows, and a refused call can be seen
    // to leave the phase alone.
    board->GotoState(c.State, P::SecondStep, 0);
    board->FinishStep();
    EXPECT_EQ(board->StepRest, c.Works ? 4 : 5);
    EXPECT_EQ(board->StepUsed, c.Works ? 1 : 0);
    EXPECT_EQ(board->ActionState(), c.Works ? S::InNextStep : c.State);
    EXPECT_EQ(board->ActionPhase(), c.Works ? P::FirstStep : P::SecondStep);
    // A working call leaves the delay before InNextStep on the timer; a refused one leaves the
    // zero given to GotoState.
    EXPECT_NEAR(board->ActionStateTimer(), c.Works ? 0.2f : 0.0f, 1e-6);
    EXPECT_EQ(host->Calls.empty(), !c.Works);
  }
}

TEST_F(TurnBoardTest, FinishStepSpendsAStepInItsOrder) {
  struct Case {
    const char* Name;
    std::int32_t Rest;
    bool PreventZero;
    std::int32_t RestAfter;
    std::int32_t UsedAfter;
  };
  // The cases "last step" and "kept at one" both begin with one step left and differ only in
  // PreventZeroStep.
  for (const Case c : {Case{"plain", 3, false, 2, 1}, Case{"last step", 1, false, 0, 1},
                       Case{"none left", 0, false, 0, 0}, Case{"kept at one", 1, true, 1, 0},
                       Case{"above one", 2, true, 1, 1}}) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    board->StepRest = c.Rest;
    board->Config.PreventZeroStep = c.PreventZero;
    board->GotoState(S::Idle, 0);
    board->FinishStep();
    EXPECT_EQ(board->StepRest, c.RestAfter);
    EXPECT_EQ(board->StepUsed, c.UsedAfter);
  }
  // The HUD and hints in the order of the step's end.
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"HideStickIndicators", "HideUndoButton", "HideMatchCount",
                                                   "ShowStickDownRing(0.3)", "HideStepTime",
                                                   "UpdateSkillWindow(false)", "ClearHints", "ClearStickTouchAiming",
                                                   "Event(Vavovi.Functions.LevelFinishStep)"}));
}

TEST_F(TurnBoardTest, FinishStepEndsTheComboOfAnEmptyStep) {
  struct Case {
    const char* Name;
    void (*Touch)(Model::LevelStats&);
    std::int32_t Combo;
  };
  // Each case but the first raises a single counter, which proves that each of the five alone
  // keeps the combo.
  const std::vector<Case> cases = {
      {"nothing happened", [](Model::LevelStats&) {}, 0},
      {"a stick pop", [](Model::LevelStats& s) { s.StickPopTimes = 1; }, 7},
      {"a board pop", [](Model::LevelStats& s) { s.BoardPopTimes = 1; }, 7},
      {"a combo", [](Model::LevelStats& s) { s.Combo = 1; }, 7},
      {"a skill", [](Model::LevelStats& s) { s.SkillUseTimes = 1; }, 7},
      {"a drag", [](Model::LevelStats& s) { s.PieceDragged = 1; }, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    board->StatsRound = Model::LevelStats();
    c.Touch(board->StatsRound);
    board->TotalCombo = 7;
    // The board is not rebuilt here, and the case before left it in InNextStep, where FinishStep
    // would return at once.
    board->GotoState(S::Idle, 0);
    board->FinishStep();
    EXPECT_EQ(board->TotalCombo, c.Combo);
  }
}

TEST_F(TurnBoardTest, FinishStepResetsTheStickAttacksAndFillsPetsWhenConfigured) {
  // Values other than the defaults, so that the resets can be seen.
  board->DefenderStickIndex = 3;
  board->MyStickAttackTwiceFlag = true;
  board->DefenderStickAttackTwiceFlag = true;
  config->FillMyPetsBeforeFinishStep = true;
  board->GotoState(S::Idle, 0);
  board->FinishStep();
  EXPECT_EQ(board->DefenderStickIndex, 0);
  EXPECT_FALSE(board->MyStickAttackTwiceFlag);
  EXPECT_FALSE(board->DefenderStickAttackTwiceFlag);
  // The pets are filled before the HUD is touched, so with the option on this is the first host
  // call.
  EXPECT_EQ(host->Calls.front(), "FillPets(My)");
}

// ---- NewStep ----

TEST_F(TurnBoardTest, NewStepWithoutStepsGoesToTheResultBeforeDrawing) {
  board->StepRest = 0;
  board->GotoState(S::InNewStep, 0);
  // A copy of the generator, taken before the step. If the board neither draws nor reseeds, both
  // give the same next value afterwards.
  Vessa::Helpers::SeededRandom before = board->Random();
  const std::int32_t lastBefore = board->LastRandomValue;
  Step();
  EXPECT_EQ(board->ActionState(), S::GameResult);
  EXPECT_NEAR(board->ActionStateTimer(), 1.5f, 1e-6);
  EXPECT_EQ(board->Random().NextInt(), before.NextInt()) << "nothing was drawn";
  EXPECT_EQ(board->LastRandomValue, lastBefore);
  // The dialog is the first host call past the check for steps left, so its absence shows that
  // NewStep returned there.
  EXPECT_EQ(host->Count("ShowTurnDialog(My)"), 0u);
}

TEST_F(TurnBoardTest, NewStepOutsideInNewStepDoesNothing) {
  board->StepRest = 3;
  board->GotoState(S::Idle, 0);
  Vessa::Helpers::SeededRandom before = board->Random();
  board->NewStep();
  EXPECT_EQ(board->Random().NextInt(), before.NextInt());
  EXPECT_TRUE(host->Calls.empty());
}

// Follows the board random through one NewStep by looking at it from inside the host calls, whose
// places in the order are known.
TEST_F(TurnBoardTest, NewStepReseedsThenDrawsTheLastValueAfterTheSkillSeeds) {
  FillWithoutMatches();
  board->StepRest = 5;
  std::int32_t expectedSeed = 0;
  std::int32_t seedAtTargets = -1;
  std::int32_t expectedLast = 0;
  // The double calls this while NewStep is still running, which allows a look at the board between
  // two of its steps.
  host->OnCall = [&](const std::string& call) {
    if (call == "ShowTurnDialog(My)") {
      // Before step 5: the next draw is the new seed.
      Vessa::Helpers::SeededRandom copy = board->Random();
      // Draws from the copy; a draw from the board's own generator would change the sequence under
      // test.
      expectedSeed = copy.NextInt();
    } else if (call == "ShowTargetHints(0)") {
      seedAtTargets = board->Random().Seed();
    } else if (call == "NextSkillSeed(Def)") {
      // The defender's seed is the last host call before LastRandomValue is drawn, so the next
      // value of a copy is the one expected there.
      Vessa::Helpers::SeededRandom copy = board->Random();
      expectedLast = copy.NextInt();
    }
  };
  board->GotoState(S::InNewStep, 0);
  Step();
  EXPECT_EQ(seedAtTargets, expectedSeed);
  // The reseed restarts the sequence: the board's random now draws as a new
  // generator of that seed, less the one LastRandomValue took.
  Vessa::Helpers::SeededRandom fresh(expectedSeed);
  EXPECT_EQ(board->LastRandomValue, expectedLast);
  // The first value of the new seed is also the last value drawn, so nothing else drew from the
  // board random between the reseed and that point.
  EXPECT_EQ(fresh.NextInt(), expectedLast);
  EXPECT_EQ(board->ActionState(), S::Idle);
  EXPECT_EQ(board->ActionStateTimer(), 0);
  // NewStep sets the timers to 3 and 2.5 seconds, and the same frame then counts them down once.
  EXPECT_NEAR(board->EnergyTipsTimer(), 3.0f - TurnBoardTest::Frame, 1e-5);
  EXPECT_NEAR(board->SlowTickTimer(), 2.5f - TurnBoardTest::Frame, 1e-5);
}

TEST_F(TurnBoardTest, NewStepRunsItsStepsInOrder) {
  FillWithoutMatches();
  board->StepRest = 5;
  // Left over from a finished round, to prove further down that the round records are emptied.
  board->StatsRound.Combo = 4;
  board->RoundFoodPopRecord.PopCounts[1] = 2;
  board->GotoState(S::InNewStep, 0);
  Step();
  const std::vector<std::string> expected = {
      "Event(Vavovi.Functions.PiecesStep)", "ShowTurnDialog(My)", "ShowTargetHints(0)", "FillPets(My)",
      "FillPets(Def)", "UpdatePetStates(My)", "UpdatePetStates(Def)", "CloseSkillTips", "NextSkillSeed(My)",
      "NextSkillSeed(Def)", "AniFillEnergyBall(My,", "DefenderStickNewTurn", "DefenderPetsNewTurn",
      "DefenderBuffsNewTurn", "ClearMySummedRecord", "ShowStickDownRing(0.3)", "HideStickIndicators",
      "RecalculateMoveHints", "RefreshStickHint", "Event(Vavovi.Functions.StickNoHintIndicator)",
      "Event(Vavovi.Functions.LevelNewStep)", "ResetEnergyCounters(My)", "ResetEnergyCounters(Def)", "HideCombo"};
  // The entries are beginnings of calls, because the energy ball call goes on with a count that
  // depends on the setup.
  std::vector<std::string> prefixes = expected;
  // Equal sizes rule out a missing or repeated call; the loop below then checks the order.
  EXPECT_EQ(host->Only(prefixes).size(), expected.size()) << ::testing::PrintToString(host->Calls);
  std::vector<std::string> seen = host->Only(prefixes);
  // The second bound matters after a failed size check, since EXPECT lets the test go on with a
  // shorter list.
  for (std::size_t i = 0; i < expected.size() && i < seen.size(); ++i)
    EXPECT_EQ(seen[i].rfind(expected[i], 0), 0u) << i << ": " << seen[i];
  EXPECT_EQ(board->StatsRound.Combo, 0);
  EXPECT_EQ(board->RoundFoodPopRecord.PopCounts[1], 0);
  EXPECT_EQ(board->LimitedPieceStep, 1);
}

TEST_F(TurnBoardTest, NewStepEnergyBalls) {
  struct Case {
    const char* Name;
    std::int32_t FoodEnergy;
    std::int32_t Rest;
    bool Disabled;
    std::int32_t Extra;  // balls beyond the setup's own
  };
  // The fast energy mode starts at 3 here, so 9 steps left add nothing and 2 add one ball. An
  // empty round adds another: "both" expects 1 + 1 = 2. The -1 stands for no call at all.
  for (const Case c : {Case{"food gave energy", 2, 9, false, 0}, Case{"an empty round", 0, 9, false, 1},
                       Case{"rest rounds", 2, 2, false, 1}, Case{"both", 0, 2, false, 2},
                       Case{"disabled", 0, 2, true, -1}}) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    FillWithoutMatches();
    board->StepRest = c.Rest;
    board->FastEnergyModeStartStep = 3;
    board->Config.DisableEnergyBall = c.Disabled;
    host->FoodEnergy = c.FoodEnergy;
    board->GotoState(S::InNewStep, 0);
    Step();
    const auto balls = host->Only({"AniFillEnergyBall(My,"});
    if (c.Extra < 0) {
      EXPECT_TRUE(balls.empty());
      continue;
    }
    ASSERT_EQ(balls.size(), 1u);
    // Read from the setup, so the case checks only what the step adds to it.
    const std::int32_t base = setup->AttackerEnergyBallEachStep();
    EXPECT_EQ(balls[0], "AniFillEnergyBall(My," + std::to_string(base + c.Extra) + ",0.6)");
  }
}

TEST_F(TurnBoardTest, TheHurryUpNoticeComesAtTheFastEnergyStep) {
  struct Case {
    std::int32_t Rest;
    bool RedTextDisabled;
    bool Shown;
  };
  // Two steps left is already below the start at 3 and yet shows nothing: the notice belongs to
  // the one step where the numbers are equal.
  for (const Case c : {Case{3, false, true}, Case{4, false, false}, Case{2, false, false}, Case{3, true, false}}) {
    SCOPED_TRACE(c.Rest);
    TearDown();
    SetUp();
    FillWithoutMatches();
    board->StepRest = c.Rest;
    board->FastEnergyModeStartStep = 3;
    board->Config.StepRedTextDisabled = c.RedTextDisabled;
    board->GotoState(S::InNewStep, 0);
    Step();
    EXPECT_EQ(host->Count("ShowStepRestWarning(3)"), c.Shown ? 1u : 0u);
    EXPECT_EQ(host->Count("PlaySound(Game_HurryUp)"), c.Shown ? 1u : 0u);
  }
}

TEST_F(TurnBoardTest, ScoreGrowsAttackAreaRows) {
  struct Case {
    const char* Name;
    float Score;
    float FromDefender;
    std::int32_t StarScore;
    std::int32_t Open;
    std::vector<std::int32_t> Rows;
    std::int32_t Counter;
  };
  // "truncated" gives 499 / 1000 x 8 = 3.99, so 3, and from 2 only row 5 opens. "nothing new"
  // gives 1.6, so 1: no row opens and the counter falls from 2 to 1. With 5000 the result of 40 is
  // held at 8, leaving rows 1 and 0 to open after 6.
  const std::vector<Case> cases = {
      // 500 / 1000 x 8 = 4: rows 8-3 and 8-4, the bottom one first.
      {"the worked example", 500, 0, 1000, 2, {5, 4}, 4},
      {"defender score counts", 300, 200, 1000, 2, {5, 4}, 4},
      {"truncated", 499, 0, 1000, 2, {5}, 3},
      {"nothing new", 200, 0, 1000, 2, {}, 1},
      {"a star score below 2 counts as 1", 1, 0, 1, 0, {7, 6, 5, 4, 3, 2, 1, 0}, 8},
      {"past three stars stays on the board", 5000, 0, 1000, 6, {1, 0}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    FillWithoutMatches();
    config->OptionScoreGrowArea = true;
    config->OptionCanCreateAttackArea = true;
    auto areas = std::make_shared<AreasDouble>(*board);
    board->AreaEffects = areas;
    board->StepRest = 9;
    board->Score = c.Score;
    board->ScoreFromDefender = c.FromDefender;
    setup->ThreeStarScore = c.StarScore;
    // The counter as an earlier step would have left it; rows up to this number are not opened
    // again.
    board->SetScoreToOpenAttackAreaRow(c.Open);
    board->GotoState(S::InNewStep, 0);
    Step();
    EXPECT_EQ(board->ScoreToOpenAttackAreaRow(), c.Counter);
    std::vector<std::int32_t> opened;
    // Takes the row from the text after the first column's prefix; std::stoi stops at the first
    // character that is no digit.
    for (const auto& call : areas->Calls) {
      // One effect per cell of a row: take the row of each first column.
      if (call.rfind("CreateAttackAreaEffect(0,", 0) == 0)
        opened.push_back(std::stoi(call.substr(std::string("CreateAttackAreaEffect(0,").size())));
    }
    EXPECT_EQ(opened, c.Rows);
  }
}

TEST_F(TurnBoardTest, RemoveButtomLockClearsOnlyTheBottomRow) {
  const std::string lock = config->PrimaryLockKey();
  if (lock.empty()) GTEST_SKIP() << "the sample has no lock group";
  FillWithoutMatches();
  // Locks in the bottom row and the one above it, so that the test also sees what must stay.
  for (std::int32_t v : {6, 7})
    for (std::int32_t u = 0; u < 2; ++u) {
      ASSERT_NE(board->LayerUp().CreatePiece(u, v, lock, false), nullptr);
    }
  config->OptionRemoveButtomLock = true;
  board->StepRest = 9;
  board->GotoState(S::InNewStep, 0);
  Step();
  for (std::int32_t u = 0; u < 2; ++u) {
    // Row 6 is above the first row that NewStep visits.
    EXPECT_NE(board->LayerUp().GetPiece(u, 6), nullptr);
    EXPECT_EQ(board->LayerUp().GetPiece(u, 7), nullptr);
  }
}

TEST_F(TurnBoardTest, NewStepClearsTheAttackablePieces) {
  FillWithoutMatches();
  // An attacker of the player's in place of a food.
  PiecePtr attacker = board->CreatePiece("SpecialTianGou");
  ASSERT_NE(attacker, nullptr);
  // Given a side and an attack value so that the collecting below finds it.
  attacker->PieceSide = Infos::PieceSides::Attacker;
  attacker->Attack = 2;
  board->LayerMain().SetPiece(3, 3, attacker, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  board->CollectAttackablePieces(Model::PlayerSides::MySide);
  board->CollectAttackablePieces(Model::PlayerSides::DefenderSide);
  // Without a collected piece the two checks at the end would pass even if NewStep cleared
  // nothing.
  ASSERT_TRUE(board->MyAttackablePieceList().ContainsAttackablePiece() ||
              board->DefenderAttackablePieceList().ContainsAttackablePiece());
  board->StepRest = 9;
  board->GotoState(S::InNewStep, 0);
  Step();
  EXPECT_FALSE(board->MyAttackablePieceList().ContainsAttackablePiece());
  EXPECT_FALSE(board->DefenderAttackablePieceList().ContainsAttackablePiece());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
