#include "protocol/core/shop_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Protocol {

UpdaterList ShopUpdaters() {
  return MakeUpdaters<ClaimDailyTaskRewardResultUpdater, DailyTaskNotifyUpdater, DailyTaskClearNotifyUpdater,
                      RefreshAchievementResultUpdater, ReadMailResultUpdater, ClaimMailRewardResultUpdater,
                      ShopBuyCardResultUpdater, ShopBuyStrengthenResultUpdater, ShopClearStrengthenCDResultUpdater,
                      ShopOpenChestResultUpdater, ShopCardItemNotifyUpdater, ShopCardStrengthNotifyUpdater,
                      ShopChestNotifyUpdater, PurchaseInAppProductResultUpdater, RestoreInAppProductResultUpdater,
                      PromotionNotifyUpdater, ClaimDailyAdsRewardResultUpdater, ClaimDailySignRewardResultUpdater,
                      DailyResetTimeResultUpdater>();
}

// A push without an item changes nothing. The cache refuses, with a
// warning, a slot index below 0 or past its bound, here and in the shop
// lists below.
void DailyTaskNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<DailyTaskNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateDailyTask(record->Index, record->Item);
}

// The received record is not used: the cache raises its shared empty one.
void DailyTaskClearNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                        const std::shared_ptr<DailyTaskClearNotify>& /*record*/) {
  VavoviClientGlobal::DataCache()->ClearDailyTask();
}

// The buying and strengthening windows read the shop lists back in their
// result continuations: the server pushes these ahead of the results.
void ShopCardItemNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                      const std::shared_ptr<ShopCardItemNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateShopCardItem(record);
}

void ShopCardStrengthNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<ShopCardStrengthNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateShopCardStrengthen(record);
}

void ShopChestNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<ShopChestNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateShopChest(record);
}

// One promotion per product name (ordinal): the pushed one, last. A push
// without a promotion or its product name changes nothing.
void PromotionNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<PromotionNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdatePromotion(record->Promotion);
}

}  // namespace Vavovi::Protocol
