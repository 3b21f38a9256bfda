// The turn machine's two pop states: one round of board matches, and the win
// sequence's blast of a remaining energy piece.
#include "game/board/board_match_wave.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"

namespace Vavovi::Game {

namespace {

struct CellLook {
  PiecePtr Piece;
  std::int32_t Hp = 0;
  Infos::PieceWrapType Wrap{};
  bool operator==(const CellLook&) const = default;
};

std::vector<CellLook> LookMain(const DudodBoard& board) {
  std::vector<CellLook> look;
  if (!board.HasLayers()) return look;
  const BoardLayer& main = board.LayerMain();
  look.reserve(static_cast<std::size_t>(main.SizeU()) * static_cast<std::size_t>(main.SizeV()));
  for (std::int32_t v = 0; v < main.SizeV(); ++v)
    for (std::int32_t u = 0; u < main.SizeU(); ++u) {
      PiecePtr piece = main.GetPieceShared(u, v);
      const std::int32_t hp = piece ? piece->Hp : 0;
      const Infos::PieceWrapType wrap = piece ? piece->WrapType() : Infos::PieceWrapType{};
      look.push_back({std::move(piece), hp, wrap});
    }
  return look;
}

// One note per board, held only between ActionInit and the end of its wave
// (the board's frames run on the main thread). Looked up, never walked.
std::map<const DudodBoard*, std::vector<CellLook>>& Notes() {
  static std::map<const DudodBoard*, std::vector<CellLook>> notes;
  return notes;
}

}  // namespace

void NoteMatchWaveStart(const DudodBoard& board) { Notes()[&board] = LookMain(board); }

bool MatchWaveChangedNothing(const DudodBoard& board) {
  auto& notes = Notes();
  const auto it = notes.find(&board);
  if (it == notes.end()) return false;
  const bool same = !it->second.empty() && it->second == LookMain(board);
  notes.erase(it);
  return same;
}

void DropMatchWaveNote(const DudodBoard& board) { Notes().erase(&board); }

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
      // Matches whose pops changed nothing (pieces a match cannot pop) are
      // found again by ActionInit, which would go back here for ever and
      // never refill the emptied cells: refill them instead.
      const bool stuck = MatchWaveChangedNothing(*this);
      GotoState(stuck ? S::MoveDown : S::ActionInit, Duration_MatchPop);
      return;
    }
  }
  DropMatchWaveNote(*this);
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
