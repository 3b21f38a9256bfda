/*
 * Registers the attacker's dish skills as factories. Four of them share one class and differ in
 * the dish type, line or cross, and in whether a donut key is passed.
 */
#include <memory>
#include <optional>

#include "game/rules/game_config_info.h"
#include "game/skills/kinds/askill_create_donut_on_dish.h"
#include "game/skills/kinds/askill_make_dish.h"
#include "game/skills/kinds/askill_upgrade_line_dish.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

namespace {
// Read when the skill is built, as the configuration stands then.
NullableKey DonutPiece() {
  const auto config = Infos::GameConfigInfo::Default();
  // Without a configuration the key is empty, which is what 20 and 21 pass, so 22 then builds the
  // same skill as 20.
  if (!config) return std::nullopt;
  return config->DonutPiece;
}
}  // namespace

void RegisterDishKinds(SkillKindBuilders&builders) {
  using Infos::DishTypes;
  builders.Attack[20] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_MakeDish>(DishTypes::Line, std::nullopt);
  };
  builders.Attack[21] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_MakeDish>(DishTypes::Cross, std::nullopt);
  };
  builders.Attack[22] = []() -> std::shared_ptr<DudodSkill> {
    // DonutPiece() has to be called inside the lambda; called outside, it would fix the key at
    // registration.
    return std::make_shared<ASkill_MakeDish>(DishTypes::Line, DonutPiece());
  };
  builders.Attack[23] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_MakeDish>(DishTypes::Cross, DonutPiece());
  };
  builders.Attack[28] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_CreateDonutOnDish>(); };
  builders.Attack[61] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_UpgradeLineDish>(); };
}

}  // namespace Vavovi::Game
