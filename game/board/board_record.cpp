// The board's side of the recorder and the replayer.
#include <atomic>
#include <utility>

#include "game/board/dudod_board.h"
#include "game/board/game_recorder.h"
#include "game/board/game_replayer.h"
#include "game/rules/level_records.h"
#include "model/battle/replay_records.h"

namespace Vavovi::Game {

namespace {
// Relaxed is enough: the switch is set on the main thread before a game
// starts; threaded tests only read it.
std::atomic<bool> recorderExInfoEnabled{false};

// The seed the board random holds now: it is reseeded at every new step.
std::int32_t CurrentSeed(DudodBoard& board) { return board.HasRandom() ? board.Random().Seed() : 0; }
}  // namespace

bool DudodBoard::RecorderExInfoEnabled() { return recorderExInfoEnabled.load(std::memory_order_relaxed); }

void DudodBoard::SetRecorderExInfoEnabled(bool on) { recorderExInfoEnabled.store(on, std::memory_order_relaxed); }

void DudodBoard::StartRecording(std::shared_ptr<Model::ReplayInfo> replay) {
  StopRecording();
  if (replay) {
    replayer_ = std::make_shared<GameReplayer>(replay);
    replay_ = std::move(replay);
    return;
  }
  auto record = std::make_shared<Model::ReplayInfo>();
  if (playingLevel_) {
    record->Level = playingLevel_->Key;
    record->Version = playingLevel_->GetChallengeLevelVersion();
  }
  record->ExInfoEnabled = RecorderExInfoEnabled();
  record->Seed = Seed;
  recorder_ = std::make_shared<GameRecorder>(record);
  record_ = std::move(record);
}

void DudodBoard::StopRecording() {
  recorder_.reset();
  replayer_.reset();
  record_.reset();
  replay_.reset();
}

std::shared_ptr<Model::ReplayInfo> DudodBoard::GetRecordInfo() const {
  return recorder_ ? recorder_->Info() : nullptr;
}

void DudodBoard::RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) {
  if (const auto replayer = replayer_)
    replayer->ValidateAction(action, u, v, CurrentSeed(*this));
  else if (recorder_)
    recorder_->AddStep(action, u, v, CurrentSeed(*this));
}

void DudodBoard::RecordExInfo(std::string_view name, std::int32_t u, std::int32_t v, std::int32_t value,
                              const Vessa::NullableString& exInfo) {
  if (!RecorderExInfoEnabled()) return;
  if (const auto replayer = replayer_)
    replayer->ValidateExInfo(name, u, v, value, exInfo);
  else if (recorder_)
    recorder_->AddExInfo(name, u, v, value, exInfo);
}

void DudodBoard::RecordApply() {
  if (recorder_) recorder_->Apply();
}

void DudodBoard::RecordCancel() {
  if (recorder_) recorder_->Cancel();
}

void DudodBoard::ReplayNextStep() {
  // Held here: an action it performs may end or restart the game.
  if (const auto replayer = replayer_) replayer->DoNextStep(*this);
}

}  // namespace Vavovi::Game
