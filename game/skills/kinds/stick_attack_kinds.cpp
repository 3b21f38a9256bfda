/*
 * Fills four slots of the attack builders, 46, 47, 59 and 60, so that two skill classes each serve
 * two kinds: one constructor flag tells the pair apart, and each builder call makes a new skill.
 */
#include "game/skills/kinds/askill_pop_stick_first_and_board.h"
#include "game/skills/kinds/askill_stick_food_attack.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterStickAttackKinds(SkillKindBuilders&builders) {
  builders.Attack[46] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_PopStickFirstAndBoard>(false);
  };
  builders.Attack[47] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_PopStickFirstAndBoard>(true);
  };
  builders.Attack[59] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_StickFoodAttack>(false);
  };
  builders.Attack[60] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_StickFoodAttack>(true);
  };
}

}  // namespace Vavovi::Game
