/*
 * Holds the out-of-line type definitions that go with the VESSA_DECLARE_TYPE lines of the three
 * defence records.
 */
#include "model/battle/defense_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerDefenseData, "Vavovi.Model.PlayerDefenseData", nullptr)
VESSA_DEFINE_TYPE(PlayerDefenseInfo, "Vavovi.Model.PlayerDefenseInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerDefenseTowerItem, "Vavovi.Model.PlayerDefenseTowerItem", nullptr)

}  // namespace Vavovi::Model
