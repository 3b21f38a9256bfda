/*
 * Makes the folder, opens its lock file and polls flock without blocking until it is taken, the
 * wait is over or an error stops it. A failure leaves its reason in error_ and fd_ at -1.
 */
#include "platform/engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace Engine {

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto file = folder / ".lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    // A folder that could not be made says why, not that the lock beside it is missing.
    error_ = ec ? "\"" + folder.string() + "\" cannot be made: " + ec.message()
                : "\"" + file.string() + "\" cannot be opened: " + std::strerror(errno);
    return;
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // Only here does the object take over the descriptor; the loop's breaks lead to the close
      // below.
      fd_ = fd;
      return;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      error_ = "\"" + file.string() + "\" cannot be locked: " + std::strerror(error);
      break;
    }
    waited_ = true;
    // Checked after an attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= until) {
      error_ = "another program holds \"" + file.string() + "\"";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace Engine
