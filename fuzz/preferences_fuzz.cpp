// libFuzzer target: the preferences file's reader on arbitrary bytes.
// Nothing may crash; a text that is refused leaves the values as they were;
// a text that is read writes a file that reads back to the same values and
// the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::Preferences prefs("/nonexistent/dudod-fuzz/preferences.json");
  prefs.SetString("kept", "before");
  const std::string before = prefs.Serialize();
  if (!prefs.Deserialize(text)) {
    if (prefs.Serialize() != before) __builtin_trap();  // refused: nothing changed
    return 0;
  }
  const std::string written = prefs.Serialize();
  Engine::Preferences again("/nonexistent/dudod-fuzz/preferences.json");
  if (!again.Deserialize(written)) __builtin_trap();
  if (again.DroppedEntries() != 0) __builtin_trap();
  if (again.Serialize() != written) __builtin_trap();
  return 0;
}
