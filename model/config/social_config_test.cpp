// The social configuration's ad platform choice, share links, invitation
// messages and notices.
#include <gtest/gtest.h>

#include "model/config/config_test_support_test.h"
#include "model/config/social_config.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;
using Vessa::LogMessageType;

// Adds nothing to ConfigTest; the cases below use its data store and its LoggedWith check.
class SocialConfigTest : public ConfigTest {};

std::shared_ptr<LanguageAdsConfig> Entry(LanguageCodes code, AdsPlatforms platform) {
  auto e = std::make_shared<LanguageAdsConfig>();
  e->LanguageCode = code;
  e->Platform = platform;
  return e;
}

TEST_F(SocialConfigTest, ThePlatformIsTheFirstEntryOfTheLanguageElseTheDefault) {
  SocialConfig social;
  social.Platform = AdsPlatforms::DudodShanJia;
  // The null entry must be skipped, and of the two en_us entries the first decides, so the answer
  // is IronSource and not Custom. zh_cn has no entry and falls back to Platform.
  social.LanguageAds = {nullptr, Entry(LanguageCodes::en_us, AdsPlatforms::IronSource),
                        Entry(LanguageCodes::en_us, AdsPlatforms::Custom)};
  EXPECT_EQ(social.GetAdsPlatform(LanguageCodes::en_us), AdsPlatforms::IronSource);
  EXPECT_EQ(social.GetAdsPlatform(LanguageCodes::zh_cn), AdsPlatforms::DudodShanJia);
  EXPECT_EQ(social.GetAdsPlatform(std::string_view("en_us")), AdsPlatforms::IronSource);
  // The string overload matches a language by its exact name, and an unknown name falls back to
  // Platform just like a language without an entry.
  EXPECT_EQ(social.GetAdsPlatform(std::string_view("EN_US")), AdsPlatforms::DudodShanJia) << "case-sensitive";
  EXPECT_EQ(social.GetAdsPlatform(std::string_view("klingon")), AdsPlatforms::DudodShanJia);
  EXPECT_EQ(social.GetAdsPlatform(std::string_view("")), AdsPlatforms::DudodShanJia);
}

TEST_F(SocialConfigTest, AdsAreOffWithPlatformNoneWhateverTheLanguageEntriesSay) {
  // Asked before the record is added. This miss must not be remembered, or the EXPECT_TRUE further
  // down would fail.
  EXPECT_FALSE(SocialConfig::DefaultAdsEnabled()) << "without a social configuration";
  auto social = std::make_shared<SocialConfig>();
  social->LanguageAds = {Entry(LanguageCodes::en_us, AdsPlatforms::DudodShanJia)};
  data.Add("social", social);
  EXPECT_FALSE(SocialConfig::DefaultAdsEnabled());
  // Changes the record already in the store through the shared pointer, so the next call must read
  // the current Platform and not an earlier answer.
  social->Platform = AdsPlatforms::IronSource;
  EXPECT_TRUE(SocialConfig::DefaultAdsEnabled());
  EXPECT_FALSE(social->ShopCurrencyEnabled());
  social->InAppPurchaseEnabled = true;
  EXPECT_TRUE(social->ShopCurrencyEnabled());
}

TEST_F(SocialConfigTest, InvitationCodesAreTheSixteenCharactersAfterThePrefix) {
  SocialConfig social;
  social.InvitaionPrefix = "<<";
  social.InvitaionSuffix = ">>";
  struct Case {
    const char* Text;
    bool Found;
    const char* Code;
  };
  // The sixteen letters A to P are the code. In the second row the whitespace around the text is
  // ignored and what stands between the sixteenth character and the suffix is dropped; in the
  // sixth, the x before the prefix makes the read fail.
  const Case cases[] = {
      {"<<ABCDEFGHIJKLMNOP>>", true, "ABCDEFGHIJKLMNOP"},
      {"  \n<<ABCDEFGHIJKLMNOPQRS join us>>\t", true, "ABCDEFGHIJKLMNOP"},
      {"<<ABCDEFGHIJKLMNO>>", false, ""},  // one character short
      {"<<>>", false, ""},
      {"<<", false, ""},
      {"x<<ABCDEFGHIJKLMNOP>>", false, ""},
      {"<<ABCDEFGHIJKLMNOP>", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    // A marker value shows that a failed read leaves the output string untouched.
    std::string code = "unchanged";
    EXPECT_EQ(social.TryReadInvitationCode(c.Text, code), c.Found) << '"' << c.Text << '"';
    EXPECT_EQ(code, c.Found ? c.Code : "unchanged") << '"' << c.Text << '"';
  }
  social.InvitaionSuffix = "";
  std::string code;
  EXPECT_FALSE(social.TryReadInvitationCode("<<ABCDEFGHIJKLMNOP", code)) << "both markers are needed";
}

TEST_F(SocialConfigTest, ShareLinksFormatAPickedPatternWithTheCardKey) {
  SocialConfig social;
  Vessa::Helpers::SeededRandom random(5);
  EXPECT_EQ(social.GetSocialShareNewCardUrl("cat", random), std::nullopt) << "no pattern";
  social.SocialShareNewCardUrlPatterns = {"https://share/{0}"};
  EXPECT_EQ(social.GetSocialShareNewCardUrl("cat", random), "https://share/cat");
  social.SocialShareNewCardUrlPatterns = {""};
  EXPECT_EQ(social.GetSocialShareNewCardUrl("cat", random), std::nullopt) << "an empty pick";
  // The card key fills {0}, so {1} has nothing to refer to: the result is no link and a logged
  // error.
  social.SocialShareNewCardUrlPatterns = {"https://share/{1}"};
  EXPECT_EQ(social.GetSocialShareNewCardUrl("cat", random), std::nullopt);
  EXPECT_TRUE(LoggedWith(LogMessageType::Error, "\"https://share/{1}\" is not a valid format pattern"));
}

TEST_F(SocialConfigTest, NoticesShowTheContentOfTheLanguageElseTheFirst) {
  NoticeInfo notice;
  EXPECT_EQ(notice.GetContentOrDefault("en_us"), nullptr);
  auto content = [](LanguageCodes language) {
    auto item = std::make_shared<MailLanguageItem>();
    item->Language = language;
    return item;
  };
  // The null in the middle must be skipped to reach en_us at index 2. With jp absent, GetContent
  // gives null while GetContentOrDefault gives index 0.
  notice.Contents = {content(LanguageCodes::zh_cn), nullptr, content(LanguageCodes::en_us)};
  EXPECT_EQ(notice.GetContent("en_us"), notice.Contents[2]);
  EXPECT_EQ(notice.GetContent("jp"), nullptr);
  EXPECT_EQ(notice.GetContentOrDefault("jp"), notice.Contents[0]);
}

}  // namespace
}  // namespace Vavovi::Model
