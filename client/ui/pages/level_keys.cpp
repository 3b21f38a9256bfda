/*
 * Plain functions without state: three build text from a level key or index, and NextMainLevel
 * searches all the records once per main line key until one has no cleared record.
 */
#include "client/ui/pages/level_keys.h"

#include <algorithm>

namespace VavoviScripts::GuiComponent {

std::string IslandButtonBindingId(std::string_view levelKey) {
  const auto dot = levelKey.find('.');
  const std::string_view rest = dot == std::string_view::npos ? levelKey : levelKey.substr(dot + 1);
  return "Dialog_Level_MainLevel_" + std::string(rest);
}

std::string LevelTileTreeId(std::string_view levelKey) {
  std::string id = "Dialog_Level_" + std::string(levelKey);
  // 13 is the length of "Dialog_Level_", so only the key part changes and an empty key gives an
  // empty range.
  std::replace(id.begin() + 13, id.end(), '.', '_');
  return id;
}

std::string LevelNumberText(int levelIndex) {
  // Widened before adding, so the largest int does not overflow.
  const long long n = static_cast<long long>(levelIndex) + 1;
  return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

Vessa::NullableString NextMainLevel(const std::vector<std::string>& mainLine,
                                    const std::vector<std::shared_ptr<Vavovi::Model::PlayerLevelItem>>& records) {
  if (mainLine.empty()) return std::nullopt;
  for (const auto& key : mainLine) {
    const bool cleared = std::any_of(records.begin(), records.end(), [&](const auto& r) {
      return r && r->Level && *r->Level == key && r->State == Vavovi::Model::LevelPlayState::Cleared;
    });
    if (!cleared) return key;
  }
  return mainLine.back();
}

}  // namespace VavoviScripts::GuiComponent
