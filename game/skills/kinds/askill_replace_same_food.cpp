/*
 * Replaces foods in two stages: OnDoSkill picks the targets and one new type and launches a flight
 * per target, then Land swaps each new piece in when its flight ends. The check, the aiming and
 * the cast share one search, FindPieces. _count holds the flights still open, and whichever of
 * Land or a failed CreatePiece brings it to zero finishes the skill.
 */
#include "game/skills/kinds/askill_replace_same_food.h"

#include <string>

#include "framework/foundation/logs.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/pieces/actions/action_view.h"
#include "game/pieces/actions/flight.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/level_records.h"
#include "game/skills/kinds/stick_kinds_view.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {

constexpr std::int32_t kUpperRows = 4;
constexpr std::int32_t kTypeTries = 10;

// The goal of a flight that follows a piece: its view's place each frame,
// the last place seen once the view is gone.
std::function<Engine::Vector3()> FollowPiece(const PiecePtr& target) {
  // Held by shared pointer so that all copies of the returned function update the same remembered
  // place. If the target has no live view at launch, the place keeps its default value until a
  // view is seen.
  auto last = std::make_shared<Engine::Vector3>();
  if (target->PieceView && target->PieceView->IsAlive()) *last = target->PieceView->GetLocalPosition();
  return [target, last] {
    if (target->PieceView && target->PieceView->IsAlive()) *last = target->PieceView->GetLocalPosition();
    return *last;
  };
}

}  // namespace

std::vector<PiecePtr> ASkill_ReplaceSameFood::FindPieces(DudodBoard& board) {
  const bool upper = _upper;
  // With _upper set, rows 0 to 3 pass and row 4 is the first one refused.
  const PiecePredicate food = [upper](const DudodPiece& p) { return p.IsFood() && (!upper || p.V() < kUpperRows); };
  return PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, AreaMode(), food);
}

SkillStatusCode ASkill_ReplaceSameFood::OnCheckSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  return FindPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void ASkill_ReplaceSameFood::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue == 0) return;
  for (const PiecePtr& piece : FindPieces(board)) StickKinds::MarkCell(*this, piece->U(), piece->V());
}

SkillStatusCode ASkill_ReplaceSameFood::OnDoSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  std::vector<PiecePtr> targets = FindPieces(board);
  const std::int32_t max = GetPieceCountMax();
  // The smaller of the foods found and the cap: five foods with a cap of 3 give three flights, two
  // foods give two.
  const std::int32_t n =
      static_cast<std::int32_t>(targets.size()) < max ? static_cast<std::int32_t>(targets.size()) : max;
  if (n < 1) return SkillStatusCode::NoFood;
  // One type for the whole cast.
  const auto info = board.PlayingLevel() ? board.PlayingLevel()->GetRandomPieceInfo(
                                               Infos::SpawnLibraryType::Default, Random, true, "", kTypeTries)
                                         : nullptr;
  // Reached both without a playing level and when no type could be drawn. Nothing has been
  // launched yet, so _count is left alone.
  if (!info) return SkillStatusCode::NoFood;
  // Set to the full number before the first launch, since CreatePiece may count down at once. With
  // n = 3 and a first piece that fails, 2 remain and the cast goes on; counting up per launch
  // would let that failure finish it early.
  _count = n;
  for (std::int32_t i = 0; i < n; ++i) CreatePiece(board, *info, targets[static_cast<std::size_t>(i)]);
  return SkillStatusCode::Success;
}

void ASkill_ReplaceSameFood::CreatePiece(DudodBoard& board, const Infos::PieceInfo& info, const PiecePtr& target) {
  // Recorded at launch: Land places the new piece in this cell and does not ask the target for its
  // position again.
  const Int2 cell{target->U(), target->V()};
  PiecePtr piece = board.CreatePiece(info.Key);
  if (!piece) {
    // Skipped, and still counted down, so the cast ends.
    Vessa::Logs::LogError("ASkill_ReplaceSameFood: no piece \"" + info.Key + "\" can be made for " + cell.ToString());
    if (--_count < 1) FinishSkill();
    return;
  }
  if (IStickKindView* view = StickKinds::ViewOf(*this))
    view->PlaceUnderBoardView(*piece, view->GetOriginPosition(FocusPosition(), Side, false));
  if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderFlying(*piece);
  PieceActions::FlyPiece(piece, FollowPiece(target), kFlightDuration, CurvePower(),
                         StickKinds::Guard<ASkill_ReplaceSameFood>(
                             *this, board, [piece, target, cell](ASkill_ReplaceSameFood& self, DudodBoard& b) {
                               self.Land(b, piece, target, cell);
                             }));
}

void ASkill_ReplaceSameFood::Land(DudodBoard& board, const PiecePtr& piece, const PiecePtr& target, Int2 cell) {
  // The dish type and the floating state are read before the target is picked up and destroyed, so
  // that they can be carried over to the new piece below.
  const Infos::DishTypes dish = target->CompondDishType();
  const bool floated = target->IsFloating();
  // A target popped during the flight is not destroyed a second time, but the new piece still goes
  // into the cell.
  if (!target->Popped) {
    target->Pickup(board);
    target->Destroy(board);
  }
  board.LayerMain().SetPiece(cell.x, cell.y, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderNormal(*piece);
  if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
  if (dish != Infos::DishTypes::None) piece->MakeCompondDish(board, dish, false);
  if (floated) piece->StartFloating();
  StickKinds::PlaySound(board, "Game_PieceReplace");
  if (--_count < 1) FinishSkill();
}

}  // namespace Vavovi::Game
