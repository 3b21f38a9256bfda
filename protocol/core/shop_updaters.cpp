#include "protocol/core/shop_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_SHOP_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList ShopUpdaters() { return {DUDOD_SHOP_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// A push without an item changes nothing. The cache refuses, with a
// warning, a slot index below 0 or past its bound, here and in the shop
// lists below.
void DailyTaskNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                   const std::shared_ptr<DailyTaskNotify>& record) {
  cache.UpdateDailyTask(record->Index, record->Item);
}

// The received record is not used: the cache raises its shared empty one.
void DailyTaskClearNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                        const std::shared_ptr<DailyTaskClearNotify>& /*record*/) {
  cache.ClearDailyTask();
}

// The buying and strengthening windows read the shop lists back in their
// result continuations: the server pushes these ahead of the results.
void ShopCardItemNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                      const std::shared_ptr<ShopCardItemNotify>& record) {
  cache.UpdateShopCardItem(record);
}

void ShopCardStrengthNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                          const std::shared_ptr<ShopCardStrengthNotify>& record) {
  cache.UpdateShopCardStrengthen(record);
}

void ShopChestNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<ShopChestNotify>& record) {
  cache.UpdateShopChest(record);
}

// One promotion per product name (ordinal): the pushed one, last. A push
// without a promotion or its product name changes nothing.
void PromotionNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<PromotionNotify>& record) {
  cache.UpdatePromotion(record->Promotion);
}

}  // namespace Vavovi::Protocol
