/*
 * Carries out a resource update in two stages. The first fetches the number list, then the digest
 * list, compares both with the cached lists in force and removes files those do not name. The
 * second downloads the files that differ and, once the last has arrived, puts the fetched lists in
 * force in the cache and on disk. The stages share the fetched lists, the update list and the
 * new-version flag, so the second relies on the first having succeeded. Each stage stores a pair
 * of callbacks and takes both out before running one.
 */
#include "client/app/resources/resource_download_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "client/texts/file_helper.h"
#include "client/texts/internal_localization.h"
#include "client/texts/md5_helper.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using Vessa::LogMessageType;

void ResLog(LogMessageType type, std::string message) {
  Vessa::Rez::RezAction<LogMessageType, Vessa::NullableString>(Vessa::Rez::RezTree::Global(),
                                                               "Gui.Actions.AddResLog")
      .Invoke(type, Vessa::NullableString(std::move(message)));
}

// Goes to the UI log action rather than the resource log, with the text looked up from the code.
void NetworkProblem(std::string_view code) {
  Vessa::Rez::RezAction<LogMessageType, Vessa::NullableString>(Vessa::Rez::RezTree::Global(), "Gui.Actions.AddUiLog")
      .Invoke(LogMessageType::Error, Vessa::NullableString(Client::InternalLocalization::GetNetworkProblem(code)));
}

// The file-name part of a request's URL.
std::string FilePart(const DownloadTask& task) {
  const std::string& url = task.www ? task.www->Url() : task.Url;
  const auto slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

// A file that is missing or cannot be opened gives no value, while an empty file gives an empty
// string; the caller has to check for both.
std::optional<std::string> ReadText(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The regular files below `folder`, never through a symbolic link.
template <class Visit>
void WalkRegularFiles(const fs::path& folder, Visit visit) {
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  // The files are collected first and visited afterwards, because the visitors delete them and a
  // directory should not change under its iterator. A missing folder sets the error code and
  // nothing is visited.
  std::vector<fs::path> files;
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code sec;
    // Asks about the entry itself and not what it points to, so a link to a regular file is not
    // taken for one.
    const fs::file_status status = it->symlink_status(sec);
    if (!sec && fs::is_regular_file(status)) files.push_back(it->path());
  }
  for (const auto& file : files) visit(file);
}

}  // namespace

VersionComparison ResourceDownloadManager::CompareVersions(const VersionList<std::int32_t>& inForceNum,
                                                           const VersionList<std::string>& inForceMd5,
                                                           const VersionList<std::int32_t>& fetchedNum,
                                                           const VersionList<std::string>& fetchedMd5) {
  ResLog(LogMessageType::Debug, "开始比较资源版本");
  VersionComparison out;
  std::vector<const std::string*> candidates;
  for (const auto& [name, num] : fetchedNum) {
    // With a=1, b=2 in force and a=1, b=3, c=1 fetched, the candidates are b and c. The pointers
    // refer to names inside the fetched list, which outlives them here.
    const std::int32_t* current = FindInList(inForceNum, name);
    if (!current || *current != num) candidates.push_back(&name);
  }
  // Decided by the numbers alone. The flag can be true with an empty update list, when a number
  // changed but the digest did not; the new lists must then still be accepted.
  out.IsNewVersion = !candidates.empty();
  const std::string flag = out.IsNewVersion ? "True" : "False";
  ResLog(LogMessageType::Debug, "更新资源版本 " + std::to_string(candidates.size()) + " ：" + flag);
  for (const std::string* name : candidates) {
    const std::string* fetched = FindInList(fetchedMd5, *name);
    if (!fetched) continue;
    const std::string* current = FindInList(inForceMd5, *name);
    if (!current || *current != *fetched) out.UpdateList.push_back(*name);
  }
  ResLog(LogMessageType::Debug, "更新资源MD5:" + std::to_string(out.UpdateList.size()) + " ：" + flag);
  return out;
}

bool ResourceDownloadManager::ParseDownloadedVersionInfo() {
  ResLog(LogMessageType::Debug, "开始读取本地资源描述...");
  const fs::path folder = PathConfig::DownloadedPath() / "Version";
  const auto numText = ReadText(folder / "VersionNum.xml");
  const auto md5Text = ReadText(folder / "VersionMD5.xml");
  // An empty file counts as missing, so it cannot replace the cached lists with empty ones.
  if (!numText || numText->empty() || !md5Text || md5Text->empty()) return false;
  // Both are read before either replaces the cache, so an unreadable one
  // leaves the lists in force whole.
  auto num = ParseNumXml(*numText, "Version/VersionNum.xml");
  auto md5 = ParseMD5Xml(*md5Text, "Version/VersionMD5.xml");
  if (!num || !md5) return false;
  ResourceVersionCache& cache = ResourceVersionCache::Instance();
  ResLog(LogMessageType::Debug, "开始解析资源版本...");
  cache.SetVersionNum(std::move(*num));
  ResLog(LogMessageType::Debug, "完成解析资源版本");
  ResLog(LogMessageType::Debug, "开始解析资源MD5...");
  cache.SetVersionMd5(std::move(*md5));
  ResLog(LogMessageType::Debug, "完成解析资源MD5");
  return true;
}

// Stops at the first file that is missing or differs. Entries with an empty digest are skipped,
// and an empty list passes.
bool ResourceDownloadManager::Md5ConsistencyCheck() {
  for (const auto& [name, digest] : ResourceVersionCache::Instance().VersionMD5) {
    if (digest.empty()) continue;
    // The names were checked when the list was read: they stay inside the
    // folder.
    const fs::path file = PathConfig::DownloadedPath() / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    if (Client::MD5Helper::Generate(file.string()) != digest) return false;
  }
  return true;
}

void ResourceDownloadManager::DeleteUnusedFiles() {
  ResLog(LogMessageType::Debug, "删除无用文件");
  const ResourceVersionCache& cache = ResourceVersionCache::Instance();
  WalkRegularFiles(PathConfig::DownloadedPath(), [&](const fs::path& file) {
    // The lookup uses the bare file name, without the sub-folder it was found in.
    if (cache.ContainsFile(file.filename().string())) return;
    // A file that cannot be removed is left in place, and the walk goes on to the next.
    std::error_code ec;
    fs::remove(file, ec);
  });
}

void ResourceDownloadManager::DeleteAllFilesAndReset() {
  DeleteAllFiles();
  _currentMD5.clear();
  _currentVersionNum.clear();
  _updateList.clear();
}

void ResourceDownloadManager::DeleteAllFiles() {
  ResLog(LogMessageType::Debug, "删除全部资源");
  WalkRegularFiles(PathConfig::DownloadedPath(), [](const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
  });
  ResourceVersionCache::Instance().Clear();
}

// The returned handler keeps only a weak pointer and locks it for the length of the call. The
// manager therefore cannot vanish halfway through the member, and if it is already gone the call
// does nothing.
template <class Member>
std::function<void(DownloadTask&)> ResourceDownloadManager::Weakly(Member member) {
  return [weak = weak_from_this(), member](DownloadTask& task) {
    if (const auto self = weak.lock()) ((*self).*member)(task);
  };
}

// Takes one callback out and clears both, so a second call returns an empty one and neither can
// run twice. They are cleared before the caller runs the result, so that a callback may start a
// new fetch and store new callbacks without losing them.
ResourceDownloadManager::Callback ResourceDownloadManager::GetVersionCallBack(bool success) {
  Callback out = success ? std::move(_downloadVersionFinishedCallBack) : std::move(_downloadVersionFailCallBack);
  _downloadVersionFinishedCallBack = nullptr;
  _downloadVersionFailCallBack = nullptr;
  return out;
}

ResourceDownloadManager::Callback ResourceDownloadManager::GetAssetCallBack(bool success) {
  Callback out = success ? std::move(_downloadAssetFinishedCallBack) : std::move(_downloadAssetFailCalLBack);
  _downloadAssetFinishedCallBack = nullptr;
  _downloadAssetFailCalLBack = nullptr;
  return out;
}

namespace {
void Run(const ResourceDownloadManager::Callback& callback) {
  if (callback) callback();
}
}  // namespace

void ResourceDownloadManager::DownLoadVersionInfo(Callback successCallBack, Callback failedCallBack) {
  _downloadVersionFinishedCallBack = std::move(successCallBack);
  _downloadVersionFailCallBack = std::move(failedCallBack);
  // The result is not needed: on false the cache keeps what it had, and the fetched lists are
  // compared with that. With an empty cache every fetched name is a candidate.
  ParseDownloadedVersionInfo();
  ResLog(LogMessageType::Debug, "下载资源版本信息");
  // Saved beside the "Version" folder, not in it, so the accepted lists stay untouched until the
  // update has finished.
  FileDownloader::AddDownloadAndSaveTask("Version/VersionNum.xml", "VersionNum.xml",
                                         Weakly(&ResourceDownloadManager::OnDownloadVersionSuccess),
                                         [weak = weak_from_this()](DownloadTask&) {
                                           // Reported even when the manager is gone; only the
                                           // callback depends on it.
                                           NetworkProblem("asibi");
                                           if (const auto self = weak.lock()) Run(self->GetVersionCallBack(false));
                                         });
}

void ResourceDownloadManager::OnDownloadVersionSuccess(DownloadTask& task) {
  ResLog(LogMessageType::Debug, "成功下载资源版本信息");
  // The text has to be read before the request is released on the next line.
  auto list = ParseNumXml(task.www ? task.www->Text() : std::string(), "Version/VersionNum.xml");
  task.www.reset();
  if (!list) {
    Run(GetVersionCallBack(false));
    return;
  }
  _currentVersionNum = std::move(*list);
  ResLog(LogMessageType::Debug, "完成解析版本信息");
  // The digest list is queued only after the number list has parsed, so a bad first list ends the
  // stage without a second request.
  FileDownloader::AddDownloadAndSaveTask("Version/VersionMD5.xml", "VersionMD5.xml",
                                         Weakly(&ResourceDownloadManager::OnDownloadMD5Success),
                                         [weak = weak_from_this()](DownloadTask&) {
                                           NetworkProblem("mafew");
                                           if (const auto self = weak.lock()) Run(self->GetVersionCallBack(false));
                                         });
}

void ResourceDownloadManager::OnDownloadMD5Success(DownloadTask& task) {
  ResLog(LogMessageType::Debug, "成功下载资源MD5");
  auto list = ParseMD5Xml(task.www ? task.www->Text() : std::string(), "Version/VersionMD5.xml");
  task.www.reset();
  if (!list) {
    Run(GetVersionCallBack(false));
    return;
  }
  _currentMD5 = std::move(*list);
  ResLog(LogMessageType::Debug, "完成解析资源MD5");
  const ResourceVersionCache& cache = ResourceVersionCache::Instance();
  // A second fetch on one manager (the player declined and asked again)
  // starts from an empty list, never queueing a file twice.
  VersionComparison comparison = CompareVersions(cache.VersionNum, cache.VersionMD5, _currentVersionNum, _currentMD5);
  // Once set, the flag stays set for this manager, whatever a later comparison finds.
  _isNewVersion = _isNewVersion || comparison.IsNewVersion;
  _updateList = std::move(comparison.UpdateList);
  // The cache still holds the lists in force at this point, so a file that only the fetched lists
  // name is deleted too. This has to happen before the success callback, which may start the
  // downloads.
  DeleteUnusedFiles();
  Run(GetVersionCallBack(true));
}

void ResourceDownloadManager::DownloadAssetFiles(Callback successCallBack, Callback failedCallBack) {
  _downloadAssetFinishedCallBack = std::move(successCallBack);
  _downloadAssetFailCalLBack = std::move(failedCallBack);
  // With nothing to download the new lists may still need accepting, so this takes the same path
  // as the last finished file.
  if (_updateList.empty()) {
    OnAllDownloaded();
    return;
  }
  // The loop runs over a copy because each finished download erases its name from the member list.
  const std::vector<std::string> names = _updateList;
  for (const std::string& name : names)
    FileDownloader::AddDownloadAndSaveTask(name, Weakly(&ResourceDownloadManager::OnDownloadAssetSuccess),
                                           [weak = weak_from_this()](DownloadTask& task) {
                                             ResLog(LogMessageType::Error, "下载资源失败：" + FilePart(task));
                                             // All tasks of the batch share one failure callback.
                                             // The queue drops the waiting tasks after a failure,
                                             // so the remaining files do not report again.
                                             if (const auto self = weak.lock()) Run(self->GetAssetCallBack(false));
                                           });
}

void ResourceDownloadManager::OnDownloadAssetSuccess(DownloadTask& task) {
  ResLog(LogMessageType::Info, "成功下载资源：" + FilePart(task));
  task.www.reset();
  // Matches on the name the task was queued under. A task without a name looks for an empty
  // string, and a name that is not found erases nothing.
  const auto it = std::find(_updateList.begin(), _updateList.end(), task.Name.value_or(std::string()));
  if (it != _updateList.end()) _updateList.erase(it);
  if (_updateList.empty()) OnAllDownloaded();
}

void ResourceDownloadManager::OnAllDownloaded() {
  // Without a new version the lists in force already match, so there is nothing to accept.
  if (_isNewVersion) {
    ResourceVersionCache& cache = ResourceVersionCache::Instance();
    cache.SetVersionNum(_currentVersionNum);
    cache.SetVersionMd5(_currentMD5);
    // This is the folder ParseDownloadedVersionInfo reads, so the copies made here are what a
    // later start loads as the lists in force.
    const std::string folder = (PathConfig::DownloadedPath() / "Version").string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string download = PathConfig::DownloadedPath().string();
    // The digest list is copied only if the number list was, and either failure ends the stage
    // with the failure callback.
    if (!Client::FileHelper::CopyOrReplaceFile(folder + "/VersionNum.xml", download + "VersionNum.xml") ||
        !Client::FileHelper::CopyOrReplaceFile(folder + "/VersionMD5.xml", download + "VersionMD5.xml")) {
      Run(GetAssetCallBack(false));
      return;
    }
  }
  Run(GetAssetCallBack(true));
}

}  // namespace Vavovi
