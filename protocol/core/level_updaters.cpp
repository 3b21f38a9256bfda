#include "protocol/core/level_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/internal/res_version.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Protocol {

UpdaterList LevelUpdaters() {
  return MakeUpdaters<StartLevelResultUpdater, FinishLevelResultUpdater, AdsClaimExLevelRewardResultUpdater,
                      ClaimStoryRewardResultUpdater, LevelAddNotifyUpdater, LevelStateNotifyUpdater,
                      LevelPlayingStateNotifyUpdater, StoryRewardUpdateNotifyUpdater,
                      StartBlackIronActivityResultUpdater, FinishBlackIronActivityResultUpdater, OpenChestResultUpdater,
                      ChestStateNotifyUpdater, OpenSiteChestResultUpdater, GetReplayResultUpdater>();
}

// The main screen compares the version with the resource version the client
// loaded; a result without one keeps the known one, as the login's does. It
// is stored before the request's continuation sees the result.
void FinishLevelResultUpdater::Apply(Vessa::Networking::NetworkClient&,
                                     const std::shared_ptr<FinishLevelResult>& record) {
  Internal::KeepResVersion(*VavoviClientGlobal::DataCache(), record->GameResVersion);
}

// LevelAdded is raised even for a key that names no main level.
void LevelAddNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<LevelAddNotify>& record) {
  VavoviClientGlobal::DataCache()->AddLevel(record);
}

// Played or Cleared by the pushed item's state; New and a push without an
// item change nothing.
void LevelStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                    const std::shared_ptr<LevelStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateLevelState(record);
}

void LevelPlayingStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                           const std::shared_ptr<LevelPlayingStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdatePlayingState(record);
}

void StoryRewardUpdateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                           const std::shared_ptr<StoryRewardUpdateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateStoryRewardChest(record);
}

// A push without a chest record is refused by the cache: the chest rules
// read the four stored records without a test.
void ChestStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                    const std::shared_ptr<ChestStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateChestState(record->Type, record->Chest);
}

}  // namespace Vavovi::Protocol
