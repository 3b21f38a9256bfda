// The season and social messages (areas "season" and "social"), checked with the rest of
// their family by battle_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/season_messages.h"
#include "protocol/messages/social_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

AreaMessages SeasonAndSocialMessages() {
  using Messages = std::tuple<
    AdsRecoverVitality, AdsRecoverVitalityResult, AdsCookingSpeedUp, AdsCookingSpeedUpResult, AdsSiteChestUp,
    AdsSiteChestUpResult, AdsStarChestUp, AdsStarChestUpResult, AdViewTimesNotify, DailyAdsNotify,
    ClaimSeasonLevelReward, ClaimSeasonLevelRewardResult, ClaimSeasonChestReward, ClaimSeasonChestRewardResult,
    SeasonDataNotify, SocialShareNewCard, SocialShareNewCardResult, GetCardInvitationCode,
    GetGuildInvitationCode, GetInvitationCodeResult, GetInvitationReward, GetInvitationRewardResult>;
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
