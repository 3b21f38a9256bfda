// The developer's debug tools and the tutorial scripts' fingers and tap
// restrictions.
#include <algorithm>

#include "client/viewobjects/gui_types.h"
#include "game/board/board_effects.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/stick_touch_host.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace board_rules {
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

namespace {

// Replaces whatever stands on the layer at the cell, without a tween.
void Replace(BoardLayer& layer, std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  // The old piece goes first so that the new one is set on an empty cell. This happens whatever
  // the piece is, so callers check for null beforehand; otherwise a failed creation would cost the
  // cell its old piece.
  layer.DestroyPiece(u, v);
  layer.SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
}

}  // namespace

// Lifts the score to one point above the three-star mark, then jumps straight to the final win
// state with a zero timer. With a mark of 300, a score of 300.5 becomes 301 and 5000 stays.
// Without a setup the score is left alone, but the jump still happens.
void DudodBoard::DebugWin() {
  IsDebugging = true;
  if (const auto& setup = GamePlays::Setup()) {
    const float target = static_cast<float>(setup->GetStarScore(3)) + 1.0f;
    if (Score < target) {
      Score = target;
      if (Effects) Effects->UpdateScore();
    }
  }
  GotoState(BoardActionStates::Win_Final, BoardActionPhase::Win, 0);
  if (Effects) Effects->DoControllerEvent("Vavovi.Functions.LevelCleared");
}

void DudodBoard::DebugLose() {
  IsDebugging = true;
  GotoState(BoardActionStates::Lose_Final, 0);
}

void DudodBoard::DebugBonus() {
  IsDebugging = true;
  GotoState(BoardActionStates::Win_CreateBonus, BoardActionPhase::Win, 0);
}

void DudodBoard::DebugSetPieceOnMouseLocation(std::int32_t index) {
  IsDebugging = true;
  if (!TouchHost) return;
  // The cell is not checked here; DebugSetPiece refuses one off the board.
  if (const std::optional<Int2> at = TouchHost->GetMouseUVPosition()) DebugSetPiece(at->x, at->y, index);
}

// Null when there is no touch host, no cell under the pointer, or DebugSetPiece puts nothing.
PiecePtr DudodBoard::DebugSetPieceOnMouseLocation(std::string_view key) {
  IsDebugging = true;
  if (!TouchHost) return nullptr;
  const std::optional<Int2> at = TouchHost->GetMouseUVPosition();
  return at ? DebugSetPiece(at->x, at->y, key) : nullptr;
}

// Makes the piece from the default spawn library by index. The cell is checked before anything is
// created, and a piece that can't be made leaves the cell as it was. IsDebugging is set even when
// the call is refused.
PiecePtr DudodBoard::DebugSetPiece(std::int32_t u, std::int32_t v, std::int32_t index) {
  IsDebugging = true;
  if (!HasLayers() || !layerMain_->IsInBoardUV(u, v)) return nullptr;
  PiecePtr piece = CreatePiece(Infos::SpawnLibraryType::Default, index);
  if (piece) Replace(*layerMain_, u, v, piece);
  return piece;
}

PiecePtr DudodBoard::DebugSetPiece(std::int32_t u, std::int32_t v, std::string_view key) {
  IsDebugging = true;
  if (!HasLayers() || !layerMain_->IsInBoardUV(u, v)) return nullptr;
  PiecePtr piece = CreatePiece(key);
  if (piece) Replace(*layerMain_, u, v, piece);
  return piece;
}

// Adds one attack area cell under the pointer. The range test stands before GetIsInAttackArea, so
// that is asked only about cells on the board.
void DudodBoard::DebugSetAreaOnMouseLocation() {
  IsDebugging = true;
  if (!TouchHost || !HasLayers()) return;
  const std::optional<Int2> at = TouchHost->GetMouseUVPosition();
  if (!at || !layerArea_->IsInBoardUV(at->x, at->y) || layerArea_->GetIsInAttackArea(at->x, at->y)) return;
  if (PiecePtr piece = CreatePiece(board_rules::GameConfig().AttackAreaPiece))
    Replace(*layerArea_, at->x, at->y, piece);
  // Called after the piece is set, so that the border can take in the new cell.
  TouchHost->UpdateMyBorder();
}

void DudodBoard::DebugSetWrapOnMouseLocation(Infos::PieceWrapType wrapType) {
  IsDebugging = true;
  if (!TouchHost || !HasLayers()) return;
  const std::optional<Int2> at = TouchHost->GetMouseUVPosition();
  if (!at) return;
  if (DudodPiece* piece = layerMain_->GetPiece(at->x, at->y)) piece->SetWrap(wrapType, true);
}

// The lock goes on the upper layer, so the piece below it on the main layer stays. The power only
// selects the lock's key; if no piece comes from that key, an existing lock is kept.
void DudodBoard::DebugSetLockOnMouseLocation(std::int32_t power) {
  IsDebugging = true;
  if (!TouchHost || !HasLayers()) return;
  const std::optional<Int2> at = TouchHost->GetMouseUVPosition();
  if (!at || !layerMain_->IsInBoardUV(at->x, at->y)) return;
  if (PiecePtr lock = CreatePiece(board_rules::GameConfig().GetLockKey(power))) Replace(*layerUp_, at->x, at->y, lock);
}

void DudodBoard::DebugSetSmallOnMouseLocation() {
  IsDebugging = true;
  if (!TouchHost || !HasLayers()) return;
  const std::optional<Int2> at = TouchHost->GetMouseUVPosition();
  if (!at) return;
  if (DudodPiece* piece = layerMain_->GetPiece(at->x, at->y)) piece->SetSmall(true);
}

// A pure query: unlike the tools above it leaves IsDebugging alone. Null stands for an unknown
// layer, no host, no pointer cell or an empty cell.
DudodPiece* DudodBoard::GetPieceOnMouseLocation(Infos::LayerId layer) const {
  BoardLayer* found = GetLayer(layer);
  if (!found || !TouchHost) return nullptr;
  const std::optional<Int2> at = TouchHost->GetMouseUVPosition();
  return at ? found->GetPiece(at->x, at->y) : nullptr;
}

// An empty list means no restriction, so every tap passes. With (2,3) and (4,5) listed, a tap on
// (0,0) fails; once both are tapped with removeHint the list is empty and (0,0) passes again.
bool DudodBoard::TestTutorialClickAt(std::int32_t u, std::int32_t v, bool removeHint) {
  if (tutorialPositions_.empty()) return true;
  const auto it = std::find_if(tutorialPositions_.begin(), tutorialPositions_.end(),
                               [&](const Int2& p) { return p.x == u && p.y == v; });
  if (it == tutorialPositions_.end()) return false;
  if (removeHint) {
    tutorialPositions_.erase(it);
    if (TouchHost) TouchHost->TutorialRemoveHighlightPosition(u, v);
  }
  return true;
}

// Empties the list, so taps are not limited to cells, and stops piece moves instead. None of the
// three highlight methods turns moves on again.
void DudodBoard::HighlightPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId, std::int32_t direction) {
  tutorialPositions_.clear();
  if (TouchHost) TouchHost->TutortialShowPiecesByTypeId(typeId, layerId, direction);
  Config.PieceMoveDisabled = true;
}

void DudodBoard::HighlightPieceDrag(const Functions::UVPosition& posFrom, const Functions::UVPosition& posTo,
                                    Infos::LayerId layerId) {
  // Cleared before the checks, so a drag that is refused below still lifts the old tap
  // restriction.
  tutorialPositions_.clear();
  BoardLayer* layer = GetLayer(layerId);
  if (!layer) return;
  DudodPiece* from = layer->GetPiece(posFrom.U, posFrom.V);
  DudodPiece* to = layer->GetPiece(posTo.U, posTo.V);
  // Both pieces must exist because they are dereferenced for the host. Leaving here also keeps
  // moves enabled.
  if (!from || !to) return;
  tutorialPositions_ = {Int2{posFrom.U, posFrom.V}, Int2{posTo.U, posTo.V}};
  if (TouchHost) TouchHost->TutorialShowPieceDrag(*from, *to);
  Config.PieceMoveDisabled = true;
}

void DudodBoard::HighlightPieces(const std::vector<Functions::UVPosition>& positions, Infos::LayerId layerId,
                                 bool multiple) {
  // Checked before the list is touched, so an unknown layer keeps the old positions, unlike in
  // HighlightPieceDrag.
  if (!GetLayer(layerId)) return;
  tutorialPositions_.clear();
  // Cells are taken over in the given order. An empty input leaves no tap restriction, though
  // moves are still disabled.
  for (const Functions::UVPosition& p : positions) tutorialPositions_.push_back(Int2{p.U, p.V});
  if (TouchHost) TouchHost->TutorialHighLightPieces(tutorialPositions_, layerId, multiple);
  Config.PieceMoveDisabled = true;
}

}  // namespace Vavovi::Game
