/*
 * Starts the level, battle, activity and adventure modes. Each method gives Enter a factory for
 * its own setup type plus up to two key functions, and which of them are null decides what changes
 * besides the setup. The key functions run after the factory has succeeded.
 */
#include "framework/foundation/errors.h"
#include "game/board/game_modes.h"
#include "game/board/game_plays.h"
#include "model/battle/match_records.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/guild/guild_adventure.h"

namespace Vavovi::Game {

using namespace GameSetups;

void GamePlays::SetupLevel(const Vessa::NullableString& levelKey, Model::LevelHeroMode heroMode,
                           std::int32_t levelNumber) {
  // Capturing by reference is fine because Enter calls the functions before it returns and does
  // not keep them.
  const LevelKeyChange key = [&] { return levelKey; };
  Enter([&] { return std::make_shared<GameSetupLevel>(levelKey, heroMode, levelNumber); }, &key, &key);
}

void GamePlays::SetupLevelCustom(const Vessa::NullableString& levelKey, Model::LevelHeroMode heroMode,
                                 std::int32_t levelNumber) {
  const LevelKeyChange key = [&] { return levelKey; };
  Enter([&] { return std::make_shared<GameSetupLevelCustom>(levelKey, heroMode, levelNumber); }, &key, &key);
}

// Returns an empty key, so Enter clears the last level entered; a null pointer in its place would
// leave the old level standing.
static const GamePlays::LevelKeyChange kNoLevel = [] { return Vessa::NullableString(); };

void GamePlays::SetupChallengeBattle(std::shared_ptr<Model::BattleMatchInfo> matchInfo) {
  Enter([&] { return std::make_shared<GameSetupChallenge>(std::move(matchInfo)); }, &kNoLevel, nullptr);
}

void GamePlays::SetupResourceIsland(std::shared_ptr<Model::ResourceIslandBattleData> data) {
  Enter([&] { return std::make_shared<GameSetupResourceIsland>(std::move(data)); }, &kNoLevel, nullptr);
}

void GamePlays::SetupBlackIronActivity(const Vessa::NullableString& levelKey) {
  const LevelKeyChange key = [&] { return levelKey; };
  Enter([&] { return std::make_shared<GameSetupBlackIronActivity>(levelKey); }, &kNoLevel, &key);
}

void GamePlays::SetupSoloAdventure(std::int32_t index, std::shared_ptr<Model::PlayerSoloAdventureItem> adventure) {
  // Read after the setup was built: the constructor refuses a null adventure.
  const LevelKeyChange key = [&] { return adventure->Level; };
  // The adventure is copied here, not moved as in the battle modes, because the key function still
  // reads its Level after the setup is built.
  Enter([&] { return std::make_shared<GameSetupSoloAdventure>(index, adventure); }, &kNoLevel, &key);
}

void GamePlays::SetupGuildAdventure(std::shared_ptr<GuildModel::GuildAdventureInfo> advInfo) {
  const LevelKeyChange key = [&] { return advInfo->Level; };
  // Copied for the same reason: the key function reads advInfo after this factory has run.
  Enter([&] { return std::make_shared<GameSetupGuildAdventure>(advInfo); }, &kNoLevel, &key);
}

}  // namespace Vavovi::Game
