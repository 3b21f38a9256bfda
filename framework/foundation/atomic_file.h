#pragma once
// Whole-file writes that a crash or a full disk cannot tear: the bytes go to
// a temporary file beside the target, which is flushed to the disk (fsync),
// renamed over the target and followed by an fsync of the folder. Until
// Commit the target is untouched; a writer dropped without Commit removes its
// temporary file. Failures are IOExceptions naming the path.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Vessa::Helpers {

class AtomicFileWriter {
public:
  // Creates the temporary file in the target's folder (which must exist).
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::span<const std::uint8_t> bytes);
  // Flushes, renames over the target and flushes the folder.
  void Commit();

private:
  void Abandon() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
};

// Writes `bytes` as the whole content of `target` through an AtomicFileWriter.
void WriteAllBytesAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace Vessa::Helpers
