#pragma once
// The application's global entries the board fires or reads. They are tree
// handles over the global tree with the exact paths, kinds and argument
// types of the application's catalogue (client/app holds the same entries;
// a test there holds the two equal). Main thread only.
#include <memory>

#include "framework/foundation/text.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Game {

class DudodGameSimpleStat;

struct BoardZozad {
  // Paths, as written in the catalogue: "StartGameMode" and "FinishGameMode"
  // have no prefix; "Controller.Actions.LevelController" is a string
  // property although its path says Actions.
  static constexpr const char* StartGameModePath = "StartGameMode";
  static constexpr const char* FinishGameModePath = "FinishGameMode";
  static constexpr const char* LevelControllerPath = "Controller.Actions.LevelController";
  static constexpr const char* ManualSkillCastingPath = "GameSystem.ManualSkillCasting";

  // Action (GameModeEnum).
  static void StartGameMode(Model::GameModeEnum mode);
  // Action (GameModeEnum, DudodGameSimpleStat).
  static void FinishGameMode(Model::GameModeEnum mode, const std::shared_ptr<DudodGameSimpleStat>& stat);
  // Property string; a value equal to the current one is not written.
  static Vessa::NullableString LevelController();
  static void SetLevelController(const Vessa::NullableString& key);
  // Property bool (computed by the application); false while unset.
  static bool ManualSkillCasting();
};

}  // namespace Vavovi::Game
