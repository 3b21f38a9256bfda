/*
 * Pairs each received level message with its updater. The aliases of EmptyProtocolUpdater change
 * nothing, while a type declared through VAVOVI_PROTOCOL_UPDATER has an Apply in
 * level_updaters.cpp that writes to the client cache. LevelUpdaters lists them in the same order.
 */
#pragma once
// Updaters of levels, story rewards, the black-iron activity, chests and
// replays.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using StartLevelResultUpdater = EmptyProtocolUpdater<StartLevelResult>;
// The one request result here with an effect of its own.
VAVOVI_PROTOCOL_UPDATER(FinishLevelResult)
using AdsClaimExLevelRewardResultUpdater = EmptyProtocolUpdater<AdsClaimExLevelRewardResult>;
using ClaimStoryRewardResultUpdater = EmptyProtocolUpdater<ClaimStoryRewardResult>;
VAVOVI_PROTOCOL_UPDATER(LevelAddNotify)
VAVOVI_PROTOCOL_UPDATER(LevelStateNotify)
VAVOVI_PROTOCOL_UPDATER(LevelPlayingStateNotify)
VAVOVI_PROTOCOL_UPDATER(StoryRewardUpdateNotify)
using StartBlackIronActivityResultUpdater = EmptyProtocolUpdater<StartBlackIronActivityResult>;
using FinishBlackIronActivityResultUpdater = EmptyProtocolUpdater<FinishBlackIronActivityResult>;
using OpenChestResultUpdater = EmptyProtocolUpdater<OpenChestResult>;
// OpenChestResult changes nothing, so a chest's new state reaches the cache through this push.
VAVOVI_PROTOCOL_UPDATER(ChestStateNotify)
using OpenSiteChestResultUpdater = EmptyProtocolUpdater<OpenSiteChestResult>;
using GetReplayResultUpdater = EmptyProtocolUpdater<GetReplayResult>;

}  // namespace Vavovi::Protocol
