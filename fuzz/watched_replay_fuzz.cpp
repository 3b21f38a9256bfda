// libFuzzer target: a watched replay item (another player's data) read from
// arbitrary text. Nothing may crash or throw; a refused text gives no item
// and says why; an item that reads writes a text that reads back to an item
// writing the very same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apps/dudod/watched_replay.h"
#include "model/battle/notify_records.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Vavovi::RegisterWatchFamilies();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<Vavovi::Model::PlayerReplayItem> item;
  const std::string error = Vavovi::ReadWatchedReplay(text, item);
  if (!error.empty()) {
    if (item) __builtin_trap();  // refused: no item half read
    return 0;
  }
  if (!item) __builtin_trap();
  const std::string written = Vavovi::WriteWatchedReplay(*item);
  std::shared_ptr<Vavovi::Model::PlayerReplayItem> again;
  if (!Vavovi::ReadWatchedReplay(written, again).empty() || !again) __builtin_trap();
  if (Vavovi::WriteWatchedReplay(*again) != written) __builtin_trap();
  return 0;
}
