// The saves kept across runs: what is written reads back the same; a file
// that cannot be read is moved aside (never deleted) with one line and
// reads as no save; a write cut short leaves the last save readable.
#include "servers/loopback/account_saves.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/player/game_data.h"
#include "model/player/player_records.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi::Servers {
namespace {

std::vector<std::uint8_t> SaveBytes(const std::shared_ptr<Model::GameData>& save) {
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Vessa::Boxed(save), false);
  return writer.ToBytes();
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class AccountSavesFolder : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterServerFamilies(); }
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("dudod-account-saves-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    saves.emplace(folder, [this](const std::string& line) { lines.push_back(line); });
    sample = LoadSamples(DefaultSamplesFolder()).NewPlayer;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The sample with a few values of its own, as a played account has.
  std::shared_ptr<Model::GameData> Played(std::int32_t gold, const char* name) {
    auto save = CloneRecord(sample);
    save->Id = 42;
    save->Gold = gold;
    save->PlayerName = name;
    return save;
  }

  std::filesystem::path folder;
  std::optional<AccountSaves> saves;
  std::vector<std::string> lines;
  std::shared_ptr<Model::GameData> sample;
};

TEST_F(AccountSavesFolder, AStoredSaveReadsBackTheSame) {
  EXPECT_EQ(saves->Load(42), nullptr) << "no save before the first write";
  const auto first = Played(777, "Dudo \xE5\xB0\x8F");
  ASSERT_TRUE(saves->Store(42, first));
  const auto back = saves->Load(42);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(SaveBytes(back), SaveBytes(first));
  // A second write replaces the first whole, and leaves no temporary file.
  const auto second = Played(5, "Later");
  ASSERT_TRUE(saves->Store(42, second));
  EXPECT_EQ(SaveBytes(saves->Load(42)), SaveBytes(second));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"42.json"});
  // A save of nothing but defaults still holds every key a save must.
  ASSERT_TRUE(saves->Store(42, std::make_shared<Model::GameData>()));
  EXPECT_NE(saves->Load(42), nullptr);
  EXPECT_TRUE(lines.empty()) << lines[0];
}

// Each kind of unreadable file: moved to "<name>.bad-<n>" with its bytes, one
// line naming it, and the account reads as new.
TEST_F(AccountSavesFolder, AnUnreadableSaveIsMovedAsideAndReadsAsNone) {
  const struct {
    const char* Name;
    std::string Text;
    const char* Named = "";  // what the line names besides the file
  } cases[] = {
      {"cut short", "{\"Id\":42,\"Gold\":"},
      {"not JSON", "\x01\x02 garbage"},
      {"empty", ""},
      {"not an object", "[1,2,3]"},
      {"a number field holding text", "{\"Id\":42,\"Gold\":\"many\"}", "\"Gold\""},
      {"no fields", "{}", "\"Id\""},
      {"no player name", "{\"Id\":42,\"Gold\":5}", "\"PlayerName\""},
      {"no id", "{\"PlayerName\":\"x\",\"Gold\":5}", "\"Id\""},
      {"a folder", "", "not a file"},
  };
  std::filesystem::create_directories(folder);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ++n;
    lines.clear();
    if (std::string(c.Name) == "a folder")
      std::filesystem::create_directories(saves->PathOf(42) / "inside");
    else
      WriteText(saves->PathOf(42), c.Text);
    std::filesystem::path moved;
    EXPECT_EQ(saves->Load(42, &moved), nullptr);
    EXPECT_FALSE(std::filesystem::exists(saves->PathOf(42)));
    // The earlier cases' files keep their names: the n-th goes to .bad-n.
    const auto aside = folder / ("42.json.bad-" + std::to_string(n));
    ASSERT_TRUE(std::filesystem::exists(aside));
    if (std::filesystem::is_regular_file(aside)) {
      EXPECT_EQ(FileText(aside), c.Text) << "moved, not rewritten";
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("42.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside.filename().string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.Named), std::string::npos) << lines[0];
    EXPECT_EQ(moved, aside);
  }
  // The account goes on: the next write is read back.
  ASSERT_TRUE(saves->Store(42, Played(9, "Again")));
  EXPECT_EQ(saves->Load(42)->Gold, 9);
}

// Every kind of kept file over its bound (a sparse file: no disk spent) is
// refused before it is read, moved aside, and reads as none.
TEST_F(AccountSavesFolder, AFileOverItsBoundIsMovedAsideUnread) {
  const struct {
    const char* Name;
    std::function<void()> Load;
    std::size_t Bound;
  } cases[] = {
      {"42.json", [&] { EXPECT_EQ(saves->Load(42), nullptr); }, AccountSaves::MostSaveBytes},
      {"42.purchases", [&] { EXPECT_TRUE(saves->LoadPurchases(42).empty()); }, AccountSaves::MostPurchasesBytes},
      {"devices.txt", [&] { EXPECT_TRUE(saves->LoadDevices().empty()); }, AccountSaves::MostDeviceListBytes},
  };
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    lines.clear();
    std::ofstream(folder / c.Name).close();
    std::filesystem::resize_file(folder / c.Name, c.Bound + 1);
    c.Load();
    EXPECT_FALSE(std::filesystem::exists(folder / c.Name));
    EXPECT_EQ(std::filesystem::file_size(folder / (std::string(c.Name) + ".bad-1")), c.Bound + 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("larger"), std::string::npos) << lines[0];
  }
}

// A crash between the temporary file's write and its rename leaves the
// temporary behind: the last save still reads, and the next write goes on.
TEST_F(AccountSavesFolder, AWriteCutShortLeavesTheLastSaveReadable) {
  const auto kept = Played(1234, "Kept");
  ASSERT_TRUE(saves->Store(42, kept));
  // The hidden temporary of a write of another process that died.
  const auto temp = folder / ".42.json.tmp-1-0";
  WriteText(temp, "{\"Id\":42,\"Gold\":99");
  EXPECT_EQ(SaveBytes(saves->Load(42)), SaveBytes(kept));
  EXPECT_TRUE(lines.empty()) << "a leftover temporary is no bad save";
  ASSERT_TRUE(saves->Store(42, Played(1, "Next")));
  EXPECT_EQ(saves->Load(42)->Gold, 1);
}

// A folder that cannot be made: the write says so, and nothing pretends.
TEST_F(AccountSavesFolder, AWriteThatCannotBeMadeIsReportedNotPretended) {
  std::filesystem::create_directories(folder);
  WriteText(folder / "file", "x");
  AccountSaves blocked(folder / "file" / "saves", [this](const std::string& line) { lines.push_back(line); });
  EXPECT_FALSE(blocked.Store(42, Played(1, "Lost")));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("was not written"), std::string::npos) << lines[0];
  EXPECT_EQ(blocked.Load(42), nullptr);
}

// A real list: codes of every length a client sends, a hostile one among
// them, and ids of several widths.
AccountSaves::Devices RealDevices() {
  return {{"0123456789abcdef0123456789abcdef", 5000000001},
          {"a b\n42 c0de\t", 5000000002},
          {"x", 7},
          {std::string("\0\xff", 2), 5000000004},
          {"fedcba9876543210fedcba9876543210", 123456789012345678}};
}

// The older form, as written before the list carried its own end.
std::string OlderDevicesText(const AccountSaves::Devices& devices, bool withCount) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = withCount ? "devices " + std::to_string(devices.size()) + "\n" : "";
  for (const auto& [code, id] : devices) {
    text += std::to_string(id) + " ";
    for (const unsigned char c : code) {
      text += kDigits[c >> 4];
      text += kDigits[c & 15];
    }
    text += "\n";
  }
  return text;
}

// A list cut at every length, in every form it has been written in: with
// its copy whole, every device keeps its player and the copy is never
// written over; with no copy, the list reads whole or a line says why it
// does not. Never a shorter list without a word.
TEST_F(AccountSavesFolder, ADeviceListCutAtEveryLengthKeepsEveryDeviceOrSaysWhy) {
  const auto devices = RealDevices();
  ASSERT_TRUE(saves->StoreDevices(devices));
  const std::string written = FileText(folder / "devices.txt");
  ASSERT_EQ(FileText(folder / "devices.txt.last"), written);
  const struct {
    const char* Name;
    std::string Text;
  } forms[] = {
      {"the form written now", written},
      {"the older form with a count", OlderDevicesText(devices, true)},
      {"the older form without a count", OlderDevicesText(devices, false)},
  };
  for (const auto& form : forms) {
    for (const bool withCopy : {true, false}) {
      for (std::size_t cut = 0; cut < form.Text.size(); ++cut) {
        SCOPED_TRACE(std::string(form.Name) + (withCopy ? ", copy whole" : ", no copy") + ", cut at " +
                     std::to_string(cut));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        lines.clear();
        WriteText(folder / "devices.txt", form.Text.substr(0, cut));
        if (withCopy) WriteText(folder / "devices.txt.last", form.Text);
        const auto read = saves->LoadDevices();
        if (withCopy) {
          EXPECT_EQ(read, devices);
          EXPECT_EQ(FileText(folder / "devices.txt.last"), form.Text) << "the copy is never written over";
          if (read == devices && lines.empty()) continue;
        } else if (read == devices) {
          continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("devices.txt"), std::string::npos) << lines[0];
        if (lines[0].find("older form") != std::string::npos) {
          // Only an older list without its copy may read as it stands.
          EXPECT_FALSE(withCopy);
          EXPECT_NE(form.Text, written);
          continue;
        }
        EXPECT_NE(lines[0].find("moved to"), std::string::npos) << lines[0];
        EXPECT_EQ(FileText(folder / "devices.txt.bad-1"), form.Text.substr(0, cut)) << "kept aside whole";
      }
    }
  }
}

// What a list the form written now refuses besides a cut, each with its
// reason; a list of no devices is no empty file.
TEST_F(AccountSavesFolder, ADeviceListThatDoesNotAddUpIsRefused) {
  ASSERT_TRUE(saves->StoreDevices(RealDevices()));
  const std::string whole = FileText(folder / "devices.txt");
  std::string flipped = whole;
  flipped[flipped.find('\n') + 3] ^= 1;
  std::string recounted = whole;
  recounted.replace(recounted.rfind("end 5 "), 6, "end 4 ");
  const struct {
    const char* Name;
    std::string Text;
    const char* Why;
  } cases[] = {
      {"empty", "", "empty"},
      {"a digit flipped", flipped, "digest"},
      {"another count", recounted, "5 of its 4"},
      {"a line after its end", whole + "7 78\n", "end line"},
      {"an unknown form", "dudod-devices 9\nend 0 00\n", "form"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    lines.clear();
    WriteText(folder / "devices.txt", c.Text);
    EXPECT_TRUE(saves->LoadDevices().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.Why), std::string::npos) << lines[0];
    EXPECT_EQ(FileText(folder / "devices.txt.bad-1"), c.Text);
  }
  // No devices at all is a list of its own, and it reads back as none.
  std::filesystem::remove_all(folder);
  lines.clear();
  ASSERT_TRUE(saves->StoreDevices({}));
  EXPECT_TRUE(saves->LoadDevices().empty());
  EXPECT_TRUE(lines.empty()) << lines[0];
}

// Both files gone while saves are kept: the devices sign in as new
// players, and a line says so; a fresh folder says nothing.
TEST_F(AccountSavesFolder, BothDeviceListsMissingBesideKeptSavesIsTold) {
  EXPECT_TRUE(saves->LoadDevices().empty());
  EXPECT_TRUE(lines.empty());
  ASSERT_TRUE(saves->Store(42, Played(1, "Kept")));
  EXPECT_TRUE(saves->LoadDevices().empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("new player"), std::string::npos) << lines[0];
}

TEST(AccountSavesDefaultFolder, FollowsTheDataHomeAndFallsBackToTheHomeFolder) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::optional<std::string> oldData = data ? std::optional<std::string>(data) : std::nullopt;
  const std::optional<std::string> oldHome = home ? std::optional<std::string>(home) : std::nullopt;
  const struct {
    const char* Data;  // null: unset
    const char* Home;
    std::string Folder;
  } cases[] = {
      {"/data/home", "/home/u", "/data/home/dudod"},
      {nullptr, "/home/u", "/home/u/.local/share/dudod"},
      {"relative/path", "/home/u", "/home/u/.local/share/dudod"},
      {"", "/home/u", "/home/u/.local/share/dudod"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Data ? c.Data : "(unset)") + " " + (c.Home ? c.Home : "(unset)"));
    if (c.Data) ::setenv("XDG_DATA_HOME", c.Data, 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (c.Home) ::setenv("HOME", c.Home, 1);
    else ::unsetenv("HOME");
    EXPECT_EQ(AccountSaves::DefaultFolder().string(), c.Folder);
  }
  if (oldData) ::setenv("XDG_DATA_HOME", oldData->c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  if (oldHome) ::setenv("HOME", oldHome->c_str(), 1);
  else ::unsetenv("HOME");
}

}  // namespace
}  // namespace Vavovi::Servers
