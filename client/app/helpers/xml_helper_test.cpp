// Registered objects written to XML files and read back, and documents
// that must not read as an object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <vector>
#include <unistd.h>

#include "client/app/helpers/xml_helper.h"
#include "framework/types/object_type.h"
#include "model/config/ads_config.h"
#include "model/config/config_records.h"
#include "model/config/social_config.h"
#include "model/core/model_formatter.h"
#include "platform/engine/log.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using Model::AdsConfig;
using Model::SocialConfig;

// Gives each test a private folder under the system temp directory and a sink that collects engine
// log lines, so the tests can check both the files on disk and what was logged.
class XmlHelperTest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite. Reading finds a type by its registered name and
  // writing refuses an unregistered one, so the config records must be in the registry before any
  // test body runs.
  static void SetUpTestSuite() {
    Model::ConfigRecords::Register();
    Model::ModelFormatter::Initialize();
  }
  void SetUp() override {
    // The test name and process id keep tests that run at the same time in separate processes out
    // of each other's files.
    folder = fs::temp_directory_path() /
             ("dudod-xml-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    // Clears what an earlier crashed run may have left; a missing folder is no error. The folder
    // is not created here, so writeXml has to make it itself.
    fs::remove_all(folder);
    previous = Engine::SetLogSink([this](Engine::LogType, std::string_view text) { lines.emplace_back(text); });
  }
  void TearDown() override {
    // The sink installed in SetUp captures this and appends to lines, so it must be replaced
    // before the fixture is destroyed.
    Engine::SetLogSink(previous);
    fs::remove_all(folder);
  }
  std::string File(const std::string& name) const { return (folder / name).string(); }
  // Creates the fixture folder but no deeper one, so name must be a plain file name. The temporary
  // stream closes at the end of its statement, so the text is on disk when this returns.
  void WriteText(const std::string& name, const std::string& text) const {
    fs::create_directories(folder);
    std::ofstream(File(name), std::ios::binary) << text;
  }
  // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
  // string rather than an error.
  std::string ReadText(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Takes the name from the registry, so expected documents follow a changed registered name
  // without edits here.
  static std::string TypeName(const Vessa::Type& type) {
    return Vessa::ObjectType::GetClassTypeInfo(&type)->RegisteredName();
  }

  fs::path folder;
  Engine::LogSink previous;
  std::vector<std::string> lines;
};

TEST_F(XmlHelperTest, TwoRecordsRoundTripFieldByField) {
  auto ads = std::make_shared<AdsConfig>();
  ads->ButtonDelayEnabled = true;
  ads->DefaultButtonDelaySec = -3;
  ads->LevelAdditionRate = 0.1f;  // no short decimal: must come back bit for bit
  // The smallest positive float, about 1.4e-45. A formatter or parser that flushes subnormal
  // values to zero would lose it.
  ads->SiteChestAdditionRate = std::numeric_limits<float>::denorm_min();
  // -2147483648 has no positive counterpart in 32 bits, so a parser that reads the digits as a
  // positive int32 and then negates would fail here.
  ads->CookingSpeedUpM = std::numeric_limits<std::int32_t>::min();

  auto social = std::make_shared<SocialConfig>();
  social->Platform = Model::AdsPlatforms::IronSource;
  // The first entry's category holds all five characters XML has predefined entities for; the
  // second has no category at all.
  for (auto [code, category, platform] : {std::tuple{Model::LanguageCodes::jp, Vessa::NullableString("a<b&c>\"d'"),
                                                     Model::AdsPlatforms::AdTiming},
                                          std::tuple{Model::LanguageCodes::zh_tw, Vessa::NullableString(),
                                                     Model::AdsPlatforms::None}}) {
    auto entry = std::make_shared<Model::LanguageAdsConfig>();
    entry->LanguageCode = code;
    entry->Category = category;
    entry->Platform = platform;
    social->LanguageAds.push_back(entry);
  }
  // An absent entry must keep its place, or the list would come back shorter than four. The last
  // entry catches a reader that trims or collapses white space.
  social->SocialShareNewCardUrlPatterns = {"https://x.example/?a=1&b=2", std::nullopt, "", "  spaced \t\nlines  "};
  social->InvitationAppUrl = "";  // empty, which is not absent
  social->InvitaionPrefix = std::nullopt;
  // The emoji lies outside the basic multilingual plane and takes four bytes in UTF-8.
  social->InvitaionSuffix = "邀请 🎉";
  social->AdvancedPurchaseCharLevel = 42;

  // Neither "deep" nor "deep/er" exists yet, so the first write has to create several levels at
  // once.
  const std::string adsFile = File("deep/er/ads.xml");
  const std::string socialFile = File("deep/social.xml");
  XmlHelper::writeXml(ads, adsFile);
  XmlHelper::writeXml(social, socialFile);
  EXPECT_TRUE(fs::is_directory(folder / "deep" / "er")) << "the folders before the last \"/\" are made";

  const auto adsBack = XmlHelper::ReadXml<AdsConfig>(adsFile);
  const auto socialBack = XmlHelper::ReadXml<SocialConfig>(socialFile);
  ASSERT_NE(adsBack, nullptr);
  ASSERT_NE(socialBack, nullptr);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(ads), Vessa::Boxed(adsBack)));
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(social), Vessa::Boxed(socialBack)));
  // The comparisons above are only as good as the equality: the fields
  // that tell null from empty and carry markup, checked by hand.
  ASSERT_EQ(socialBack->LanguageAds.size(), 2u);
  EXPECT_EQ(socialBack->LanguageAds[0]->Category, Vessa::NullableString("a<b&c>\"d'"));
  EXPECT_EQ(socialBack->LanguageAds[1]->Category, std::nullopt);
  EXPECT_EQ(socialBack->LanguageAds[0]->LanguageCode, Model::LanguageCodes::jp);
  EXPECT_EQ(socialBack->SocialShareNewCardUrlPatterns, social->SocialShareNewCardUrlPatterns);
  EXPECT_EQ(socialBack->InvitationAppUrl, Vessa::NullableString(""));
  EXPECT_EQ(socialBack->InvitaionPrefix, std::nullopt);
  EXPECT_EQ(socialBack->InvitaionSuffix, Vessa::NullableString("邀请 🎉"));
  // This record was never set, so it must come back missing and not as a default-constructed one.
  EXPECT_EQ(socialBack->BeginnerGiftReward, nullptr);
  EXPECT_EQ(adsBack->LevelAdditionRate, 0.1f);

  // The form: the root named by the type, the registered name beside it,
  // fields as elements.
  const std::string text = ReadText("deep/er/ads.xml");
  // Checking the very start also rules out a byte order mark or white space before the
  // declaration.
  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << text;
  EXPECT_NE(text.find("<AdsConfig xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), std::string::npos);
  EXPECT_NE(text.find("xsi:type=\"" + TypeName(AdsConfig::StaticType()) + "\""), std::string::npos);
  EXPECT_NE(text.find("<DefaultButtonDelaySec>-3</DefaultButtonDelaySec>"), std::string::npos) << text;

  // Writing again replaces the file whole, with no temporary file left.
  ads->DefaultButtonDelaySec = 9;
  // "9" is shorter than "-3", so overwriting in place without truncating would leave stray bytes
  // at the end.
  XmlHelper::writeXml(ads, adsFile);
  EXPECT_EQ(XmlHelper::ReadXml<AdsConfig>(adsFile)->DefaultButtonDelaySec, 9);
  for (const auto& e : fs::directory_iterator(folder / "deep" / "er"))
    EXPECT_EQ(e.path().filename(), "ads.xml") << "left behind: " << e.path();

  // No object written reads as none.
  XmlHelper::writeXml(std::shared_ptr<AdsConfig>(), adsFile);
  // The file exists this time, so the null comes from the root marked xsi:nil and not from a
  // missing file.
  EXPECT_EQ(XmlHelper::ReadXml<AdsConfig>(adsFile), nullptr);
}

TEST_F(XmlHelperTest, MissingFilesAndDocumentsWithoutAnObjectGiveNone) {
  EXPECT_EQ(XmlHelper::ReadXml<AdsConfig>(File("nope.xml")), nullptr);
  // Compares the whole list, so an extra log line would fail as well. The leading space is part of
  // the message.
  EXPECT_EQ(lines, (std::vector<std::string>{" File Not Exists: " + File("nope.xml")}));
  fs::create_directories(folder / "a-folder.xml");
  EXPECT_EQ(XmlHelper::ReadXml<AdsConfig>(File("a-folder.xml")), nullptr) << "a folder is no file";

  const std::string none[] = {
      "<?xml version=\"1.0\"?>",
      "<?xml version=\"1.0\"?><!-- only a comment -->",
      "",
      "<AdsConfig xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />",
  };
  for (const auto& text : none) {
    WriteText("none.xml", text);
    EXPECT_EQ(XmlHelper::ReadXml<AdsConfig>(File("none.xml")), nullptr) << text;
  }
}

TEST_F(XmlHelperTest, HostileOrForeignDocumentsRaise) {
  const std::string ads = TypeName(AdsConfig::StaticType());
  // The root is named X on purpose: the type is chosen by xsi:type, not by the element name. The
  // body goes in unescaped, so cases can pass markup and character references.
  const auto doc = [&](const std::string& type, const std::string& body) {
    return "<X xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"" + type + "\">" + body + "</X>";
  };
  enum class Raises { Cast, Format, Operation };
  struct Case {
    const char* What;
    std::string Text;
    Raises Kind;
  };
  // 4294967296 is 2^32, which a parser that wraps to 32 bits would read as 0; likewise "12abc"
  // must not stop at 12, nor an empty element count as 0. The cast case is a valid document whose
  // object is simply of the wrong type.
  const Case cases[] = {
      {"another record type", doc(TypeName(SocialConfig::StaticType()), ""), Raises::Cast},
      {"a type nobody registered", doc("Vavovi.NoSuchType", ""), Raises::Operation},
      {"no type at all", "<AdsConfig><ButtonDelayEnabled>true</ButtonDelayEnabled></AdsConfig>", Raises::Operation},
      {"not XML", "<AdsConfig><unclosed></AdsConfig>", Raises::Format},
      {"mismatched tags", "<a><b></a></b>", Raises::Format},
      {"a number with a tail", doc(ads, "<DefaultButtonDelaySec>12abc</DefaultButtonDelaySec>"), Raises::Format},
      {"a number past 32 bits", doc(ads, "<DefaultButtonDelaySec>4294967296</DefaultButtonDelaySec>"), Raises::Format},
      {"an empty number", doc(ads, "<DefaultButtonDelaySec/>"), Raises::Format},
      {"a flag that is a number", doc(ads, "<ButtonDelayEnabled>1</ButtonDelayEnabled>"), Raises::Format},
      {"a reference to U+0000", doc(ads, "<RespawnName>a&#0;b</RespawnName>"), Raises::Format},
  };
  for (const auto& c : cases) {
    WriteText("hostile.xml", c.Text);
    // EXPECT_THROW needs its exception type at compile time, hence a branch for each kind. An
    // exception of an unrelated type fails the case.
    switch (c.Kind) {
      case Raises::Cast:
        EXPECT_THROW(XmlHelper::ReadXml<AdsConfig>(File("hostile.xml")), Vessa::InvalidCastException) << c.What;
        break;
      case Raises::Format:
        EXPECT_THROW(XmlHelper::ReadXml<AdsConfig>(File("hostile.xml")), Vessa::FormatException) << c.What;
        break;
      case Raises::Operation:
        EXPECT_THROW(XmlHelper::ReadXml<AdsConfig>(File("hostile.xml")), Vessa::InvalidOperationException) << c.What;
        break;
    }
  }

  // A document type's entities are never expanded (a billion laughs stays
  // a few bytes), and unknown or deeply nested elements are not walked.
  std::string deep;
  // The tags balance, so the document is well formed; a reader that recursed into each of the
  // 20000 levels could exhaust the stack.
  for (int i = 0; i < 20000; ++i) deep += "<d>";
  for (int i = 0; i < 20000; ++i) deep += "</d>";
  WriteText("laughs.xml",
            "<?xml version=\"1.0\"?><!DOCTYPE X [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
                doc(TypeName(AdsConfig::StaticType()),
                    "<RespawnName>&b;</RespawnName><DefaultButtonDelaySec>7</DefaultButtonDelaySec>" + deep));
  // Expanded, b would be 8 × 10 = 80 characters. The number after it must still be read, so
  // neither the entity nor the deep tail may abort the document.
  const auto read = XmlHelper::ReadXml<AdsConfig>(File("laughs.xml"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->DefaultButtonDelaySec, 7);
}

TEST_F(XmlHelperTest, AValueXmlCannotCarryIsRefusedBeforeTheFileChanges) {
  auto social = std::make_shared<SocialConfig>();
  social->InvitationAppUrl = "kept";
  const std::string file = File("s.xml");
  XmlHelper::writeXml(social, file);
  const std::string before = ReadText("s.xml");
  // The explicit length 5 keeps the zero byte and the x after it; built from the bare literal, the
  // string would end at "nul". A literal carriage return would be turned into a line feed by XML
  // line-end handling.
  const std::string bads[] = {std::string("bell\x07"), std::string("cr\rlf"), std::string("nul\0x", 5)};
  for (const auto& bad : bads) {
    social->InvitationAppUrl = bad;
    EXPECT_THROW(XmlHelper::writeXml(social, file), Vessa::InvalidOperationException);
    EXPECT_EQ(ReadText("s.xml"), before) << "the old file stays whole";
  }
  // Restores a writable text, so the next failure can come from the path alone: s.xml is a regular
  // file and cannot serve as a folder.
  social->InvitationAppUrl = "fine";
  // A file where the folder should be: the folder cannot be made.
  EXPECT_THROW(XmlHelper::writeXml(social, file + "/inside.xml"), Vessa::IOException);
}

}  // namespace
}  // namespace Vavovi
