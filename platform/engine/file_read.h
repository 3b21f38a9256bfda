#pragma once
// The one safe whole-file read of files that outside hands can change: the
// file is opened once and everything about it (that it is a plain file, its
// size, its permissions) is asked of that open descriptor, never of the
// path. A check of the path before opening it would let a swap between the
// check and the read (a folder, a pipe, another file) reach the reader; a
// stream over a folder opens, and then a stream iterator over it throws.
// A pipe or a device in the file's place is refused without waiting for a
// writer.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace Engine {

enum class FileReadStatus {
  Read,
  Missing,     // nothing at the path (or a folder on the way is missing)
  NotAFile,    // a folder, a pipe, a device or a socket stands there
  TooLarge,    // larger than the bound asked for
  Unreadable,  // it cannot be opened or read (permissions, an I/O error)
};

struct FileReadResult {
  FileReadStatus Status = FileReadStatus::Unreadable;
  // The whole file when Read; empty otherwise.
  std::string Bytes;
  // The permission bits of the file that was opened (0 when none was).
  unsigned Permissions = 0;
  // What went wrong, naming the file; empty when Read.
  std::string Error;

  bool Ok() const { return Status == FileReadStatus::Read; }
};

// Reads the whole of `file`, a plain file (a symbolic link to one is
// followed) of at most `maxBytes` bytes. A file that grows past the bound
// while it is read is TooLarge, never read in part.
FileReadResult ReadRegularFile(const std::filesystem::path& file,
                               std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace Engine
