#include "game/pieces/logic/behaviour_host.h"

#include "game/board/board_effects.h"
#include "game/board/board_result_host.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_replayer.h"
#include "game/board/stick_actions.h"
#include "game/board/stick_touch_host.h"

namespace Vavovi::Game::PieceLogic {

namespace {
std::weak_ptr<IPieceBehaviourHost>& Slot() {
  static std::weak_ptr<IPieceBehaviourHost> host;
  return host;
}

// A tap on a button or bubble is a step of the game: it is recorded and
// replayed whether or not a battle view installed its host. Without one the
// tap reaches the stick and the turn machine through the hosts every board
// of a battle has (the replay host over the stick's steps, the stick-step
// host), sounds and hints through the board's effects, and leaves out the
// looks only a view can give.
class BoardBehaviourHost final : public IPieceBehaviourHost {
public:
  explicit BoardBehaviourHost(DudodBoard& board) : board_(board) {}

  std::int32_t UndoStickActions() override {
    const auto stick = board_.StickMain();
    const std::int32_t n = stick ? stick->PieceCountStep() : 0;
    if (board_.ReplayHost) board_.ReplayHost->UndoStickActions();
    return n;
  }
  bool MatchPop(bool forceFinishStep) override {
    return board_.ReplayHost && board_.ReplayHost->MatchPop(forceFinishStep);
  }
  // The stick's own pierce belongs to its view's steps.
  void DoStickPierceAction(std::int32_t, std::int32_t, bool, bool) override {}
  bool HandleAutoMatchPop() override { return false; }
  void FinishStep() override {
    if (board_.StickStepHost)
      board_.StickStepHost->FinishStep();
    else
      board_.FinishStep();
  }
  // Without a timer that calls back, the callback never runs.
  void CreatePopperTimer(DudodBoard&, OriginPositionTypes, Model::PlayerSides, float,
                         std::function<void(DudodBoard&)>) override {}
  void IncreaseEnergy(Model::PlayerSides, std::int32_t) override {}
  bool MyStickAttackTwiceFlag() const override { return board_.MyStickAttackTwiceFlag; }
  void SetMyStickAttackTwiceFlag(bool value) override { board_.MyStickAttackTwiceFlag = value; }

  void ShowSmallNotifyText(std::string_view) override {}
  void CheckShowStickHint(bool force) override {
    if (board_.ResultHost) board_.ResultHost->CheckShowStickHint(force);
  }
  void CheckShowTouchHint(bool force) override {
    if (board_.Effects) board_.Effects->CheckShowTouchHint(force);
  }
  void PlaySound(std::string_view name) override {
    if (board_.Effects) board_.Effects->PlaySound(name);
  }

  void WrongEffect(DudodPiece& piece, float strength, float duration) override {
    if (board_.TouchHost) board_.TouchHost->WrongMoveShake(piece, strength, duration);
  }
  void SetStoveSmokeParticle(DudodPiece&, std::int32_t) override {}
  void RemoveStoveSmokeParticle(DudodPiece&) override {}
  void ChangeToGarbageEffect(DudodPiece&) override {}
  void SetCompondDishEffectVisible(DudodPiece&, bool) override {}
  void MoveToStick(DudodPiece&, float, Engine::Ease) override {}
  void HideRandomFan(DudodPiece&) override {}
  void DoRandomFan(DudodPiece&) override {}
  void HideDirectionLight(DudodPiece&) override {}
  void DirectionIndicate(DudodPiece&) override {}
  void DirectionIndicateOff(DudodPiece&) override {}
  void DirectionMove(DudodPiece&, std::int32_t, std::int32_t, float, float) override {}
  void BackLightEffect(DudodPiece&, std::int32_t) override {}

private:
  DudodBoard& board_;
};

}  // namespace

void SetPieceBehaviourHost(const std::shared_ptr<IPieceBehaviourHost>& host) { Slot() = host; }
std::shared_ptr<IPieceBehaviourHost> PieceBehaviourHost() { return Slot().lock(); }

std::shared_ptr<IPieceBehaviourHost> PieceBehaviourHost(DudodBoard& board) {
  if (auto host = Slot().lock()) return host;
  return std::make_shared<BoardBehaviourHost>(board);
}

}  // namespace Vavovi::Game::PieceLogic
