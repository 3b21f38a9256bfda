// The turn machine's two pop states: one round of board matches, and the win
// sequence's blast of a remaining energy piece.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "platform/engine/log.h"

namespace Vavovi::Game {

MatchWaveNote DudodBoard::LookAtMainLayer() const {
  MatchWaveNote look;
  if (!HasLayers()) return look;
  const BoardLayer& main = LayerMain();
  look.reserve(static_cast<std::size_t>(main.SizeU()) * static_cast<std::size_t>(main.SizeV()));
  for (std::int32_t v = 0; v < main.SizeV(); ++v)
    for (std::int32_t u = 0; u < main.SizeU(); ++u) {
      PiecePtr piece = main.GetPieceShared(u, v);
      const std::int32_t hp = piece ? piece->Hp() : 0;
      const Infos::PieceWrapType wrap = piece ? piece->WrapType() : Infos::PieceWrapType{};
      look.push_back({piece, piece != nullptr, hp, wrap});
    }
  return look;
}

bool DudodBoard::MainLayerLooksAsNoted(const MatchWaveNote& noted) const {
  if (noted.empty()) return false;
  const MatchWaveNote now = LookAtMainLayer();
  if (now.size() != noted.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const MatchWaveCell& was = noted[i];
    const PiecePtr piece = now[i].Piece.lock();
    const bool samePiece = was.Held ? piece && was.Piece.lock() == piece : !piece;
    if (!samePiece || was.Hp != now[i].Hp || was.Wrap != now[i].Wrap) return false;
  }
  return true;
}

MainLayerLook DudodBoard::LookOfMainLayer() const {
  MainLayerLook look;
  if (!HasLayers()) return look;
  const BoardLayer& main = LayerMain();
  look.reserve(static_cast<std::size_t>(main.SizeU()) * static_cast<std::size_t>(main.SizeV()));
  for (std::int32_t v = 0; v < main.SizeV(); ++v)
    for (std::int32_t u = 0; u < main.SizeU(); ++u) {
      const DudodPiece* piece = main.GetPiece(u, v);
      if (!piece) {
        look.emplace_back();
        continue;
      }
      look.push_back({true, piece->TypeId(), piece->Hp(), piece->WrapType(), piece->IsEnergyPiece()});
    }
  return look;
}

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
    // A settling that has come round to a look it already left, or has
    // gone on for more waves than any board settles in, would match, blast
    // and refill for ever: what is under way finishes and the next refill
    // is the last.
    if (++wavesThisSettling_ > MaxWavesInASettling && !settleAfterRefill_) {
      settleAfterRefill_ = true;
      Engine::LogWarning("The board's matches went on past the waves a settling may take; its next refill ends it.");
    }
    CleanPoppedBlasting();
    if (HasBlasting()) {
      GotoState(S::BlastIndicate, 0);
      return;
    }
    if (DirectionNeedFill() || (HasLayers() && LayerMain().NeedFillRow())) {
      // Matches whose pops changed nothing (pieces a match cannot pop) are
      // found again by ActionInit, which would go back here for ever and
      // never refill the emptied cells: refill them instead.
      const bool stuck = MainLayerLooksAsNoted(matchWaveNote_);
      matchWaveNote_.clear();
      if (!stuck && !settleAfterRefill_) {
        MainLayerLook look = LookOfMainLayer();
        for (const MainLayerLook& earlier : waveEndLooks_)
          if (earlier == look) {
            settleAfterRefill_ = true;
            Engine::LogWarning("The board's matches came back to a board they had already left; its next refill ends them.");
            break;
          }
        if (!settleAfterRefill_) waveEndLooks_.push_back(std::move(look));
      }
      GotoState(stuck || settleAfterRefill_ ? S::MoveDown : S::ActionInit, Duration_MatchPop);
      return;
    }
  }
  matchWaveNote_.clear();
  // Settled. The first fill ends here as MoveDown ends it, rather than
  // staying in MatchPop.
  GotoSettledState(Duration_MatchPop);
}

void DudodBoard::DoState_WinBlast() {
  // An energy piece whose pop changes nothing (a wrap that makes it
  // invincible) would be picked again on every pass and the win would never
  // be counted: this pass draws again without it, and once only such
  // pieces are left the blasts are over.
  std::vector<PiecePtr> refused;
  const auto blastable = [&refused](const DudodPiece& p) {
    const auto same = [&p](const PiecePtr& r) { return r.get() == &p; };
    return p.IsEnergyPiece() && std::none_of(refused.begin(), refused.end(), same);
  };
  for (;;) {
    PiecePtr piece = HasLayers() ? LayerMain().GetRandomPiece(blastable) : nullptr;
    if (!piece) {
      GotoState(S::Win_CheckFinal, Duration_WinBlast_CheckFinal);
      return;
    }
    if (piece->IsRainbow()) {
      QueueRainbow(piece, NullableKey(), BlastOptions::None);
      break;
    }
    const std::int32_t hp = piece->Hp();
    const Infos::PieceWrapType wrap = piece->WrapType();
    const std::int32_t u = piece->U();
    const std::int32_t v = piece->V();
    PopPiece(piece, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
    const bool unchanged = !piece->Popped && HasLayers() && LayerMain().GetPiece(u, v) == piece.get() &&
                           piece->Hp() == hp && piece->WrapType() == wrap;
    if (!unchanged) break;
    refused.push_back(std::move(piece));
  }
  GotoState(S::ActionInit, 0);
  DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnNextStep(*this); });
}

}  // namespace Vavovi::Game
