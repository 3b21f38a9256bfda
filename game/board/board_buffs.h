#pragma once
// What the board's passives, attacks and defender's turn call of the two
// sides' buff rows, of the pet lists beyond IBoardSides, and of the attack,
// popper and placer factories beyond IBoardPieceActions. The buffs and pets
// live above the board (game/skills), the factories in game/pieces: they
// implement these interfaces and the board view hands them to the board.
// A board without them skips the calls (a bare board in a tool, a bench or
// a fuzz target). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "game/board/pop_modes.h"
#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

struct Int2;

// One buff of a side's row (a pet brought onto the board, a shield, a weapon).
class IBoardBuff {
public:
  virtual ~IBoardBuff() = default;
  virtual Model::PlayerSides Side() const = 0;
  virtual std::int32_t Hp() const = 0;
  virtual std::int32_t Attack() const = 0;
  virtual bool AttackedThisTurn() const = 0;
  virtual void SetAttackedThisTurn(bool attacked) = 0;
  virtual bool HasWrap() const = 0;
  virtual bool IsWeapon() const = 0;
  // The pet card the buff was made from, and that card's pet row.
  virtual bool HasPetItem() const = 0;
  virtual bool HasPetInfo() const = 0;
  // The card's value of an ability; 0 when the card lacks it.
  virtual float GetAbilityValue(Model::AttackAbilities ability) const = 0;
  virtual float GetAbilityValue(Model::DefendAbilities ability) const = 0;
  virtual OriginPositionTypes PositionType() const = 0;
  virtual Engine::Vector3 WorldPosition() const = 0;
  virtual void PlayHighlight() = 0;
};
using BoardBuffPtr = std::shared_ptr<IBoardBuff>;

// A side's row of buffs.
class IBoardBuffList {
public:
  virtual ~IBoardBuffList() = default;
  // In row order.
  virtual std::vector<BoardBuffPtr> Buffs() const = 0;
  // Null when no buff of the row carries it.
  virtual BoardBuffPtr FindBuff(Model::AttackAbilities ability) const = 0;
  virtual BoardBuffPtr FindBuff(Model::DefendAbilities ability) const = 0;
  virtual BoardBuffPtr FindBuffOfPet(std::string_view petKey) const = 0;
  // A shield takes damage × rate; a buff left below 1 Hp ends and leaves the row.
  virtual void HandleBuffDamage(const BoardBuffPtr& buff, std::int32_t damage, float rate) = 0;
  // True when the row changed (the board then recalculates its abilities).
  virtual bool HandleNewTurn() = 0;
  virtual void ClearSumRecord() = 0;
};

// The sides above the board as the passives and the attacks reach them.
class IBoardBuffHost {
public:
  virtual ~IBoardBuffHost() = default;
  // Null: the side has no row (then it holds no buff).
  virtual std::shared_ptr<IBoardBuffList> BuffList(Model::PlayerSides side) = 0;

  // The defender's buff (then pet) that holds a defend ability, highlighted
  // when asked; None when neither does.
  virtual OriginPositionTypes FindDefenderBuffPosition(Model::DefendAbilities ability, bool highlight) = 0;
  virtual OriginPositionTypes FindDefenderPetPosition(Model::DefendAbilities ability) = 0;
  // The world position of the side's pet card that has the ability, if any.
  virtual std::optional<Engine::Vector3> FindGamePetPosition(Model::PlayerSides side,
                                                             Model::DefendAbilities ability) = 0;

  // Pet lists.
  // Energy for the side's in-board skilled pet that lacks the most, flying
  // from the world position of `from` on that side.
  virtual void AniFillEnergyForHigherOne(Model::PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                         float duration) = 0;
  // Every pet of the side gets `value` energy at once.
  virtual void FillEnergyAll(Model::PlayerSides side, std::int32_t value) = 0;
  // The favourite foods of the side's pets, in the pet list's order.
  virtual std::vector<std::string> FindFavorateFoods(Model::PlayerSides side) = 0;
  virtual std::int32_t EnergyIncrementByFoodCounter(Model::PlayerSides side) = 0;
  virtual void HandlePetsNewTurn(Model::PlayerSides side) = 0;

  // The game's dialogs and controller.
  virtual void ShowTurnDialog(Model::PlayerSides side) = 0;
  virtual void DoControllerAction(std::string_view eventKey, const BoardBuffPtr& buff) = 0;

  // A picked-up piece's view flies on a curve to a pet; `arrived` runs once
  // it lands (the board hands a callback that holds it weakly).
  virtual void FlyPieceToPet(DudodPiece& piece, Engine::Vector3 petPosition, Model::PlayerSides petSide,
                             std::function<void()> arrived) = 0;
  // The move hints of the board as the matching computes them: pairs of
  // cells whose swap makes a match.
  virtual std::vector<std::pair<Int2, Int2>> CalculateMoveHints(DudodBoard& board) = 0;
};

// The placers of the passives and the buff damage that take one cell each,
// with their settings (open-area mode, find option, stack or life or power).
enum class BoardPlacerKind : std::int32_t {
  Stone, Bubble, StoneHot, Mushroom, Egg, Ice, FreezeFood, Lock, LockOnTarget,
};

struct BoardPlacerOrder {
  BoardPlacerKind Kind = BoardPlacerKind::Stone;
  OriginPositionTypes From = OriginPositionTypes::None;
  Model::PlayerSides Side = Model::PlayerSides::MySide;
  Model::AreaModes Area = Model::AreaModes::All;
  Model::SkillOpenAreaMode OpenArea = Model::SkillOpenAreaMode::One;
  Model::PieceFindOptions Find = Model::PieceFindOptions::FoodUp7;
  // Stack, life or power as the kind takes it; 0 for a bubble.
  std::int32_t Value = 0;
  // An egg placer's egg opens at once.
  bool Opened = false;
  float Delay = 0;
};

// The factories the passives and the attacks call; each builds its action
// and queues it on the board.
class IBoardAttackActions {
public:
  virtual ~IBoardAttackActions() = default;
  using PieceCondition = std::function<bool(const DudodPiece&)>;

  virtual void CreatePlacer(DudodBoard& board, const BoardPlacerOrder& order) = 0;
  virtual void CreatePlacerBombGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                       Model::AreaModes area, Model::SkillOpenAreaMode openArea, std::int32_t count,
                                       std::int32_t power, bool detonate, const std::string& typeHint) = 0;
  // A dish placer; `contentChangeKey` empty keeps the content.
  virtual void CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                Model::AreaModes area, Infos::DishTypes dishType, const std::string& typeHint,
                                const std::string& contentChangeKey, std::int32_t scoreAdd) = 0;
  virtual void CreateFoodPlacers(DudodBoard& board, const std::string& foodKey, std::int32_t count,
                                 OriginPositionTypes from, Model::PlayerSides side, float duration) = 0;
  virtual void CreateDonutPlacers(DudodBoard& board, std::int32_t count, OriginPositionTypes from,
                                  Model::PlayerSides side, float duration) = 0;
  // One popper over the listed cells.
  virtual void CreatePopperPositions(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                     Model::AreaModes area, const std::vector<Int2>& cells, std::int32_t count,
                                     std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                                     bool skipDefend, const std::string& effectKey) = 0;
  virtual void CreatePopperFood(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                Model::AreaModes area, std::int32_t count, std::int32_t power,
                                PopSiblingMode siblingMode, bool doCollect, const std::string& effectKey) = 0;
  virtual void CreatePopperTarget(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                  Model::AreaModes area, bool bossTaunt, std::int32_t count, std::int32_t power,
                                  PopSiblingMode siblingMode, bool doCollect, bool skipDefend,
                                  const std::string& effectKey) = 0;
  virtual void CreatePopperDishContentChange(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                             Model::AreaModes area, PieceCondition condition, std::int32_t count,
                                             const std::string& changeKey, const std::string& sound) = 0;
  virtual void CreatePopperUpgradeAnyObstacle(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                              Model::AreaModes area, std::int32_t count,
                                              const std::string& effectKey) = 0;
  virtual void CreatePopperStickFoodAttack(DudodBoard& board, Model::AreaModes area, std::int32_t count,
                                           std::int32_t power, PopSiblingMode siblingMode,
                                           const std::string& effectName) = 0;
  // The attack flights of a buff and of an attacker piece, after `delay`.
  virtual void CreateBuffAttack(DudodBoard& board, const BoardBuffPtr& buff, float delay) = 0;
  virtual void CreatePieceAttack(DudodBoard& board, DudodPiece& piece, Model::PlayerSides side, float delay) = 0;
};

}  // namespace Vavovi::Game
