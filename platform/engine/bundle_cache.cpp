#include "platform/engine/bundle_cache.h"

#include "platform/engine/file_read.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/engine/application.h"
#include "platform/engine/file_read.h"
#include "platform/engine/preferences.h"

namespace Engine {
namespace {

// Entries of the first format carry no digest: they read as not cached and
// are fetched again.
constexpr std::string_view kMagic = "dudod-bundle 2\n";

// FNV-1a, 64 bits: a stable file name for any URL (a URL holds characters
// that a file name cannot, and may be longer than one).
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string DigestText(std::string_view bytes) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a(bytes)));
  return text;
}

std::string Header(std::string_view url, std::int32_t version, std::string_view body) {
  std::string h(kMagic);
  h += url;
  h += '\n';
  h += std::to_string(version);
  h += '\n';
  h += std::to_string(body.size());
  h += '\n';
  h += DigestText(body);
  h += '\n';
  return h;
}

// The whole file; none when it cannot be read, is no plain file or is
// larger than any bundle kept.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  constexpr std::size_t kMostBytes = 512u << 20;
  FileReadResult read = ReadRegularFile(file, kMostBytes);
  if (!read.Ok()) return std::nullopt;
  return std::move(read.Bytes);
}

// The next line of `text` from `pos` (without its line break); false at the
// end.
bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  const auto end = text.find('\n', pos);
  if (end == std::string_view::npos) return false;
  line = text.substr(pos, end - pos);
  pos = end + 1;
  return true;
}

template <class N>
bool ParseNumber(std::string_view text, N& out) {
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc{} && res.ptr == text.data() + text.size() && !text.empty();
}

}  // namespace

std::filesystem::path BundleCache::DefaultFolder() { return XdgPath("XDG_CACHE_HOME", ".cache", "dudod") / "bundles"; }

std::filesystem::path BundleCache::EntryFile(std::string_view url) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bundle", static_cast<unsigned long long>(Fnv1a(url)));
  return folder_ / name;
}

bool BundleCache::IsVersionCached(std::string_view url, std::int32_t version) const {
  return Read(url, version).has_value();
}

std::optional<std::vector<std::uint8_t>> BundleCache::Read(std::string_view url, std::int32_t version) const {
  const auto all = ReadWhole(EntryFile(url));
  if (!all) return std::nullopt;
  const std::string_view text(*all);
  if (!text.starts_with(kMagic)) return std::nullopt;
  std::size_t pos = kMagic.size();
  std::string_view storedUrl, versionText, sizeText, digestText;
  if (!NextLine(text, pos, storedUrl) || !NextLine(text, pos, versionText) || !NextLine(text, pos, sizeText) ||
      !NextLine(text, pos, digestText))
    return std::nullopt;
  std::int32_t storedVersion = 0;
  std::size_t size = 0;
  if (storedUrl != url || !ParseNumber(versionText, storedVersion) || storedVersion != version ||
      !ParseNumber(sizeText, size) || text.size() - pos != size)
    return std::nullopt;
  // A body of the stated length can still be damaged: only the bytes that
  // were stored are served.
  const std::string_view body = text.substr(pos);
  if (digestText != DigestText(body)) return std::nullopt;
  return std::vector<std::uint8_t>(body.begin(), body.end());
}

bool BundleCache::Store(std::string_view url, std::int32_t version, std::span<const std::uint8_t> bytes) {
  // A URL with a line break would make a header that reads as another URL.
  if (url.find('\n') != std::string_view::npos) return false;
  const std::string_view body(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string contents = Header(url, version, body);
  contents += body;
  return WriteFileAtomically(EntryFile(url), contents);
}

}  // namespace Engine
