#pragma once
// Enumerations of the battle board held by the board, the skills and the quest
// conditions: sides, skill results, damage modes, search areas, pop and make
// intents.
// Written by value name; wire and data files depend on the names and the
// values: never rename or renumber an enumerator.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

enum class PlayerSides : std::int32_t { MySide = 0, DefenderSide = 1 };

enum class BattleSides : std::int32_t { Attack = 0, Defend = 1 };

// The result of checking or casting a pet's skill (CountsAsCast).
enum class SkillStatusCode : std::int32_t {
  None = 0, Success = 1, CanNotUse = 2, InCD = 3, SkillCasting = 4, SkillDisabled = 5, SkillNotExsit = 6,
  NotInIdleState = 7, OtherSkillCasting = 8, AtLeastOneFoodOnStick = 9, ValueNotValid = 10, OpponentNotFound = 11,
  TopPieceCannotBeRainbow = 12, NoDish = 13, NoObstacle = 14, NoEmptyPlace = 15, NoFood = 16, NoButtomRow = 17,
  NoTopRow = 18, NoTarget = 19, NoTargetOnAttackArea = 20, NoMatchedPieceInBoard = 21, NoLastSkill = 22,
  PlaceNotFound = 23, AllPetEnergyMax = 24, StickIsEmpty = 25, BuffIsFull = 26,
};

enum class DamageModes : std::int32_t {
  None = 0, First1 = 1, First2 = 2, First3 = 3, Last1 = 4, Last2 = 5, Last3 = 6, All = 7,
};

enum class AreaModes : std::int32_t {
  All = 0, Attack = 1, AttackAndBesides = 2, AttackThenDefend = 3, Defend = 4, DefendThenTop = 5, AttackThenTop = 6,
};

enum class PopIntent : std::int32_t {
  Any = 0, Normal = 1, Attack = 2, Sibling = 3, MatchInStick = 4, MatchInBoard = 5, Blast = 6, StickTouch = 7,
  Bomb = 8, Replace = 9, Skill = 10,
};

enum class MakeIntent : std::int32_t { Any = 0, Normal = 1, MatchInStick = 2, MatchInBoard = 3, Skill = 4 };

// A cast that counts: Success, or any code above OtherSkillCasting except
// BuffIsFull. Every other code refuses the cast.
constexpr bool CountsAsCast(SkillStatusCode code) {
  return code == SkillStatusCode::Success ||
         (code > SkillStatusCode::OtherSkillCasting && code != SkillStatusCode::BuffIsFull);
}

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::PlayerSides)
VESSA_DECLARE_ENUM(Vavovi::Model::BattleSides)
VESSA_DECLARE_ENUM(Vavovi::Model::SkillStatusCode)
VESSA_DECLARE_ENUM(Vavovi::Model::DamageModes)
VESSA_DECLARE_ENUM(Vavovi::Model::AreaModes)
VESSA_DECLARE_ENUM(Vavovi::Model::PopIntent)
VESSA_DECLARE_ENUM(Vavovi::Model::MakeIntent)
