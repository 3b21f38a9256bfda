#pragma once
// The resource-pack update's work on the download folder: comparing the
// fetched version lists with those in force, accepting, checking and
// cleaning what is on disk. The folder is PathConfig::DownloadedPath();
// the lists in force are ResourceVersionCache::Instance()'s.
//
// Main thread only.
#include <string>
#include <vector>

#include "client/app/resources/resource_version_cache.h"

namespace Vavovi {

struct VersionComparison {
  bool IsNewVersion = false;
  // File names to download, in the fetched number list's order.
  std::vector<std::string> UpdateList;
};

class ResourceDownloadManager {
public:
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
  // Deletes every regular file of the download folder (folders stay) and
  // clears the cache.
  static void DeleteAllFilesAndReset();
};

}  // namespace Vavovi
