/*
 * Defines the type information of the advert and season messages and supplies their rows and
 * routes to the protocol family. The header only forward-declares some of the model records it
 * points to, so the model headers are included here, where the rows are built from the message
 * types. Rows and routes share positions and message names, and nothing in these lists checks one
 * against the other, so a change to a message has to be made in both.
 */
#include "protocol/messages/season_messages.h"

#include <vector>

#include "model/battle/match_records.h"
#include "model/core/reward_info.h"
#include "model/player/statistics_records.h"
#include "protocol/messages/derived_key_rows_io.h"
#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol {

// The name given here is more than a label: the row keys are derived from the full names, so
// changing a string would also change that message's key. The routes repeat the last part of the
// name as text.
VESSA_DEFINE_TYPE(AdsRecoverVitality, "Vavovi.Protocol.AdsRecoverVitality", nullptr)
VESSA_DEFINE_TYPE(AdsRecoverVitalityResult, "Vavovi.Protocol.AdsRecoverVitalityResult", nullptr)
VESSA_DEFINE_TYPE(AdsCookingSpeedUp, "Vavovi.Protocol.AdsCookingSpeedUp", nullptr)
VESSA_DEFINE_TYPE(AdsCookingSpeedUpResult, "Vavovi.Protocol.AdsCookingSpeedUpResult", nullptr)
VESSA_DEFINE_TYPE(AdsSiteChestUp, "Vavovi.Protocol.AdsSiteChestUp", nullptr)
VESSA_DEFINE_TYPE(AdsSiteChestUpResult, "Vavovi.Protocol.AdsSiteChestUpResult", nullptr)
VESSA_DEFINE_TYPE(AdsStarChestUp, "Vavovi.Protocol.AdsStarChestUp", nullptr)
VESSA_DEFINE_TYPE(AdsStarChestUpResult, "Vavovi.Protocol.AdsStarChestUpResult", nullptr)
VESSA_DEFINE_TYPE(AdViewTimesNotify, "Vavovi.Protocol.AdViewTimesNotify", nullptr)
VESSA_DEFINE_TYPE(DailyAdsNotify, "Vavovi.Protocol.DailyAdsNotify", nullptr)
VESSA_DEFINE_TYPE(ClaimSeasonLevelReward, "Vavovi.Protocol.ClaimSeasonLevelReward", nullptr)
VESSA_DEFINE_TYPE(ClaimSeasonLevelRewardResult, "Vavovi.Protocol.ClaimSeasonLevelRewardResult", nullptr)
VESSA_DEFINE_TYPE(ClaimSeasonChestReward, "Vavovi.Protocol.ClaimSeasonChestReward", nullptr)
VESSA_DEFINE_TYPE(ClaimSeasonChestRewardResult, "Vavovi.Protocol.ClaimSeasonChestRewardResult", nullptr)
VESSA_DEFINE_TYPE(SeasonDataNotify, "Vavovi.Protocol.SeasonDataNotify", nullptr)

namespace Internal {

// The keys follow the full names (type_key.h).
std::vector<ProtocolTypeRow> SeasonMessageRows() {
  // Positions run from 196 to 210 without a gap. A result sits right after its request, as with
  // AdsCookingSpeedUp at 198 and its result at 199. DerivedKeyRow takes only the position, so
  // there is no literal key to keep unique by hand.
  return {
    DerivedKeyRow<AdsRecoverVitality>(196),
    DerivedKeyRow<AdsRecoverVitalityResult>(197),
    DerivedKeyRow<AdsCookingSpeedUp>(198),
    DerivedKeyRow<AdsCookingSpeedUpResult>(199),
    DerivedKeyRow<AdsSiteChestUp>(200),
    DerivedKeyRow<AdsSiteChestUpResult>(201),
    DerivedKeyRow<AdsStarChestUp>(202),
    DerivedKeyRow<AdsStarChestUpResult>(203),
    DerivedKeyRow<AdViewTimesNotify>(204),
    DerivedKeyRow<DailyAdsNotify>(205),
    DerivedKeyRow<ClaimSeasonLevelReward>(206),
    DerivedKeyRow<ClaimSeasonLevelRewardResult>(207),
    DerivedKeyRow<ClaimSeasonChestReward>(208),
    DerivedKeyRow<ClaimSeasonChestRewardResult>(209),
    DerivedKeyRow<SeasonDataNotify>(210),
  };
}

// Fifteen rows give nine routes: six requests and three pushes. The six results appear only as the
// second name in their request's route. No request here names a push, unlike those of the shop.
std::vector<MessageRoute> SeasonMessageRoutes() {
  return {
    RequestRoute(196, "AdsRecoverVitality", "AdsRecoverVitalityResult", 1),
    RequestRoute(198, "AdsCookingSpeedUp", "AdsCookingSpeedUpResult", 1),
    // The two advert chest requests are never sent (OpenSiteChest and
    // OpenChest carry those bonuses); their senders exist on channel 1.
    RequestRoute(200, "AdsSiteChestUp", "AdsSiteChestUpResult", 1),
    RequestRoute(202, "AdsStarChestUp", "AdsStarChestUpResult", 1),
    PushRoute(204, "AdViewTimesNotify"),
    PushRoute(205, "DailyAdsNotify"),
    RequestRoute(206, "ClaimSeasonLevelReward", "ClaimSeasonLevelRewardResult", 1),
    RequestRoute(208, "ClaimSeasonChestReward", "ClaimSeasonChestRewardResult", 1),
    PushRoute(210, "SeasonDataNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
