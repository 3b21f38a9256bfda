// The turn machine's two pop states: one round of board matches, and the win
// sequence's blast of a remaining energy piece.
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"

namespace Vavovi::Game {

using S = BoardActionStates;

void DudodBoard::DoState_MatchPop() {
  if (matches_) {
    if (MoveHost) {
      Vessa::NullableString typeId;
      const bool popped = matches_->PopOneStep(*this, typeId);
      MoveHost->ShowCombo(StatsRound.Combo);
      if (popped) {
        MoveHost->HandleMatchPopScore(*matches_);
        const auto& ability = GamePlays::Ability();
        if (ability && ability->Attack_BoardMatchPopStick && typeId && MoveHost->StickContainsTypeId(*typeId)) {
          MoveHost->ShowAbilityOrigin("BoardMatchPopStick");
          MoveHost->StickPopBackEffect();
          MoveHost->StickPopPieceByTypeId(*typeId);
        }
      }
      MoveHost->IncreaseCombo();
      MoveHost->PlayComboSound();
      if (matches_->HasPop()) {
        GotoState(S::MatchPop, Duration_MatchPop);
        return;
      }
    }
    // Without the pops' host nothing can pop: the collection is dropped
    // rather than worked for ever.
    matches_.reset();
    CleanPoppedBlasting();
    if (HasBlasting()) {
      GotoState(S::BlastIndicate, 0);
      return;
    }
    if (DirectionNeedFill() || (HasLayers() && LayerMain().NeedFillRow())) {
      GotoState(S::ActionInit, Duration_MatchPop);
      return;
    }
  }
  // Settled. The first fill ends here as MoveDown ends it, rather than
  // staying in MatchPop.
  GotoSettledState(Duration_MatchPop);
}

void DudodBoard::DoState_WinBlast() {
  PiecePtr piece =
      HasLayers() ? LayerMain().GetRandomPiece([](const DudodPiece& p) { return p.IsEnergyPiece(); }) : nullptr;
  if (!piece) {
    GotoState(S::Win_CheckFinal, Duration_WinBlast_CheckFinal);
    return;
  }
  if (piece->IsRainbow())
    QueueRainbow(piece, NullableKey(), BlastOptions::None);
  else
    PopPiece(piece, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
  GotoState(S::ActionInit, 0);
  DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnNextStep(*this); });
}

}  // namespace Vavovi::Game
