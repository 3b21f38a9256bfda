#include <memory>

#include "game/skills/kinds/askill_pop_food_line3.h"
#include "game/skills/kinds/askill_pop_food_line3_vert_bottom.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterPopLineKinds(SkillKindBuilders& builders) {
  using Ptr = std::shared_ptr<DudodSkill>;
  builders.Attack[35] = []() -> Ptr { return std::make_shared<ASkill_PopFoodLine3>(LineDirectionTypes::Random); };
  // The kind named Hori pops vertical lines and the kind named Vert horizontal ones.
  builders.Attack[36] = []() -> Ptr { return std::make_shared<ASkill_PopFoodLine3>(LineDirectionTypes::Vertical); };
  builders.Attack[37] = []() -> Ptr { return std::make_shared<ASkill_PopFoodLine3>(LineDirectionTypes::Horizontal); };
  builders.Attack[38] = []() -> Ptr { return std::make_shared<ASkill_PopFoodLine3VertBottom>(); };
}

}  // namespace Vavovi::Game
