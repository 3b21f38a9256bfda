// What a magic item does on the board once the game server has spent it.
#include <algorithm>
#include <limits>

#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "model/core/card_records.h"

namespace Vavovi::Game {

using Model::MagicItemTypes;

bool DudodBoard::MagicItemActs(MagicItemTypes type) {
  return type == MagicItemTypes::ClearStick || type == MagicItemTypes::AddStep;
}

Model::ReplayActionType DudodBoard::MagicItemAction(MagicItemTypes type) {
  return static_cast<Model::ReplayActionType>(static_cast<std::int32_t>(Model::ReplayActionType::UseMagicItem1) +
                                              static_cast<std::int32_t>(type));
}

bool DudodBoard::CanUseMagicItem(MagicItemTypes type) {
  // At rest too: a clear while the stick is on its way would race its pierce.
  if (!MagicItemActs(type) || !CanUserMove() || !IsInIdleState()) return false;
  if (type == MagicItemTypes::ClearStick) {
    const auto stick = StickMain();
    return stick && stick->StickEnabled && stick->PieceCount() > 0;
  }
  return true;
}

bool DudodBoard::UseMagicItem(MagicItemTypes type) {
  // A replay performs its steps at the same kind of rest, so the effect
  // lands between the same two actions of the game there.
  if (!MagicItemActs(type) || !IsInIdleState()) return false;
  RecordStep(MagicItemAction(type), 0, 0);
  if (type == MagicItemTypes::AddStep) {
    // Not held to the level's steps: the item is bought on top of them.
    StepRest = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{StepRest} + MagicItemAddedSteps,
                                                                 std::numeric_limits<std::int32_t>::max()));
    UpdateBasicUI(true);
    return true;
  }
  const std::int32_t pieces = TurnHost ? TurnHost->UndoStickActions() : 0;
  if (const auto stick = StickMain()) {
    stick->ClearStick();
    // Without a stick view nothing was undone: no entry may outlive its piece.
    stick->ClearStepPieces();
  }
  UpdateBasicUI(false);
  if (TurnHost) TurnHost->RefreshStickHint();
  // As after an undo: the pieces fly back before the player moves again.
  GotoState(BoardActionStates::Idle, 0.1f * static_cast<float>(pieces) + 0.1f);
  return true;
}

}  // namespace Vavovi::Game
