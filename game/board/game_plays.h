#pragma once
// The game about to be played or being played: the current setup, its
// summed abilities and the last main level entered. Process-wide, main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/foundation/text.h"
#include "game/board/board_fwd.h"

#include "model/pets/record_enums.h"

namespace Vavovi::Model {
struct PlayerReplayItem;
struct BattleNotifyItem;
struct BattleMatchInfo;
struct ResourceIslandBattleData;
struct PlayerSoloAdventureItem;
}  // namespace Vavovi::Model
namespace Vavovi::GuildModel {
struct GuildAdventureInfo;
}

namespace Vavovi::Game {

class GamePlays {
public:
  GamePlays() = delete;

  static constexpr bool Option_DebugKey = true;
  static constexpr bool Option_MatchRainbowInBoard = true;
  static constexpr bool Option_BlastRainbowInMatch = true;
  static constexpr bool Option_BlastRainbowInStick = true;
  static constexpr bool Option_UseDishUnDownPrimary = false;
  static constexpr bool Option_StickMove = false;
  static constexpr std::int32_t Option_MatchDishCount_InStick = 4;
  static constexpr std::int32_t Option_MatchCrossDishCount_InStick = 5;
  static constexpr std::int32_t Option_MatchRainbowCount_InStick = 6;
  static constexpr std::int32_t Option_MatchDishCount_InBoard = 4;
  static constexpr std::int32_t Option_MatchCrossDishCount_InBoard = 4;
  static constexpr std::int32_t Option_MatchRainbowCount_InBoard = 5;
  static constexpr std::int32_t Option_OverflowGarbage = 3;
  static constexpr bool Option_ClearEmptyPositionFromMainLayer = false;
  static constexpr bool Option_EnableDefend = true;
  static constexpr bool Option_AttackSkill = false;

  static const std::shared_ptr<GameSetups::DudodGameSetup>& Setup();
  static const std::shared_ptr<GamePlayAbility>& Ability();
  static Vessa::NullableString LastEnterLevel;

  static bool IsAnyBattle();
  static bool IsReplaying();
  static bool IsPlayingLevel();

  // Makes `gameSetup` current with a fresh ability; null: ArgumentNullException "gameSetup".
  static void SetupLevel(std::shared_ptr<GameSetups::DudodGameSetup> gameSetup);
  // The mode entry points (their setups are built by the caller's factory
  // first, so a failing constructor leaves everything as it was), then the
  // last level entered and the level controller, as each mode's table says.
  using LevelKeyChange = std::function<Vessa::NullableString()>;
  static void Enter(const std::function<std::shared_ptr<GameSetups::DudodGameSetup>()>& build,
                    const LevelKeyChange* lastEnterLevel, const LevelKeyChange* levelController);
  // The play modes. Main and custom levels become the last level entered
  // and the level controller; the battles clear the last level entered; the
  // black-iron activity, the solo adventure and the guild adventure run
  // their level's controller.
  static void SetupLevel(const Vessa::NullableString& levelKey, Model::LevelHeroMode heroMode,
                         std::int32_t levelNumber);
  static void SetupLevelCustom(const Vessa::NullableString& levelKey, Model::LevelHeroMode heroMode,
                               std::int32_t levelNumber);
  static void SetupChallengeBattle(std::shared_ptr<Model::BattleMatchInfo> matchInfo);
  static void SetupResourceIsland(std::shared_ptr<Model::ResourceIslandBattleData> data);
  static void SetupBlackIronActivity(const Vessa::NullableString& levelKey);
  static void SetupSoloAdventure(std::int32_t index, std::shared_ptr<Model::PlayerSoloAdventureItem> adventure);
  static void SetupGuildAdventure(std::shared_ptr<GuildModel::GuildAdventureInfo> advInfo);
  // The replay and defence entry points; LastEnterLevel and the level
  // controller stay as they are.
  static void SetupReplay(std::shared_ptr<Model::PlayerReplayItem> replayItem);
  static void SetupBattleNotify(std::shared_ptr<Model::BattleNotifyItem> notifyItem);
  // The defence to edit on a level of the player's rank band, picked with a
  // fresh time-seeded generator of its own (never the board's). When the
  // band gives no level it refuses with InvalidOperationException and the
  // previous setup stays: a defence without a level cannot start a board.
  static void SetupDefenseSetup();
  static void SetupDefenseSetup(const std::string& level, std::int32_t towerCount);

  // Refuses without a current setup (InvalidOperationException); changes nothing.
  static void SetupDefenseLanding();
  // Ends the level's script controller only.
  static void UnsetLevel();

  // Tests: back to no setup, no ability, no level entered.
  static void ResetForTests();
};

}  // namespace Vavovi::Game
