/*
 * Defines the runtime type of each record declared in the header under its full type name; fields
 * and link getter stay in the header, where templates need them.
 */
#include "model/player/profile_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerPublicInfo, "Vavovi.Model.PlayerPublicInfo", nullptr)
VESSA_DEFINE_TYPE(NpcData, "Vavovi.Model.NpcData", nullptr)
VESSA_DEFINE_TYPE(PlayerIdentityData, "Vavovi.Model.PlayerIdentityData", nullptr)
VESSA_DEFINE_TYPE(InvitationCodeData, "Vavovi.Model.InvitationCodeData", nullptr)
VESSA_DEFINE_TYPE(ReplayRecordData, "Vavovi.Model.ReplayRecordData", nullptr)
VESSA_DEFINE_TYPE(PlayerNotifyData, "Vavovi.Model.PlayerNotifyData", nullptr)

}  // namespace Vavovi::Model
