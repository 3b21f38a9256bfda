/*
 * Turns a placement id into the texts and amount an ad load needs. The id is searched in a fixed
 * table that yields a unit, and the unit alone then selects the texts from TouTiaoConfig and the
 * amount from AdsConfig. The two configurations are consulted independently, so either can be
 * absent without affecting what the other supplies.
 */
#include "model/config/ad_placements.h"

#include <memory>

#include "framework/foundation/numeric.h"
#include "model/config/ads_config.h"

namespace Vavovi::Model {
namespace {

// Links the table to both switches below. A new unit needs a case in FillUnit, or its texts stay
// null; in UnitAmount it falls to 1 unless given a case.
enum class Unit { VitalityRecover, CookingSpeedUp, SiteChestAddition, StarChestAddition, AdShopChest, Respawn,
                  SeasonRewardEx, Interstitial };

struct PlacementRow {
  std::string_view Id;
  Unit Target;
};

// No placement uses the cooking chest unit; the extra reward after a won
// level uses the respawn unit.
constexpr PlacementRow kPlacements[] = {
    {"ViewAdVitalityRecover", Unit::VitalityRecover},   {"ViewAdCookingSpeedUp", Unit::CookingSpeedUp},
    {"ViewAdSiteChestAddition", Unit::SiteChestAddition}, {"ViewAdQuestAddition", Unit::SiteChestAddition},
    {"ViewAdMoreCard", Unit::SiteChestAddition},        {"ViewAdSign", Unit::SiteChestAddition},
    {"ViewAdStarChest", Unit::StarChestAddition},       {"ViewAdOpenShopChest", Unit::AdShopChest},
    {"ViewAdRespawn", Unit::Respawn},                   {"ViewAdMainLevelAddition", Unit::Respawn},
    {"ViewAdSeasonLevelRewardEx", Unit::SeasonRewardEx}, {"ViewAdInterstitial", Unit::Interstitial},
};

// Copies the texts as they are: a null in the configuration stays null in `out`. Amount is left
// alone.
void FillUnit(Unit unit, const TouTiaoConfig& c, AdPlacement& out) {
  switch (unit) {
    case Unit::VitalityRecover: out.CodeId = c.VitalityRecoverCodeId; out.RewardName = c.VitalityRecoverName; break;
    case Unit::CookingSpeedUp: out.CodeId = c.CookingSpeedUpCodeId; out.RewardName = c.CookingSpeedUpName; break;
    case Unit::SiteChestAddition:
      out.CodeId = c.SiteChestAdditionCodeId;
      out.RewardName = c.SiteChestAdditionName;
      break;
    case Unit::StarChestAddition:
      out.CodeId = c.StarChestAdditionCodeId;
      out.RewardName = c.StarChestAdditionName;
      break;
    case Unit::AdShopChest: out.CodeId = c.AdShopChestCodeId; out.RewardName = c.AdShopChestName; break;
    case Unit::Respawn: out.CodeId = c.RespawnCodeId; out.RewardName = c.RespawnName; break;
    case Unit::SeasonRewardEx: out.CodeId = c.SeasonRewardExCodeId; out.RewardName = c.SeasonRewadExName; break;
    case Unit::Interstitial: out.CodeId = c.InterstitialCodeId; out.RewardName = c.InterstitialName; break;
  }
}

std::int32_t UnitAmount(Unit unit, const AdsConfig* ads) {
  switch (unit) {
    case Unit::VitalityRecover: return ads ? ads->VitalityRecoverCount : 0;
    case Unit::CookingSpeedUp: return ads ? ads->CookingSpeedUpM : 0;
    // In float, as the rate is: 0.375 gives 37, 0.004 gives 0. A rate from
    // data beyond the integers saturates instead of overflowing.
    case Unit::SiteChestAddition: return ads ? Vessa::TruncateToInt32(ads->SiteChestAdditionRate * 100.0f) : 0;
    // These units need no AdsConfig, so the amount is 1 even when `ads` is null.
    default: return 1;
  }
}

}  // namespace

bool AdId::TryGetPlacement(std::string_view placementId, AdPlacement& out) {
  // Cleared before the search, so a reused `out` keeps nothing from an earlier call when the id is
  // unknown or the units are absent.
  out = AdPlacement{};
  for (const PlacementRow& row : kPlacements) {
    if (row.Id != placementId) continue;
    if (const auto units = TouTiaoConfig::Default()) FillUnit(row.Target, *units, out);
    out.Amount = UnitAmount(row.Target, AdsConfig::Default().get());
    // True means only that the id is in the table; CodeId may still be null.
    return true;
  }
  return false;
}

}  // namespace Vavovi::Model
