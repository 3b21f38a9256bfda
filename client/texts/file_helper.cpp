/*
 * File and folder operations on a base path plus a name, with a size formatter and an XML loader
 * beside them. Failures are reported in two ways: some operations throw, while the copy, the read
 * and DeleteFiles answer a failure value, the first two also logging to the resource log. Sizes
 * are counted in whole KiB.
 */
#include "client/texts/file_helper.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/foundation/io_exception.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/path_utility.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"

namespace Vavovi::Client {
namespace {

namespace fs = std::filesystem;
using Vessa::Helpers::PathUtility;
using Vessa::LogMessageType;

// base + name as the callers write it, after the path module has vetted the
// name: a rooted name, a NUL or a climb out of the base is refused.
std::string Join(std::string_view base, std::string_view name) {
  (void)PathUtility::PathAppend("base", name);
  // Plain concatenation, with no separator added: "saves/" and "a.txt" give "saves/a.txt", but
  // "saves" gives "savesa.txt". The base must bring its own separator.
  std::string out(base);
  out.append(name);
  return out;
}

// Sends the message through the global action tree at ResLogPath, so whoever handles that path
// receives it.
void ResLog(LogMessageType type, std::string message) {
  Vessa::Rez::RezAction<LogMessageType, Vessa::NullableString>(Vessa::Rez::RezTree::Global(),
                                                               std::string(FileHelper::ResLogPath))
      .Invoke(type, Vessa::NullableString(std::move(message)));
}

// Cuts toward zero: 1023 bytes count as 0 and 2047 as 1.
std::int32_t KiB(std::uintmax_t bytes) { return static_cast<std::int32_t>(bytes / 1024); }

}  // namespace

std::string FileHelper::CreateFolder(std::string_view path, std::string_view folderName) {
  const std::string folder = Join(path, folderName);
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    // Creates missing parents too, and sets error afresh, so a failed probe above is not taken for
    // a failed creation.
    fs::create_directories(folder, error);
    if (error) Vessa::ThrowIOError("Cannot create the folder", folder, error);
  }
  return folder;
}

void FileHelper::CreaterFile(std::string_view path, std::string_view name, std::string_view info) {
  const std::string file = Join(path, name);
  // Opens for appending, so repeated calls add lines rather than replace the file; binary mode
  // keeps the line end a single byte.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << info << '\n';
  // Flushed before the check, because a write held in the buffer would only fail later, in the
  // destructor, where nobody sees it.
  out.flush();
  if (!out) Vessa::ThrowIOError("Cannot write the file", file, std::make_error_code(std::errc::io_error));
}

// The destination comes first, the reverse of copy_file's order. A failure is logged and answered
// with false, not thrown.
bool FileHelper::CopyOrReplaceFile(const std::string& writePath, const std::string& readPath) {
  std::error_code error;
  fs::copy_file(readPath, writePath, fs::copy_options::overwrite_existing, error);
  if (error) {
    ResLog(LogMessageType::Error, "写入失败" + writePath);
    return false;
  }
  ResLog(LogMessageType::Debug, "写入成功" + writePath);
  return true;
}

// PathAppend joins the parts here, not the plain concatenation of Join. An empty file answers an
// empty string; a refused name or a failed open or read answers nullopt after an error log.
std::optional<std::string> FileHelper::ReadFile(std::string_view path, std::string_view name) {
  try {
    const std::string file = PathUtility::PathAppend(path, name);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Vessa::IOException("Cannot open \"" + file + "\".");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Vessa::IOException("Cannot read \"" + file + "\".");
    ResLog(LogMessageType::Debug, Vessa::Format("读取{0}成功", {name}));
    return text.str();
  } catch (const std::exception& e) {
    ResLog(LogMessageType::Error, Vessa::Format("读取{0}失败: {1}", {name, std::string_view(e.what())}));
    return std::nullopt;
  }
}

// Adds up the files of the whole tree, each cut to KiB before the sum: three files of 1500 bytes
// give 3, not 4. A path that is not a directory counts as 0.
std::int32_t FileHelper::GetAllFileSize(const std::string& filePath) {
  std::error_code error;
  if (!fs::is_directory(filePath, error)) return 0;
  std::int32_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(filePath)) {
    if (!entry.is_regular_file()) continue;
    // Summed as 32-bit with wrap, as a 32-bit int sum does.
    total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(KiB(entry.file_size())));
  }
  return total;
}

// Zero has several meanings: no such directory, no such regular file, a failed size query, or a
// file under 1 KiB.
std::int32_t FileHelper::GetFileSize(std::string_view filePath, std::string_view fileName) {
  std::error_code error;
  if (!fs::is_directory(std::string(filePath), error)) return 0;
  const std::string file = Join(filePath, fileName);
  if (!fs::is_regular_file(file, error)) return 0;
  const auto size = fs::file_size(file, error);
  return error ? 0 : KiB(size);
}

void FileHelper::CreateassetbundleFile(std::string_view path, std::string_view name, std::span<const std::uint8_t> info,
                                       std::int32_t length) {
  const std::string file = Join(std::string(path) + "//", name);
  std::error_code error;
  // An existing file is kept as it is, whatever the new bytes, and returns before length is
  // checked.
  if (fs::exists(file, error)) return;
  // length may be shorter than info, and then only its first bytes are written; a longer or
  // negative one would read outside the span.
  if (length < 0 || static_cast<std::size_t>(length) > info.size())
    throw Vessa::ArgumentOutOfRangeException("length");
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(info.data()), length);
  out.flush();
  if (!out) Vessa::ThrowIOError("Cannot write the file", file, std::make_error_code(std::errc::io_error));
}

void FileHelper::DeleteFile(std::string_view path, std::string_view name) {
  const std::string file = Join(path, name);
  std::error_code error;
  // A missing file is no error for remove, so deleting twice passes quietly.
  fs::remove(file, error);
  if (error) Vessa::ThrowIOError("Cannot delete the file", file, error);
}

// Answers true only when something was removed. A name refused by Join throws inside the try and
// becomes false as well.
bool FileHelper::DeleteFiles(std::string_view path, std::string_view filesName) {
  try {
    std::error_code error;
    if (!fs::is_directory(std::string(path), error)) return false;
    const std::string file = Join(std::string(path) + "\\", filesName);
    if (!fs::exists(file, error)) return false;
    return fs::remove(file, error) && !error;
  } catch (const std::exception&) {
    return false;
  }
}

std::string FileSizeHelper::GetFileSizeString(float sizeM) {
  // The step is 1000, not 1024: 0.5 becomes 500 with a K, while 1.0 already takes the M form.
  if (sizeM < 1.0f) return Vessa::Format("{0}K", {sizeM * 1000.0f});
  return Vessa::Format("{0}M", {sizeM});
}

void XmlHelper::readXmlFromText(std::string_view xmlText, pugi::xml_document& document) {
  // load_buffer parses its own copy, so the text needs no terminator and may go away after the
  // call.
  const pugi::xml_parse_result result = document.load_buffer(xmlText.data(), xmlText.size());
  if (!result)
    throw Vessa::FormatException(std::string(result.description()) + " at offset " + std::to_string(result.offset));
}

}  // namespace Vavovi::Client
