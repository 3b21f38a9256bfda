/*
 * Fills slots of the attack table with builders for the skills that pop chosen cells. The slot
 * number is the numeric value of the attack skill type, so SkillManager::CreateSkill with value 33
 * yields an ASkill_PopFood. A builder captures nothing and makes a new skill on each call, so two
 * skills of one kind never share an instance.
 */
#include <memory>

#include "game/skills/kinds/askill_pop_bottom_row.h"
#include "game/skills/kinds/askill_pop_food.h"
#include "game/skills/kinds/askill_pop_food_beside_target.h"
#include "game/skills/kinds/askill_pop_food_expand_area.h"
#include "game/skills/kinds/askill_pop_food_expand_area3x3.h"
#include "game/skills/kinds/askill_pop_food_expand_area_cross.h"
#include "game/skills/kinds/askill_pop_food_on_defend_area.h"
#include "game/skills/kinds/askill_pop_food_on_defend_area_up.h"
#include "game/skills/kinds/askill_pop_garbage_and_down_target.h"
#include "game/skills/kinds/askill_pop_obstacle.h"
#include "game/skills/kinds/askill_pop_target.h"
#include "game/skills/kinds/askill_pop_target_buttom_up.h"
#include "game/skills/kinds/askill_pop_target_on_defend_area.h"
#include "game/skills/kinds/askill_pop_thick.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterPopPositionKinds(SkillKindBuilders& builders) {
  using Ptr = std::shared_ptr<DudodSkill>;
  builders.Attack[32] = []() -> Ptr { return std::make_shared<ASkill_PopBottomRow>(); };
  builders.Attack[33] = []() -> Ptr { return std::make_shared<ASkill_PopFood>(); };
  builders.Attack[34] = []() -> Ptr { return std::make_shared<ASkill_PopFoodBesideTarget>(); };
  // Slots 35 to 38 are filled by RegisterPopLineKinds; assigning one here too would let the later
  // registration win.
  builders.Attack[40] = []() -> Ptr { return std::make_shared<ASkill_PopFoodOnDefendArea>(); };
  builders.Attack[41] = []() -> Ptr { return std::make_shared<ASkill_PopFoodOnDefendAreaUp>(); };
  builders.Attack[42] = []() -> Ptr { return std::make_shared<ASkill_PopFoodExpandArea>(); };
  // For 43 and 44 the value counts centres, not cells: with value 1 and a centre at (1, 7), the
  // block covers the six cells inside the grid.
  builders.Attack[43] = []() -> Ptr { return std::make_shared<ASkill_PopFoodExpandAreaCross>(); };
  builders.Attack[44] = []() -> Ptr { return std::make_shared<ASkill_PopFoodExpandArea3x3>(); };
  builders.Attack[48] = []() -> Ptr { return std::make_shared<ASkill_PopTarget>(); };
  builders.Attack[49] = []() -> Ptr { return std::make_shared<ASkill_PopTargetButtomUp>(); };
  builders.Attack[50] = []() -> Ptr { return std::make_shared<ASkill_PopTargetOnDefendArea>(); };
  // One class serves 51 and 52; the flag is what Blast() returns, and true turns the popped piece
  // into a cross dish.
  builders.Attack[51] = []() -> Ptr { return std::make_shared<ASkill_PopThick>(false); };
  builders.Attack[52] = []() -> Ptr { return std::make_shared<ASkill_PopThick>(true); };
  builders.Attack[54] = []() -> Ptr { return std::make_shared<ASkill_PopObstacle>(); };
  // Reports CanNotUse on a board without an attack area.
  builders.Attack[55] = []() -> Ptr { return std::make_shared<ASkill_PopGarbageAndDownTarget>(); };
}

}  // namespace Vavovi::Game
