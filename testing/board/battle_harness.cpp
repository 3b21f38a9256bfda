/*
 * Runs a whole battle frame by frame without a display and turns the board into text that can be
 * compared. The constructor wires the board, the stick, the automation and the host doubles
 * together, and two components in the world then drive them on each step. The script and replay
 * functions build such a harness, feed it inputs or a record, and collect a digest of the board
 * before each input and at the end. The components and callbacks hold weak tokens to the harness,
 * so they turn idle once it is destroyed.
 */
#include "testing/board/battle_harness.h"

#include <bit>
#include <cstdio>
#include <string>
#include <tuple>

#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "platform/engine/component.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using HarnessToken = std::weak_ptr<BattleHarness*>;

// The token leads to a shared cell that holds the harness pointer. The result is null both when
// the cell is freed and when it still exists but the destructor has set it to null, so callers
// need one check for both.
BattleHarness* Alive(const HarnessToken& token) {
  const auto self = token.lock();
  return self ? *self : nullptr;
}

// The battle view's update: the turn machine, its clocks, the replayer or
// the AI runner, told first whether the stick is still moving.
class BoardViewFrame final : public Engine::ComponentBase<BoardViewFrame> {
public:
  explicit BoardViewFrame(HarnessToken harness) : harness_(std::move(harness)) {}
  std::string_view TypeName() const override { return "BoardViewFrame"; }
  void OnUpdate() override {
    BattleHarness* h = Alive(harness_);
    if (!h) return;
    // Cleared before the update, so after a frame the logs hold what that frame caused, and a
    // battle of thousands of frames does not pile up entries.
    h->Log->Clear();
    h->View->Log->Clear();
    h->TurnHost->Calls.clear();
    // Copied before the board's update, because the turn machine reads it during that update to
    // decide whether anyone may act.
    h->TurnHost->AutomationWorking = h->Automation->IsWorking();
    h->Board->Update(GetWorld().GetTime().DeltaTime());
  }

private:
  HarnessToken harness_;
};

// The stick view's automation. The stick double's animations take no time:
// what they call back is handed to the frame's tween phase, where a real
// view's tweens would call it.
class StickViewFrame final : public Engine::ComponentBase<StickViewFrame> {
public:
  explicit StickViewFrame(HarnessToken harness) : harness_(std::move(harness)) {}
  std::string_view TypeName() const override { return "StickViewFrame"; }
  void OnUpdate() override {
    BattleHarness* h = Alive(harness_);
    if (!h) return;
    if (h->Automation->IsWorking()) h->Automation->UpdateStickAutomation();
    if (h->StickView->Pending.empty()) return;
    // A delay of 0 still puts the call off to the tween phase instead of running it inside this
    // update. The lambda takes the weak token and not the harness pointer, since the tween may
    // outlive the harness.
    Engine::Tweens::DelayedCall(GetWorld(), 0, [token = harness_] {
      if (BattleHarness* alive = Alive(token)) alive->StickView->FinishPending();
    });
  }

private:
  HarnessToken harness_;
};

// The recorded steps a player's input makes (the stick's own pops and the
// drag's move, recorded with its start, are left out).
bool IsPlayerInput(const Model::ReplayStep* step) {
  if (!step) return false;
  using A = Model::ReplayActionType;
  // The record stores the action as a plain value, so it is cast back first. A drag is recorded as
  // DragStart and then DragMove, and counting just the first gives one digest for one drag.
  switch (static_cast<A>(step->Action)) {
    case A::StickPierce:
    case A::Fire:
    case A::Undo:
    case A::DragStart:
    case A::DragFinish:
    case A::PetSkill1:
    case A::PetSkill2:
    case A::PetSkill3:
    case A::PetSkill4: return true;
    default: return false;
  }
}

}  // namespace

// The order matters: the setup is made current before the board is built, the hosts are attached
// before the board is initialized, and the steps and automation come last because they refer to
// the stick.
BattleHarness::BattleHarness(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float targetScore,
                             std::shared_ptr<Model::ReplayInfo> record) {
  // A copy, so the changes to the food filling and the main layer below do not reach the caller's
  // level.
  Setup->Level = std::make_shared<Infos::LevelInfo>(level);
  Setup->Level->FillRandomFood = true;
  Setup->Level->LayerMain = "E";
  // One E from the line above and 63 more here make 64 cells with 63 commas, and no comma at the
  // end.
  for (int cell = 1; cell < 64; ++cell) Setup->Level->LayerMain += ",E";
  Setup->Steps = steps;
  Setup->GameSeed = seed;
  // When a record is given, its seed wins over GameSeed in BattleSetup::Seed, so the replay starts
  // from the same random as the recorded game.
  Setup->Record = std::move(record);
  Setup->Stick = std::make_shared<Model::StickInfo>();
  Setup->Stick->StickLength = 7;
  Setup->Stick->IsStartupStick = true;
  GamePlays::SetupLevel(Setup);

  Board = std::make_unique<DudodBoard>(View);
  StickView = std::make_unique<FakeStickView>(Board.get(), Log);
  Board->SetStickMain(StickView->Stick);
  StepHost = std::make_shared<BattleStepHost>(*Board);
  // This host and the two below are set before InitializeBoard, so calls the board makes while it
  // initializes already find them.
  Board->StickStepHost = StepHost;
  Board->TurnHost = TurnHost;
  Moves = std::make_shared<MoveHostRecorder>(*Board);
  Board->MoveHost = Moves;
  Board->InitializeBoard();
  Goal = std::make_shared<ScoreGoal>(*Board, targetScore);
  Board->LevelGoal = Goal;
  StickView->Stick->Initialize();
  // Set after Initialize, so that Initialize cannot replace it.
  StickView->Stick->StickSize = 7;
  Steps = std::make_unique<StickSteps>(*StickView->Stick);
  AutomationHost = std::make_unique<FakeAutomationHost>(Board.get(), Log);
  // Takes raw pointers and owns neither object, so the steps and the automation host must outlive
  // the automation.
  Automation = std::make_unique<StickAutomation>(Steps.get(), AutomationHost.get());
  Board->ReplayHost = std::make_shared<StickReplayHost>(*Steps, *Automation, *AutomationHost);
  // Made after the view log's device tick, so its fixed-step drain of the
  // main-thread queue comes first; flights made later update after these.
  // The battle view's turn host undoes the main stick's step.
  TurnHost->OnCall = [token = HarnessToken(self_)](const std::string& call) {
    // Other calls pass without effect. For this one the pieces given back by the undo are left in
    // UndoPieces, where the turn host can hand them on.
    if (call != "UndoStickActions") return;
    if (BattleHarness* h = Alive(token)) h->TurnHost->UndoPieces = h->Steps->UndoStickActions();
  };
  Engine::World& world = View->Log->World();
  world.CreateObject("BoardView")->AddComponent<BoardViewFrame>(self_);
  world.CreateObject("StickView")->AddComponent<StickViewFrame>(self_);
}

// The shared cell is set to null before anything is torn down, so a callback that fires during the
// teardown finds no harness.
BattleHarness::~BattleHarness() {
  *self_ = nullptr;
  self_.reset();
  // The replay host and the automation point into the stick's steps: they go first.
  if (Board) Board->ReplayHost.reset();
  // From here each object goes before the one it refers to: the automation points to the steps,
  // the steps to the stick, and the stick view was made with the board.
  Automation.reset();
  Steps.reset();
  StickView.reset();
  Board.reset();
  // A flight still in the air holds its piece, whose view holds the view
  // log that owns the world: ending the world breaks that cycle.
  if (View && View->Log) View->Log->RestartWorld();
}

// Each frame advances by the same fixed time whatever the real clock says, so equal inputs give
// equal runs.
void BattleHarness::RunFrame() { View->Log->World().Step(ViewLog::FrameDelta); }

// The checks come before the step, so a board already at rest uses no frame. A decided game gives
// false even when nothing moves, and so does running out of frames.
bool BattleHarness::RunUntilIdle(int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (Board->GameResult() != GameResults::None) return false;
    if (!Automation->IsWorking() && Board->IsInIdleState()) return true;
    RunFrame();
  }
  return false;
}

// Only queues the cell. The stick moves in later frames, when StickViewFrame updates the
// automation, so a caller has to run frames to see the effect.
void BattleHarness::Tap(std::int32_t u, std::int32_t v) { Automation->AddAutomationTarget(u, v); }

void BattleHarness::Fire() { Steps->MatchPop(false); }

void BattleHarness::Undo() { Board->PerformUndo(); }

bool BattleHarness::Drag(std::int32_t fromU, std::int32_t fromV, std::int32_t u, std::int32_t v) {
  StepHost->HideFocus();
  // A refused move returns here, before the undo and the records, so the stick's pierces stay and
  // a replay never sees the attempt.
  if (!Board->DoPieceMove(fromU, fromV, u, v)) return false;
  Steps->UndoStickActions();
  // The start cell and the end cell go into two steps: a drag from 2, 3 to 2, 4 records DragStart
  // at 2, 3 and then DragMove at 2, 4.
  Board->RecordStep(Model::ReplayActionType::DragStart, fromU, fromV);
  Board->RecordStep(Model::ReplayActionType::DragMove, u, v);
  return true;
}

void BattleHarness::DragFinish() {
  // A lift with no area piece moving is ignored and not recorded.
  if (!Board->IsAreaPieceMoving()) return;
  StepHost->HideFocus();
  // Recorded before the move is finished, so the lift stands in the record ahead of any step that
  // finishing the move adds.
  Board->RecordStep(Model::ReplayActionType::DragFinish, 0, 0);
  Board->FinishPieceMove();
}

Model::SkillStatusCode BattleHarness::CastMyPetSkill(std::int32_t index) {
  return Board->CastMyPetSkill(index, false);
}

bool BattleHarness::CastPet(std::int32_t index) {
  return Model::CountsAsCast(CastMyPetSkill(index));
}

// Writes the layers in a fixed order, row by row. An empty cell is a dot, a piece is its type and
// stack count, such as T:2, and a bar closes each layer. Changing this format changes all stored
// digests.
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
    // Draws from a copy, so taking a digest does not advance the board's own random and cannot
    // change the battle it watches.
    Vessa::Helpers::SeededRandom random = board.Random();
    draw = random.NextInt();
  }
  // The score is written as the raw bits of the float, so 1.0 reads 3f800000 and a difference too
  // small for rounded decimals still shows. The longest text is 65 characters, which fits the
  // buffer.
  std::snprintf(figures, sizeof figures, "score %08x rest %d used %d draw %d", std::bit_cast<std::uint32_t>(board.Score),
                board.StepRest, board.StepUsed, draw);
  return out + figures;
}

namespace {

void AppendStats(std::string& out, const char* name, const Model::LevelStats& stats) {
  out += name;
  // Goes through the field list that LevelStats itself declares, so a field added there enters the
  // digest without a change here, and alters the stored full digests.
  Vessa::ApplyFields([&](const auto&... field) { ((out += ' ' + std::to_string(stats.*(field.Member))), ...); },
                     Model::LevelStats::Fields());
  out += '\n';
}

// A record with key K, a total of 5 and the counts 2 and 3 reads K 5,2,3; with the semicolon
// closing it.
void AppendRecord(std::string& out, const PieceRecordItem& record) {
  out += record.PieceKey;
  out += ' ';
  out += std::to_string(record.TotalPopCount);
  for (const std::int32_t count : record.PopCounts) out += ',' + std::to_string(count);
  out += ';';
}

}  // namespace

std::string FullBoardDigest(DudodBoard& board) {
  std::string out = BoardDigest(board);
  out += "\nstick";
  if (const auto stick = board.StickMain()) {
    out += ' ' + std::to_string(stick->StickSize) + ':';
    for (std::int32_t i = 0; i < stick->PieceCount(); ++i) {
      const PiecePtr piece = stick->GetPieceAt(i);
      out += ' ';
      // An empty place is written as a question mark, so the pieces after it keep their positions
      // in the text.
      out += piece ? piece->TypeId() + ':' + std::to_string(piece->TotalStackCount()) : std::string("?");
    }
  } else {
    out += " none";
  }
  char figures[160];
  std::snprintf(figures, sizeof figures, "\nsteps %d %d %d combo %d %d defender %08x\n", board.StepTotal,
                board.StepBonus, board.StepShield, board.TotalCombo, board.MaxTotalCombo,
                std::bit_cast<std::uint32_t>(board.ScoreFromDefender));
  out += figures;
  AppendStats(out, "round", board.StatsRound);
  AppendStats(out, "level", board.StatsLevel);
  // The records are ordered maps: the same records read the same.
  out += "records round ";
  for (const auto& [key, record] : board.RoundPiecePopRecords) AppendRecord(out, record);
  AppendRecord(out, board.RoundFoodPopRecord);
  out += "\nrecords level ";
  for (const auto& [key, record] : board.LevelPiecePopRecords) AppendRecord(out, record);
  AppendRecord(out, board.LevelFoodPopRecord);
  out += "\nrandom";
  if (board.HasRandom()) {
    // Reads the generator by reference and draws nothing. The index together with the whole state
    // shows a difference that the single next draw in BoardDigest could miss.
    const auto& generator = board.Random().Generator();
    out += ' ' + std::to_string(board.Random().Seed()) + " at " + std::to_string(generator.Index()) + ':';
    for (const std::uint32_t word : generator.State()) {
      std::snprintf(figures, sizeof figures, " %08x", word);
      out += figures;
    }
  } else {
    out += " none";
  }
  return out;
}

PlayedBattle PlayTaps(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float target,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& taps,
                      const BattlePreparation& prepare) {
  std::vector<BattleInput> inputs;
  for (const auto& [u, v] : taps) inputs.push_back(BattleInput::TapAt(u, v));
  PlayedBattle out = PlayScript(level, seed, steps, target, inputs, prepare);
  // A tap has no entry point that can refuse it, so the list would hold nothing but true.
  out.accepted.clear();
  return out;
}

PlayedBattle PlayScript(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float target,
                        const std::vector<BattleInput>& inputs, const BattlePreparation& prepare) {
  PlayedBattle out;
  BattleHarness h(level, seed, steps, target);
  // Runs before the first frame, so what the caller attaches is in place when the board starts to
  // move.
  if (prepare) prepare(h);
  // A lost game that offers the ad respawn may go on: its lose takes some
  // frames to reach the offer, and a taken one hands the board back.
  const auto rest = [&h] {
    if (h.RunUntilIdle()) return true;
    // No result here means the frame limit ran out before the board came to rest, and the script
    // ends instead of acting on a moving board.
    if (h.Board->GameResult() == GameResults::None || !h.Setup->AdRespawn) return false;
    for (int frame = 0; frame < 600 && h.Board->GameResult() != GameResults::None; ++frame) h.RunFrame();
    return h.RunUntilIdle();
  };
  for (const BattleInput& input : inputs) {
    if (!rest()) break;
    // Taken before the input acts, so digest i is the board that input i met. Three played inputs
    // give four digests with the final one, and three entries in accepted.
    out.digests.push_back(BoardDigest(*h.Board));
    out.fullDigests.push_back(FullBoardDigest(*h.Board));
    // Stays true for the inputs whose entry points return nothing; the drag and the pet cast
    // replace it with their own answer.
    bool taken = true;
    switch (input.kind) {
      case BattleInput::Kind::Tap: h.Tap(input.u, input.v); break;
      case BattleInput::Kind::Fire: h.Fire(); break;
      case BattleInput::Kind::Undo: h.Undo(); break;
      case BattleInput::Kind::Drag: taken = h.Drag(input.u, input.v, input.toU, input.toV); break;
      case BattleInput::Kind::DragFinish: h.DragFinish(); break;
      case BattleInput::Kind::PetCast: taken = h.CastPet(input.u); break;
    }
    out.accepted.push_back(taken);
  }
  // At 60 frames a second this is ten seconds, in which flights and tweens still under way can end
  // before the final digest.
  for (int frame = 0; frame < 600; ++frame) h.RunFrame();
  out.digests.push_back(BoardDigest(*h.Board));
  out.fullDigests.push_back(FullBoardDigest(*h.Board));
  out.result = h.Board->GameResult();
  out.score = h.Board->Score;
  // Copied, because the harness and its board are gone when this function returns.
  out.record = std::make_shared<Model::ReplayInfo>(*h.Board->GetRecordInfo());
  return out;
}

PlayedBattle ReplayRecord(const Infos::LevelInfo& level, std::int32_t steps, float target,
                          std::shared_ptr<Model::ReplayInfo> record, const BattlePreparation& prepare) {
  return ReplayRecordWithin(level, steps, target, std::move(record), prepare, 20000);
}

PlayedBattle ReplayRecordWithin(const Infos::LevelInfo& level, std::int32_t steps, float target,
                                std::shared_ptr<Model::ReplayInfo> record, const BattlePreparation& prepare,
                                int maxFrames) {
  PlayedBattle out;
  // The seed 0 has no effect here, as the record brings its own.
  BattleHarness h(level, 0, steps, target, std::move(record));
  if (prepare) prepare(h);
  const GameReplayer* r = h.Board->Replayer();
  // Without a replayer there is nothing to play, and the result comes back with no digests and no
  // decided game.
  if (!r) return out;
  for (int frame = 0; frame < maxFrames; ++frame) {
    // The index and both digests are taken before the frame, because a step is read and acted on
    // within it. They are kept only when the frame turns out to have read a player's input.
    const std::size_t index = r->Index();
    std::string before = BoardDigest(*h.Board);
    std::string fullBefore = FullBoardDigest(*h.Board);
    h.RunFrame();
    // The board may let go of its replayer during the frame, so this check has to come before r is
    // used again.
    if (!h.Board->Replayer()) break;
    // If the index goes from 4 to 5, step 4 was read in this frame, and the digests from before
    // the frame show the board that step met.
    if (r->Index() > index && IsPlayerInput(r->Record()->Steps[index].get())) {
      out.digests.push_back(std::move(before));
      out.fullDigests.push_back(std::move(fullBefore));
    }
    // Reading the last step is not the end yet: its wait must run out as well, unless the game is
    // decided or the replay breaks.
    const bool read = r->Index() >= r->Record()->Steps.size();
    // A decided game reads no more steps, so its last wait never runs out.
    if (r->IsBroken() || (read && (r->Wait() <= 0 || h.Board->GameResult() != GameResults::None))) break;
  }
  for (int frame = 0; frame < 600; ++frame) h.RunFrame();
  out.digests.push_back(BoardDigest(*h.Board));
  out.fullDigests.push_back(FullBoardDigest(*h.Board));
  out.result = h.Board->GameResult();
  out.score = h.Board->Score;
  return out;
}

}  // namespace Vavovi::Game::Testing
