#pragma once
// The ad placement table: what the Android ad adapter asks for each load and
// show. A placement id maps to a unit of TouTiaoConfig (its Android code id
// and reward name) and to the reward amount, which AdsConfig gives for some
// placements and is 1 for the others.
#include <cstdint>
#include <string_view>

#include "framework/foundation/text.h"

namespace Vavovi::Model {

struct AdPlacement {
  Vessa::NullableString CodeId;
  Vessa::NullableString RewardName;
  std::int32_t Amount = 0;
};

struct AdId {
  // Fills `out` for a known placement id ("ViewAdVitalityRecover", ...,
  // "ViewAdInterstitial") and answers true; for any other id answers false
  // with a null code id and reward name and amount 0. The units are those
  // of TouTiaoConfig::Default() (null texts without one), the amounts of
  // AdsConfig::Default() (0 without one). The site chest unit's amount is
  // SiteChestAdditionRate × 100 in float, truncated.
  static bool TryGetPlacement(std::string_view placementId, AdPlacement& out);
};

}  // namespace Vavovi::Model
