/*
 * Fills entries 0, 1, 2 and 19 of the attack builder table with factories for skill kinds. Values
 * 0 and 1 build the same class, and each call returns a new, separately owned skill object.
 */
#include "game/skills/kinds/askill_clear_stick.h"
#include "game/skills/kinds/askill_create_buff.h"
#include "game/skills/kinds/askill_create_weapon.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterBuffStickKinds(SkillKindBuilders&builders) {
  using Skill = std::shared_ptr<DudodSkill>;
  builders.Attack[0] = []() -> Skill { return std::make_shared<ASkill_CreateBuff>(); };
  builders.Attack[1] = []() -> Skill { return std::make_shared<ASkill_CreateBuff>(); };
  builders.Attack[2] = []() -> Skill { return std::make_shared<ASkill_CreateWeapon>(); };
  builders.Attack[19] = []() -> Skill { return std::make_shared<ASkill_ClearStick>(); };
}

}  // namespace Vavovi::Game
