#pragma once
// The doubles of the layer transform, direction group and AI tests: a
// recorder of the transform effects, and the board sample with the match
// kinds and arrows of every direction, written one character a cell.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/dudod_board.h"
#include "game/board/layer_transforms.h"

namespace Vavovi::Game::Testing {

class TransformEffectsRecorder final : public ILayerTransformEffects {
public:
  std::vector<std::string> Calls;
  // The pieces handed to ScaleInPop, kept alive as the view would.
  std::vector<PiecePtr> Popped;
  void ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) override;
  void WrongEffect(DudodPiece& piece, float duration, float strength) override;
};

// One character a cell, '.' empty. Main: A to F the sample foods, R a
// rainbow, X a rock, O a bomb (an energy piece). Direction: > < ^ v chains
// right, left, up, down; } { a b sliders right, left, up, down (each
// entering from behind). Down: T a blocking tile, H a holding piece, K the
// closed-area kind, g a piece that goes without its Main piece. Up: s a
// spawn point of library A, L a lock. Area: Z the attack-area kind.
const std::map<char, std::string>& TransformLegend();
std::string TransformRuleDocument(const char* samplePath);
// A layer one character a cell, rows from the top; '?' a kind without a character.
std::vector<std::string> TransformRows(const BoardLayer& layer);

}  // namespace Vavovi::Game::Testing
