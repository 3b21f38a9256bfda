/*
 * Registers attack kind 58, whose builder makes a new ASkill_StickFoodBack, without arguments, on
 * each call.
 */
#include "game/skills/kinds/askill_stick_food_back.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterStickFoodBackKind(SkillKindBuilders&builders) {
  builders.Attack[58] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_StickFoodBack>(); };
}

}  // namespace Vavovi::Game
