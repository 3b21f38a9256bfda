// Every main level of the sample world (the built-in pack's rules,
// data/rules/DudodDirro.xml, written by data/packs/builtin/generate.py) can
// be won by a new player: a plain scripted player plays each level on the
// battle scene, with the level's own board and goal, on the pack's fixed
// seed of the level (every main level has one) or else on a fixed set of
// seeds, and wins it within a new player's steps on at least one.
// A level no seed lets it win is a level a player stands no chance on
// either (M.2's stones once shut six of eight columns).
//
// The player is game/pieces/plain_player.h's, which follows the board's
// stick hints. The game is the one the client
// deals a new player who walks the levels in order (`Pack()`): the three
// starter cards at their level, cast by the board as they fill, the stick,
// steps and star scores the client reads. `dudod --play-road` plays the
// three series so in the client itself. Seeds are tried in order until one
// is won, so a level an early seed wins costs one game.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/board/setups/replay_setups.h"
#include "game/pieces/board_matching.h"
#include "game/pieces/plain_player.h"
#include "game/view/hud/board_hud_effects.h"
#include "game/rules/level_records.h"
#include "model/config/activity_configs.h"
#include "model/config/battle_config.h"
#include "model/config/solo_adventure.h"
#include "model/pets/level_curve.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/core/model_data.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_records.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/stick_records.h"
#include "servers/loopback/game_server_rewards.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

constexpr std::int32_t kMainLevels = 30;
// A level without a fixed seed draws its board's seed: it is tried on
// these.
constexpr std::int32_t kSeeds = 20;

// What the client's level game gives a new player who has walked the main
// levels in order up to level n, read from the pack as the client reads it
// from the save and the configurations: the starter cards at the level the
// new player's save holds them, the game configuration's stick of a
// player whose character abilities are not enabled (so no energy ball a
// step), and the steps and step shield of the least character level a
// player can have there, the highest that a level condition on the way
// asks (a player with more experience only has more steps).
struct PackLevelGame {
  std::int32_t FixedSeed = 0;  // 0: none
  std::int32_t CharacterLevel = 1;
  std::int32_t Steps = 0;
  std::int32_t StepShield = 0;
  std::int32_t StarScores[3] = {};
  std::shared_ptr<Model::LevelBasicInfo> Basic;
};

struct PackGames {
  std::map<std::int32_t, PackLevelGame> Levels;
  std::shared_ptr<Model::StickInfo> Stick;
  std::shared_ptr<Model::BattleConfig> Battle;
};

// The new player's cards and their level (data/packs/builtin/server_samples.py).
const std::vector<std::string> kStarterCards = {"Sprout", "Clover", "Saffron"};
constexpr std::int32_t kStarterCardLevel = 1;

// The configurations' records (the stick, the steps, the star rates) join
// the model's family before any test of the program makes it.
class ConfigFamilies : public ::testing::Environment {
public:
  void SetUp() override {
    if (!Model::ModelFormatter::IsInitialized()) {
      Model::AddPetsModelTypes();
      Model::ConfigRecords::Register();
    }
  }
};
[[maybe_unused]] ::testing::Environment* const kConfigFamilies =
    ::testing::AddGlobalTestEnvironment(new ConfigFamilies);

const PackGames& Pack() {
  static const PackGames pack = [] {
    std::ifstream in(DUDOD_BUILTIN_DATA);
    std::stringstream text;
    text << in.rdbuf();
    Model::ModelFormatter();
    Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
    // Read from the pack itself, not from what an earlier test of the
    // program left cached.
    Model::BattleConfig::SetDefault(nullptr);
    PackGames out;
    const auto game = Model::ModelData::GetFirstObject<Model::DudodGameConfig>();
    out.Stick = game ? game->GetLv0BranchStickObject() : nullptr;
    out.Battle = Model::ModelData::GetFirstObject<Model::BattleConfig>();
    const auto player = Model::ModelData::GetFirstObject<Model::PlayerConfig>();
    std::int32_t characterLevel = 1;
    for (std::int32_t n = 1; n <= kMainLevels; ++n) {
      const std::string key = "Main" + std::to_string(n);
      PackLevelGame& level = out.Levels[n];
      if (const auto condition = Vessa::DataStorage::GetObject<Model::LevelConditionInfo>(key))
        if (const auto* asks = dynamic_cast<const Model::LvCondition_CharacterLevel*>(condition->Condition.get()))
          characterLevel = std::max(characterLevel, asks->Level);
      level.CharacterLevel = characterLevel;
      if (player) {
        level.Steps = player->GetPlayerGameStepLimit(characterLevel);
        level.StepShield = player->GetPlayerGameStepShield(characterLevel);
      }
      if (const auto info = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(key)) {
        level.Basic = info;
        if (info->FixedSeed >= 1) level.FixedSeed = info->FixedSeed;
        for (std::int32_t star = 1; star <= 3; ++star)
          level.StarScores[star - 1] = GameSetups::StarRateScore(star, info->ScoreStar3, 1);
      }
    }
    Model::BattleConfig::SetDefault(nullptr);
    return out;
  }();
  return pack;
}

struct LevelGame {
  GameResults Result = GameResults::None;
  std::int32_t Score = 0;
  std::string Board;
};

LevelGame PlayLevel(const std::string& levelKey, const PackLevelGame& pack, std::int32_t seed) {
  BattlePlan plan;
  plan.RulesFile = DUDOD_BUILTIN_RULES;
  plan.LevelKey = levelKey;
  plan.OwnLayout = true;
  plan.Steps = pack.Steps;
  plan.StepShield = pack.StepShield;
  plan.GameSeed = seed;
  plan.WithoutArt = true;
  plan.Traced = Tracing::Nothing;
  for (int star = 0; star < 3; ++star) plan.StarScores[star] = pack.StarScores[star];
  plan.PetsFile = DUDOD_BUILTIN_DATA;
  plan.MyPets = kStarterCards;
  plan.PetLevel = kStarterCardLevel;
  plan.EnergyBallsEachStep = 0;
  plan.Stick = Pack().Stick;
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
  game.Score = static_cast<std::int32_t>(b.Board().TotalScore());
  game.Board = BattleBoardText(b.Board());
  return game;
}

LevelGame PlayMainLevel(std::int32_t n, std::int32_t seed) {
  return PlayLevel("M." + std::to_string(n), Pack().Levels.at(n), seed);
}

TEST(SampleWorldLevelsTest, EveryMainLevelDealsAFixedBoard) {
  for (std::int32_t n = 1; n <= kMainLevels; ++n) EXPECT_NE(Pack().Levels.at(n).FixedSeed, 0) << "M." << n;
}

// The client's steps: 20 at character level 1, 21 from M.3 on (its
// condition asks level 2); the stick is the three-place branch.
TEST(SampleWorldLevelsTest, TheGamesAreTheNewPlayersOfThePack) {
  ASSERT_TRUE(Pack().Stick);
  EXPECT_EQ(Pack().Stick->StickLength, 3);
  EXPECT_EQ(Pack().Levels.at(1).Steps, 20);
  EXPECT_EQ(Pack().Levels.at(4).Steps, 21);
  EXPECT_EQ(Pack().Levels.at(4).CharacterLevel, 2);
}

// One star count: a won level's score lights as many stars on the head-up
// bar as the game server grants (the count the win window shows and the
// save keeps), at every star score of every main level and one point above
// it. The bar once lit a star at its score and the server counted against
// the level's own thresholds, so a bar full of stars ended in two.
TEST(SampleWorldLevelsTest, TheBarAndTheServerCountTheSameStars) {
  ASSERT_TRUE(Pack().Battle);
  for (std::int32_t n = 1; n <= kMainLevels; ++n) {
    const PackLevelGame& level = Pack().Levels.at(n);
    ASSERT_TRUE(level.Basic) << "M." << n;
    for (std::int32_t star = 1; star <= 3; ++star) {
      for (const std::int32_t score : {level.StarScores[star - 1], level.StarScores[star - 1] + 1}) {
        const GoalBarState bar = ComputeGoalBar(static_cast<float>(score), 0, level.StarScores[0],
                                                level.StarScores[1], level.StarScores[2]);
        const auto lit = static_cast<std::int32_t>(std::count(bar.Stars.begin(), bar.Stars.end(), true));
        // A win earns one star, whatever its score.
        EXPECT_EQ(Servers::StarsOf(*level.Basic, score, Pack().Battle.get()), std::max(lit, 1))
            << "M." << n << " at " << score << " (star " << star << " from " << level.StarScores[star - 1] << ")";
        EXPECT_EQ(bar.Stars[star - 1], score != level.StarScores[star - 1])
            << "M." << n << ": star " << star << " lights one point above its score, not at it";
      }
    }
  }
}

// One case a level, so that the test program's shards share the thirty
// games out (under the sanitizers a game costs many times what it does at
// -O3).
class SampleWorldLevel : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(SampleWorldLevel, IsWonWithinANewPlayersStepsOnAFixedSeed) {
  const std::int32_t n = GetParam();
  std::vector<std::int32_t> seeds;
  if (const std::int32_t fixed = Pack().Levels.at(n).FixedSeed) seeds.push_back(fixed);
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
    last = "seed " + std::to_string(seed) + ": result " + std::to_string(static_cast<int>(game.Result)) + ", score " +
           std::to_string(game.Score) + "\n" +
           game.Board;
  }
  EXPECT_TRUE(won) << "M." << n << " lost on every seed; the last:\n" << last;
}

// Each level a solo adventure plays is won by the new player within the
// adventure's steps on one of the seeds: the adventure the map offers a
// new player is one it can finish.
TEST(SampleWorldLevelsTest, EveryAdventureLevelIsWonWithinTheAdventuresSteps) {
  Pack();
  const auto solo = Model::ModelData::GetFirstObject<Model::SoloAdventureConfig>();
  ASSERT_NE(solo, nullptr);
  ASSERT_FALSE(solo->Levels.empty());
  PackLevelGame adventure = Pack().Levels.at(1);
  adventure.Steps = solo->StepCount;
  for (const auto& level : solo->Levels) {
    const std::string key = level.value_or("");
    SCOPED_TRACE(key);
    const auto record = Model::ModelData::GetObject<Model::AdventureLevelInfo>(key);
    ASSERT_NE(record, nullptr) << "no adventure record";
    for (std::int32_t star = 1; star <= 3; ++star)
      adventure.StarScores[star - 1] = GameSetups::StarRateScore(star, record->GetScore(0), 0);
    bool won = false;
    std::string last;
    for (std::int32_t seed = 1; seed <= kSeeds && !won; ++seed) {
      const LevelGame game = PlayLevel(key, adventure, seed);
      won = game.Result == GameResults::Win;
      last = "seed " + std::to_string(seed) + ", score " + std::to_string(game.Score) + "\n" + game.Board;
    }
    EXPECT_TRUE(won) << key << " lost on every seed; the last:\n" << last;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMainLevel, SampleWorldLevel, ::testing::Range<std::int32_t>(1, kMainLevels + 1),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                           return "M" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace Vavovi::Game::Testing
