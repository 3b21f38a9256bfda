/*
 * Fills four attack slots of the builder table with factories, each call of which returns a new
 * skill object.
 */
#include <memory>

#include "game/skills/kinds/askill_pop3x3.h"
#include "game/skills/kinds/askill_pop_side_target.h"
#include "game/skills/kinds/askill_pop_top_row.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterPopShapeKinds(SkillKindBuilders& builders) {
  using Ptr = std::shared_ptr<DudodSkill>;
  // Slots 30 and 31 share a class; with true, the centre row is 1 or 2 instead of 1 to 5.
  builders.Attack[30] = []() -> Ptr { return std::make_shared<ASkill_Pop3x3>(false); };
  builders.Attack[31] = []() -> Ptr { return std::make_shared<ASkill_Pop3x3>(true); };
  builders.Attack[45] = []() -> Ptr { return std::make_shared<ASkill_PopSideTarget>(); };
  builders.Attack[53] = []() -> Ptr { return std::make_shared<ASkill_PopTopRow>(); };
}

}  // namespace Vavovi::Game
