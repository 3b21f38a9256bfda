/*
 * Ties each record declared in the matching header to its dotted type name, one VESSA_DEFINE_TYPE
 * for each VESSA_DECLARE_TYPE. A record added to the header needs its own line here, inside the
 * same namespace.
 */
#include "model/player/state_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(CharacterAbilityInfo, "Vavovi.Model.CharacterAbilityInfo", nullptr)
VESSA_DEFINE_TYPE(ChestState, "Vavovi.Model.ChestState", nullptr)
VESSA_DEFINE_TYPE(ProtectionCatState, "Vavovi.Model.ProtectionCatState", nullptr)
VESSA_DEFINE_TYPE(MagicItemState, "Vavovi.Model.MagicItemState", nullptr)
VESSA_DEFINE_TYPE(KeyValueItem, "Vavovi.Model.KeyValueItem", nullptr)
VESSA_DEFINE_TYPE(CardSupplyNotifyItem, "Vavovi.Model.CardSupplyNotifyItem", nullptr)
VESSA_DEFINE_TYPE(ChargeState, "Vavovi.Model.ChargeState", nullptr)
VESSA_DEFINE_TYPE(OfflineRewardData, "Vavovi.Model.OfflineRewardData", nullptr)

}  // namespace Vavovi::Model
