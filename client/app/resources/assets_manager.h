#pragma once
// Opens resource bundles by asset name, from the download folder or after
// downloading them, and keeps each asset by name. A bundle here is one
// asset: the bundle file's bytes are the asset named by the file's short
// name (ResourceVersionCache::ShortName).
//
// Handlers are kept per name, the first registered staying. A download
// completing after Reset, or after the manager is gone, does nothing.
//
// AsyncLoadCoroutine is the other route: through the engine's versioned
// bundle cache rather than the download folder. Nothing in the client
// starts it.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class BundleCache;
class CachedBundleRequest;
}  // namespace Engine

namespace Vavovi {

struct BundleAsset {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};

class AssetsManager {
public:
  using Handler = std::function<void(const std::string&)>;

  AssetsManager();

  // Forgets the loaded assets, the handlers and the downloads under way.
  void Reset();
  // Registers the handlers (unless some are registered for the name), then
  // opens or downloads the bundle unless it is loaded or downloading. A
  // local file succeeds before the call returns; a name the version lists
  // do not know fails through its error handler at once.
  void DownloadAsync(const std::string& name, Handler resultHandle, Handler errorHandle);
  // None when not loaded, with the resource-log error lines.
  std::shared_ptr<const BundleAsset> GetResource(const std::string& name) const;
  // Downloading to the folder, or loading through the bundle cache.
  bool IsResLoading(const std::string& name) const {
    return downloading_.count(name) != 0 || loadingReq_.count(name) != 0;
  }
  // The bundle-cache request loading `name`; none when there is none.
  std::shared_ptr<Engine::CachedBundleRequest> GetLoadingWWW(const std::string& name) const;
  bool IsResLoaded(const std::string& name) const { return assets_.count(name) != 0; }
  void UnrefAsset(const std::string& name) { assets_.erase(name); }
  // The text after the last "/" (all of it without one).
  static std::string GetAssetName(std::string_view resName);
  // Runs and removes the success handler.
  void OnSuccess(const std::string& name);
  // Runs and removes the error handler only; the success handler stays.
  void OnError(const std::string& name);

  // Loads `name` through the engine's versioned bundle cache: keyed by the
  // URL of its bundle file (PathConfig::ConverToUrl) and its listed version
  // (1 when not listed). The handlers given are registered as DownloadAsync
  // does (those already registered stay); none given registers none. The debug lines and the request's
  // start happen here; the step returned advances the load once per call (once a frame,
  // on the routine host) and answers false when it is over, having stored
  // the asset and run the success handler, or logged "AssetBundle error: "
  // with the reason and run the error handler. Either way the name is no
  // longer loading. A name the lists do not know fails at once; a name
  // already loading gets a step that ends at once (the load under way
  // reports). After Reset, or once the manager is gone, the step ends
  // without touching anything.
  std::function<bool()> AsyncLoadCoroutine(const std::string& name, Handler resultHandle = nullptr,
                                          Handler errorHandle = nullptr);
  // The cache AsyncLoadCoroutine goes through; by default one in
  // Engine::BundleCache::DefaultFolder(), made at the first load.
  void UseBundleCache(std::shared_ptr<Engine::BundleCache> cache) { bundleCache_ = std::move(cache); }

private:
  // What stands at a bundle's place in the download folder: its bytes, no
  // file (nothing, or a folder or pipe in its place: fetched again), or a
  // file that cannot be read.
  enum class Opened { Read, NoFile, Unreadable };
  void OpenOrDownloadFile(const std::string& name);
  Opened Open(const std::string& name, const std::string& path);

  // Ordered maps: nothing here is walked, but the order is fixed anyway.
  std::map<std::string, std::shared_ptr<const BundleAsset>, std::less<>> assets_;
  std::map<std::string, Handler, std::less<>> success_;
  std::map<std::string, Handler, std::less<>> error_;
  std::set<std::string, std::less<>> downloading_;
  std::map<std::string, std::shared_ptr<Engine::CachedBundleRequest>, std::less<>> loadingReq_;
  std::shared_ptr<Engine::BundleCache> bundleCache_;
  // Replaced at Reset: completions of earlier downloads find it gone.
  std::shared_ptr<int> generation_;
};

}  // namespace Vavovi
