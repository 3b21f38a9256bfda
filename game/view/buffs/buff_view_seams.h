#pragma once
// What the buff views need of the board view: the board model as the buffs
// reach it, its effects (anchors, templates, effect actors) and the
// floating minus number of the head-up display. Main thread only.
#include <cstdint>

#include "platform/engine/math.h"

namespace Vavovi::Game {

class IBuffBoard;
class IEffectBoardView;

class IBuffViewBoard {
public:
  virtual ~IBuffViewBoard() = default;
  // Null while there is no board model.
  virtual IBuffBoard* BuffBoard() = 0;
  // Null while the board view cannot show effects.
  virtual IEffectBoardView* EffectView() = 0;
  // The floating "-value" at a world position.
  virtual void ShowReduceHpPop(Engine::Vector3 worldPosition, std::int32_t value) = 0;
};

}  // namespace Vavovi::Game
