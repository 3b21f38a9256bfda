#pragma once
// The generic one-target actions of the factories: something flies from the
// request's anchor to one cell or piece and acts there when it lands. Each
// landing holds its action until it lands (a Kill cancels no landing) and
// finds the board as it is then: a target popped during the flight is
// simply not there any more. A landing after the board is gone does nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

// A projectile follows the piece (0.75 s) and pops it (intent Normal).
class PiecePopper final : public PieceAction {
public:
  // Marks the piece as operated on at once.
  PiecePopper(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, PiecePtr piece);

protected:
  void OnStart() override;
  // Killed before its start, it clears the piece's operating mark: no
  // landing will, and a marked piece is refused by every finder.
  void OnKill() override;

private:
  PiecePtr piece_;
};

// The standard image effect flies to the cell (0.4 s); then `action` with
// the cell (a null action does nothing).
class PositionAction final : public PieceAction {
public:
  PositionAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u, std::int32_t v,
                 std::function<void(Int2)> action);

protected:
  void OnStart() override;

private:
  std::int32_t u_, v_;
  std::function<void(Int2)> action_;
};

// A projectile flies to the cell (1 s) and makes the Main piece there float
// when it can float by itself.
class PositionFloater final : public PieceAction {
public:
  PositionFloater(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u, std::int32_t v);

protected:
  void OnStart() override;

private:
  std::int32_t u_, v_;
};

// A projectile flies to the cell for Duration and pops it Power times.
class PositionPopper final : public PieceAction {
public:
  // The popper's power is read from the pieces' XML; a power past this is
  // a bad number there, so the popping stops here.
  static constexpr std::int32_t MaxPower = 64;
  // A Power below 1 is written back as 1.
  PositionPopper(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u, std::int32_t v);

protected:
  void OnStart() override;

private:
  void Land();
  std::int32_t u_, v_;
};

// A projectile flies to the cell (1 s) and upgrades its topmost piece (Up,
// else Main, else Down) by Power.
class PositionUpgrader final : public PieceAction {
public:
  PositionUpgrader(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u, std::int32_t v);

protected:
  void OnStart() override;

private:
  std::int32_t u_, v_;
};

}  // namespace Vavovi::Game::PieceActions
