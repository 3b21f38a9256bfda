/*
 * Works in three steps whose order matters: special pieces are replaced by random ones, then empty
 * cells are filled, and last the whole main layer is shuffled, so that the new pieces are mixed in
 * too.
 */
#include "game/skills/kinds/dskill_shuffle.h"

#include "game/board/board_effects.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

// No value check: with a value below 1 nothing is picked and
// the board is still filled and shuffled.
SkillStatusCode DSkill_Shuffle::OnDoSkill(DudodBoard& board) {
  const std::vector<PiecePtr> picked = PieceFinderExtensions::FindMainPieces(
      board, SkillValue, Random, Model::AreaModes::All, [](const DudodPiece& p) {
        return !p.IsGarbage() && !p.IsBoss() &&
               (p.IsCompondDish() || p.IsFloating() || p.BombType() == Infos::BombTypes::Bomb);
      });
  BoardLayer& main = board.LayerMain();
  for (const PiecePtr& piece : picked) {
    // The cell is noted before the pickup, because the replacement has to go to the same place.
    const std::int32_t u = piece->U(), v = piece->V();
    piece->Pickup(board);
    if (board.Effects)
      board.Effects->GravityPop(*piece);
    else
      piece->Destroy(board);
    main.CreateRandomPiece(u, v, false, true, Infos::SpawnLibraryType::Default, {});
  }
  // A cell counts as empty only if both the main and the lower layer have nothing there. A piece
  // on the lower layer alone keeps its cell from being filled.
  const std::vector<Int2> empty = board.FindPositions([&board](Int2 c) {
    return board.LayerMain().GetPiece(c.x, c.y) == nullptr && board.LayerDown().GetPiece(c.x, c.y) == nullptr;
  });
  for (Int2 c : empty) {
    PiecePtr piece = board.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, {});
    // A piece that could not be made leaves its cell empty, and the fill goes on with the next.
    if (!piece) continue;
    main.SetPiece(c.x, c.y, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
  }
  main.Shuffle(Engine::Ease::InOutQuad, 0.8f, 0, false);
  // Slightly longer than the 0.8 passed to the shuffle.
  DelayFinishSkill(board, 0.85f);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
