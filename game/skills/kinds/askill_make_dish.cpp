/*
 * Chooses cells, decides the dish types and hands both to one placer, which the casting update
 * then polls until it is finished. The cross-dish ability overrides the skill's own type
 * throughout. Check, aiming and cast search separately with the skill's Random, and aiming also
 * draws types for a Line skill.
 */
#include "game/skills/kinds/askill_make_dish.h"

#include <limits>

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/actions/dish_placers.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/dish_kinds_support.h"

namespace Vavovi::Game {

using Infos::DishTypes;
using Model::SkillStatusCode;

namespace {

// The ability record may be missing, which counts as not having the ability.
bool CrossAbility() {
  const auto& ability = GamePlays::Ability();
  return ability && ability->Attack_CreateCrossDish;
}

bool PlainFood(const DudodPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }

}  // namespace

ASkill_MakeDish::ASkill_MakeDish(DishTypes dishType, NullableKey changeType)
    : _dishType(dishType), _changeType(std::move(changeType)) {}

std::vector<Int2> ASkill_MakeDish::FindPositions(DudodBoard& board) {
  // Summed in 64 bits because SkillValue plus the bonus could overflow 32: 2 + 1 simply gives 3,
  // while 2147483647 + 1 is cut back to 2147483647. Callers have already refused values below 1.
  std::int64_t count = SkillValue;
  const auto& ability = GamePlays::Ability();
  if (ability && ability->Attack_CreateAdditionalDish > 0) {
    board.FindOriginPosition(Model::AttackAbilities::CreateDoubleDish, true);
    count += ability->Attack_CreateAdditionalDish;
  }
  if (count > std::numeric_limits<std::int32_t>::max()) count = std::numeric_limits<std::int32_t>::max();
  const DudodBoard& b = board;
  // The filters run from obstacles through foods beside a target to foods in rows 0 to 3 and then
  // 4 to 7. An energy piece can match only as an obstacle.
  const auto pieces = PieceFinderExtensions::FindMainPieces(
      board, static_cast<std::int32_t>(count), Random, AreaMode(),
      [](const DudodPiece& p) { return p.IsObstacle(); },
      [&b](const DudodPiece& p) { return PlainFood(p) && b.GetIsBesideTarget(p.U(), p.V()); },
      [](const DudodPiece& p) { return PlainFood(p) && p.V() >= 0 && p.V() <= 3; },
      [](const DudodPiece& p) { return PlainFood(p) && p.V() >= 4 && p.V() <= 7; });
  std::vector<Int2> cells;
  cells.reserve(pieces.size());
  for (const auto& p : pieces) cells.push_back({p->U(), p->V()});
  return cells;
}

std::vector<DishTypes> ASkill_MakeDish::GetRandomDishType(std::int32_t count) {
  std::vector<DishTypes> types;
  const bool cross = CrossAbility();
  for (std::int32_t i = 0; i < count; ++i) {
    // Tested first so that a Line skill with the ability makes no draw. Otherwise Line becomes a
    // concrete direction per cell: 0.3 gives Horizontal, 0.5 gives Vertical.
    if (cross) types.push_back(DishTypes::Cross);
    else if (_dishType == DishTypes::Line)
      types.push_back(Random.NextFloat() < 0.5f ? DishTypes::Horizontal : DishTypes::Vertical);
    else types.push_back(_dishType);
  }
  return types;
}

SkillStatusCode ASkill_MakeDish::OnCheckSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  return FindPositions(board).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void ASkill_MakeDish::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue < 1) return;
  const std::vector<Int2> cells = FindPositions(board);
  const std::vector<DishTypes> types = GetRandomDishType(static_cast<std::int32_t>(cells.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) DishKinds::MarkDish(*this, cells[i].x, cells[i].y, types[i]);
}

SkillStatusCode ASkill_MakeDish::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  std::vector<Int2> cells = FindPositions(board);
  if (cells.empty()) return SkillStatusCode::PlaceNotFound;
  const bool cross = CrossAbility();
  const auto config = Infos::GameConfigInfo::Default();
  auto request = std::make_shared<PieceActions::PieceActionRequest>();
  request->OriginPosition = FocusPosition();
  request->Side = Side;
  // One type for the whole request. It can still be Line here, in which case the list of types per
  // cell is filled further down.
  request->DishType = cross ? DishTypes::Cross : _dishType;
  request->Intent = Model::MakeIntent::Skill;
  request->WrapType = config && config->EnergyPieceSleepOneStep ? Infos::PieceWrapType::SleepOneStep
                                                                 : Infos::PieceWrapType::None;
  _placer = std::make_shared<PieceActions::DishPlacer>(&board, request, _changeType);
  _placer->MultipleRequest = std::make_shared<PieceActions::MultiplePieceActionRequest>();
  // Taken before the cells are moved away, since a moved-from vector has no dependable size.
  const auto count = static_cast<std::int32_t>(cells.size());
  _placer->MultipleRequest->Positions = std::move(cells);
  // Only Line without the ability needs a type per cell; in the other cases request->DishType
  // already holds the one type, and no random number is spent.
  if (!cross && _dishType == DishTypes::Line) _placer->MultipleRequest->DishTypes = GetRandomDishType(count);
  board.AddPlacer(_placer, true);
  return SkillStatusCode::Success;
}

// The placer is dropped before FinishSkill, so later updates find a null pointer and cannot finish
// the same cast twice.
void ASkill_MakeDish::OnUpdateSkillCasting(DudodBoard&) {
  if (_placer && _placer->IsFinished()) {
    _placer.reset();
    FinishSkill();
  }
}

}  // namespace Vavovi::Game
