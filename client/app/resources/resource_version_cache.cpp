/*
 * Turns the XML text of a version list into a list in memory and answers lookups on the lists in
 * force. Both parsers share one template and differ only in how they read an item's value; the
 * result is the complete list or none, with one logged reason. Lookups walk the lists from the
 * front. The table of asset names is built from the digest list on first use, so Clear has to come
 * before a new digest list for that list to be seen.
 */
#include "client/app/resources/resource_version_cache.h"

#include <limits>

#include <pugixml.hpp>

#include "framework/foundation/logs.h"

namespace Vavovi {
namespace {

constexpr std::size_t kMaxNameBytes = 128;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decimal with an optional sign and XML white space around it.
std::optional<std::int32_t> ParseXmlInt(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  // The sign is set aside and the digits are read as a positive number.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches blank text and also a sign without digits.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is. The
    // limit is 2147483648, one above the largest result, to let "-2147483648" through; without the
    // minus sign that number is refused below.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Logs a fixed reason and the list's name, not the offending text from the host.
void Refuse(std::string_view listName, std::string_view why) {
  Vessa::Logs::LogError("The version list " + std::string(listName) + " cannot be read: " + std::string(why));
}

template <class V, class ReadValue>
std::optional<VersionList<V>> ParseList(std::string_view xml, std::string_view listName, ReadValue readValue) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8) ||
      !doc.document_element()) {
    Refuse(listName, "not well-formed XML");
    return std::nullopt;
  }
  VersionList<V> list;
  for (const pugi::xml_node item : doc.document_element().children()) {
    // Text between the items is skipped.
    if (item.type() != pugi::node_element) continue;
    // A missing attribute reads as empty text, which the name check refuses.
    const std::string_view name = item.attribute("FileName").value();
    if (!IsSafeResourceFileName(name)) {
      Refuse(listName, "a file name that is not a bare file name");
      return std::nullopt;
    }
    std::optional<V> value = readValue(item);
    if (!value) {
      Refuse(listName, "a version that is not an integer");
      return std::nullopt;
    }
    // Comes after both checks, so a repeated item is dropped only if it is valid; a bad one still
    // refuses the list.
    if (!FindInList(list, name)) list.emplace_back(std::string(name), std::move(*value));
  }
  return list;
}

}  // namespace

bool IsSafeResourceFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.') return false;
  bool dotted = false;
  for (char c : name) {
    // Leaves out "/", "\" and "%", so a name can hold neither a folder separator nor a URL escape.
    // Bytes of non-ASCII letters fail as well.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
    dotted = dotted || c == '.';
  }
  return dotted;
}

std::optional<VersionList<std::int32_t>> ParseNumXml(std::string_view xml, std::string_view listName) {
  return ParseList<std::int32_t>(xml, listName,
                                 [](pugi::xml_node item) { return ParseXmlInt(item.attribute("Num").value()); });
}

std::optional<VersionList<std::string>> ParseMD5Xml(std::string_view xml, std::string_view listName) {
  // This reader does not fail: an item without "MD5" is kept with an empty digest.
  return ParseList<std::string>(xml, listName, [](pugi::xml_node item) {
    return std::optional<std::string>(item.attribute("MD5").value());
  });
}

ResourceVersionCache& ResourceVersionCache::Instance() {
  static ResourceVersionCache instance;
  return instance;
}

std::int32_t ResourceVersionCache::GetVersionNum(std::string_view fileName) const {
  const std::int32_t* num = FindInList(VersionNum, fileName);
  // A file listed with 1 and a file not listed give the same answer; ContainsFile tells them
  // apart.
  return num ? *num : 1;
}

bool ResourceVersionCache::ContainsFile(std::string_view fileName) const {
  return IsVersionInfoFile(fileName) || FindInList(VersionNum, fileName) != nullptr;
}

bool ResourceVersionCache::IsVersionInfoFile(std::string_view fileName) {
  return fileName == "VersionNum.xml" || fileName == "VersionMD5.xml";
}

void ResourceVersionCache::Clear() {
  VersionNum.clear();
  VersionMD5.clear();
  // Reset rather than emptied, because a table that exists counts as built and would not be filled
  // again.
  assetNames_.reset();
}

// "ui.atlas.pack" is first cut to "ui.atlas", then to what follows its last dot, "atlas". The
// result points into the caller's text and must not outlive it.
std::string_view ResourceVersionCache::ShortName(std::string_view fileName) {
  const auto ext = fileName.rfind('.');
  if (ext != std::string_view::npos) fileName = fileName.substr(0, ext);
  const auto dot = fileName.rfind('.');
  return dot == std::string_view::npos ? fileName : fileName.substr(dot + 1);
}

std::string ResourceVersionCache::ConvertToAssetBundleName(std::string_view assetName) {
  if (!assetNames_) {
    assetNames_.emplace();
    // The host promises distinct short names; should two collide, the
    // first listed keeps the name, so the answer never depends on luck.
    for (const auto& entry : VersionMD5) {
      const std::string_view shortName = ShortName(entry.first);
      if (!FindInList(*assetNames_, shortName)) assetNames_->emplace_back(std::string(shortName), entry.first);
    }
  }
  const std::string* file = FindInList(*assetNames_, assetName);
  return file ? *file : std::string();
}

}  // namespace Vavovi
