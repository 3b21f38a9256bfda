/*
 * Pairs dishes with a ranked list of destination cells and swaps them there by flight. Check,
 * aiming and cast all go through Pair, which ranks the cells, finds the dishes and limits how many
 * pairs are used; the dish at index i goes to the cell at index i. Pair shuffles with the skill's
 * Random on each call, so the number and order of draws are part of the behaviour. A cast counts
 * its flying pieces in _count, and the landing that brings it to zero ends the skill.
 */
#include "game/skills/kinds/askill_dish_beside_target.h"

#include <algorithm>

#include "framework/foundation/random_helper.h"
#include "framework/foundation/sort.h"
#include "game/board/dudod_board.h"
#include "game/pieces/finder_extensions.h"
#include "game/skills/kinds/dish_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {

// What a list grown one entry at a time holds: 4 slots first, doubled
// whenever full.
std::int64_t AppendedCapacity(std::size_t count) {
  if (count == 0) return 0;
  // Five entries go from 4 to 8; exactly four stay at 4, because the loop doubles only while the
  // capacity is below the count.
  std::int64_t capacity = 4;
  while (capacity < static_cast<std::int64_t>(count)) capacity *= 2;
  return capacity;
}

// True for a cell without a piece too, so callers must cope with a null piece there. An energy
// piece is refused even if it is also a food.
bool EmptyOrPlainFood(const DudodBoard& board, Int2 c) {
  const DudodPiece* p = board.LayerMain().GetPiece(c.x, c.y);
  return !p || (p->IsFood() && !p->IsEnergyPiece());
}

}  // namespace

ASkill_DishBesideTarget::SiblingInfo ASkill_DishBesideTarget::CreateTargetSiblingInfo(const DudodBoard& board,
                                                                                       Int2 pos) {
  return {pos, board.GetSiblingTargetCount(pos.x, pos.y)};
}

ASkill_DishBesideTarget::SiblingInfo ASkill_DishBesideTarget::CreateLandscapeSiblingInfo(const DudodBoard& board,
                                                                                          Int2 pos) {
  return {pos, board.GetSiblingLandscapeCount(pos.x, pos.y)};
}

void ASkill_DishBesideTarget::SortBySiblingCount(std::vector<SiblingInfo>& list) {
  // A negative result puts a first: for counts 4 and 1 the comparison gives 1 - 4 = -3, so the 4
  // leads.
  Vessa::Collections::IntrospectiveSortWithCapacity(
      list.begin(), list.end(), AppendedCapacity(list.size()), [](const SiblingInfo& a, const SiblingInfo& b) {
        // Counts are small (0 to 5): the difference cannot overflow.
        return b.SiblingCount - a.SiblingCount;
      });
}

// The three groups are built and ordered apart, then joined by rank. The shuffles run near,
// landscape, bosses; another order would hand each list different draws and change the outcome for
// the same generator state.
std::vector<Int2> ASkill_DishBesideTarget::FindTargetPositions(DudodBoard& board) {
  const Model::AreaModes area = AreaMode();
  const DudodBoard& b = board;
  std::vector<SiblingInfo> near;
  for (Int2 c : board.FindPositions(
           [&b](Int2 c) {
             return EmptyOrPlainFood(b, c) && (b.GetIsTargetDown(c.x, c.y) || b.GetIsBesideTargetPoppable(c.x, c.y));
           },
           area))
    near.push_back(CreateTargetSiblingInfo(board, c));
  std::vector<SiblingInfo> landscape;
  for (Int2 c : board.FindPositions(
           [&b, &near](Int2 c) {
             // A cell that qualifies for both groups stays in the target group only. Without this
             // test it would be listed twice and two dishes could be sent to it.
             if (std::any_of(near.begin(), near.end(), [c](const SiblingInfo& s) { return s.Position == c; }))
               return false;
             return EmptyOrPlainFood(b, c) && (b.GetIsLandscapeDown(c.x, c.y) || b.GetIsNearLandscape(c.x, c.y));
           },
           area))
    landscape.push_back(CreateLandscapeSiblingInfo(board, c));
  // Shuffling has to come before sorting: it varies the order among equal counts, whereas a
  // shuffle afterwards would undo the ranking.
  Vessa::Helpers::RandomHelper::Shuffle(near, Random);
  Vessa::Helpers::RandomHelper::Shuffle(landscape, Random);
  SortBySiblingCount(near);
  SortBySiblingCount(landscape);
  std::vector<Int2> bosses;
  for (DudodPiece* p : board.FindMainPieces([](const DudodPiece& p) { return p.IsBoss(); }, area))
    bosses.push_back({p->U(), p->V()});
  Vessa::Helpers::RandomHelper::Shuffle(bosses, Random);
  std::vector<Int2> result = std::move(bosses);
  for (const SiblingInfo& s : near) result.push_back(s.Position);
  for (const SiblingInfo& s : landscape) result.push_back(s.Position);
  return result;
}

// The second filter leaves Cross out, so no dish matches both.
std::vector<std::shared_ptr<DudodPiece>> ASkill_DishBesideTarget::FindDishes(DudodBoard& board, std::int32_t count) {
  return PieceFinderExtensions::FindMainPieces(
      board, count, Random, AreaMode(),
      [](const DudodPiece& p) { return p.CompondDishType() == Infos::DishTypes::Cross && !p.IsObstacle(); },
      [](const DudodPiece& p) {
        return p.IsCompondDish() && p.CompondDishType() != Infos::DishTypes::Cross && !p.IsObstacle();
      });
}

ASkill_DishBesideTarget::Pairing ASkill_DishBesideTarget::Pair(DudodBoard& board) {
  Pairing pairing;
  pairing.Positions = FindTargetPositions(board);
  pairing.Dishes = FindDishes(board, static_cast<std::int32_t>(pairing.Positions.size()));
  // With 5 dishes, 2 positions and a SkillValue of 3, Count is 2. A negative SkillValue makes
  // Count negative: the loops over it then do nothing, and check and cast return NoDish.
  pairing.Count = std::min({static_cast<std::int32_t>(pairing.Dishes.size()),
                            static_cast<std::int32_t>(pairing.Positions.size()), SkillValue});
  return pairing;
}

namespace {
bool IsMove(const std::shared_ptr<DudodPiece>& dish, Int2 position) {
  return dish->U() != position.x || dish->V() != position.y;
}
}  // namespace

SkillStatusCode ASkill_DishBesideTarget::OnCheckSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  // The same counter tracks a running cast, so a check must not come between the launch and the
  // last landing.
  _count = 0;
  const Pairing pairing = Pair(board);
  if (pairing.Positions.empty()) return SkillStatusCode::NoTargetOnAttackArea;
  if (pairing.Dishes.empty() || pairing.Count <= 0) return SkillStatusCode::NoDish;
  // One pair that changes cells is enough; a dish already on its chosen cell does not count.
  for (std::int32_t i = 0; i < pairing.Count; ++i)
    if (IsMove(pairing.Dishes[i], pairing.Positions[i])) return SkillStatusCode::Success;
  return SkillStatusCode::NoTargetOnAttackArea;
}

void ASkill_DishBesideTarget::OnShowSkillAiming(DudodBoard& board) {
  if (SkillValue == 0) return;
  const Pairing pairing = Pair(board);
  if (pairing.Positions.empty() || pairing.Dishes.empty()) return;
  for (std::int32_t i = 0; i < pairing.Count; ++i)
    DishKinds::MarkCell(*this, pairing.Dishes[i]->U(), pairing.Dishes[i]->V());
}

SkillStatusCode ASkill_DishBesideTarget::OnDoSkill(DudodBoard& board) {
  if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
  _count = 0;
  const Pairing pairing = Pair(board);
  if (pairing.Dishes.empty() || pairing.Count <= 0) return SkillStatusCode::NoDish;
  BoardLayer& main = board.LayerMain();
  // Every pair is settled before anything flies, so a landing cannot
  // change what a later pair finds.
  struct Move {
    std::shared_ptr<DudodPiece> Dish, Displaced;
    Int2 From, To;
  };
  std::vector<Move> moves;
  for (std::int32_t i = 0; i < pairing.Count; ++i) {
    const auto& dish = pairing.Dishes[i];
    const Int2 to = pairing.Positions[i];
    if (!IsMove(dish, to)) continue;
    // Both pieces and the dish's starting cell are recorded before Pickup, so the displaced
    // piece's destination does not depend on what Pickup changes.
    Move m{dish, main.GetPieceShared(to.x, to.y), {dish->U(), dish->V()}, to};
    m.Dish->Pickup(board);
    if (m.Displaced) m.Displaced->Pickup(board);
    moves.push_back(std::move(m));
    // Counts pieces, not pairs: one dish onto an empty cell and one onto a food give 1 + 2 = 3.
    // The total is complete before the first flight, so an early landing cannot end the skill.
    if (moves.back().Displaced) ++_count;
    ++_count;
  }
  // Read before the flights start, since each landing lowers _count.
  const bool any = _count > 0;
  for (const Move& m : moves) {
    if (m.Displaced) ToPosition(board, m.Displaced, m.From.x, m.From.y);
    ToPosition(board, m.Dish, m.To.x, m.To.y);
  }
  return any ? SkillStatusCode::Success : SkillStatusCode::NoTargetOnAttackArea;
}

void ASkill_DishBesideTarget::ToPosition(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u,
                                         std::int32_t v) {
  DishKinds::FlyPieceToCell(
      board, piece, u, v, CurvePower(),
      DishKinds::Guard<ASkill_DishBesideTarget>(
          *this, board, [piece, u, v](ASkill_DishBesideTarget& self, DudodBoard& b) {
            // Only a piece that was really set may blast; a displaced food fails the dish test and
            // simply lands.
            if (DishKinds::SetFlownPiece(b, piece, u, v) && piece->IsCompondDish())
              b.QueueDish(piece->TypeId(), piece->U(), piece->V(), piece->CompondDishType(), BlastOptions::Skill, 1);
            // Runs even if the piece could not be set, otherwise one failed landing would keep the
            // skill from ending.
            if (--self._count < 1) self.FinishSkill();
          }));
}

}  // namespace Vavovi::Game
