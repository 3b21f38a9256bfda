#include "protocol/core/cooking_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_COOKING_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList CookingUpdaters() { return {DUDOD_COOKING_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// The slots reach the cache only through these pushes, which store the
// pushed slot itself. The cache refuses, with a warning, an index below 0
// or past its bound and a push without a slot.
void HotpotSlotStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                         const std::shared_ptr<HotpotSlotStateNotify>& record) {
  cache.UpdateHotpotSlot(record);
}

void CookingSlotStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                          const std::shared_ptr<CookingSlotStateNotify>& record) {
  cache.UpdateCookingSlot(record);
}

}  // namespace Vavovi::Protocol
