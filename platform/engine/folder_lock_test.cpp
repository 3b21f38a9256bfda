// One holder of a folder at a time: a second asks, waits its time and gives
// up with a reason, or takes the lock once the first lets go; a lock held
// by a process that ended is free.
#include "platform/engine/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace Engine {
namespace {

using namespace std::chrono_literals;

class FolderLockFixture : public ::testing::Test {
protected:
  FolderLockFixture() {
    char tmpl[] = "/tmp/engine-lock-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~FolderLockFixture() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(FolderLockFixture, ASecondHolderWaitsThenGivesUpOrTakesItOnceFree) {
  const auto folder = dir / "made on the way";
  std::optional<FolderLock> first(std::in_place, folder, 0ms);
  ASSERT_TRUE(first->Held()) << first->Error();
  EXPECT_FALSE(first->Waited());
  {
    FolderLock second(folder, 100ms);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Waited());
    EXPECT_NE(second.Error().find(".lock"), std::string::npos) << second.Error();
  }
  std::thread release([&] {
    std::this_thread::sleep_for(100ms);
    first.reset();
  });
  FolderLock third(folder, 60s);
  release.join();
  EXPECT_TRUE(third.Held()) << third.Error();
  EXPECT_TRUE(third.Waited());
}

TEST_F(FolderLockFixture, ALockOfAProcessThatEndedIsFree) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held(dir, 0ms);
    // Ends without the destructor, as a crash would.
    ::_exit(held.Held() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  FolderLock after(dir, 0ms);
  EXPECT_TRUE(after.Held()) << after.Error();
}

TEST_F(FolderLockFixture, AFolderThatCannotBeMadeIsNamedWithItsCause) {
  std::ofstream(dir / "saves") << "a file where the folder goes";
  FolderLock lock(dir / "saves" / "dudod", 0ms);
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(lock.Waited());
  EXPECT_NE(lock.Error().find("saves/dudod\" cannot be made: "), std::string::npos) << lock.Error();
}

}  // namespace
}  // namespace Engine
