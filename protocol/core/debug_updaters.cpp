#include "protocol/core/debug_updaters.h"

namespace Vavovi::Protocol {

DomainUpdaterList DebugUpdaters() { return {DUDOD_DEBUG_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

}  // namespace Vavovi::Protocol
