#pragma once
// What the board's pops, blasts and stick call of the two sides' pet and
// buff lists, and of the popper and placer factories. Both live above the
// board (game/skills, game/pieces): they implement these interfaces and the
// board view hands them to the board. A board without them skips the calls,
// which is how a bare board in a tool or a benchmark runs. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "game/board/pop_modes.h"
#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"
#include "model/pets/fwd.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

struct Int2;

// The pet list and the buff list of each side (DudodPetList and
// DudodBuffList), as far as the board calls them.
class IBoardSides {
public:
  virtual ~IBoardSides() = default;
  // Energy of a popped favourite food for the side's pets; true when some was given.
  virtual bool AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                                   DudodPiece* except, float duration) = 0;
  // `count` energy to every in-board pet of the side, flying from `position`.
  virtual void AniFillEnergyAll(Model::PlayerSides side, Engine::Vector3 position, std::int32_t count,
                                float duration) = 0;
  virtual bool AniFillEnergyBall(Model::PlayerSides side, OriginPositionTypes from, std::int32_t count,
                                 float duration) = 0;
  // False when no pet could be drawn.
  virtual bool FillExtraPets(Model::PlayerSides side, std::int32_t count) = 0;
  virtual void CreateShield(Model::PlayerSides side, OriginPositionTypes from, std::int32_t hp, bool addMode) = 0;
  // The buff list's origin of the ability; None when no buff carries it.
  virtual OriginPositionTypes FindBuffPosition(Model::PlayerSides side, Model::AttackAbilities ability,
                                               bool highlight) = 0;
  // The pet list's origin of the ability; None when no pet card has it.
  virtual OriginPositionTypes FindPetPosition(Model::PlayerSides side, Model::AttackAbilities ability) = 0;
  // One Hp off the player's buff that carries the ability.
  virtual void HandleReduceBuffHp(Model::AttackAbilities ability) = 0;
  // One Hp off the side's buff made by the pet of that item.
  virtual void HandleReduceBuffHpOfPet(Model::PlayerSides side, const Model::PlayerPetItem& petItem) = 0;
};

// The popper and placer factories the board calls (the
// PopperExtension and PlacerExtensions). Each builds its action and queues it
// on the board; the arguments are the factories' own.
class IBoardPieceActions {
public:
  virtual ~IBoardPieceActions() = default;
  using PieceCondition = std::function<bool(const DudodPiece&)>;

  virtual void CreatePopperPosition(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Int2 cell,
                                    std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                                    bool skipDefend, const std::string& effectKey) = 0;
  virtual void CreatePopper(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                            Model::AreaModes areaMode, PieceCondition condition, std::int32_t count,
                            std::int32_t power, PopSiblingMode siblingMode, bool doCollect, bool skipDefend,
                            const std::string& effectKey) = 0;
  // Waits `seconds`, holding the turn machine.
  virtual void CreatePopperTimer(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                 float seconds) = 0;
  virtual void CreatePopperFoodFloat(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                     Model::AreaModes areaMode, std::int32_t count, const std::string& effectKey) = 0;
  virtual void CreateBuffHeal(DudodBoard& board, Model::PlayerSides side, std::int32_t value, std::int32_t power,
                              bool flag1, bool flag2, float delay) = 0;
  virtual void CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                   Model::AreaModes areaMode, std::int32_t count, const std::string& typeIdHint) = 0;
  virtual void CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                Model::AreaModes areaMode, Infos::DishTypes dishType,
                                const std::string& typeIdHint) = 0;
  // A light-source placer from a board-local position to one cell, queued
  // and started at once.
  virtual void CreateLightSourcePlacer(DudodBoard& board, Engine::Vector3 originLocal, Int2 cell,
                                       Model::PlayerSides side, std::int32_t count) = 0;
  virtual void CreatePlacerGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                   Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                   Model::PieceFindOptions option, std::int32_t stack, float delay) = 0;
};

}  // namespace Vavovi::Game
