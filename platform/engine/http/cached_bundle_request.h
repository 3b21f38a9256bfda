#pragma once
// The engine's cached-or-download request for a bundle: the bytes of one
// version of a URL from the bundle cache when it holds that version, or
// fetched with an HttpRequest and stored in the cache once they have all
// arrived. Polled once per rendered frame like the request it wraps; a
// cache hit is done from the start. A download whose bytes cannot be
// stored still succeeds (the next request fetches them again), with a
// warning line.
//
// Main thread only. Destroying a request under way cancels its download.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/bundle_cache.h"
#include "platform/engine/http/http_request.h"

namespace Engine {

class CachedBundleRequest {
public:
  CachedBundleRequest(std::shared_ptr<BundleCache> cache, std::string url, std::int32_t version,
                      HttpSettings settings = {});
  CachedBundleRequest(const CachedBundleRequest&) = delete;
  CachedBundleRequest& operator=(const CachedBundleRequest&) = delete;

  // Advances the download without waiting; true once the request is done.
  bool Poll();
  bool IsDone() const { return done_; }
  // Empty while running and after a success; the reason after a failure.
  const std::string& Error() const { return error_; }
  // The bundle's bytes after a success.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  const std::string& Url() const { return url_; }
  std::int32_t Version() const { return version_; }
  // Whether the bytes came from the cache rather than the network.
  bool FromCache() const { return fromCache_; }
  float Progress() const;

private:
  std::shared_ptr<BundleCache> cache_;
  std::string url_;
  std::int32_t version_;
  std::unique_ptr<HttpRequest> download_;
  std::vector<std::uint8_t> bytes_;
  std::string error_;
  bool done_ = false;
  bool fromCache_ = false;
};

}  // namespace Engine
