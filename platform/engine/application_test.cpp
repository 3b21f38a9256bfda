#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"

namespace Engine {
namespace {

TEST(DeviceFactsTest, TheLanguageComesFromTheLocale) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"}, {"zh_TW.Big5", "ChineseTraditional"},
      {"zh_HK.UTF-8", "ChineseTraditional"}, {"zh", "Chinese"},            {"en_GB.UTF-8", "English"},
      {"de_DE@euro", "German"},              {"pt_BR", "Portuguese"},      {"ja_JP.eucJP", "Japanese"},
      {"C", "Unknown"},                      {"POSIX", "Unknown"},         {"C.UTF-8", "Unknown"},
      {"", "Unknown"},                       {"xx_YY", "Unknown"},         {"EN_us", "English"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceFactsTest, MessagesLocaleFollowsThePosixOrder) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(SystemMessagesLocale(), "ko_KR.UTF-8");
  DeviceFacts facts;
  ReadSystemDeviceFacts(facts);
  EXPECT_EQ(facts.SystemLanguage, "Korean");
  EXPECT_NE(facts.DeviceModel, "Headless");
  EXPECT_FALSE(facts.OperatingSystem.empty());
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(SystemMessagesLocale(), "fr_FR.UTF-8");
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      setenv(names[i], saved[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

TEST(DeviceFactsTest, TheDeviceIdIsMadeOncePerInstallation) {
  char tmpl[] = "/tmp/engine-device-XXXXXX";
  std::filesystem::path dir = mkdtemp(tmpl);
  std::string first;
  {
    Preferences prefs(dir / "a" / "preferences.json");
    first = InstallationDeviceId(prefs);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(prefs.IsDirty());  // saved at once
  }
  {
    Preferences again(dir / "a" / "preferences.json");
    EXPECT_EQ(InstallationDeviceId(again), first);
  }
  Preferences other(dir / "b" / "preferences.json");
  EXPECT_NE(InstallationDeviceId(other), first);
  // A kept value that is not an id (hand-edited, or another program's) is replaced.
  Preferences edited(dir / "c" / "preferences.json");
  edited.SetString(kDeviceIdKey, "headless-device");
  std::string made = InstallationDeviceId(edited);
  EXPECT_EQ(made.size(), 32u);
  EXPECT_EQ(edited.GetString(kDeviceIdKey), made);
  std::filesystem::remove_all(dir);
}

TEST(DataFolderTest, FoundFromTheProgramsPlaceNotTheWorkingFolder) {
  char tmpl[] = "/tmp/engine-data-XXXXXX";
  std::filesystem::path root = mkdtemp(tmpl);
  auto make = [&](const char* p) { std::filesystem::create_directories(root / p); };
  make("tree/data/scenes");
  make("tree/build/default/apps/dudod");
  make("usr/bin");
  make("usr/share/dudod/data/scenes");
  make("beside/data/scenes");
  make("lost/bin");
  make("lost/data");  // no scenes: not the program's data
  const struct {
    const char* program;
    const char* data;
  } cases[] = {
      {"tree/build/default/apps/dudod", "tree/data"},
      {"usr/bin", "usr/share/dudod/data"},
      {"beside", "beside/data"},
      {"lost/bin", ""},
  };
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(root / "beside");  // a data folder here must not matter
  for (const auto& c : cases) {
    auto want = *c.data ? std::filesystem::weakly_canonical(root / c.data) : std::filesystem::path();
    EXPECT_EQ(FindDataFolder(root / c.program), want) << c.program;
  }
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(ProgramPath().empty());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Engine
