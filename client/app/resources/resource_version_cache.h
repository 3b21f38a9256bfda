#pragma once
// The version lists of the resource host: reading them, and the
// process-wide holder of the lists in force with the lookup from an asset
// name to its file name.
//
// A list names the files that are fetched into and kept in the download
// folder, so every name in it is checked before it is used in a URL or a
// path: a bare name of letters, digits, ".", "_" and "-", with at least one
// "." (the extension), not starting with ".", at most 128 bytes. A list
// holding any other name is refused whole.
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vavovi {

// File name to value, in list order, one entry per name.
template <class V>
using VersionList = std::vector<std::pair<std::string, V>>;

template <class V>
const V* FindInList(const VersionList<V>& list, std::string_view name) {
  for (const auto& entry : list)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

bool IsSafeResourceFileName(std::string_view name);

// The root's element children in document order (element names are not
// read), attributes "FileName" with "Num" or "MD5"; the first item of a
// name wins. None, with one error line naming `listName`, for a text that
// is not well formed, a "Num" that is no 32-bit XML integer, or an unsafe
// file name.
std::optional<VersionList<std::int32_t>> ParseNumXml(std::string_view xml, std::string_view listName);
std::optional<VersionList<std::string>> ParseMD5Xml(std::string_view xml, std::string_view listName);

class ResourceVersionCache {
public:
  static ResourceVersionCache& Instance();

  VersionList<std::string> VersionMD5;
  VersionList<std::int32_t> VersionNum;

  void SetVersionNum(VersionList<std::int32_t> list) { VersionNum = std::move(list); }
  void SetVersionMd5(VersionList<std::string> list) { VersionMD5 = std::move(list); }

  // The listed number, or 1.
  std::int32_t GetVersionNum(std::string_view fileName) const;
  // One of the two list names, or a file of the number list.
  bool ContainsFile(std::string_view fileName) const;
  static bool IsVersionInfoFile(std::string_view fileName);
  void Clear();

  // The digest list's file whose short name is `assetName`, or "". The
  // table is built at the first call and kept until Clear; replacing the
  // lists does not rebuild it.
  std::string ConvertToAssetBundleName(std::string_view assetName);
  // "ui.atlas.pack" gives "atlas", "data.bytes" gives "data".
  static std::string_view ShortName(std::string_view fileName);

private:
  std::optional<VersionList<std::string>> assetNames_;
};

}  // namespace Vavovi
