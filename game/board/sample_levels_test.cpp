// The sample rules' feature levels: each one starts on a headless board
// without an error, its map codes put their kinds on the right layers and
// the random fill closes the rest of the Main layer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/rules/level_records.h"
#include "platform/engine/log.h"
#include "testing/board/match_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::LayerId;

// Starts sample levels by key on the match fixture's board and counts the kinds that end up on one
// layer.
class SampleLevelsTest : public MatchBoardTest {
protected:
  void SetUp() override {
    // The base goes first because it provides the board that the recorder is attached to.
    MatchBoardTest::SetUp();
    host = std::make_shared<StartHostRecorder>();
    board->StartHost = host;
  }
  // Starts `key` and answers the number of cells of each kind on `layer`.
  std::map<std::string, int> Start(const std::string& key, LayerId layer) {
    auto info = Infos::LevelInfoManager::Global().GetInfo(key, false);
    if (!info) {
      // The failure is recorded here because the empty map alone could pass: a level expected to
      // hold nothing but foods compares equal to it.
      ADD_FAILURE() << "no level " << key;
      return {};
    }
    // The level is played from a copy, so whatever the game changes in it does not reach the
    // record that later lookups share.
    level = std::make_shared<Infos::LevelInfo>(*info);
    auto setup = std::make_shared<TestGameSetup>();
    setup->Level = level;
    // A fixed seed makes the random fill repeatable from run to run.
    setup->FixedSeed = kSeed;
    // The order matters: the setup and the board both get the level before the board is
    // initialized, and the pieces are counted only after they were placed.
    GamePlays::SetupLevel(setup);
    board->SetPlayingLevel(level);
    board->InitializeBoard();
    board->InitializePiece(true, false);
    return Count(LayerOf(layer));
  }
  BoardLayer& LayerOf(LayerId id) {
    switch (id) {
      case LayerId::Down: return board->LayerDown();
      case LayerId::Up: return board->LayerUp();
      case LayerId::Direction: return board->LayerDirection();
      case LayerId::Area: return board->LayerArea();
      // Main and any id without a case of its own end up here.
      default: return board->LayerMain();
    }
  }
  static std::map<std::string, int> Count(const BoardLayer& layer) {
    std::map<std::string, int> out;
    for (std::int32_t u = 0; u < layer.SizeU(); ++u)
      for (std::int32_t v = 0; v < layer.SizeV(); ++v)
        if (const std::string* key = layer.GetPieceTypeId(u, v)) ++out[*key];
    return out;
  }
  std::shared_ptr<StartHostRecorder> host;
};

// All cases run on the same board, one level after another, so pieces left over from the level
// before would show up in the counts as well.
TEST_F(SampleLevelsTest, EachFeatureLevelStartsWithItsKindsInPlace) {
  struct Case {
    const char* level;
    LayerId layer;
    std::map<std::string, int> kinds;  // of that layer; foods are not counted
  } cases[] = {
      {"BoardFillPushDown", LayerId::Main, {{"Piece_Rock", 4}}},
      {"BoardFillFillAll", LayerId::Main, {{"Piece_Rock", 4}}},
      {"BoardFillSlideDown", LayerId::Main, {{"Piece_Rock", 4}}},
      {"BoardWind", LayerId::Main, {}},
      {"BoardSpawnLibraries", LayerId::Up, {{"Piece_SpawnA", 1}, {"Piece_SpawnB", 1}, {"Piece_SpawnC", 1}, {"Piece_SpawnD", 1}}},
      {"BoardLimited", LayerId::Up, {{"Piece_SpawnA", 1}}},
      {"BoardDirections", LayerId::Direction, {{"Piece_ArrowRight", 7}, {"Piece_SliderDown", 5}}},
      {"BoardTowers", LayerId::Main, {{"Piece_Tower1", 1}, {"Piece_Tower2", 1}, {"Piece_Tower3", 1}}},
      {"BoardAreas", LayerId::Area, {{"Piece_AttackArea", 16}, {"Piece_DefendArea", 8}}},
      {"BoardCrystals", LayerId::Main, {{"Piece_CrystalRed", 2}}},
      {"BoardDishesBombs", LayerId::Main, {{"Piece_Dish", 2}, {"Piece_Bomb", 1}, {"Piece_BombGarbage", 1}}},
  };
  const std::vector<std::string> foods = {"Apple", "Bean", "Cherry", "Date"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    std::vector<std::string> errors;
    // The sink writes into `errors` of this round by reference. It has to be replaced by the
    // previous one before that vector goes out of scope, and it wraps Start alone.
    auto previous = Engine::SetLogSink([&](Engine::LogType type, std::string_view text) {
      if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(text);
    });
    std::map<std::string, int> found = Start(c.level, c.layer);
    Engine::SetLogSink(previous);
    // errors.front() is evaluated only when the check fails, that is when the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The random fill decides how many foods there are, so they are removed before comparing. What
    // remains must match exactly: an extra kind fails as much as a missing one.
    for (const auto& food : foods) found.erase(food);
    EXPECT_EQ(found, c.kinds);
    EXPECT_TRUE(board->LayerMain().FindEmptyPositions().empty()) << "the random fill closes the Main layer";
  }
}

// What the levels hold beyond their map codes, read back from the rules.
TEST_F(SampleLevelsTest, TheLevelsCarryTheirFeatureSettings) {
  const auto get = [](const char* key) { return Infos::LevelInfoManager::Global().GetInfo(key, false); };
  using F = Infos::BoardFillOption;
  const std::pair<const char*, F> fills[] = {
      {"BoardFillPushDown", F::PushDown}, {"BoardFillFillAll", F::FillAll}, {"BoardFillSlideDown", F::SlideDown}};
  for (const auto& [key, option] : fills) {
    // A missing level gives null, so this stops the test before the lines below dereference it.
    ASSERT_NE(get(key), nullptr) << key;
    EXPECT_EQ(get(key)->FillOption, option) << key;
    EXPECT_TRUE(get(key)->AutoFillOnTop) << key;
  }
  EXPECT_EQ(get("BoardWind")->Row3, Infos::RowLogicTypes::WindRight);
  EXPECT_EQ(get("BoardWind")->Row6, Infos::RowLogicTypes::WindLeft);
  // The record is held in a local because the loop takes the addresses of four of its members.
  const auto spawns = get("BoardSpawnLibraries");
  for (const auto* library : {&spawns->PiecesA, &spawns->PiecesB, &spawns->PiecesC, &spawns->PiecesD})
    EXPECT_EQ(library->size(), 1u);
  const auto limited = get("BoardLimited");
  EXPECT_EQ(limited->LimitedPiece, "SpecialRainBow");
  EXPECT_EQ(limited->LimitedPieceCount, 2);
  EXPECT_EQ(limited->LimitedPieceStepSpan, 3);
  EXPECT_EQ(limited->LimitedPieceSpawn, Infos::SpawnLibraryType::A);
  EXPECT_TRUE(get("BoardDirections")->DoDirection);
  // The condition must exist before its kind name can be asked for.
  ASSERT_NE(get("BoardTowers")->WinCondition, nullptr);
  EXPECT_EQ(get("BoardTowers")->WinCondition->KindName(), "LevelWinCondition_Battle");

  // The towers stack: each level steps down to the one below it.
  const auto tower3 = Infos::PieceInfoManager::Global().GetInfo("Piece_Tower3", false);
  const auto tower2 = Infos::PieceInfoManager::Global().GetInfo("Piece_Tower2", false);
  ASSERT_NE(tower3, nullptr);
  ASSERT_NE(tower2, nullptr);
  EXPECT_EQ(tower3->StackNum, 3);
  EXPECT_EQ(tower3->NextStackPiece(), "Piece_Tower2");
  EXPECT_EQ(tower2->NextStackPiece(), "Piece_Tower1");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
