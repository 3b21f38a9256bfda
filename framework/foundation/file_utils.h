#pragma once
// Whole-file text reading and writing, and free file names. Writes are
// atomic (atomic_file.h): a failed write leaves the previous file whole.
#include <string>
#include <string_view>

#include "framework/foundation/text_encoding.h"

namespace Vessa::Helpers {

class FileUtils {
public:
  FileUtils() = delete;

  // The file's text in `encoding` (UTF-8 by default); a byte-order mark at
  // the start names the encoding instead. A missing file is an IOException
  // "File not found:" followed by the name.
  static std::string Read(std::string_view fileName);
  static std::string Read(std::string_view fileName, TextEncoding encoding);
  // Replaces the file with `code` in `encoding` (UTF-8 without a mark by
  // default; UTF-16 and UTF-32 with theirs), creating its directory when
  // missing.
  static void Write(std::string_view fileName, std::string_view code);
  static void Write(std::string_view fileName, std::string_view code, TextEncoding encoding);
  // fileName.extension when no such file exists, else the first free of
  // fileName1.extension, fileName2.extension, ...
  static std::string GetAutoNewFileName(std::string_view fileName, std::string_view extension);
};

}  // namespace Vessa::Helpers
