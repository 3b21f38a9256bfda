#pragma once
// Updaters of levels, story rewards, the black-iron activity, chests and
// replays.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/level_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_LEVEL_UPDATERS(Empty, Cache) \
  Empty(StartLevelResult)                  \
  Cache(FinishLevelResult)                 \
  Empty(AdsClaimExLevelRewardResult)       \
  Empty(ClaimStoryRewardResult)            \
  Cache(LevelAddNotify)                    \
  Cache(LevelStateNotify)                  \
  Cache(LevelPlayingStateNotify)           \
  Cache(StoryRewardUpdateNotify)           \
  Empty(StartBlackIronActivityResult)      \
  Empty(FinishBlackIronActivityResult)     \
  Empty(OpenChestResult)                   \
  Cache(ChestStateNotify)                  \
  Empty(OpenSiteChestResult)               \
  Empty(GetReplayResult)

namespace Vavovi::Protocol {

DUDOD_LEVEL_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
