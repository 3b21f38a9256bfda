/*
 * Makes the whole board change in one call: takes the picked pieces off, puts a random piece in
 * each freed cell, tops up the foods and starts the shuffle, leaving only the finish to a timer.
 * With nothing picked, the fill, the shuffle and the success status still follow.
 */
#include "game/skills/kinds/askill_shuffle.h"

#include "game/board/board_effects.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/finder_extensions.h"

namespace Vavovi::Game {

Model::SkillStatusCode ASkill_Shuffle::OnDoSkill(DudodBoard& board) {
  const PiecePredicate removable = [](const DudodPiece& p) {
    return p.IsObstacle() || p.BombType() == Infos::BombTypes::GarbageBomb;
  };
  // The picks are the skill's; the foods, the fill and the shuffle draw
  // from the board's generator.
  const std::vector<PiecePtr> picked =
      PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, Model::AreaModes::All, removable);
  BoardLayer& main = board.LayerMain();
  for (const PiecePtr& piece : picked) {
    // The cell is read before Pickup, as the replacement needs it after the piece has left.
    const std::int32_t u = piece->U();
    const std::int32_t v = piece->V();
    piece->Pickup(board);
    if (board.Effects) board.Effects->GravityPop(*piece);
    main.CreateRandomPiece(u, v, false, true, Infos::SpawnLibraryType::Default, "");
  }
  board.FillFoods();
  main.Shuffle(Engine::Ease::InOutQuad, kShuffleDuration, 0, false);
  DelayFinishSkill(board, kFinishDelay);
  return Model::SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
