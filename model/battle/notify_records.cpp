/*
 * Decides whether a defeat in defence can be avenged and which name is shown for a player.
 */
#include "model/battle/notify_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerReplayData, "Vavovi.Model.PlayerReplayData", nullptr)
VESSA_DEFINE_TYPE(PlayerReplayItem, "Vavovi.Model.PlayerReplayItem", nullptr)
VESSA_DEFINE_TYPE(BattleNotifyItem, "Vavovi.Model.BattleNotifyItem", nullptr)


bool BattleNotifyItem::CanRevenge(Vessa::DateTime now) const {
  if (BattleType != BattleNotifyTypes::Defend || !AttackerWin) return false;
  // The short circuit matters: before a revenge has started, RevengeEndTime is not consulted at
  // all, whatever it holds.
  return !RevengeStarted || now.Ticks() > RevengeEndTime.Ticks();
}

std::string PlayerDisplayName(const Vessa::NullableString& name, std::int64_t playerId) {
  if (!Vessa::IsNullOrEmpty(name)) return *name;
  return playerId == 0 ? "System" : "ID:" + std::to_string(playerId);
}

}  // namespace Vavovi::Model
