#include "protocol/core/battle_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/internal/res_version.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi::Protocol {

UpdaterList BattleUpdaters() {
  return MakeUpdaters<RefreshBattleResultUpdater, RefreshRevengeResultUpdater, StartBattleResultUpdater,
                      CancelBattleResultUpdater, GetBattleBriefResultUpdater, FinishBattleResultUpdater,
                      SetupDefenseTowerResultUpdater, GetBattleReplayResultUpdater, RefreshBattleNotifyUpdater,
                      RefreshBattlePriceNotifyUpdater, BattleNotifyUpdater, PreloginBattleStateNotifyUpdater,
                      RevengeStateNotifyUpdater, BattleProtectEndTimeNotifyUpdater>();
}

// As for a finished level: a version replaces the stored one, an absent one
// keeps it.
void FinishBattleResultUpdater::Apply(Vessa::Networking::NetworkClient&,
                                      const std::shared_ptr<FinishBattleResult>& record) {
  Internal::KeepResVersion(*VavoviClientGlobal::DataCache(), record->GameResVersion);
}

// The match requests' continuations set the battle up from the cached match:
// the server pushes it ahead of their results. No match clears it.
void RefreshBattleNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                       const std::shared_ptr<RefreshBattleNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateBattleMatch(record);
}

void RefreshBattlePriceNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                            const std::shared_ptr<RefreshBattlePriceNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateRefreshBattleTimes(record);
}

// The newest notifications stay; a push without one is refused by the cache.
void BattleNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<BattleNotify>& record) {
  VavoviClientGlobal::DataCache()->AddBattleNotify(record->Notify);
}

void RevengeStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                      const std::shared_ptr<RevengeStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateRevengeState(record);
}

void BattleProtectEndTimeNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                              const std::shared_ptr<BattleProtectEndTimeNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateProtectionEndTime(record);
}

}  // namespace Vavovi::Protocol
