/*
 * Fills the attack table with builders for the absorb, pickup and heal skills, keyed by the number
 * of the skill type; a builder makes a new skill at each call.
 */
#include "game/skills/kinds/askill_absorb_all_food_to_energy.h"
#include "game/skills/kinds/askill_absorb_same_food.h"
#include "game/skills/kinds/askill_add_hp.h"
#include "game/skills/kinds/askill_pickup_food_for_energy.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterAbsorbKinds(SkillKindBuilders&builders) {
  using Skill = std::shared_ptr<DudodSkill>;
  builders.Attack[3] = []() -> Skill { return std::make_shared<ASkill_PickupFoodForEnergy>(); };
  builders.Attack[62] = []() -> Skill { return std::make_shared<ASkill_AbsorbSameFood>(); };
  builders.Attack[63] = []() -> Skill { return std::make_shared<ASkill_AbsorbAllFoodToEnergy>(true); };
  // The flags are the maximum limit and the holy shield; 65 differs from 64 only in the second.
  builders.Attack[64] = []() -> Skill { return std::make_shared<ASkill_AddHp>(false, false); };
  builders.Attack[65] = []() -> Skill { return std::make_shared<ASkill_AddHp>(false, true); };
}

}  // namespace Vavovi::Game
