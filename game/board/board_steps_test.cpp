// Steps, the step clock, the result checks, the win sequence's last states
// and the end of a game, with the respawn offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/board_result_host.h"
#include "game/board/board_test_support.h"
#include "game/board/game_play_ability.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "model/config/battle_config.h"
#include "testing/board/result_doubles.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using States = BoardActionStates;

// The doubles for the host and the piece actions write into one shared CallLog, so a test can
// compare the order of calls across both. Tests change the fixture's objects in place and read the
// results back from the board, the log or the doubles.
class BoardStepsTest : public BoardTest {
protected:
  void SetUp() override {
    BoardTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    ASSERT_NE(config, nullptr);
    // Default() hands out a shared object that some tests below write to, such as the ranking
    // weights. The copy is taken before a test body runs, so TearDown can put the values back.
    savedConfig = *config;
    battle = std::make_shared<Model::BattleConfig>();
    // Seconds a step gets while the battle runs normally, and once its time span is over. The step
    // clock tests expect exactly 10 and 4.
    battle->GamePlayTimeStep = 10;
    battle->GamePlayTimeStepExtra = 4;
    // With the 3-star score of 1000 this gives the 250 points seen in the bonus dish calls.
    battle->StepBonusScoreRate = 0.25f;
    Model::BattleConfig::SetDefault(battle);
    log = std::make_shared<CallLog>();
    host = std::make_shared<FakeResultHost>(log);
    actions = std::make_shared<FakePieceActions>(log);
    board->ResultHost = host;
    board->PieceActions = actions;
    setup = std::make_shared<ResultSetup>();
    setup->Level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    GamePlays::SetupLevel(setup);
    // Put on the board after the level is set up, so the checks ask this goal, whose Cleared and
    // ScoreWin the tests switch by hand.
    goal = std::make_shared<ResultGoal>();
    board->LevelGoal = goal;
  }
  void TearDown() override {
    *config = savedConfig;
    // The default battle config is global as well. Clearing it keeps this fixture's battle from
    // being the default for the tests that follow.
    Model::BattleConfig::SetDefault(nullptr);
    BoardTest::TearDown();
  }

  GamePlayAbility& Ability() { return *GamePlays::Ability(); }
  // Returns a copy, so a list taken from it stays as it was when the log is cleared or grows
  // later.
  std::vector<std::string> Calls() const { return log->Calls; }

  std::shared_ptr<Infos::GameConfigInfo> config;
  // Held by value, not by pointer: a second pointer to the same object would change together with
  // it and restore nothing.
  Infos::GameConfigInfo savedConfig;
  std::shared_ptr<Model::BattleConfig> battle;
  std::shared_ptr<CallLog> log;
  std::shared_ptr<FakeResultHost> host;
  std::shared_ptr<FakePieceActions> actions;
  std::shared_ptr<ResultSetup> setup;
  std::shared_ptr<ResultGoal> goal;
};

// ---- step counters -------------------------------------------------------

TEST_F(BoardStepsTest, AddingAndSettingStepsStopAtTheSetupsCaps) {
  // The flag set picks SetStep over AddStep; step and stepShield are the arguments, rest and
  // shield the counters before the call. For example, adding 5 to 8 gives 13, cut to 10, and
  // setting a shield of 9 gives 4. In the last case a plain 32-bit sum of 8 and 2147483647 would
  // overflow, so the cap has to hold without relying on that sum.
  struct Case {
    const char* name;
    bool set;
    std::int32_t rest, shield, step, stepShield;
    bool shieldEnabled;
    std::int32_t wantRest, wantShield;
  };
  // The setup allows 10 steps and 4 shield points.
  for (const Case& c : {
           Case{"add to the step cap", false, 8, 0, 5, 0, true, 10, 0},
           Case{"add under the caps", false, 3, 1, 2, 2, true, 5, 3},
           Case{"add to the shield cap", false, 3, 2, 0, 9, true, 3, 4},
           Case{"set to the shield cap", true, 8, 1, 3, 9, true, 3, 4},
           Case{"set with shields off keeps the shield", true, 8, 1, 3, 9, false, 3, 1},
           Case{"add with shields off keeps the shield", false, 8, 1, 1, 3, false, 9, 1},
           Case{"set above the step cap", true, 2, 0, 30, 0, true, 10, 0},
           Case{"a script's huge add saturates", false, 8, 3, 2147483647, 2147483647, true, 10, 4},
       }) {
    // The setup is shared by all the cases, so the switch is written each time. With shields off,
    // the steps still change while the shield keeps its value.
    setup->ShieldEnabled = c.shieldEnabled;
    board->StepRest = c.rest;
    board->StepShield = c.shield;
    // Cleared for each case, so that the single ShowStepShield call counted below belongs to this
    // change.
    log->Clear();
    if (c.set) board->SetStep(c.step, c.stepShield);
    else board->AddStep(c.step, c.stepShield);
    EXPECT_EQ(board->StepRest, c.wantRest) << c.name;
    EXPECT_EQ(board->StepShield, c.wantShield) << c.name;
    // The HUD follows, its shield animated.
    EXPECT_EQ(host->StepsShown, c.wantRest) << c.name;
    EXPECT_EQ(log->Count("ShowStepShield(" + std::to_string(c.wantShield) + ",true)"), 1u) << c.name;
  }
}

// ReduceStep takes a step, counts it as used and, when none is left, may send the board to the
// result check. With PreventZeroStep a rest of 1 stays 1 and nothing is counted as used, while 3
// drops to 2 as usual. A rest of 0 stays 0, is not counted either, but still leads to the check.
// Outside Idle, or with a scripted loss, the state stays put.
TEST_F(BoardStepsTest, ReducingAStepEndsTheGameOnlyFromIdle) {
  struct Case {
    const char* name;
    bool preventZero, customLose;
    States state;
    std::int32_t rest;
    std::int32_t wantRest, wantUsed;
    States wantState;
  };
  for (const Case& c : {
           Case{"kept at one", true, false, States::Idle, 1, 1, 0, States::Idle},
           Case{"prevented above one", true, false, States::Idle, 3, 2, 1, States::Idle},
           Case{"last step while idle", false, false, States::Idle, 1, 0, 1, States::GameResult},
           Case{"last step while popping", false, false, States::MatchPop, 1, 0, 1, States::MatchPop},
           Case{"none left while idle", false, false, States::Idle, 0, 0, 0, States::GameResult},
           Case{"steps remain", false, false, States::Idle, 2, 1, 1, States::Idle},
           Case{"a script decides the loss", false, true, States::Idle, 1, 0, 1, States::Idle},
       }) {
    board->Config.PreventZeroStep = c.preventZero;
    board->Config.CustomGameLose = c.customLose;
    // The starting state is part of the case: the same last step leads to GameResult from Idle but
    // leaves MatchPop alone, so a running pop is not cut short.
    board->GotoState(c.state, 0);
    board->StepRest = c.rest;
    // Reset so that wantUsed is the count from this one call and not a sum over the cases.
    board->StepUsed = 0;
    board->ReduceStep();
    EXPECT_EQ(board->StepRest, c.wantRest) << c.name;
    EXPECT_EQ(board->StepUsed, c.wantUsed) << c.name;
    EXPECT_EQ(board->ActionState(), c.wantState) << c.name;
    if (c.wantState == States::GameResult) {
      EXPECT_FLOAT_EQ(board->ActionStateTimer(), 1.5f) << c.name;
    }
    // Reducing a step moves the state at most. The result itself stays open until GameResultCheck
    // decides it.
    EXPECT_EQ(board->GameResult(), GameResults::None) << c.name;
  }
}

// The number shown is StepRest minus StepBonus, and the flag is true when that number is at or
// below FastEnergyModeStartStep. With 7 and 2 the HUD shows 5: not red for a start of 3, red for a
// start of 5, since the limit is inclusive. StepRedTextDisabled keeps the flag false in any case.
TEST_F(BoardStepsTest, TheHudShowsTheStepsLeftOverTheBonusInRedWhenHurried) {
  struct Case {
    std::int32_t rest, bonus, fastStart;
    bool redDisabled;
    const char* want;
  };
  for (const Case& c : {
           Case{7, 2, 3, false, "ShowSteps(5,false)"},
           Case{7, 2, 5, false, "ShowSteps(5,true)"},
           Case{7, 2, 5, true, "ShowSteps(5,false)"},
           Case{2, 0, 3, false, "ShowSteps(2,true)"},
       }) {
    board->StepRest = c.rest;
    board->StepBonus = c.bonus;
    board->FastEnergyModeStartStep = c.fastStart;
    board->Config.StepRedTextDisabled = c.redDisabled;
    log->Clear();
    board->UpdateBasicUI(false);
    ASSERT_FALSE(log->Calls.empty());
    // The step count has to be the first call of the refresh; the calls after it are compared in
    // full further down.
    EXPECT_EQ(log->Calls.front(), c.want);
  }
  // No stick: its count is hidden; the dish length adds the ability's.
  board->PermanentDishLength = 2;
  Ability().Attack_DishLength = 3;
  Ability().Attack_ScoreRate = 1.5f;
  log->Clear();
  board->UpdateBasicUI(true);
  // The steps still come from the loop's last case: 2 left, no bonus, a start of 3, hence red. The
  // dish length is 2 + 3 = 5. The whole list is compared, so an additional HUD call or another
  // order fails here.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowSteps(2,true)", "ShowStepShield(0,true)", "HideStickCount()",
                                               "ShowDishLength(5)", "ShowScoreRate(1.5)"}));
}

// ---- ranking ---------------------------------------------------------------

TEST_F(BoardStepsTest, RankingWeighsTheRoundsCountsAndBandsInclusively) {
  // The weights are five different primes, which makes a mix-up of two counts show in the sum. A
  // single count of 7 line dishes gives 21, for example, while under the combo's weight it would
  // give 14 and stay in the lowest band.
  config->AroundCombo = 2;
  config->AroundDishNum = 3;
  config->AroundDishPop = 5;
  config->AroundRainbowNum = 7;
  config->AroundRainbowPop = 11;
  // Each limit still belongs to the band below it: up to 20 ranks 0, up to 40 ranks 1, up to 60
  // ranks 2, and anything above ranks 3.
  config->RankingOne = 20;
  config->RankingTwo = 40;
  config->RankingThree = 60;
  struct Case {
    std::int32_t combo, dishMade, dishBlast, rainbowMade, rainbowBlast;
    std::int32_t want;
  };
  const auto rank = [&](const Case& c) {
    // Starts from empty statistics, so no count from the case before leaks into the sum.
    board->StatsRound = Model::LevelStats();
    board->StatsRound.Combo = c.combo;
    board->StatsRound.LineDishMade = c.dishMade;
    board->StatsRound.LineDishBlast = c.dishBlast;
    board->StatsRound.RainbowMade = c.rainbowMade;
    board->StatsRound.RainbowBlast = c.rainbowBlast;
    return board->RoundRanking();
  };
  for (const Case& c : {
           Case{0, 0, 0, 0, 0, 0},
           Case{10, 0, 0, 0, 0, 0},  // 20, on the first band
           Case{0, 7, 0, 0, 0, 1},   // 21
           Case{0, 0, 8, 0, 0, 1},   // 40
           Case{0, 0, 0, 6, 0, 2},   // 42
           Case{0, 0, 0, 0, 5, 2},   // 55
           Case{1, 1, 1, 1, 4, 3},   // 2 + 3 + 5 + 7 + 44 = 61
           Case{30, 0, 0, 0, 0, 2},  // 60
       })
    EXPECT_EQ(rank(c), c.want) << c.combo << " " << c.dishMade << " " << c.dishBlast << " " << c.rainbowMade << " "
                               << c.rainbowBlast;
}

// ---- the result check ----------------------------------------------------

TEST_F(BoardStepsTest, AClearedLevelGoesToClearBeforeTheStepsAreLookedAt) {
  ZozadRecorder zozad(log);
  goal->Cleared = true;
  // Both ends apply at once here: the goal is met and no step is left. Asking for the steps first
  // would turn this clear into a loss.
  board->StepRest = 0;
  board->GotoState(States::MyBuffAttackCheck, 0);
  // True means the game is decided, and the caller must not go on with the turn.
  EXPECT_TRUE(board->GameResultCheck());
  EXPECT_EQ(board->GameResult(), GameResults::LevelClear);
  EXPECT_EQ(board->ActionState(), States::Clear);
  EXPECT_FLOAT_EQ(board->ActionStateTimer(), 1.5f);
  EXPECT_FALSE(board->CanUserMoveInternal());
  EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::Bonus);
  // The full list in order, without any call that belongs to a loss. A new call in the clear path
  // has to be added here at its place.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"StopSoundLoop(Game_PieceInitialize)", "ClosePopupWindows()",
                                               "UndoStickActions()", "SetPetsForLevelClear()",
                                               "HideStickIndicators()", "ShowLevelClear()"}));
}

// A goal's callback that comes after the decision (the boss goal calls its
// own twice; the level clear's dishes pop targets to the end) finds the
// goal still met: a decided game is never cleared again.
TEST_F(BoardStepsTest, ADecidedGameIsNotClearedAgainByALateGoalCallback) {
  // LevelClear is not among these, as it is a result on the way: the win sequence still turns it
  // into Win or Lose.
  for (GameResults decided : {GameResults::Win, GameResults::Lose, GameResults::GiveUp}) {
    board->SetGameResult(decided);
    board->GotoState(States::GameResult, 0);
    goal->Cleared = true;
    // With steps left and the goal met, a check that overlooked the earlier decision would set
    // LevelClear, which the next lines would notice.
    board->StepRest = 3;
    EXPECT_TRUE(board->GameResultCheck()) << static_cast<int>(decided);
    EXPECT_EQ(board->GameResult(), decided);
    // The check reports the game as decided and leaves GameResult for Idle, without starting the
    // clear or the loss sequence again.
    EXPECT_EQ(board->ActionState(), States::Idle) << static_cast<int>(decided);
  }
}

// The goal is asked first, then the steps, and each question is skipped when a script has taken it
// over. In the last case the goal is met, yet with CustomGameWin the result stays None; in the
// third, CustomGameLose does the same for a rest of 0.
TEST_F(BoardStepsTest, TheResultCheckLosesOnlyWithoutStepsOrAScript) {
  struct Case {
    const char* name;
    bool cleared, customWin, customLose;
    std::int32_t rest;
    bool wantSet;
    GameResults wantResult;
  };
  for (const Case& c : {
           Case{"steps left", false, false, false, 1, false, GameResults::None},
           Case{"no step left", false, false, false, 0, true, GameResults::Lose},
           Case{"the script loses", false, false, true, 0, false, GameResults::None},
           Case{"the script wins: the goal is not asked", true, true, false, 2, false, GameResults::None},
       }) {
    // Needed in each round: the Lose left by the second case would otherwise count as a decided
    // game and make the next check return true.
    board->SetGameResult(GameResults::None);
    board->GotoState(States::GameResult, 0);
    goal->Cleared = c.cleared;
    board->Config.CustomGameWin = c.customWin;
    board->Config.CustomGameLose = c.customLose;
    board->StepRest = c.rest;
    ZozadRecorder zozad(log);
    log->Clear();
    EXPECT_EQ(board->GameResultCheck(), c.wantSet) << c.name;
    EXPECT_EQ(board->GameResult(), c.wantResult) << c.name;
    if (c.wantResult == GameResults::Lose) {
      EXPECT_EQ(board->ActionState(), States::Lose_Final) << c.name;
      EXPECT_FLOAT_EQ(board->ActionStateTimer(), 1.5f) << c.name;
      EXPECT_EQ(log->Count("Event(Vavovi.Functions.LevelStepZero)"), 1u) << c.name;
      EXPECT_EQ(host->StepsShown, 0) << c.name;
    } else {
      // An undecided check returns false and leaves the state as it was, so moving on is up to the
      // caller or the script.
      EXPECT_EQ(board->ActionState(), States::GameResult) << c.name;
    }
  }
}

// ---- the win sequence ----------------------------------------------------

TEST_F(BoardStepsTest, EachBonusStepMakesItsDishesAndOnlyTheFirstCarriesTheScore) {
  // 0.25 x the 3-star score of 1000.
  struct Case {
    const char* name;
    bool doubleBonus, crossBonus;
    std::vector<std::string> want;
  };
  // In the expected calls the second number is 1 for a line and 4 for a cross, and the last is the
  // score, 0.25 x 1000 = 250. The double bonus makes a second dish out of the same step. With
  // crosses that second dish carries 0, with lines it carries 250 again.
  for (const Case& c : {
           Case{"one line", false, false, {"CreateBonusDish(4,1,250)"}},
           Case{"one cross", false, true, {"CreateBonusDish(4,4,250)"}},
           Case{"two crosses, one score", true, true, {"CreateBonusDish(4,4,250)", "CreateBonusDish(4,4,0)"}},
           Case{"two lines, two scores", true, false, {"CreateBonusDish(4,1,250)", "CreateBonusDish(4,1,250)"}},
       }) {
    Ability().Attack_DoubleBonus = c.doubleBonus;
    Ability().Attack_CrossDishBonus = c.crossBonus;
    // One step that has not been turned into a bonus yet, which is what a single call is to use
    // up.
    board->StepRest = 1;
    board->StepBonus = 0;
    // Set to the forbidding value on purpose. The host notes the flag at the moment of each bonus
    // dish, where it must be off, and after the call it must be on again.
    board->Config.DisableMakeDish = true;
    host->DishDisabledAtBonus.clear();
    log->Clear();
    board->DoState_WinCreateBonus();
    std::vector<std::string> dishes;
    // rfind with position 0 matches only at the start of the text, so this keeps the dish calls in
    // their order and drops the others, such as the HUD's.
    for (const auto& call : log->Calls)
      if (call.rfind("CreateBonusDish", 0) == 0) dishes.push_back(call);
    EXPECT_EQ(dishes, c.want) << c.name;
    // Dishes may be made for the bonus even where the level forbids them.
    for (bool disabled : host->DishDisabledAtBonus) {
      EXPECT_FALSE(disabled) << c.name;
    }
    EXPECT_TRUE(board->Config.DisableMakeDish) << c.name;
    // The step counts once even if it made two dishes. StepRest is not reduced; the HUD shows 1 -
    // 1 = 0 because the bonus has grown.
    EXPECT_EQ(board->StepBonus, 1) << c.name;
    EXPECT_EQ(host->StepsShown, 0) << c.name;
    // The state stays the same with a short timer, so the steps are turned into dishes one per
    // visit. A later visit finds none left and goes on to the blast.
    EXPECT_EQ(board->ActionState(), States::Win_CreateBonus) << c.name;
    EXPECT_FLOAT_EQ(board->ActionStateTimer(), 0.2f) << c.name;
  }
}

// The two rounds separate the reasons. In the first the mode makes bonus dishes but 2 - 2 leaves
// no step; in the second 3 - 2 leaves one, but the mode makes none.
TEST_F(BoardStepsTest, TheBonusEndsInTheBlastWhenNoStepIsLeftOrTheModeMakesNone) {
  for (bool modeMakesBonus : {true, false}) {
    setup->BonusDish = modeMakesBonus;
    board->StepRest = modeMakesBonus ? 2 : 3;
    board->StepBonus = 2;
    log->Clear();
    board->DoState_WinCreateBonus();
    EXPECT_EQ(log->Count("CreateBonusDish"), 0u);
    EXPECT_EQ(board->ActionState(), States::Win_Blast);
    EXPECT_FLOAT_EQ(board->ActionStateTimer(), 1.5f);
  }
}

// Shows which question goes first. Full pets or steps left over the bonus send the sequence back
// to Win_CreateBonus. A script that decides the win holds the state even with a step left (3
// against 2), so it goes before the steps. Only when none of this applies does the goal's score
// choose between Win_Final and Lose_Final. Until then the result stays LevelClear.
TEST_F(BoardStepsTest, TheFinalCheckTurnsFullPetsAndStepsIntoBonusesElseDecides) {
  struct Case {
    const char* name;
    std::vector<OriginPositionTypes> pets;
    std::int32_t rest, bonus;
    bool scoreWin, customWin, customLose;
    States wantState;
    GameResults wantResult;
  };
  using O = OriginPositionTypes;
  for (const Case& c : {
           Case{"pets make dishes", {O::Skill1, O::Skill3}, 0, 0, true, false, false, States::Win_CreateBonus,
                GameResults::LevelClear},
           Case{"steps left", {}, 3, 2, true, false, false, States::Win_CreateBonus, GameResults::LevelClear},
           Case{"the score wins", {}, 2, 2, true, false, false, States::Win_Final, GameResults::Win},
           Case{"the score falls short", {}, 2, 2, false, false, false, States::Lose_Final, GameResults::Lose},
           Case{"a script wins", {}, 2, 2, true, true, false, States::Win_CheckFinal, GameResults::LevelClear},
           Case{"a script keeps the bonus", {}, 3, 2, true, true, false, States::Win_CheckFinal,
                GameResults::LevelClear},
           Case{"a script loses", {}, 2, 2, false, false, true, States::Win_CheckFinal, GameResults::LevelClear},
       }) {
    // The cases that decide leave Win or Lose behind, so the result and the state are set back to
    // the middle of the win sequence.
    board->SetGameResult(GameResults::LevelClear);
    board->GotoState(States::Win_CheckFinal, 0);
    host->WinBonusPets = c.pets;
    board->StepRest = c.rest;
    board->StepBonus = c.bonus;
    goal->ScoreWin = c.scoreWin;
    board->Config.CustomGameWin = c.customWin;
    board->Config.CustomGameLose = c.customLose;
    log->Clear();
    board->DoState_WinCheckFinal();
    EXPECT_EQ(board->ActionState(), c.wantState) << c.name;
    EXPECT_EQ(board->GameResult(), c.wantResult) << c.name;
    // One cross dish of the player's over the whole board at each pet.
    std::vector<std::string> dishes;
    for (const auto& call : log->Calls)
      if (call.rfind("CreatePlacerDish", 0) == 0) dishes.push_back(call);
    // Built from the case's pets, one call per pet in the same order. For a case without pets the
    // list is empty, which also checks that no such dish is made there.
    std::vector<std::string> want;
    for (O pet : c.pets) want.push_back("CreatePlacerDish(" + std::to_string(static_cast<int>(pet)) + ",0,0,4,)");
    EXPECT_EQ(dishes, want) << c.name;
  }
}

// ---- the end of a game ---------------------------------------------------

TEST_F(BoardStepsTest, WinningAndLosingHandTheGameToTheViewAndTheSetup) {
  ZozadRecorder zozad(log);
  board->HandleWinFinal();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"HandleWinFinal()"}));
  // The setup double adds one entry per finished game, true for a win. It is not cleared in
  // between, so the loss below appears as a second entry.
  EXPECT_EQ(setup->Finished, (std::vector<bool>{true}));
  EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::None);

  log->Clear();
  board->GotoState(States::Lose_Final, 0);
  board->HandleLoseInternal();
  // The order matters to the ear: the music is stopped before the losing sound starts, so that the
  // sound is not stopped with it. The view is handed the loss last.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"StopAllBgm()", "PlaySound(Game_Act_Lose)",
                                               "SetSettingsButtonVisible(false)",
                                               "Event(Vavovi.Functions.LevelFailed)", "HandleLoseFinal()"}));
  EXPECT_EQ(board->ActionState(), States::Idle);
  // Idle alone does not give the player the move back; after a loss the board must refuse it
  // although its state is Idle.
  EXPECT_FALSE(board->CanUserMoveInternal());
  EXPECT_EQ(setup->Finished, (std::vector<bool>{true, false}));
}

// HandleLoseFinal has to end in one of two ways: the game goes on with new steps, or the setup is
// told of the loss. An offer needs both a mode that allows it and a listener. If either is
// missing, the loss goes through during the call itself.
TEST_F(BoardStepsTest, ALostGameIsOfferedARespawnOnlyWhereSomeoneAnswers) {
  struct Case {
    const char* name;
    bool adRespawn;
    bool listening;
    bool answer;
    bool wantRespawned;
  };
  for (const Case& c : {
           Case{"no respawn in this mode", false, true, true, false},
           // Nobody listens on the offer: lost at once, not left in Idle.
           Case{"nobody to answer", true, false, true, false},
           Case{"respawned", true, true, true, true},
           Case{"declined", true, true, false, false},
       }) {
    setup->AdRespawn = c.adRespawn;
    // Emptied for each case, because an empty list is the proof that a respawned game was not
    // reported as finished.
    setup->Finished.clear();
    setup->Shield = 3;
    board->SetGameResult(GameResults::Lose);
    board->StepRest = 0;
    board->StepShield = 0;
    board->GotoState(States::Lose_Final, 0);
    std::unique_ptr<RespawnOffer> offer;
    // The listener lives as long as this object, which goes away at the end of the round. That is
    // why the second case has nobody to answer although the first had a listener.
    if (c.listening) offer = std::make_unique<RespawnOffer>(c.answer);
    board->HandleLoseFinal();
    EXPECT_EQ(board->ActionState(), States::Idle) << c.name;
    if (c.wantRespawned) {
      EXPECT_TRUE(setup->Finished.empty()) << c.name;
      // The respawn gives 5 steps, while the shield comes back with the setup's value of 3, set
      // above. The result must return to None too, or the next check would treat the game as
      // decided.
      EXPECT_EQ(board->StepRest, 5) << c.name;
      EXPECT_EQ(board->StepShield, 3) << c.name;
      EXPECT_EQ(board->GameResult(), GameResults::None) << c.name;
      EXPECT_TRUE(board->CanUserMoveInternal()) << c.name;
    } else {
      EXPECT_EQ(setup->Finished, (std::vector<bool>{false})) << c.name;
      EXPECT_EQ(board->GameResult(), GameResults::Lose) << c.name;
      EXPECT_FALSE(board->CanUserMoveInternal()) << c.name;
    }
  }
}

TEST_F(BoardStepsTest, ARespawnAnswerCountsOnceAndOnlyForItsBoardAndGame) {
  setup->AdRespawn = true;
  // Made without an answer, the offer keeps the board's callback in Pending, so the test can call
  // it later, twice or after a restart.
  RespawnOffer offer;
  // Loses the way a game does: the check sets Lose while no step is left, then HandleLoseFinal
  // makes the offer. It needs a game whose result is still open to set a new loss.
  const auto lose = [&] {
    board->StepRest = 0;
    ASSERT_TRUE(board->GameResultCheck());
    board->HandleLoseFinal();
  };

  // A second answer to one offer: the respawned game is not lost after all.
  lose();
  // Copied, since the next loss puts another callback into Pending.
  const auto first = offer.Pending;
  first(true);
  first(false);
  EXPECT_EQ(board->GameResult(), GameResults::None);
  EXPECT_EQ(board->StepRest, 5);
  EXPECT_TRUE(setup->Finished.empty());

  // An answer after a restart belongs to the game before it.
  board->InitializeBoard();
  lose();
  const auto beforeRestart = offer.Pending;
  // The restart happens while the first offer is still open, so two callbacks exist from here on,
  // one for each game on the same board object.
  board->BoardReset();
  board->InitializeBoard();
  lose();
  const auto afterRestart = offer.Pending;
  // If this old refusal counted, it would report the new game as lost to the setup, and Finished
  // would hold an entry.
  beforeRestart(false);
  EXPECT_TRUE(setup->Finished.empty());
  // The new game is still waiting for its own answer: the old callback neither revived it nor used
  // up its offer, as the next call shows.
  EXPECT_EQ(board->GameResult(), GameResults::Lose);
  afterRestart(true);
  EXPECT_EQ(board->GameResult(), GameResults::None);

  // An answer after the board is gone does nothing (checked under ASan).
  lose();
  const auto orphan = offer.Pending;
  // Both answers are tried afterwards, since going on and losing touch the board in different
  // ways. The setup is held by the fixture as well, so its list can still be read.
  board.reset();
  orphan(true);
  orphan(false);
  EXPECT_TRUE(setup->Finished.empty());
}

// ---- the step clock ------------------------------------------------------

TEST_F(BoardStepsTest, TheStepClockStartsWithTheBattlesNormalOrExtraTime) {
  setup->BattleSpan = Vessa::TimeSpan::FromSeconds(60);
  board->StartBattleClock();
  board->ResetPlayerStepEndTime();
  EXPECT_FLOAT_EQ(board->StepTime(), 10.0f);
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(60));
  board->ResetPlayerStepEndTime();
  EXPECT_FLOAT_EQ(board->StepTime(), 10.0f);
  device->AdvanceUtc(Vessa::TimeSpan::FromMilliseconds(1));
  board->ResetPlayerStepEndTime();
  EXPECT_FLOAT_EQ(board->StepTime(), 4.0f);
}

TEST_F(BoardStepsTest, ARestartLeavesTheOldBattlesClockBehind) {
  setup->BattleSpan = Vessa::TimeSpan::FromSeconds(60);
  board->InitializeBoard();
  board->StartBattleClock();
  // The battle clock follows the device's time, not the frame times: 61 seconds pass here while
  // the update is handed just 0.1.
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(61));
  board->UpdateBattleTime(0.1f);
  EXPECT_TRUE(board->IsTimeUp());
  board->BoardReset();
  board->InitializeBoard();
  log->Clear();
  // The clock is not started again after the restart. If the old start time were still in use, the
  // 61 seconds would make the new game time up at once.
  board->UpdateBattleTime(0.1f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"HideBattleRestTime()"}));
  EXPECT_EQ(board->CurrentBattlePhase(), Model::BattlePhase::None);
  EXPECT_FALSE(board->IsTimeUp());
}

TEST_F(BoardStepsTest, TheStepClockShowsWholeSecondsAndTimesOutOnceAfterTheAutomation) {
  // The player may move while the turn machine rests in Idle.
  const auto canMove = [&](bool yes) { board->GotoState(yes ? BoardActionStates::Idle : BoardActionStates::None, 0); };
  // Done before canMove, so the state chosen by the test is the one in force when the clock runs.
  board->InitializeBoard();
  canMove(true);
  battle->GamePlayTimeStep = 1;
  board->StartBattleClock();
  board->ResetPlayerStepEndTime();

  board->UpdateStepTime(0.6f);  // 0.4 s left
  // Part of a second is rounded up, so the 0.4 left shows as 1 and not as 0.
  EXPECT_EQ(host->StepTimeShown, 1);

  // Nothing counts while the player cannot move.
  canMove(false);
  // Far more than the 0.4 left, so a clock that kept counting would run out here. Instead the
  // display is taken away and the time stays at 0.4.
  board->UpdateStepTime(5.0f);
  EXPECT_EQ(host->StepTimeShown, std::nullopt);
  EXPECT_FLOAT_EQ(board->StepTime(), 0.4f);
  canMove(true);

  // Run out while the stick's automation works: the time-out waits for it.
  host->AutomationWorking = true;
  board->UpdateStepTime(0.5f);
  EXPECT_EQ(log->Count("StickMatchPop"), 0u);
  // The display is back and stays at 1, although 0.5 has passed with 0.4 left: no 0 is shown while
  // the time-out is held back.
  EXPECT_EQ(host->StepTimeShown, 1);
  host->AutomationWorking = false;
  // Several frames follow the end of the automation. The first may fire the time-out, and the
  // others must not fire it again, though the time stays at 0.
  for (int frame = 0; frame < 5; ++frame) board->UpdateStepTime(0.1f);
  EXPECT_EQ(log->Count("StickMatchPop(true)"), 1u);
  EXPECT_FLOAT_EQ(board->StepTime(), 0.0f);

  // The next step's clock times out again.
  board->ResetPlayerStepEndTime();
  board->UpdateStepTime(1.5f);
  // The log was not cleared, so 2 means one more time-out: resetting the step's end also allows
  // the next one.
  EXPECT_EQ(log->Count("StickMatchPop(true)"), 2u);
}

TEST_F(BoardStepsTest, ATimeOutWithThePunishmentCostsAFoodAndEndsTheStep) {
  // Changes the shared default config; TearDown restores it from the saved copy.
  config->StepTimeUpPunishment = true;
  board->GotoState(BoardActionStates::Idle, 0);
  board->HandleStepTimeUp();
  // The step then ends: the turn machine's end of step shows the counters.
  const auto calls = Calls();
  // An ASSERT, because the range of four and the index 4 below would read past the end of a
  // shorter list.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"UndoStickActions()", "ShakeMainBody(0.5)", "ShowLostStep()",
                                      "CreatePopper(4,0,0,1,1,1,true,false,)"}));
  // Only the start of the call is compared, since the numbers depend on the counters and not on
  // the punishment.
  EXPECT_EQ(calls[4].rfind("ShowSteps(", 0), 0u) << calls[4];
  // The popper takes foods that are no energy pieces.
  ASSERT_EQ(actions->Conditions.size(), 1u);
  PiecePtr food, energy;
  // Looks through the known pieces for the first food that is no energy piece and the first energy
  // piece, so the test names no particular key. Keys for which no piece can be created are
  // skipped.
  for (const auto& info : Infos::PieceInfoManager::Global().ToArray()) {
    PiecePtr p = board->CreatePiece(info->Key);
    if (!p) continue;
    if (p->IsFood() && !p->IsEnergyPiece() && !food) food = p;
    if (p->IsEnergyPiece() && !energy) energy = p;
  }
  // A plain food must exist, or the condition would go untested. An energy piece is optional, and
  // its half of the check is skipped if the data holds none.
  ASSERT_NE(food, nullptr);
  EXPECT_TRUE(actions->Conditions[0](*food));
  if (energy) {
    EXPECT_FALSE(actions->Conditions[0](*energy));
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
