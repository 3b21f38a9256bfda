#include "framework/foundation/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "framework/foundation/io_exception.h"

namespace Vessa::Helpers {
namespace {

[[noreturn]] void ThrowErrno(const char* what, const std::filesystem::path& path, int error) {
  throw IOException(std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const auto parent = target.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  static std::atomic<unsigned> serial{0};
  // The temporary name is ours alone (process id and serial) and hidden, so
  // listings and a concurrent writer of the same target never pick it up.
  const std::string name = "." + target_.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                           std::to_string(serial.fetch_add(1));
  temp_ = FolderOf(target_) / name;
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) ThrowErrno("Could not create a file beside", target_, errno);
  // A replaced file keeps its permissions: a private save must not become
  // readable to others by being written again.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd_, old.st_mode & 07777);
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
  }
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) throw IOException("Write after the file \"" + target_.string() + "\" was committed.");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      Abandon();
      ThrowErrno("Could not write", target_, error);
    }
    done += static_cast<std::size_t>(n);
  }
}

void AtomicFileWriter::Commit() {
  if (fd_ < 0) throw IOException("The file \"" + target_.string() + "\" was already committed.");
  if (::fsync(fd_) != 0) {
    const int error = errno;
    Abandon();
    ThrowErrno("Could not flush", target_, error);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    ThrowErrno("Could not close", target_, error);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    ThrowErrno("Could not replace", target_, error);
  }
  // The rename is durable only once the folder itself is flushed.
  const std::filesystem::path folder = FolderOf(target_);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    const int rc = ::fsync(dirFd);
    const int error = errno;
    ::close(dirFd);
    // Some file systems cannot flush a folder (EINVAL); the data itself is safe.
    if (rc != 0 && error != EINVAL) ThrowErrno("Could not flush the folder of", target_, error);
  }
}

void WriteAllBytesAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  AtomicFileWriter writer(target);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace Vessa::Helpers
