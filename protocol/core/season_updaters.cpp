#include "protocol/core/season_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_SEASON_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList SeasonUpdaters() { return {DUDOD_SEASON_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// The pushed record itself becomes the cache's season record, a lower level
// or another season's too.
void SeasonDataNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                    const std::shared_ptr<SeasonDataNotify>& record) {
  cache.UpdateSeasonData(record);
}

}  // namespace Vavovi::Protocol
