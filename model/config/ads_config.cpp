/*
 * Ties the advert enumerations and configuration records to their wire names.
 */
#include "model/config/ads_config.h"

namespace Vavovi::Model {
namespace {
// Repeats the enumerators of AdsPlatforms by hand, so a new one must be added in both places with
// the same number.
constexpr Vessa::EnumValueName kAdsPlatforms[] = {
    {"None", 0}, {"DudodShanJia", 1}, {"IronSource", 2}, {"AdTiming", 3}, {"Custom", 4}};
constexpr Vessa::EnumValueName kLanguageCodes[] = {
    {"zh_cn", 0}, {"zh_tw", 1}, {"en_us", 2}, {"en_uk", 3}, {"jp", 4}};
}  // namespace
}  // namespace Vavovi::Model

// Used at global scope with full names; the tables in the unnamed namespace are still reachable
// through Vavovi::Model.
VESSA_DEFINE_ENUM(Vavovi::Model::AdsPlatforms, "Vavovi.Model.AdsPlatforms", Vavovi::Model::kAdsPlatforms)
VESSA_DEFINE_ENUM(Vavovi::Model::LanguageCodes, "Vavovi.Model.LanguageCodes", Vavovi::Model::kLanguageCodes)

namespace Vavovi::Model {
VESSA_DEFINE_TYPE(LanguageAdsConfig, "Vavovi.Model.LanguageAdsConfig", nullptr)
VESSA_DEFINE_TYPE(AdsConfig, "Vavovi.Model.AdsConfig", nullptr)
VESSA_DEFINE_TYPE(TouTiaoConfig, "Vavovi.Model.TouTiaoConfig", nullptr)
VESSA_DEFINE_TYPE(IronSourceConfig, "Vavovi.Model.IronSourceConfig", nullptr)
}  // namespace Vavovi::Model
