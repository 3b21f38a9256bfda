/*
 * Forwards construction, Write and Commit to the wrapped engine writer and throws its error as an
 * IOException when a step fails.
 */
#include "framework/foundation/atomic_file.h"

#include "framework/foundation/io_exception.h"

namespace Vessa::Helpers {

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : writer_(std::move(target)) {
  if (writer_.Failed()) throw IOException(writer_.Error());
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (!writer_.Write(bytes)) throw IOException(writer_.Error());
}

void AtomicFileWriter::Commit() {
  if (!writer_.Commit()) throw IOException(writer_.Error());
}

// A throw from Write skips Commit, so the old target stays in place.
void WriteAllBytesAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  AtomicFileWriter writer(target);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace Vessa::Helpers
