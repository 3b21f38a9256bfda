/*
 * Feeds recorded steps to a board and compares what the board reports back with the same record.
 * DoNextStep drives: it sits out the wait, checks that the current step has no unread check
 * points, reads the next step and hands it to Perform. ValidateAction and ValidateExInfo listen to
 * the board's reports and move the same two cursors, index_ over the steps and exIndex_ over the
 * check points of step_. Once isBroken_ is set, DoNextStep and both validators return at once.
 */
#include "game/board/game_replayer.h"

#include <string>
#include <utility>

#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_recorder.h"
#include "game/board/stick_actions.h"
#include "game/board/stick_automation.h"
#include "model/battle/replay_records.h"
#include "model/core/card_records.h"
#include "platform/engine/log.h"

namespace Vavovi::Game {

using Model::ReplayActionType;

namespace {

// Frames of a board without a host pass at the engine's usual rate.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

std::string Text(const Vessa::NullableString& s) { return s.value_or(std::string()); }

// The broken-step notice only closes itself: there is nothing to go on with.
void CloseOnly() {}

void ShowOkDialog(const std::string& message, bool withOk) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  if (withOk) vo->OnOk = ClientModel::ViewCallback(&CloseOnly);
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

}  // namespace

void StickReplayHost::AddAutomationTarget(std::int32_t u, std::int32_t v) { automation_.AddAutomationTarget(u, v); }
bool StickReplayHost::IsAutomationWorking() const { return automation_.IsWorking(); }
bool StickReplayHost::MatchPop(bool forceFinishStep) { return steps_.MatchPop(forceFinishStep); }
void StickReplayHost::UndoStickActions() { steps_.UndoStickActions(); }
float StickReplayHost::FrameTime() const { return frame_.FrameTime(); }

GameReplayer::GameReplayer(std::shared_ptr<Model::ReplayInfo> record) : record_(std::move(record)) {
  if (!record_) throw Vessa::ArgumentNullException("record");
}

std::shared_ptr<Model::ReplayStep> GameReplayer::NextStep() const {
  return index_ < record_->Steps.size() ? record_->Steps[index_] : nullptr;
}

std::shared_ptr<Model::ReplayStep> GameReplayer::PreviousStep() const {
  // index_ is one past the current step, so the step before that sits at index_ - 2: with steps 0
  // and 1 read, index_ is 2 and this gives Steps[0]. The first test keeps the unsigned subtraction
  // from wrapping round.
  return index_ >= 2 && index_ - 2 < record_->Steps.size() ? record_->Steps[index_ - 2] : nullptr;
}

std::shared_ptr<Model::ReplayStep> GameReplayer::ReadStep() {
  // Past the end the current step is cleared but index_ stays put, so further calls change
  // nothing. DoNextStep calls it there for that effect.
  if (index_ >= record_->Steps.size()) {
    step_.reset();
    return nullptr;
  }
  // A missing entry of a decoded record is handed out as null; the caller
  // refuses it.
  step_ = record_->Steps[index_];
  exIndex_ = 0;
  ++index_;
  return step_;
}

std::shared_ptr<Model::ReplayExInfo> GameReplayer::PeekExInfo() const {
  if (!step_ || exIndex_ >= step_->ExInfos.size()) return nullptr;
  return step_->ExInfos[exIndex_];
}

std::shared_ptr<Model::ReplayExInfo> GameReplayer::ReadExInfo() {
  auto info = PeekExInfo();
  if (step_ && exIndex_ < step_->ExInfos.size()) ++exIndex_;
  return info;
}

std::string GameReplayer::GetCurrentActionName() const {
  return step_ ? ReplayActionName(step_->Action) : std::string();
}

void GameReplayer::Break(const std::string& message) {
  isBroken_ = true;
  ShowOkDialog(message, false);
}

bool GameReplayer::BreakOnLeftOverPoint() {
  // Must run before ReadStep, which sets exIndex_ back to 0. With 5 check points and exIndex_ at
  // 3, the fourth is read and named, and the message counts 1 after it.
  if (!record_->ExInfoEnabled || !step_ || exIndex_ >= step_->ExInfos.size()) return false;
  const auto left = ReadExInfo();
  const auto after = step_->ExInfos.size() - exIndex_;
  Break("回放出现多余的额外信息 " + (left ? Text(left->Name) : std::string()) + " 后续:" + std::to_string(after));
  return true;
}

std::string GameReplayer::CheckInit(std::int32_t seed) {
  // Reading consumes the entry, so after a match ValidateExInfo goes on with the step's second
  // check point.
  const auto init = ReadExInfo();
  if (!init || init->Name != std::optional<std::string>("init")) return "缺少回放每步初始额外信息";
  if (init->Value != seed) return "回放种子信息不一致";
  return {};
}

void GameReplayer::DoNextStep(DudodBoard& board) {
  if (isBroken_) return;
  const auto host = board.ReplayHost;
  if (wait_ > 0) {
    // At 1/60 of a second per frame a wait of 0.1 lasts about six calls. The call that uses up the
    // wait still returns, so the step itself comes on a later one.
    const float frame = host ? host->FrameTime() : kHeadlessFrameTime;
    // A frame time that is not a positive number ends the wait rather than
    // holding the replay for ever.
    wait_ = frame > 0 ? wait_ - frame : 0;
    return;
  }
  // Checked here rather than straight after Perform, so check points reported during the wait
  // still count for the step. Standing ahead of the end test, it covers the last step too.
  if (BreakOnLeftOverPoint()) return;
  if (index_ >= record_->Steps.size()) {
    ReadStep();
    return;
  }
  const auto step = ReadStep();
  // A missing entry is no step the live game could have made.
  if (!step) {
    isBroken_ = true;
    ShowOkDialog("回放损坏 " + std::to_string(index_) + "步 空步骤", true);
    return;
  }
  if (record_->ExInfoEnabled) {
    if (auto mismatch = CheckInit(board.HasRandom() ? board.Random().Seed() : 0); !mismatch.empty()) {
      Break(mismatch);
      return;
    }
  }
  // Name and number are taken before Perform, because the board may answer with ValidateAction,
  // which can read a following step and move index_ and step_. The local step pointer keeps this
  // row alive meanwhile.
  const std::string name = ReplayActionName(step->Action);
  Engine::Log(name);
  const std::size_t number = index_;
  const std::string reason = Perform(board, *step);
  if (!reason.empty()) isBroken_ = true;
  // A check that failed inside Perform has set isBroken_ already; reason may then be empty, and
  // the dialog still gives the step's number and action.
  if (isBroken_) ShowOkDialog("回放损坏 " + std::to_string(number) + "步 " + name + "动作 " + reason, true);
}

// An empty result means nothing was refused. wait_ is zero or below on entry from DoNextStep, so a
// case that leaves it alone lets the next step follow on the next call. Without a host the stick
// and automation parts are skipped.
std::string GameReplayer::Perform(DudodBoard& board, const Model::ReplayStep& step) {
  const auto host = board.ReplayHost;
  const std::int32_t u = step.U;
  const std::int32_t v = step.V;
  const auto action = static_cast<ReplayActionType>(step.Action);
  switch (action) {
    case ReplayActionType::StickPierce:
      wait_ = TimeSpan_Short;
      if (host) host->AddAutomationTarget(u, v);
      return {};
    case ReplayActionType::Fire: {
      wait_ = TimeSpan_Mid;
      const auto stick = board.StickMain();
      if (!stick || stick->PieceCountStep() < 1) return "无法触发消除";
      if (host) host->MatchPop(false);
      return {};
    }
    case ReplayActionType::Click:
      wait_ = TimeSpan_Mid;
      if (!board.GetClickInteractionPiece(u, v)) return "无法触发点击";
      board.DoClickInteraction(u, v);
      return {};
    case ReplayActionType::DragStart:
      wait_ = TimeSpan_Mid;
      // Nothing moves yet: the start cell is kept for the DragMove steps, whose own u and v name
      // the destination.
      dragStartU_ = u;
      dragStartV_ = v;
      return {};
    case ReplayActionType::DragMove:
      wait_ = TimeSpan_Mid;
      if (!board.DoPieceMove(dragStartU_, dragStartV_, u, v)) return "无法触发拖动";
      if (host) host->UndoStickActions();
      return {};
    case ReplayActionType::DragFinish:
      wait_ = TimeSpan_Mid;
      board.FinishPieceMove();
      return {};
    case ReplayActionType::UseMagicItem1:
    case ReplayActionType::UseMagicItem4: {
      // The items the board carries out: the live game recorded the use when
      // it did it, at a rest like this one.
      wait_ = TimeSpan_Mid;
      // UseMagicItem1 gives type 0, so the two enumerations have to keep matching offsets.
      const auto type = static_cast<Model::MagicItemTypes>(step.Action -
                                                           static_cast<std::int32_t>(ReplayActionType::UseMagicItem1));
      if (!board.UseMagicItem(type)) return "无法使用道具";
      return {};
    }
    case ReplayActionType::UseMagicItem2:
    case ReplayActionType::UseMagicItem3:
    case ReplayActionType::UseMagicItem5:
      wait_ = TimeSpan_Mid;
      return {};
    case ReplayActionType::GarbageTouch:
      wait_ = TimeSpan_Mid;
      board.StickTouch(u, v, true, false);
      return {};
    case ReplayActionType::StickSkill:
      return "无法使用竹签技能";
    case ReplayActionType::PetSkill1:
    case ReplayActionType::PetSkill2:
    case ReplayActionType::PetSkill3:
    case ReplayActionType::PetSkill4: {
      const std::int32_t index = step.Action - static_cast<std::int32_t>(ReplayActionType::PetSkill1);
      const auto status = board.CastMyPetSkill(index, false);
      if (!Model::CountsAsCast(status)) return "无法使用宠物技能" + std::to_string(index + 1);
      return {};
    }
    case ReplayActionType::TimeUp:
      board.HandleStepTimeUp();
      return {};
    case ReplayActionType::Undo:
      if (host && host->IsAutomationWorking()) return "无法回退，竹签繁忙";
      board.PerformUndo();
      return {};
    case ReplayActionType::AutoPetSkill1:
    case ReplayActionType::AutoPetSkill2:
    case ReplayActionType::AutoPetSkill3:
      if (host && host->IsAutomationWorking()) return "宠物技能施放状态非法";
      return {};
    case ReplayActionType::FireAndFinishStep:
      wait_ = TimeSpan_Mid;
      if (host) host->MatchPop(true);
      return {};
    case ReplayActionType::Overflow:
    case ReplayActionType::End:
      return {};
  }
  // A value past the table's is no action the live game records.
  return "未知动作";
}

void GameReplayer::ValidateAction(ReplayActionType action, std::int32_t u, std::int32_t v, std::int32_t seed) {
  if (isBroken_) return;
  // Reported values are narrowed to a byte before they are compared, so a u of -1 matches a
  // recorded 255.
  const auto byte = static_cast<std::uint8_t>(action);
  const auto same = [&](const std::shared_ptr<Model::ReplayStep>& s) {
    return s && s->Action == byte && s->U == static_cast<std::uint8_t>(u) && s->V == static_cast<std::uint8_t>(v);
  };
  // The board echoing the current step reads nothing. This comes before the end test; otherwise
  // the echo of the last step would break the replay.
  if (same(step_)) return;
  if (index_ >= record_->Steps.size()) {
    Engine::LogWarning("缺少下一步动作。");
    Break("缺少下一步动作。");
    return;
  }
  // A call that matches neither step is not part of the record: ignored.
  if (!same(NextStep())) return;
  // A consequence read here passes the check of the step before it as
  // surely as a step the replayer performs.
  if (BreakOnLeftOverPoint()) return;
  // The board has already done this step as a consequence of the one before, so reading it here
  // keeps DoNextStep from performing it a second time.
  ReadStep();
  if (record_->ExInfoEnabled) {
    if (auto mismatch = CheckInit(seed); !mismatch.empty()) Break(mismatch);
  }
}

void GameReplayer::ValidateExInfo(std::string_view name, std::int32_t u, std::int32_t v, std::int32_t value,
                                  const Vessa::NullableString& exInfo) {
  if (isBroken_ || !step_) return;
  const std::string reported(name);
  std::string mismatch;
  if (exIndex_ >= step_->ExInfos.size() || !PeekExInfo()) {
    ReadExInfo();
    mismatch = "缺少回放额外信息。 动作:" + GetCurrentActionName();
  } else {
    const auto info = ReadExInfo();
    const std::string recorded = Text(info->Name);
    // The second test matters when the reported name is empty, because Text turns a missing
    // recorded name into the same empty string.
    if (recorded != reported || !info->Name) {
      mismatch = "回放额外名字不匹配 " + reported + ":" + recorded + "。 动作:" + GetCurrentActionName();
    } else if (info->U != static_cast<std::uint8_t>(u) || info->V != static_cast<std::uint8_t>(v)) {
      mismatch = reported + "的回放额外位置不匹配 [" + std::to_string(u) + "," + std::to_string(v) + "]:[" +
                 std::to_string(info->U) + "," + std::to_string(info->V) + "]";
    } else if (info->Value != value) {
      mismatch = reported + "的回放额外值不匹配 " + std::to_string(value) + ":" + std::to_string(info->Value);
    } else if (!Vessa::IsNullOrEmpty(exInfo) && !Vessa::IsNullOrEmpty(info->Message) && *exInfo != *info->Message) {
      // Texts are compared only when both sides have one; a missing or empty text on either side
      // passes.
      mismatch = reported + "的回放额外字符串不匹配 " + *exInfo + ":" + *info->Message;
    }
  }
  if (mismatch.empty()) return;
  Engine::LogWarning(mismatch);
  Break(mismatch);
}

}  // namespace Vavovi::Game
