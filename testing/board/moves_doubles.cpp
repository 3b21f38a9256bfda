/*
 * Plays the parts around a board's moves: a host that logs requests and a matcher that finds runs
 * and pops them one at a time. Calculate fills Runs and rewinds Cursor, then each PopOneStep takes
 * the next run, destroys its pieces and writes its line into the host's Calls if the board's host
 * is a MoveHostRecorder. Pops and host requests thus appear in one sequence. LoadMovesRules
 * extends the match rule document with the kinds that MovesLegend names.
 */
#include "testing/board/moves_doubles.h"

#include <algorithm>
#include <string_view>

#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "testing/board/match_doubles.h"

namespace Vavovi::Game::Testing {

void MoveHostRecorder::EnterSwapBegin() { Calls.push_back("EnterSwapBegin"); }

// Really removes the piece, so the board changes as the test goes on. The type is logged before
// the piece is destroyed, and the piece must not be null.
void MoveHostRecorder::PopPiece(const std::shared_ptr<DudodPiece>& piece) {
  Calls.push_back("PopPiece(" + piece->TypeId() + ")");
  board_.DestroyPiece(piece);
}

// A missing hint is written as null, for example QueueEnergyPiece(2,3,null), while an empty one
// leaves nothing after the second comma.
void MoveHostRecorder::QueueEnergyPiece(std::int32_t u, std::int32_t v, const Vessa::NullableString& hint) {
  Calls.push_back("QueueEnergyPiece(" + std::to_string(u) + "," + std::to_string(v) + "," +
                  (hint ? *hint : std::string("null")) + ")");
}

// Returns false and leaves typeId unchanged once the runs are used up. Otherwise the cursor moves
// on first, so a run is handed out only once.
bool RunMatcher::PopOneStep(DudodBoard& board, Vessa::NullableString& typeId) {
  if (!HasPop()) return false;
  const auto& run = Runs[Cursor++];
  // front() needs a run that isn't empty; Calculate stores none shorter than three.
  typeId = run.front()->TypeId();
  if (auto* recorder = dynamic_cast<MoveHostRecorder*>(board.MoveHost.get()))
    recorder->Calls.push_back("PopOneStep(" + *typeId + "," + std::to_string(SiblingPops) + ")");
  // A row run and a column run can share a piece. The earlier step has already destroyed it, so
  // the later one skips it, yet still returns true and logs its line even if nothing is left to
  // destroy.
  for (const auto& piece : run)
    if (piece->IsInBoard()) board.DestroyPiece(piece);
  return true;
}

bool MoveHostRecorder::StickContainsTypeId(const std::string& typeId) {
  return std::find(StickTypes.begin(), StickTypes.end(), typeId) != StickTypes.end();
}

// Logs refused pieces too. The callback is kept, not called, and only for a type in GoalTypes; a
// later accepted piece replaces the one before.
bool MoveHostRecorder::GoalHandleCollect(DudodPiece& piece, std::function<void()> winResult) {
  Calls.push_back("GoalHandleCollect(" + piece.TypeId() + ")");
  if (std::find(GoalTypes.begin(), GoalTypes.end(), piece.TypeId()) == GoalTypes.end()) return false;
  WinResult = std::move(winResult);
  return true;
}

// Starts afresh on each call but leaves SiblingPops alone. Only equal type ids join: CanMatchAll
// is not consulted, so a Piece_All continues a run of its own kind only.
void RunMatcher::Calculate(BoardLayer& layer) {
  Runs.clear();
  Cursor = 0;
  const auto scan = [&](bool rows) {
    const std::int32_t outer = rows ? layer.SizeV() : layer.SizeU();
    const std::int32_t inner = rows ? layer.SizeU() : layer.SizeV();
    for (std::int32_t o = 0; o < outer; ++o) {
      std::vector<std::shared_ptr<DudodPiece>> run;
      // Ends the current run and keeps it from three pieces up. In a row "aabbb" the two a's are
      // dropped and the three b's stored; "aaaa" is stored as one run of four.
      const auto close = [&] {
        if (run.size() >= 3) Runs.push_back(run);
        run.clear();
      };
      for (std::int32_t i = 0; i < inner; ++i) {
        auto piece = rows ? layer.GetPieceShared(i, o) : layer.GetPieceShared(o, i);
        // A gap or an unmatchable piece breaks the run, so "aa.a" gives none.
        if (!piece || !piece->Info().CanMatch) {
          close();
          continue;
        }
        if (!run.empty() && run.back()->TypeId() != piece->TypeId()) close();
        run.push_back(piece);
      }
      // Without this call a run that reaches the edge of the layer would be lost, since no further
      // cell closes it.
      close();
    }
  };
  // Rows come first, which fixes the order of the pops. A 3x3 block of one kind gives six runs,
  // three rows and then three columns.
  scan(true);
  scan(false);
}

// Compares addresses, not types, and also finds pieces of runs already popped, because Runs keeps
// them until the next Calculate.
bool RunMatcher::Contains(const DudodPiece& piece) const {
  for (const auto& run : Runs)
    for (const auto& p : run)
      if (p.get() == &piece) return true;
  return false;
}

// Separate from MatchLegend, and some letters differ: 'b' is Move_B here but Piece_Bottom there.
// Rows written for one legend must not go to the other's functions.
const std::map<char, std::string>& MovesLegend() {
  static const std::map<char, std::string> legend{
      {'a', "Move_A"},      {'b', "Move_B"},        {'c', "Move_C"},         {'d', "Move_D"},
      {'A', "Apple"},       {'x', "Move_Block"},    {'k', "Move_Button"},    {'r', "Move_Rainbow"},
      {'z', "Move_Gem"},    {'*', "Move_Star"},     {'L', "IronLock"},       {'u', "Move_UpButton"},
      {'q', "Move_UpBlock"}, {'w', "Move_DownBlock"}, {'p', "Move_DownButton"}, {'S', "SpecialSwapArea"},
      {'G', "SpecialDragArea"}, {'N', "SpecialLineArea"}, {'Y', "Move_PlainArea"},
  };
  return legend;
}

// The piece's own rule entry picks the layer, so one set of rows can mix main pieces with locks
// and areas.
void SetMoveRows(DudodBoard& board, const std::vector<std::string>& rows) {
  for (std::size_t v = 0; v < rows.size(); ++v)
    for (std::size_t u = 0; u < rows[v].size(); ++u) {
      if (rows[v][u] == '.') continue;
      PiecePtr p = board.CreatePiece(MovesLegend().at(rows[v][u]));
      if (!p) continue;
      board.GetLayer(p->Info().Layer)
          ->SetPiece(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v), p, false, Engine::Ease::OutBack, 0,
                     0, false, nullptr);
    }
}

// Move_Bubble and the two towers have no letter, so they read back as '?'.
std::vector<std::string> GetMoveRows(const BoardLayer& layer) {
  std::vector<std::string> out;
  for (std::int32_t v = 0; v < layer.SizeV(); ++v) {
    std::string row;
    for (std::int32_t u = 0; u < layer.SizeU(); ++u) {
      const DudodPiece* p = layer.GetPiece(u, v);
      char c = p ? '?' : '.';
      if (p)
        for (const auto& [k, key] : MovesLegend())
          if (key == p->TypeId()) c = k;
      row += c;
    }
    out.push_back(row);
  }
  return out;
}

void LoadMovesRules(const char* samplePath) {
  std::string doc = MatchRuleDocument(samplePath);
  const auto food = [](const char* key) {
    return std::string("<PieceInfo><Key>") + key +
           "</Key><Layer>Main</Layer><IsFood>True</IsFood><CanMatch>True</CanMatch><CanPop>True</CanPop>"
           "<CanDrag>True</CanDrag></PieceInfo>";
  };
  // Flags left out of an entry are part of the test: Move_Button lacks CanDrag, and Move_Block has
  // it together with BlockPiece.
  const std::string pieces =
      food("Move_A") + food("Move_B") + food("Move_C") + food("Move_D") + food("Move_Star") +
      "<PieceInfo><Key>Move_Block</Key><Layer>Main</Layer><BlockPiece>True</BlockPiece><CanDrag>True</CanDrag>"
      "</PieceInfo>"
      "<PieceInfo><Key>Move_Button</Key><Layer>Main</Layer><ClickInteraction>True</ClickInteraction></PieceInfo>"
      "<PieceInfo><Key>Move_Rainbow</Key><Layer>Main</Layer><SpecialType>RainBow</SpecialType>"
      "<CanDrag>True</CanDrag><CanPop>True</CanPop></PieceInfo>"
      "<PieceInfo><Key>Move_Gem</Key><Layer>Main</Layer><CanDrag>True</CanDrag><CollectAtBottom>True"
      "</CollectAtBottom><ShouldRemoveAtBottom>True</ShouldRemoveAtBottom></PieceInfo>"
      "<PieceInfo><Key>Move_UpButton</Key><Layer>Up</Layer><ClickInteraction>True</ClickInteraction></PieceInfo>"
      "<PieceInfo><Key>Move_UpBlock</Key><Layer>Up</Layer><IsBlockingStickUp>True</IsBlockingStickUp></PieceInfo>"
      "<PieceInfo><Key>Move_DownBlock</Key><Layer>Down</Layer><BlockPiece>True</BlockPiece></PieceInfo>"
      "<PieceInfo><Key>Move_DownButton</Key><Layer>Down</Layer><ClickInteraction>True</ClickInteraction>"
      "</PieceInfo>"
      "<PieceInfo><Key>Move_PlainArea</Key><Layer>Area</Layer></PieceInfo>"
      "<PieceInfo><Key>Move_Bubble</Key><Layer>Main</Layer><SpecialType>Bubble</SpecialType>"
      "<ClickInteraction>True</ClickInteraction><CanPop>True</CanPop></PieceInfo>"
      // Towers the stick hits, in a stack of two levels.
      "<PieceInfo><Key>Move_Tower1</Key><Layer>Main</Layer><IsBattleTower>True</IsBattleTower><CanPop>True</CanPop>"
      "<StickTouchPop>True</StickTouchPop></PieceInfo>"
      "<PieceInfo><Key>Move_Tower2</Key><Layer>Main</Layer><IsBattleTower>True</IsBattleTower><CanPop>True</CanPop>"
      "<StickTouchPop>True</StickTouchPop></PieceInfo>";
  // The entries added by MatchRuleDocument end in "</PieceInfo>", which doesn't match "</Piece>".
  // The search therefore finds the same closing tag again, and these entries land right behind the
  // earlier ones.
  doc.insert(doc.rfind("</Piece>", doc.find("<PieceGroup>")), pieces);
  // After the section's opening tag: the rows stand inside it.
  doc.insert(doc.find("<PieceGroup>") + std::string_view("<PieceGroup>").size(),
             "<PieceGroup><Key>Move_TowerGroup</Key><Pieces><String>Move_Tower1</String>"
             "<String>Move_Tower2</String></Pieces></PieceGroup>");
  Infos::LoadRuleTables(doc);
}

}  // namespace Vavovi::Game::Testing
