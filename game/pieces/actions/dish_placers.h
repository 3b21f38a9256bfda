#pragma once
// Dishes: DishPlacer makes chosen pieces dishes (or replaces them by a
// piece carrying the dish), DishReplacer changes a dish's content keeping
// its dish type, DishDownGradePlacer turns a Cross dish into a Line dish
// and PieceRemovePlacer pops or lifts off a Cross dish. None waits for the
// request's Delay or flies its EffectActorKey.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pieces/actions/action.h"

namespace Vavovi::Game::PieceActions {

class DishPlacer final : public PieceAction {
public:
  // A null or empty changeType keeps the target.
  DishPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, NullableKey changeType);

protected:
  // The player's targets through the replacement pick, the defender's
  // through its own; a marker flies to each (1 s). Finished when the last
  // flight has landed, or at once without a target.
  void OnStart() override;

private:
  void Land(const PiecePtr& target, const PiecePtr& marker, const std::shared_ptr<IFlyingEffect>& effect,
            Infos::DishTypes dishType);
  NullableKey changeType_;
  std::int32_t flying_ = 0;
};

class DishReplacer final : public PieceAction {
public:
  // Sets the request's AdditionalFlag to NotEnergy.
  DishReplacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request);
  // Flies a new piece of `key` onto the dish at the cell; false, doing
  // nothing, when the cell holds no dish. `delay` is not used.
  bool ReplaceDish(std::int32_t posU, std::int32_t posV, std::string_view key, float duration, float delay,
                   std::string_view soundKey);

protected:
  void OnStart() override;
};

// A marker flies to the Cross dish at a cell (0.75 s) and acts on it on
// arrival. A dish that left the board during the flight is left alone (no
// act, no draw); the action finishes either way.
class CrossDishAction : public PieceAction {
public:
  CrossDishAction(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u, std::int32_t v);

protected:
  void OnStart() override;
  virtual void Act(const PiecePtr& dish) = 0;
  std::int32_t u_, v_;
};

// The dish becomes a Line dish.
class DishDownGradePlacer final : public CrossDishAction {
public:
  using CrossDishAction::CrossDishAction;

protected:
  void Act(const PiecePtr& dish) override;
};

// The dish is popped (pop) or lifted off and falls away.
class PieceRemovePlacer final : public CrossDishAction {
public:
  PieceRemovePlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, std::int32_t u, std::int32_t v,
                    bool pop);

protected:
  void Act(const PiecePtr& dish) override;

private:
  bool pop_;
};

}  // namespace Vavovi::Game::PieceActions
