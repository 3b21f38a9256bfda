#pragma once
// What the food, tapped and board-feature behaviours call beyond the board's
// own seams: the player's stick steps and turn machine, the head-up
// display's notices, the board view's hint refresh and the piece view's
// looks that the piece view interface of the board leaves out. The battle
// view installs the one host of the battle being played (like the game's
// current setup and abilities, there is one at a time); without one nothing
// is shown, and a tap on a piece goes through the board's own hosts.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"
#include "platform/engine/ease.h"

namespace Vavovi::Game::PieceLogic {

class IPieceBehaviourHost {
public:
  virtual ~IPieceBehaviourHost() = default;

  // The player's stick steps (the stick view owns them).
  virtual std::int32_t UndoStickActions() = 0;
  virtual bool MatchPop(bool forceFinishStep) = 0;
  virtual void DoStickPierceAction(std::int32_t u, std::int32_t v, bool exactPosition, bool includeFloating) = 0;
  virtual bool HandleAutoMatchPop() = 0;
  // The turn machine.
  virtual void FinishStep() = 0;
  // A popper that waits `seconds` on the board's popper queue, holding the
  // turn machine, then calls `onFired` with its board. A popper dropped with
  // its queue never calls it.
  virtual void CreatePopperTimer(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, float seconds,
                                 std::function<void(DudodBoard&)> onFired) = 0;
  // Every pet of the side gains `value` energy.
  virtual void IncreaseEnergy(Model::PlayerSides side, std::int32_t value) = 0;
  // The board's once-per-step second touch of the stick.
  virtual bool MyStickAttackTwiceFlag() const = 0;
  virtual void SetMyStickAttackTwiceFlag(bool value) = 0;

  // Head-up display and board view; `textKey` names a client text.
  virtual void ShowSmallNotifyText(std::string_view textKey) = 0;
  virtual void CheckShowStickHint(bool force) = 0;
  virtual void CheckShowTouchHint(bool force) = 0;
  virtual void PlaySound(std::string_view name) = 0;

  // Piece looks.
  virtual void WrongEffect(DudodPiece& piece, float strength, float duration) = 0;
  virtual void SetStoveSmokeParticle(DudodPiece& piece, std::int32_t level) = 0;
  virtual void RemoveStoveSmokeParticle(DudodPiece& piece) = 0;
  virtual void ChangeToGarbageEffect(DudodPiece& piece) = 0;
  virtual void SetCompondDishEffectVisible(DudodPiece& piece, bool visible) = 0;
  // The view moves to the stick view's position minus (0.5, -0.5, 0).
  virtual void MoveToStick(DudodPiece& piece, float duration, Engine::Ease ease) = 0;
  virtual void HideRandomFan(DudodPiece& piece) = 0;
  virtual void DoRandomFan(DudodPiece& piece) = 0;
  virtual void HideDirectionLight(DudodPiece& piece) = 0;
  virtual void DirectionIndicate(DudodPiece& piece) = 0;
  virtual void DirectionIndicateOff(DudodPiece& piece) = 0;
  virtual void DirectionMove(DudodPiece& piece, std::int32_t targetU, std::int32_t targetV, float rotation,
                             float size) = 0;
  virtual void BackLightEffect(DudodPiece& piece, std::int32_t index) = 0;
};

// The host is held weakly: one that is gone reads as none.
void SetPieceBehaviourHost(const std::shared_ptr<IPieceBehaviourHost>& host);
std::shared_ptr<IPieceBehaviourHost> PieceBehaviourHost();
// For a tap on a piece of `board`: the installed host, or one over the
// board's own hosts, so that the tap still acts and is recorded. Never null.
std::shared_ptr<IPieceBehaviourHost> PieceBehaviourHost(DudodBoard& board);

}  // namespace Vavovi::Game::PieceLogic
