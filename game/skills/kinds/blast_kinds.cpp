/*
 * Registers the builders of the blast skills, indexed by the number of their attack type; each
 * call of a builder makes a new skill.
 */
#include <memory>

#include "game/skills/kinds/askill_blast.h"
#include "game/skills/kinds/askill_blast_all.h"
#include "game/skills/kinds/kind_registry.h"

namespace Vavovi::Game {

void RegisterBlastKinds(SkillKindBuilders&builders) {
  builders.Attack[5] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_Blast>(BlastOptions::Skill, false);
  };
  // The option matches that of 5, so the flag only lowers new dishes to power 1.
  builders.Attack[6] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_Blast>(BlastOptions::Skill, true);
  };
  builders.Attack[9] = []() -> std::shared_ptr<DudodSkill> { return std::make_shared<ASkill_BlastAll>(); };
  builders.Attack[10] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_Blast>(BlastOptions::Skill_Penetration, false);
  };
  builders.Attack[11] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_Blast>(BlastOptions::Skill_FullPenetration, false);
  };
  // Existing dishes blast with full penetration here, new ones with Skill at power 1.
  builders.Attack[12] = []() -> std::shared_ptr<DudodSkill> {
    return std::make_shared<ASkill_Blast>(BlastOptions::Skill_FullPenetration, true);
  };
}

}  // namespace Vavovi::Game
