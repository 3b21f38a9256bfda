// libFuzzer target: the record file `--verify` reads (Game::ReadVerifiedRecord,
// JSON) from arbitrary bytes. Nothing may crash; a record that reads writes
// a text that reads back as the same record, and writing that again gives
// the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/view/replay/replay_verifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Vavovi::Game::VerifiedRecord record;
  if (!Vavovi::Game::ReadVerifiedRecord(text, record).empty()) return 0;
  const std::string written = Vavovi::Game::WriteVerifiedRecord(record);
  Vavovi::Game::VerifiedRecord again;
  if (!Vavovi::Game::ReadVerifiedRecord(written, again).empty()) __builtin_trap();
  if (Vavovi::Game::WriteVerifiedRecord(again) != written) __builtin_trap();
  if (again.Level != record.Level || again.StepBudget != record.StepBudget || !(again.Pets == record.Pets) ||
      again.LevelLayout != record.LevelLayout || again.StickTouch != record.StickTouch ||
      again.Summary != record.Summary || (again.Record == nullptr) != (record.Record == nullptr))
    __builtin_trap();
  return 0;
}
