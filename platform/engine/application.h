#pragma once
// Facts about the device and the running application, the paths the client
// keeps files in, the clipboard and opening URLs. Headless everything is a
// settable stand-in: no system clipboard, no browser.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform { Headless = 0, LinuxPlayer = 1, WindowsPlayer = 2, OSXPlayer = 3, Android = 4, IPhonePlayer = 5, Editor = 6 };

struct DeviceFacts {
  RuntimePlatform Platform = RuntimePlatform::Headless;
  // English name of the system language ("English", "ChineseSimplified", ...).
  std::string SystemLanguage = "English";
  std::string DeviceUniqueIdentifier = "headless-device";
  std::string DeviceModel = "Headless";
  std::string OperatingSystem = "Linux";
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
