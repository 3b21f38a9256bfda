/*
 * Keeps the one current game setup of the process next to the ability object built from it, and
 * gives the other entry points a common way in. Enter calls the factory, passes the result to
 * SetupLevel, and only then writes the last level and the level controller. The queries read the
 * same state and answer false while no setup is present.
 */
#include "game/board/game_plays.h"

#include "framework/foundation/errors.h"
#include "game/board/game_play_ability.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "model/battle/replay_records.h"

namespace Vavovi::Game {
namespace {

struct State {
  std::shared_ptr<GameSetups::DudodGameSetup> Setup;
  std::shared_ptr<GamePlayAbility> Ability;
};

// The state is a function-local static, so it is built on first use and does not depend on
// initialisation order between source files.
State& Current() {
  static State state;
  return state;
}

}  // namespace

Vessa::NullableString GamePlays::LastEnterLevel;

const std::shared_ptr<GameSetups::DudodGameSetup>& GamePlays::Setup() { return Current().Setup; }
const std::shared_ptr<GamePlayAbility>& GamePlays::Ability() { return Current().Ability; }

bool GamePlays::IsAnyBattle() {
  const auto& setup = Setup();
  if (!setup) return false;
  const auto mode = setup->GameMode();
  return mode == Model::GameModeEnum::ChallengeBattle || mode == Model::GameModeEnum::ResourceIsland ||
         mode == Model::GameModeEnum::GuildAdventure;
}

bool GamePlays::IsReplaying() { return Setup() && Setup()->Replay() != nullptr; }
bool GamePlays::IsPlayingLevel() { return Setup() && Setup()->PlayingLevel() != nullptr; }

void GamePlays::SetupLevel(std::shared_ptr<GameSetups::DudodGameSetup> gameSetup) {
  if (!gameSetup) throw Vessa::ArgumentNullException("gameSetup");
  // Copies the pointer because the next line moves the parameter away; setup and ability then
  // share one object.
  Current().Setup = gameSetup;
  Current().Ability = std::make_shared<GamePlayAbility>(std::move(gameSetup));
}

void GamePlays::Enter(const std::function<std::shared_ptr<GameSetups::DudodGameSetup>()>& build,
                      const LevelKeyChange* lastEnterLevel, const LevelKeyChange* levelController) {
  auto setup = build();
  SetupLevel(std::move(setup));
  // A null pointer leaves the value as it was, while a function returning an empty key clears it.
  if (lastEnterLevel) LastEnterLevel = (*lastEnterLevel)();
  if (levelController) BoardZozad::SetLevelController((*levelController)());
}

void GamePlays::SetupDefenseLanding() {
  if (!Setup()) throw Vessa::InvalidOperationException();
}

void GamePlays::UnsetLevel() { BoardZozad::SetLevelController(std::nullopt); }

void GamePlays::ResetForTests() {
  Current() = State{};
  LastEnterLevel.reset();
}

}  // namespace Vavovi::Game
