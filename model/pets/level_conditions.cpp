/*
 * Gives the level condition kinds and the condition-with-reward record their runtime type entries,
 * and tells whether such a record carries a real condition. The kinds all hang under
 * LevelCondition, as they do in C++, so a field typed as the base can hold one of them and still
 * know which it is. HasCondition relies on the same hierarchy, but through the C++ dynamic type
 * rather than these entries.
 */
#include "model/pets/level_conditions.h"

namespace Vavovi::Model {

// The last argument is the parent type: null for the base, the base's StaticType() for a kind. A
// new kind needs its own line here, with the same parent as its C++ base.
VESSA_DEFINE_ABSTRACT_TYPE(LevelCondition, "Vavovi.Model.LevelCondition", nullptr)
VESSA_DEFINE_TYPE(LvCondition_Empty, "Vavovi.Model.LvCondition_Empty", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_SystemOpen, "Vavovi.Model.LvCondition_SystemOpen", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_CharacterLevel, "Vavovi.Model.LvCondition_CharacterLevel", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_RankValue, "Vavovi.Model.LvCondition_RankValue", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_RankLevel, "Vavovi.Model.LvCondition_RankLevel", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesHotpotObtain, "Vavovi.Model.LvCondition_TimesHotpotObtain", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesHotpotGrab, "Vavovi.Model.LvCondition_TimesHotpotGrab", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesHotpotCook, "Vavovi.Model.LvCondition_TimesHotpotCook", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesBigHotpotObtain, "Vavovi.Model.LvCondition_TimesBigHotpotObtain", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesBigHotpotGrab, "Vavovi.Model.LvCondition_TimesBigHotpotGrab", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesBattle, "Vavovi.Model.LvCondition_TimesBattle", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesBattleWin, "Vavovi.Model.LvCondition_TimesBattleWin", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_TimesBattleWinStar3, "Vavovi.Model.LvCondition_TimesBattleWinStar3", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetObtain, "Vavovi.Model.LvCondition_PetObtain", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetLevelReach, "Vavovi.Model.LvCondition_PetLevelReach", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetsObtain, "Vavovi.Model.LvCondition_PetsObtain", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetsRareObtain, "Vavovi.Model.LvCondition_PetsRareObtain", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetsEpicObtain, "Vavovi.Model.LvCondition_PetsEpicObtain", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetsLegendObtain, "Vavovi.Model.LvCondition_PetsLegendObtain", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetsMaxLevel, "Vavovi.Model.LvCondition_PetsMaxLevel", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LvCondition_PetsEquip, "Vavovi.Model.LvCondition_PetsEquip", &LevelCondition::StaticType())
VESSA_DEFINE_TYPE(LevelConditionInfo, "Vavovi.Model.LevelConditionInfo", nullptr)


bool LevelConditionInfo::HasCondition() const {
  // The cast gives a non-null pointer only when the object is an LvCondition_Empty, so null and
  // the empty kind both yield false. An LvCondition_TimesBattle yields true even with Times 0: the
  // condition is not evaluated here, only its presence.
  return Condition != nullptr && dynamic_cast<const LvCondition_Empty*>(Condition.get()) == nullptr;
}

}  // namespace Vavovi::Model
