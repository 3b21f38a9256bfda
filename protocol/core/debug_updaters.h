#pragma once
// Updaters of the developer requests and the client error report: their
// results are acknowledgements and change nothing in the client.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/debug_messages.h"

// In registration order; Cache would mark the updaters that change the cache.
#define DUDOD_DEBUG_UPDATERS(Empty, Cache) \
  Empty(DebugAddHotpotResult)              \
  Empty(DebugAddBattleNotifyResult)        \
  Empty(DebugSetCurrencyResult)            \
  Empty(DebugClientErrorResult)

namespace Vavovi::Protocol {

DUDOD_DEBUG_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
