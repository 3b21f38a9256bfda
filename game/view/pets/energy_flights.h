#pragma once
// The energy sprites that fly to a card, into a side's store of balls, or
// from the store to a card, and the list of those in the air, which holds
// the board while it is not empty. A flight leaves the list when it lands,
// and also when its sprite is destroyed before that (then it gives
// nothing): a sprite that never lands must not hold the board for ever.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/board/origin_position_types.h"
#include "model/pets/board_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class SceneObject;
}

namespace Vavovi::Game {

class IEffectBoardView;

class EnergyFlightList {
public:
  bool Empty() const { return ids_.empty(); }
  std::size_t Count() const { return ids_.size(); }

  // A copy of the board view's energy sprite template under the board view
  // at `worldPosition`, showing food image `foodIndex` (0 keeps the
  // template's), with the "EffectActor.FillEnergy" projectile under it;
  // null without a template.
  struct Sprite {
    Engine::SceneObject* Object = nullptr;
    // The projectile under it; absent without the effect service.
    Engine::Ref<Engine::SceneObject> Effect;
  };
  static Sprite CreateEnergySprite(IEffectBoardView& view, Engine::Vector3 worldPosition, std::int32_t foodIndex);

  // Flies `sprite` to the side's anchor on a curve and keeps the flight in
  // `list` until it ends. On landing, in this order: the projectile is moved
  // out to the sprite's parent, sent "Impact" and destroyed 2 s later; the
  // sprite is destroyed; the flight leaves the list; `landed` runs. A sprite
  // destroyed before it lands takes the flight out of the list and runs
  // `lost` instead (either may be empty). Both run at most once, and never
  // after the list has gone.
  static void Fly(const std::shared_ptr<EnergyFlightList>& list, IEffectBoardView& view, const Sprite& sprite,
                  OriginPositionTypes anchor, Model::PlayerSides side, float duration, float curvePower,
                  std::function<void()> landed, std::function<void()> lost);

private:
  bool Remove(std::uint64_t id);

  std::vector<std::uint64_t> ids_;
  std::uint64_t next_ = 0;
};

}  // namespace Vavovi::Game
