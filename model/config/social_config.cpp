/*
 * Picks the ad platform and the notice text for a language, builds the share link for a card and
 * reads the code out of an invitation message. The language lookups scan their lists in order,
 * pass over null entries, take the first match and otherwise fall back to a default. A missing or
 * malformed value in the configuration leads to an empty result, not an exception.
 */
#include "model/config/social_config.h"

#include <algorithm>

#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/types/object_type.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(MailLanguageItem, "Vavovi.Model.MailLanguageItem", nullptr)
VESSA_DEFINE_TYPE(NoticeInfo, "Vavovi.Model.NoticeInfo", nullptr)
VESSA_DEFINE_TYPE(SocialConfig, "Vavovi.Model.SocialConfig", nullptr)

std::shared_ptr<MailLanguageItem> NoticeInfo::GetContent(std::string_view language) const {
  for (const auto& item : Contents)
    if (item && Vessa::ObjectType::EnumToString(Vessa::TypeOf<LanguageCodes>(), static_cast<std::int64_t>(item->Language)) ==
                    language)
      return item;
  return nullptr;
}

std::shared_ptr<MailLanguageItem> NoticeInfo::GetContentOrDefault(std::string_view language) const {
  if (auto item = GetContent(language)) return item;
  // The first entry can itself be null, so a caller has to check the result even when Contents is
  // not empty.
  return Contents.empty() ? nullptr : Contents.front();
}

AdsPlatforms SocialConfig::GetAdsPlatform(LanguageCodes languageCode) const {
  for (const auto& entry : LanguageAds)
    if (entry && entry->LanguageCode == languageCode) return entry->Platform;
  return Platform;
}

AdsPlatforms SocialConfig::GetAdsPlatform(std::string_view language) const {
  for (const auto& value : Vessa::TypeOf<LanguageCodes>().EnumValues())
    if (value.Name == language) return GetAdsPlatform(static_cast<LanguageCodes>(value.Value));
  return Platform;
}

Vessa::NullableString SocialConfig::GetSocialShareNewCardUrl(const Vessa::NullableString& cardKey,
                                                             Vessa::Helpers::SeededRandom& random) const {
  if (SocialShareNewCardUrlPatterns.empty()) return std::nullopt;
  const auto count = static_cast<std::int32_t>(SocialShareNewCardUrlPatterns.size());
  // The generator's integer range can round up to its end for large counts.
  const std::int32_t pick = std::clamp(random.Range(0, count), 0, count - 1);
  const auto& pattern = SocialShareNewCardUrlPatterns[static_cast<std::size_t>(pick)];
  // An empty pick is not drawn again, so blank patterns lower the share of calls that yield a
  // link.
  if (Vessa::IsNullOrEmpty(pattern)) return std::nullopt;
  try {
    return Vessa::Format(*pattern, {Vessa::FormatArg(cardKey)});
  } catch (const Vessa::FormatException&) {
    Vessa::Logs::LogError(Vessa::Boxed("SocialConfig: the share link pattern \"" + *pattern +
                                       "\" is not a valid format pattern; no link is shared."));
    return std::nullopt;
  }
}

bool SocialConfig::TryReadInvitationCode(std::string_view text, std::string& code) const {
  constexpr std::size_t kCodeLength = 16;
  if (Vessa::IsNullOrEmpty(InvitaionPrefix) || Vessa::IsNullOrEmpty(InvitaionSuffix)) return false;
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  const std::string_view prefix = *InvitaionPrefix;
  const std::string_view suffix = *InvitaionSuffix;
  if (!text.starts_with(prefix) || !text.ends_with(suffix)) return false;
  // The two tests above can match overlapping text: "abc" starts with "ab" and ends with "bc".
  // With those markers at least 2 + 16 + 2 = 20 characters are required.
  if (text.size() < prefix.size() + kCodeLength + suffix.size()) return false;
  // Only the position counts: the characters are not checked, and extra text between the code and
  // the suffix is ignored.
  code = std::string(text.substr(prefix.size(), kCodeLength));
  return true;
}

bool SocialConfig::DefaultAdsEnabled() {
  const auto config = Default();
  return config && config->AdsEnabled();
}

}  // namespace Vavovi::Model
