#pragma once
// Opens resource bundles by asset name, from the download folder or after
// downloading them, and keeps each asset by name. A bundle here is one
// asset: the bundle file's bytes are the asset named by the file's short
// name (ResourceVersionCache::ShortName).
//
// Handlers are kept per name, the first registered staying. A download
// completing after Reset, or after the manager is gone, does nothing.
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
  bool IsResLoading(const std::string& name) const { return downloading_.count(name) != 0; }
  bool IsResLoaded(const std::string& name) const { return assets_.count(name) != 0; }
  void UnrefAsset(const std::string& name) { assets_.erase(name); }
  // The text after the last "/" (all of it without one).
  static std::string GetAssetName(std::string_view resName);
  // Runs and removes the success handler.
  void OnSuccess(const std::string& name);
  // Runs and removes the error handler only; the success handler stays.
  void OnError(const std::string& name);

private:
  void OpenOrDownloadFile(const std::string& name);
  bool Open(const std::string& name, const std::string& path);

  // Ordered maps: nothing here is walked, but the order is fixed anyway.
  std::map<std::string, std::shared_ptr<const BundleAsset>, std::less<>> assets_;
  std::map<std::string, Handler, std::less<>> success_;
  std::map<std::string, Handler, std::less<>> error_;
  std::set<std::string, std::less<>> downloading_;
  // Replaced at Reset: completions of earlier downloads find it gone.
  std::shared_ptr<int> generation_;
};

}  // namespace Vavovi
