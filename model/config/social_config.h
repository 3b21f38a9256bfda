#pragma once
// The social configuration: the ad platform by default and per language,
// shop currencies, sharing, invitations, purchases and the notices shown
// after login; with the notice records it holds. Data files and the login
// message depend on the field order and the wire names (`InvitaionPrefix`
// and `InvitaionSuffix` included): never reorder or rename.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/ads_config.h"
#include "model/core/configuration_default.h"
#include "model/core/reward_info.h"

namespace Vavovi::Model {

// A title and content in one language, of a mail or a notice.
struct MailLanguageItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  LanguageCodes Language{};
  Vessa::NullableString Title;
  Vessa::NullableString Content;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Language", &MailLanguageItem::Language), Field("Title", &MailLanguageItem::Title),
                            Field("Content", &MailLanguageItem::Content)};
  }
};

// A notice: its texts per language.
struct NoticeInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<MailLanguageItem>> Contents;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Contents", &NoticeInfo::Contents)}; }

  // The first content whose language's value name is `language` exactly;
  // null when none is.
  std::shared_ptr<MailLanguageItem> GetContent(std::string_view language) const;
  // That content, else the first; null without contents.
  std::shared_ptr<MailLanguageItem> GetContentOrDefault(std::string_view language) const;
};

struct SocialConfig final : Vessa::RootObject, ConfigurationDefault<SocialConfig> {
  VESSA_DECLARE_TYPE()
  AdsPlatforms Platform{};  // None switches ads off everywhere
  std::vector<std::shared_ptr<LanguageAdsConfig>> LanguageAds;
  bool AdsShopCurrency = false;
  bool SocialShareEnabled = false;
  std::vector<Vessa::NullableString> SocialShareNewCardUrlPatterns;
  Vessa::NullableString InvitationAppUrl;
  Vessa::NullableString InvitaionPrefix;
  Vessa::NullableString InvitaionSuffix;
  bool InAppPurchaseEnabled = false;
  std::int32_t AdvancedPurchaseCharLevel = 0;
  std::shared_ptr<RewardInfo> BeginnerGiftReward;
  std::vector<std::shared_ptr<NoticeInfo>> Notice;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SocialConfig;
    return Vessa::FieldList{Field("Platform", &T::Platform),
                            Field("LanguageAds", &T::LanguageAds),
                            Field("AdsShopCurrency", &T::AdsShopCurrency),
                            Field("SocialShareEnabled", &T::SocialShareEnabled),
                            Field("SocialShareNewCardUrlPatterns", &T::SocialShareNewCardUrlPatterns),
                            Field("InvitationAppUrl", &T::InvitationAppUrl),
                            Field("InvitaionPrefix", &T::InvitaionPrefix),
                            Field("InvitaionSuffix", &T::InvitaionSuffix),
                            Field("InAppPurchaseEnabled", &T::InAppPurchaseEnabled),
                            Field("AdvancedPurchaseCharLevel", &T::AdvancedPurchaseCharLevel),
                            Field("BeginnerGiftReward", &T::BeginnerGiftReward),
                            Field("Notice", &T::Notice)};
  }

  // Ads are on while the default platform is not None; the per-language
  // entries do not enter the test.
  bool AdsEnabled() const { return Platform != AdsPlatforms::None; }
  bool ShopCurrencyEnabled() const { return AdsShopCurrency || InAppPurchaseEnabled; }
  // The platform of the first LanguageAds entry of the language, else Platform.
  AdsPlatforms GetAdsPlatform(LanguageCodes languageCode) const;
  // The same for a language given as a value name of LanguageCodes
  // (case-sensitive); Platform for any other text.
  AdsPlatforms GetAdsPlatform(std::string_view language) const;
  // A pattern of SocialShareNewCardUrlPatterns picked at random, formatted
  // with the card's key as its first argument; null without patterns, for
  // an empty pick, or for a pick the formatter refuses (logged).
  Vessa::NullableString GetSocialShareNewCardUrl(const Vessa::NullableString& cardKey,
                                                 Vessa::Helpers::SeededRandom& random) const;
  // An invitation message: a text that, trimmed, begins with
  // InvitaionPrefix and ends with InvitaionSuffix (both non-empty) carries
  // the 16 characters right after the prefix. False, and `code` left alone,
  // for any other text, one too short to hold them among its markers
  // included.
  bool TryReadInvitationCode(std::string_view text, std::string& code) const;

  // Ads on by SocialConfig::Default(); off without one.
  static bool DefaultAdsEnabled();
};

}  // namespace Vavovi::Model
