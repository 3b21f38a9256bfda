/*
 * Fills entry 1 and entries 48 to 56 of the defend builder table with factories for the kinds that
 * act on dishes. Each call makes a new skill, and the table position is the numeric defend skill
 * type, so moving an entry changes which skill a type gives.
 */
#include "game/skills/kinds/dskill_blast.h"
#include "game/skills/kinds/dskill_blast_all_bubble.h"
#include "game/skills/kinds/dskill_dish_to_bottom.h"
#include "game/skills/kinds/dskill_down_grade_dish.h"
#include "game/skills/kinds/dskill_remove_cross_dish.h"
#include "game/skills/kinds/dskill_remove_dish.h"
#include "game/skills/kinds/dskill_remove_line_dish.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterDefenderDishKinds(SkillKindBuilders&builders) {
  auto &d = builders.Defend;
  d[1] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_Blast>(); };
  d[48] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_DishToBottom>(); };
  // The argument becomes the skill's All flag. With false the skill takes at most as many dishes
  // as its value; with true it takes every matching dish and accepts value 0. Entries 52 to 54
  // repeat the classes of 49 to 51 in the same order with the flag set, so each "all" form sits
  // three places after its limited one.
  d[49] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_RemoveDish>(false); };
  d[50] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_RemoveLineDish>(false); };
  d[51] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_RemoveCrossDish>(false); };
  d[52] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_RemoveDish>(true); };
  d[53] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_RemoveLineDish>(true); };
  d[54] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_RemoveCrossDish>(true); };
  d[55] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_DownGradeDish>(); };
  d[56] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_BlastAllBubble>(); };
}

}  // namespace Vavovi::Game
