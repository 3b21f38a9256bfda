#pragma once
// The fixture of the move and interaction tests: the board sample with the
// move kinds, a board over MatchBoardView with its layers, seeded random,
// a run matcher and a recording host, an editable copy of a sample level,
// and a level setup whose ability the test may change.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "testing/board/match_doubles.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {

class MovesBoardTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    view = std::make_shared<MatchBoardView>();
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(4242);
    level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->SetPlayingLevel(level);
    host = std::make_shared<MoveHostRecorder>(*board);
    board->MoveHost = host;
    auto setup = std::make_shared<TestGameSetup>();
    setup->Level = level;
    GamePlays::SetupLevel(setup);
  }
  void TearDown() override {
    host.reset();
    board.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }

  GamePlayAbility& Ability() { return *GamePlays::Ability(); }
  // Rows of the five layers at once: each string list goes to the layers of
  // its characters' kinds.
  void Rows(const std::vector<std::string>& rows) { SetMoveRows(*board, rows); }
  std::vector<std::string> Main() const { return GetMoveRows(board->LayerMain()); }
  std::int32_t Dragged() const { return host->Round.PieceDragged; }
  std::string MainRow(std::int32_t v) const { return Main()[static_cast<std::size_t>(v)]; }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<MatchBoardView> view;
  std::unique_ptr<DudodBoard> board;
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<MoveHostRecorder> host;
};

}  // namespace Vavovi::Game::Testing
