// libFuzzer target: the rule document load on arbitrary bytes. Nothing may
// crash; a load that fails leaves the tables of the last good load as they
// were; whatever loads can be walked and picked from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/foundation/seeded_random.h"
#include "game/rules/rule_tables.h"

namespace {

using namespace Vavovi::Infos;

// Results are thrown away: the walk fails through a crash, a missing default config, or an
// exception, since its caller runs it outside the try block.
void Walk() {
  // A fixed seed repeats the same picks for the same tables, so a failing input can be replayed.
  Vessa::Helpers::SeededRandom rnd(7);
  const auto config = GameConfigInfo::Default();
  if (!config) std::abort();
  // Starts at -1 so that a negative stack is asked for too.
  for (std::int32_t stack = -1; stack < 5; ++stack) (void)config->GetStoneKey(stack);
  (void)config->PrimaryLockKey();
  for (std::int32_t i = 0; i < config->AllLevels_Count(); ++i) (void)config->MainLevelIndex(i);
  for (const auto& piece : PieceInfoManager::Global().ToArray()) {
    (void)piece->NextStackPiece();
    (void)piece->PrevStackPiece();
    (void)piece->PrimaryStackPiece();
  }
  for (const auto& series : LevelSeriesInfoManager::Global().ToArray()) {
    for (std::int32_t i = 0; i < series->Levels_Count(); ++i) (void)series->GetLevels_Object(i);
  }
  for (const auto& level : LevelInfoManager::Global().ToArray()) {
    for (int type = 0; type <= 6; ++type) {
      const auto library = static_cast<SpawnLibraryType>(type);
      (void)level->GetRandomPieceTypeId(library, rnd);
      (void)level->GetRandomPieceTypeId(library, rnd, true, "x", 3);
      (void)level->GetPieceInfos(library);
    }
    (void)level->GetRandomPieceWrapType(rnd);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs once per process and gives the first input a default config, which Walk() needs even when
  // that input's load is refused.
  static const bool primed = [] {
    LoadRuleTables("<data><Config><GameConfigInfo><Key>default</Key></GameConfigInfo></Config>"
                   "<Level/><Piece/><PieceGroup/></data>");
    return true;
  }();
  (void)primed;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The tables are global, so the strict pass starts from whatever the first pass left, and each
  // pass takes its own snapshot before loading.
  for (const bool strict : {false, true}) {
    const auto before = GameConfigInfo::Default();
    const std::int32_t pieces = PieceInfoManager::Global().Count();
    const std::int32_t series = LevelSeriesInfoManager::Global().Count();
    try {
      LoadRuleTables(text, RuleLoadOptions{strict});
    } catch (const Vessa::Exception&) {
      if (GameConfigInfo::Default() != before || PieceInfoManager::Global().Count() != pieces ||
          LevelSeriesInfoManager::Global().Count() != series) {
        std::abort();
      }
    }
    // Reached after a refused load as well, so the tables kept from the earlier load are walked
    // again.
    Walk();
  }
  return 0;
}
