/*
 * Picks existing dishes first and, when they fall short of SkillValue, cells where new dishes can
 * be made. OnDoSkill sets _count to the total and launches one projectile for each; Blast and
 * BlastOnPosition hold what happens when theirs lands. Each landing calls CountDown, and the last
 * one finishes the skill. Aiming makes its choices through the same finders but only marks them.
 */
#include "game/skills/kinds/askill_blast.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/dish_kinds_support.h"

namespace Vavovi::Game {

using Infos::DishTypes;
using Model::SkillStatusCode;

namespace {

bool CrossAbility() {
  const auto& ability = GamePlays::Ability();
  return ability && ability->Attack_CreateCrossDish;
}

// What a projectile does to an energy piece it reaches; false for any other piece.
bool SetOff(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, BlastOptions option, std::int32_t power) {
  // The first matching kind wins. Option and power reach only dishes: a rainbow is queued with
  // None, and a bomb is popped with the Normal intent.
  if (piece->IsRainbow()) {
    board.QueueRainbow(piece, std::nullopt, BlastOptions::None);
    return true;
  }
  if (piece->IsCompondDish()) {
    board.QueueDish(piece->TypeId(), piece->U(), piece->V(), piece->CompondDishType(), option, power);
    return true;
  }
  if (piece->BombType() != Infos::BombTypes::None) {
    board.PopPiece(piece, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
    return true;
  }
  return false;
}

}  // namespace

ASkill_Blast::ASkill_Blast(BlastOptions blastOption, bool newDishOnePower)
    : _blastOption(blastOption), _newDishOnePower(newDishOnePower) {}

std::vector<std::shared_ptr<DudodPiece>> ASkill_Blast::FindDishPieces(DudodBoard& board) {
  // Cross dishes form the first layer and other dishes the second; bosses and obstacles are left
  // out of both.
  return PieceFinderExtensions::FindMainPieces(
      board, SkillValue, Random, Model::AreaModes::All,
      [](const DudodPiece& p) { return p.CompondDishType() == DishTypes::Cross && !p.IsBossOrAnyObstacle(); },
      [](const DudodPiece& p) {
        return p.IsCompondDish() && p.CompondDishType() != DishTypes::Cross && !p.IsBossOrAnyObstacle();
      });
}

std::vector<Int2> ASkill_Blast::FindNewDishPositions(DudodBoard& board, std::int32_t count) {
  const DudodBoard& b = board;
  // Rows outside 0 to 7 have just the first layer, so a cell there qualifies only beside a target.
  return PieceFinderExtensions::FindPositions(
      board, count, Random, Model::AreaModes::All,
      [&b](Int2 c) { return b.GetIsEmptyOrSimpleFood(c.x, c.y) && b.GetIsBesideTarget(c.x, c.y); },
      [&b](Int2 c) { return b.GetIsEmptyOrSimpleFood(c.x, c.y) && c.y >= 0 && c.y <= 3; },
      [&b](Int2 c) { return b.GetIsEmptyOrSimpleFood(c.x, c.y) && c.y >= 4 && c.y <= 7; });
}

std::vector<DishTypes> ASkill_Blast::GetRandomDishType(std::int32_t count) {
  std::vector<DishTypes> types;
  const bool cross = CrossAbility();
  for (std::int32_t i = 0; i < count; ++i) {
    // With the cross ability no random number is drawn; otherwise each type takes one, and exactly
    // 0.5 gives Vertical.
    if (cross) types.push_back(DishTypes::Cross);
    else types.push_back(Random.NextFloat() < 0.5f ? DishTypes::Horizontal : DishTypes::Vertical);
  }
  return types;
}

SkillStatusCode ASkill_Blast::OnCheckSkill(DudodBoard&) {
  return SkillValue < 1 ? SkillStatusCode::ValueNotValid : SkillStatusCode::Success;
}

void ASkill_Blast::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue < 1) return;
  const auto dishes = FindDishPieces(board);
  // The loop below indexes dishes up to this number, so it must not exceed the size passed in.
  const std::int32_t a = GetPieceCountMax(static_cast<std::int32_t>(dishes.size()));
  for (std::int32_t i = 0; i < a; ++i) DishKinds::MarkCell(*this, dishes[i]->U(), dishes[i]->V());
  if (a >= SkillValue) return;
  const auto cells = FindNewDishPositions(board, SkillValue - a);
  const auto types = GetRandomDishType(static_cast<std::int32_t>(cells.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) DishKinds::MarkDish(*this, cells[i].x, cells[i].y, types[i]);
}

SkillStatusCode ASkill_Blast::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  const auto dishes = FindDishPieces(board);
  const std::int32_t a = GetPieceCountMax(static_cast<std::int32_t>(dishes.size()));
  std::vector<Int2> cells;
  std::vector<DishTypes> types;
  if (a < SkillValue) {
    // With a SkillValue of 5 and 2 dishes, 3 cells are asked for; if only 2 are found, _count
    // becomes 4.
    cells = FindNewDishPositions(board, SkillValue - a);
    types = GetRandomDishType(static_cast<std::int32_t>(cells.size()));
  }
  // Counted before the first launch: a view that lands at once must not
  // end the cast while projectiles are still to go.
  _count = a + static_cast<std::int32_t>(cells.size());
  if (_count == 0) return SkillStatusCode::NoDish;
  for (std::int32_t i = 0; i < a; ++i) Blast(board, dishes[i]);
  for (std::size_t i = 0; i < cells.size(); ++i) BlastOnPosition(board, cells[i].x, cells[i].y, types[i]);
  return SkillStatusCode::Success;
}

void ASkill_Blast::Blast(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece) {
  auto effect = DishKinds::CreateEffect(board, *this);
  board.BoardView()->CurveMoveToPiece(
      effect, piece, DishKinds::kFlightDuration,
      DishKinds::Guard<ASkill_Blast>(*this, board, [effect, piece](ASkill_Blast& self, DudodBoard& b) {
        DishKinds::DestroyEffect(effect);
        // A piece taken off the board meanwhile is set off nowhere.
        if (piece->IsInBoard()) SetOff(b, piece, self._blastOption, self.SkillPower);
        // Counted even when the piece has left the board, or the cast would never reach its
        // finish.
        self.CountDown();
      }),
      CurvePower());
}

void ASkill_Blast::BlastOnPosition(DudodBoard& board, std::int32_t u, std::int32_t v, DishTypes dishType) {
  auto effect = DishKinds::CreateEffect(board, *this);
  board.BoardView()->CurveMoveToUV(
      effect, u, v, DishKinds::kFlightDuration,
      DishKinds::Guard<ASkill_Blast>(*this, board, [effect, u, v, dishType](ASkill_Blast& self, DudodBoard& b) {
        DishKinds::DestroyEffect(effect);
        // Only a dish made here uses these two. With _newDishOnePower and a SkillPower of 3, a new
        // dish is queued with power 1, while a dish already in the cell is queued with 3.
        const BlastOptions newOption = self._newDishOnePower ? BlastOptions::Skill : self._blastOption;
        const std::int32_t newPower = self._newDishOnePower ? 1 : self.SkillPower;
        // Looked up on landing, not at launch, because the cell may have changed during the
        // flight.
        PiecePtr piece = b.LayerMain().GetPieceShared(u, v);
        if (!piece) {
          b.QueueDish({}, u, v, dishType, newOption, newPower);
        } else if (!SetOff(b, piece, self._blastOption, self.SkillPower) && piece->IsFood()) {
          // Food that SetOff declined becomes a dish first and is then queued; a piece that is
          // neither energy nor food is left as it is.
          piece->MakeCompondDish(b, dishType, false);
          b.QueueDish(piece->TypeId(), piece->U(), piece->V(), piece->CompondDishType(), newOption, newPower);
        }
        self.CountDown();
      }),
      CellFlightPath{CurvePower()});
}

void ASkill_Blast::CountDown() {
  if (--_count < 1) FinishSkill();
}

}  // namespace Vavovi::Game
