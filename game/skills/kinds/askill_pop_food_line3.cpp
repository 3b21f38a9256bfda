/*
 * Picks seed foods, then adds up to two nearby foods to each, in a row or a column. Seeds without
 * a poppable lock over them are preferred to locked ones. FindPositions chooses the direction;
 * FillHori and FillVert shift the line inwards at the board's edges so that it keeps three
 * candidate cells.
 */
#include "game/skills/kinds/askill_pop_food_line3.h"

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/pop_kinds_support.h"

namespace Vavovi::Game {

namespace {

void TryAddFood(const DudodBoard& board, std::int32_t u, std::int32_t v, std::vector<PiecePtr>& out) {
  PiecePtr piece = board.LayerMain().GetPieceShared(u, v);
  if (piece && piece->IsFood()) out.push_back(std::move(piece));
}

// With 8 columns, u = 3 tries 2 and 4, u = 0 tries 1 and 2, and u = 7 tries 6 and 5. A neighbour
// that is not food is skipped without a replacement, so the line may be shorter than three.
void FillHori(const DudodBoard& board, const PiecePtr& seed, std::vector<PiecePtr>& out) {
  out.push_back(seed);
  const std::int32_t u = seed->U(), v = seed->V();
  if (u == 0) {
    TryAddFood(board, 1, v, out);
    TryAddFood(board, 2, v, out);
    return;
  }
  TryAddFood(board, u - 1, v, out);
  TryAddFood(board, u == board.LayerMain().SizeU() - 1 ? u - 2 : u + 1, v, out);
}

void FillVert(const DudodBoard& board, const PiecePtr& seed, std::vector<PiecePtr>& out) {
  out.push_back(seed);
  const std::int32_t u = seed->U(), v = seed->V();
  if (v == 0) {
    TryAddFood(board, u, 1, out);
    TryAddFood(board, u, 2, out);
    return;
  }
  TryAddFood(board, u, v - 1, out);
  TryAddFood(board, u, v == board.LayerMain().SizeV() - 1 ? v - 2 : v + 1, out);
}

}  // namespace

// SkillValue counts seeds, and one seed yields at most three pieces.
std::int32_t ASkill_PopFoodLine3::GetPieceCountMax() const { return PopKinds::ScaledCap(SkillValue, 3); }

std::vector<PiecePtr> ASkill_PopFoodLine3::FindPositions(DudodBoard& board) {
  const DudodBoard& b = board;
  const BoardLayer& up = b.LayerUp();
  const auto seeds = PieceFinderExtensions::FindMainPieces(
      b, SkillValue, Random, AreaMode(),
      [&up](const DudodPiece& p) { return p.IsFood() && !up.GetIsLockedPoppable(p.U(), p.V()); },
      [&up](const DudodPiece& p) { return p.IsFood() && up.GetIsLockedPoppable(p.U(), p.V()); });
  std::vector<PiecePtr> out;
  for (const PiecePtr& seed : seeds) {
    switch (_dirType) {
      case LineDirectionTypes::Random:
        // One draw per seed, after the pick's shuffles.
        if (Random.NextFloat() > 0.5f)
          FillHori(b, seed, out);
        else
          FillVert(b, seed, out);
        break;
      case LineDirectionTypes::Horizontal:
        FillHori(b, seed, out);
        break;
      case LineDirectionTypes::Vertical:
        FillVert(b, seed, out);
        break;
      default:
        // An unknown direction yields no pieces at all, not even the seeds.
        return {};
    }
  }
  return out;
}

}  // namespace Vavovi::Game
