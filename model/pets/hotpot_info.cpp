/*
 * Supplies the out-of-class type definitions for HotpotInfo and CookingSlotItem.
 */
#include "model/pets/hotpot_info.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(HotpotInfo, "Vavovi.Model.HotpotInfo", nullptr)
VESSA_DEFINE_TYPE(CookingSlotItem, "Vavovi.Model.CookingSlotItem", nullptr)

}  // namespace Vavovi::Model
