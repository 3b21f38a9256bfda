#pragma once
// The advertisement placements the game's features name, and what the ad
// network needs for each: its unit code, the reward name and the amount.
// The table itself lives with the ad configuration records
// (model/config/ad_placements.h); this is the client's face of it.
#include <cstdint>
#include <string_view>

#include "framework/foundation/text.h"

namespace Vavovi {

struct AdId {
  AdId() = delete;

  static constexpr std::string_view ViewAdCookingSpeedUp = "ViewAdCookingSpeedUp";
  static constexpr std::string_view ViewAdStarChest = "ViewAdStarChest";
  static constexpr std::string_view ViewAdSeasonLevelRewardEx = "ViewAdSeasonLevelRewardEx";
  static constexpr std::string_view ViewAdVitalityRecover = "ViewAdVitalityRecover";
  static constexpr std::string_view ViewAdRespawn = "ViewAdRespawn";
  static constexpr std::string_view ViewAdOpenShopChest = "ViewAdOpenShopChest";
  static constexpr std::string_view ViewAdSiteChestAddition = "ViewAdSiteChestAddition";
  static constexpr std::string_view ViewAdMainLevelAddition = "ViewAdMainLevelAddition";
  static constexpr std::string_view ViewAdQuestAddition = "ViewAdQuestAddition";
  static constexpr std::string_view ViewAdMoreCard = "ViewAdMoreCard";
  // The daily sign-in placement: the constant's name is not the id.
  static constexpr std::string_view ViewAdDailySign = "ViewAdSign";
  static constexpr std::string_view ViewAdInterstitial = "ViewAdInterstitial";

  // True with the placement's unit code, reward name and amount; false with
  // null texts and 0 for any other id (compared as exact text). Both
  // configuration records are read through their defaults at each call, so
  // a game login that replaces them is seen at once.
  static bool ReadAdConfig(std::string_view id, Vessa::NullableString& code, Vessa::NullableString& name,
                           std::int32_t& amount);
};

}  // namespace Vavovi
