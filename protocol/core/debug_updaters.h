#pragma once
// Updaters of the developer requests and the client error report: their
// results are acknowledgements and change nothing in the client.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/debug_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using DebugAddHotpotResultUpdater = EmptyProtocolUpdater<DebugAddHotpotResult>;
using DebugAddBattleNotifyResultUpdater = EmptyProtocolUpdater<DebugAddBattleNotifyResult>;
using DebugSetCurrencyResultUpdater = EmptyProtocolUpdater<DebugSetCurrencyResult>;
using DebugClientErrorResultUpdater = EmptyProtocolUpdater<DebugClientErrorResult>;

}  // namespace Vavovi::Protocol
