#include "model/pets/skill_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(SkillUpgradeInfo, "Vavovi.Model.SkillUpgradeInfo", nullptr)
VESSA_DEFINE_TYPE(AttackAbilityInfo, "Vavovi.Model.AttackAbilityInfo", nullptr)
VESSA_DEFINE_TYPE(DefendAbilityInfo, "Vavovi.Model.DefendAbilityInfo", nullptr)

}  // namespace Vavovi::Model
