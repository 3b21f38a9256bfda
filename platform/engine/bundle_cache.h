#pragma once
// The engine's versioned bundle cache: bundle files kept on disk by the URL
// they were fetched from and a version number, so that asking again for a
// version already fetched needs no network. One version is kept per URL:
// storing a version replaces any other (a newer list makes the old bytes
// useless, and keeping them all would only grow the folder).
//
// An entry is one file named by a digest of the URL. It starts with a
// header naming the URL, the version, the length and a digest of the bytes,
// which a read checks, so two URLs whose digests collide only miss each
// other's entries, and a cut or damaged file (or a folder in its place)
// reads as not cached and is fetched again. Writes are atomic (temporary
// file, fsync, rename, fsync of the folder).
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class BundleCache {
public:
  explicit BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // $XDG_CACHE_HOME/dudod/bundles (default ~/.cache/dudod/bundles): what can
  // be downloaded again.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder_; }
  // The entry file of a URL, whatever version it holds.
  std::filesystem::path EntryFile(std::string_view url) const;

  bool IsVersionCached(std::string_view url, std::int32_t version) const;
  // The bytes stored for this URL and version; none when another version,
  // nothing or an unreadable entry is there.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view url, std::int32_t version) const;
  // Stores the bytes as this URL's version, replacing what was there; false
  // (with the old entry whole) when it cannot be written.
  bool Store(std::string_view url, std::int32_t version, std::span<const std::uint8_t> bytes);

private:
  std::filesystem::path folder_;
};

}  // namespace Engine
