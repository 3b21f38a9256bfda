#include "protocol/core/battle_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_BATTLE_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList BattleUpdaters() { return {DUDOD_BATTLE_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// As for a finished level: the version replaces the stored one whatever it
// holds.
void FinishBattleResultUpdater::Apply(Storage::ClientGameDataCache& cache,
                                      const std::shared_ptr<FinishBattleResult>& record) {
  cache.GameResVersion = record->GameResVersion;
}

// The match requests' continuations set the battle up from the cached match:
// the server pushes it ahead of their results. No match clears it.
void RefreshBattleNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                       const std::shared_ptr<RefreshBattleNotify>& record) {
  cache.UpdateBattleMatch(record);
}

void RefreshBattlePriceNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                            const std::shared_ptr<RefreshBattlePriceNotify>& record) {
  cache.UpdateRefreshBattleTimes(record);
}

// The newest notifications stay; a push without one is refused by the cache.
void BattleNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<BattleNotify>& record) {
  cache.AddBattleNotify(record->Notify);
}

void RevengeStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                      const std::shared_ptr<RevengeStateNotify>& record) {
  cache.UpdateRevengeState(record);
}

void BattleProtectEndTimeNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                              const std::shared_ptr<BattleProtectEndTimeNotify>& record) {
  cache.UpdateProtectionEndTime(record);
}

}  // namespace Vavovi::Protocol
