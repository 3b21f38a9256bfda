#pragma once
// The behaviours that answer a tap on their piece: bubbles and bombs that
// pop, a dish that asks the player to wait, the buttons and the stake. A tap
// that changes the board records itself as a Click step; one that changes
// nothing records nothing.
#include <cstdint>

#include "game/board/dudod_board.h"
#include "game/board/tile_logic.h"
#include "game/pieces/logic/behaviour_host.h"

namespace Vavovi::Game::PieceLogic {

class PieceLogic_Bubble : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

class PieceLogic_BombBubble : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

class PieceLogic_EmptyDish : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

class PieceLogic_PlaceButton : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

class PieceLogic_DeliverButton : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

class PieceLogic_RotationButton : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

class PieceLogic_SmallButton : public DudodPieceLogic {
public:
  void OnClickInteraction(DudodBoard& board) override;
};

// Blocks its cell from its creation until it is pressed, and again from
// the next new step.
class PieceLogic_Stake : public DudodPieceLogic, public IDynamicPiece {
public:
  void OnClickInteraction(DudodBoard& board) override;
  void OnNewStep(DudodBoard&) override { _pressed = false; }
  bool IsPressed() const { return _pressed; }

  bool IsBlockingStickUp() const override { return !_pressed; }
  bool IsBlockingStickPan() const override { return !_pressed; }
  bool IsHolding() const override { return false; }
  bool BlockPiece() const override { return !_pressed; }
  bool BlockBlast() const override { return false; }

private:
  bool _pressed = false;
};

// Only marks its piece; the view carries the floating particle.
class PieceLogic_FloatButton : public DudodPieceLogic {};

// Registers the factories of the kinds above (Bubble, BombBubble, EmptyDish,
// PlaceButton, DeliverButton, RotationButton, SmallButton, Stake,
// FloatButton).
void RegisterTappedLogics();

}  // namespace Vavovi::Game::PieceLogic
