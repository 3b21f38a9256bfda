#pragma once
// The game configuration records' part of the model family: their rows
// (row number and fixed key of the family's table) and their steps of the
// model cache rebuild.
namespace Vavovi::Model {

struct ConfigRecords {
  // Hands the rows to ModelFormatter::AddTypes and registers the cache
  // steps: the singletons' resets (all but ClientEffectConfig, which has no
  // setter, and TouTiaoConfig, which keeps the record it found first), the
  // rank table of BattleConfig::Default() and the island reward table.
  // Call before the start-up constructs the ModelFormatter; a second call
  // does nothing.
  static void Register();
};

}  // namespace Vavovi::Model
