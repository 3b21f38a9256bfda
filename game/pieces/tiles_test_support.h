#pragma once
// The piece tests' fixture: the board sample with a few rows of its own
// (foods marked for replacement), fixtures in the compact text form, and
// draw counts of the board random against a twin generator.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/board/board_test_support.h"
#include "testing/board/board_text.h"

namespace Vavovi::Game::Testing {

// Foods an energy piece replaces first, an obstacle marked the same way,
// and a boss that is a target too.
inline constexpr std::string_view kReplacementRows =
    "<PieceInfo><Key>Level3Food</Key><Name>Level3Food</Name><Layer>Main</Layer><IsFood>True</IsFood>"
    "<CanPop>True</CanPop><ReplacementLevel>Level3</ReplacementLevel></PieceInfo>\n"
    "<PieceInfo><Key>Level2Food</Key><Name>Level2Food</Name><Layer>Main</Layer><IsFood>True</IsFood>"
    "<CanPop>True</CanPop><ReplacementLevel>Level2</ReplacementLevel></PieceInfo>\n"
    "<PieceInfo><Key>Level1Food</Key><Name>Level1Food</Name><Layer>Main</Layer><IsFood>True</IsFood>"
    "<CanPop>True</CanPop><ReplacementLevel>Level1</ReplacementLevel></PieceInfo>\n"
    "<PieceInfo><Key>Level3Rock</Key><Name>Level3Rock</Name><Layer>Main</Layer><IsObstacle>True</IsObstacle>"
    "<CanPop>True</CanPop><ReplacementLevel>Level3</ReplacementLevel></PieceInfo>\n"
    "<PieceInfo><Key>TowerBoss</Key><Name>TowerBoss</Name><Layer>Main</Layer><IsBoss>True</IsBoss>"
    "<IsBattleTower>True</IsBattleTower><CanPop>True</CanPop></PieceInfo>\n";

inline const BoardAliases& PiecesAliases() {
  static const BoardAliases aliases = [] {
    BoardAliases a = DefaultBoardAliases();
    a.emplace("3", "Level3Food");
    a.emplace("2", "Level2Food");
    a.emplace("1", "Level1Food");
    a.emplace("Q", "Level3Rock");
    a.emplace("M", "BombAttack");
    a.emplace("K", "TowerBoss");
    a.emplace("L2", "Chain2");
    a.emplace("L3", "Chain3");
    return a;
  }();
  return aliases;
}

class PiecesTest : public BoardTest {
protected:
  void SetUp() override {
    BoardTest::SetUp();
    std::ifstream in(DUDOD_BOARD_SAMPLE);
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    // The section end, not a level's <Piece> field.
    doc.insert(doc.find("\n  </Piece>") + 1, kReplacementRows);
    Infos::LoadRuleTables(doc);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
  }

  std::vector<PiecePtr> Layout(std::string_view text) { return PutBoardText(*board, text, PiecesAliases()); }
  PiecePtr At(std::int32_t u, std::int32_t v) const { return board->LayerMain().GetPieceShared(u, v); }
};

}  // namespace Vavovi::Game::Testing
