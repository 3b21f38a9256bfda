#pragma once
// The resource-pack update's work on the download folder: comparing the
// fetched version lists with those in force, accepting, checking and
// cleaning what is on disk. The folder is PathConfig::DownloadedPath();
// the lists in force are ResourceVersionCache::Instance()'s.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/resources/resource_version_cache.h"

namespace Vavovi {

struct VersionComparison {
  bool IsNewVersion = false;
  // File names to download, in the fetched number list's order.
  std::vector<std::string> UpdateList;
};

struct DownloadTask;

// One per boot; make it with std::make_shared. Its downloads hold it
// weakly: a task that completes after the manager is gone (a new boot made
// a new one) reaches neither it nor its successor.
class ResourceDownloadManager : public std::enable_shared_from_this<ResourceDownloadManager> {
public:
  using Callback = std::function<void()>;

  // Fetches both lists, compares them with those in force and cleans the
  // folder; then exactly one of the two callbacks runs. A fetched list that
  // does not read fails like a failed fetch.
  void DownLoadVersionInfo(Callback successCallBack, Callback failedCallBack);
  // The files still to download, valid after the list fetch succeeded.
  const std::vector<std::string>& UpdatingFiles() const { return _updateList; }
  bool IsNewVersion() const { return _isNewVersion; }
  // Downloads the update list; then one of the two callbacks runs, once.
  // The new lists are accepted (and their copies written) only after the
  // last file arrived; a copy that fails runs the failure callback.
  void DownloadAssetFiles(Callback successCallBack, Callback failedCallBack);
  // Deletes every regular file of the download folder (folders stay),
  // forgets the fetched lists and the update list, and clears the cache.
  void DeleteAllFilesAndReset();

  // The candidates are the fetched number list's names that are new or
  // whose number changed; one is downloaded only when the fetched digest
  // list has it and the digest in force is missing or differs as text. A
  // name that only the digest list holds is never fetched.
  static VersionComparison CompareVersions(const VersionList<std::int32_t>& inForceNum,
                                           const VersionList<std::string>& inForceMd5,
                                           const VersionList<std::int32_t>& fetchedNum,
                                           const VersionList<std::string>& fetchedMd5);

  // Loads the accepted lists (Download/Version/) into the cache. False, with
  // the cache as it was, when either is missing, empty or unreadable.
  static bool ParseDownloadedVersionInfo();
  // Every listed file with a digest must be present with that digest.
  static bool Md5ConsistencyCheck();
  // Deletes the regular files of the download folder and its sub-folders
  // that the lists in force do not name (the two list names always stay).
  // Symbolic links are neither followed nor deleted, so nothing outside the
  // folder is ever touched.
  static void DeleteUnusedFiles();
  // (The file part of DeleteAllFilesAndReset.)
  static void DeleteAllFiles();

private:
  Callback GetVersionCallBack(bool success);
  Callback GetAssetCallBack(bool success);
  void OnDownloadVersionSuccess(DownloadTask& task);
  void OnDownloadMD5Success(DownloadTask& task);
  void OnDownloadAssetSuccess(DownloadTask& task);
  void OnAllDownloaded();
  template <class Member>
  std::function<void(DownloadTask&)> Weakly(Member member);

  VersionList<std::string> _currentMD5;
  VersionList<std::int32_t> _currentVersionNum;
  std::vector<std::string> _updateList;
  bool _isNewVersion = false;
  Callback _downloadVersionFinishedCallBack, _downloadVersionFailCallBack;
  Callback _downloadAssetFinishedCallBack, _downloadAssetFailCalLBack;
};

}  // namespace Vavovi
