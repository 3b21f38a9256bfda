/*
 * Settles the request in the constructor on a cache hit. Otherwise an HttpRequest lives until the
 * poll that finds it finished, which copies out either its error or its bytes.
 */
#include "platform/engine/http/cached_bundle_request.h"

#include "platform/engine/log.h"

namespace Engine {

CachedBundleRequest::CachedBundleRequest(std::shared_ptr<BundleCache> cache, std::string url, std::int32_t version,
                                         HttpSettings settings)
    : cache_(std::move(cache)), url_(std::move(url)), version_(version) {
  // A null cache is allowed: the bytes are then always downloaded and never stored.
  if (cache_) {
    if (auto cached = cache_->Read(url_, version_)) {
      bytes_ = std::move(*cached);
      fromCache_ = true;
      done_ = true;
      return;
    }
  }
  download_ = std::make_unique<HttpRequest>(url_, settings);
}

bool CachedBundleRequest::Poll() {
  if (done_) return true;
  // download_ is set whenever done_ is false, because the constructor leaves exactly one of the
  // two behind, so it needs no null test here.
  if (!download_->Poll()) return false;
  done_ = true;
  if (!download_->Error().empty()) {
    error_ = download_->Error();
  } else {
    bytes_ = download_->Bytes();
    if (cache_ && !cache_->Store(url_, version_, bytes_))
      LogWarning("the bundle of \"" + url_ + "\" could not be kept in the cache \"" + cache_->Folder().string() +
                 "\"; it is fetched again next time");
  }
  // The body is copied out: the transfer's handle and buffers go now.
  download_.reset();
  return true;
}

float CachedBundleRequest::Progress() const {
  if (done_) return 1;
  return download_ ? download_->Progress() : 0;
}

}  // namespace Engine
