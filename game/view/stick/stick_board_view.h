#pragma once
// What the stick and its touch input read and call of the board view, the
// head-up display and the window manager. The board view component (the
// parent object of the stick) implements it; the stick finds it on its
// parent when no board view was given. Every operation but the board and
// the pointer has a harmless answer, so a board view that shows no hints,
// no indicator and no windows still plays. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/board/board_fwd.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class StickHintCollection;

class IStickBoardView {
public:
  virtual ~IStickBoardView() = default;

  // The board model; null before the board view made it.
  virtual DudodBoard* BoardMain() = 0;

  // Scene settings of the board view.
  virtual float CellWidth() const { return 1; }
  virtual float CellHeight() const { return 1; }
  virtual std::int32_t BoardSizeU() const { return 8; }
  virtual std::int32_t BoardSizeV() const { return 8; }
  virtual std::int32_t StickInitialV() const { return 7; }
  virtual float LayerMainZ() const { return -3; }

  // The pointer's screen position through the main camera: with `global`
  // its world x and y, otherwise the point in the board view's local space.
  virtual Engine::Vector2 GetMousePosition(bool global) = 0;

  // The board view's stick hints; null while there are none.
  virtual StickHintCollection* StickHints() { return nullptr; }
  virtual void ReadyShowHint() {}
  virtual void CheckShowStickHint(bool /*force*/) {}
  virtual void ShowStickSiblingPopEffect(std::int32_t /*u*/, std::int32_t /*v*/) {}
  // The player's pet list refreshes its states.
  virtual void UpdatePetStates() {}

  // Head-up display: whether a world point hits the pierce hint indicator
  // (false while it is hidden), and the small notice.
  virtual bool HitStickInitIndicator(float /*x*/, float /*y*/) { return false; }
  virtual void ShowSmallNotifyText(std::string_view /*text*/) {}

  // The indicator's undo button and stick notices, and the pet list's fill,
  // as the stick's step shows them.
  virtual void ShowUndoButton() {}
  virtual void HideUndoButton() {}
  virtual void ShowStickFull(bool /*matched*/, bool /*withText*/) {}
  virtual void HideStickIndicators() {}
  virtual void ShowClickToMoveDown() {}
  virtual void HideMatchCount() {}
  virtual void FillPets() {}

  // Window manager: open windows of a layer (Assist 0).
  virtual std::int32_t GetWindowCount(std::int32_t /*layer*/) { return 0; }

  // A curved flight of the piece's view to a local goal under its parent,
  // scaling to `scale`; the flight keeps the piece until `landed` runs on
  // arrival. A view that cannot fly lands at once.
  virtual void CurvePieceToLocal(const std::shared_ptr<DudodPiece>& /*piece*/, Engine::Vector3 /*goal*/,
                                 float /*scale*/, float /*duration*/, float /*curvePower*/,
                                 std::function<void()> landed) {
    if (landed) landed();
  }
};

// A component that hands out the stick's board view rather than being it
// (the board view component, whose own settings carry the seam's names).
class IStickBoardViewSource {
public:
  virtual ~IStickBoardViewSource() = default;
  // Null once the board view has ended.
  virtual IStickBoardView* StickBoardView() = 0;
};

// The looks of a piece view that only the stick asks for. A piece view
// that has them implements this beside IPieceView; the stick skips what a
// view lacks.
class IStickPieceLooks {
public:
  virtual ~IStickPieceLooks() = default;
  // The stick-full shake: strength, rotation and vibration.
  virtual void ShakeEffect(float strength, float rotation, float vibration) = 0;
  virtual void ShowMatchNotice(std::int32_t count) = 0;
  virtual void HideMatchNotice() = 0;
  // Falls away and destroys itself.
  virtual void GravityPop() = 0;
  // Stops its shake, floating and shape effects.
  virtual void StopEffects() = 0;
  virtual void SetImageIndex(std::int32_t index) = 0;
  virtual void SetRenderOrderFlying() = 0;
};

// The stick's picture: a sprite chosen by index.
class IStickShape {
public:
  virtual ~IStickShape() = default;
  virtual void SetIndex(std::int32_t index) = 0;
};

}  // namespace Vavovi::Game
