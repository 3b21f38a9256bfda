#pragma once
// Updaters of hotpot cooking: the hotpot and stove slots.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/cooking_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_COOKING_UPDATERS(Empty, Cache) \
  Empty(StartCookingResult)                  \
  Empty(ProtectCookingSlotResult)            \
  Empty(GetCookingRewardResult)              \
  Empty(ClearLostHotpotResult)               \
  Cache(HotpotSlotStateNotify)               \
  Cache(CookingSlotStateNotify)

namespace Vavovi::Protocol {

DUDOD_COOKING_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
