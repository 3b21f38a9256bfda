/*
 * Turns horizontal and vertical dishes into cross dishes. Aiming and casting both take the first
 * entries of a freshly shuffled list of line dishes, and the cast sends one marker to each chosen
 * dish. A dish changes only when its marker lands. The count of pending upgrades is shared by the
 * landings, and the one that brings it below 1 finishes the skill.
 */
#include "game/skills/kinds/askill_upgrade_line_dish.h"

#include "framework/foundation/logs.h"
#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/dish_kinds_support.h"

namespace Vavovi::Game {

using Infos::DishTypes;
using Model::SkillStatusCode;

// The result holds shared pointers because a marker's flight can outlast the dish's time on the
// board. Since the list is shuffled, taking its first n entries is a random choice of dishes.
std::vector<std::shared_ptr<DudodPiece>> ASkill_UpgradeLineDish::GetPieces(DudodBoard& board) {
  std::vector<std::shared_ptr<DudodPiece>> pieces;
  for (DudodPiece* p : board.FindMainPieces(
           [](const DudodPiece& piece) {
             return piece.CompondDishType() == DishTypes::Horizontal ||
                    piece.CompondDishType() == DishTypes::Vertical;
           },
           Model::AreaModes::All))
    pieces.push_back(p->shared_from_this());
  Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
  return pieces;
}

void ASkill_UpgradeLineDish::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue < 1) return;
  const auto pieces = GetPieces(board);
  const std::int32_t n = GetPieceCountMax(static_cast<std::int32_t>(pieces.size()));
  // The loop indexes the list directly, so n must not be above its size.
  for (std::int32_t i = 0; i < n; ++i) DishKinds::MarkCell(*this, pieces[i]->U(), pieces[i]->V());
}

SkillStatusCode ASkill_UpgradeLineDish::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  const auto pieces = GetPieces(board);
  const std::int32_t n = GetPieceCountMax(static_cast<std::int32_t>(pieces.size()));
  // Set before the loop because Upgrade lowers it at once when no marker can be made.
  _count = n;
  for (std::int32_t i = 0; i < n; ++i) Upgrade(board, pieces[i]);
  return n == 0 ? SkillStatusCode::NoDish : SkillStatusCode::Success;
}

void ASkill_UpgradeLineDish::Upgrade(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece) {
  const auto config = Infos::GameConfigInfo::Default();
  std::shared_ptr<DudodPiece> marker = config ? board.CreatePiece(config->PowerPieceDummy) : nullptr;
  if (!marker) {
    Vessa::Logs::LogError("ASkill_UpgradeLineDish: no marker piece; the dish at " + Int2{piece->U(), piece->V()}.ToString() +
                          " is left as it is");
    CountDown();
    return;
  }
  auto* actionView = PieceActions::PieceActionViewOf(board);
  if (marker->PieceView && marker->PieceView->IsAlive()) {
    if (actionView) actionView->SetImageIndex(*marker, 1);
    marker->PieceView->SetParent(board.BoardView() ? board.BoardView()->PieceSpace() : nullptr);
    marker->PieceView->SetLocalPosition(actionView ? actionView->GetOriginPosition(FocusPosition(), Side)
                                                   : Engine::Vector3{});
  }
  // The landing captures both pointers, so marker and dish stay alive until it has run.
  PieceActions::FlyPiece(marker, DishKinds::FollowPiece(piece), DishKinds::kFlightDuration, CurvePower(),
                         DishKinds::Guard<ASkill_UpgradeLineDish>(
                             *this, board, [marker, piece](ASkill_UpgradeLineDish& self, DudodBoard& b) {
                               marker->Destroy();
                               // A dish popped meanwhile is not brought back.
                               if (piece->IsInBoard()) {
                                 piece->UnmakeCompondDishPiece();
                                 piece->MakeCompondDish(b, DishTypes::Cross, false);
                                 DishKinds::PlaySound(b, "Game_PieceReplace");
                               }
                               // Counts down even when the dish has left the board, or the skill
                               // would never finish.
                               self.CountDown();
                             }));
}

void ASkill_UpgradeLineDish::CountDown() {
  // With three markers the count goes 2, 1, 0 and only the third landing finishes.
  if (--_count < 1) FinishSkill();
}

}  // namespace Vavovi::Game
