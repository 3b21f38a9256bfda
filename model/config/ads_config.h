/*
 * Describes the advert settings as plain records, each with a Fields() list that pairs its members
 * with their wire names. AdsConfig and TouTiaoConfig meet in AdId::TryGetPlacement, which takes
 * amounts from the first and texts from the second through their Default() objects.
 * LanguageAdsConfig has no such default, since it exists only as an entry of another record. A new
 * member has to be entered in its record's Fields() as well as declared.
 */
#pragma once
// The advert configurations: the platforms, the per-language platform
// choice, the switches and amounts of the rewarded-ad features, the units of
// the outside ad network and the IronSource key. Data files and the login
// message depend on the field order, the wire names (`SeasonRewadExName`
// included) and the enumerator values: never reorder, rename or renumber.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/configuration_default.h"

namespace Vavovi::Model {

// The ad platforms; the ad manager keys its registered platforms by them.
enum class AdsPlatforms : std::int32_t { None = 0, DudodShanJia = 1, IronSource = 2, AdTiming = 3, Custom = 4 };

// The languages of texts, notices and the per-language ad platform.
enum class LanguageCodes : std::int32_t { zh_cn = 0, zh_tw = 1, en_us = 2, en_uk = 3, jp = 4 };

}  // namespace Vavovi::Model

// Placed after the enumerations and before the records, so both are declared by the time
// LanguageAdsConfig uses them as field types.
VESSA_DECLARE_ENUM(Vavovi::Model::AdsPlatforms)
VESSA_DECLARE_ENUM(Vavovi::Model::LanguageCodes)

namespace Vavovi::Model {

// The ad platform of one language (an entry of SocialConfig.LanguageAds).
struct LanguageAdsConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  LanguageCodes LanguageCode{};
  Vessa::NullableString Category;
  // Starts as None. LanguageCode starts as zh_cn in the same way, its value 0, so an entry whose
  // language was never set cannot be told from one meant for zh_cn.
  AdsPlatforms Platform{};

  // Holds member pointers rather than values, so one list serves every instance and can be built
  // at compile time.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LanguageCode", &LanguageAdsConfig::LanguageCode),
                            Field("Category", &LanguageAdsConfig::Category), Field("Platform", &LanguageAdsConfig::Platform)};
  }
};

// The switches, amounts and delays of the rewarded-ad features (singleton).
// Each feature also needs ads on (SocialConfig's Platform not None).
struct AdsConfig final : Vessa::RootObject, ConfigurationDefault<AdsConfig> {
  // Every switch starts false and every number 0, so a record that no data has filled leaves all
  // the features off.
  VESSA_DECLARE_TYPE()
  bool ButtonDelayEnabled = false;
  std::int32_t DefaultButtonDelaySec = 0;
  std::int32_t SiteRewardButtonDelaySec = 0;
  std::int32_t MaxAdsViewTimesDaily = 0;
  bool MainLevelInterstitialEnabled = false;
  bool QuestLevelInterstitialEnabled = false;
  bool CustomLevelInterstitialEnabled = false;
  // The placement lookup does not read this or any other switch: "ViewAdVitalityRecover" resolves
  // to its unit and amount even while this is false. Whether the feature is on has to be decided
  // apart from the lookup.
  bool VitalityRecoverEnabled = false;
  // Becomes the amount of "ViewAdVitalityRecover" unchanged: 20 here gives 20 there.
  std::int32_t VitalityRecoverCount = 0;
  bool LevelAdditionEnabled = false;
  // Has no effect on the placement amount: "ViewAdMainLevelAddition" runs on the respawn unit and
  // gives 1 whatever this rate is.
  float LevelAdditionRate = 0;
  bool RespawnEnabled = false;
  bool AdShopChestEnabled = false;
  bool AdShopPromotionVisible = false;
  bool SiteChestAdditionEnabled = false;
  // A fraction, handed out as whole hundredths: 0.5 gives the amount 50, and anything finer than a
  // hundredth is lost. Four placements share it (site chest, quest, more card and sign), so a
  // change here moves the amount of all four.
  float SiteChestAdditionRate = 0;
  bool StarChestAdditionEnabled = false;
  // Not used as a reward amount; "ViewAdStarChest" gives 1 whatever stands here.
  std::int32_t StarChestAdditionIndex = 0;
  bool CookingSpeedUpEnabled = false;
  // Passed on as the amount of "ViewAdCookingSpeedUp" without conversion, so 15 minutes arrive as
  // 15.
  std::int32_t CookingSpeedUpM = 0;  // minutes
  // The rate stands before its switch here, the reverse of the site chest pair. Fields() has the
  // same order, so keep the two in step.
  float CookChestAdditionRate = 0;
  bool CookChestAdditionEnabled = false;
  bool AdditionalCardEnabled = false;
  bool SeasonRewardExEnabled = false;

  // Lists the members in the order of their declaration. A member missing from the list still
  // compiles, so nothing but care keeps the two complete.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AdsConfig;
    return Vessa::FieldList{Field("ButtonDelayEnabled", &T::ButtonDelayEnabled),
                            Field("DefaultButtonDelaySec", &T::DefaultButtonDelaySec),
                            Field("SiteRewardButtonDelaySec", &T::SiteRewardButtonDelaySec),
                            Field("MaxAdsViewTimesDaily", &T::MaxAdsViewTimesDaily),
                            Field("MainLevelInterstitialEnabled", &T::MainLevelInterstitialEnabled),
                            Field("QuestLevelInterstitialEnabled", &T::QuestLevelInterstitialEnabled),
                            Field("CustomLevelInterstitialEnabled", &T::CustomLevelInterstitialEnabled),
                            Field("VitalityRecoverEnabled", &T::VitalityRecoverEnabled),
                            Field("VitalityRecoverCount", &T::VitalityRecoverCount),
                            Field("LevelAdditionEnabled", &T::LevelAdditionEnabled),
                            Field("LevelAdditionRate", &T::LevelAdditionRate),
                            Field("RespawnEnabled", &T::RespawnEnabled),
                            Field("AdShopChestEnabled", &T::AdShopChestEnabled),
                            Field("AdShopPromotionVisible", &T::AdShopPromotionVisible),
                            Field("SiteChestAdditionEnabled", &T::SiteChestAdditionEnabled),
                            Field("SiteChestAdditionRate", &T::SiteChestAdditionRate),
                            Field("StarChestAdditionEnabled", &T::StarChestAdditionEnabled),
                            Field("StarChestAdditionIndex", &T::StarChestAdditionIndex),
                            Field("CookingSpeedUpEnabled", &T::CookingSpeedUpEnabled),
                            Field("CookingSpeedUpM", &T::CookingSpeedUpM),
                            Field("CookChestAdditionRate", &T::CookChestAdditionRate),
                            Field("CookChestAdditionEnabled", &T::CookChestAdditionEnabled),
                            Field("AdditionalCardEnabled", &T::AdditionalCardEnabled),
                            Field("SeasonRewardExEnabled", &T::SeasonRewardExEnabled)};
  }
};

// The units of the outside ad network (singleton; never reset by the model
// cache rebuild). Per unit: the reward name, the Android code id, the iOS
// code id.
struct TouTiaoConfig final : Vessa::RootObject, ConfigurationDefault<TouTiaoConfig> {
  // All texts start null, and a null is carried through to AdPlacement as it is, so a unit that
  // was only partly filled gives a placement with a null code id or reward name.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString VitalityRecoverName;
  Vessa::NullableString VitalityRecoverCodeId;
  // The placement lookup copies only the name and the Android code id; this and the other _IOS ids
  // play no part in it.
  Vessa::NullableString VitalityRecoverCodeId_IOS;
  Vessa::NullableString CookingSpeedUpName;
  Vessa::NullableString CookingSpeedUpCodeId;
  Vessa::NullableString CookingSpeedUpCodeId_IOS;
  // No placement id leads to this unit. Filling these three texts does not make "ViewAdCookChest"
  // known to the lookup.
  Vessa::NullableString CookChestAdditionName;
  Vessa::NullableString CookChestAdditionCodeId;
  Vessa::NullableString CookChestAdditionCodeId_IOS;
  // Shared by the same four placements as SiteChestAdditionRate, so they are shown with one code
  // id and one reward name. Giving one of them its own needs a separate unit in the placement
  // table.
  Vessa::NullableString SiteChestAdditionName;
  Vessa::NullableString SiteChestAdditionCodeId;
  Vessa::NullableString SiteChestAdditionCodeId_IOS;
  Vessa::NullableString StarChestAdditionName;
  Vessa::NullableString StarChestAdditionCodeId;
  Vessa::NullableString StarChestAdditionCodeId_IOS;
  Vessa::NullableString AdShopChestName;
  Vessa::NullableString AdShopChestCodeId;
  Vessa::NullableString AdShopChestCodeId_IOS;
  // Serves both "ViewAdRespawn" and "ViewAdMainLevelAddition", so new texts here change the two
  // together.
  Vessa::NullableString RespawnName;
  Vessa::NullableString RespawnCodeId;
  Vessa::NullableString RespawnCodeId_IOS;
  Vessa::NullableString SeasonRewadExName;
  Vessa::NullableString SeasonRewardExCodeId;
  Vessa::NullableString SeasonRewardExCodeId_IOS;
  Vessa::NullableString InterstitialName;
  Vessa::NullableString InterstitialCodeId;
  Vessa::NullableString InterstitialCodeId_IOS;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = TouTiaoConfig;
    // Each unit takes three entries: name, Android id, iOS id. All the members have the same type,
    // so a wire name paired with the wrong member compiles and silently swaps texts; check both
    // halves of an entry when editing.
    return Vessa::FieldList{Field("VitalityRecoverName", &T::VitalityRecoverName),
                            Field("VitalityRecoverCodeId", &T::VitalityRecoverCodeId),
                            Field("VitalityRecoverCodeId_IOS", &T::VitalityRecoverCodeId_IOS),
                            Field("CookingSpeedUpName", &T::CookingSpeedUpName),
                            Field("CookingSpeedUpCodeId", &T::CookingSpeedUpCodeId),
                            Field("CookingSpeedUpCodeId_IOS", &T::CookingSpeedUpCodeId_IOS),
                            Field("CookChestAdditionName", &T::CookChestAdditionName),
                            Field("CookChestAdditionCodeId", &T::CookChestAdditionCodeId),
                            Field("CookChestAdditionCodeId_IOS", &T::CookChestAdditionCodeId_IOS),
                            Field("SiteChestAdditionName", &T::SiteChestAdditionName),
                            Field("SiteChestAdditionCodeId", &T::SiteChestAdditionCodeId),
                            Field("SiteChestAdditionCodeId_IOS", &T::SiteChestAdditionCodeId_IOS),
                            Field("StarChestAdditionName", &T::StarChestAdditionName),
                            Field("StarChestAdditionCodeId", &T::StarChestAdditionCodeId),
                            Field("StarChestAdditionCodeId_IOS", &T::StarChestAdditionCodeId_IOS),
                            Field("AdShopChestName", &T::AdShopChestName),
                            Field("AdShopChestCodeId", &T::AdShopChestCodeId),
                            Field("AdShopChestCodeId_IOS", &T::AdShopChestCodeId_IOS),
                            Field("RespawnName", &T::RespawnName),
                            Field("RespawnCodeId", &T::RespawnCodeId),
                            Field("RespawnCodeId_IOS", &T::RespawnCodeId_IOS),
                            Field("SeasonRewadExName", &T::SeasonRewadExName),
                            Field("SeasonRewardExCodeId", &T::SeasonRewardExCodeId),
                            Field("SeasonRewardExCodeId_IOS", &T::SeasonRewardExCodeId_IOS),
                            Field("InterstitialName", &T::InterstitialName),
                            Field("InterstitialCodeId", &T::InterstitialCodeId),
                            Field("InterstitialCodeId_IOS", &T::InterstitialCodeId_IOS)};
  }
};

// The application key at the IronSource network (singleton).
struct IronSourceConfig final : Vessa::RootObject, ConfigurationDefault<IronSourceConfig> {
  // AppKey starts null, which differs from an empty key, so code that reads it has to allow for a
  // key that was never set.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString AppKey;

  // A list of one entry; a second member would have to be added here too.
  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("AppKey", &IronSourceConfig::AppKey)}; }
};

}  // namespace Vavovi::Model
