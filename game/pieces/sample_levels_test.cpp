// Every level of the board sample is laid out from codes the board's map
// decoder knows, loads without a rule problem, and starts with its board
// laid out: no error line, and every cell of the Main layer that the fill
// may reach holds a piece. A code the decoder does not take (a layout of
// the wrong length, a token naming no piece) leaves a level's board empty
// without a word, so each is checked here token by token.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/board_test_support.h"
#include "game/rules/level_records.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::Testing {
namespace {

std::vector<std::string> Tokens(std::string_view code) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = code.find(',', start);
    out.emplace_back(code.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

bool IsNumCode(std::string_view token) {
  return token.size() == 4 && token.substr(0, 3) == "Num" && token[3] >= '1' && token[3] <= '8';
}

class SampleLevelsTest : public BoardTest {};

TEST_F(SampleLevelsTest, TheSampleRulesLoadWithoutAProblem) {
  std::ifstream in(DUDOD_BOARD_SAMPLE);
  std::stringstream text;
  text << in.rdbuf();
  Infos::RuleLoadOptions strict;
  strict.Strict = true;
  const Infos::RuleLoadResult result = Infos::LoadRuleTables(text.str(), strict);
  EXPECT_TRUE(result.Problems.empty()) << result.Problems.front();
}

TEST_F(SampleLevelsTest, EveryLevelIsLaidOutFromPieceCodes) {
  const auto levels = Infos::LevelInfoManager::Global().ToArray();
  ASSERT_EQ(levels.size(), 21u);
  for (const auto& level : levels) {
    SCOPED_TRACE(level->Key);
    EXPECT_FALSE(level->LayerMain.empty()) << "every level lays out its Main layer";
    const struct {
      const char* name;
      const std::string& code;
      Infos::LayerId layer;
    } layers[] = {{"LayerMain", level->LayerMain, Infos::LayerId::Main},
                  {"LayerDown", level->LayerDown, Infos::LayerId::Down},
                  {"LayerUP", level->LayerUP, Infos::LayerId::Up},
                  {"LayerDirection", level->LayerDirection, Infos::LayerId::Direction},
                  {"LayerArea", level->LayerArea, Infos::LayerId::Area}};
    for (const auto& l : layers) {
      if (l.code.empty()) continue;
      const std::vector<std::string> tokens = Tokens(l.code);
      ASSERT_EQ(tokens.size(), 64u) << l.name << " is a code of 8 x 8 cells";
      for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "E" || token == "Void" || IsNumCode(token)) continue;
        const auto info = Infos::PieceInfoManager::Global().GetInfo("Piece_" + token, false);
        ASSERT_NE(info, nullptr) << l.name << " cell " << i << ": \"" << token << "\" names no piece";
        EXPECT_EQ(info->Layer, l.layer) << l.name << " cell " << i << ": \"" << token << "\"";
      }
    }
  }
}

TEST_F(SampleLevelsTest, EveryLevelStartsWithItsBoardLaidOut) {
  const auto levels = Infos::LevelInfoManager::Global().ToArray();
  ASSERT_EQ(levels.size(), 21u);
  ASSERT_NE(device, nullptr);
  for (const auto& level : levels) {
    SCOPED_TRACE(level->Key);
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(level);
    const auto errors = [&] {
      std::size_t n = 0;
      for (const auto& e : device->Logs()) n += e.Type == Vessa::LogMessageType::Error ? 1 : 0;
      return n;
    };
    const std::size_t before = errors();
    board->InitializePiece(true, false);
    EXPECT_EQ(errors(), before) << "an error line while laying out the board";
    const BoardLayer& main = board->LayerMain();
    const std::vector<std::string> tokens = Tokens(level->LayerMain);
    std::int32_t pieces = 0;
    for (std::int32_t v = 0; v < main.SizeV(); ++v)
      for (std::int32_t u = 0; u < main.SizeU(); ++u) {
        if (main.GetPiece(u, v)) {
          ++pieces;
          continue;
        }
        const bool leftOpen = tokens[static_cast<std::size_t>(v * main.SizeU() + u)] == "Void" ||
                              board->LayerDown().GetBlockPiece(u, v) || !level->FillRandomFood;
        EXPECT_TRUE(leftOpen) << "cell " << u << "," << v << " is empty";
      }
    EXPECT_GT(pieces, 0);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
