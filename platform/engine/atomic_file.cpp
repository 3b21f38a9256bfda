#include "platform/engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <signal.h>

#include <atomic>
#include <string_view>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const auto parent = target.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  static std::atomic<unsigned> serial{0};
  // The temporary name is hidden, so listings never pick it up, and made
  // exclusively, so a concurrent writer never shares it. The process id and
  // serial make a clash rare, not impossible: a crashed run's temporary can
  // carry the same pair (a pid namespace, a wrap-around), so a taken name
  // is passed over for the next serial.
  constexpr int kMostTries = 1000;
  int error = EEXIST;
  for (int tries = 0; tries < kMostTries && error == EEXIST; ++tries) {
    const std::string name = "." + target_.filename().string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                             std::to_string(serial.fetch_add(1));
    temp_ = FolderOf(target_) / name;
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    error = fd_ < 0 ? errno : 0;
  }
  if (fd_ < 0) {
    Fail("Could not create a file beside", error);
    return;
  }
  // A replaced file keeps its permissions: a private save must not become
  // readable to others by being written again, nor a shared file private.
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

bool AtomicFileWriter::Fail(const char* what, int error) {
  Abandon();
  if (error_.empty()) error_ = std::string(what) + " \"" + target_.string() + "\": " + std::strerror(error);
  return false;
}

bool AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (Failed()) return false;
  if (fd_ < 0) {
    error_ = "Write after the file \"" + target_.string() + "\" was committed.";
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("Could not write", errno);
    }
    if (n == 0) return Fail("Could not write", EIO);
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (Failed()) return false;
  if (fd_ < 0) {
    error_ = "The file \"" + target_.string() + "\" was already committed.";
    return false;
  }
  if (::fsync(fd_) != 0) return Fail("Could not flush", errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return Fail("Could not close", error);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    return Fail("Could not replace", error);
  }
  // The rename is durable only once the folder itself is flushed.
  const int dirFd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    const int rc = ::fsync(dirFd);
    const int error = errno;
    ::close(dirFd);
    // Some file systems cannot flush a folder (EINVAL); the data itself is safe.
    if (rc != 0 && error != EINVAL) return Fail("Could not flush the folder of", error);
  }
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error) {
  std::error_code ec;
  const auto dir = file.parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  AtomicFileWriter writer(file);
  const bool ok = writer.Write(std::span(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size())) &&
                  writer.Commit();
  // The writer can only say the folder is missing; the folder's own failure is the cause.
  if (!ok && error) *error = ec ? "Could not make the folder \"" + dir.string() + "\": " + ec.message() : writer.Error();
  return ok;
}

namespace {

std::filesystem::path AsideName(const std::filesystem::path& file, int n) {
  std::filesystem::path aside = file;
  aside += ".bad-" + std::to_string(n);
  return aside;
}

constexpr int kMostAside = 10000;

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error) {
  int failure = ENOSPC;
  for (int n = 1; n <= kMostAside; ++n) {
    const auto aside = AsideName(file, n);
    // The rename that never replaces: an earlier damaged copy, or another
    // process moving the same file aside, keeps its own name.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    failure = errno;
    if (failure == EINVAL || failure == ENOSYS) {
      // A file system without the no-replace rename: look, then rename.
      std::error_code ec;
      if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) continue;
      if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
      failure = errno;
    }
    break;
  }
  if (error) *error = std::strerror(failure);
  return {};
}

std::filesystem::path CopyAside(const std::filesystem::path& file, std::string* error) {
  const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    if (error) *error = std::strerror(errno);
    return {};
  }
  int failure = ENOSPC;
  for (int n = 1; n <= kMostAside; ++n) {
    const auto aside = AsideName(file, n);
    const int out = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
      if (errno == EEXIST) continue;
      failure = errno;
      break;
    }
    char buffer[16384];
    bool ok = true;
    for (;;) {
      const ssize_t got = ::read(in, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      for (ssize_t done = 0; ok && done < got;) {
        const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
        if (put < 0 && errno == EINTR) continue;
        ok = put > 0;
        if (ok) done += put;
      }
      if (!ok) break;
    }
    if (ok) ok = ::fsync(out) == 0;
    failure = errno;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok) return aside;
    ::unlink(aside.c_str());
    if (error) *error = std::strerror(failure);
    return {};
  }
  ::close(in);
  if (error) *error = std::strerror(failure);
  return {};
}

namespace {

// The writer's process id of a temporary's name (".<file>.tmp-<pid>-<serial>"),
// 0 when the name is no temporary's.
pid_t TemporaryWriter(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const auto mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark < 2) return 0;
  const auto dash = name.find('-', mark + kTemporaryMark.size());
  if (dash == std::string::npos || dash + 1 >= name.size()) return 0;
  const std::string pid = name.substr(mark + kTemporaryMark.size(), dash - mark - kTemporaryMark.size());
  const std::string serial = name.substr(dash + 1);
  const auto digits = [](const std::string& text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(pid) || !digits(serial)) return 0;
  return static_cast<pid_t>(std::stol(pid));
}

}  // namespace

std::vector<std::filesystem::path> SweepStaleTemporaries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = TemporaryWriter(it->path().filename().string());
    if (writer <= 0) continue;
    // Only a writer known to be gone: a live one (this process among them)
    // may be about to rename its temporary, and one that cannot be asked
    // (EPERM: another user's) may be alive.
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    if (!it->is_regular_file(ec)) continue;
    if (::unlink(it->path().c_str()) == 0) removed.push_back(it->path());
  }
  return removed;
}

}  // namespace Engine
