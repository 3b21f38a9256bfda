#include "testing/board/battle_harness.h"

#include <bit>
#include <cstdio>

#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"

namespace Vavovi::Game::Testing {

BattleHarness::BattleHarness(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float targetScore,
                             std::shared_ptr<Model::ReplayInfo> record) {
  Setup->Level = std::make_shared<Infos::LevelInfo>(level);
  Setup->Level->FillRandomFood = true;
  Setup->Level->LayerMain = "E";
  for (int cell = 1; cell < 64; ++cell) Setup->Level->LayerMain += ",E";
  Setup->Steps = steps;
  Setup->GameSeed = seed;
  Setup->Record = std::move(record);
  Setup->Stick = std::make_shared<Model::StickInfo>();
  Setup->Stick->StickLength = 7;
  Setup->Stick->IsStartupStick = true;
  GamePlays::SetupLevel(Setup);

  Board = std::make_unique<DudodBoard>(View);
  StickView = std::make_unique<FakeStickView>(Board.get(), Log);
  Board->SetStickMain(StickView->Stick);
  StepHost = std::make_shared<BattleStepHost>(*Board);
  Board->StickStepHost = StepHost;
  Board->TurnHost = TurnHost;
  Moves = std::make_shared<MoveHostRecorder>(*Board);
  Board->MoveHost = Moves;
  Board->InitializeBoard();
  Goal = std::make_shared<ScoreGoal>(*Board, targetScore);
  Board->LevelGoal = Goal;
  StickView->Stick->Initialize();
  StickView->Stick->StickSize = 7;
  Steps = std::make_unique<StickSteps>(*StickView->Stick);
  AutomationHost = std::make_unique<FakeAutomationHost>(Board.get(), Log);
  Automation = std::make_unique<StickAutomation>(Steps.get(), AutomationHost.get());
  Board->ReplayHost = std::make_shared<StickReplayHost>(*Steps, *Automation, *AutomationHost);
}

BattleHarness::~BattleHarness() {
  // The replay host and the automation point into the stick's steps: they go first.
  if (Board) Board->ReplayHost.reset();
  Automation.reset();
  Steps.reset();
  StickView.reset();
  Board.reset();
}

void BattleHarness::RunFrame() {
  Log->Clear();
  View->Log->Clear();
  TurnHost->Calls.clear();
  TurnHost->AutomationWorking = Automation->IsWorking();
  Board->Update(Frame);
  if (Automation->IsWorking()) Automation->UpdateStickAutomation();
  StickView->FinishPending();
}

bool BattleHarness::RunUntilIdle(int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (Board->GameResult() != GameResults::None) return false;
    if (!Automation->IsWorking() && Board->IsInIdleState()) return true;
    RunFrame();
  }
  return false;
}

void BattleHarness::Tap(std::int32_t u, std::int32_t v) { Automation->AddAutomationTarget(u, v); }

std::string BoardDigest(DudodBoard& board) {
  std::string out;
  if (board.HasLayers()) {
    for (BoardLayer* layer : {&board.LayerMain(), &board.LayerDown(), &board.LayerUp(), &board.LayerDirection(),
                              &board.LayerArea()}) {
      for (std::int32_t v = 0; v < layer->SizeV(); ++v)
        for (std::int32_t u = 0; u < layer->SizeU(); ++u) {
          const DudodPiece* piece = layer->GetPiece(u, v);
          if (!piece) {
            out += '.';
          } else {
            out += piece->TypeId();
            out += ':';
            out += std::to_string(piece->TotalStackCount());
          }
          out += ' ';
        }
      out += '|';
    }
  }
  char figures[96];
  std::int32_t draw = -1;
  if (board.HasRandom()) {
    Vessa::Helpers::SeededRandom random = board.Random();
    draw = random.NextInt();
  }
  std::snprintf(figures, sizeof figures, "score %08x rest %d used %d draw %d", std::bit_cast<std::uint32_t>(board.Score),
                board.StepRest, board.StepUsed, draw);
  return out + figures;
}

PlayedBattle PlayTaps(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float target,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& taps,
                      const BattlePreparation& prepare) {
  PlayedBattle out;
  BattleHarness h(level, seed, steps, target);
  if (prepare) prepare(h);
  for (const auto& [u, v] : taps) {
    if (!h.RunUntilIdle()) break;
    out.digests.push_back(BoardDigest(*h.Board));
    h.Tap(u, v);
  }
  for (int frame = 0; frame < 600; ++frame) h.RunFrame();
  out.digests.push_back(BoardDigest(*h.Board));
  out.result = h.Board->GameResult();
  out.score = h.Board->Score;
  out.record = std::make_shared<Model::ReplayInfo>(*h.Board->GetRecordInfo());
  return out;
}

PlayedBattle ReplayRecord(const Infos::LevelInfo& level, std::int32_t steps, float target,
                          std::shared_ptr<Model::ReplayInfo> record, const BattlePreparation& prepare) {
  PlayedBattle out;
  BattleHarness h(level, 0, steps, target, std::move(record));
  if (prepare) prepare(h);
  const GameReplayer* r = h.Board->Replayer();
  if (!r) return out;
  for (int frame = 0; frame < 20000; ++frame) {
    const std::size_t index = r->Index();
    std::string before = BoardDigest(*h.Board);
    h.RunFrame();
    if (!h.Board->Replayer()) break;
    if (r->Index() > index &&
        r->Record()->Steps[index]->Action == static_cast<std::uint8_t>(Model::ReplayActionType::StickPierce))
      out.digests.push_back(std::move(before));
    if (r->IsBroken() || (r->Index() >= r->Record()->Steps.size() && r->Wait() <= 0)) break;
  }
  for (int frame = 0; frame < 600; ++frame) h.RunFrame();
  out.digests.push_back(BoardDigest(*h.Board));
  out.result = h.Board->GameResult();
  out.score = h.Board->Score;
  return out;
}

}  // namespace Vavovi::Game::Testing
