#include "protocol/core/custom_data_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"

namespace Vavovi::Protocol {

// The cache absorbs what these records may lack (an empty list, no replay,
// an empty key, a repeated state) and what comes before login, with a log
// line where it ignores a push.

void GetTVReplaysResultUpdater::Apply(Vessa::Networking::NetworkClient&,
                                      const std::shared_ptr<GetTVReplaysResult>& result) {
  VavoviClientGlobal::DataCache()->SetTVReplays(&result->Replays);
}

void GetNewTVReplaysResultUpdater::Apply(Vessa::Networking::NetworkClient&,
                                         const std::shared_ptr<GetNewTVReplaysResult>& result) {
  VavoviClientGlobal::DataCache()->AddTVReplays(result->Replay);
}

void CustomDataNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<CustomDataNotify>& push) {
  VavoviClientGlobal::DataCache()->UpdateCustomData(push->Key, push->Value);
}

void ClientGlobalTriggerNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                             const std::shared_ptr<ClientGlobalTriggerNotify>& push) {
  VavoviClientGlobal::DataCache()->UpdateClientGlobalTriggerEnabled(push->Key, push->Enabled);
}

UpdaterList CustomDataUpdaters() {
  return MakeUpdaters<SetCustomDataResultUpdater, SetClientGlobalTriggerResultUpdater, GetTVReplaysResultUpdater,
                      GetNewTVReplaysResultUpdater, GetPlayerPublicInfoResultUpdater, CustomDataNotifyUpdater,
                      ClientGlobalTriggerNotifyUpdater>();
}

}  // namespace Vavovi::Protocol
