#pragma once
// Where resource files come from (the resource URL with the platform's
// folder) and where they go (the download folder in the persistent-data
// folder). The local paths are fixed once per process by Configure; the
// resource URL is read from the preferences at every call, since the
// version check can change it.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/application.h"

namespace Vavovi {

class PathConfig {
public:
  PathConfig() = delete;

  // Called at start-up (and by tests) with the engine's facts.
  static void Configure(const std::filesystem::path& persistentDataPath, Engine::RuntimePlatform platform);

  static const std::filesystem::path& LocalFilePath();
  // LocalFilePath / "Download/".
  static const std::filesystem::path& DownloadedPath();
  // "IOS/" on the iPhone player, "WSA/" on the three store players,
  // "Android/" everywhere else (this platform included).
  static std::string_view PlatformFolder(Engine::RuntimePlatform platform);
  // The stored resource URL ("ResUrl") joined with the platform folder.
  static std::string AssetsUrl();
  // AssetsUrl followed directly by `name`.
  static std::string ConverToUrl(std::string_view name);

private:
  struct Paths;
  static Paths& State();
};

}  // namespace Vavovi
