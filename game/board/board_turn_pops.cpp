// The turn machine's two pop states: one round of board matches, and the win
// sequence's blast of a remaining energy piece.
#include "game/board/board_match_wave.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"

namespace Vavovi::Game {

namespace {

// A noted cell holds its piece weakly: a board that ends mid-wave leaves its
// note behind, and the note must not keep that board's pieces (and their
// views) alive past the world they belong to.
struct CellLook {
  std::weak_ptr<DudodPiece> Piece;
  // Whether the cell held a piece: one that has gone since is a change.
  bool Held = false;
  std::int32_t Hp = 0;
  Infos::PieceWrapType Wrap{};
};

template <class F>
void WalkMain(const DudodBoard& board, F&& f) {
  const BoardLayer& main = board.LayerMain();
  for (std::int32_t v = 0; v < main.SizeV(); ++v)
    for (std::int32_t u = 0; u < main.SizeU(); ++u) {
      PiecePtr piece = main.GetPieceShared(u, v);
      const std::int32_t hp = piece ? piece->Hp : 0;
      const Infos::PieceWrapType wrap = piece ? piece->WrapType() : Infos::PieceWrapType{};
      f(piece, hp, wrap);
    }
}

std::vector<CellLook> LookMain(const DudodBoard& board) {
  std::vector<CellLook> look;
  if (!board.HasLayers()) return look;
  WalkMain(board, [&](const PiecePtr& piece, std::int32_t hp, Infos::PieceWrapType wrap) {
    look.push_back({piece, piece != nullptr, hp, wrap});
  });
  return look;
}

bool LooksTheSame(const DudodBoard& board, const std::vector<CellLook>& noted) {
  if (noted.empty() || !board.HasLayers()) return false;
  std::size_t i = 0;
  bool same = true;
  WalkMain(board, [&](const PiecePtr& piece, std::int32_t hp, Infos::PieceWrapType wrap) {
    if (!same) return;
    if (i >= noted.size()) {
      same = false;
      return;
    }
    const CellLook& was = noted[i++];
    const bool samePiece = was.Held ? piece && was.Piece.lock() == piece : !piece;
    same = samePiece && was.Hp == hp && was.Wrap == wrap;
  });
  return same && i == noted.size();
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
  const bool same = LooksTheSame(board, it->second);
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
