#pragma once
// The player data cache as the level conditions read it: each condition
// kind asks for the player's data at the moment it is tested.
//
//   Storage::LevelConditionView view(cache);
//   if (info.Condition->TestCondition(view)) ...
//
// Holds the cache by reference: build one where a condition is tested and
// drop it there.
#include "model/cache/game_data_cache.h"
#include "model/pets/level_conditions.h"

namespace Vavovi::Storage {

class LevelConditionView final : public Model::ILevelConditionData {
public:
  // The messages of the rank level's failures.
  static constexpr const char* NoDataMessage = "data is null";
  static constexpr const char* NoBattleConfigMessage = "BattleConfig.Default is null";

  explicit LevelConditionView(const GameDataCache& cache) : cache_(cache) {}

  std::int32_t CharacterLevel() const override;
  std::int32_t BattleRank() const override;
  // BattleConfig::Default()'s band index of the rank plus 1; a
  // null-reference error without a save or without a battle configuration.
  std::int32_t GetRankLevel() const override;
  // False without a save.
  bool IsGameSystemOpened(Model::GameSystemEnum system) const override;
  std::shared_ptr<Model::PlayerPetItem> GetPetItem(std::string_view key) const override;
  const std::vector<std::shared_ptr<Model::PlayerPetItem>>& Pets() const override;
  // The Cards of the deck that SelectedAttackCardDeck names (its number is
  // the deck's position); false when that deck is not there.
  bool IsPetEquiped(std::string_view key) const override;
  // Zeros without a save or without its statistics.
  Model::LevelConditionStats Stats() const override;

private:
  const GameDataCache& cache_;
};

}  // namespace Vavovi::Storage
