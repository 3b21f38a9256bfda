#pragma once
// Wraps and covers: the freeze wraps one piece in ice, the light source
// clears or lights its targets, and the Up-layer covers (locks, vines) put
// pieces over chosen cells. Each flight takes its target's record along
// and the action finishes when its last flight has landed.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

// One unwrapped piece passing the filter (NotEnergy) gets the Ice wrap; the
// stack-1 ice piece flies as the visual. No target: finished at once.
class FreezePlacer final : public PieceAction {
public:
  using PieceAction::PieceAction;

protected:
  void OnStart() override;
};

// Light pieces fly at once (1 s, no sound, no delay) from
// GetOriginLocalPosition to unwrapped foods (or the fixed, tutorial or
// multiple cells): a dark wrap is cleared, a light-absorbing piece pops, a
// food gets the Light wrap.
class LightSourcePlacer final : public PieceAction {
public:
  using PieceAction::PieceAction;

protected:
  void OnStart() override;

private:
  void Land(const PiecePtr& target, const PiecePtr& light);
  std::int32_t flying_ = 0;
};

// The covers' shared flight: cells through FindPositionsByRequest with the
// flag LayerUpEmpty; one piece of GetPieceKey per cell flies 1 s after the
// request's Delay. A lock stronger than Power stays and refuses the new
// piece; any other Up piece falls away.
class LayerUpPlacer : public PieceAction {
public:
  // Sets the request's AdditionalFlag to LayerUpEmpty.
  LayerUpPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request);

protected:
  void OnStart() override;
  virtual std::string GetPieceKey() const = 0;

private:
  // Flies one cover to its cell; `self` keeps the placer alive until it lands.
  void SendCover(const std::shared_ptr<PieceAction>& self, const std::weak_ptr<int>& alive, const PiecePtr& cover,
                 Int2 cell);
  void Land(const PiecePtr& cover, Int2 cell);
  std::int32_t flying_ = 0;
};

class LockPlacer final : public LayerUpPlacer {
public:
  using LayerUpPlacer::LayerUpPlacer;

protected:
  std::string GetPieceKey() const override;
};

// Fires LockPlaced like the locks.
class VinePlacer final : public LayerUpPlacer {
public:
  using LayerUpPlacer::LayerUpPlacer;

protected:
  std::string GetPieceKey() const override;
};

}  // namespace Vavovi::Game::PieceActions
