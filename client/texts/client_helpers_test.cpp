// The small helpers: colour tags, widths, clock and duration texts, digests,
// file sizes and page positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <pugixml.hpp>
#include <unistd.h>

#include "client/texts/date_time_helper.h"
#include "client/texts/file_helper.h"
#include "client/texts/md5_helper.h"
#include "client/texts/page_id_helper.h"
#include "client/texts/string_helper.h"
#include "framework/engine/localization_manager.h"
#include "platform/engine/preferences.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "testing/manual_device.h"

namespace Vavovi::Client {
namespace {

using Vessa::TimeSpan;
namespace fs = std::filesystem;

TEST(StringHelper, TagsAndWidths) {
  // The number is wrapped in a rich text colour tag whose eight digits include the alpha.
  EXPECT_EQ(StringHelper::StringGold("5"), "<color=#FFA100FF>5</color>");
  EXPECT_EQ(StringHelper::StringDiamond("7"), "<color=#FB00F0FF>7</color>");
  EXPECT_EQ(StringHelper::StringRed("a"), "<color=#FF0000FF>a</color>");
  // Unlike its neighbours this one adds no tag and returns the text as it came.
  EXPECT_EQ(StringHelper::StringRing("5"), "5");
  struct Case {
    const char* Text;
    std::int32_t Width;
  };
  // Characters up to U+00FF count 1 and those from U+0100 count 2, so "你好吗12" is 3 x 2 + 2 = 8.
  // The emoji lies above U+FFFF and counts 4, as its two UTF-16 units of 2 each would.
  for (const Case& c : {Case{"你好吗12", 8}, Case{"", 0}, Case{"\u00FF", 1}, Case{"\u0100", 2}, Case{"\U0001F600", 4}})
    EXPECT_EQ(StringHelper::GetWideCharCount(c.Text), c.Width) << c.Text;
}

class DateTimeHelperTest : public ::testing::Test {
protected:
  // The texts depend on the language preference, so it is fixed to zh_cn here and does not vary
  // with the machine's own setting.
  void SetUp() override {
    Vessa::Testing::ManualDevice::Install();
    prefs.SetString("Language", "zh_cn");
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(&prefs);
  }
  // The manager is static and was given a pointer to a member of this fixture. It is cleared here
  // because the fixture is destroyed after each test and the pointer would otherwise dangle.
  void TearDown() override { Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr); }
  // Points at a path that is not expected to exist, so no saved preferences from the machine
  // influence the tests.
  Engine::Preferences prefs{fs::path("/nonexistent/dudod-texts-test/prefs.json")};
};

// The parts are simply added, so hours may exceed 23: Hms(84, 0, 0) is three and a half days.
TimeSpan Hms(std::int64_t h, std::int64_t m, std::int64_t s) {
  return TimeSpan::FromHours(h) + TimeSpan::FromMinutes(m) + TimeSpan::FromSeconds(s);
}

TEST_F(DateTimeHelperTest, ClockTextsShowTotalHours) {
  // Hours are not carried into days, so 26 hours stay 26. Minutes and seconds are padded to two
  // digits but hours are not, which gives "0:00:59".
  EXPECT_EQ(DateTimeHelper::GetFormatString(Hms(26, 5, 3)), "26:05:03");
  EXPECT_EQ(DateTimeHelper::GetFormatString(Hms(0, 0, 59)), "0:00:59");
  EXPECT_EQ(DateTimeHelper::GetFormatString(Hms(100, 0, 0)), "100:00:00");
}

TEST_F(DateTimeHelperTest, Durations) {
  struct Case {
    TimeSpan Span;
    const char* Text;
  };
  // A negative span counts as zero, and below one hour the hours are left out. From 24 hours on
  // only days show, rounded to the nearest with exact halves going to the even number: 36 hours
  // are 1.5 days and give 2, 60 hours are 2.5 and also give 2, 84 hours are 3.5 and give 4. A
  // single tick more than 60 hours tips the result to 3.
  for (const Case& c : {Case{TimeSpan::FromSeconds(-5), "0分0秒"}, Case{Hms(0, 59, 59), "59分59秒"},
                        Case{Hms(1, 5, 9), "1时5分9秒"}, Case{Hms(23, 59, 59), "23时59分59秒"},
                        Case{Hms(24, 0, 0), "1天"}, Case{Hms(36, 0, 0), "2天"}, Case{Hms(60, 0, 0), "2天"},
                        Case{Hms(84, 0, 0), "4天"}, Case{Hms(60, 0, 0) + TimeSpan(1), "3天"}})
    EXPECT_EQ(DateTimeHelper::GetTimeSpanString(c.Span), c.Text) << c.Span.Ticks;
}

TEST_F(DateTimeHelperTest, TimeAgoAndDaysAgo) {
  struct Case {
    TimeSpan Span;
    const char* Text;
  };
  // Units are cut and not rounded: 90 minutes are one hour, and 47 hours are one day and so
  // "yesterday". Anything under 60 seconds, including a negative span, reads as just now. 365 days
  // is the last count shown; 366 turns into "many years ago".
  for (const Case& c : {Case{TimeSpan::FromSeconds(-100), "刚刚"}, Case{TimeSpan::FromSeconds(59), "刚刚"},
                        Case{TimeSpan::FromSeconds(60), "1分钟前"}, Case{TimeSpan::FromMinutes(90), "1小时前"},
                        Case{Hms(23, 59, 0), "23小时前"}, Case{Hms(47, 0, 0), "昨天"},
                        Case{TimeSpan::FromDays(365), "365天前"}, Case{TimeSpan::FromDays(366), "多年前"},
                        Case{TimeSpan::FromDays(400), "多年前"}})
    EXPECT_EQ(DateTimeHelper::GetTimeAgo(c.Span), c.Text) << c.Span.Ticks;
  const Vessa::DateTime then(2026, 1, 1);
  // The earlier moment is passed first, and the span between the two goes through the same
  // wording.
  EXPECT_EQ(DateTimeHelper::GetNowSpanString(then, then.Add(TimeSpan::FromMinutes(3))), "3分钟前");
  struct DayCase {
    std::int32_t Day;
    const char* Text;
  };
  // Takes a day count instead of a span. Only 0 and 1 have words of their own below the limit of
  // 365; a negative count is not clamped and goes into the general pattern, giving "-2天前".
  for (const DayCase& c : {DayCase{366, "多年前"}, DayCase{365, "365天前"}, DayCase{0, "今天"}, DayCase{1, "昨天"},
                           DayCase{-2, "-2天前"}})
    EXPECT_EQ(DateTimeHelper::GetDayAgo(c.Day), c.Text) << c.Day;
  // The language is changed in the middle of the test and shows at the next call, so the helper
  // must not keep the language it read first.
  prefs.SetString("Language", "en_us");
  EXPECT_EQ(DateTimeHelper::GetTimeAgo(TimeSpan::FromMinutes(1)), "1 minute ago");
  // English needs separate texts for one and for several; 1 and 2 are the values on each side of
  // that choice.
  EXPECT_EQ(DateTimeHelper::GetTimeAgo(TimeSpan::FromMinutes(2)), "2 minutes ago");
}

class FileHelpersTest : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Testing::ManualDevice::Install();
    // The process id and the test's name make the folder unique, so test programs running side by
    // side do not touch each other's files.
    folder = fs::temp_directory_path() / ("dudod-texts-" + std::to_string(::getpid()) +
                                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an interrupted run could still be there; the
    // tests rely on starting with an empty one.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Ends in a slash because the tests also build the expected paths by joining this text directly
  // with a name.
  std::string Base() const { return folder.string() + "/"; }
  fs::path folder;
};

TEST_F(FileHelpersTest, Digests) {
  // The digest of a text is 32 upper-case hex digits without separators.
  EXPECT_EQ(MD5Helper::ComputeMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(MD5Helper::ComputeMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(MD5Helper::ComputeMD5("\u00e9"), "66DDCD97CFDEABB2F6FB8A999B4BC76F") << "the UTF-8 bytes C3 A9";
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the file is digested.
  std::ofstream(folder / "abc.txt", std::ios::binary) << "abc";
  // The digest of a file has the same digits as that of its text, but with a dash between the
  // bytes.
  EXPECT_EQ(MD5Helper::Generate((folder / "abc.txt").string()), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
  // A file that cannot be read gives an empty text and not the digest of zero bytes, which is a
  // real value.
  EXPECT_EQ(MD5Helper::Generate((folder / "missing.txt").string()), "");
}

// A file is digested a read buffer at a time: every length about the
// buffer's edges gives the digest of the whole bytes.
TEST_F(FileHelpersTest, FileDigestsAcrossReadBuffers) {
  constexpr std::size_t kBuffer = 64 * 1024;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kBuffer - 1, kBuffer, kBuffer + 1, 2 * kBuffer,
                                 3 * kBuffer + 17}) {
    std::string bytes(size, '\0');
    // The added i / 251 matters: i * 131 alone repeats every 256 bytes, so all 64 KiB blocks would
    // be equal and a block read twice or out of order would go unnoticed. With it the second block
    // starts with 5 where the first starts with 0.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    const fs::path file = folder / ("bytes" + std::to_string(size));
    std::ofstream(file, std::ios::binary) << bytes;
    std::string whole = MD5Helper::ComputeMD5(bytes);
    // Turns the plain digest into the dashed form with 15 dashes, at 30, 28 and so on down to 2.
    // Working from the back keeps the smaller positions valid while the text grows.
    for (std::size_t at = 30; at > 0; at -= 2) whole.insert(at, "-");
    EXPECT_EQ(MD5Helper::Generate(file.string()), whole) << size << " bytes";
  }
}

TEST_F(FileHelpersTest, FilesUnderABaseFolder) {
  // Creates the missing parent folder as well and returns the base joined with the name.
  EXPECT_EQ(FileHelper::CreateFolder(Base(), "a/b"), Base() + "a/b");
  EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));
  FileHelper::CreaterFile(Base(), "log.txt", "one");
  FileHelper::CreaterFile(Base(), "log.txt", "two");
  // The second write was added to the first instead of replacing it, each with a line break at its
  // end.
  EXPECT_EQ(FileHelper::ReadFile(Base(), "log.txt"), "one\ntwo\n");
  // A missing file gives no value, which a caller can tell from an empty file.
  EXPECT_EQ(FileHelper::ReadFile(Base(), "none.txt"), std::nullopt);
  // The target comes first and the source second.
  EXPECT_TRUE(FileHelper::CopyOrReplaceFile(Base() + "copy.txt", Base() + "log.txt"));
  EXPECT_FALSE(FileHelper::CopyOrReplaceFile(Base() + "copy2.txt", Base() + "none.txt"));
  const std::vector<std::uint8_t> bytes(3000, 7);
  // The last argument is the number of bytes to write, so only 2500 of the 3000 reach the file.
  FileHelper::CreateassetbundleFile(folder.string(), "bundle", bytes, 2500);
  EXPECT_EQ(fs::file_size(folder / "bundle"), 2500u);
  FileHelper::CreateassetbundleFile(folder.string(), "bundle", bytes, 3000);
  EXPECT_EQ(fs::file_size(folder / "bundle"), 2500u) << "an existing bundle is kept";
  // Sizes are reported in whole thousands with the rest cut off, so 2500 bytes give 2.
  EXPECT_EQ(FileHelper::GetFileSize(Base(), "bundle"), 2);
  EXPECT_EQ(FileHelper::GetFileSize(Base(), "none"), 0);
  EXPECT_EQ(FileHelper::GetAllFileSize((folder / "nowhere").string()), 0);
  // The folder holds the bundle of 2500 bytes and two text files of 8 bytes each, 2516 in all,
  // which is still 2.
  EXPECT_EQ(FileHelper::GetAllFileSize(folder.string()), 2);
  FileHelper::DeleteFile(Base(), "copy.txt");
  EXPECT_FALSE(fs::exists(folder / "copy.txt"));
  EXPECT_FALSE(FileHelper::DeleteFiles(folder.string(), "none"));
}

TEST_F(FileHelpersTest, CopyAndReadReportToTheResourceLog) {
  using Vessa::LogMessageType;
  std::vector<std::pair<LogMessageType, std::string>> lines;
  // Addresses the log by the global tree and the helper's own path, so the listener hears what the
  // helper reports without the two knowing each other.
  const Vessa::Rez::RezAction<LogMessageType, Vessa::NullableString> log(Vessa::Rez::RezTree::Global(),
                                                                         std::string(FileHelper::ResLogPath));
  const auto listener = log.AddActionListener([&](const LogMessageType& type, const Vessa::NullableString& text) {
    lines.emplace_back(type, text.value_or("<null>"));
  });
  std::ofstream(folder / "a.txt") << "x";
  FileHelper::CopyOrReplaceFile(Base() + "b.txt", Base() + "a.txt");
  FileHelper::CopyOrReplaceFile(Base() + "c.txt", Base() + "none.txt");
  FileHelper::ReadFile(Base(), "a.txt");
  FileHelper::ReadFile(Base(), "none.txt");
  // The listener refers to the local list, so it is removed before the first assertion that could
  // leave the test early.
  listener->Dispose();
  // The four calls must report exactly once each; the count is asserted first because the lines
  // are then read by index.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::make_pair(LogMessageType::Debug, "写入成功" + Base() + "b.txt"));
  // A failed copy is reported under the target's path, not that of the missing source.
  EXPECT_EQ(lines[1], std::make_pair(LogMessageType::Error, "写入失败" + Base() + "c.txt"));
  EXPECT_EQ(lines[2], std::make_pair(LogMessageType::Debug, std::string("读取a.txt成功")));
  EXPECT_EQ(lines[3].first, LogMessageType::Error);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // leaves the reason after it open.
  EXPECT_EQ(lines[3].second.rfind("读取none.txt失败: ", 0), 0u) << lines[3].second;
}

// Names from outside never reach beyond their base folder.
TEST_F(FileHelpersTest, NamesThatLeaveTheBaseFolderAreRefused) {
  // The base is a subfolder, so "../secret.txt" names a file that really exists. A refusal
  // therefore cannot be mistaken for a missing file.
  fs::create_directories(folder / "inner");
  std::ofstream(folder / "secret.txt") << "x";
  const std::string inner = Base() + "inner/";
  // Three ways out: a direct step up, an absolute path, and a climb hidden behind a subfolder,
  // since "a/../../secret.txt" comes down to "../secret.txt". Creating, writing and deleting one
  // file throw, while reading and DeleteFiles give their ordinary failure answers.
  for (const char* name : {"../secret.txt", "/etc/passwd", "a/../../secret.txt"}) {
    EXPECT_THROW(FileHelper::CreateFolder(inner, name), Vessa::ArgumentException) << name;
    EXPECT_THROW(FileHelper::CreaterFile(inner, name, "x"), Vessa::ArgumentException) << name;
    EXPECT_THROW(FileHelper::DeleteFile(inner, name), Vessa::ArgumentException) << name;
    EXPECT_EQ(FileHelper::ReadFile(inner, name), std::nullopt) << name;
    EXPECT_FALSE(FileHelper::DeleteFiles(inner, name)) << name;
  }
  EXPECT_TRUE(fs::exists(folder / "secret.txt"));
}

TEST(FileSizeHelper, ThousandsBelowOneMegabyte) {
  struct Case {
    float Size;
    const char* Text;
  };
  // Sizes are in megabytes, and below 1 they are shown as thousands: 0.25 gives 250K, not 256K.
  // Exactly 1 already uses M, and a fraction such as 12.5 is kept.
  for (const Case& c : {Case{0.25f, "250K"}, Case{0.5f, "500K"}, Case{1.0f, "1M"}, Case{12.5f, "12.5M"}, Case{0.0f, "0K"}})
    EXPECT_EQ(FileSizeHelper::GetFileSizeString(c.Size), c.Text) << c.Size;
}

TEST(XmlHelper, MalformedTextRaisesTheParsersError) {
  pugi::xml_document doc;
  XmlHelper::readXmlFromText("<data><a/></data>", doc);
  EXPECT_TRUE(doc.child("data").child("a"));
  // The parser itself reports a bad document through its result and does not throw, so the
  // exception comes from the helper.
  EXPECT_THROW(XmlHelper::readXmlFromText("<data><a></data>", doc), Vessa::FormatException);
}

TEST(PageIdHelper, BothMappings) {
  using Functions::PageId;
  EXPECT_EQ(PageIdHelper::GetPageIndex(PageId::Home), 2);
  EXPECT_EQ(PageIdHelper::GetPageIndex(PageId::Level), 5);
  EXPECT_EQ(PageIdHelper::GetPageIndex(PageId::Card), 1);
  EXPECT_EQ(PageIdHelper::GetPageIndex(PageId::Shop), 3);
  EXPECT_EQ(PageIdHelper::GetPageIndex(PageId::Guild), 0);
  // A number that is no page gives -1, which is outside the valid indexes.
  EXPECT_EQ(PageIdHelper::GetPageIndex(static_cast<PageId>(9)), -1);
  // Every known page must survive the way to its index and back, so the two mappings cannot be
  // changed separately.
  for (const PageId id : {PageId::Home, PageId::Level, PageId::Card, PageId::Shop, PageId::Guild})
    EXPECT_EQ(PageIdHelper::GetPageId(PageIdHelper::GetPageIndex(id)), id);
  // Index 4 lies between valid ones but belongs to no page, and like -1 it leads to Home. An
  // unknown page therefore also ends at Home after the way there and back.
  EXPECT_EQ(PageIdHelper::GetPageId(4), PageId::Home);
  EXPECT_EQ(PageIdHelper::GetPageId(-1), PageId::Home);
}

}  // namespace
}  // namespace Vavovi::Client
