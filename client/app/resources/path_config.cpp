/*
 * Builds resource URLs and local folders from one process-wide record. Configure fills that record
 * and has to run first, as the paths are empty until then. URLs combine its platform with the
 * resource URL read from the preferences at each call, so a changed URL applies to the next
 * request.
 */
#include "client/app/resources/path_config.h"

#include "client/app/app_prefs.h"

namespace Vavovi {

struct PathConfig::Paths {
  std::filesystem::path Local;
  std::filesystem::path Downloaded;
  Engine::RuntimePlatform Platform = Engine::RuntimePlatform::Headless;
};

PathConfig::Paths& PathConfig::State() {
  static Paths paths;
  return paths;
}

void PathConfig::Configure(const std::filesystem::path& persistentDataPath, Engine::RuntimePlatform platform) {
  Paths& p = State();
  // Joining with an empty name leaves a trailing separator, so callers can append a file name to
  // the path's string directly.
  p.Local = persistentDataPath / "";
  p.Downloaded = p.Local / "Download" / "";
  p.Platform = platform;
}

const std::filesystem::path& PathConfig::LocalFilePath() { return State().Local; }
const std::filesystem::path& PathConfig::DownloadedPath() { return State().Downloaded; }

std::string_view PathConfig::PlatformFolder(Engine::RuntimePlatform platform) {
  switch (platform) {
    case Engine::RuntimePlatform::IPhonePlayer: return "IOS/";
    case Engine::RuntimePlatform::WSAPlayerX86:
    case Engine::RuntimePlatform::WSAPlayerX64:
    case Engine::RuntimePlatform::WSAPlayerARM: return "WSA/";
    default: return "Android/";
  }
}

std::string PathConfig::AssetsUrl() {
  std::string url = AppPrefs::ResoureUrl();
  // The platform's join: a "/" only where the base does not end in one,
  // and an empty base gives the folder alone.
  if (!url.empty() && url.back() != '/') url += '/';
  url += PlatformFolder(State().Platform);
  return url;
}

std::string PathConfig::ConverToUrl(std::string_view name) { return AssetsUrl() + std::string(name); }

}  // namespace Vavovi
