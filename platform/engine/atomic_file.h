#pragma once
// The one crash-safe writer of whole files: the bytes go to a temporary file
// of this write's own beside the target (its name carries the process and a
// serial, and it is created exclusively, so two writers of one target never
// share it), which is flushed to the disk, renamed over the target and
// followed by a flush of the folder. Until Commit the target is untouched, a
// writer dropped without Commit removes its temporary, and two writers at
// once leave the target whole as one of them wrote it. A new file is the
// owner's only (0600); a replaced one keeps its permissions.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AtomicFileWriter {
public:
  // Creates the temporary file in the target's folder (which must exist);
  // Failed() tells whether it could not be.
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False (with Error() set and the temporary removed) on a failure; every
  // call after a failure fails.
  bool Write(std::span<const std::uint8_t> bytes);
  // Flushes, renames over the target and flushes the folder.
  bool Commit();
  bool Failed() const { return !error_.empty(); }
  // What failed, naming the target; empty while nothing has.
  const std::string& Error() const { return error_; }

private:
  bool Fail(const char* what, int error);
  void Abandon() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string error_;
  int fd_ = -1;
};

// Writes `contents` as the whole of `file` through an AtomicFileWriter,
// making its folder first. False on any failure, with the old file
// untouched; `error`, when given, takes what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error = nullptr);

}  // namespace Engine

namespace Engine {

// Moves `file` (a file or a folder) aside to "<file>.bad-<n>", the first n
// not taken, never replacing an earlier one; the new path, or empty (with
// `error` set when given) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error = nullptr);
// Copies `file` to "<file>.bad-<n>" the same way, leaving it in place.
std::filesystem::path CopyAside(const std::filesystem::path& file, std::string* error = nullptr);

// Removes the temporaries of writers of files in `folder` whose process no
// longer runs (a crash between the write and the rename leaves them); the
// paths removed. A temporary of a running process is never touched.
std::vector<std::filesystem::path> SweepStaleTemporaries(const std::filesystem::path& folder);

}  // namespace Engine
