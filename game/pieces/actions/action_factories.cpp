/*
 * Builds the actions that the board's popper and placer queues run: each factory fills a
 * PieceActionRequest, wraps it in an action and hands it over through AddPopper or AddPlacer. The
 * popper factories mostly choose cells first, drawing from the board's random, and make one action
 * for each cell. The placer factories mostly make a single action and leave the choice of cell to
 * it, guided by the request. Some actions are started here, before or after queueing, and the rest
 * are left for the queue; the order matters because Start runs OnStart at once and may change the
 * board before the next action is made. BoardPieceActions forwards to these factories, turning
 * empty key strings into null keys.
 */
#include "game/pieces/actions/action_factories.h"

#include <utility>

#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/random_helper.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/actions/attack_actions.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/finder_extensions.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game {

using PieceActions::PieceActionRequest;
using RequestPtr = std::shared_ptr<PieceActionRequest>;

namespace PieceActions {

// The board holds its actions through a base pointer, so the view is reached by a cast. A board
// without actions, or with another implementation of them, gives null, as does an unset View. The
// pointer is borrowed, and callers must be ready to work without visuals.
IPieceActionView* PieceActionViewOf(const DudodBoard& board) {
  auto* actions = dynamic_cast<BoardPieceActions*>(board.PieceActions.get());
  return actions ? actions->View.get() : nullptr;
}

}  // namespace PieceActions

namespace {

// Flight time for the PositionPopper requests made below. Floaters, upgraders and position actions
// do not set it and keep the request's default Duration.
constexpr float kPopperFlight = 0.5f;

// Fields a factory does not set keep the defaults of PieceActionRequest. Actions hold their
// request by shared pointer, so loops make a new one for each cell; a single shared request would
// give every action the last cell written into it.
RequestPtr NewRequest(OriginPositionTypes posType, Model::PlayerSides side) {
  auto r = std::make_shared<PieceActionRequest>();
  r->OriginPosition = posType;
  r->Side = side;
  return r;
}

// The count rule of the full searches and the given cells: all of them when
// count is below 1 or above their number.
template <class T>
void CutToCount(std::vector<T>& items, std::int32_t count) {
  // The count is tested for 1 or more before the cast, so no negative number is turned into a huge
  // size. With five items, a count of 3 keeps the first three, while 0, -1, 5 and 9 keep all five.
  if (count >= 1 && static_cast<std::size_t>(count) < items.size()) items.resize(static_cast<std::size_t>(count));
}

// The full board search, then one draw per candidate, then the count rule.
std::vector<Int2> ShuffledMainCells(DudodBoard& board, const PiecePredicate& condition, Model::AreaModes areaMode,
                                    std::int32_t count) {
  std::vector<Int2> cells;
  // Only coordinates are kept. Actions started later may remove pieces from the board, so the raw
  // pointers from the search must not outlive this line.
  for (const DudodPiece* p : board.FindMainPieces(condition, areaMode)) cells.push_back({p->U(), p->V()});
  if (cells.empty()) return cells;
  // Shuffling before the cut makes the kept cells a random subset rather than the first in search
  // order. The number of draws follows the candidates, not the count: twelve candidates with a
  // count of 2 are all shuffled, then two are kept.
  Vessa::Helpers::RandomHelper::Shuffle(cells, board.Random());
  CutToCount(cells, count);
  return cells;
}

// OnStart runs before the board's queue knows the action. If it throws, Start logs the error and
// an already finished action is queued. A second Start by the queue does nothing, because the
// action remembers that it was started.
void StartThenQueue(DudodBoard& board, const std::shared_ptr<PieceActions::PieceAction>& action) {
  action->Start();
  board.AddPopper(action, true);
}

// Joins the piece finder to the CreatePopper overload that takes cells, so the condition overloads
// share one path. The count reaches both: it guides the finder, and the overload then applies its
// own cut to the result. Only coordinates are passed on, not the pieces themselves.
template <class... C>
void PopFound(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
              std::int32_t count, std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
              const NullableKey& effectActorKey, const C&... conditions) {
  std::vector<Int2> cells;
  for (const PiecePtr& p :
       PieceFinderExtensions::FindMainPieces(board, count, board.Random(), areaMode, conditions...))
    cells.push_back({p->U(), p->V()});
  PopperExtension::CreatePopper(board, posType, side, areaMode, cells, count, power, popNeignbor, doCollect,
                                skipDefend, effectActorKey);
}

}  // namespace

// ---- PopperExtension ----

std::shared_ptr<PieceActions::PiecePopper> PopperExtension::CreatePopperFood(
    DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
    PiecePtr piece, PopSiblingMode popNeignbor, bool doCollect) {
  // Refused before a request is built, so a null piece never reaches the queue.
  if (!piece) throw Vessa::ArgumentNullException("piece");
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->SiblingMode = popNeignbor;
  r->DoCollect = doCollect;
  auto popper = std::make_shared<PieceActions::PiecePopper>(&board, r, std::move(piece));
  // Queued without a Start call here, and returned so that the caller can watch or finish it.
  board.AddPopper(popper, true);
  return popper;
}

// The overloads with one to five conditions differ only in how many they pass on, in the order
// given. Behaviour common to them belongs in PopFound, or they would drift apart.
void PopperExtension::CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                   Model::AreaModes areaMode, const Condition& condition1, std::int32_t count,
                                   std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                   const NullableKey& effectActorKey) {
  PopFound(board, posType, side, areaMode, count, power, popNeignbor, doCollect, skipDefend, effectActorKey,
           condition1);
}

void PopperExtension::CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                   Model::AreaModes areaMode, const Condition& condition1,
                                   const Condition& condition2, std::int32_t count, std::int32_t power,
                                   PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                   const NullableKey& effectActorKey) {
  PopFound(board, posType, side, areaMode, count, power, popNeignbor, doCollect, skipDefend, effectActorKey,
           condition1, condition2);
}

void PopperExtension::CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                   Model::AreaModes areaMode, const Condition& condition1,
                                   const Condition& condition2, const Condition& condition3, std::int32_t count,
                                   std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                   const NullableKey& effectActorKey) {
  PopFound(board, posType, side, areaMode, count, power, popNeignbor, doCollect, skipDefend, effectActorKey,
           condition1, condition2, condition3);
}

void PopperExtension::CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                   Model::AreaModes areaMode, const Condition& condition1,
                                   const Condition& condition2, const Condition& condition3,
                                   const Condition& condition4, std::int32_t count, std::int32_t power,
                                   PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                   const NullableKey& effectActorKey) {
  PopFound(board, posType, side, areaMode, count, power, popNeignbor, doCollect, skipDefend, effectActorKey,
           condition1, condition2, condition3, condition4);
}

void PopperExtension::CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                   Model::AreaModes areaMode, const Condition& condition1,
                                   const Condition& condition2, const Condition& condition3,
                                   const Condition& condition4, const Condition& condition5, std::int32_t count,
                                   std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                   const NullableKey& effectActorKey) {
  PopFound(board, posType, side, areaMode, count, power, popNeignbor, doCollect, skipDefend, effectActorKey,
           condition1, condition2, condition3, condition4, condition5);
}

void PopperExtension::CreatePopper(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                   Model::AreaModes areaMode, const Cells& positions, std::int32_t count,
                                   std::int32_t power, PopSiblingMode popNeignbor, bool doCollect, bool skipDefend,
                                   const NullableKey& effectActorKey) {
  // Copied because the cut shortens the list and the caller's is const. No shuffle happens here:
  // with four cells and a count of 2, the first two in the caller's order get a popper, and a
  // count of 0 gives one to all four.
  Cells cells = positions;
  CutToCount(cells, count);
  for (Int2 cell : cells) {
    RequestPtr r = NewRequest(posType, side);
    r->FindOption = Model::PieceFindOptions::FixedPosition;
    r->FixedPosition = cell;
    r->Power = power;
    r->DoCollect = doCollect;
    r->AreaMode = areaMode;
    r->SiblingMode = popNeignbor;
    r->EffectActorKey = effectActorKey;
    r->SkipDefendArea = skipDefend;
    r->Duration = kPopperFlight;
    // The cell goes to the constructor as well as into the request, and the two must agree. Unlike
    // CreatePopperPosition, this loop makes no Start call, so making one popper cannot disturb the
    // cells of the next.
    board.AddPopper(std::make_shared<PieceActions::PositionPopper>(&board, r, cell.x, cell.y), true);
  }
}

// Makes exactly one popper for the given cell, without a search or a draw. The request's AreaMode
// keeps its default, as there is no area to choose from.
void PopperExtension::CreatePopperPosition(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                           Int2 pos, std::int32_t power, PopSiblingMode popNeignbor, bool doCollect,
                                           bool skipDefend, const NullableKey& effectActorKey) {
  RequestPtr r = NewRequest(posType, side);
  r->FixedPosition = pos;
  r->FindOption = Model::PieceFindOptions::FixedPosition;
  r->Power = power;
  r->DoCollect = doCollect;
  r->SiblingMode = popNeignbor;
  r->EffectActorKey = effectActorKey;
  r->SkipDefendArea = skipDefend;
  r->Duration = kPopperFlight;
  // Started before it is queued, so OnStart has already run when this call returns.
  StartThenQueue(board, std::make_shared<PieceActions::PositionPopper>(&board, r, pos.x, pos.y));
}

void PopperExtension::CreatePopperTarget(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                         Model::AreaModes /*areaMode*/, bool /*bossTaunt*/, std::int32_t count,
                                         std::int32_t power, PopSiblingMode popNeignbor, bool doCollect,
                                         bool skipDefend, const NullableKey& effectActorKey) {
  // The cells are taken one by one from the search, which makes all its
  // draws before it yields the first: asked for none, it never runs.
  if (count < 1) return;
  Cells cells = PieceFinderExtensions::FindTargetPositions(board, board.Random());
  // CutToCount is not used because it reads a count below 1 as "all", while here such a count
  // means "none" and has already returned.
  if (static_cast<std::size_t>(count) < cells.size()) cells.resize(static_cast<std::size_t>(count));
  for (Int2 cell : cells) {
    // FindOption and FixedPosition keep their defaults in this request; the cell reaches the
    // popper through the constructor alone.
    RequestPtr r = NewRequest(posType, side);
    r->Power = power;
    r->DoCollect = doCollect;
    r->SiblingMode = popNeignbor;
    r->EffectActorKey = effectActorKey;
    r->SkipDefendArea = skipDefend;
    r->Duration = kPopperFlight;
    StartThenQueue(board, std::make_shared<PieceActions::PositionPopper>(&board, r, cell.x, cell.y));
  }
}

void PopperExtension::CreatePopperPieceAction(DudodBoard& board, OriginPositionTypes posType,
                                              Model::PlayerSides side, Model::AreaModes areaMode,
                                              const Condition& condition, std::int32_t count,
                                              std::function<void(Int2)> action) {
  // All cells are chosen before the first action starts, so what one action does cannot alter the
  // choice, but the condition may no longer hold for a later cell when its turn comes. The
  // callback is passed without a move because each turn of the loop needs it again.
  for (Int2 cell : ShuffledMainCells(board, condition, areaMode, count))
    StartThenQueue(board,
                   std::make_shared<PieceActions::PositionAction>(&board, NewRequest(posType, side), cell.x, cell.y,
                                                                  action));
}

void PopperExtension::CreatePopperFood(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                       Model::AreaModes areaMode, std::int32_t count, std::int32_t power,
                                       PopSiblingMode popNeignbor, bool doCollect,
                                       const NullableKey& effectActorKey) {
  const DudodBoard& b = board;
  // Energy pieces are left out of all the conditions below, since each one begins with this test.
  auto food = [](const DudodPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); };
  Condition besideBoss = [&b, food](const DudodPiece& p) { return food(p) && b.GetIsBesideBoss(p.U(), p.V()); };
  Condition besideObstacle = [&b, food](const DudodPiece& p) {
    return food(p) && b.GetIsBesideObstacle(p.U(), p.V());
  };
  Condition besideLock = [&b, food](const DudodPiece& p) {
    return food(p) && b.GetIsBesideLockPoppable(p.U(), p.V());
  };
  const auto config = Infos::GameConfigInfo::Default();
  // Without a config the level counts as None, which leads to the battle tower condition below.
  const Infos::BuffAutoAttackLevels level = config ? config->BuffAttackLevel : Infos::BuffAutoAttackLevels::None;
  Condition last;
  // None and Tower share one last condition, food beside a battle tower. Any other level takes
  // food that is itself a target or lies beside a poppable one.
  if (level == Infos::BuffAutoAttackLevels::None || level == Infos::BuffAutoAttackLevels::Tower)
    last = [&b, food](const DudodPiece& p) { return food(p) && b.GetIsBesideBattleTower(p.U(), p.V()); };
  else
    last = [&b, food](const DudodPiece& p) {
      return food(p) && (b.GetIsTargetPiece(&p) || b.GetIsBesideTargetPoppable(p.U(), p.V()));
    };
  // The order of the conditions is part of the request to the finder: boss, obstacle, lock, then
  // the one picked by level. This factory offers no skipDefend choice and passes false.
  PopFound(board, posType, side, areaMode, count, power, popNeignbor, doCollect, false, effectActorKey, besideBoss,
           besideObstacle, besideLock, last);
}

void PopperExtension::CreatePopperFoodFloat(DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side,
                                            Model::AreaModes areaMode, std::int32_t count,
                                            const NullableKey& effectActorKey) {
  // The count rule of ShuffledMainCells applies, so a count below 1 floats every food found that
  // is not an energy piece.
  auto cells = ShuffledMainCells(
      board, [](const DudodPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }, areaMode, count);
  for (Int2 cell : cells) {
    RequestPtr r = NewRequest(posType, side);
    r->EffectActorKey = effectActorKey;
    StartThenQueue(board, std::make_shared<PieceActions::PositionFloater>(&board, r, cell.x, cell.y));
  }
}

void PopperExtension::CreatePopperUpgradeAnyObstacle(DudodBoard& board, OriginPositionTypes posType,
                                                     Model::PlayerSides side, Model::AreaModes areaMode,
                                                     std::int32_t count, const NullableKey& effectActorKey) {
  const DudodBoard& b = board;
  // Obstacles and locks are asked for by cell, not by piece, so ShuffledMainCells does not fit.
  // Its steps are repeated instead: search, stop when nothing is found, shuffle, cut. A count
  // below 1 therefore upgrades every match.
  std::vector<Int2> cells =
      board.FindPositions([&b](Int2 c) { return b.GetIsAnyObstacle(c.x, c.y) || b.GetIsLockedPoppable(c.x, c.y); },
                          areaMode);
  if (cells.empty()) return;
  Vessa::Helpers::RandomHelper::Shuffle(cells, board.Random());
  CutToCount(cells, count);
  for (Int2 cell : cells) {
    RequestPtr r = NewRequest(posType, side);
    r->EffectActorKey = effectActorKey;
    // The strength is fixed at one step for each cell; the caller can vary only the number of
    // cells.
    r->Power = 1;
    StartThenQueue(board, std::make_shared<PieceActions::PositionUpgrader>(&board, r, cell.x, cell.y));
  }
}

void PopperExtension::CreatePopperStickFoodAttack(DudodBoard& board, Model::AreaModes areaMode, std::int32_t count,
                                                  std::int32_t power, PopSiblingMode popNeignbor,
                                                  const NullableKey& effectActorKey) {
  std::shared_ptr<DudodStick> stick = board.StickMain();
  // The stick is captured by shared pointer, so it lives as long as the function that reads it.
  // Without a stick every slot answers with a null key.
  StickTypeIdAt slots = [stick](std::int32_t slot) -> NullableKey {
    return stick ? stick->GetPieceTypeIdAt(slot) : NullableKey();
  };
  // The area mode takes no part in this search; it is only written into the requests by the
  // CreatePopper call below.
  Cells cells = PieceFinderExtensions::FindStickFoodAttackPositions(board, board.Random(), true, count, slots);
  // The cells keep the order of the search, and this overload draws nothing more. Origin, side and
  // collecting are fixed here because the attack comes from the player's own stick.
  CreatePopper(board, OriginPositionTypes::Stick, Model::PlayerSides::MySide, areaMode, cells, count, power,
               popNeignbor, true, false, effectActorKey);
}

namespace {
// Taking a pointer to the member keeps the null test in one place: while no ability object exists,
// each flag reads as false.
bool Ability(bool GamePlayAbility::*flag) {
  const auto& ability = GamePlays::Ability();
  return ability && (*ability).*flag;
}
}  // namespace

std::int32_t PopperExtension::CreatePopperDish(DudodBoard& board, OriginPositionTypes posType,
                                               Model::PlayerSides side, Model::AreaModes areaMode,
                                               Infos::DishTypes dishType, const Condition& condition,
                                               std::int32_t count, const NullableKey& changeType,
                                               const NullableKey& soundKey) {
  auto cells = ShuffledMainCells(
      board, [&condition](const DudodPiece& p) { return !p.IsOperating && (!condition || condition(p)); }, areaMode,
      count);
  for (Int2 cell : cells) {
    RequestPtr r = NewRequest(posType, side);
    r->FindOption = Model::PieceFindOptions::FixedPosition;
    // The wanted type is given twice, here as the hint and below as the constructor argument, so
    // both name the same type.
    r->TypeHint = changeType;
    r->DishType = dishType;
    r->Delay = 0;
    r->Sound = soundKey;
    r->AdditionalFlag = PieceActions::PieceFindAdditonalFlags::NotEnergy;
    r->FixedPosition = cell;
    r->AreaMode = areaMode;
    // The dish placer runs in the popper queue on this path, whereas CreatePlacerDish puts the
    // same class in the placer queue.
    StartThenQueue(board, std::make_shared<PieceActions::DishPlacer>(&board, r, changeType));
  }
  // This is the number of actions made, not of dishes placed: with five matches and a count of 3
  // it returns 3, even if one of the starts failed.
  return static_cast<std::int32_t>(cells.size());
}

std::int32_t PopperExtension::CreatePopperDishContentChange(DudodBoard& board, OriginPositionTypes posType,
                                                            Model::PlayerSides side, Model::AreaModes areaMode,
                                                            const Condition& condition, std::int32_t count,
                                                            const NullableKey& changeType,
                                                            const NullableKey& soundKey) {
  auto cells = ShuffledMainCells(
      board,
      [&condition](const DudodPiece& p) {
        // Only compound dishes that are not being operated on can change content; the caller's
        // condition comes last and may be empty.
        return !p.IsOperating && p.IsCompondDish() && (!condition || condition(p));
      },
      areaMode, count);
  if (cells.empty()) {
    const auto config = Infos::GameConfigInfo::Default();
    // With nothing to change, a dish is made instead only if the config asks for it. A missing
    // config counts as no.
    if (!config || !config->EnsureOnDishAbility) return 0;
    const std::string wanted = changeType.value_or(std::string());
    // This second search is wider than the first: it covers the whole board and ignores both the
    // caller's condition and IsOperating. One dish of the wanted type anywhere, even one being
    // operated on, is enough to make no new one.
    if (!board.FindMainPieces([&wanted](const DudodPiece& p) { return p.IsCompondDish() && p.TypeId() == wanted; },
                              Model::AreaModes::All)
             .empty())
      return 0;
    // A first choice only. When Line is picked for MySide, CreatePlacerDish still turns it into
    // Cross if Attack_CreateCrossDish is set.
    const Infos::DishTypes dishType =
        Ability(&GamePlayAbility::Defend_CreateCrossDish) ? Infos::DishTypes::Cross : Infos::DishTypes::Line;
    // The number made: no placer when the board forbids dishes.
    return PlacerExtensions::CreatePlacerDish(board, posType, side, areaMode, Model::SkillOpenAreaMode::One, dishType,
                                              NullableKey(), changeType, 0)
               ? 1
               : 0;
  }
  for (Int2 cell : cells) {
    RequestPtr r = NewRequest(posType, side);
    r->FindOption = Model::PieceFindOptions::FixedPosition;
    r->AdditionalFlag = PieceActions::PieceFindAdditonalFlags::NotEnergy;
    r->FixedPosition = cell;
    r->AreaMode = areaMode;
    // DishReplacer receives nothing but the board and the request, so the new type has to travel
    // as the hint.
    r->TypeHint = changeType;
    r->Delay = 0;
    r->Sound = soundKey;
    StartThenQueue(board, std::make_shared<PieceActions::DishReplacer>(&board, r));
  }
  return static_cast<std::int32_t>(cells.size());
}

namespace {
// Shared by the attack and heal requests below, so that they take equally long.
constexpr float kAttackDuration = 0.6f;

// Queues the action and gives it back with its concrete type, which AddPopper alone would not
// keep. Start is not called here; that is left to the board's queue.
template <class Action>
std::shared_ptr<Action> QueueThenStartPopper(DudodBoard& board, std::shared_ptr<Action> action) {
  board.AddPopper(action, true);
  return action;
}
}  // namespace

std::shared_ptr<PieceActions::BuffAttacker> PopperExtension::CreateBuffAttack(DudodBoard& board, BoardBuffPtr buff,
                                                                              float delay) {
  // Tested before the next line reads the buff's position and side. The buff is moved only in the
  // last line, once those reads are done.
  if (!buff) throw Vessa::ArgumentNullException("buff");
  RequestPtr r = NewRequest(buff->PositionType(), buff->Side());
  r->Delay = delay;
  r->Duration = kAttackDuration;
  return QueueThenStartPopper(board, std::make_shared<PieceActions::BuffAttacker>(&board, r, std::move(buff)));
}

std::shared_ptr<PieceActions::BuffAttacker> PopperExtension::CreateBuffAttack(
    DudodBoard& board, Model::PlayerSides side, std::shared_ptr<const PieceActions::AttackPetCard> petItem,
    std::int32_t damage, std::int32_t groupAttack, float delay) {
  // There is no buff to take an origin from in this overload, so the attack leaves from SkillFocus
  // and the caller names the side. Damage and group attack go to the constructor, not into the
  // request.
  RequestPtr r = NewRequest(OriginPositionTypes::SkillFocus, side);
  r->Delay = delay;
  r->Duration = kAttackDuration;
  return QueueThenStartPopper(
      board, std::make_shared<PieceActions::BuffAttacker>(&board, r, std::move(petItem), damage, groupAttack));
}

std::shared_ptr<PieceActions::PieceAttacker> PopperExtension::CreatePieceAttack(DudodBoard& board, PiecePtr piece,
                                                                               Model::PlayerSides side, float delay) {
  // The request names no origin, as the attacker is given the piece itself.
  RequestPtr r = NewRequest(OriginPositionTypes::None, side);
  r->Delay = delay;
  r->Duration = kAttackDuration;
  return QueueThenStartPopper(board, std::make_shared<PieceActions::PieceAttacker>(&board, r, std::move(piece)));
}

std::shared_ptr<PieceActions::BuffHealer> PopperExtension::CreateBuffHeal(DudodBoard& board, Model::PlayerSides side,
                                                                         std::int32_t count, std::int32_t power,
                                                                         bool maxLimit, bool holyShield, float delay) {
  RequestPtr r = NewRequest(OriginPositionTypes::SkillFocus, side);
  // Amounts travel in the request, while the two switches go to the healer's constructor. Swapping
  // count and power would compile without a warning, since both are plain 32-bit integers.
  r->Count = count;
  r->Power = power;
  r->Delay = delay;
  r->Duration = kAttackDuration;
  return QueueThenStartPopper(board, std::make_shared<PieceActions::BuffHealer>(&board, r, maxLimit, holyShield));
}

std::shared_ptr<PieceActions::TimerAction> PopperExtension::CreatePopperTimer(DudodBoard& board,
                                                                              OriginPositionTypes posType,
                                                                              Model::PlayerSides side, float time,
                                                                              std::function<void()> callBack) {
  RequestPtr r = NewRequest(posType, side);
  // The waiting time is carried as the request's Delay. The callback may be empty, as
  // BoardPieceActions::CreatePopperTimer passes nullptr, so TimerAction has to accept that.
  r->Delay = time;
  auto timer = std::make_shared<PieceActions::TimerAction>(&board, r, std::move(callBack));
  board.AddPopper(timer, true);
  return timer;
}

// ---- PlacerExtensions ----

std::shared_ptr<PieceActions::PiecePlacer> PlacerExtensions::CreatePiecePlacer(DudodBoard& board,
                                                                               RequestPtr request) {
  // The placer comes back without a Start call, so a caller can still set MultipleRequest on it
  // before OnStart looks for targets.
  auto placer = std::make_shared<PieceActions::PiecePlacer>(&board, std::move(request));
  board.AddPlacer(placer, false);
  return placer;
}

namespace {

// Everything a PiecePlacer needs for one known cell: the FixedPosition option makes the finders
// return that cell without searching, and the hint names the type to place.
RequestPtr FixedCellRequest(OriginPositionTypes posType, Model::PlayerSides side, Int2 cell, float duration,
                            const std::string& key) {
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = Model::AreaModes::All;
  r->FindOption = Model::PieceFindOptions::FixedPosition;
  r->FixedPosition = cell;
  r->Duration = duration;
  r->TypeHint = key;
  return r;
}

// The reverse of StartThenQueue: the placer is already in the board's queue when OnStart runs. The
// later pass of the queue cannot start it twice, because Start acts only once.
void QueueThenStart(DudodBoard& board, RequestPtr request) {
  auto placer = std::make_shared<PieceActions::PiecePlacer>(&board, std::move(request));
  board.AddPlacer(placer, false);
  placer->Start();
}

}  // namespace

std::shared_ptr<PieceActions::PiecePlacer> PlacerExtensions::CreateFoodPlacer(DudodBoard& board, std::int32_t u,
                                                                              std::int32_t v,
                                                                              Vessa::Helpers::SeededRandom& rnd,
                                                                              OriginPositionTypes posType,
                                                                              Model::PlayerSides side,
                                                                              float duration) {
  const auto& level = board.PlayingLevel();
  // Null is returned when no level is being played or the level yields no piece. In the first case
  // rnd has not been drawn from.
  if (!level) return nullptr;
  // The food type is drawn from the level's Default spawn library with the caller's generator, not
  // the board's, so the caller controls the sequence.
  auto info = level->GetRandomPieceInfo(Infos::SpawnLibraryType::Default, rnd, true, std::string_view(), 10);
  if (!info) return nullptr;
  return CreatePiecePlacer(board, FixedCellRequest(posType, side, {u, v}, duration, info->Key));
}

void PlacerExtensions::CreateFoodPlacers(DudodBoard& board, std::string_view key, std::int32_t count,
                                         Vessa::Helpers::SeededRandom& rnd, OriginPositionTypes posType,
                                         Model::PlayerSides side, float duration) {
  // An unknown key or a missing level ends the call quietly, before any draw is made.
  if (!board.PlayingLevel() || !Infos::PieceInfoManager::Global().GetInfo(key, false)) return;
  const DudodBoard& b = board;
  // Accepts a food that is not an energy piece, has the wanted lock state and is of another type
  // than key; swapping a food for its own kind would change nothing. The key is captured as a
  // view, which is enough because the test is used only within this call.
  auto otherFood = [&b, key](Int2 c, bool locked) {
    const DudodPiece* p = b.LayerMain().GetPiece(c.x, c.y);
    return p && p->IsFood() && !p->IsEnergyPiece() && b.GetIsLocked(c.x, c.y) == locked && p->TypeId() != key;
  };
  // The two tests split the same foods by lock state, so no cell passes both. The unlocked one is
  // handed to the finder first.
  CellPredicate unlocked = [otherFood](Int2 c) { return otherFood(c, false); };
  CellPredicate locked = [otherFood](Int2 c) { return otherFood(c, true); };
  // Each request needs the key as a string, so the view is converted once before the loop.
  const std::string k(key);
  for (Int2 cell : PieceFinderExtensions::FindPositions(board, count, rnd, Model::AreaModes::All, unlocked, locked))
    QueueThenStart(board, FixedCellRequest(posType, side, cell, duration, k));
}

void PlacerExtensions::CreateDonutPlacers(DudodBoard& board, std::int32_t count,
                                          Vessa::Helpers::SeededRandom& /*rnd*/, OriginPositionTypes posType,
                                          Model::PlayerSides side, float duration) {
  const auto config = Infos::GameConfigInfo::Default();
  // A missing config and a config without a donut piece both end as null here, and the next line
  // returns for either.
  auto donut = config ? config->DonutPiece_Object() : nullptr;
  if (!board.PlayingLevel() || !donut) return;
  // The rows are split at whole numbers without gap or overlap: a piece in row 3 meets the second
  // condition and one in row 4 the third. The obstacle condition is passed ahead of both.
  auto targets = PieceFinderExtensions::FindPiecesToReplaceEnergy(
      board, board.Random(), count, Model::AreaModes::All, [](const DudodPiece& p) { return p.IsObstacle(); },
      [](const DudodPiece& p) { return p.V() < 4; }, [](const DudodPiece& p) { return p.V() > 3; }, NullableKey());
  // Only the coordinates of a target are used; the donut is then placed as for any fixed cell.
  for (const PiecePtr& p : targets)
    QueueThenStart(board, FixedCellRequest(posType, side, {p->U(), p->V()}, duration, donut->Key));
}

namespace {

constexpr std::string_view kDishGarbage = "EffectActor.DishGarbage";
constexpr std::string_view kDishBoss = "EffectActor.DishBoss";
constexpr std::string_view kGarbageSound = "Game_Garbage";

// O/S, A, OA, FindOption, Power, Delay, Sound "Game_Garbage", and the
// projectile when there is one.
RequestPtr ObstacleRequest(OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
                           Model::SkillOpenAreaMode openAreaMode, Model::PieceFindOptions option,
                           std::int32_t power, float delay, std::string_view effectKey) {
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->OpenAreaMode = openAreaMode;
  r->FindOption = option;
  // Power carries whatever strength the caller deals in: the factories below pass their stack,
  // life, stepLife or hp through it.
  r->Power = power;
  r->Delay = delay;
  r->Sound = std::string(kGarbageSound);
  // The key stays unset when there is no projectile, which is what ReplacePieceNoDelay reads as a
  // flight without an effect. Ice, bubbles, eggs and frozen food take this path.
  if (!effectKey.empty()) r->EffectActorKey = std::string(effectKey);
  return r;
}

// T picks the behaviour, and any extra arguments follow the board and the request into its
// constructor. The result comes back as the general Placer type without a Start call, so callers
// may adjust it until the queue starts it.
template <class T, class... Extra>
PlacerExtensions::Placer QueueUnstarted(DudodBoard& board, RequestPtr request, Extra... extra) {
  auto placer = std::make_shared<T>(&board, std::move(request), extra...);
  board.AddPlacer(placer, false);
  return placer;
}

}  // namespace

PlacerExtensions::Placer PlacerExtensions::CreatePlacerGarbage(DudodBoard& board, OriginPositionTypes posType,
                                                               Model::PlayerSides side, Model::AreaModes areaMode,
                                                               Model::SkillOpenAreaMode openAreaMode,
                                                               Model::PieceFindOptions option, std::int32_t stack,
                                                               float delay) {
  // The stack height becomes the request's Power, and the garbage projectile and sound go with it.
  return QueueUnstarted<PieceActions::GarbagePlacer>(
      board, ObstacleRequest(posType, side, areaMode, openAreaMode, option, stack, delay, kDishGarbage));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerStone(DudodBoard& board, OriginPositionTypes posType,
                                                             Model::PlayerSides side, Model::AreaModes areaMode,
                                                             Model::SkillOpenAreaMode openAreaMode,
                                                             Model::PieceFindOptions option, std::int32_t stack,
                                                             float delay) {
  // The request is built exactly as for garbage, with the same projectile; only the placer class
  // differs.
  return QueueUnstarted<PieceActions::StonePlacer>(
      board, ObstacleRequest(posType, side, areaMode, openAreaMode, option, stack, delay, kDishGarbage));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerIce(DudodBoard& board, OriginPositionTypes posType,
                                                           Model::PlayerSides side, Model::AreaModes areaMode,
                                                           Model::SkillOpenAreaMode openAreaMode,
                                                           Model::PieceFindOptions option, std::int32_t stack,
                                                           float delay) {
  // No projectile is named, but the garbage sound set by ObstacleRequest remains.
  return QueueUnstarted<PieceActions::IcePlacer>(
      board, ObstacleRequest(posType, side, areaMode, openAreaMode, option, stack, delay, {}));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerStove(DudodBoard& board, OriginPositionTypes posType,
                                                             Model::PlayerSides side, Model::AreaModes areaMode,
                                                             Model::SkillOpenAreaMode openAreaMode,
                                                             Model::PieceFindOptions option, std::int32_t stepLife,
                                                             float delay) {
  // The remaining steps of the stove travel as Power, and the flight uses the boss projectile.
  return QueueUnstarted<PieceActions::StovePlacer>(
      board, ObstacleRequest(posType, side, areaMode, openAreaMode, option, stepLife, delay, kDishBoss));
}

namespace {
// Hot stones and mushrooms share one placer class, so the type key in the hint is what tells them
// apart. The life value goes into Power.
PlacerExtensions::Placer Monster(DudodBoard& board, const std::string& key, OriginPositionTypes posType,
                                 Model::PlayerSides side, Model::AreaModes areaMode,
                                 Model::SkillOpenAreaMode openAreaMode, Model::PieceFindOptions option,
                                 std::int32_t life, float delay) {
  RequestPtr r = ObstacleRequest(posType, side, areaMode, openAreaMode, option, life, delay, kDishBoss);
  r->TypeHint = key;
  return QueueUnstarted<PieceActions::MonsterPlacer>(board, r);
}
// The pointer to member selects which key to read, so the null test on the config is written once.
// Without a config the result is an empty string, and Monster then sets a hint that is present but
// empty, not null.
std::string ConfigKey(std::string Infos::GameConfigInfo::*field) {
  auto config = Infos::GameConfigInfo::Default();
  return config ? (*config).*field : std::string();
}
}  // namespace

PlacerExtensions::Placer PlacerExtensions::CreatePlacerStoneHot(DudodBoard& board, OriginPositionTypes posType,
                                                                Model::PlayerSides side, Model::AreaModes areaMode,
                                                                Model::SkillOpenAreaMode openAreaMode,
                                                                Model::PieceFindOptions option, std::int32_t life,
                                                                float delay) {
  // The key is read from the default config on each call, so a config change takes effect with the
  // next placer made.
  return Monster(board, ConfigKey(&Infos::GameConfigInfo::StoneHotPiece), posType, side, areaMode, openAreaMode,
                 option, life, delay);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerMushroom(DudodBoard& board, OriginPositionTypes posType,
                                                                Model::PlayerSides side, Model::AreaModes areaMode,
                                                                Model::SkillOpenAreaMode openAreaMode,
                                                                Model::PieceFindOptions option, std::int32_t life,
                                                                float delay) {
  // Same path as the hot stone, with another config field as the type.
  return Monster(board, ConfigKey(&Infos::GameConfigInfo::MushroomPiece), posType, side, areaMode, openAreaMode,
                 option, life, delay);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerBossTianGou(DudodBoard& board, OriginPositionTypes posType,
                                                                   Model::PlayerSides side, Model::AreaModes areaMode,
                                                                   Model::SkillOpenAreaMode openAreaMode,
                                                                   Model::PieceFindOptions option, std::int32_t hp,
                                                                   float delay) {
  // The boss has a placer class of its own, so no type hint is needed as it is for Monster. Its
  // hit points are carried in Power.
  return QueueUnstarted<PieceActions::BossTianGouPlacer>(
      board, ObstacleRequest(posType, side, areaMode, openAreaMode, option, hp, delay, kDishBoss));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerBubble(DudodBoard& board, OriginPositionTypes posType,
                                                              Model::PlayerSides side, Model::AreaModes areaMode,
                                                              Model::SkillOpenAreaMode openAreaMode,
                                                              Model::PieceFindOptions option, float delay) {
  return QueueUnstarted<PieceActions::BubblePlacer>(
      board, ObstacleRequest(posType, side, areaMode, openAreaMode, option, 1, delay, {}));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerEgg(DudodBoard& board, OriginPositionTypes posType,
                                                           Model::PlayerSides side, Model::AreaModes areaMode,
                                                           Model::SkillOpenAreaMode openAreaMode,
                                                           Model::PieceFindOptions option, bool opened, float delay) {
  RequestPtr r = ObstacleRequest(posType, side, areaMode, openAreaMode, option, 1, delay, {});
  // ObstacleRequest has already put the garbage sound in; it is taken out again so that an egg
  // arrives without it.
  r->Sound.reset();
  // Whether the egg starts opened is no field of the request, so it is passed as an extra
  // constructor argument.
  return QueueUnstarted<PieceActions::EggPlacer>(board, r, opened);
}

std::shared_ptr<PieceActions::DishPlacer> PlacerExtensions::CreatePlacerDish(
    DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
    Infos::DishTypes dishType, const NullableKey& typeIdHint, const NullableKey& changeType, float scoreAdd) {
  // Fills in the open area mode One for callers that have no opinion on it; everything else is
  // passed through to the next overload.
  return CreatePlacerDish(board, posType, side, areaMode, Model::SkillOpenAreaMode::One, dishType, typeIdHint,
                          changeType, scoreAdd);
}

std::shared_ptr<PieceActions::DishPlacer> PlacerExtensions::CreatePlacerDish(
    DudodBoard& board, OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
    Model::SkillOpenAreaMode openAreaMode, Infos::DishTypes dishType, const NullableKey& typeIdHint,
    const NullableKey& changeType, float scoreAdd) {
  // Null is an ordinary answer here, not an error, so callers have to test for it.
  // CreatePopperDishContentChange, for one, turns it into a count of 0.
  if (board.Config.DisableMakeDish) return nullptr;
  using Infos::DishTypes;
  // With the ability, a straight dish made for MySide becomes a cross: Horizontal turns into
  // Cross, while a type not listed stays as it is. For any other side the requested type stands,
  // whatever the ability says.
  if (side == Model::PlayerSides::MySide && Ability(&GamePlayAbility::Attack_CreateCrossDish) &&
      (dishType == DishTypes::Line || dishType == DishTypes::Horizontal || dishType == DishTypes::Vertical ||
       dishType == DishTypes::Cross))
    dishType = DishTypes::Cross;
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->TypeHint = typeIdHint;
  r->OpenAreaMode = openAreaMode;
  r->DishType = dishType;
  r->ScoreAdd = scoreAdd;
  // Marks a dish that comes from a match in the stick. Other origins keep the default Intent.
  if (posType == OriginPositionTypes::Stick) r->Intent = Model::MakeIntent::MatchInStick;
  // The two keys take different ways: the hint sits in the request, while the type to change to
  // goes to the constructor. They may differ, and either may be null.
  auto placer = std::make_shared<PieceActions::DishPlacer>(&board, r, changeType);
  board.AddPlacer(placer, false);
  return placer;
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerPieceRemove(DudodBoard& board, OriginPositionTypes posType,
                                                                   Model::PlayerSides side, Model::AreaModes areaMode,
                                                                   Model::SkillOpenAreaMode openAreaMode,
                                                                   std::int32_t u, std::int32_t v, bool pop) {
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->OpenAreaMode = openAreaMode;
  // The cell is given to the placer directly; FixedPosition and FindOption in the request are left
  // at their defaults.
  return QueueUnstarted<PieceActions::PieceRemovePlacer>(board, r, u, v, pop);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerDishDownGrade(DudodBoard& board, OriginPositionTypes posType,
                                                                     Model::PlayerSides side,
                                                                     Model::AreaModes areaMode,
                                                                     Model::SkillOpenAreaMode openAreaMode,
                                                                     std::int32_t u, std::int32_t v) {
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->OpenAreaMode = openAreaMode;
  // As with piece removal, the cell travels through the constructor and not through the request.
  return QueueUnstarted<PieceActions::DishDownGradePlacer>(board, r, u, v);
}

namespace {
// The count feeds the counted pickers of PieceAction, where a value below 1 selects nothing unless
// fixed targets are set. This differs from the popper factories, where CutToCount reads such a
// value as "all". Power, Delay and Sound stay at their defaults.
RequestPtr EnergyRequest(OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
                         Model::SkillOpenAreaMode openAreaMode, std::int32_t count, const NullableKey& typeIdHint) {
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->OpenAreaMode = openAreaMode;
  r->Count = count;
  r->TypeHint = typeIdHint;
  return r;
}
}  // namespace

PlacerExtensions::Placer PlacerExtensions::CreatePlacerPowerPiece(DudodBoard& board, OriginPositionTypes posType,
                                                                  Model::PlayerSides side, Model::AreaModes areaMode,
                                                                  Model::SkillOpenAreaMode openAreaMode,
                                                                  const NullableKey& typeIdHint) {
  // One power piece is made for each call, so the count is fixed at 1.
  RequestPtr r = EnergyRequest(posType, side, areaMode, openAreaMode, 1, typeIdHint);
  return QueueUnstarted<PieceActions::PowerPlacer>(board, r);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes posType,
                                                               Model::PlayerSides side, Model::AreaModes areaMode,
                                                               std::int32_t count, const NullableKey& typeIdHint) {
  // The short form uses Sibling4 as its open area mode, whereas the short form for dishes uses
  // One.
  return CreatePlacerRainbow(board, posType, side, areaMode, Model::SkillOpenAreaMode::Sibling4, count, typeIdHint);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes posType,
                                                               Model::PlayerSides side, Model::AreaModes areaMode,
                                                               Model::SkillOpenAreaMode openAreaMode,
                                                               std::int32_t count, const NullableKey& typeIdHint) {
  RequestPtr r = EnergyRequest(posType, side, areaMode, openAreaMode, count, typeIdHint);
  // As for dishes, a stick origin changes the Intent so that the result counts as a match made in
  // the stick.
  if (posType == OriginPositionTypes::Stick) r->Intent = Model::MakeIntent::MatchInStick;
  return QueueUnstarted<PieceActions::RainbowPlacer>(board, r);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerDonut(DudodBoard& board, OriginPositionTypes posType,
                                                             Model::PlayerSides side, Model::AreaModes areaMode,
                                                             Model::SkillOpenAreaMode openAreaMode,
                                                             std::int32_t count, const NullableKey& typeIdHint) {
  // Unlike the rainbow, a donut keeps the default Intent even when it comes from the stick.
  return QueueUnstarted<PieceActions::DonutPlacer>(
      board, EnergyRequest(posType, side, areaMode, openAreaMode, count, typeIdHint));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerBomb(DudodBoard& board, OriginPositionTypes posType,
                                                            Model::PlayerSides side, Model::AreaModes areaMode,
                                                            Model::SkillOpenAreaMode openAreaMode, std::int32_t count,
                                                            const NullableKey& typeIdHint) {
  // Bombs obey the same switch as dishes and give null while it is on. Rainbows, donuts and power
  // pieces do not look at it.
  if (board.Config.DisableMakeDish) return nullptr;
  return QueueUnstarted<PieceActions::BombPlacer>(
      board, EnergyRequest(posType, side, areaMode, openAreaMode, count, typeIdHint), false);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerBombGarbage(DudodBoard& board, OriginPositionTypes posType,
                                                                   Model::PlayerSides side,
                                                                   Model::AreaModes /*areaMode*/,
                                                                   Model::SkillOpenAreaMode openAreaMode,
                                                                   std::int32_t count, std::int32_t power,
                                                                   bool detonate, const NullableKey& typeIdHint) {
  if (board.Config.DisableMakeDish) return nullptr;
  // This request always takes the area mode All.
  RequestPtr r = EnergyRequest(posType, side, Model::AreaModes::All, openAreaMode, count, typeIdHint);
  // EnergyRequest knows neither power nor effects, so the garbage strength, projectile and sound
  // are added here.
  r->Power = power;
  r->EffectActorKey = std::string(kDishGarbage);
  r->Sound = std::string(kGarbageSound);
  // Detonation is a matter for the placer and goes to its constructor, not into the request.
  return QueueUnstarted<PieceActions::BombGarbagePlacer>(board, r, detonate);
}

PlacerExtensions::Placer PlacerExtensions::CreateFreezeFood(DudodBoard& board, OriginPositionTypes posType,
                                                            Model::PlayerSides side, Model::AreaModes areaMode,
                                                            Model::SkillOpenAreaMode openAreaMode,
                                                            Model::PieceFindOptions option, std::int32_t stack,
                                                            float delay) {
  // The request has the same form as for ice, with a sound and no projectile; the freezing comes
  // from the placer class.
  return QueueUnstarted<PieceActions::FreezePlacer>(
      board, ObstacleRequest(posType, side, areaMode, openAreaMode, option, stack, delay, {}));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerLightSource(DudodBoard& board, OriginPositionTypes posType,
                                                                   Model::PlayerSides side, Model::AreaModes areaMode,
                                                                   Model::SkillOpenAreaMode openAreaMode,
                                                                   const NullableKey& typeIdHint, float scoreAdd) {
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->OpenAreaMode = openAreaMode;
  r->ScoreAdd = scoreAdd;
  r->TypeHint = typeIdHint;
  // The search covers food of all kinds, and the caller cannot narrow it. To aim at one cell,
  // BoardPieceActions::CreateLightSourcePlacer builds its own request.
  r->FindOption = Model::PieceFindOptions::FoodAll;
  if (posType == OriginPositionTypes::Stick) r->Intent = Model::MakeIntent::MatchInStick;
  return QueueUnstarted<PieceActions::LightSourcePlacer>(board, r);
}

namespace {
// The counterpart of ObstacleRequest for locks and vines: the same fields without sound or
// projectile. A factory that wants a sound adds it afterwards.
RequestPtr CoverRequest(OriginPositionTypes posType, Model::PlayerSides side, Model::AreaModes areaMode,
                        Model::SkillOpenAreaMode openAreaMode, Model::PieceFindOptions option, std::int32_t power,
                        float delay) {
  RequestPtr r = NewRequest(posType, side);
  r->AreaMode = areaMode;
  r->OpenAreaMode = openAreaMode;
  r->FindOption = option;
  r->Power = power;
  r->Delay = delay;
  return r;
}
}  // namespace

PlacerExtensions::Placer PlacerExtensions::CreatePlacerLock(DudodBoard& board, OriginPositionTypes posType,
                                                            Model::PlayerSides side, Model::AreaModes areaMode,
                                                            Model::SkillOpenAreaMode openAreaMode,
                                                            Model::PieceFindOptions option, std::int32_t power,
                                                            float delay) {
  return QueueUnstarted<PieceActions::LockPlacer>(
      board, CoverRequest(posType, side, areaMode, openAreaMode, option, power, delay));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerLockOnTarget(DudodBoard& board, OriginPositionTypes posType,
                                                                    Model::PlayerSides side,
                                                                    Model::AreaModes areaMode,
                                                                    Model::SkillOpenAreaMode openAreaMode,
                                                                    Model::PieceFindOptions /*option*/,
                                                                    std::int32_t power, float delay) {
  // The cell is picked now, with the board's random, and not when the placer starts. Power is
  // handed to the search as well, besides ending up in the request.
  const auto cells = PieceFinderExtensions::FindTargetPositionsForLock(board, board.Random(), power);
  // Returning here makes null the sign that no target can be locked, and it keeps front() below
  // valid.
  if (cells.empty()) return nullptr;
  // The caller's option gives way to FixedPosition; with any other value the position finders
  // would search afresh and miss the cell chosen above.
  RequestPtr r = CoverRequest(posType, side, areaMode, openAreaMode, Model::PieceFindOptions::FixedPosition, power,
                              delay);
  r->FixedPosition = cells.front();
  return QueueUnstarted<PieceActions::LockPlacer>(board, r);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerVine(DudodBoard& board, OriginPositionTypes posType,
                                                            Model::PlayerSides side, Model::AreaModes areaMode,
                                                            Model::SkillOpenAreaMode openAreaMode,
                                                            Model::PieceFindOptions option, std::int32_t power,
                                                            float delay) {
  RequestPtr r = CoverRequest(posType, side, areaMode, openAreaMode, option, power, delay);
  // CoverRequest leaves the sound unset, so the vine adds the garbage sound itself.
  r->Sound = std::string(kGarbageSound);
  return QueueUnstarted<PieceActions::VinePlacer>(board, r);
}

std::shared_ptr<PieceActions::EmptyPlacer> PlacerExtensions::CreatePlacerEmpty(DudodBoard& board,
                                                                              OriginPositionTypes posType,
                                                                              Model::PlayerSides side) {
  // The request carries only origin and side, and the placer is returned so that the caller can
  // follow its progress.
  auto placer = std::make_shared<PieceActions::EmptyPlacer>(&board, NewRequest(posType, side));
  board.AddPlacer(placer, false);
  return placer;
}

std::shared_ptr<PieceActions::TimerAction> PlacerExtensions::CreatePlacerTimer(DudodBoard& board,
                                                                              OriginPositionTypes posType,
                                                                              Model::PlayerSides side, float time,
                                                                              std::function<void()> callBack) {
  RequestPtr r = NewRequest(posType, side);
  // Works like the popper timer, with Delay as the waiting time, but waits in the placer queue. It
  // therefore takes its turn among the placers.
  r->Delay = time;
  auto timer = std::make_shared<PieceActions::TimerAction>(&board, r, std::move(callBack));
  board.AddPlacer(timer, false);
  return timer;
}

// ---- BoardPieceActions ----

namespace {
// The interface of BoardPieceActions uses plain strings in which empty means "no key". The
// factories copy the key into optional request fields, where an empty string would count as
// present, so it is turned into null first.
NullableKey KeyOrNull(const std::string& key) { return key.empty() ? NullableKey() : NullableKey(key); }
}  // namespace

void BoardPieceActions::CreatePopperPosition(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                             Int2 cell, std::int32_t power, PopSiblingMode siblingMode,
                                             bool doCollect, bool skipDefend, const std::string& effectKey) {
  PopperExtension::CreatePopperPosition(board, from, side, cell, power, siblingMode, doCollect, skipDefend,
                                        KeyOrNull(effectKey));
}

void BoardPieceActions::CreatePopper(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                     Model::AreaModes areaMode, PieceCondition condition, std::int32_t count,
                                     std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                                     bool skipDefend, const std::string& effectKey) {
  // The interface's own condition type is wrapped in a PiecePredicate, which selects the overload
  // with a single condition.
  PopperExtension::CreatePopper(board, from, side, areaMode, PiecePredicate(std::move(condition)), count, power,
                                siblingMode, doCollect, skipDefend, KeyOrNull(effectKey));
}

void BoardPieceActions::CreatePopperTimer(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                          float seconds) {
  // No callback is given, so the timer only waits in the popper queue and reports to nobody.
  PopperExtension::CreatePopperTimer(board, from, side, seconds, nullptr);
}

void BoardPieceActions::CreatePopperFoodFloat(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                              Model::AreaModes areaMode, std::int32_t count,
                                              const std::string& effectKey) {
  // Passes the count on unchanged, so a value below 1 still means every matching food.
  PopperExtension::CreatePopperFoodFloat(board, from, side, areaMode, count, KeyOrNull(effectKey));
}

void BoardPieceActions::CreateBuffHeal(DudodBoard& board, Model::PlayerSides side, std::int32_t value,
                                       std::int32_t power, bool flag1, bool flag2, float delay) {
  // The plain names map by position: value becomes the count, flag1 the limit switch and flag2 the
  // shield switch. The returned healer is dropped here, as the queue has been given its own
  // reference.
  PopperExtension::CreateBuffHeal(board, side, value, power, flag1, flag2, delay);
}

void BoardPieceActions::CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                            Model::AreaModes areaMode, std::int32_t count,
                                            const std::string& typeIdHint) {
  // Uses the short form, so the open area mode is Sibling4.
  PlacerExtensions::CreatePlacerRainbow(board, from, side, areaMode, count, KeyOrNull(typeIdHint));
}

void BoardPieceActions::CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                         Model::AreaModes areaMode, Infos::DishTypes dishType,
                                         const std::string& typeIdHint) {
  // The dish gets no type to change to and no added score. A null result for a board that forbids
  // dishes is dropped, so the caller of this method is not told.
  PlacerExtensions::CreatePlacerDish(board, from, side, areaMode, dishType, KeyOrNull(typeIdHint), NullableKey(), 0);
}

void BoardPieceActions::CreateLightSourcePlacer(DudodBoard& board, Engine::Vector3 originLocal, Int2 cell,
                                                Model::PlayerSides side, std::int32_t count) {
  RequestPtr r = NewRequest(OriginPositionTypes::FixedPosition, side);
  // GetOriginLocalPosition returns this point only for the origin type FixedPosition, so the two
  // settings belong together. Launch always starts from the view's anchor and would not use it.
  r->FixedOriginLocalPosition = originLocal;
  // Aims at the one given cell, unlike CreatePlacerLightSource, which searches food. The finders
  // give a fixed position precedence over the count, so FindPositionsByRequest yields this single
  // cell even when count is 3.
  r->FindOption = Model::PieceFindOptions::FixedPosition;
  r->FixedPosition = cell;
  r->Count = count;
  // Passes true to AddPlacer, where the factories above pass false for placers.
  board.AddPlacer(std::make_shared<PieceActions::LightSourcePlacer>(&board, r), true);
}

void BoardPieceActions::CreatePlacerGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                            Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                            Model::PieceFindOptions option, std::int32_t stack, float delay) {
  // Keeps the placer in the queue only; the returned pointer is not handed to the caller.
  PlacerExtensions::CreatePlacerGarbage(board, from, side, areaMode, openAreaMode, option, stack, delay);
}

}  // namespace Vavovi::Game
