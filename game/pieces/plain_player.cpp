/*
 * Chooses the next cells to pierce from one round's hints. WantedFoods turns the win condition
 * into piece keys, and PlainPlayerTaps uses them to pick among the food hints before falling back
 * to touch hints and then to any piece.
 */
#include "game/pieces/plain_player.h"

#include <algorithm>
#include <cstdint>

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/rules/level_records.h"

namespace Vavovi::Game {

std::vector<std::string> WantedFoods(const Infos::LevelInfo& level) {
  std::vector<std::string> out;
  // The cast of a null win condition is null too, so such a level wants nothing.
  if (const auto* pop = dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(level.WinCondition.get()))
    for (const auto& p : pop->Pieces)
      if (p) out.push_back(p->Piece);
  return out;
}

std::vector<HintPosition> PlainPlayerTaps(DudodBoard& board, const std::vector<std::string>& wanted) {
  // With no host, energy counts as 0, and the collection draws from its own fixed seed.
  StickHintCollection hints(&board, nullptr);
  hints.CalculateFood(false);
  const StickFoodHint* chosen = nullptr;
  // The hints come sorted by falling score, so the first match is also the best scored one.
  for (const StickFoodHint& hint : hints.FoodHints) {
    if (hint.Positions.empty()) continue;
    const bool asked = std::any_of(hint.MockStickPieces.begin(), hint.MockStickPieces.end(), [&](const auto& key) {
      return std::find(wanted.begin(), wanted.end(), key) != wanted.end();
    });
    if (asked) {
      chosen = &hint;
      break;
    }
    if (!chosen) chosen = &hint;
  }
  if (chosen) return chosen->Positions;
  hints.CalculateTouch(0);
  if (const StickTouchHint* touch = hints.GetBestTouchHint())
    return {HintPosition(touch->Position.x, touch->Position.y, false)};
  // The board gives no hint: take the first column that holds a piece, at
  // its bottom.
  for (std::int32_t u = 0; u < 8; ++u)
    for (std::int32_t v = 7; v >= 0; --v)
      if (board.LayerMain().GetPiece(u, v)) return {HintPosition(u, v, false)};
  return {};
}

}  // namespace Vavovi::Game
