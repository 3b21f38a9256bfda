#pragma once
// The enumerations of the battle and replay records.
// Written by value name; wire and data files depend on the names and the
// values: never rename or renumber an enumerator.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

// The kinds of recorded action; ReplayStep.Action holds the number as a
// byte, not the name. The numbers bind stored replays.
enum class ReplayActionType : std::int32_t {
  StickPierce = 0, Fire = 1, Click = 2, DragStart = 3, DragMove = 4, DragFinish = 5, UseMagicItem1 = 6,
  UseMagicItem2 = 7, UseMagicItem3 = 8, UseMagicItem4 = 9, UseMagicItem5 = 10, Overflow = 11, GarbageTouch = 12,
  StickSkill = 13, PetSkill1 = 14, PetSkill2 = 15, PetSkill3 = 16, PetSkill4 = 17, TimeUp = 18, Undo = 19, End = 20,
  AutoPetSkill1 = 21, AutoPetSkill2 = 22, AutoPetSkill3 = 23, FireAndFinishStep = 24,
};

enum class BattleTypes : std::int32_t { Challenge = 0, Revenge = 1 };

enum class BattlePhase : std::int32_t { None = 0, Assessment = 1, BattleStart = 2, Extra = 3, Bonus = 4 };

enum class BattleNotifyTypes : std::int32_t {
  None = 0, Attack = 1, Defend = 2, RevengeDefend = 3, ResourceIslandAttack = 4, ResourceIslandDefend = 5,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::ReplayActionType)
VESSA_DECLARE_ENUM(Vavovi::Model::BattleTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::BattlePhase)
VESSA_DECLARE_ENUM(Vavovi::Model::BattleNotifyTypes)
