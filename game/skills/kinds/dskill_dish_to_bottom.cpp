/*
 * Draws dishes at random and swaps each with a food further down its column, in two halves that
 * end at different times. The food is set into the dish's old cell during the cast, while the dish
 * is lifted off, flown by a projectile curve and put on the board only by Land. Until then the
 * goal cell is not reserved, which is why Land deals with a piece that has since taken it.
 */
#include "game/skills/kinds/dskill_dish_to_bottom.h"

#include "framework/foundation/random_helper.h"
#include "game/board/board_layer.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {

// Gives null for a missing piece, a missing view or a view no longer alive, so callers need a
// single test before touching the view.
IPieceView* LiveView(const PiecePtr& piece) {
  return piece && piece->PieceView && piece->PieceView->IsAlive() ? piece->PieceView.get() : nullptr;
}

// The dish's landing at (u, k): whatever stands there now gives way.
void Land(DudodBoard& board, const PiecePtr& dish, std::int32_t u, std::int32_t k) {
  BoardLayer& main = board.LayerMain();
  // A dish popped during its flight is not put back on the board.
  if (dish->Popped || !main.IsInBoardUV(u, k)) return;
  if (PiecePtr standing = main.GetPieceShared(u, k); standing && standing != dish) standing->Destroy(board);
  main.SetPiece(u, k, dish, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderNormal(*dish);
  if (IPieceView* view = LiveView(dish)) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
}

}  // namespace

SkillStatusCode DSkill_DishToBottom::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  auto dishes = DefenderKinds::MainPieces(board, [](const DudodPiece& p) { return p.IsCompondDish(); });
  const std::int32_t n = GetPieceCountMax(static_cast<std::int32_t>(dishes.size()));
  if (n < 1) return SkillStatusCode::NoDish;
  Vessa::Helpers::RandomHelper::Shuffle(dishes, Random);
  // Only the first n after the shuffle are tried: one that cannot sink is
  // not made up for by another, as recorded games have it.
  BoardLayer& main = board.LayerMain();
  const std::int32_t rows = main.SizeV();
  std::int32_t moved = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const PiecePtr dish = dishes[static_cast<std::size_t>(i)];
    const std::int32_t u = dish->U();
    const std::int32_t v = dish->V();
    PiecePtr food;
    // Rows grow downwards, so the walk starts at the bottom row and stops above v; the first match
    // is the lowest food. With 8 rows and a dish at v = 2, k runs from 7 to 3, and of foods at 4
    // and 6 the one at 6 is taken. The column is read anew for each dish, so swaps made earlier in
    // this loop are seen.
    std::int32_t k = rows - 1;
    for (; k > v; --k) {
      PiecePtr p = main.GetPieceShared(u, k);
      if (p && p != dish && !p->IsEnergyPiece() && p->IsFood()) {
        food = std::move(p);
        break;
      }
    }
    if (!food) continue;
    // Both are picked up before the food is set at (u, v), the cell the dish has held until now.
    dish->Pickup(board);
    food->Pickup(board);
    main.SetPiece(u, v, food, true, Engine::Ease::OutQuad, DefenderKinds::kDishSinkTween, 0, false, nullptr);
    if (IPieceView* view = LiveView(dish)) {
      // The world position is saved and written back around the change of parent, so the dish
      // starts its flight from where it was seen.
      const Engine::Vector3 world = view->GetWorldPosition();
      view->SetParent(board.BoardView() ? board.BoardView()->PieceSpace() : nullptr);
      view->SetWorldPosition(world);
    }
    if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderFlying(*dish);
    const Engine::Vector3 goal = main.GetPiecePosition(u, k);
    // The landing needs the board only: a dish in the air must come down
    // even if its skill has gone meanwhile.
    std::weak_ptr<char> alive = board.TurnLifeToken();
    DudodBoard* b = &board;
    PieceActions::FlyPiece(dish, [goal] { return goal; }, DefenderKinds::kProjectileFlight, CurvePower(),
                           [alive, b, dish, u, k] {
                             if (!alive.expired()) Land(*b, dish, u, k);
                           });
    ++moved;
  }
  // When none of the drawn dishes had a food below, neither the timer nor the delayed finish is
  // started.
  if (moved < 1) return SkillStatusCode::NoDish;
  PlacerExtensions::CreatePlacerTimer(board, FocusPosition(), Side, DefenderKinds::kPlacerTimer, nullptr);
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
