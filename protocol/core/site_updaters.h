/*
 * Connects the server's site, quest, island and adventure records to the client data cache. Each
 * push has an updater class whose Apply in the .cpp hands the whole record to one cache call, and
 * the results are aliases of EmptyProtocolUpdater. SiteUpdaters collects them all for
 * registration.
 */
#pragma once
// Updaters of sites and quests, resource islands and solo adventures.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi::Protocol {

// In registration order.
VAVOVI_PROTOCOL_UPDATER(SiteStatusNotify)
VAVOVI_PROTOCOL_UPDATER(SiteItemNotify)
VAVOVI_PROTOCOL_UPDATER(QuestStatusNotify)
VAVOVI_PROTOCOL_UPDATER(QuestProgressNotify)
using ClaimQuestRewardResultUpdater = EmptyProtocolUpdater<ClaimQuestRewardResult>;
using BuySiteShopItemResultUpdater = EmptyProtocolUpdater<BuySiteShopItemResult>;
// Its Apply replaces one slot by index; the four battle and claim results below are empty
// updaters.
VAVOVI_PROTOCOL_UPDATER(ResourceIslandNotify)
using StartResIslandBattleResultUpdater = EmptyProtocolUpdater<StartResIslandBattleResult>;
using FinishResIslandBattleResultUpdater = EmptyProtocolUpdater<FinishResIslandBattleResult>;
using CancelResIslandBattleResultUpdater = EmptyProtocolUpdater<CancelResIslandBattleResult>;
using ClaimResIslandResultUpdater = EmptyProtocolUpdater<ClaimResIslandResult>;
// Works by slot index too.
VAVOVI_PROTOCOL_UPDATER(SoloAdventureNotify)
using StartSoloAdventureResultUpdater = EmptyProtocolUpdater<StartSoloAdventureResult>;
using FinishSoloAdventureResultUpdater = EmptyProtocolUpdater<FinishSoloAdventureResult>;

}  // namespace Vavovi::Protocol
