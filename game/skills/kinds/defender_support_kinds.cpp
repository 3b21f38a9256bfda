/*
 * Fills the defender entries of the skill builder table with factories for support skills.
 * Registration builds no skill; each call of a factory makes a new one behind the common base
 * pointer.
 */
#include "game/skills/kinds/dskill_absorb_all_food_to_energy.h"
#include "game/skills/kinds/dskill_add_hp.h"
#include "game/skills/kinds/dskill_create_buff.h"
#include "game/skills/kinds/dskill_create_weapon.h"
#include "game/skills/kinds/dskill_force_push_food_to_stick.h"
#include "game/skills/kinds/dskill_make_food_small.h"
#include "game/skills/kinds/dskill_pickup_food.h"
#include "game/skills/kinds/dskill_pickup_food_for_energy.h"
#include "game/skills/kinds/dskill_shuffle.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDefenderSupportKinds(SkillKindBuilders&builders) {
  using Skill = std::shared_ptr<DudodSkill>;
  builders.Defend[0] = []() -> Skill { return std::make_shared<DSkill_CreateBuff>(); };
  // Keys 0 and 2 build the same class, so a change to that class reaches both.
  builders.Defend[2] = []() -> Skill { return std::make_shared<DSkill_CreateBuff>(); };
  builders.Defend[3] = []() -> Skill { return std::make_shared<DSkill_CreateWeapon>(); };
  builders.Defend[4] = []() -> Skill { return std::make_shared<DSkill_PickupFoodForEnergy>(); };
  builders.Defend[5] = []() -> Skill { return std::make_shared<DSkill_Shuffle>(); };
  builders.Defend[43] = []() -> Skill { return std::make_shared<DSkill_MakeFoodSmall>(); };
  builders.Defend[44] = []() -> Skill { return std::make_shared<DSkill_ForcePushFoodToStick>(); };
  builders.Defend[45] = []() -> Skill { return std::make_shared<DSkill_PickupFood>(); };
  // The flags are the max limit and the holy shield: 57 only heals, 58 also grants the shield.
  builders.Defend[57] = []() -> Skill { return std::make_shared<DSkill_AddHp>(false, false); };
  builders.Defend[58] = []() -> Skill { return std::make_shared<DSkill_AddHp>(false, true); };
  // With true the skill takes at most its value in foods; with false it takes every one.
  builders.Defend[59] = []() -> Skill { return std::make_shared<DSkill_AbsorbAllFoodToEnergy>(true); };
}

}  // namespace Vavovi::Game
