/*
 * Collects the empty cells once, then starts one food flight for each. A food enters the Main
 * layer only in its landing callback, and both landings and failed creations count down the same
 * counter, whose end finishes the skill.
 */
#include "game/skills/kinds/askill_fill_empty_place.h"

#include "framework/foundation/logs.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/zozad_entries.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode ASkill_FillEmptyPlace::OnDoSkill(DudodBoard& board) {
  const std::vector<Int2> cells = board.FindPositions(
      [&board](Int2 c) {
        // The cell must be empty in Main, and below it there must be either nothing or a piece
        // that does not block.
        if (board.LayerMain().GetPiece(c.x, c.y)) return false;
        const DudodPiece* down = board.LayerDown().GetPiece(c.x, c.y);
        return !down || !down->BlockPiece();
      },
      Model::AreaModes::All);
  if (cells.empty()) return SkillStatusCode::NoEmptyPlace;
  // Set to the full number before the first food is made, because a failed creation counts down at
  // once: with 3 cells and a failure on the first, 2 remain. If no food can be made at all,
  // FinishSkill runs inside this loop.
  _count = static_cast<std::int32_t>(cells.size());
  for (Int2 c : cells) CreateRandomFood(board, c.x, c.y);
  return SkillStatusCode::Success;
}

void ASkill_FillEmptyPlace::CreateRandomFood(DudodBoard& board, std::int32_t u, std::int32_t v) {
  PiecePtr piece = board.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, {});
  if (!piece) {
    // The cast still ends once the other foods are in.
    Vessa::Logs::LogError("ASkill_FillEmptyPlace: no food could be made for (" + std::to_string(u) + "," +
                          std::to_string(v) + ")");
    CountDown();
    return;
  }
  if (ISupportKindHost* host = SupportKindHostOf(board)) host->SetRenderOrderFlying(*piece);
  // The skill and the board are watched separately. The raw board pointer is used only while the
  // turn token lives, and the countdown needs only the skill, so a food still lands if the skill
  // is gone.
  std::weak_ptr<DudodSkill> weak = weak_from_this();
  std::weak_ptr<char> alive = board.TurnLifeToken();
  DudodBoard* target = &board;
  SupportKinds::FlyNewPieceToUV(board, piece, OriginPositionTypes::SkillFocus, Side, u, v, 1.0f, 0.75f, CurvePower(),
                                [weak, alive, target, piece, u, v]() {
                                  if (alive.lock()) {
                                    target->LayerMain().SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0,
                                                                 false, nullptr);
                                    if (ISupportKindHost* host = SupportKindHostOf(*target))
                                      host->SetRenderOrderNormal(*piece);
                                    if (piece->PieceView && piece->PieceView->IsAlive())
                                      piece->PieceView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
                                    BoardZozad::PlaySound(std::string("Game_PieceReplace"));
                                  }
                                  if (auto self = std::static_pointer_cast<ASkill_FillEmptyPlace>(weak.lock()))
                                    self->CountDown();
                                });
}

void ASkill_FillEmptyPlace::CountDown() {
  if (--_count < 1) FinishSkill();
}

}  // namespace Vavovi::Game
