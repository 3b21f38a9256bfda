#pragma once
// What the board and its pieces call of the battle view (the piece view and
// the board view). The views live above the board (game/view): they
// implement these interfaces; the board only holds them. Every call on a
// piece view whose scene object is gone is skipped by the piece, so an
// implementation may assume it is alive when called.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/board/board_fwd.h"
#include "game/board/flight_landing.h"
#include "game/rules/rule_enums.h"
#include "platform/engine/ease.h"
#include "platform/engine/math.h"

namespace Engine {
class SceneObject;
}

namespace Vavovi::Game {

// The piece view (`PieceComponent`).
class IPieceView {
public:
  virtual ~IPieceView() = default;

  // False once the view's scene object is destroyed.
  virtual bool IsAlive() const = 0;
  virtual void InitializePiece(DudodPiece& piece) = 0;
  virtual void Destroy() = 0;

  virtual void UpdateHp(std::int32_t hp, bool show) = 0;
  virtual void HitEffect() = 0;
  virtual void ScaleUpDownEffect(float scale, float duration, std::int32_t loops, float delay) = 0;
  virtual void MakePowerPiece() = 0;
  virtual void MakeRainbowPiece() = 0;
  virtual void MakeCompondDish_Hori() = 0;
  virtual void MakeCompondDish_Vert() = 0;
  virtual void MakeCompondDish_Cross() = 0;
  virtual void MakeCompondDish_Around() = 0;
  virtual void UnmakeCompondDishPiece() = 0;
  virtual void UpdateWrap(Infos::PieceWrapType wrap, Infos::PieceWrapType previous, bool withEffect) = 0;
  virtual void SetSmall(bool small) = 0;
  virtual void SetFloating(float offset, float duration) = 0;
  virtual void StopFloatingEffect() = 0;
  virtual void StartEffectActor(std::string_view name) = 0;
  virtual void AddFloatingParticle() = 0;
  virtual void ScaleToZero(float duration) = 0;
  virtual void ScaleEnterEffect(float duration, float start) = 0;
  virtual void FakePushForce(float offsetX, float offsetY, float duration) = 0;
  virtual void ShowFocus() = 0;
  virtual void HideFocus() = 0;
  // Plays the pop of a piece taken off the board (DestroyPiece).
  virtual void DoPop(DudodBoard& board, bool destroy) = 0;

  // The view's transform. A null parent detaches the view.
  virtual void SetParent(Engine::SceneObject* parent) = 0;
  virtual Engine::Vector3 GetLocalPosition() const = 0;
  virtual void SetLocalPosition(Engine::Vector3 position) = 0;
  virtual Engine::Vector3 GetWorldPosition() const = 0;
  virtual void SetWorldPosition(Engine::Vector3 position) = 0;
  virtual void SetUnitScale() = 0;
  // Stops the view's running tweens (they complete nothing).
  virtual void KillTweens() = 0;
  // Tweened moves of the local position; the callback runs when the move ends.
  virtual void MoveLocal(Engine::Vector3 target, float duration, Engine::Ease ease, float delay,
                         std::function<void()> onComplete) = 0;
  virtual void MoveLocalX(float x, float duration, Engine::Ease ease, float delay,
                          std::function<void()> onComplete) = 0;
  virtual void MoveLocalY(float y, float duration, Engine::Ease ease, float delay) = 0;

  // Fills, hints and the shuffler; empty unless the view shows them.
  // The view jumps by the offset and tweens back to its place.
  virtual void FakeMove(float /*offsetX*/, float /*offsetY*/, float /*duration*/, Engine::Ease /*ease*/) {}
  // The view jumps to the position of cell (u, v) and tweens back to its place.
  virtual void FakeMove(DudodBoard& /*board*/, std::int32_t /*u*/, std::int32_t /*v*/, float /*duration*/,
                        Engine::Ease /*ease*/) {}
  virtual void ScaleSqueeze() {}
  virtual void HintEffect(Infos::DirectionType /*direction*/, bool /*focus*/) {}
  // The board view's skill aiming dims the pieces a skill does not aim at.
  virtual void SetImageOpacity(float /*opacity*/) {}

  // What a level goal does with a piece it takes. The view's scene object
  // (null for a view without one); the drawing order of its sprites; the
  // short settle before the flight, which calls back when the flight may
  // start (at once here).
  virtual Engine::SceneObject* ViewObject() const { return nullptr; }
  virtual void SetRenderOrder(std::int32_t /*order*/) {}
  virtual void ScaleBeforeCollect(std::function<void()> onReady) {
    if (onReady) onReady();
  }
};

// The scene settings the layers take from the board view.
struct BoardGeometry {
  float CellWidth = 1;
  float CellHeight = 1;
  float OffsetX = 0;
  float OffsetY = 0;
  float LayerMainZ = -10;
  float LayerDownZ = -5;
  float LayerUpZ = -15;
  float LayerDirectionZ = -3;
  float LayerAreaZ = -1;
};

// Piece action flights: an effect made at an anchor of the board view (an
// effect actor, or the view's standard image effect) that flies to a cell or
// a piece. Its owner may drop it at any time.
class IFlyingEffect {
public:
  virtual ~IFlyingEffect() = default;
  // The engine's by-name message; a landing sends "Impact".
  virtual void SendMessage(std::string_view name) = 0;
  virtual void DestroyAfter(float seconds) = 0;
};

// How a flight to a cell travels: how far its curve bends (the control
// point's distance from the start) and where in the cell it comes down. The
// defaults are the piece actions' flight; a skill passes its own bend, and
// a shape aimed at a block rather than a piece lands in the cell's middle.
enum class CellAim : std::uint8_t {
  // The drawn centre of a piece in the cell: the cell's position plus the
  // piece view's shape offset.
  PieceCentre,
  // The middle of the cell at its row's depth.
  Middle,
};
struct CellFlightPath {
  float CurvePower = 3.0f;
  CellAim Aim = CellAim::PieceCentre;
};

// The board view (`BoardComponent`), as far as the board calls it.
class IBoardView {
public:
  virtual ~IBoardView() = default;
  // A new piece with its view, not initialised; null when none can be made.
  virtual std::shared_ptr<DudodPiece> CreatePiece() = 0;
  virtual void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) = 0;
  virtual Engine::SceneObject* PieceSpace() = 0;
  virtual BoardGeometry Geometry() const = 0;

  // Piece action flights. `origin` and `side` are OriginPositionTypes and
  // PlayerSides. The projectile falls back to the standard image effect
  // when `effectKey` names no effect actor; either may be null. A flight
  // calls `landed` on the first frame whose summed scaled time reaches
  // `duration`, never inside the call; a view that cannot fly (these
  // defaults) lands it at once, so a headless board still finishes its
  // actions. The landing is kept in the flight (see FlightLanding): hand it
  // on by moving it, not through a std::function, which would allocate.
  virtual std::shared_ptr<IFlyingEffect> CreateProjectileAtOriginPosition(std::string_view /*effectKey*/,
                                                                          std::int32_t /*origin*/,
                                                                          std::int32_t /*side*/) {
    return nullptr;
  }
  virtual std::shared_ptr<IFlyingEffect> CreateImageEffectAtOriginPosition(std::int32_t /*origin*/,
                                                                           std::int32_t /*side*/,
                                                                           std::int32_t /*sortingOrder*/) {
    return nullptr;
  }
  // Every override keeps the default path, so a call lands the same way
  // whichever type it is made through.
  virtual void CurveMoveToUV(const std::shared_ptr<IFlyingEffect>& /*effect*/, std::int32_t /*u*/, std::int32_t /*v*/,
                             float /*duration*/, FlightLanding landed, CellFlightPath /*path*/ = {}) {
    if (landed) landed();
  }
  // Follows the piece's view while it moves; `curvePower` bends it as a
  // cell flight's path does.
  virtual void CurveMoveToPiece(const std::shared_ptr<IFlyingEffect>& /*effect*/, const std::shared_ptr<DudodPiece>& /*piece*/,
                                float /*duration*/, FlightLanding landed,
                                float /*curvePower*/ = CellFlightPath{}.CurvePower) {
    if (landed) landed();
  }
};

// The level goal (a view component); only what the queries rely on.
class ILevelGoal {
public:
  virtual ~ILevelGoal() = default;
  virtual bool IsTargetPiece(const DudodPiece& piece) const = 0;
  virtual bool IsTargetPieceType(std::string_view typeId, bool isSmall) const = 0;
  virtual std::int32_t RestTargetCount() const = 0;
  // Offers a popped piece to the goal; true when it took it. `winResult`
  // may be called later, when the goal is met.
  virtual bool HandleCollect(DudodPiece& piece, std::function<void()> winResult) {
    (void)piece;
    (void)winResult;
    return false;
  }
};

}  // namespace Vavovi::Game
