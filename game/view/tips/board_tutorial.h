#pragma once
// The board view's side of the tutorial: the rest of the screen darkens,
// the chosen tiles are drawn above the dark layer, and a finger shows where
// to tap or drag. The board keeps the tutorial's allowed cells; this draws
// them. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/rules/rule_enums.h"
#include "platform/engine/math.h"

namespace Vavovi {
class IFingerTips;
}

namespace Vavovi::Game {

class BoardLayer;
struct Int2;

// The head-up display's dark layer and the stick indicator's highlight.
class ITutorialScreen {
public:
  virtual ~ITutorialScreen() = default;
  virtual void ShowBlackScreen(float alpha, float duration) = 0;
  virtual void HideBlackScreen(float duration) = 0;
  virtual void SetStickIndicatorHighlight(bool highlight) = 0;
};

class BoardTutorial {
public:
  // Fingers sit this far from the view's position of the tile they point
  // at: (1.4, -1.5) for a single finger, (1, -1) for each finger of a
  // multiple highlight.
  static constexpr Engine::Vector3 FingerOffset{1.4f, -1.5f, 0};
  static constexpr Engine::Vector3 MultipleFingerOffset{1.0f, -1.0f, 0};

  // Any of them may be null: that part is skipped.
  BoardTutorial(DudodBoard* board, std::shared_ptr<IFingerTips> fingers, ITutorialScreen* screen);

  // Layers other than Main, Down, Up, Direction and Area (LayerId None)
  // stand for Main, Down and Up, in that order.
  void TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId);
  void TutorialShowPieceDrag(DudodPiece& pieceFrom, DudodPiece& pieceTo);
  void TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId, bool multiple);
  void TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v);
  void TutorialCancelHighlight(Infos::LayerId layerId);

private:
  std::vector<BoardLayer*> Layers(Infos::LayerId layerId) const;
  void DarkenScreen();

  DudodBoard* board_;
  std::shared_ptr<IFingerTips> fingers_;
  ITutorialScreen* screen_;
};

}  // namespace Vavovi::Game
