#pragma once
// The fixture of the matching, fill, hint and shuffler tests: the board
// sample with the added kinds, a board over MatchBoardView with its layers
// and seeded random, and an editable copy of a sample level.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "testing/board/match_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {

class MatchBoardTest : public ::testing::Test {
protected:
  static constexpr std::int32_t kSeed = 4242;

  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMatchRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    view = std::make_shared<MatchBoardView>();
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->SetPlayingLevel(level);
  }
  void TearDown() override {
    board.reset();
    GamePlays::ResetForTests();
  }

  // The board random's state after `n` draws from a fresh generator of the
  // same seed agrees with the board's own for the next numbers.
  bool DrawnExactly(std::int32_t n) {
    Vessa::Helpers::SeededRandom twin(kSeed);
    for (std::int32_t i = 0; i < n; ++i) twin.NextInt();
    Vessa::Helpers::SeededRandom mine = board->Random();
    for (int i = 0; i < 4; ++i)
      if (twin.NextInt() != mine.NextInt()) return false;
    return true;
  }
  // The draws `calls` random pieces of the Default library make on a twin
  // board of the same seed and level.
  std::int32_t DrawsOfRandomPieces(std::int32_t calls, bool mustFood = false) {
    auto twinView = std::make_shared<MatchBoardView>();
    DudodBoard twin(twinView);
    twin.InitializeLayer();
    twin.InitializeRandom(kSeed);
    twin.SetPlayingLevel(level);
    for (std::int32_t i = 0; i < calls; ++i) twin.CreateRandomPiece(mustFood, Infos::SpawnLibraryType::Default, {});
    Vessa::Helpers::SeededRandom probe(kSeed);
    for (std::int32_t n = 0; n < 5000; ++n) {
      Vessa::Helpers::SeededRandom a = twin.Random();
      Vessa::Helpers::SeededRandom b = probe;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      probe.NextInt();
    }
    return -1;
  }
  std::vector<std::string> Main() const { return GetRows(board->LayerMain()); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<MatchBoardView> view;
  std::unique_ptr<DudodBoard> board;
  std::shared_ptr<Infos::LevelInfo> level;
};

}  // namespace Vavovi::Game::Testing
