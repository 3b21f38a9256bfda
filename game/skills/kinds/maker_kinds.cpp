/*
 * Fills the attack table of the skill builders, so that each call of an entry makes a fresh skill
 * object. The builders capture nothing; what sets apart the numbers that share a class is fixed
 * here, in the constructor flags.
 */
#include "game/skills/kinds/askill_create_bomb.h"
#include "game/skills/kinds/askill_fill_empty_place.h"
#include "game/skills/kinds/askill_food_floating.h"
#include "game/skills/kinds/askill_make_donut.h"
#include "game/skills/kinds/askill_make_rainbow.h"
#include "game/skills/kinds/askill_make_robot_blue.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterMakerKinds(SkillKindBuilders&builders) {
  using Skill = std::shared_ptr<DudodSkill>;
  builders.Attack[15] = []() -> Skill { return std::make_shared<ASkill_FillEmptyPlace>(); };
  // The flags are upper, then same: 17 floats only foods that match the stick, 18 keeps to the
  // upper half, and 16 asks for neither.
  builders.Attack[16] = []() -> Skill { return std::make_shared<ASkill_FoodFloating>(false, false); };
  builders.Attack[17] = []() -> Skill { return std::make_shared<ASkill_FoodFloating>(false, true); };
  builders.Attack[18] = []() -> Skill { return std::make_shared<ASkill_FoodFloating>(true, false); };
  builders.Attack[24] = []() -> Skill { return std::make_shared<ASkill_MakeRainbow>(); };
  builders.Attack[25] = []() -> Skill { return std::make_shared<ASkill_CreateBomb>(false); };
  builders.Attack[26] = []() -> Skill { return std::make_shared<ASkill_CreateBomb>(true); };
  builders.Attack[27] = []() -> Skill { return std::make_shared<ASkill_MakeDonut>(); };
  builders.Attack[29] = []() -> Skill { return std::make_shared<ASkill_MakeRobotBlue>(); };
}

}  // namespace Vavovi::Game
