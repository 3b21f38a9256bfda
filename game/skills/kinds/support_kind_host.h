#pragma once
// What the food, energy, buff and stick kinds call above the board that the
// board's own seams do not carry: the pet lists' energy questions, the
// board view's anchors and aiming markers, and the looks and flights of the
// pieces these kinds take off the board. The battle view implements it
// beside its IBoardView; the kinds find it on the board's view. Without it
// the pet questions answer "none", markers and looks are skipped, and a
// flight lands on the next drain of the main-thread queue, so a bare board
// still finishes every cast. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>
#include <memory>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "model/pets/board_enums.h"
#include "platform/engine/ease.h"
#include "platform/engine/math.h"

namespace Vavovi::Infos {
struct PieceInfo;
}

namespace Vavovi::Game {

class DudodSkill;
class DudodBuffList;
class DudodStick;
using PiecePtr = std::shared_ptr<DudodPiece>;

class ISupportKindHost {
public:
  virtual ~ISupportKindHost() = default;

  // The side's pet list: every hand card full of energy.
  virtual bool IsAllEnergyFullyMax(Model::PlayerSides side) = 0;
  // A hand card of the side other than the one casting `except`, not yet
  // full, whose favourite food is the piece type.
  virtual bool ContainsFavorateFood(Model::PlayerSides side, const Infos::PieceInfo& info,
                                    const DudodSkill* except) = 0;
  // Energy flies from the piece to the cards that like it (not `except`'s).
  virtual bool AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                                   const DudodSkill* except, float duration) = 0;

  // The board view.
  virtual Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) = 0;
  virtual void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) = 0;
  // A marker with the drawn shape of a new piece of `pieceKey` on the cell.
  virtual void ShowSkillAimingShape(std::int32_t u, std::int32_t v, std::string_view pieceKey, bool highLightMyArea,
                                    float offsetX, float offsetY) = 0;

  // Looks of a piece taken off the board.
  virtual void SetRenderOrderHighLight(DudodPiece& piece) = 0;
  virtual void SetRenderOrderFlying(DudodPiece& piece) = 0;
  virtual void SetRenderOrderNormal(DudodPiece& piece) = 0;
  virtual void MoveWorld(DudodPiece& piece, Engine::Vector3 target, float duration, Engine::Ease ease) = 0;

  // Flights of the effect helper; `arrived` runs on a later frame, never
  // inside the call, and at most once. The piece's view flies to an anchor.
  virtual void CurveMoveToOriginPosition(const PiecePtr& piece, OriginPositionTypes type, Model::PlayerSides side,
                                         float scale, float duration, float curvePower,
                                         std::function<void()> arrived) = 0;
  // A new piece's view goes under the board view at the anchor, drawn
  // flying, and flies to the cell.
  virtual void FlyNewPieceToUV(const PiecePtr& piece, OriginPositionTypes from, Model::PlayerSides side,
                               std::int32_t u, std::int32_t v, float scale, float duration, float curvePower,
                               std::function<void()> arrived) = 0;
  // The skill's projectile (its effect actor) flies to the piece, following
  // it; a piece gone from the board counts as its last position.
  virtual void CurveMoveEffectToPiece(const DudodSkill& skill, const PiecePtr& piece, float scale, float duration,
                                      float curvePower, std::function<void()> arrived) = 0;
};

// The host of the board's view; null when the view has none.
ISupportKindHost* SupportKindHostOf(const DudodBoard& board);

namespace SupportKinds {

// The plain foods of the Main layer (foods that are no energy piece), in
// scan order.
std::vector<PiecePtr> PlainFoods(const DudodBoard& board);
// The flights of the host, or a landing at the next queue drain without one.
void FlyToOrigin(DudodBoard& board, const PiecePtr& piece, OriginPositionTypes type, Model::PlayerSides side,
                 float scale, float duration, float curvePower, std::function<void()> arrived);
void FlyNewPieceToUV(DudodBoard& board, const PiecePtr& piece, OriginPositionTypes from, Model::PlayerSides side,
                     std::int32_t u, std::int32_t v, float scale, float duration, float curvePower,
                     std::function<void()> arrived);
void FlyEffectToPiece(DudodBoard& board, const DudodSkill& skill, const PiecePtr& piece, float scale, float duration,
                      float curvePower, std::function<void()> arrived);
// Gathers the picked-up `pieces` at the side's board centre (0.5 s); when
// the popper timer at `timerOrigin` ends, their views pop, `balls` energy
// balls fly from the board centre to the side's pets and `then` runs.
void GatherToEnergy(DudodBoard& board, Model::PlayerSides side, OriginPositionTypes timerOrigin,
                    std::vector<PiecePtr> pieces, std::int32_t balls, std::function<void(DudodBoard&)> then);
// The side's buff row as the skills build it; null without one.
std::shared_ptr<DudodBuffList> BuffListOf(const DudodBoard& board, Model::PlayerSides side);
// Puts a food on the stick without undo; a piece the stick refuses (no food
// behaviour) is dropped with an error line. True when it went on.
bool InsertOnStick(DudodStick& stick, const PiecePtr& piece, const char* who);
// Runs `action` with the board unless the board is gone by then.
std::function<void()> WhileBoardAlive(DudodBoard& board, std::function<void(DudodBoard&)> action);

}  // namespace SupportKinds

}  // namespace Vavovi::Game
