/*
 * Turns asset names into bundle bytes by two routes that both end in the assets_ map and report
 * through handlers run once. DownloadAsync looks in the download folder and turns to
 * FileDownloader only when no file stands there; AsyncLoadCoroutine polls a versioned cache
 * request, one step per call. Both take the file name from ResourceVersionCache, so the version
 * lists must be filled first. Each delayed completion tests a weak pointer to generation_ before
 * it touches the manager.
 */
#include "client/app/resources/assets_manager.h"

#include <filesystem>

#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_version_cache.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/bundle_cache.h"
#include "platform/engine/file_read.h"
#include "platform/engine/http/cached_bundle_request.h"

namespace Vavovi {
namespace {

// Goes to the resource log through the global tree's action, not through Vessa::Logs as the other
// lines here do.
void ResLogError(std::string message) {
  Vessa::Rez::RezAction<Vessa::LogMessageType, Vessa::NullableString>(Vessa::Rez::RezTree::Global(),
                                                                     "Gui.Actions.AddResLog")
      .Invoke(Vessa::LogMessageType::Error, Vessa::NullableString(std::move(message)));
}

}  // namespace

// The number is never read; only the pointer's lifetime matters.
AssetsManager::AssetsManager() : generation_(std::make_shared<int>(0)) {}

void AssetsManager::Reset() {
  assets_.clear();
  success_.clear();
  error_.clear();
  downloading_.clear();
  loadingReq_.clear();
  // Dropping the old pointer expires the weak copies in earlier callbacks, so a late one cannot
  // erase the entry of a newer download or store its asset. The bundle cache is kept.
  generation_ = std::make_shared<int>(0);
}

void AssetsManager::DownloadAsync(const std::string& name, Handler resultHandle, Handler errorHandle) {
  if (!success_.count(name)) success_[name] = std::move(resultHandle);
  if (!error_.count(name)) error_[name] = std::move(errorHandle);
  // Registration comes first, so a caller arriving during a load can still fill an empty slot
  // which that load will run. For a name already loaded the call ends here and runs no handler.
  if (IsResLoaded(name) || IsResLoading(name)) return;
  OpenOrDownloadFile(name);
}

AssetsManager::Opened AssetsManager::Open(const std::string& name, const std::string& path) {
  // The type is that of the open file read, never a check of the path made
  // before: a folder swapped in between would make a stream over it throw.
  Engine::FileReadResult file = Engine::ReadRegularFile(path);
  // Only these two states lead to a download. Any other failure is logged and reported, and the
  // file is not fetched again.
  if (file.Status == Engine::FileReadStatus::Missing || file.Status == Engine::FileReadStatus::NotAFile)
    return Opened::NoFile;
  if (!file.Ok()) {
    Vessa::Logs::LogError("AssetBundle error: " + file.Error);
    return Opened::Unreadable;
  }
  auto asset = std::make_shared<BundleAsset>();
  asset->Name = name;
  asset->Bytes.assign(file.Bytes.begin(), file.Bytes.end());
  // Replaces an asset already held under the name; whoever holds the old pointer keeps the old
  // bytes.
  assets_[name] = std::move(asset);
  return Opened::Read;
}

void AssetsManager::OpenOrDownloadFile(const std::string& name) {
  const std::string file = ResourceVersionCache::Instance().ConvertToAssetBundleName(name);
  if (file.empty()) {
    // Not in the lists: nothing to open and nothing to fetch.
    OnError(name);
    return;
  }
  const std::string path = (PathConfig::DownloadedPath() / file).string();
  switch (Open(name, path)) {
    case Opened::Read:
      Vessa::Logs::LogDebug("Open AssstBundle File :" + name);
      OnSuccess(name);
      return;
    case Opened::Unreadable:
      OnError(name);
      return;
    case Opened::NoFile:
      break;  // nothing to open there (or a folder): fetched again
  }
  // Entered before the task is added, so another request for the name stops at IsResLoading and
  // adds no second task.
  downloading_.insert(name);
  const std::weak_ptr<int> generation = generation_;
  FileDownloader::AddDownloadAndSaveTask(
      file,
      [this, generation, name, path](DownloadTask& task) {
        // Must be the first test: once the pointer has expired, the manager itself may be gone.
        if (generation.expired()) return;
        // Removed before the handler runs, so the handler can ask for the same name again.
        downloading_.erase(name);
        task.www.reset();
        // The asset is read back from the saved file. A file still absent now counts as an error,
        // which keeps a failed save from starting another download.
        if (Open(name, path) == Opened::Read) OnSuccess(name);
        else OnError(name);
      },
      [this, generation, name](DownloadTask&) {
        if (generation.expired()) return;
        downloading_.erase(name);
        OnError(name);
      });
}

std::shared_ptr<const BundleAsset> AssetsManager::GetResource(const std::string& name) const {
  if (const auto it = assets_.find(name); it != assets_.end()) return it->second;
  ResLogError("<GetResource Failed> Res not exist, res.Name = " + name);
  // The second line tells a name asked for too early from one never loaded.
  if (IsResLoading(name)) ResLogError("<GetResource Failed> The res is still loading");
  return nullptr;
}

std::shared_ptr<Engine::CachedBundleRequest> AssetsManager::GetLoadingWWW(const std::string& name) const {
  const auto it = loadingReq_.find(name);
  return it == loadingReq_.end() ? nullptr : it->second;
}

std::function<bool()> AssetsManager::AsyncLoadCoroutine(const std::string& name, Handler resultHandle,
                                                        Handler errorHandle) {
  // Only handlers given take a slot: a load started without one must not
  // keep a later caller's handler out.
  if (resultHandle && !success_.count(name)) success_[name] = std::move(resultHandle);
  if (errorHandle && !error_.count(name)) error_[name] = std::move(errorHandle);
  const auto over = [] { return false; };
  // One load per name: a second would race the first for the one slot.
  if (IsResLoading(name)) return over;
  const std::string file = ResourceVersionCache::Instance().ConvertToAssetBundleName(name);
  if (file.empty()) {
    // Not in the lists: the URL would be the platform folder's.
    Vessa::Logs::LogError("AssetBundle error: \"" + name + "\" is in no version list");
    OnError(name);
    return over;
  }
  const std::string url = PathConfig::ConverToUrl(file);
  const std::int32_t version = ResourceVersionCache::Instance().GetVersionNum(file);
  Vessa::Logs::LogDebug("WWW AsyncLoad name =" + url + " versionNum = " + std::to_string(version));
  // Made only when none was given, so UseBundleCache has to come before the first load to keep the
  // default folder out of use.
  if (!bundleCache_) bundleCache_ = std::make_shared<Engine::BundleCache>(Engine::BundleCache::DefaultFolder());
  auto request = std::make_shared<Engine::CachedBundleRequest>(bundleCache_, url, version, FileDownloader::Settings());
  if (!request->FromCache()) Vessa::Logs::LogDebug("Version Is not Cached, which will download from net!");
  // The name counts as loading from here, before the first step. A step that is never run to its
  // end leaves it so until Reset.
  loadingReq_[name] = request;
  const std::weak_ptr<int> generation = generation_;
  return [this, generation, name, request] {
    // Reset, or the manager's end, forgot this load.
    if (generation.expired()) return false;
    if (!request->Poll()) return true;
    // Removed before either handler runs, so that a handler can start the name again.
    loadingReq_.erase(name);
    if (!request->Error().empty()) {
      Vessa::Logs::LogError("AssetBundle error: " + request->Error());
      OnError(name);
      return false;
    }
    // A bundle holds the one asset of its short name: its bytes.
    auto asset = std::make_shared<BundleAsset>();
    // The asset carries the short name but is stored under the full one: "ui/main/atlas" gives the
    // Name "atlas", while GetResource still needs "ui/main/atlas".
    asset->Name = GetAssetName(name);
    asset->Bytes = request->Bytes();
    assets_[name] = std::move(asset);
    OnSuccess(name);
    return false;
  };
}

std::string AssetsManager::GetAssetName(std::string_view resName) {
  // "ui/atlas" gives "atlas", "atlas" stays as it is, and "ui/" gives an empty name.
  const auto slash = resName.rfind('/');
  return std::string(slash == std::string_view::npos ? resName : resName.substr(slash + 1));
}

void AssetsManager::OnSuccess(const std::string& name) {
  const auto it = success_.find(name);
  if (it == success_.end()) return;
  // Moved out and erased before the call, so the handler can register for the same name or call
  // Reset without upsetting the map. The error handler of the name stays registered.
  Handler handler = std::move(it->second);
  success_.erase(it);
  if (handler) handler(name);
}

// Because the success handler stays, a later request that succeeds reports to the handler
// registered first, not to the new caller's.
void AssetsManager::OnError(const std::string& name) {
  const auto it = error_.find(name);
  if (it == error_.end()) return;
  Handler handler = std::move(it->second);
  error_.erase(it);
  if (handler) handler(name);
}

}  // namespace Vavovi
