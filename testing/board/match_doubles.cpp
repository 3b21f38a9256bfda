/*
 * Turns the calls of a board and its start host into text lines, and text into boards. Piece views
 * and the host append one line per recorded call to a vector, so a test can compare arguments and
 * order together. SetRows places pieces by character through the legend, and GetRows reads one
 * layer back through the same legend. The Piece_ keys behind the lower-case letters come from the
 * entries MatchRuleDocument adds, so LoadMatchRules has to run before rows with those letters are
 * set.
 */
#include "testing/board/match_doubles.h"

#include <fstream>
#include <sstream>

#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "testing/board/call_log_text.h"

namespace Vavovi::Game::Testing {

namespace {
}  // namespace

void MatchPieceView::FakeMove(float offsetX, float offsetY, float duration, Engine::Ease ease) {
  log_->Calls.push_back("FakeMove(" + LogNum(offsetX) + "," + LogNum(offsetY) + "," + LogNum(duration) + "," +
                        std::to_string(static_cast<int>(ease)) + ")");
}

// Logged as FakeMoveFrom so that the log tells the two overloads apart; the board argument is
// ignored. FakeMovedFrom keeps the latest cell only, and the offset overload leaves it untouched.
void MatchPieceView::FakeMove(DudodBoard&, std::int32_t u, std::int32_t v, float duration, Engine::Ease ease) {
  FakeMovedFrom = Int2{u, v};
  log_->Calls.push_back("FakeMoveFrom(" + std::to_string(u) + "," + std::to_string(v) + "," + LogNum(duration) + "," +
                        std::to_string(static_cast<int>(ease)) + ")");
}

void MatchPieceView::ScaleSqueeze() { log_->Calls.push_back("ScaleSqueeze"); }

void MatchPieceView::HintEffect(Infos::DirectionType direction, bool focus) {
  log_->Calls.push_back("HintEffect(" + std::to_string(static_cast<int>(direction)) + "," +
                        (focus ? "true" : "false") + ")");
}

namespace {
// A side other than MySide reads as "Defender", the same split ContainsFavorateFood makes between
// its lists.
const char* SideName(Model::PlayerSides side) { return side == Model::PlayerSides::MySide ? "My" : "Defender"; }
}  // namespace

std::shared_ptr<ILevelGoal> StartHostRecorder::ChangeLevelGoal(const Infos::LevelWinCondition& condition,
                                                              float previewSeconds) {
  // The seconds are cut to three characters, not rounded: 1.5 becomes "1.500000" and logs as 1.5,
  // while 1.25 logs as 1.2.
  Calls.push_back("ChangeLevelGoal(" + std::to_string(previewSeconds).substr(0, 3) + ")");
  // Only a boss condition writes the two fields. After another kind of condition they still hold
  // the previous boss goal, or the initial empty list and -1.
  if (const auto* boss = dynamic_cast<const Infos::LevelWinCondition_DefeatBoss*>(&condition)) {
    BossPieces = boss->Pieces;
    BossCount = boss->Count;
  }
  return Goal;
}
std::shared_ptr<ILevelGoal> StartHostRecorder::SetupLevelGoal(const Infos::LevelInfo& level) {
  Calls.push_back("SetupLevelGoal(" + level.Key + ")");
  return Goal;
}
void StartHostRecorder::UpdateSkillEnergy(Model::PlayerSides side) {
  Calls.push_back(std::string("UpdateSkillEnergy(") + SideName(side) + ")");
}
void StartHostRecorder::SetupPetList(Model::PlayerSides side, std::int32_t listSeed, std::int32_t boardSeed) {
  Calls.push_back(std::string("SetupPetList(") + SideName(side) + "," + std::to_string(listSeed) + "," +
                  std::to_string(boardSeed) + ")");
}
// The colour mode is left out of the log, so a test sees the index alone.
void StartHostRecorder::UpdateBackground(std::int32_t index, Infos::SceneColorMode) {
  Calls.push_back("UpdateBackground(" + std::to_string(index) + ")");
}
void StartHostRecorder::ShowInfoText(Model::PlayerSides side, const std::string& name, std::int32_t level) {
  Calls.push_back(std::string("ShowInfoText(") + SideName(side) + "," + name + "," + std::to_string(level) + ")");
}
void StartHostRecorder::HideInfoText(Model::PlayerSides side) {
  Calls.push_back(std::string("HideInfoText(") + SideName(side) + ")");
}
void StartHostRecorder::CheckShowStickHint(bool force) {
  Calls.push_back(std::string("CheckShowStickHint(") + (force ? "true" : "false") + ")");
}
void StartHostRecorder::UpdateProfession(std::int32_t index, Model::CardProfession profession) {
  Calls.push_back("UpdateProfession(" + std::to_string(index) + "," + std::to_string(static_cast<int>(profession)) +
                  ")");
}
std::int32_t StartHostRecorder::PlaceTowersAndUpgrade(DudodBoard&, bool hasDefenseTowers) {
  Calls.push_back(std::string("PlaceTowersAndUpgrade(") + (hasDefenseTowers ? "true" : "false") + ")");
  return TowerCount;
}
// Compares whole keys with the list the test filled and adds nothing to Calls; an empty list gives
// false.
bool StartHostRecorder::ContainsFavorateFood(Model::PlayerSides side, const std::string& key) {
  const auto& list = side == Model::PlayerSides::MySide ? MyFavourites : DefenderFavourites;
  for (const auto& k : list)
    if (k == key) return true;
  return false;
}

// Views shares ownership of the view, so a test can still inspect it after the piece is gone. Its
// order is the order of creation.
std::shared_ptr<DudodPiece> MatchBoardView::CreatePiece() {
  auto view = std::make_shared<MatchPieceView>(Log);
  Views.push_back(view);
  return std::make_shared<DudodPiece>(view);
}

// The cast is unchecked. It holds for pieces made by CreatePiece above; a piece with another kind
// of view, or with none, must not be passed.
MatchPieceView& MatchBoardView::ViewOf(const DudodPiece& piece) {
  return static_cast<MatchPieceView&>(*piece.PieceView);
}

// Case matters: 'B' is Bean but 'b' is Piece_Bottom, 'L' is IronLock but 'l' is Piece_Slider. A
// key may appear once only, or GetRows could not tell which letter to print.
const std::map<char, std::string>& MatchLegend() {
  static const std::map<char, std::string> legend{
      {'A', "Apple"},       {'B', "Bean"},         {'C', "Cherry"},       {'D', "Date"},
      {'E', "Egg"},         {'F', "Fig"},          {'R', "SpecialRainBow"}, {'O', "BombAttack"},
      {'X', "Rock1"},       {'T', "Tile"},         {'L', "IronLock"},     {'W', "SpecialSwapArea"},
      {'b', "Piece_Bottom"}, {'d', "Piece_Drop"},  {'g', "Piece_Gem"},    {'h', "Piece_Hold"},
      {'s', "Piece_Spawn"}, {'l', "Piece_Slider"}, {'m', "Piece_All"},
  };
  return legend;
}

// The row index becomes v and the character index u: {"A.", ".B"} puts Apple at (0,0) and Bean at
// (1,1). Rows may differ in length.
void SetRows(DudodBoard& board, const std::vector<std::string>& rows) {
  for (std::size_t v = 0; v < rows.size(); ++v) {
    for (std::size_t u = 0; u < rows[v].size(); ++u) {
      const char c = rows[v][u];
      // A dot skips the cell and does not clear it, so a second call can add pieces over an
      // earlier one.
      if (c == '.') continue;
      // at() throws std::out_of_range for a character outside the legend, so a typing error in a
      // row stops the test.
      PiecePtr p = board.CreatePiece(MatchLegend().at(c));
      if (!p) continue;
      board.GetLayer(p->Info().Layer)
          ->SetPiece(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v), p, false, Engine::Ease::OutBack, 0, 0,
                     false, nullptr);
    }
  }
}

std::vector<std::string> GetRows(const BoardLayer& layer) {
  std::vector<std::string> out;
  for (std::int32_t v = 0; v < layer.SizeV(); ++v) {
    std::string row;
    for (std::int32_t u = 0; u < layer.SizeU(); ++u) {
      const DudodPiece* p = layer.GetPiece(u, v);
      // An occupied cell starts as '?' and changes only when the legend names its key, so an
      // unnamed piece never looks empty. Pieces on other layers do not show here.
      char c = p ? '?' : '.';
      if (p)
        for (const auto& [k, key] : MatchLegend())
          if (key == p->TypeId()) c = k;
      row += c;
    }
    out.push_back(row);
  }
  return out;
}

// Splices the extra entries into the sample text instead of parsing it. If the file can't be
// opened the text is empty, the tag search returns npos and insert throws std::out_of_range.
std::string MatchRuleDocument(const char* samplePath) {
  std::ifstream in(samplePath);
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  const std::string pieces =
      "<PieceInfo><Key>Piece_Bottom</Key><Layer>Down</Layer><IsBottom>True</IsBottom></PieceInfo>"
      "<PieceInfo><Key>Piece_Drop</Key><Layer>Main</Layer><ShouldRemoveAtBottom>True</ShouldRemoveAtBottom>"
      "<CanPop>True</CanPop></PieceInfo>"
      "<PieceInfo><Key>Piece_Gem</Key><Layer>Main</Layer><ShouldRemoveAtBottom>True</ShouldRemoveAtBottom>"
      "<CollectAtBottom>True</CollectAtBottom></PieceInfo>"
      "<PieceInfo><Key>Piece_Hold</Key><Layer>Direction</Layer><IsHolding>True</IsHolding></PieceInfo>"
      "<PieceInfo><Key>Piece_Slider</Key><Layer>Direction</Layer><SpecialType>DirectionSlider</SpecialType>"
      "</PieceInfo>"
      "<PieceInfo><Key>Piece_Spawn</Key><Layer>Up</Layer><SpawnLibrary>A</SpawnLibrary></PieceInfo>"
      "<PieceInfo><Key>Piece_All</Key><Layer>Main</Layer><IsFood>True</IsFood><CanMatch>True</CanMatch>"
      "<CanMatchAll>True</CanMatchAll><CanPop>True</CanPop></PieceInfo>"
      "<PieceInfo><Key>Piece_Apple</Key><Layer>Main</Layer><IsFood>True</IsFood><CanMatch>True</CanMatch>"
      "</PieceInfo>"
      "<PieceInfo><Key>Piece_</Key><Layer>Main</Layer><IsFood>True</IsFood></PieceInfo>"
      "<PieceInfo><Key>Piece_Nothing</Key><Layer>Main</Layer><SpecialType>Void</SpecialType></PieceInfo>";
  // The end of the Piece section: the last "</Piece>" before the groups
  // (level rows name their pieces in <Piece> elements too).
  doc.insert(doc.rfind("</Piece>", doc.find("<PieceGroup>")), pieces);
  return doc;
}

void LoadMatchRules(const char* samplePath) { Infos::LoadRuleTables(MatchRuleDocument(samplePath)); }

}  // namespace Vavovi::Game::Testing
