#include "protocol/core/player_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_PLAYER_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList PlayerUpdaters() { return {DUDOD_PLAYER_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// The pushed Increment is not used: the cache reports the difference it
// applied, after clamping and the vitality cap.
void CurrencyUpdateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                        const std::shared_ptr<CurrencyUpdateNotify>& record) {
  cache.UpdateCurrency(record->CurrencyType, record->Value, record->Intent);
}

// As above, the pushed Increment is not used.
void InventoryUpdateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                         const std::shared_ptr<InventoryUpdateNotify>& record) {
  cache.UpdateInventoryItem(record->Item, record->Count);
}

void GoldCatStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                      const std::shared_ptr<GoldCatStateNotify>& record) {
  cache.UpdateGoldCatState(record);
}

void RingCatStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                      const std::shared_ptr<RingCatStateNotify>& record) {
  cache.UpdateRingCatState(record);
}

void ProtectionCatStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                            const std::shared_ptr<ProtectionCatStateNotify>& record) {
  cache.UpdateProtectionCatState(record);
}

// The level never goes down; the event carries the pushed level all the same.
void CharacterLevelUpNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                          const std::shared_ptr<CharacterLevelUpNotify>& record) {
  cache.UpdateCharacterLevel(record->CharacterLevel);
}

void OpenGameSystemNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                        const std::shared_ptr<OpenGameSystemNotify>& record) {
  cache.AddOpenedGameSystem(record);
}

// Raises the cache's event only; the defence itself is not stored.
void DefenseUpdateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                       const std::shared_ptr<DefenseUpdateNotify>& record) {
  cache.UpdateDefense(record);
}

void AverageDefendTowerCountNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                                 const std::shared_ptr<AverageDefendTowerCountNotify>& record) {
  cache.UpdateAverageDefendTowerCount(record);
}

}  // namespace Vavovi::Protocol
