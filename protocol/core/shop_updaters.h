/*
 * Receives the server's records of these domains, split by what a record does to client data. A
 * push gets an updater class of its own, whose Apply in the .cpp passes the record or its fields
 * to the shared data cache; a result is an alias of EmptyProtocolUpdater and has no Apply there.
 * ShopUpdaters gathers both kinds into one list.
 */
#pragma once
// Updaters of daily tasks, mail, the shop, store purchases, promotions and
// the daily rewards.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using ClaimDailyTaskRewardResultUpdater = EmptyProtocolUpdater<ClaimDailyTaskRewardResult>;
// The name is the record's plus Updater: DailyTaskNotify gives DailyTaskNotifyUpdater. Each class
// declared this way needs its Apply defined in the .cpp.
VAVOVI_PROTOCOL_UPDATER(DailyTaskNotify)
VAVOVI_PROTOCOL_UPDATER(DailyTaskClearNotify)
using RefreshAchievementResultUpdater = EmptyProtocolUpdater<RefreshAchievementResult>;
using ReadMailResultUpdater = EmptyProtocolUpdater<ReadMailResult>;
using ClaimMailRewardResultUpdater = EmptyProtocolUpdater<ClaimMailRewardResult>;
using ShopBuyCardResultUpdater = EmptyProtocolUpdater<ShopBuyCardResult>;
using ShopBuyStrengthenResultUpdater = EmptyProtocolUpdater<ShopBuyStrengthenResult>;
using ShopClearStrengthenCDResultUpdater = EmptyProtocolUpdater<ShopClearStrengthenCDResult>;
using ShopOpenChestResultUpdater = EmptyProtocolUpdater<ShopOpenChestResult>;
// The three shop pushes hand the cache the whole record, not its index and item apart.
VAVOVI_PROTOCOL_UPDATER(ShopCardItemNotify)
VAVOVI_PROTOCOL_UPDATER(ShopCardStrengthNotify)
VAVOVI_PROTOCOL_UPDATER(ShopChestNotify)
using PurchaseInAppProductResultUpdater = EmptyProtocolUpdater<PurchaseInAppProductResult>;
using RestoreInAppProductResultUpdater = EmptyProtocolUpdater<RestoreInAppProductResult>;
// Only the record's Promotion reaches the cache.
VAVOVI_PROTOCOL_UPDATER(PromotionNotify)
using ClaimDailyAdsRewardResultUpdater = EmptyProtocolUpdater<ClaimDailyAdsRewardResult>;
using ClaimDailySignRewardResultUpdater = EmptyProtocolUpdater<ClaimDailySignRewardResult>;
using DailyResetTimeResultUpdater = EmptyProtocolUpdater<DailyResetTimeResult>;

}  // namespace Vavovi::Protocol
