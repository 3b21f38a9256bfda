// Every main level of the sample world (the built-in pack's rules,
// data/rules/DudodDirro.xml, written by data/packs/builtin/generate.py) can
// be won by a new player: a plain scripted player plays each level on the
// battle scene, with the level's own board and goal, on the pack's fixed
// seed of the level (the first series has one each) or else on a fixed set
// of seeds, and wins it within a new player's steps on at least one.
// A level no seed lets it win is a level a player stands no chance on
// either (M.2's stones once shut six of eight columns).
//
// The player is the plain player (game/pieces/plain_player.h), who reads
// the board as the hint indicator does. The hand is the new player's: the
// pack's three starter cards, cast by the board as they fill. Seeds are tried in
// order until one is won, so a level an early seed wins costs one game.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "framework/data/data_storage.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/board_matching.h"
#include "game/pieces/plain_player.h"
#include "game/rules/level_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_records.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/stick_records.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

constexpr std::int32_t kMainLevels = 30;
// The steps of a new player: the character level 1 row's GameStep of the
// pack's player configuration.
constexpr std::int32_t kNewPlayerSteps = 20;
// A level without a fixed seed draws its board's seed: it is tried on
// these.
constexpr std::int32_t kSeeds = 20;

// The fixed seed of each main level that has one (LevelBasicInfo
// FixedSeed: the first series'), by level number; the client deals
// exactly that board, so the level is played on it alone.
std::map<std::int32_t, std::int32_t> PackFixedSeeds() {
  std::ifstream in(DUDOD_BUILTIN_DATA);
  std::stringstream text;
  text << in.rdbuf();
  Model::AddPetsModelTypes();
  Model::ModelFormatter();
  Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
  std::map<std::int32_t, std::int32_t> out;
  for (std::int32_t n = 1; n <= kMainLevels; ++n)
    if (const auto info = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>("Main" + std::to_string(n));
        info && info->FixedSeed >= 1)
      out[n] = info->FixedSeed;
  return out;
}

// The stars' scores as a level game of the pack asks them: the level's
// ScoreStar3 (1200 + 60 n) times the battle configuration's star rates,
// in single precision and truncated, as the game works them out.
void SetPackStarScores(BattlePlan& plan, std::int32_t n) {
  const float full = static_cast<float>(1200 + 60 * n);
  const float rates[] = {0.3f, 0.6f, 0.9f};
  for (int star = 0; star < 3; ++star) plan.StarScores[star] = static_cast<std::int32_t>(rates[star] * full);
}

struct LevelGame {
  GameResults Result = GameResults::None;
  std::string Board;
};

LevelGame PlayMainLevel(std::int32_t n, std::int32_t seed) {
  BattlePlan plan;
  plan.RulesFile = DUDOD_BUILTIN_RULES;
  plan.LevelKey = "M." + std::to_string(n);
  plan.OwnLayout = true;
  plan.Steps = kNewPlayerSteps;
  plan.GameSeed = seed;
  plan.WithoutArt = true;
  plan.Traced = Tracing::Nothing;
  SetPackStarScores(plan, n);
  // The new player's deck: the pack's three starter cards.
  plan.PetsFile = DUDOD_BUILTIN_DATA;
  plan.MyPets = {"Sprout", "Clover", "Saffron"};
  // A new player's stick (the pack's "Stick.Branch", the game
  // configuration's stick before the character abilities open): three
  // places, one energy a pop.
  plan.Stick = std::make_shared<Model::StickInfo>();
  plan.Stick->StickLength = 3;
  plan.Stick->LimitOneEnergy = true;
  plan.Stick->IsStartupStick = false;
  BattleWorld b(plan);
  LevelGame game;
  if (!b.Ready()) {
    game.Board = b.Error();
    return game;
  }
  // The game's own matcher, for the fills after the first.
  PieceMatchCollection::RegisterWithBoard();
  const auto level = Infos::LevelInfoManager::Global().GetInfo(plan.LevelKey, true);
  const std::vector<std::string> wanted = level ? WantedFoods(*level) : std::vector<std::string>{};
  // Rounds that change neither the steps, the score nor the goal (taps the
  // board refuses) end the game unplayed after three in a row.
  int stuck = 0, rounds = 0;
  while (stuck < 3 && ++rounds < 400 && b.WaitForMove()) {
    const auto progress = [&b] {
      return std::make_tuple(b.Board().StepRest, b.Board().TotalScore(), b.Board().RestTargetCount());
    };
    const auto before = progress();
    const auto taps = PlainPlayerTaps(b.Board(), wanted);
    for (const HintPosition& tap : taps) {
      if (!b.TapCell(tap.U, tap.V)) break;
    }
    if (b.Board().GameResult() == GameResults::None && b.WaitForMove() && b.Board().StickMain() &&
        b.Board().StickMain()->PieceCount() > 0)
      b.TapActionArea();
    b.Frames(30);
    b.WaitForMove();
    stuck = progress() == before ? stuck + 1 : 0;
  }
  b.WaitForEnd();
  game.Result = b.Board().GameResult();
  game.Board = BattleBoardText(b.Board());
  return game;
}

TEST(SampleWorldLevelsTest, TheFirstSeriesDealsFixedBoards) { EXPECT_EQ(PackFixedSeeds().size(), 10u); }

// One case a level, so that the test program's shards share the thirty
// games out (under the sanitizers a game costs many times what it does at
// -O3).
class SampleWorldLevel : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(SampleWorldLevel, IsWonWithinANewPlayersStepsOnAFixedSeed) {
  const std::int32_t n = GetParam();
  const std::map<std::int32_t, std::int32_t> fixed = PackFixedSeeds();
  std::vector<std::int32_t> seeds;
  if (const auto it = fixed.find(n); it != fixed.end()) seeds.push_back(it->second);
  else
    for (std::int32_t s = 1; s <= kSeeds; ++s) seeds.push_back(s);
  bool won = false;
  std::string last;
  for (const std::int32_t seed : seeds) {
    const LevelGame game = PlayMainLevel(n, seed);
    if (game.Result == GameResults::Win) {
      won = true;
      break;
    }
    last = "seed " + std::to_string(seed) + ": result " + std::to_string(static_cast<int>(game.Result)) + "\n" +
           game.Board;
  }
  EXPECT_TRUE(won) << "M." << n << " lost on every seed; the last:\n" << last;
}

INSTANTIATE_TEST_SUITE_P(EveryMainLevel, SampleWorldLevel, ::testing::Range<std::int32_t>(1, kMainLevels + 1),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                           return "M" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace Vavovi::Game::Testing
