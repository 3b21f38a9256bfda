#include "platform/engine/bundle_cache.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"

namespace Engine {
namespace {

constexpr std::string_view kMagic = "dudod-bundle 1\n";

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

std::string Header(std::string_view url, std::int32_t version, std::size_t size) {
  std::string h(kMagic);
  h += url;
  h += '\n';
  h += std::to_string(version);
  h += '\n';
  h += std::to_string(size);
  h += '\n';
  return h;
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
  std::ifstream in(EntryFile(url), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  const std::string_view text(all);
  if (!text.starts_with(kMagic)) return std::nullopt;
  std::size_t pos = kMagic.size();
  std::string_view storedUrl, versionText, sizeText;
  if (!NextLine(text, pos, storedUrl) || !NextLine(text, pos, versionText) || !NextLine(text, pos, sizeText))
    return std::nullopt;
  std::int32_t storedVersion = 0;
  std::size_t size = 0;
  if (storedUrl != url || !ParseNumber(versionText, storedVersion) || storedVersion != version ||
      !ParseNumber(sizeText, size) || text.size() - pos != size)
    return std::nullopt;
  return std::vector<std::uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(pos), all.end());
}

bool BundleCache::Store(std::string_view url, std::int32_t version, std::span<const std::uint8_t> bytes) {
  // A URL with a line break would make a header that reads as another URL.
  if (url.find('\n') != std::string_view::npos) return false;
  std::string contents = Header(url, version, bytes.size());
  contents.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return WriteFileAtomically(EntryFile(url), contents);
}

}  // namespace Engine
