#pragma once
// Energy pieces: bombs, garbage bombs and robots (one algorithm over the
// shared replacement), rainbows, donuts and power pieces. Every flight
// takes 1 s; targets come from the replacement pick, drawn once at the
// start.
#include <memory>
#include <string>
#include <string_view>

#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

class BaseEnergyPiecePlacer : public PieceAction {
public:
  std::string PieceKey;
  // Fired through the main-thread queue when a piece has landed; empty
  // fires nothing and leaves LastPlacedPiece alone.
  std::string PlaceEventKey;
  std::string SoundStart;
  std::string SoundPlaced;

protected:
  using PieceAction::PieceAction;
  // Counted targets only in the upper four rows; each new piece takes Power
  // as its Attack and the request's wrap. No target: finished at once.
  void OnStart() override;
  void OnPiecePlaced(DudodPiece& piece) override;
};

class BombPlacer final : public BaseEnergyPiecePlacer {
public:
  BombPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool detonate);
  // A landed bomb pops at once (intent Bomb); its event step runs after.
  bool Detonate;

protected:
  void OnPiecePlaced(DudodPiece& piece) override;
};

class BombGarbagePlacer final : public BaseEnergyPiecePlacer {
public:
  BombGarbagePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool detonate);
  bool Detonate;

protected:
  void OnPiecePlaced(DudodPiece& piece) override;
};

class RobotBluePlacer final : public BaseEnergyPiecePlacer {
public:
  RobotBluePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request);
};

class RobotRedPlacer final : public BaseEnergyPiecePlacer {
public:
  RobotRedPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request);
};

// Unlocked pieces first, then any; counts and fires its made event when
// each flight starts (inside OnStart), RainbowPlaced at each landing.
class RainbowPlacer final : public PieceAction {
public:
  using PieceAction::PieceAction;

protected:
  void OnStart() override;
  void OnPiecePlaced(DudodPiece& piece) override;
};

// Its own flights, no delay and no projectile; counts at flight start;
// finished by its last landing.
class DonutPlacer final : public PieceAction {
public:
  using PieceAction::PieceAction;

protected:
  void OnStart() override;

private:
  void Land(const PiecePtr& target, const PiecePtr& donut);
  std::int32_t flying_ = 0;
};

// One target from five tiers (replacement levels 3, 2, 1, the hinted type,
// any plain food); a marker flies and the target becomes a power piece.
class PowerPlacer final : public PieceAction {
public:
  using PieceAction::PieceAction;

protected:
  void OnStart() override;
};

}  // namespace Vavovi::Game::PieceActions
