#pragma once
// The fixture of the layer transform, direction group and AI tests: a board
// over MatchBoardView with its layers, seeded random and a run matcher, on
// the rules of transforms_doubles.h, and a compact text form of the layers.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "testing/board/match_fixture.h"
#include "testing/board/moves_doubles.h"
#include "testing/board/transforms_doubles.h"

namespace Vavovi::Game::Testing {

class TransformBoardTest : public MatchBoardTest {
protected:
  // Inline: the sample's path is known to the test programs only.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Infos::LoadRuleTables(TransformRuleDocument(DUDOD_BOARD_SAMPLE));
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    view = std::make_shared<MatchBoardView>();
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->SetPlayingLevel(level);
    effects = std::make_shared<TransformEffectsRecorder>();
  }
  void TearDown() override {
    board.reset();
    effects.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }
  // Each row string goes to the layers of its characters' kinds.
  void Rows(const std::vector<std::string>& rows) {
    for (std::size_t v = 0; v < rows.size(); ++v)
      for (std::size_t u = 0; u < rows[v].size(); ++u) {
        const char c = rows[v][u];
        if (c == '.') continue;
        PiecePtr p = board->CreatePiece(TransformLegend().at(c));
        ASSERT_NE(p, nullptr) << c;
        board->GetLayer(p->Info().Layer)
            ->SetPiece(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v), p, false, Engine::Ease::OutBack, 0,
                       0, false, nullptr);
      }
  }
  std::vector<std::string> RowsOf(const BoardLayer& layer) const { return TransformRows(layer); }
  PiecePtr At(std::int32_t u, std::int32_t v) const { return board->LayerMain().GetPieceShared(u, v); }

  std::shared_ptr<TransformEffectsRecorder> effects;
};

}  // namespace Vavovi::Game::Testing
