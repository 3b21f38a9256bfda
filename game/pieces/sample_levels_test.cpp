// Every level of the two level files (data/rules/BoardSample.xml and the
// built-in pack's DudodDirro.xml, which holds the main and side levels of
// the sample world) is laid out from codes the board's map decoder knows,
// loads without an error, and starts with its board laid out: no error
// line, and every cell of the Main layer that the fill may reach holds a
// piece. A code the decoder does not take (a layout of the wrong length, a
// token naming no piece) leaves a level's board empty without a word, so
// each is checked here token by token.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/board_test_support.h"
#include "game/board/game_plays.h"
#include "game/pieces/actions/actions_test_support.h"
#include "game/pieces/board_matching.h"
#include "game/pieces/logic/logic_registry.h"
#include "game/rules/level_records.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "testing/board/battle_harness.h"
#include "testing/board/replay_doubles.h"
#include "testing/manual_device.h"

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

struct SampleLevelFile {
  const char* Name;
  const char* Path;
  std::size_t Levels;
};

const SampleLevelFile kSampleLevelFiles[] = {
    {"BoardSample", DUDOD_BOARD_SAMPLE, 21},
    // Five hand-written levels, thirty main, eight side, nine defence and
    // four guild adventure levels.
    {"Builtin", DUDOD_BUILTIN_RULES, 56},
};

class SampleLevelsTest : public BoardTest, public ::testing::WithParamInterface<SampleLevelFile> {
protected:
  void SetUp() override {
    BoardTest::SetUp();
    std::ifstream in(GetParam().Path);
    std::stringstream text;
    text << in.rdbuf();
    Infos::RuleLoadOptions strict;
    strict.Strict = true;
    problems = Infos::LoadRuleTables(text.str(), strict).Problems;
  }
  std::vector<std::string> problems;
};

INSTANTIATE_TEST_SUITE_P(LevelFiles, SampleLevelsTest, ::testing::ValuesIn(kSampleLevelFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(SampleLevelsTest, TheSampleRulesLoadWithoutAProblem) {
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_P(SampleLevelsTest, EveryLevelIsLaidOutFromPieceCodes) {
  const auto levels = Infos::LevelInfoManager::Global().ToArray();
  ASSERT_EQ(levels.size(), GetParam().Levels);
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

TEST_P(SampleLevelsTest, EveryLevelStartsWithItsBoardLaidOut) {
  const auto levels = Infos::LevelInfoManager::Global().ToArray();
  ASSERT_EQ(levels.size(), GetParam().Levels);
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

// Each level played for real: the pieces' own matcher, behaviours and
// actions, the turn machine and a tap that makes the first step. The step
// goes into the record, and no rule error, dialog or error line comes of it.
class SampleLevelsFirstStepTest : public ::testing::TestWithParam<SampleLevelFile> {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    std::ifstream in(GetParam().Path);
    std::stringstream text;
    text << in.rdbuf();
    Infos::LoadRuleTables(text.str());
    GamePlays::ResetForTests();
    PieceMatchCollection::RegisterWithBoard();
    PieceLogic::RegisterPieceLogics();
  }
  void TearDown() override {
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
};

INSTANTIATE_TEST_SUITE_P(LevelFiles, SampleLevelsFirstStepTest, ::testing::ValuesIn(kSampleLevelFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(SampleLevelsFirstStepTest, EveryLevelPlaysItsFirstStep) {
  const auto levels = Infos::LevelInfoManager::Global().ToArray();
  ASSERT_EQ(levels.size(), GetParam().Levels);
  const auto view = std::make_shared<RecordingActionView>();
  const BattlePreparation pieces = [view](BattleHarness& h) {
    auto actions = std::make_shared<BoardPieceActions>();
    actions->View = view;
    h.Board->PieceActions = actions;
  };
  for (const auto& level : levels) {
    SCOPED_TRACE(level->Key);
    OkDialogCatcher dialogs;
    device->ClearLogs();
    const PlayedBattle played = PlayTaps(*level, 31, 3, 1e9f, {{3, 0}}, pieces);
    ASSERT_NE(played.record, nullptr);
    EXPECT_FALSE(played.record->Steps.empty()) << "the tap made no step";
    EXPECT_TRUE(dialogs->Messages.empty()) << dialogs->Messages.front();
    std::string errors;
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) errors += "\n  " + e.Message.ToDebugString();
    EXPECT_TRUE(errors.empty()) << "error lines:" << errors;
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
