#include "protocol/core/level_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_LEVEL_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList LevelUpdaters() { return {DUDOD_LEVEL_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// The version replaces the stored one whatever it holds, an absent one too:
// the main screen compares it with the resource version the client loaded.
// It is stored before the request's continuation sees the result.
void FinishLevelResultUpdater::Apply(Storage::ClientGameDataCache& cache,
                                     const std::shared_ptr<FinishLevelResult>& record) {
  cache.GameResVersion = record->GameResVersion;
}

// LevelAdded is raised even for a key that names no main level.
void LevelAddNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<LevelAddNotify>& record) {
  cache.AddLevel(record);
}

// Played or Cleared by the pushed item's state; New and a push without an
// item change nothing.
void LevelStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                    const std::shared_ptr<LevelStateNotify>& record) {
  cache.UpdateLevelState(record);
}

void LevelPlayingStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                           const std::shared_ptr<LevelPlayingStateNotify>& record) {
  cache.UpdatePlayingState(record);
}

void StoryRewardUpdateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                           const std::shared_ptr<StoryRewardUpdateNotify>& record) {
  cache.UpdateStoryRewardChest(record);
}

// A push without a chest record is refused by the cache: the chest rules
// read the four stored records without a test.
void ChestStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                    const std::shared_ptr<ChestStateNotify>& record) {
  cache.UpdateChestState(record->Type, record->Chest);
}

}  // namespace Vavovi::Protocol
