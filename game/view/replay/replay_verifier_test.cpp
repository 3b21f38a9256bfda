// A battle played on the battle scene by taps through the engine's pointer,
// then its record verified headless on a fresh scene: the summary, the final
// board and the steps read agree with the live game, and tampered or hostile
// records break or end with their message, never crash or hang.
#include "game/view/replay/replay_verifier.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/stick/stick_component.h"
#include "model/battle/replay_records.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Vector3;
using Model::ReplayActionType;

std::shared_ptr<Model::ReplayStep> StepOf(ReplayActionType action, std::uint8_t u, std::uint8_t v) {
  auto step = std::make_shared<Model::ReplayStep>();
  step->Action = static_cast<std::uint8_t>(action);
  step->U = u;
  step->V = v;
  return step;
}

std::shared_ptr<Model::ReplayInfo> CopyOf(const Model::ReplayInfo& record) {
  auto copy = std::make_shared<Model::ReplayInfo>(record);
  copy->Steps.clear();
  for (const auto& step : record.Steps) copy->Steps.push_back(std::make_shared<Model::ReplayStep>(*step));
  return copy;
}

class ReplayVerifierTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    Vessa::Rez::RezTree::Global()->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    options.SceneFolder = DUDOD_SCENE_FOLDER;
  }
  void TearDown() override {
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }

  std::shared_ptr<BattleSetup> MakeSetup(std::int32_t steps) {
    auto setup = std::make_shared<BattleSetup>();
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    setup->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) setup->Level->LayerMain += ",E";
    setup->Steps = steps;
    setup->GameSeed = 77;
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    return setup;
  }

  struct Live {
    std::shared_ptr<Model::ReplayInfo> record;
    ReplaySummary summary;
  };

  // Plays the taps on the battle scene as a player would, each once the
  // board rests, then the frames the verifier plays after a result.
  Live PlayLive(const std::shared_ptr<BattleSetup>& setup, const std::vector<std::pair<int, int>>& taps) {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    GamePlays::SetupLevel(setup);
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    Engine::World world(settings);
    RegisterBattleViewComponents(world.Components());
    world.Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    EXPECT_TRUE(world.LoadScene("Vavovi"));
    auto* view = world.Find("Board")->GetComponent<BoardComponent>();
    auto* stick = world.Find("Board/Stick")->GetComponent<StickComponent>();
    auto settle = [&] {
      for (int i = 0; i < 3000; ++i) {
        DudodBoard* board = view->BoardMain().get();
        if (board && board->GameResult() != GameResults::None) return;
        if (board && !stick->IsStickAutomationWorking() && board->IsInIdleState()) return;
        world.Step();
      }
      ADD_FAILURE() << "the board never rests";
    };
    auto cell = [&](int u, int v) {
      const Vector3 local{static_cast<float>(u) + 0.5f, -static_cast<float>(v) + 0.5f, 0};
      const Vector3 at = view->GetTransform().TransformPoint(local);
      const Vector3 screen = world.MainCamera()->WorldToScreenPoint(at);
      return Engine::Vector2{screen.x, screen.y};
    };
    settle();
    for (const auto& [u, v] : taps) {
      if (view->BoardMain()->GameResult() != GameResults::None) break;
      Engine::Input& input = world.GetInput();
      input.MovePointer(cell(u, v));
      input.PressPointer(cell(u, v));
      world.Step();
      input.ReleasePointer();
      world.Step();
      settle();
    }
    for (int i = 0; i < 3000 && view->BoardMain()->GameResult() == GameResults::None; ++i) world.Step();
    for (int i = 0; i < options.FramesAfterResult; ++i) world.Step();
    Live out;
    out.record = CopyOf(*view->BoardMain()->GetRecordInfo());
    out.summary = SummarizeBoard(*view->BoardMain());
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  ReplayVerifyOptions options;
};

const std::vector<std::pair<int, int>> kTaps = {{0, 7}, {3, 7}, {5, 7}, {7, 7}, {1, 7}, {6, 7}};

TEST_F(ReplayVerifierTest, ALiveGameOnTheSceneVerifiesToItsOwnSummary) {
  const auto setup = MakeSetup(3);
  const Live live = PlayLive(setup, kTaps);
  ASSERT_EQ(live.summary.Result, GameResults::Lose) << "the three steps ran out";
  ASSERT_FALSE(live.record->Steps.empty());

  const ReplaySummary replayed = VerifyReplay(setup, live.record, options);
  EXPECT_EQ(replayed.Verdict, ReplayVerdicts::Ended) << replayed.Describe();
  EXPECT_EQ(replayed.StepsRead, live.record->Steps.size()) << "every step consumed";
  EXPECT_EQ(replayed.Result, live.summary.Result);
  EXPECT_EQ(replayed.ScoreBits, live.summary.ScoreBits);
  EXPECT_EQ(replayed.ScoreFromDefenderBits, live.summary.ScoreFromDefenderBits);
  EXPECT_EQ(replayed.StepUsed, live.summary.StepUsed);
  EXPECT_EQ(replayed.StepRest, live.summary.StepRest);
  EXPECT_EQ(replayed.RestTargetCount, live.summary.RestTargetCount);
  EXPECT_EQ(replayed.MaxTotalCombo, live.summary.MaxTotalCombo);
  EXPECT_EQ(replayed.StatsLevel.StickPopTimes, live.summary.StatsLevel.StickPopTimes);
  EXPECT_EQ(replayed.BoardHash, live.summary.BoardHash) << "the final board";

  // Twice the same, also with the frame hash on, which only looks.
  ReplayVerifyOptions hashed = options;
  hashed.HashEveryFrame = true;
  const ReplaySummary again = VerifyReplay(setup, live.record, hashed);
  EXPECT_TRUE(again.SameOutcome(replayed)) << again.Describe() << "\n" << replayed.Describe();
  EXPECT_EQ(again.Frames, replayed.Frames);
  EXPECT_NE(again.FrameHashChain, 0u);
  EXPECT_EQ(VerifyReplay(setup, live.record, hashed).FrameHashChain, again.FrameHashChain);
  EXPECT_EQ(GamePlays::Setup(), nullptr) << "no setup was installed before, none is left behind";
}

struct TamperCase {
  const char* name;
  std::function<void(Model::ReplayInfo&)> tamper;
  ReplayVerdicts verdict;
  // The start of the reason; empty: any.
  const char* reason;
  std::size_t brokenStep;
};

TEST_F(ReplayVerifierTest, TamperedAndHostileRecordsBreakOrEndWithTheirMessage) {
  const auto setup = MakeSetup(3);
  const Live live = PlayLive(setup, kTaps);
  ASSERT_GE(live.record->Steps.size(), 3u);
  const std::size_t n = live.record->Steps.size();
  const TamperCase cases[] = {
      {"its last step missing", [](Model::ReplayInfo& r) { r.Steps.pop_back(); }, ReplayVerdicts::Broken,
       "缺少下一步动作。", n},
      {"a pop of an empty stick first",
       [](Model::ReplayInfo& r) { r.Steps.insert(r.Steps.begin(), StepOf(ReplayActionType::Fire, 0, 0)); },
       ReplayVerdicts::Broken, "回放损坏 1步 Fire动作 无法触发消除", 1},
      {"a stick skill, which always breaks",
       [](Model::ReplayInfo& r) { r.Steps.insert(r.Steps.begin(), StepOf(ReplayActionType::StickSkill, 0, 0)); },
       ReplayVerdicts::Broken, "回放损坏 1步 StickSkill动作", 1},
      {"a pop moved to the front",
       [](Model::ReplayInfo& r) {
         for (std::size_t i = 0; i < r.Steps.size(); ++i)
           if (r.Steps[i]->Action == static_cast<std::uint8_t>(ReplayActionType::Fire) ||
               r.Steps[i]->Action == static_cast<std::uint8_t>(ReplayActionType::FireAndFinishStep)) {
             auto step = r.Steps[i];
             r.Steps.erase(r.Steps.begin() + static_cast<std::ptrdiff_t>(i));
             r.Steps.insert(r.Steps.begin(), step);
             return;
           }
         r.Steps.insert(r.Steps.begin(), StepOf(ReplayActionType::Fire, 0, 0));
       },
       ReplayVerdicts::Broken, "回放损坏 1步 ", 1},
      {"100,000 pierces after the last step: the game is lost first",
       [](Model::ReplayInfo& r) {
         for (int i = 0; i < 100000; ++i) r.Steps.push_back(StepOf(ReplayActionType::StickPierce, 0, 7));
       },
       ReplayVerdicts::LostWithStepsLeft, "", 0},
      {"an unknown action", [](Model::ReplayInfo& r) { r.Steps.insert(r.Steps.begin(), StepOf(ReplayActionType{200}, 0, 0)); },
       ReplayVerdicts::Broken, "回放损坏 1步 200动作", 1},
      {"check points with long names and messages on the first step",
       [](Model::ReplayInfo& r) {
         auto info = std::make_shared<Model::ReplayExInfo>();
         info->Name = std::string(70000, 'n');
         info->Message = std::string(70000, 'm');
         r.Steps.front()->ExInfos.push_back(info);
       },
       ReplayVerdicts::Broken, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tampered = CopyOf(*live.record);
    c.tamper(*tampered);
    const ReplaySummary s = VerifyReplay(setup, tampered, options);
    EXPECT_EQ(s.Verdict, c.verdict) << s.Describe();
    if (*c.reason) EXPECT_EQ(s.Reason.rfind(c.reason, 0), 0u) << s.Reason;
    if (c.brokenStep) EXPECT_EQ(s.BrokenStep, c.brokenStep);
    EXPECT_LE(s.Frames, ReplayFrameCap(tampered->Steps.size()));
  }
}

// Cells off the 8 x 8 board in every action that names a cell: each breaks
// or plays on, within its frame cap.
TEST_F(ReplayVerifierTest, CellsOffTheBoardInEveryActionWithACellNeverCrash) {
  const auto setup = MakeSetup(3);
  const ReplayActionType actions[] = {ReplayActionType::StickPierce, ReplayActionType::Click,
                                      ReplayActionType::DragStart,   ReplayActionType::DragMove,
                                      ReplayActionType::DragFinish,  ReplayActionType::GarbageTouch,
                                      ReplayActionType::UseMagicItem1, ReplayActionType::Overflow};
  const std::pair<std::uint8_t, std::uint8_t> cells[] = {{8, 0}, {0, 8}, {255, 255}};
  for (const ReplayActionType action : actions)
    for (const auto& [u, v] : cells) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(action) << " at " << int(u) << "," << int(v));
      auto record = std::make_shared<Model::ReplayInfo>();
      record->Seed = 77;
      record->Steps = {StepOf(action, u, v), StepOf(ReplayActionType::StickPierce, 0, 7)};
      const ReplaySummary s = VerifyReplay(setup, record, options);
      EXPECT_NE(s.Verdict, ReplayVerdicts::NoBattle) << s.Describe();
      EXPECT_NE(s.Verdict, ReplayVerdicts::FrameCap) << s.Describe();
    }
}

TEST_F(ReplayVerifierTest, AChangedSeedPlaysAnotherBoard) {
  const auto setup = MakeSetup(3);
  const Live live = PlayLive(setup, kTaps);
  auto reseeded = CopyOf(*live.record);
  reseeded->Seed = 78;
  const ReplaySummary s = VerifyReplay(setup, reseeded, options);
  EXPECT_FALSE(s.Verdict == ReplayVerdicts::Ended && s.BoardHash == live.summary.BoardHash) << s.Describe();
}

TEST_F(ReplayVerifierTest, MissingPartsAreRefused) {
  const auto setup = MakeSetup(3);
  EXPECT_EQ(VerifyReplay(nullptr, std::make_shared<Model::ReplayInfo>(), options).Verdict, ReplayVerdicts::NoBattle);
  EXPECT_EQ(VerifyReplay(setup, nullptr, options).Verdict, ReplayVerdicts::NoBattle);
  ReplayVerifyOptions elsewhere = options;
  elsewhere.SceneName = "NoSuchScene";
  const ReplaySummary s = VerifyReplay(setup, std::make_shared<Model::ReplayInfo>(), elsewhere);
  EXPECT_EQ(s.Verdict, ReplayVerdicts::NoBattle);
  EXPECT_EQ(s.Reason, "no battle scene NoSuchScene");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
