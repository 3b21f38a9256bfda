#include "protocol/messages/season_messages.h"

namespace Vavovi::Protocol {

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

}  // namespace Vavovi::Protocol
