/*
 * Runs the atomic writer, the sweep of left-over temporaries and the move and copy aside against
 * real files in a scratch folder. Most tests write through WriteFileAtomically and then compare
 * the folder's whole listing, so a stray temporary fails a test as surely as wrong contents do.
 * Processes and threads are real too: one test races two writers against a reader, and another
 * forks a child to get the id of a process that has ended. The serial in a temporary's name is
 * shared by the whole process, so the tests read it from a live name instead of assuming a number.
 */
#include "platform/engine/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Gives each test a folder of its own and deletes it with everything inside afterwards, so names
// left by one test cannot reach the next.
class AtomicFileFixture : public ::testing::Test {
protected:
  AtomicFileFixture() {
    char tmpl[] = "/tmp/engine-atomic-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array, not
    // a pointer to a literal.
    dir = mkdtemp(tmpl);
  }
  ~AtomicFileFixture() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Directory order is unspecified, hence the sort. Names starting with a dot are listed too,
  // which is what makes a left-over temporary visible.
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
  // Different letters and different lengths, so a mixture, a shortened file or a long one with a
  // foreign tail equals neither string.
  const std::string a(200000, 'a'), b(150000, 'b');
  // The file must exist before the threads start: Read gives an empty string for a missing file,
  // and the loop below would count that as torn.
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
  // Both writers have to be done before the listing is checked, since a write in progress has its
  // temporary in the folder.
  first.join();
  second.join();
  EXPECT_FALSE(failed);
  EXPECT_EQ(torn, 0);
  const std::string last = Read(file);
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"});  // no temporary left
}

// A crashed run's temporaries can carry this process's id (a pid namespace,
// a wrap-around): the names they hold are passed over, never a failed write.
TEST_F(AtomicFileFixture, ATemporaryNameTakenByAnEarlierRunIsPassedOver) {
  const fs::path file = dir / "42.json";
  std::string next;
  {
    // The name the next writer takes, seen while it is open.
    AtomicFileWriter probe(file);
    ASSERT_FALSE(probe.Failed()) << probe.Error();
    // The target does not exist yet, so the probe's temporary is the only entry. The probe removes
    // it at the end of this block, but its serial stays used.
    next = Names().at(0);
  }
  const std::string prefix = ".42.json.tmp-" + std::to_string(::getpid()) + "-";
  ASSERT_EQ(next.rfind(prefix, 0), 0u) << next;
  const unsigned serial = static_cast<unsigned>(std::stoul(next.substr(prefix.size())));
  std::vector<std::string> stale;
  // Takes the 50 serials that follow the probe's. If the probe had 7, then 8 to 57 are taken, and
  // the write below succeeds with 58 on its 51st try.
  for (unsigned n = serial + 1; n <= serial + 50; ++n) {
    stale.push_back(prefix + std::to_string(n));
    std::ofstream(dir / stale.back()) << "left by a crash";
  }
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "whole", &error)) << error;
  EXPECT_EQ(Read(file), "whole");
  // Carrying a running process's id, none of them is swept.
  EXPECT_TRUE(SweepStaleTemporaries(dir).empty());
  std::vector<std::string> expected = stale;
  expected.push_back("42.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

// At start, the temporaries of writers that no longer run go; those of a
// running writer, and anything that only looks like one, stay.
TEST_F(AtomicFileFixture, TheSweepRemovesOnlyTemporariesOfGoneWriters) {
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  // _exit ends the child without running the exit handlers and destructors it inherited from the
  // test process.
  if (gone == 0) ::_exit(0);
  int status = 0;
  // An ended child keeps its process id until it is waited for, and kill(pid, 0) would still find
  // it. Only after this call does the sweep see the writer as gone.
  ASSERT_EQ(::waitpid(gone, &status, 0), gone);
  const std::string live = std::to_string(::getpid());
  const std::string dead = std::to_string(gone);
  // The last rows carry the gone id but break the name's form in one place each: no serial, a
  // serial that is not digits, no leading dot.
  const struct {
    std::string Name;
    bool Swept;
  } cases[] = {
      {".42.json.tmp-" + dead + "-0", true},
      {".devices.txt.tmp-" + dead + "-17", true},
      {".42.json.tmp-" + live + "-3", false},
      {"42.json", false},
      {".42.json.tmp-" + dead, false},
      {".42.json.tmp-" + dead + "-x", false},
      {"42.json.tmp-" + dead + "-1", false},
  };
  for (const auto& c : cases) std::ofstream(dir / c.Name) << "x";
  // The name itself passes as a gone writer's temporary, so only the sweep's check for a regular
  // file keeps this folder.
  fs::create_directories(dir / (".kept.tmp-" + dead + "-2"));
  const auto removed = SweepStaleTemporaries(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(fs::exists(dir / c.Name), !c.Swept);
    EXPECT_EQ(std::count(removed.begin(), removed.end(), dir / c.Name), c.Swept ? 1 : 0);
  }
  EXPECT_TRUE(fs::is_directory(dir / (".kept.tmp-" + dead + "-2"))) << "a folder is no temporary";
}

TEST_F(AtomicFileFixture, ANewFileIsTheOwnersOnlyAndAReplacedOneKeepsItsMode) {
  // With no mask, the mode seen below is the one the writer asked for; a strict umask could hide a
  // wider request. The mask belongs to the whole process, so it is put back straight after the
  // write.
  const mode_t before = ::umask(0);
  ASSERT_TRUE(WriteFileAtomically(dir / "new.json", "x"));
  ::umask(before);
  EXPECT_EQ(fs::status(dir / "new.json").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // 0640 differs from the 0600 a temporary starts with, so it can survive the second write only by
  // being copied from the old file.
  fs::permissions(dir / "new.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomically(dir / "new.json", "y"));
  EXPECT_EQ(fs::status(dir / "new.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Read(dir / "new.json"), "y");
}

TEST_F(AtomicFileFixture, AFailedWriteLeavesTheTargetAndNoTemporary) {
  // Creating and writing the temporary still work here; it is the rename over a folder that fails,
  // so this covers a failure late in Commit.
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

TEST_F(AtomicFileFixture, AFolderThatCannotBeMadeIsTheWritesNamedCause) {
  // A plain file blocks create_directories, and the writer's own open then fails as well. The
  // error has to report the first of the two.
  std::ofstream(dir / "saves") << "a file where the folder goes";
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "saves" / "dudod" / "save.json", "new", &error));
  EXPECT_NE(error.find("Could not make the folder \"" + (dir / "saves" / "dudod").string() + "\": "), std::string::npos)
      << error;
  EXPECT_EQ(Names(), std::vector<std::string>{"saves"});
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
  // Copies and moves draw on the same numbers, so the copy takes 4 after the three moves.
  EXPECT_EQ(CopyAside(file), dir / "devices.txt.bad-4");
  EXPECT_EQ(Read(file), "fourth");
  fs::remove(file);
  fs::create_directories(file / "inner");
  EXPECT_EQ(MoveAside(file), dir / "devices.txt.bad-5");
  std::string error;
  // A missing source ends the search at the first number with an error, instead of trying the
  // rest.
  EXPECT_TRUE(MoveAside(dir / "missing", &error).empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Engine
