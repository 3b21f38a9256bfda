#include "model/battle/notify_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerReplayData, "Vavovi.Model.PlayerReplayData", nullptr)
VESSA_DEFINE_TYPE(PlayerReplayItem, "Vavovi.Model.PlayerReplayItem", nullptr)
VESSA_DEFINE_TYPE(BattleNotifyItem, "Vavovi.Model.BattleNotifyItem", nullptr)

}  // namespace Vavovi::Model
