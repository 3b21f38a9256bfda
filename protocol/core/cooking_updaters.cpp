#include "protocol/core/cooking_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/cooking_messages.h"

namespace Vavovi::Protocol {

UpdaterList CookingUpdaters() {
  return MakeUpdaters<StartCookingResultUpdater, ProtectCookingSlotResultUpdater, GetCookingRewardResultUpdater,
                      ClearLostHotpotResultUpdater, HotpotSlotStateNotifyUpdater, CookingSlotStateNotifyUpdater>();
}

// The slots reach the cache only through these pushes, which store the
// pushed slot itself. The cache refuses, with a warning, an index below 0
// or past its bound and a push without a slot.
void HotpotSlotStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                         const std::shared_ptr<HotpotSlotStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateHotpotSlot(record);
}

void CookingSlotStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<CookingSlotStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateCookingSlot(record);
}

}  // namespace Vavovi::Protocol
