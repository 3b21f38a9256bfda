#pragma once
// Facts about the device and the running application, the paths the client
// keeps files in, the clipboard and opening URLs. A world starts with
// settable stand-ins (tests rely on them); the client replaces them with the
// machine's own (ReadSystemDeviceFacts, InstallationDeviceId). A backend
// with a desktop hands copies on to the system's clipboard; no browser.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/reachability.h"

namespace Engine {

class Preferences;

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

  // The program's own copy of the text; a backend with a desktop also hands
  // it to the system's clipboard (SetSystemClipboard), so a copy reaches
  // other programs. Headless: the program's copy only.
  const std::string& Clipboard() const { return clipboard_; }
  void SetClipboard(std::string text) {
    if (systemClipboard_) systemClipboard_(text);
    clipboard_ = std::move(text);
  }
  void SetSystemClipboard(std::function<void(const std::string&)> sink) { systemClipboard_ = std::move(sink); }
  // Headless: recorded, never opened. Only http, https and mailto URLs are
  // accepted; others return false, so outside text can never start a local
  // program or open a file.
  bool OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  static bool IsOpenableUrl(std::string_view url);

private:
  std::string clipboard_;
  std::function<void(const std::string&)> systemClipboard_;
  std::vector<std::string> opened_;
};

// The engine's English name of a POSIX locale's language: "zh_CN.UTF-8" is
// "ChineseSimplified", "zh_TW" "ChineseTraditional", "pt_BR" "Portuguese";
// "C", "POSIX", an empty or an unknown one "Unknown".
std::string LanguageOfLocale(std::string_view locale);
// The locale the system's messages are in: LC_ALL, then LC_MESSAGES, then
// LANG (the first one set and not empty); empty when none is.
std::string SystemMessagesLocale();
// The machine's language (from the locale), model (the firmware's vendor
// and product name, or the processor's architecture) and operating system
// (its release name and kernel).
void ReadSystemDeviceFacts(DeviceFacts& facts);
// The preference key the installation's device id was kept under before
// it had a file of its own; still read, never written.
inline constexpr const char* kDeviceIdKey = "DeviceUniqueIdentifier";
// The file of the device id in the preferences' folder, and its last good
// copy "<file>.last".
inline constexpr const char* kDeviceIdFile = "device_id";
// This installation's device id: kept in a file of its own in `folder`
// (beside the preferences, and so no damage to them changes it), written
// crash-safe and then again as its last good copy. A damaged file is moved
// aside ("<file>.bad-<n>") with one warning and the id read from its copy,
// then from `prefs` (where older installations kept it); only when none
// holds one is a new id made (32 hex digits from the system's random
// source, never the game's seeded generator). Each installation is one
// device to the servers, and stays the same one from run to run.
std::string InstallationDeviceId(const std::filesystem::path& folder, const Preferences& prefs);

// The running program's file (from /proc/self/exe); empty when unknown.
std::filesystem::path ProgramPath();
// The data folder shipped with the program in `programFolder`, wherever
// the program is started from: "data" beside it, "../share/dudod/data"
// (installed), or "data" in a folder above it (a build tree inside the
// source tree); the first that holds "scenes". Empty when there is none.
std::filesystem::path FindDataFolder(const std::filesystem::path& programFolder);

// $XDG_<kind>_HOME or its default under $HOME (or the working folder when
// there is no HOME), with the application's folder name appended.
std::filesystem::path XdgPath(const char* variable, const char* fallbackUnderHome, const std::string& app);

}  // namespace Engine
