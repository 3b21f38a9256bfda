/*
 * Reads and writes whole text files through the shared encoding routines. Reading loads all the
 * bytes and decodes them at once; writing encodes first, makes the folder if needed and then
 * replaces the file in one step. Failures surface as exceptions.
 */
#include "framework/foundation/file_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/foundation/atomic_file.h"
#include "framework/foundation/io_exception.h"
#include "framework/foundation/path_utility.h"

namespace fs = std::filesystem;

namespace Vessa::Helpers {

std::string FileUtils::Read(std::string_view fileName) { return Read(fileName, TextEncoding::UTF8); }

std::string FileUtils::Read(std::string_view fileName, TextEncoding encoding) {
  if (!PathUtility::FileExists(fileName)) throw IOException("File not found:" + std::string(fileName));
  std::ifstream in(fs::path(std::string(fileName)), std::ios::binary);
  if (!in) ThrowIOError("Could not open", fileName, std::make_error_code(std::errc::permission_denied));
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) ThrowIOError("Could not read", fileName, std::make_error_code(std::errc::io_error));
  // The last argument lets a byte-order mark in the file win over `encoding`.
  return DecodeText(bytes, encoding, true);
}

void FileUtils::Write(std::string_view fileName, std::string_view code) { Write(fileName, code, TextEncoding::UTF8); }

void FileUtils::Write(std::string_view fileName, std::string_view code, TextEncoding encoding) {
  const fs::path path{std::string(fileName)};
  const fs::path folder = path.parent_path();
  std::error_code ec;
  // A bare name such as "a.txt" has an empty parent path, which means the current directory and
  // must not be created.
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) ThrowIOError("Could not create the directory", folder.string(), ec);
  }
  // UTF-8 goes without a mark (readers of these files expect plain UTF-8);
  // the 16- and 32-bit forms carry theirs so that reading finds them.
  WriteAllBytesAtomically(path, EncodeText(code, encoding, encoding != TextEncoding::UTF8));
}

std::string FileUtils::GetAutoNewFileName(std::string_view fileName, std::string_view extension) {
  const std::string base(fileName);
  std::string candidate = base + "." + std::string(extension);
  // Only a name is answered and nothing is created, so a second call before the file is written
  // gives the same name.
  for (long long n = 1; PathUtility::FileExists(candidate); ++n) {
    candidate = base + std::to_string(n) + "." + std::string(extension);
  }
  return candidate;
}

}  // namespace Vessa::Helpers
