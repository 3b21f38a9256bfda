/*
 * Puts a builder into the attack table and the defend table, each at the index its own enum gives;
 * every call makes a new Skill_UseLastSkill, so no two casters share one.
 */
#include "game/skills/kinds/kind_registry.h"
#include "game/skills/kinds/skill_use_last_skill.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Game {

void RegisterUseLastSkillKind(SkillKindBuilders& builders) {
  // The one kind both sides share.
  builders.Attack[static_cast<std::size_t>(Model::AttackSkillTypes::UseLastSkill)] =
      []() -> std::shared_ptr<DudodSkill> { return std::make_shared<Skill_UseLastSkill>(); };
  builders.Defend[static_cast<std::size_t>(Model::DefendSkillTypes::UseLastSkill)] =
      []() -> std::shared_ptr<DudodSkill> { return std::make_shared<Skill_UseLastSkill>(); };
}

}  // namespace Vavovi::Game
