#pragma once
// Small behaviours tying a board feature to the board or its view:
// direction pieces, rainbows, crystals, light towers, the TianGou boss and
// hot stones, and springs.
#include <cstdint>

#include "game/board/dudod_board.h"
#include "game/board/tile_logic.h"
#include "game/pieces/logic/behaviour_host.h"
#include "game/rules/rule_enums.h"

namespace Vavovi::Game::PieceLogic {

class PieceLogic_Direction : public DudodPieceLogic {
public:
  static constexpr float Size = 0.8f;

  void OnPieceInfo() override;
  void DirectionMove(DudodBoard& board) override;
  void DirectionIndicate() override;
  void DirectionIndicateOff();

  Int2 GetTargetUV() const;
  float GetRotation(Infos::DirectionType targetDir) const;
  static float GetRotation_Up(Infos::DirectionType targetDir);
  static float GetRotation_Down(Infos::DirectionType targetDir);
  static float GetRotation_Left(Infos::DirectionType targetDir);
  static float GetRotation_Right(Infos::DirectionType targetDir);
  // The turn from one direction to another, degrees counter-clockwise.
  static float Rotation(Infos::DirectionType own, Infos::DirectionType targetDir);
};

class PieceLogic_Rainbow : public DudodPieceLogic {
public:
  void OnPieceInfo() override;
};

class PieceLogic_Crystal : public DudodPieceLogic {
public:
  void OnPiecePopped(DudodBoard& board) override;
};

class PieceLogic_LightTower : public DudodPieceLogic {
public:
  // LightTowerEmitCount is read from the piece's XML; a count past this is
  // a bad number there, so the emitting stops here.
  static constexpr std::int32_t MaxEmitCount = 64;
  void OnReduceHp(DudodBoard& board) override;
};

class PieceLogic_BossTianGou : public DudodPieceLogic {
public:
  void OnPieceAction(DudodBoard& board) override;
};

class PieceLogic_StoneHot : public DudodPieceLogic {
public:
  void OnPieceAction(DudodBoard& board) override;
};

// Reads whether the piece over it can jump and changes nothing.
class PieceLogic_Spring : public DudodPieceLogic {
public:
  void OnSlowTick(DudodBoard& board) override;
};

// Registers the factories of the kinds above (Direction, Rainbow, Crystal,
// LightTower, BossTianGou, StoneHot, Spring).
void RegisterFeatureLogics();

}  // namespace Vavovi::Game::PieceLogic
