#pragma once
// The player's language: one code name kept in the engine's preferences
// under "Language", derived from the device's system language on first use.
// Also the art components that switch sprites or widgets by that code.
//
// Threads: main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/foundation/type.h"

namespace Engine {
class Preferences;
}

namespace Vessa {

// The shared model's language codes; the preference holds the value's name.
// Explicit values: never renumber.
enum class LanguageCodes : std::int32_t { zh_cn = 0, zh_tw = 1, en_us = 2, en_uk = 3, jp = 4 };

}  // namespace Vessa

VESSA_DECLARE_ENUM(Vessa::LanguageCodes)

namespace Vessa::Extensions::Tessel {

class LocalizationManager {
public:
  LocalizationManager() = delete;

  // The preferences the code is kept in (the host's file); set before the
  // first read. The system language comes from the running world's device.
  static void SetPreferences(Engine::Preferences* preferences);
  // The stored preference when neither missing nor empty; otherwise the
  // code derived from the system language, stored and answered. Without
  // preferences it is derived each time.
  static std::string Language();
  // Stored unchanged (an empty text makes the next read derive again).
  static void Language(std::string_view value);
  // The running world's device language ("English" without a world).
  static std::string SystemLanguage();
  // Chinese and simplified Chinese: zh_cn; traditional Chinese: zh_tw; every
  // other language: en_us.
  static LanguageCodes GetLanguageCode(std::string_view systemLanguage);
  static std::string_view CodeName(LanguageCodes code);
};

}  // namespace Vessa::Extensions::Tessel
