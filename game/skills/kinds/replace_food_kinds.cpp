/*
 * Fills attack slots 56 and 57 with factories; the replacing skill is built with its flag off, so
 * its pick isn't limited to the upper rows.
 */
#include "game/skills/kinds/askill_replace_same_food.h"
#include "game/skills/kinds/askill_shuffle.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterReplaceFoodKinds(SkillKindBuilders&builders) {
  builders.Attack[56] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_ReplaceSameFood>(false); };
  builders.Attack[57] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_Shuffle>(); };
}

}  // namespace Vavovi::Game
