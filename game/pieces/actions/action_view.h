#pragma once
// What the placement and replacement helpers need of the battle view beyond
// the board's own view seam: the anchors in the board view's local space,
// the render orders of a flying piece and the effect-actor service that
// makes the projectile riding on a replacement. The battle view implements
// it and hands it to the factories (BoardPieceActions::View); without one,
// every anchor is the board view's origin and no projectile is made.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/board/board_fwd.h"
#include "game/board/board_views.h"
#include "game/board/origin_position_types.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Game::PieceActions {

class IPieceActionView {
public:
  virtual ~IPieceActionView() = default;
  // The anchor of `origin` for `side` in the board view's local space;
  // values outside the enumeration resolve like None.
  virtual Engine::Vector3 GetOriginPosition(OriginPositionTypes origin, Model::PlayerSides side) = 0;
  virtual void SetRenderOrderFlying(DudodPiece& /*piece*/) {}
  virtual void SetRenderOrderNormal(DudodPiece& /*piece*/) {}
  // The effect-actor service: a projectile of `effectKey`, or null when the
  // key names no effect actor.
  virtual std::shared_ptr<IFlyingEffect> StartAsProjectile(std::string_view /*effectKey*/) { return nullptr; }
  // Makes the effect ride with the piece's view (at its shape offset).
  virtual void AttachEffect(IFlyingEffect& /*effect*/, DudodPiece& /*piece*/) {}
  // The dish markers' look: image 1 for a Cross dish, 0 otherwise.
  virtual void SetImageIndex(DudodPiece& /*piece*/, std::int32_t /*index*/) {}
  // The garbage effect of a piece whose dark wrap is cleared.
  virtual void GarbageEffect(DudodPiece& /*piece*/) {}
  // Asks the board view to check the stick hint again.
  virtual void CheckShowStickHint(bool /*force*/) {}
};

// The view handed to the board's factories, or null.
IPieceActionView* PieceActionViewOf(const DudodBoard& board);

}  // namespace Vavovi::Game::PieceActions
