// The resource URL's platform folder and the local paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/app/app_prefs.h"
#include "client/app/resources/path_config.h"
#include "platform/engine/preferences.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using Engine::RuntimePlatform;

TEST(PathConfig, PlatformFolders) {
  const std::pair<RuntimePlatform, const char*> cases[] = {
      {RuntimePlatform::IPhonePlayer, "IOS/"},     {RuntimePlatform::WSAPlayerX86, "WSA/"},
      {RuntimePlatform::WSAPlayerX64, "WSA/"},     {RuntimePlatform::WSAPlayerARM, "WSA/"},
      {RuntimePlatform::Android, "Android/"},      {RuntimePlatform::Headless, "Android/"},
      {RuntimePlatform::LinuxPlayer, "Android/"},  {RuntimePlatform::Editor, "Android/"},
  };
  // The platform number is printed on failure, since the folder alone would not tell which of
  // several cases broke.
  for (const auto& [platform, folder] : cases)
    EXPECT_EQ(PathConfig::PlatformFolder(platform), folder) << static_cast<int>(platform);
}

// Walks one configuration through three base URLs: none, one without a closing slash and one with
// it. Configure is not repeated between them, which shows that the URL is not cached.
TEST(PathConfig, UrlsFollowTheStoredResourceUrlAtEachCall) {
  const fs::path folder = fs::temp_directory_path() / "dudod-pathconfig";
  fs::remove_all(folder);
  fs::create_directories(folder);
  auto prefs = std::make_unique<Engine::Preferences>(folder / "prefs.json");
  AppPrefs::SetPreferences(prefs.get());
  PathConfig::Configure(folder / "data", RuntimePlatform::IPhonePlayer);
  // Path comparison is by element, so the empty last name, the trailing separator, is part of what
  // is checked.
  EXPECT_EQ(PathConfig::DownloadedPath(), folder / "data" / "Download" / "");
  EXPECT_EQ(PathConfig::AssetsUrl(), "IOS/") << "an empty base gives the folder alone";
  AppPrefs::ResoureUrl("http://host/res");
  EXPECT_EQ(PathConfig::ConverToUrl("Version/VersionNum.xml"), "http://host/res/IOS/Version/VersionNum.xml");
  AppPrefs::ResoureUrl("http://other/");
  EXPECT_EQ(PathConfig::ConverToUrl("data.bytes"), "http://other/IOS/data.bytes");
  // The paths are static and outlive this test, so the platform is set back to Headless; the
  // preferences are detached before their owner goes out of scope.
  PathConfig::Configure(folder / "data", RuntimePlatform::Headless);
  AppPrefs::SetPreferences(nullptr);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Vavovi
