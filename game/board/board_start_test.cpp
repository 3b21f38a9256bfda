/*
 * Runs the board's start, fill, goal change and reset against a recording host and checks the
 * order of calls, the random draws and the counters. The fixture wires a test setup with a fixed
 * seed into GamePlays and a recorder into StartHost, and the tests change the setup or the shared
 * level before they start the board. Expected random values come from a second generator with the
 * same seed. Fill tests call InitializeBoard first, then InitializePiece, and clear the logs in
 * between when they compare calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "model/battle/replay_records.h"
#include "platform/engine/log.h"
#include "testing/board/match_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

// 64 tokens: `first` in cell 0, "E" elsewhere.
std::string CodeWith(const std::string& first) {
  // One token plus 63 times ",E" makes the 64 cells of the 8 by 8 board.
  std::string s = first;
  for (int i = 1; i < 64; ++i) s += ",E";
  return s;
}

class BoardStartTest : public MatchBoardTest {
protected:
  void SetUp() override {
    // The base set-up has to run first, since the level and the board used below come from it.
    MatchBoardTest::SetUp();
    setup = std::make_shared<TestGameSetup>();
    setup->Level = level;
    setup->FixedSeed = kSeed;
    GamePlays::SetupLevel(setup);
    host = std::make_shared<StartHostRecorder>();
    board->StartHost = host;
  }
  std::shared_ptr<TestGameSetup> setup;
  std::shared_ptr<StartHostRecorder> host;
};

TEST_F(BoardStartTest, StartRunsItsStepsAndDrawsInOrder) {
  // The twin must make the same kinds of draws in the same order as InitializeBoard: three
  // NextInt, then one Range. A changed order there shows up as different seeds in the call list
  // below.
  Vessa::Helpers::SeededRandom twin(kSeed);
  const std::int32_t last = twin.NextInt();
  const std::int32_t mySeed = twin.NextInt();
  const std::int32_t defenderSeed = twin.NextInt();
  const std::int32_t background = twin.Range(0, 3);
  board->InitializeBoard();
  EXPECT_EQ(board->LastRandomValue, last);
  EXPECT_EQ(board->BackgroundIndex, background);
  // Three NextInt and one Range, as the setup names no scene here. A draw added to the start would
  // fail this even if the values above still matched.
  EXPECT_TRUE(DrawnExactly(4));
  // A second read would give another seed in modes without a fixed one, so the count is checked
  // and not just the value.
  EXPECT_EQ(setup->SeedReads, 1);
  EXPECT_EQ(board->Seed, kSeed);
  const std::string s = std::to_string(kSeed);
  // The whole list is compared, so an extra or missing host call fails too. UpdateBasicUI stands
  // twice because CalculateAbility refreshes once and InitializeBoard once more after it.
  EXPECT_EQ(host->Calls, (std::vector<std::string>{
                             "SetupLevelGoal(BoardNone)",
                             "HideGoalAndPlayerBars",
                             "UpdateSkillEnergy(My)",
                             "UpdateSkillEnergy(Defender)",
                             "SetupPetList(My," + std::to_string(mySeed) + "," + s + ")",
                             "SetupPetList(Defender," + std::to_string(defenderSeed) + "," + s + ")",
                             "UpdateBasicUI",
                             "UpdateBasicUI",
                             "SetupEmptyStick",
                             "HideStickIndicators",
                             "UpdateBackground(" + std::to_string(background) + ")",
                             "CreateRowLogicEffects",
                             "HideInfoText(My)",
                             "HideInfoText(Defender)",
                             "UpdateProfession(0,1)",
                             "UpdateProfession(1,2)",
                         }));
  EXPECT_EQ(board->ActionState(), BoardActionStates::OpenDoor);
  EXPECT_FLOAT_EQ(board->ActionStateTimer(), 0.01f);
  EXPECT_TRUE(board->CanUserMoveInternal());
  EXPECT_EQ(board->StickInitialV, 7);
  ASSERT_NE(board->Record(), nullptr);
  EXPECT_EQ(board->Record()->Level, std::optional<std::string>("BoardNone"));
  EXPECT_EQ(board->Record()->Seed, kSeed);
  EXPECT_FALSE(board->Record()->ExInfoEnabled);
  EXPECT_FALSE(board->IsReplaying());
}

TEST_F(BoardStartTest, CountersFromTheSetup) {
  struct Case {
    std::int32_t steps;
    bool shieldEnabled;
    std::int32_t fast;
    // The fast value is the step count times 0.3, cut down: 25 gives 7.5 and so 7, and 1 gives 0.3
    // and so 0. The last case has the shield off and expects the 0 written before the start.
    std::int32_t shield;
  } cases[] = {{10, true, 3, 2}, {25, true, 7, 2}, {1, true, 0, 2}, {20, false, 6, 0}};
  for (const auto& c : cases) {
    // A start with the shield off does not write this field, so without the zero the last case
    // would see the 2 of the case before it.
    board->StepShield = 0;
    setup->Steps = c.steps;
    setup->ShieldEnabled = c.shieldEnabled;
    board->InitializeBoard();
    EXPECT_EQ(board->StepTotal, c.steps);
    EXPECT_EQ(board->StepRest, c.steps);
    EXPECT_EQ(board->FastEnergyModeStartStep, c.fast) << c.steps;
    EXPECT_EQ(board->StepShield, c.shield) << c.steps;
  }
}

TEST_F(BoardStartTest, ASceneIdTakesTheBackgroundWithoutADraw) {
  // Switched on so that the false expected after the start can come from the level's
  // DisableAutoStick alone.
  Infos::GameConfigInfo::Default()->AutoStickEnabled = true;
  setup->Scene = 2;
  setup->ShowNames = true;
  level->AutoFillOnTop = false;
  level->DisableAutoStick = true;
  board->InitializeBoard();
  EXPECT_EQ(board->BackgroundIndex, 1);
  // The last random value and the two pet seeds; scene 2 gives index 1 without the fourth draw.
  EXPECT_TRUE(DrawnExactly(3));
  auto has = [&](const std::string& call) {
    return std::find(host->Calls.begin(), host->Calls.end(), call) != host->Calls.end();
  };
  EXPECT_TRUE(has("SetAutoFillClosed"));
  EXPECT_TRUE(has("ShowInfoText(My,Me,7)"));
  EXPECT_TRUE(has("HideInfoText(Defender)"));
  EXPECT_TRUE(has("CheckShowStickHint(true)"));
  EXPECT_FALSE(board->AutoStickEnabled());
  // A second start of the same level changes nothing, and a reset turns the
  // automatic stick on again.
  host->Calls.clear();
  // The switch is already off, so SetStickHintEnabled returns before it reaches the host.
  board->InitializeBoard();
  EXPECT_FALSE(has("CheckShowStickHint(true)"));
  board->BoardReset();
  EXPECT_TRUE(board->AutoStickEnabled());
  // The reset has already put the switch back on, so this too is no change and sends nothing.
  board->SetStickHintEnabled(true);
  EXPECT_FALSE(has("CheckShowStickHint(true)"));
  // The board's own switch is still on here, which shows that the configuration can turn the
  // result off by itself.
  Infos::GameConfigInfo::Default()->AutoStickEnabled = false;
  EXPECT_FALSE(board->AutoStickEnabled()) << "the rule configuration decides too";
}

// A replay record in the setup takes the place of recording: the board holds that same object and
// makes no record of its own.
TEST_F(BoardStartTest, AReplaySetupPlaysBackInsteadOfRecording) {
  setup->ReplayRecord = std::make_shared<Model::ReplayInfo>();
  board->InitializeBoard();
  EXPECT_TRUE(board->IsReplaying());
  EXPECT_EQ(board->Record(), nullptr);
  EXPECT_EQ(board->ReplayRecord(), setup->ReplayRecord);
}

TEST_F(BoardStartTest, NoPlayingLevelIsRefused) {
  setup->Level = nullptr;
  try {
    board->InitializeBoard();
    FAIL() << "no exception";
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "GamePlays.GameMode.PlayingLevel == null");
  }
  // An empty call list shows that the level is checked before the host is touched.
  EXPECT_TRUE(host->Calls.empty());
  GamePlays::ResetForTests();
  // InitializeBoard treats a null setup like a setup without a level, so both end in the same
  // exception.
  EXPECT_THROW(board->InitializeBoard(), Vessa::InvalidOperationException);
}

// Either a Down or a Direction code moves the total from 0.8 to 2.0 seconds and the Main and Up
// entries from 0 and 0.3 to 1.2 and 1.5. Without animation the delay is 0 and no enter effect is
// logged.
TEST_F(BoardStartTest, FillDelaysByTheLevelsCodes) {
  struct Case {
    const char* name;
    std::string down, direction;
    bool animate;
    float delay;
    const char* mainEnter;  // the first Main piece's enter effect
    const char* upEnter;
  } cases[] = {
      {"Main and Up only", "", "", true, 0.8f, "ScaleEnterEffect(0.6,0)", "ScaleEnterEffect(0.6,0.3)"},
      {"a Down code", CodeWith("Bottom"), "", true, 2.0f, "ScaleEnterEffect(0.6,1.2)", "ScaleEnterEffect(0.6,1.5)"},
      {"a Direction code", "", CodeWith("Hold"), true, 2.0f, "ScaleEnterEffect(0.6,1.2)",
       "ScaleEnterEffect(0.6,1.5)"},
      {"no animation", "", "", false, 0.0f, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    level->LayerMain = CodeWith("Apple");
    level->LayerUP = CodeWith("Spawn");
    level->LayerDown = c.down;
    level->LayerDirection = c.direction;
    level->FillRandomFood = false;
    board->InitializeBoard();
    // Both logs are emptied after the start, so the checks below see the calls of the fill alone.
    view->Log->Clear();
    host->Calls.clear();
    EXPECT_FLOAT_EQ(board->InitializePiece(true, c.animate), c.delay) << c.name;
    EXPECT_EQ(board->LayerMain().GetPiece(0, 0)->TypeId(), "Piece_Apple") << c.name;
    EXPECT_NE(board->LayerUp().GetPiece(0, 0), nullptr) << c.name;
    const auto& calls = view->Log->Calls;
    if (c.mainEnter) {
      EXPECT_NE(std::find(calls.begin(), calls.end(), c.mainEnter), calls.end()) << c.name;
      EXPECT_NE(std::find(calls.begin(), calls.end(), c.upEnter), calls.end()) << c.name;
    } else {
      EXPECT_EQ(view->Log->Count("ScaleEnterEffect"), 0u) << c.name;
    }
    // The same three calls are expected with and without animation; the false means that the setup
    // has no defense towers.
    EXPECT_EQ(host->Calls, (std::vector<std::string>{"PlaceTowersAndUpgrade(false)", "AfterFill",
                                                     "ControllerEvent(Vavovi.Functions.LevelPieceInitialized)"}))
        << c.name;
  }
}

// With `fillFood` false the level's switch has no effect and all 64 cells stay empty, the Void one
// included. With both on, 63 cells get food and cell (0, 0) stays empty.
TEST_F(BoardStartTest, FillRandomFoodNeedsBothSwitchesAndKeepsVoidCells) {
  level->LayerMain = CodeWith("Void");
  level->FillRandomFood = true;
  board->InitializeBoard();
  board->InitializePiece(false, false);
  EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 64u);
  board->InitializeBoard();
  board->InitializePiece(true, false);
  EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 1u);
  EXPECT_EQ(board->LayerMain().GetPiece(0, 0), nullptr);
}

TEST_F(BoardStartTest, AMapCodeOfAnotherLayersKindIsLoggedAndTheOtherLayersFill) {
  std::vector<std::string> errors;
  auto previous = Engine::SetLogSink([&](Engine::LogType type, std::string_view text) {
    if (type == Engine::LogType::Error) errors.emplace_back(text);
  });
  level->LayerMain = CodeWith("Apple");
  // Puts the wrong token in cell 1, right after Apple. Decoding stops there, which leaves one
  // piece on Main and 63 empty cells.
  level->LayerMain.replace(level->LayerMain.find(",E"), 2, ",Spawn");
  level->LayerUP = CodeWith("Spawn");
  level->FillRandomFood = false;
  board->InitializeBoard();
  EXPECT_NO_THROW(board->InitializePiece(true, false));
  // The sink refers to the local `errors`, so it is put back before the first ASSERT, which can
  // leave the function early.
  Engine::SetLogSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("BoardNone"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"Spawn\""), std::string::npos) << errors[0];
  EXPECT_NE(board->LayerMain().GetPiece(0, 0), nullptr) << "decoded before the bad token";
  EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 63u);
  EXPECT_NE(board->LayerUp().GetPiece(0, 0), nullptr) << "the next layer still fills";
  // The piece made for the bad token went with its view.
  EXPECT_EQ(view->Log->Count("Destroy"), 1u);
}

TEST_F(BoardStartTest, ChangingTheGoal) {
  host->Goal = std::make_shared<TypeGoal>("Bean");
  // A null condition must neither reach the host nor change the goal.
  board->ChangeLevelGoal(nullptr, true);
  EXPECT_TRUE(host->Calls.empty());
  EXPECT_EQ(board->LevelGoal, nullptr);
  std::shared_ptr<Infos::LevelWinCondition> condition = std::make_shared<Infos::LevelWinCondition_PopPiece>();
  board->ChangeLevelGoal(condition, true);
  board->ChangeLevelGoal(condition, false);
  // The two values are the preview seconds: 1.5 with a preview, 0 without one.
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"ChangeLevelGoal(1.5)", "ChangeLevelGoal(0.0)"}));
  EXPECT_EQ(board->LevelGoal, host->Goal);
}

TEST_F(BoardStartTest, ResetAndRestart) {
  setup->Steps = 12;
  board->InitializeBoard();
  const std::int32_t firstRandom = board->LastRandomValue;
  // These values and the pieces below are set away from their defaults, so the checks after the
  // reset can tell clearing from never having been set.
  board->StepUsed = 4;
  board->StepBonus = 2;
  board->IsDebugging = true;
  board->Config.UndoDisabled = true;
  SetRows(*board, {"AB"});
  host->Calls.clear();
  board->BoardReset();
  EXPECT_EQ(board->LayerMain().FindEmptyPositions().size(), 64u);
  EXPECT_EQ(board->StepRest, 0);
  EXPECT_EQ(board->StepUsed, 0);
  EXPECT_EQ(board->StepBonus, 0);
  EXPECT_EQ(board->FastEnergyModeStartStep, 0);
  EXPECT_EQ(board->StepTotal, 12) << "left for the next start";
  EXPECT_EQ(board->StepShield, 2) << "left for the next start";
  EXPECT_EQ(board->LastRandomValue, 0);
  EXPECT_FALSE(board->IsDebugging);
  EXPECT_FALSE(board->Config.UndoDisabled);
  EXPECT_EQ(board->ActionState(), BoardActionStates::None);
  EXPECT_FALSE(board->CanUserMoveInternal());
  EXPECT_EQ(board->Record(), nullptr);
  board->Restart();
  // Restart resets the board again and seeds it from the setup, so the first draw comes out the
  // same as before.
  EXPECT_EQ(board->LastRandomValue, firstRandom) << "a fixed seed gives the same game";
  EXPECT_EQ(host->Calls.back(), "SceneEntered");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
