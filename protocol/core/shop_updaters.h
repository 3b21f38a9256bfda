#pragma once
// Updaters of daily tasks, mail, the shop, store purchases, promotions and
// the daily rewards.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/task_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_SHOP_UPDATERS(Empty, Cache) \
  Empty(ClaimDailyTaskRewardResult)       \
  Cache(DailyTaskNotify)                  \
  Cache(DailyTaskClearNotify)             \
  Empty(RefreshAchievementResult)         \
  Empty(ReadMailResult)                   \
  Empty(ClaimMailRewardResult)            \
  Empty(ShopBuyCardResult)                \
  Empty(ShopBuyStrengthenResult)          \
  Empty(ShopClearStrengthenCDResult)      \
  Empty(ShopOpenChestResult)              \
  Cache(ShopCardItemNotify)               \
  Cache(ShopCardStrengthNotify)           \
  Cache(ShopChestNotify)                  \
  Empty(PurchaseInAppProductResult)       \
  Empty(RestoreInAppProductResult)        \
  Cache(PromotionNotify)                  \
  Empty(ClaimDailyAdsRewardResult)        \
  Empty(ClaimDailySignRewardResult)       \
  Empty(DailyResetTimeResult)

namespace Vavovi::Protocol {

DUDOD_SHOP_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
