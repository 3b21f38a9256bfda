#pragma once
// Facts about the device and the running application, the paths the client
// keeps files in, the clipboard and opening URLs. Headless everything is a
// settable stand-in: no system clipboard, no browser.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/reachability.h"

namespace Engine {

// The numbers are what the client sends to the servers as its platform:
// 11 Android, 8 iPhone, 7 the Windows editor, 18 to 20 the Windows store by
// processor. Headless and the desktop players are this project's own.
enum class RuntimePlatform {
  Headless = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  Editor = 7,  // the Windows editor
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  WSAPlayerX86 = 18,
  WSAPlayerX64 = 19,
  WSAPlayerARM = 20,
};

struct DeviceFacts {
  RuntimePlatform Platform = RuntimePlatform::Headless;
  // English name of the system language ("English", "ChineseSimplified", ...).
  std::string SystemLanguage = "English";
  std::string DeviceUniqueIdentifier = "headless-device";
  std::string DeviceModel = "Headless";
  std::string OperatingSystem = "Linux";
  // Settable by tests; the client sets it from DetectInternetReachability.
  NetworkReachability InternetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

class ApplicationServices {
public:
  ApplicationServices();

  DeviceFacts Device;
  // True on the phone platforms.
  bool IsMobilePlatform() const {
    return Device.Platform == RuntimePlatform::Android || Device.Platform == RuntimePlatform::IPhonePlayer;
  }

  // Where the client keeps its own files: $XDG_DATA_HOME/dudod (default
  // ~/.local/share/dudod).
  std::filesystem::path PersistentDataPath;
  // Read-only data shipped with the client (the data/ folder).
  std::filesystem::path StreamingAssetsPath;
  // Preferences: $XDG_CONFIG_HOME/dudod (default ~/.config/dudod).
  std::filesystem::path ConfigPath;

  // Headless: a text kept in memory.
  const std::string& Clipboard() const { return clipboard_; }
  void SetClipboard(std::string text) { clipboard_ = std::move(text); }
  // Headless: recorded, never opened. Only http, https and mailto URLs are
  // accepted; others return false, so outside text can never start a local
  // program or open a file.
  bool OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  static bool IsOpenableUrl(std::string_view url);

private:
  std::string clipboard_;
  std::vector<std::string> opened_;
};

// $XDG_<kind>_HOME or its default under $HOME (or the working folder when
// there is no HOME), with the application's folder name appended.
std::filesystem::path XdgPath(const char* variable, const char* fallbackUnderHome, const std::string& app);

}  // namespace Engine
