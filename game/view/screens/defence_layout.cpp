/*
 * Lays a level out on a board, notes where the editable pieces stand, adds the stored towers and
 * then moves pieces as the pointer drags them. InitializeDefenseSetup has to come first: it sets
 * the borrowed board and fills the piece list that decides what a press may focus. PointerDown
 * chooses the focused piece and PointerMove carries it, both by way of the cell that
 * UpdatePosition stores. The recorded cells and the piece list come from the same scan, which is
 * why they can be compared index by index.
 */
#include "game/view/screens/defence_layout.h"

#include "framework/foundation/errors.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/level_records.h"
#include "platform/engine/ease.h"
#include "platform/engine/log.h"

namespace Vavovi::Game {

bool DefenseTowersModified(bool requiresTowers, const std::vector<DefenceCell>& pieces,
                           const std::vector<DefenceCell>& recorded) {
  if (requiresTowers) return true;
  if (pieces.size() > recorded.size()) return true;
  // Fewer pieces than recorded cells still count as unmodified if they match from the start: with
  // (1, 2) and (3, 4) recorded, (1, 2) alone gives false. Two swapped pieces count as modified,
  // since the order matters.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i] != recorded[i]) return true;
  return false;
}

std::vector<std::shared_ptr<DudodPiece>> DefenseSetupComponent::Scan() const {
  std::vector<std::shared_ptr<DudodPiece>> out;
  if (!_board || !_board->HasLayers()) return out;
  const BoardLayer& area = _board->LayerArea();
  for (std::int32_t v = 0; v < area.SizeV(); ++v)
    for (std::int32_t u = 0; u < area.SizeU(); ++u) {
      if (!_board->GetCanDefenseEdit(u, v)) continue;
      for (BoardLayer* layer : {&_board->LayerMain(), &_board->LayerDown()}) {
        auto piece = layer->GetPieceShared(u, v);
        if (piece && piece->CanUserEdit()) out.push_back(std::move(piece));
      }
    }
  return out;
}

void DefenseSetupComponent::InitializeDefenseSetup(DudodBoard& board) {
  // Set even when the board has no layers; UpdatePosition then treats each cell as outside, so
  // presses and drags do nothing.
  _board = &board;
  if (!board.HasLayers()) return;
  for (BoardLayer* layer : {&board.LayerMain(), &board.LayerDown(), &board.LayerUp(), &board.LayerDirection(),
                            &board.LayerArea()})
    layer->Clear();
  if (const auto& level = board.PlayingLevel()) {
    // A map naming a kind of another layer stops that layer only.
    auto fill = [](BoardLayer& layer, const std::string& code) {
      try {
        layer.FillMapCode(code, false, false, {});
      } catch (const Vessa::InvalidOperationException& e) {
        Engine::LogError(e.what());
      }
    };
    fill(board.LayerDirection(), level->LayerDirection);
    fill(board.LayerDown(), level->LayerDown);
    fill(board.LayerMain(), level->LayerMain);
    fill(board.LayerUp(), level->LayerUP);
    fill(board.LayerArea(), level->LayerArea);
  }
  _originPositions.clear();
  _defensePieceList.clear();
  _defensePieceHash.clear();
  // Recorded before the towers are placed, while the piece list is scanned after. Editable towers
  // therefore make the list longer than the record, which counts as modified.
  for (const auto& piece : Scan()) _originPositions.emplace_back(piece->U(), piece->V());
  board.SetupDefenseTower();
  _towerCount = board.UpgradeTower();
  UpdateTowerText(_towerCount);
  _defensePieceList = Scan();
  // The set holds bare pointers; the list beside it keeps the pieces alive, so an address in the
  // set cannot pass to another piece.
  for (const auto& piece : _defensePieceList) _defensePieceHash.insert(piece.get());
  if (!_defensePieceList.empty()) FocusPiece(_defensePieceList.front());
}

bool DefenseSetupComponent::GetDefenseTowersModified() const {
  const auto& setup = GamePlays::Setup();
  std::vector<DefenceCell> cells;
  for (const auto& piece : _defensePieceList) cells.emplace_back(piece->U(), piece->V());
  return DefenseTowersModified(setup && setup->DefenseTowerCount() >= 1, cells, _originPositions);
}

void DefenseSetupComponent::FocusPiece(std::shared_ptr<DudodPiece> piece) {
  // The old look comes off before the new one goes on, so focusing the same piece again ends with
  // it shown. Null only clears the focus.
  if (_focusingPiece) HideFocus(*_focusingPiece);
  _focusingPiece = std::move(piece);
  if (_focusingPiece) ShowMoveFocus(*_focusingPiece);
}

void DefenseSetupComponent::UpdatePosition(std::optional<DefenceCell> cell) {
  // has_value() is tested first, because the later terms read the cell.
  _lastPosInBoard = cell.has_value() && _board && _board->HasLayers() &&
                    _board->LayerMain().IsInBoardUV(cell->first, cell->second);
  _lastU = _lastPosInBoard ? cell->first : -1;
  _lastV = _lastPosInBoard ? cell->second : -1;
}

void DefenseSetupComponent::PointerDown(std::optional<DefenceCell> cell, bool dialogOpen) {
  if (dialogOpen || !_board) return;
  UpdatePosition(cell);
  if (!_lastPosInBoard) return;
  auto piece = _board->LayerMain().GetPieceShared(_lastU, _lastV);
  // The Main piece wins over the Down piece of the same cell; Down is tried only when Main is
  // empty or not in the scanned list.
  if (!IsEditable(piece.get())) piece = _board->LayerDown().GetPieceShared(_lastU, _lastV);
  if (!IsEditable(piece.get())) return;
  FocusPiece(std::move(piece));
}

void DefenseSetupComponent::PointerMove(std::optional<DefenceCell> cell, bool dialogOpen) {
  if (dialogOpen || !_board) return;
  UpdatePosition(cell);
  if (!_lastPosInBoard || !_focusingPiece || !_board->GetCanDefenseEdit(_lastU, _lastV)) return;
  // Set before the piece's own cell is ruled out, so holding the button without moving the piece
  // also makes the layout dirty.
  _isDirty = true;
  BoardLayer* layer = _board->GetLayer(_focusingPiece->Layer());
  if (!layer) return;
  auto other = layer->GetPieceShared(_lastU, _lastV);
  if (other == _focusingPiece) return;
  const auto focused = _focusingPiece;
  if (other) {
    if (!other->CanUserEdit()) return;
    // The old cell is read before SetPiece gives the piece a new one. Dragging from (5, 0) onto
    // (2, 1) sends the other piece to (5, 0).
    const std::int32_t u = focused->U(), v = focused->V();
    other->Pickup(*_board);
    // The dragged piece lands under the finger at once. The layer reads a
    // tween of no duration as its default fall time, so it is set without
    // one.
    layer->SetPiece(_lastU, _lastV, focused, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    layer->SetPiece(u, v, other, true, Engine::Ease::OutQuad, 0.1f, 0, false, nullptr);
    return;
  }
  layer->SetPiece(_lastU, _lastV, focused, true, Engine::Ease::OutQuad, 0.1f, 0, false, nullptr);
}

}  // namespace Vavovi::Game
