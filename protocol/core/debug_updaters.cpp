/*
 * Builds the debug domain's updater list, whose order must match the protocol's received list.
 */
#include "protocol/core/debug_updaters.h"

namespace Vavovi::Protocol {

UpdaterList DebugUpdaters() {
  return MakeUpdaters<DebugAddHotpotResultUpdater, DebugAddBattleNotifyResultUpdater, DebugSetCurrencyResultUpdater,
                      DebugClientErrorResultUpdater>();
}

}  // namespace Vavovi::Protocol
