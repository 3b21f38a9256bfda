#pragma once
// What the stick's touch, the overflow, the undo, the defender's stick
// attacks and the debug and tutorial tools call above the board: the two
// sides' pet and buff lists (energy, weapon buffs), the head-up display, the
// board view's effects on cells and pieces, the stick automation's state,
// the debug component's pointer and the tutorial's fingers. The battle view
// implements it; a board without it skips these calls (a bare board in a
// tool, bench or fuzz target). Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Game {

struct Int2;

class IStickTouchHost {
public:
  virtual ~IStickTouchHost() = default;

  // Pet and buff lists.
  virtual bool HasWeaponBuff(Model::PlayerSides side) = 0;
  // The player's first weapon buff goes (RemoveWeaponBuff with no buff named).
  virtual void RemoveWeaponBuff(Model::PlayerSides side) = 0;
  // The side's weapon buffs, in list order.
  virtual std::int32_t WeaponBuffCount(Model::PlayerSides side) = 0;
  // The defender stick takes weapon `index`'s pet item, the display shows the
  // buff's attack and the defender stick attacks.
  virtual void DefenderStickAttack(std::int32_t index) = 0;
  // `count` energy to every pet of the side.
  virtual void FillEnergyAll(Model::PlayerSides side, std::int32_t count) = 0;

  // Head-up display.
  virtual void ShakeHud(float strength) = 0;
  virtual void ShowLostStep() = 0;
  // A notice by client text key.
  virtual void ShowNotice(std::string_view textKey, bool small) = 0;
  // A score number at the player's score-reduce origin.
  virtual void ShowScoreReduce(std::int32_t value) = 0;

  // Board view.
  virtual void ShowHitEffect(std::int32_t u, std::int32_t v, std::int32_t hits) = 0;
  virtual void CheckShowStickHint() = 0;
  // True while the stick's automation runs or has queued targets.
  virtual bool IsStickAutomationWorking() const = 0;

  // Piece looks.
  virtual void WrongMoveShake(DudodPiece& piece, float strength, float duration) = 0;
  virtual void ShakePiece(DudodPiece& piece, float strength) = 0;
  virtual void ShowSideBlocking(DudodPiece& piece) = 0;

  // Debug component: the cell under the pointer, none off the board.
  virtual std::optional<Int2> GetMouseUVPosition() = 0;
  virtual void UpdateMyBorder() = 0;

  // Tutorial fingers and highlights.
  virtual void TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v) = 0;
  // `direction` is the script's finger direction (None 0, Up 1, Down 2, Left 3, Right 4).
  virtual void TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId,
                                           std::int32_t direction) = 0;
  virtual void TutorialShowPieceDrag(DudodPiece& from, DudodPiece& to) = 0;
  virtual void TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId,
                                       bool multiple) = 0;
};

}  // namespace Vavovi::Game
