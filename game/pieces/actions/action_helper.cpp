/*
 * Decides whether one board cell fits a request's target option and flags, and holds the small
 * steps placers share when they make, show and sound a piece. The filter reads the cell's pieces,
 * lets the option accept or refuse them, and then lets the flags narrow that answer. The Placing
 * helpers put up with an absent configuration, view or effects object, but a piece that cannot be
 * made is an error.
 */
#include "game/pieces/actions/action_helper.h"

#include <string>

#include "framework/foundation/errors.h"
#include "game/board/board_effects.h"
#include "game/board/dudod_tile.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::PieceActions {

using Model::PieceFindOptions;

namespace {

bool IsFood(const DudodPiece* p) { return p && p->IsFood(); }

// A food the level goal counts as a target, or a cell beside a target.
bool GetIsBesideTargetPoppable(const DudodBoard& board, std::int32_t u, std::int32_t v) {
  return board.GetIsFoodTarget(u, v) || board.GetIsBesideTarget(u, v);
}

// Rows count downwards from 0, so FoodUp4 accepts a food at v = 3 and refuses one at v = 4. An
// empty cell passes None but fails the food, energy and dish options.
bool PassesOption(const DudodBoard& board, std::int32_t u, std::int32_t v, const DudodPiece* main,
                  const DudodPiece* down, PieceFindOptions option) {
  switch (option) {
    case PieceFindOptions::None: return true;
    case PieceFindOptions::FoodAll: return IsFood(main);
    case PieceFindOptions::FoodUp7: return IsFood(main) && v < 7;
    case PieceFindOptions::FoodUp5: return IsFood(main) && v < 5;
    case PieceFindOptions::FoodUp4: return IsFood(main) && v < 4;
    case PieceFindOptions::FoodBottom:
      // Row 7 is tested first, so the look at v + 1 stays within the board. A food at v = 4 counts
      // as bottom when the Down layer reports (u, 5) closed.
      return IsFood(main) && (v == 7 || board.LayerDown().GetIsAreaClosed(u, v + 1));
    case PieceFindOptions::FoodOnDefendAreaBoundary:
      return IsFood(main) && board.LayerArea().GetIsBesideAttackArea(u, v);
    case PieceFindOptions::FoodOnAttackAreaBoundary: return IsFood(main) && board.GetIsBesideDefendArea(u, v);
    case PieceFindOptions::Target: return board.GetIsTargetPiece(main) || board.GetIsTargetPiece(down);
    case PieceFindOptions::TargetNotLocked:
      return (board.GetIsTargetPiece(main) || board.GetIsTargetPiece(down)) && !board.GetIsLocked(u, v);
    case PieceFindOptions::TargetUp7:
      return (board.GetIsTargetPiece(main) || board.GetIsTargetPiece(down)) && v < 7;
    case PieceFindOptions::BesideTarget:
      // The first test also accepts a food that is itself a target, so the second one takes such
      // cells out again.
      return GetIsBesideTargetPoppable(board, u, v) && !board.GetIsTargetMain(u, v);
    case PieceFindOptions::EnergyPiece: return main && main->IsEnergyPiece();
    case PieceFindOptions::Dish: return main && main->IsCompondDish();
    case PieceFindOptions::LineDish:
      return main && (main->CompondDishType() == Infos::DishTypes::Horizontal ||
                      main->CompondDishType() == Infos::DishTypes::Vertical);
    case PieceFindOptions::CrossDish: return main && main->CompondDishType() == Infos::DishTypes::Cross;
    case PieceFindOptions::Defender:
    case PieceFindOptions::FixedPosition:
    default: return false;
  }
}

}  // namespace

bool PieceActionHelper::PieceFindFilter(const DudodBoard& board, Int2 pos, PieceFindOptions placeOption,
                                        PieceFindAdditonalFlags placeFlag) {
  // Has to come before the first GetPiece, which needs the layers.
  if (!board.HasLayers()) return false;
  const std::int32_t u = pos.x, v = pos.y;
  const DudodPiece* main = board.LayerMain().GetPiece(u, v);
  const DudodPiece* down = board.LayerDown().GetPiece(u, v);
  if (main && main->IsOperating) return false;
  if (!PassesOption(board, u, v, main, down, placeOption)) return false;
  using F = PieceFindAdditonalFlags;
  if (HasFlag(placeFlag, F::LayerUpEmpty) && board.LayerUp().GetPiece(u, v)) return false;
  if (HasFlag(placeFlag, F::NotEnergy) && main && main->IsEnergyPiece()) return false;
  // Floating and Small refuse a Main piece that lacks the property. An empty cell has nothing to
  // refuse and passes both.
  if (HasFlag(placeFlag, F::Floating) && main && !main->IsFloating()) return false;
  if (HasFlag(placeFlag, F::Small) && main && !main->IsSmall()) return false;
  return true;
}

namespace Placing {

const Infos::GameConfigInfo& Config() {
  // Static, so the returned reference outlives the call. The default configuration is asked for
  // anew each time, so the fallback serves only while none is loaded.
  static const Infos::GameConfigInfo fallback;
  auto config = Infos::GameConfigInfo::Default();
  return config ? *config : fallback;
}

IPieceView* LiveView(const PiecePtr& piece) {
  return piece && piece->PieceView && piece->PieceView->IsAlive() ? piece->PieceView.get() : nullptr;
}

void PlaySound(DudodBoard& board, std::string_view sound) {
  if (!sound.empty() && board.Effects) board.Effects->PlaySound(sound);
}

void Pulse(const PiecePtr& piece) {
  if (IPieceView* view = LiveView(piece)) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
}

PiecePtr MakeRow(DudodBoard& board, const std::shared_ptr<const Infos::PieceInfo>& row) {
  // A null row and a row the board declines both end in the exception, so callers can use the
  // result without a null check.
  PiecePtr piece = row ? board.CreatePiece(row) : nullptr;
  if (!piece) throw Vessa::ArgumentException(std::string(Vessa::ErrorMessages::Argument), "key");
  return piece;
}

}  // namespace Placing

}  // namespace Vavovi::Game::PieceActions
