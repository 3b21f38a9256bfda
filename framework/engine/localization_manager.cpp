/*
 * Resolves the player's language to a code name: the stored text wins, otherwise the device
 * language is mapped to an enum value and that to its name. The derived name is stored too, so
 * later reads no longer follow the device. The only state is one borrowed preferences pointer,
 * which must be cleared before its object is destroyed.
 */
#include "framework/engine/localization_manager.h"

#include <array>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/world.h"

namespace {
// Serves both the enum registration and CodeName, so these names are also the texts that get
// stored.
constexpr std::array<Vessa::EnumValueName, 5> kLanguageCodes{{
    {"zh_cn", 0}, {"zh_tw", 1}, {"en_us", 2}, {"en_uk", 3}, {"jp", 4}}};
}  // namespace

VESSA_DEFINE_ENUM(Vessa::LanguageCodes, "Vavovi.Model.LanguageCodes", kLanguageCodes)

namespace Vessa::Extensions::Tessel {

namespace {
constexpr std::string_view kKey = "Language";
Engine::Preferences*& Prefs() {
  static Engine::Preferences* prefs = nullptr;
  return prefs;
}
}  // namespace

void LocalizationManager::SetPreferences(Engine::Preferences* preferences) { Prefs() = preferences; }

std::string LocalizationManager::SystemLanguage() {
  Engine::World* w = Engine::World::Current();
  return w ? w->Application().Device.SystemLanguage : std::string("English");
}

std::string_view LocalizationManager::CodeName(LanguageCodes code) {
  for (const auto& v : kLanguageCodes)
    if (v.Value == static_cast<std::int64_t>(code)) return v.Name;
  // Reached only by a value outside the table, such as a cast 9.
  return "en_us";
}

LanguageCodes LocalizationManager::GetLanguageCode(std::string_view lang) {
  if (lang == "Chinese" || lang == "ChineseSimplified") return LanguageCodes::zh_cn;
  if (lang == "ChineseTraditional") return LanguageCodes::zh_tw;
  // "English" and "Japanese" both end here: en_uk and jp are never derived, only set through
  // Language(value).
  return LanguageCodes::en_us;
}

std::string LocalizationManager::Language() {
  Engine::Preferences* prefs = Prefs();
  if (prefs) {
    std::string stored = prefs->GetString(kKey);
    if (!stored.empty()) return stored;
  }
  std::string derived(CodeName(GetLanguageCode(SystemLanguage())));
  // No Save() here, unlike in the setter: a lost value is simply derived again.
  if (prefs) prefs->SetString(kKey, derived);
  return derived;
}

void LocalizationManager::Language(std::string_view value) {
  // Written at once: the choice restarts the client, and a later run
  // starts in it.
  if (Engine::Preferences* prefs = Prefs()) {
    prefs->SetString(kKey, std::string(value));
    prefs->Save();
  }
}

}  // namespace Vessa::Extensions::Tessel
