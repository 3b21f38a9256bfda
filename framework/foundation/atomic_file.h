#pragma once
// Whole-file writes that a crash, a full disk or a second writer cannot
// tear: the engine's one crash-safe writer (platform/engine/atomic_file.h),
// with its failures as IOExceptions naming the path. Until Commit the
// target is untouched; a writer dropped without Commit removes its
// temporary file. A new file is the owner's only.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/engine/atomic_file.h"

namespace Vessa::Helpers {

class AtomicFileWriter {
public:
  // Creates the temporary file in the target's folder (which must exist).
  explicit AtomicFileWriter(std::filesystem::path target);

  void Write(std::span<const std::uint8_t> bytes);
  // Flushes, renames over the target and flushes the folder.
  void Commit();

private:
  Engine::AtomicFileWriter writer_;
};

// Writes `bytes` as the whole content of `target` through an AtomicFileWriter.
void WriteAllBytesAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace Vessa::Helpers
