#include "platform/engine/application.h"

#include <cstdlib>

namespace Engine {

std::filesystem::path XdgPath(const char* variable, const char* fallbackUnderHome, const std::string& app) {
  const char* v = std::getenv(variable);
  // The XDG rules ignore relative paths in these variables.
  if (v && *v && std::filesystem::path(v).is_absolute()) return std::filesystem::path(v) / app;
  const char* home = std::getenv("HOME");
  std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
  return base / fallbackUnderHome / app;
}

ApplicationServices::ApplicationServices()
    : PersistentDataPath(XdgPath("XDG_DATA_HOME", ".local/share", "dudod")),
      StreamingAssetsPath("data"),
      ConfigPath(XdgPath("XDG_CONFIG_HOME", ".config", "dudod")) {}

bool ApplicationServices::IsOpenableUrl(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!(starts("http://") || starts("https://") || starts("mailto:"))) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

bool ApplicationServices::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) return false;
  opened_.push_back(url);
  return true;
}

}  // namespace Engine
