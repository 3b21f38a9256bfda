#pragma once
// Updaters of the player-versus-player battles: the current match, its
// refresh price, the battle notifications and their revenge marks, and the
// battle protection.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using RefreshBattleResultUpdater = EmptyProtocolUpdater<RefreshBattleResult>;
using RefreshRevengeResultUpdater = EmptyProtocolUpdater<RefreshRevengeResult>;
using StartBattleResultUpdater = EmptyProtocolUpdater<StartBattleResult>;
using CancelBattleResultUpdater = EmptyProtocolUpdater<CancelBattleResult>;
using GetBattleBriefResultUpdater = EmptyProtocolUpdater<GetBattleBriefResult>;
VAVOVI_PROTOCOL_UPDATER(FinishBattleResult)
using SetupDefenseTowerResultUpdater = EmptyProtocolUpdater<SetupDefenseTowerResult>;
using GetBattleReplayResultUpdater = EmptyProtocolUpdater<GetBattleReplayResult>;
VAVOVI_PROTOCOL_UPDATER(RefreshBattleNotify)
VAVOVI_PROTOCOL_UPDATER(RefreshBattlePriceNotify)
VAVOVI_PROTOCOL_UPDATER(BattleNotify)
using PreloginBattleStateNotifyUpdater = EmptyProtocolUpdater<PreloginBattleStateNotify>;
VAVOVI_PROTOCOL_UPDATER(RevengeStateNotify)
VAVOVI_PROTOCOL_UPDATER(BattleProtectEndTimeNotify)

}  // namespace Vavovi::Protocol
