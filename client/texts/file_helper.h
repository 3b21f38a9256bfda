#pragma once
// Files and folders under a base path, file sizes and their texts, and XML
// documents from text. A base path is given with its trailing separator and
// a name is appended to it as it is; a name that may come from outside
// (rooted, holding a NUL, or climbing out with "..") is refused with the
// path module's invalid-argument error, or, where the operation answers a
// failure instead of raising, with that failure.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace Vavovi::Client {

class FileHelper {
public:
  FileHelper() = delete;

  // The tree action the copy and read lines go to (Zozad's AddUiResLog).
  static constexpr std::string_view ResLogPath = "Gui.Actions.AddResLog";

  // path + folderName, created with its parents when missing.
  static std::string CreateFolder(std::string_view path, std::string_view folderName);
  // Appends info and a line break to path + name, creating the file.
  static void CreaterFile(std::string_view path, std::string_view name, std::string_view info);
  // Copies readPath over writePath; false on any failure. Logged either way.
  static bool CopyOrReplaceFile(const std::string& writePath, const std::string& readPath);
  // The text of PathAppend(path, name); none on any failure. Logged either way.
  static std::optional<std::string> ReadFile(std::string_view path, std::string_view name);
  // KiB (each file's length / 1024, truncated) of every file below the
  // folder; 0 when it does not exist.
  static std::int32_t GetAllFileSize(const std::string& filePath);
  // KiB of filePath + fileName; 0 when it does not exist.
  static std::int32_t GetFileSize(std::string_view filePath, std::string_view fileName);
  // The first length bytes of info to path + "//" + name, unless that file
  // exists already.
  static void CreateassetbundleFile(std::string_view path, std::string_view name, std::span<const std::uint8_t> info,
                                    std::int32_t length);
  static void DeleteFile(std::string_view path, std::string_view name);
  // Deletes path + "\\" + filesName when both exist; false otherwise and on
  // any failure.
  static bool DeleteFiles(std::string_view path, std::string_view filesName);
};

class FileSizeHelper {
public:
  FileSizeHelper() = delete;
  // Below 1: "{0}K" of sizeM x 1000 (single precision); else "{0}M" of
  // sizeM: 0.25 reads 250K, 12.5 reads 12.5M.
  static std::string GetFileSizeString(float sizeM);
};

class XmlHelper {
public:
  XmlHelper() = delete;
  // The parsed document; malformed text raises the parser's error (a
  // format error carrying its description and offset).
  static void readXmlFromText(std::string_view xmlText, pugi::xml_document& document);
};

}  // namespace Vavovi::Client
