#include "framework/foundation/path_utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/foundation/errors.h"
#include "framework/foundation/uri.h"

namespace Vessa::Helpers {
namespace {

TEST(PathUtility, SegmentsOfPathTexts) {
  struct Case { const char* Path; const char* Terminal; const char* Root; const char* Parent; const char* Id; };
  const Case cases[] = {
      {"a/b/c/", "c", "a", "a/b", "a/b/c"},
      {"abc", "abc", "abc", "", "abc"},
      {"", "", "", "", ""},
      {"/a/b", "b", "a", "/a", "/a/b"},
      {"a\\b\\", "b", "a", "a", "a/b"},
      {"a/b\\c", "c", "a", "a/b", "a/b/c"},
      {"//", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathUtility::GetPathTerminal(c.Path), c.Terminal) << c.Path;
    EXPECT_EQ(PathUtility::GetPathRoot(c.Path), c.Root) << c.Path;
    EXPECT_EQ(PathUtility::GetParentPath(c.Path), c.Parent) << c.Path;
    EXPECT_EQ(PathUtility::GetPathId(c.Path), c.Id) << c.Path;
  }
  EXPECT_EQ(PathUtility::GetPathLowId("A\\B"), "a/b");
  EXPECT_EQ(PathUtility::NormalizeDirectoryName("a/b"), "a\\b\\");
  EXPECT_EQ(PathUtility::NormalizeDirectoryName("a\\b\\"), "a\\b\\");
  EXPECT_EQ(PathUtility::NormalizeDirectoryName(""), "\\");
  EXPECT_EQ(PathUtility::Slashes[0], '\\');
  EXPECT_EQ(PathUtility::Slashes[1], '/');
}

TEST(PathUtility, Extensions) {
  EXPECT_EQ(PathUtility::RemoveExtension("dir/file.txt"), "dir/file");
  EXPECT_EQ(PathUtility::RemoveExtension("dir/file"), "dir/file");
  EXPECT_EQ(PathUtility::RemoveExtension("dir.d/file"), "dir.d/file");
  EXPECT_EQ(PathUtility::RemoveExtension("a.tar.gz"), "a.tar");
  EXPECT_EQ(PathUtility::RemoveExtension("file."), "file.");
  EXPECT_TRUE(PathUtility::FileExtensionsEquals("Pack.BUNDLE", ".bundle"));
  EXPECT_FALSE(PathUtility::FileExtensionsEquals("pack.bundle", "bundle"));
  EXPECT_FALSE(PathUtility::FileExtensionsEquals("pack", ".bundle"));
  EXPECT_TRUE(PathUtility::IgnoreCaseEquals("Data/Lists", "data/LISTS"));
  EXPECT_FALSE(PathUtility::IgnoreCaseEquals("data", "data2"));
}

TEST(PathUtility, AppendJoinsWithOneSeparator) {
  EXPECT_EQ(PathUtility::PathAppend("dl", "list.txt"), "dl/list.txt");
  EXPECT_EQ(PathUtility::PathAppend("dl/", "list.txt"), "dl/list.txt");
  EXPECT_EQ(PathUtility::PathAppend("dl", "a/../b/list.txt"), "dl/a/../b/list.txt");  // stays inside
  EXPECT_EQ(PathUtility::PathAppend("dl", "./x"), "dl/./x");
  EXPECT_EQ(PathUtility::PathAppend("dl", ""), "dl");
  EXPECT_EQ(PathUtility::PathAppend("", "x"), "x");
  EXPECT_EQ(PathUtility::PathAppend("dl", "..name"), "dl/..name");  // a name that starts with dots is a name
  EXPECT_EQ(PathUtility::PathPreppend("list.txt", "dl"), "dl/list.txt");
}

// Names in downloaded lists reach PathAppend; none may leave the download folder.
TEST(PathUtility, AppendRefusesPartsThatLeaveTheFolder) {
  const std::string withNul("a\0b", 3);
  const std::string cases[] = {"/etc/passwd", "\\share\\x", "..", "../x", "a/../../x", "a\\..\\..\\x", "./../x",
                                "a/b/../../../x", withNul};
  for (const std::string& bad : cases) {
    try {
      (void)PathUtility::PathAppend("dl", bad);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.ParamName(), "suffixPath");
      EXPECT_NE(e.Message().find("\"dl\""), std::string::npos) << e.Message();
    }
  }
  EXPECT_THROW((void)PathUtility::PathPreppend("../x", "dl"), ArgumentException);
}

TEST(PathUtility, ValidityAndExistence) {
  EXPECT_FALSE(PathUtility::IsPathValid(""));
  EXPECT_FALSE(PathUtility::IsPathValid(std::string("a\0b", 3)));
  EXPECT_TRUE(PathUtility::IsPathValid("any/relative name.txt"));
  const auto dir = std::filesystem::temp_directory_path() / ("vessa_path_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "f.txt";
  std::ofstream(file) << "x";
  EXPECT_TRUE(PathUtility::FileExists(file.string()));
  EXPECT_FALSE(PathUtility::DirectoryExists(file.string()));
  EXPECT_TRUE(PathUtility::DirectoryExists(dir.string()));
  EXPECT_FALSE(PathUtility::FileExists(dir.string()));
  EXPECT_TRUE(PathUtility::FileOrDirectoryExists(dir.string()));
  EXPECT_FALSE(PathUtility::FileOrDirectoryExists((dir / "none").string()));
  EXPECT_FALSE(PathUtility::FileExists(""));
  std::filesystem::remove_all(dir);
}

TEST(PathUtility, MakeRalativePath) {
  struct Case { const char* Path; const char* Base; const char* Expected; };
  const Case cases[] = {
      {"/data/packs/a/b.txt", "/data/packs", "a/b.txt"},
      {"/data/packs/a/b.txt", "/data/packs/", "a/b.txt"},
      {"/data/other/b.txt", "/data/packs", "../other/b.txt"},
      {"/data/packs/", "/data/packs", ""},
      {"/data/packs/my%20file.txt", "/data/packs", "my file.txt"},
      {"/Data/packs/x", "/data/packs", "../../Data/packs/x"},  // rooted paths compare with case
      {"C:\\Games\\Dudod\\a.txt", "C:\\games", "Dudod/a.txt"},  // drives do not
      {"relative/x", "/data", ""},
      {"", "/data", ""},
      {"/x", "", "/x"},
      {"http://host/a/b", "/data", "http://host/a/b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathUtility::MakeRalativePath(c.Path, c.Base), c.Expected) << c.Path << " from " << c.Base;
  }
  EXPECT_THROW((void)PathUtility::MakeRalativePath("/x", "relative/base"), FormatException);
}

TEST(PathUtility, MakeFullPath) {
  struct Case { const char* Path; const char* Base; const char* Expected; };
  const Case cases[] = {
      {"a/b.txt", "/data/packs", "/data/packs/a/b.txt"},  // a rooted result keeps its root
      {"../x.txt", "/data/packs/", "/data/x.txt"},
      {"../../../../x", "/data/packs", "/x"},
      {"/etc/x", "/data", "/etc/x"},
      {"sub\\f.txt", "C:\\Games", "C:/Games/sub/f.txt"},
      {"my%20file", "/d", "/d/my file"},
      {"", "/d", "/d/"},
      {"x", "", "x"},
      {"b/c?q=1", "http://host/a/", "http://host/a/b/c?q=1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathUtility::MakeFullPath(c.Path, c.Base), c.Expected) << c.Path << " in " << c.Base;
  }
  EXPECT_THROW((void)PathUtility::MakeFullPath("x", "no/root"), FormatException);
}

// The resolution examples of RFC 3986 section 5.4.
TEST(UriReference, ResolvesTheStandardExamples) {
  const auto base = UriReference::TryCreateAbsolute("http://a/b/c/d;p?q");
  ASSERT_TRUE(base.has_value());
  struct Case { const char* Ref; const char* Expected; };
  const Case cases[] = {
      {"g:h", "g:h"}, {"g", "http://a/b/c/g"}, {"./g", "http://a/b/c/g"}, {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"}, {"//g", "http://g"}, {"?y", "http://a/b/c/d;p?y"}, {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"}, {"g#s", "http://a/b/c/g#s"}, {";x", "http://a/b/c/;x"},
      {"", "http://a/b/c/d;p?q"}, {".", "http://a/b/c/"}, {"./", "http://a/b/c/"}, {"..", "http://a/b/"},
      {"../g", "http://a/b/g"}, {"../..", "http://a/"}, {"../../g", "http://a/g"}, {"../../../g", "http://a/g"},
      {"/./g", "http://a/g"}, {"/../g", "http://a/g"}, {"g.", "http://a/b/c/g."}, {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"}, {"g/./h", "http://a/b/c/g/h"}, {"g/../h", "http://a/b/c/h"},
      {"g;x=1/../y", "http://a/b/c/y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base->Resolve(UriReference::Parse(c.Ref)).ToString(), c.Expected) << c.Ref;
  }
  EXPECT_EQ(UriReference::UnescapeDataString("a%20b%zz%E4%B8%AD%FF%"), "a b%zz\xE4\xB8\xAD%FF%");
  EXPECT_FALSE(UriReference::TryCreateAbsolute("relative/x").has_value());
  EXPECT_EQ(UriReference::TryCreateAbsolute("\\\\Server\\share\\x")->ToString(), "file://server/share/x");
}

}  // namespace
}  // namespace Vessa::Helpers
