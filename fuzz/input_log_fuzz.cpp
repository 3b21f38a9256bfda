// libFuzzer target: the battle input log's reader on arbitrary text. Nothing
// may crash; a refused log leaves what it was read into as it was; a log that
// reads writes a text that reads back to the same log, and writing that
// again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/dudod/input_log.h"

namespace {

Vavovi::InputLog Sentinel() {
  Vavovi::InputLog log;
  log.Start.Level = "kept";
  log.Frames = 9;
  log.Input.Tap(3, Engine::Vector2{1, 2});
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const std::string kept = Vavovi::FormatInputLog(Sentinel());
  if (kept.empty()) __builtin_trap();
  Vavovi::InputLog log = Sentinel();
  if (!Vavovi::ParseInputLog(text, log).empty()) {
    if (Vavovi::FormatInputLog(log) != kept) __builtin_trap();  // refused: untouched
    return 0;
  }
  std::string error;
  const std::string written = Vavovi::FormatInputLog(log, &error);
  if (written.empty() || !error.empty()) __builtin_trap();  // read, so it writes
  Vavovi::InputLog again = Sentinel();
  if (!Vavovi::ParseInputLog(written, again).empty()) __builtin_trap();
  if (Vavovi::FormatInputLog(again) != written) __builtin_trap();
  return 0;
}
