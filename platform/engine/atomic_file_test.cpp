#include "platform/engine/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileFixture : public ::testing::Test {
protected:
  AtomicFileFixture() {
    char tmpl[] = "/tmp/engine-atomic-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~AtomicFileFixture() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

using AtomicFileThreads = AtomicFileFixture;

// Two clients of one user saving the same file at once: whatever moment the
// file is read, it is the whole of one of the two writes.
TEST_F(AtomicFileThreads, TwoWritersAtOnceLeaveOneOfTheTwoWhole) {
  const fs::path file = dir / "prefs.json";
  const std::string a(200000, 'a'), b(150000, 'b');
  ASSERT_TRUE(WriteFileAtomically(file, a));
  std::atomic<bool> failed{false};
  auto writer = [&](const std::string& text) {
    for (int i = 0; i < 40; ++i)
      if (!WriteFileAtomically(file, text)) failed = true;
  };
  std::thread first(writer, a), second(writer, b);
  int torn = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string seen = Read(file);
    if (seen != a && seen != b) ++torn;
  }
  first.join();
  second.join();
  EXPECT_FALSE(failed);
  EXPECT_EQ(torn, 0);
  const std::string last = Read(file);
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"});  // no temporary left
}

TEST_F(AtomicFileFixture, ANewFileIsTheOwnersOnlyAndAReplacedOneKeepsItsMode) {
  const mode_t before = ::umask(0);
  ASSERT_TRUE(WriteFileAtomically(dir / "new.json", "x"));
  ::umask(before);
  EXPECT_EQ(fs::status(dir / "new.json").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(dir / "new.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomically(dir / "new.json", "y"));
  EXPECT_EQ(fs::status(dir / "new.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Read(dir / "new.json"), "y");
}

TEST_F(AtomicFileFixture, AFailedWriteLeavesTheTargetAndNoTemporary) {
  fs::create_directories(dir / "save.json" / "inside");  // a folder where the file goes
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "save.json", "new", &error));
  EXPECT_NE(error.find("save.json"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir / "save.json" / "inside"));
  {
    AtomicFileWriter dropped(dir / "other.json");
    const std::uint8_t bytes[] = {'n'};
    EXPECT_TRUE(dropped.Write(bytes));
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileFixture, ADamagedFileGoesAsideUnderTheFirstFreeNumber) {
  const fs::path file = dir / "devices.txt";
  const char* texts[] = {"first", "second", "third"};
  for (const char* text : texts) {
    std::ofstream(file) << text;
    const fs::path aside = MoveAside(file);
    ASSERT_FALSE(aside.empty());
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_EQ(Read(dir / "devices.txt.bad-1"), "first");
  EXPECT_EQ(Read(dir / "devices.txt.bad-3"), "third");
  // A copy leaves the file in place; a folder moves aside like a file.
  std::ofstream(file) << "fourth";
  EXPECT_EQ(CopyAside(file), dir / "devices.txt.bad-4");
  EXPECT_EQ(Read(file), "fourth");
  fs::remove(file);
  fs::create_directories(file / "inner");
  EXPECT_EQ(MoveAside(file), dir / "devices.txt.bad-5");
  std::string error;
  EXPECT_TRUE(MoveAside(dir / "missing", &error).empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Engine
