/*
 * Checks the device facts, the device id and the search for the data folder against the real
 * environment and file system. The id and folder tests work in fresh temporary folders that they
 * remove at the end. Environment variables, the working folder and the log sink belong to the
 * whole process, so each test that changes one puts it back. A new run of the program is imitated
 * by building a new Preferences object over the same folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace Engine {
namespace {

TEST(DeviceFactsTest, TheLanguageComesFromTheLocale) {
  // "zh_SG" stands for countries without a rule of their own, which count as simplified. The rows
  // with ".Big5" and "@euro" check that both kinds of suffix are cut, and "EN_us" that case does
  // not matter.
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
  // Remembers whether a variable was set at all: unset and empty are different states, and the
  // loop at the end restores the right one.
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  // LC_ALL is set but empty, so it has to be passed over instead of ending the search.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(SystemMessagesLocale(), "ko_KR.UTF-8");
  DeviceFacts facts;
  ReadSystemDeviceFacts(facts);
  EXPECT_EQ(facts.SystemLanguage, "Korean");
  // Either the firmware's product name or the processor's architecture must have replaced the
  // default.
  EXPECT_NE(facts.DeviceModel, "Headless");
  EXPECT_FALSE(facts.OperatingSystem.empty());
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(SystemMessagesLocale(), "fr_FR.UTF-8");
  // EXPECT failures do not leave the test, so this is reached even when a check above fails.
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      setenv(names[i], saved[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

TEST(DeviceFactsTest, TheDeviceIdIsMadeOncePerInstallation) {
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char tmpl[] = "/tmp/engine-device-XXXXXX";
  std::filesystem::path dir = mkdtemp(tmpl);
  std::string first;
  {
    // The folders a to d under dir are four separate installations; the inner scope ends the first
    // run before the next one begins.
    Preferences prefs(dir / "a" / "preferences.json");
    first = InstallationDeviceId(dir / "a", prefs);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(prefs.IsDirty());  // kept in a file of its own
  }
  {
    Preferences again(dir / "a" / "preferences.json");
    EXPECT_EQ(InstallationDeviceId(dir / "a", again), first);
  }
  Preferences other(dir / "b" / "preferences.json");
  EXPECT_NE(InstallationDeviceId(dir / "b", other), first);
  // An older installation's id, kept in the preferences, stays the device's.
  Preferences older(dir / "c" / "preferences.json");
  // The value is only set in memory and not saved; the id is taken from the object passed in.
  older.SetString(kDeviceIdKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(InstallationDeviceId(dir / "c", older), "0123456789abcdef0123456789abcdef");
  // A kept value that is not an id (hand-edited, or another program's) is replaced.
  Preferences edited(dir / "d" / "preferences.json");
  // This is the default of DeviceFacts. It has 15 characters, one below the shortest id, and
  // letters that are no hex digits.
  edited.SetString(kDeviceIdKey, "headless-device");
  EXPECT_EQ(InstallationDeviceId(dir / "d", edited).size(), 32u);
  std::filesystem::remove_all(dir);
}

// Whatever one of the files is damaged (cut short, garbage, a folder), the
// device keeps its id, and the damaged file is kept aside with one line.
TEST(DeviceFactsTest, NoDamageToOneFileChangesTheDeviceId) {
  char tmpl[] = "/tmp/engine-device-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  // Loads the preferences anew on each call, so damage to their file is met here as it would be at
  // a program start.
  const auto id = [&] {
    Preferences prefs(dir / "preferences.json");
    return InstallationDeviceId(dir, prefs);
  };
  const std::string first = id();
  {
    // The preferences keep other values, as a played installation's do.
    Preferences prefs(dir / "preferences.json");
    prefs.SetString("Language", "en_us");
    ASSERT_TRUE(prefs.Save());
  }
  // The text is read completely before the file is truncated. For an id file, 33 bytes become 16
  // hex digits without a line break, the case that only the missing line break reveals.
  const auto cut = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
  };
  const auto garbage = [](const std::filesystem::path& file) {
    // The length is given because the text begins with a zero byte, where a plain C string would
    // end. The line break at the end gets it past the test for a whole file, so the digits are
    // what fails.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string("\x00\xff garbage\n", 11);
  };
  const auto folder = [](const std::filesystem::path& file) {
    std::filesystem::remove(file);
    // The entry inside makes the folder non-empty, so it cannot be removed like a plain file or an
    // empty folder.
    std::filesystem::create_directories(file / "x");
  };
  // The cases share one folder and run in order, each starting from the files the one before left
  // repaired.
  const struct {
    const char* Name;
    const char* File;
    std::function<void(const std::filesystem::path&)> Damage;
  } cases[] = {
      {"preferences cut short", "preferences.json", cut},
      {"preferences garbage", "preferences.json", garbage},
      {"preferences a folder", "preferences.json", folder},
      {"device id cut short", "device_id", cut},
      {"device id garbage", "device_id", garbage},
      {"device id a folder", "device_id", folder},
      {"copy cut short", "device_id.last", cut},
      {"copy a folder", "device_id.last", folder},
  };
  // Counts the damage done to each file, as the numbers of the files set aside run per name: the
  // third case for device_id expects "device_id.bad-3".
  std::map<std::string, int> asides;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Damage(dir / c.File);
    std::vector<std::string> logged;
    SetLogSink([&](LogType, std::string_view text) { logged.emplace_back(text); });
    EXPECT_EQ(id(), first);
    // The sink refers to logged, which ends with this pass of the loop, so it is taken out before
    // the ASSERT below can leave the test.
    SetLogSink(nullptr);
    const std::string aside = std::string(c.File) + ".bad-" + std::to_string(++asides[c.File]);
    EXPECT_TRUE(std::filesystem::exists(dir / aside)) << aside;
    // One damaged file gives exactly one line; a second would mean that an intact file was
    // reported too.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(aside), std::string::npos) << logged[0];
    EXPECT_EQ(id(), first);  // and the files are whole again
  }
  // Only when every file that held it is lost is the id new, and the line
  // says so.
  garbage(dir / "device_id");
  garbage(dir / "device_id.last");
  std::vector<std::string> logged;
  SetLogSink([&](LogType, std::string_view text) { logged.emplace_back(text); });
  // The preferences cannot help here, as the id was never stored in them.
  EXPECT_NE(id(), first);
  SetLogSink(nullptr);
  // One line for each damaged file, the main one first, so logged[0] is the line that tells of the
  // new player.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("signs in as a new player"), std::string::npos) << logged[0];
  std::filesystem::remove_all(dir);
}

TEST(DataFolderTest, FoundFromTheProgramsPlaceNotTheWorkingFolder) {
  char tmpl[] = "/tmp/engine-data-XXXXXX";
  std::filesystem::path root = mkdtemp(tmpl);
  auto make = [&](const char* p) { std::filesystem::create_directories(root / p); };
  // Three layouts that must be found: a build tree inside its source tree, an installed program,
  // and data right beside the program.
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
  // From here a search relative to the working folder would find data even for "lost/bin", which
  // must get an empty answer.
  std::filesystem::current_path(root / "beside");  // a data folder here must not matter
  for (const auto& c : cases) {
    // FindDataFolder resolves links in its result, so the expected path is resolved as well;
    // otherwise a linked temporary folder would make equal places differ.
    auto want = *c.data ? std::filesystem::weakly_canonical(root / c.data) : std::filesystem::path();
    EXPECT_EQ(FindDataFolder(root / c.program), want) << c.program;
  }
  // Goes back before the tree is removed, so that the process is not left in a deleted folder.
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(ProgramPath().empty());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Engine
