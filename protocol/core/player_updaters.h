/*
 * Gives each message type of the Vitality domain an updater type: messages that change or announce
 * something in the cache get a class of their own, the rest an alias of the empty updater.
 */
#pragma once
// Updaters of vitality, the cats, currencies, inventory, the character and
// its defence figures.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using VitalityRecoverResultUpdater = EmptyProtocolUpdater<VitalityRecoverResult>;
using GoldCatReceiveResultUpdater = EmptyProtocolUpdater<GoldCatReceiveResult>;
using RingCatReceiveResultUpdater = EmptyProtocolUpdater<RingCatReceiveResult>;
// A type declared through this macro needs its Apply defined in player_updaters.cpp; turning an
// alias into a macro line means adding that definition too.
VAVOVI_PROTOCOL_UPDATER(CurrencyUpdateNotify)
using DiamondActionNotifyUpdater = EmptyProtocolUpdater<DiamondActionNotify>;
VAVOVI_PROTOCOL_UPDATER(InventoryUpdateNotify)
VAVOVI_PROTOCOL_UPDATER(GoldCatStateNotify)
VAVOVI_PROTOCOL_UPDATER(RingCatStateNotify)
VAVOVI_PROTOCOL_UPDATER(ProtectionCatStateNotify)
VAVOVI_PROTOCOL_UPDATER(CharacterLevelUpNotify)
using CharacterRankUpNotifyUpdater = EmptyProtocolUpdater<CharacterRankUpNotify>;
VAVOVI_PROTOCOL_UPDATER(OpenGameSystemNotify)
VAVOVI_PROTOCOL_UPDATER(DefenseUpdateNotify)
VAVOVI_PROTOCOL_UPDATER(AverageDefendTowerCountNotify)

}  // namespace Vavovi::Protocol
