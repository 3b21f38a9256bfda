/*
 * Fills the Defend table with one builder for each placing kind, keyed by the kind's number, so
 * that a skill can be made from a number alone. Kinds whose class needs no arguments go through
 * the Make template, while kinds that differ only in a constructor flag get a small lambda that
 * fixes it. The builders hold no state, and each call returns a new skill.
 */
#include "game/skills/kinds/dskill_create_bomb_garbage.h"
#include "game/skills/kinds/dskill_create_bubble.h"
#include "game/skills/kinds/dskill_create_bubble_on_dish.h"
#include "game/skills/kinds/dskill_create_dish_bubble.h"
#include "game/skills/kinds/dskill_create_dish_garbage.h"
#include "game/skills/kinds/dskill_create_dish_stone.h"
#include "game/skills/kinds/dskill_create_dish_stone_hot_cross.h"
#include "game/skills/kinds/dskill_create_dish_stone_hot_line.h"
#include "game/skills/kinds/dskill_create_egg.h"
#include "game/skills/kinds/dskill_create_egg_closed_on_dish.h"
#include "game/skills/kinds/dskill_create_garbage.h"
#include "game/skills/kinds/dskill_create_garbage_bottom.h"
#include "game/skills/kinds/dskill_create_garbage_on_dish.h"
#include "game/skills/kinds/dskill_create_ice.h"
#include "game/skills/kinds/dskill_create_robot_red.h"
#include "game/skills/kinds/dskill_create_stone.h"
#include "game/skills/kinds/dskill_create_stone_hot.h"
#include "game/skills/kinds/dskill_create_stone_hot_on_dish.h"
#include "game/skills/kinds/dskill_create_stone_on_dish.h"
#include "game/skills/kinds/dskill_create_stove.h"
#include "game/skills/kinds/dskill_create_tian_gou.h"
#include "game/skills/kinds/dskill_create_vine.h"
#include "game/skills/kinds/dskill_freeze_food.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

namespace {
// Needs a Skill that can be built without arguments. Each instantiation has the same signature, so
// its address fits the table just as the lambdas do.
template <class Skill>
std::shared_ptr<DudodSkill> Make() {
  return std::make_shared<Skill>();
}
}  // namespace

void RegisterDefenderPlacingKinds(SkillKindBuilders&builders) {
  auto &d = builders.Defend;
  d[7] = &Make<DSkill_CreateGarbage>;
  d[8] = &Make<DSkill_CreateGarbageBottom>;
  d[9] = &Make<DSkill_CreateStone>;
  d[10] = &Make<DSkill_CreateStoneHot>;
  d[11] = &Make<DSkill_CreateBubble>;
  // Entries 12 and 27 build the same class. Detonate() tells them apart, false here and true at
  // 27, so swapping the flags still compiles but swaps the two bomb kinds.
  d[12] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateBombGarbage>(false); };
  d[13] = &Make<DSkill_CreateTianGou>;
  d[14] = &Make<DSkill_CreateDishStone>;
  d[15] = &Make<DSkill_CreateDishGarbage>;
  d[16] = &Make<DSkill_CreateDishStoneHotLine>;
  d[17] = &Make<DSkill_CreateDishStoneHotCross>;
  d[18] = &Make<DSkill_CreateDishBubble>;
  d[19] = &Make<DSkill_CreateEggClosedOnDish>;
  d[20] = &Make<DSkill_CreateStoneOnDish>;
  d[21] = &Make<DSkill_CreateGarbageOnDish>;
  d[22] = &Make<DSkill_CreateBubbleOnDish>;
  d[23] = &Make<DSkill_CreateStoneHotOnDish>;
  d[24] = &Make<DSkill_CreateStove>;
  d[25] = &Make<DSkill_CreateIce>;
  d[26] = &Make<DSkill_CreateRobotRed>;
  d[27] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateBombGarbage>(true); };
  d[28] = &Make<DSkill_CreateVine>;
  d[29] = &Make<DSkill_FreezeFood>;
  // Opened() reports this flag: 46 gives false and 47 gives true. Numbers 30 to 45 are not set by
  // this function.
  d[46] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateEgg>(false); };
  d[47] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<DSkill_CreateEgg>(true); };
}

}  // namespace Vavovi::Game
