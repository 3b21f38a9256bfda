// Reading the version lists and the lookups of the lists in force.
#include <gtest/gtest.h>

#include <string>

#include "client/app/resources/resource_version_cache.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

// Also wraps digest items, since the parser does not read the root's name.
std::string NumList(const std::string& items) { return "<?xml version=\"1.0\"?><Versions>" + items + "</Versions>"; }

// Installs a device that records log lines, so the tests can count and read the errors that the
// parser reports.
class VersionListTest : public ::testing::Test {
protected:
  void SetUp() override { device = Vessa::Testing::ManualDevice::Install(); }
  // Returns the errors recorded since SetUp, oldest first. They add up over a test, so a loop has
  // to compare counts before and after each step.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Error)) out.push_back(e.Message.Get<std::string>());
    return out;
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
};

TEST_F(VersionListTest, ItemsInDocumentOrderFirstOfANameWins) {
  // The space and the sign around 3, and the line break and tab around 2147483647, are accepted;
  // the latter is the largest value allowed. The second data.bytes with 9 is dropped, and the
  // comment and loose text are passed over.
  const auto list = ParseNumXml(NumList("<a FileName=\"data.bytes\" Num=\" +3 \"/><!-- note -->text"
                                        "<b FileName=\"ui.atlas.pack\" Num=\"-2\"/>"
                                        "<a FileName=\"data.bytes\" Num=\"9\"/>"
                                        "<c FileName=\"x.y\" Num=\"\n2147483647\t\"/>"),
                                "VersionNum.xml");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (VersionList<std::int32_t>{{"data.bytes", 3}, {"ui.atlas.pack", -2}, {"x.y", 2147483647}}));
  const auto md5 = ParseMD5Xml(NumList("<i FileName=\"data.bytes\" MD5=\"AB-CD\"/><i FileName=\"free.txt\" MD5=\"\"/>"),
                               "VersionMD5.xml");
  ASSERT_TRUE(md5);
  // An empty digest is kept as an entry, not treated as an error.
  EXPECT_EQ(*md5, (VersionList<std::string>{{"data.bytes", "AB-CD"}, {"free.txt", ""}}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(VersionListTest, UnreadableListsAreRefusedWithOneLineNamingTheList) {
  // 2147483648 is one above the largest 32-bit value; "3x" and "1.0" fail at their first character
  // that is not a digit.
  const std::string cases[] = {
      "<Versions><a FileName=\"data.bytes\" Num=\"3\">",  // not well formed
      "",
      NumList("<a FileName=\"data.bytes\" Num=\"3x\"/>"),
      NumList("<a FileName=\"data.bytes\" Num=\"2147483648\"/>"),
      NumList("<a FileName=\"data.bytes\" Num=\"\"/>"),
      NumList("<a FileName=\"data.bytes\" Num=\"1.0\"/>"),
      NumList("<a FileName=\"data.bytes\"/>"),
  };
  for (const std::string& xml : cases) {
    const std::size_t before = Errors().size();
    EXPECT_FALSE(ParseNumXml(xml, "VersionNum.xml")) << xml;
    // Has to be an ASSERT, because the next line reads the last error and needs one to exist.
    ASSERT_EQ(Errors().size(), before + 1) << xml;
    EXPECT_NE(Errors().back().find("VersionNum.xml"), std::string::npos);
  }
}

TEST_F(VersionListTest, FileNamesThatCouldLeaveTheFolderRefuseTheList) {
  // The length 7 is passed with the NUL sample because the text would otherwise end at the NUL.
  // The long sample has 204 bytes, above the limit of 128.
  const std::string unsafe[] = {"../x", "/etc/passwd.txt", "a/b.txt", "a\\b.txt", "..", ".hidden", "%2e%2e.txt",
                                std::string(200, 'a') + ".txt", std::string("a\0b.txt", 7), "noextension", "",
                                "sp ace.txt", "ü.txt"};
  for (const std::string& name : unsafe) {
    EXPECT_FALSE(IsSafeResourceFileName(name)) << name;
    // NUL cannot be written into an attribute; its check is the one above.
    if (name.find('\0') != std::string::npos) continue;
    std::string escaped;
    // Only "&" is escaped. A new sample holding "<" or a double quote would break the XML, and the
    // list would then be refused for the wrong reason.
    for (char c : name) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
    // A good item comes first, so the refusal shows that the whole list is dropped and not just
    // the bad item.
    const std::string xml = NumList("<a FileName=\"ok.txt\" Num=\"1\"/><a FileName=\"" + escaped + "\" Num=\"1\"/>");
    EXPECT_FALSE(ParseNumXml(xml, "VersionNum.xml")) << name;
    // One of the samples contains "passwd"; finding it in an error line would mean that names from
    // the host are copied into the log.
    for (const auto& line : Errors()) EXPECT_EQ(line.find("passwd"), std::string::npos) << "the raw bytes are not logged";
  }
  // The last name has 124 + 4 = 128 bytes, the longest that is accepted.
  for (const std::string& name : {std::string("data.bytes"), std::string("ui.atlas.pack"), std::string("en_us.bytes"),
                                  std::string("a-b_c.1"), std::string(124, 'a') + ".txt"})
    EXPECT_TRUE(IsSafeResourceFileName(name)) << name;
}

TEST(ResourceVersionCache, LookupsOfTheListsInForce) {
  // A local object instead of Instance(), so nothing is left over for other tests.
  ResourceVersionCache cache;
  cache.SetVersionNum({{"data.bytes", 4}, {"ui.atlas.pack", 2}});
  cache.SetVersionMd5({{"data.bytes", "A"}, {"ui.atlas.pack", "B"}, {"other.atlas.bin", "C"}});
  EXPECT_EQ(cache.GetVersionNum("data.bytes"), 4);
  EXPECT_EQ(cache.GetVersionNum("missing.bytes"), 1);
  EXPECT_TRUE(cache.ContainsFile("VersionNum.xml"));
  EXPECT_TRUE(cache.ContainsFile("VersionMD5.xml"));
  EXPECT_TRUE(cache.ContainsFile("ui.atlas.pack"));
  EXPECT_FALSE(cache.ContainsFile("other.atlas.bin")) << "only the number list counts";
  // This first lookup builds the table that the later ones use.
  EXPECT_EQ(cache.ConvertToAssetBundleName("data"), "data.bytes");
  EXPECT_EQ(cache.ConvertToAssetBundleName("atlas"), "ui.atlas.pack") << "the first of two short names";
  // Only the part right before the extension counts, so the leading "ui" finds nothing.
  EXPECT_EQ(cache.ConvertToAssetBundleName("ui"), "");
  EXPECT_EQ(cache.ConvertToAssetBundleName("missing"), "");

  cache.SetVersionMd5({{"Text.bytes", "D"}});
  EXPECT_EQ(cache.ConvertToAssetBundleName("Text"), "") << "the table stays until Clear";
  cache.Clear();
  EXPECT_FALSE(cache.ContainsFile("data.bytes"));
  // Clear emptied the lists together with the table, so the digest list is set once more before
  // the lookup that builds the new table.
  cache.SetVersionMd5({{"Text.bytes", "D"}});
  EXPECT_EQ(cache.ConvertToAssetBundleName("Text"), "Text.bytes");
}

TEST(ResourceVersionCache, ShortNames) {
  // "a.b.c.d" loses its extension and gives the last part of "a.b.c"; a name without a dot comes
  // back whole.
  const std::pair<const char*, const char*> cases[] = {
      {"data.bytes", "data"}, {"ui.atlas.pack", "atlas"}, {"a.b.c.d", "c"}, {"plain", "plain"}};
  for (const auto& [file, shortName] : cases) EXPECT_EQ(ResourceVersionCache::ShortName(file), shortName) << file;
}

}  // namespace
}  // namespace Vavovi
