/*
 * Defines the type information for the daily task records and their condition kinds, each under
 * its type name.
 */
#include "model/player/daily_tasks.h"

namespace Vavovi::Model {

// The base has no parent and is abstract; the four kinds below name it as theirs. A new kind needs
// its own line here.
VESSA_DEFINE_ABSTRACT_TYPE(DailyTaskCondition, "Vavovi.Model.DailyTaskCondition", nullptr)
VESSA_DEFINE_TYPE(DTCondition_OpenHotpot, "Vavovi.Model.DTCondition_OpenHotpot", &DailyTaskCondition::StaticType())
VESSA_DEFINE_TYPE(DTCondition_LevelUpCard, "Vavovi.Model.DTCondition_LevelUpCard", &DailyTaskCondition::StaticType())
VESSA_DEFINE_TYPE(DTCondition_ClearLevel, "Vavovi.Model.DTCondition_ClearLevel", &DailyTaskCondition::StaticType())
VESSA_DEFINE_TYPE(DTCondition_Challenge, "Vavovi.Model.DTCondition_Challenge", &DailyTaskCondition::StaticType())
VESSA_DEFINE_TYPE(DailyTaskInfo, "Vavovi.Model.DailyTaskInfo", nullptr)
VESSA_DEFINE_TYPE(DailyTaskSlotItem, "Vavovi.Model.DailyTaskSlotItem", nullptr)

}  // namespace Vavovi::Model
