/*
 * Fills attack slots 13 and 14 of the builder table with functions that each make a fresh skill,
 * so two casts never share an instance.
 */
#include <memory>

#include "game/skills/kinds/askill_dish_beside_target.h"
#include "game/skills/kinds/askill_dish_to_top.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDishMovingKinds(SkillKindBuilders&builders) {
  builders.Attack[13] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_DishToTop>(); };
  builders.Attack[14] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_DishBesideTarget>(); };
}

}  // namespace Vavovi::Game
