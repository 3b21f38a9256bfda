/*
 * Supplies the text side of the board tests: it logs effect calls as strings, extends the match
 * rules XML with arrow and Down layer kinds, and draws a layer back as rows of characters. The
 * legend ties these together: a fixture goes from character to kind to place pieces, and
 * TransformRows searches it from kind to character.
 */
#include "testing/board/transforms_doubles.h"

#include <fstream>
#include <sstream>

#include "testing/board/match_doubles.h"

namespace Vavovi::Game::Testing {

void TransformEffectsRecorder::ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) {
  // The cast drops the fraction of the delay, so 0.75 is logged as 0 and expected strings carry a
  // whole number.
  Calls.push_back("ScaleInPop(" + piece.TypeId() + "," + (doDestroy ? "true" : "false") + "," +
                  std::to_string(static_cast<int>(delay)) + ")");
  // shared_from_this needs a piece already owned by a shared_ptr; one on the stack would throw
  // here.
  Popped.push_back(piece.shared_from_this());
}

void TransformEffectsRecorder::WrongEffect(DudodPiece& piece, float duration, float strength) {
  std::ostringstream out;
  // The stream prints floats in short form: 0.5 gives "0.5" and 1.0 gives "1", where
  // std::to_string would give six decimals.
  out << "WrongEffect(" << piece.TypeId() << "," << duration << "," << strength << ")";
  Calls.push_back(out.str());
}

const std::map<char, std::string>& TransformLegend() {
  // Built on the first call and kept, so the returned reference stays valid. Kinds must stay
  // unique as well as characters, because TransformRows looks them up in reverse.
  static const std::map<char, std::string> legend{
      {'A', "Apple"},      {'B', "Bean"},      {'C', "Cherry"},    {'D', "Date"},     {'E', "Egg"},
      {'F', "Fig"},        {'R', "SpecialRainBow"}, {'X', "Rock1"}, {'O', "BombAttack"},
      {'>', "T_ChainR"},   {'<', "T_ChainL"},  {'^', "T_ChainU"},  {'v', "T_ChainD"},
      {'}', "T_SlideR"},   {'{', "T_SlideL"},  {'a', "T_SlideU"},  {'b', "T_SlideD"},
      {'T', "Tile"},       {'H', "T_HoldDown"}, {'K', "ClosedArea"}, {'g', "T_Loose"},
      {'s', "Piece_Spawn"}, {'L', "IronLock"}, {'Z', "AttackArea"},
  };
  return legend;
}

std::string TransformRuleDocument(const char* samplePath) {
  std::string doc = MatchRuleDocument(samplePath);
  std::string pieces;
  auto arrow = [&](const char* key, const char* type, const char* dir) {
    // One dir fills both Direction and DirectionSource.
    pieces += std::string("<PieceInfo><Key>") + key + "</Key><Layer>Direction</Layer><SpecialType>" + type +
              "</SpecialType><Direction>" + dir + "</Direction><DirectionSource>" + dir +
              "</DirectionSource></PieceInfo>";
  };
  arrow("T_ChainR", "DirectionChain", "Dir_Right");
  arrow("T_ChainL", "DirectionChain", "Dir_Left");
  arrow("T_ChainU", "DirectionChain", "Dir_Up");
  arrow("T_ChainD", "DirectionChain", "Dir_Down");
  arrow("T_SlideR", "DirectionSlider", "Dir_Right");
  arrow("T_SlideL", "DirectionSlider", "Dir_Left");
  arrow("T_SlideU", "DirectionSlider", "Dir_Up");
  arrow("T_SlideD", "DirectionSlider", "Dir_Down");
  pieces +=
      "<PieceInfo><Key>T_HoldDown</Key><Layer>Down</Layer><IsHolding>True</IsHolding></PieceInfo>"
      "<PieceInfo><Key>T_Loose</Key><Layer>Down</Layer><ShouldRemoveFromLayerDown>True</ShouldRemoveFromLayerDown>"
      "<CanPop>True</CanPop></PieceInfo>";
  // Searches back from the first PieceGroup for the closing Piece tag, so the new entries land at
  // the end of the piece list. Without any such tag, insert throws.
  doc.insert(doc.rfind("</Piece>", doc.find("<PieceGroup>")), pieces);
  return doc;
}

std::vector<std::string> TransformRows(const BoardLayer& layer) {
  std::vector<std::string> out;
  for (std::int32_t v = 0; v < layer.SizeV(); ++v) {
    std::string row;
    for (std::int32_t u = 0; u < layer.SizeU(); ++u) {
      const DudodPiece* p = layer.GetPiece(u, v);
      // An empty cell keeps '.', and a piece whose kind is not in the legend keeps '?'.
      char c = p ? '?' : '.';
      if (p)
        for (const auto& [k, key] : TransformLegend())
          if (key == p->TypeId()) c = k;
      row += c;
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace Vavovi::Game::Testing
