// The level and chest messages (areas "level" and "chest"), checked with the rest of
// their family by player_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/chest_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

// Listing order is kept: DescribeArea expands the pack from left to right, so the field lines of
// StartLevel come first and those of GetPlayerPublicInfoResult last. A class named twice would
// merge into one name in RecordNames but stay twice in the list that CheckFieldsGolden passes on.
AreaMessages LevelAndChestMessages() {
  using Messages = std::tuple<
    StartLevel, StartLevelResult, FinishLevel, FinishLevelResult, AdsClaimExLevelReward,
    AdsClaimExLevelRewardResult, ClaimStoryReward, ClaimStoryRewardResult, LevelAddNotify, LevelStateNotify,
    LevelPlayingStateNotify, StoryRewardUpdateNotify, StartBlackIronActivity, StartBlackIronActivityResult,
    FinishBlackIronActivity, FinishBlackIronActivityResult, OpenChest, OpenChestResult, ChestStateNotify,
    OpenSiteChest, OpenSiteChestResult, GetReplay, GetReplayResult, GetTVReplays, GetTVReplaysResult,
    GetNewTVReplays, GetNewTVReplaysResult, GetPlayerPublicInfo, GetPlayerPublicInfoByPubId,
    GetPlayerPublicInfoResult>;
  // This call instantiates CheckRecord for the listed types, so their full definitions must be
  // included above.
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
