#include "platform/engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace Engine {
namespace {

FileReadResult Failure(FileReadStatus status, const std::filesystem::path& file, const std::string& why,
                       unsigned permissions = 0) {
  FileReadResult r;
  r.Status = status;
  r.Permissions = permissions;
  r.Error = "\"" + file.string() + "\" " + why;
  return r;
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a pipe would otherwise wait for a writer; it does
  // not change reads of a plain file.
  Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (in.fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Failure(FileReadStatus::Missing, file, "does not exist");
    return Failure(FileReadStatus::Unreadable, file, std::string("cannot be opened: ") + std::strerror(error));
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0)
    return Failure(FileReadStatus::Unreadable, file, std::string("cannot be read: ") + std::strerror(errno));
  const unsigned permissions = static_cast<unsigned>(info.st_mode & 07777);
  if (!S_ISREG(info.st_mode))
    return Failure(FileReadStatus::NotAFile, file, S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is no file",
                   permissions);
  const auto bound = [&] {
    return Failure(FileReadStatus::TooLarge, file, "is larger than " + std::to_string(maxBytes) + " bytes",
                   permissions);
  };
  if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return bound();

  FileReadResult r;
  r.Permissions = permissions;
  // The size stated is only a hint (the file can change, or be sparse and
  // huge): the room made up front is capped, and the reads decide.
  constexpr std::size_t kMostReserved = 16 * 1024 * 1024;
  r.Bytes.reserve(std::min({static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), maxBytes, kMostReserved}));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(FileReadStatus::Unreadable, file, std::string("cannot be read: ") + std::strerror(errno),
                     permissions);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - r.Bytes.size()) return bound();
    r.Bytes.append(buffer, static_cast<std::size_t>(n));
  }
  r.Status = FileReadStatus::Read;
  return r;
}

}  // namespace Engine
