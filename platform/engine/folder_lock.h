#pragma once
// One program at a time over a folder of the player's files: a lock file
// ("<folder>/.lock") held with flock for as long as the lock lives. Two
// clients over one folder would each read, make and write the same files
// (two device ids, two accounts, two writers of one save); the second
// waits for the first, or gives up and says why. The lock goes with the
// process, however it ends, so a crash never leaves a folder locked.
#include <chrono>
#include <filesystem>
#include <string>

namespace Engine {

class FolderLock {
public:
  // Takes the lock of `folder` (made when missing), waiting up to `wait`
  // for another holder to let go. Held() tells whether it was taken;
  // Error() says why not.
  FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Whether another holder had it when the lock was asked for (whether
  // it then let go or not).
  bool Waited() const { return waited_; }
  const std::string& Error() const { return error_; }

private:
  int fd_ = -1;
  bool waited_ = false;
  std::string error_;
};

}  // namespace Engine
