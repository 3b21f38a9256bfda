/*
 * Starts replays, battle notifications and defence editing through Enter, each with a factory and
 * no key functions. The defence entry without arguments picks a level for the player's rank and
 * hands it to the two-argument overload, which fills the defence record that the setup is built
 * on.
 */
#include "framework/foundation/errors.h"
#include "framework/foundation/seeded_random.h"
#include "game/board/board_services.h"
#include "game/board/game_plays.h"
#include "game/board/setups/replay_setups.h"
#include "model/battle/defense_records.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/player/game_data.h"

namespace Vavovi::Game {

void GamePlays::SetupReplay(std::shared_ptr<Model::PlayerReplayItem> replayItem) {
  // The factory moves out of the parameter, so it may run only once; Enter calls it exactly once.
  Enter([&] { return std::make_shared<GameSetups::GameSetupReplay>(std::move(replayItem)); }, nullptr, nullptr);
}

void GamePlays::SetupBattleNotify(std::shared_ptr<Model::BattleNotifyItem> notifyItem) {
  Enter([&] { return std::make_shared<GameSetups::GameSetupBattleNotify>(std::move(notifyItem)); }, nullptr, nullptr);
}

void GamePlays::SetupDefenseSetup() {
  const auto& cache = BoardServices::DataCache();
  // Without a cache or loaded data the pick is made for rank 0.
  const std::int32_t rank = cache && cache->Data() ? cache->Data()->BattleRank : 0;
  auto config = Model::BattleConfig::Default();
  // Its own unseeded generator: this pick is part of no replayed game.
  Vessa::Helpers::SeededRandom random;
  Vessa::NullableString level = config ? config->GetRandomLevel(rank, random) : std::nullopt;
  // A missing config also ends here, because the level then stays unset.
  if (!level || level->empty())
    throw Vessa::InvalidOperationException("No defence level for battle rank " + std::to_string(rank) + ".");
  SetupDefenseSetup(*level, 0);
}

void GamePlays::SetupDefenseSetup(const std::string& level, std::int32_t towerCount) {
  auto defense = std::make_shared<Model::PlayerDefenseInfo>();
  defense->Level = level;
  const auto& cache = BoardServices::DataCache();
  // Without a cache, Pets keeps the record's default.
  if (cache) defense->Pets = cache->GetAttackPets();
  defense->TowerCount = towerCount;
  Enter([&] { return std::make_shared<GameSetups::GameSetupDefenseSetup>(defense); }, nullptr, nullptr);
}

}  // namespace Vavovi::Game
