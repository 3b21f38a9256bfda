/*
 * Builds energy sprites and runs their flights, with the list's ids as the one record of what is
 * still in the air. CreateEnergySprite makes the sprite; Fly gives its flight an id, starts the
 * curve move with an arrival callback and puts a FlightWatch on the sprite. Arrival and watch both
 * try to remove the same id, and whichever succeeds runs its callback, so a flight ends as landed
 * or as lost, not as both.
 */
#include "game/view/pets/energy_flights.h"

#include <algorithm>
#include <string>

#include "game/board/effect_service_seams.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/effects/fx_updater.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

namespace {

// Sits beside the flight on the sprite; its Stop is the sprite's end.
class FlightWatch final : public IFxUpdater {
public:
  explicit FlightWatch(std::function<void()> onStop) : onStop_(std::move(onStop)) {}
  void Start(Engine::SceneObject&) override {}
  void Update(Engine::SceneObject&) override {}
  // The callback is moved out and cleared before it runs, so a second Stop, even one made from
  // inside the callback, finds nothing to call.
  void Stop(Engine::SceneObject&) override {
    auto stop = std::move(onStop_);
    onStop_ = nullptr;
    if (stop) stop();
  }

private:
  std::function<void()> onStop_;
};

}  // namespace

// The result says whether the flight was still in the air. With ids 4 and 5 listed, Remove(4)
// returns true the first time and false after that, since Fly counts ids upwards and does not
// reuse them.
bool EnergyFlightList::Remove(std::uint64_t id) {
  const auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it == ids_.end()) return false;
  ids_.erase(it);
  return true;
}

EnergyFlightList::Sprite EnergyFlightList::CreateEnergySprite(IEffectBoardView& view, Engine::Vector3 worldPosition,
                                                               std::int32_t foodIndex) {
  Sprite out;
  EffectTypeComponent* types = view.EffectTypes();
  const Engine::SceneObject* type = types ? types->Find("PieceEnergyEffectType") : nullptr;
  if (!type) return out;
  out.Object = EffectHelper::CreateImageEffect(view, type, 2, foodIndex);
  if (!out.Object) return out;
  out.Object->GetTransform().SetPosition(worldPosition);
  if (auto actors = view.EffectActors())
    if (Engine::SceneObject* effect = actors->StartAsProjectile("EffectActor.FillEnergy", true)) {
      effect->SetParent(out.Object, false);
      out.Effect = effect->GetRef();
    }
  return out;
}

void EnergyFlightList::Fly(const std::shared_ptr<EnergyFlightList>& list, IEffectBoardView& view,
                           const Sprite& sprite, OriginPositionTypes anchor, Model::PlayerSides side,
                           float duration, float curvePower, std::function<void()> landed,
                           std::function<void()> lost) {
  const std::uint64_t id = ++list->next_;
  list->ids_.push_back(id);
  // Held weakly, so a flight in the air does not keep its list alive.
  const std::weak_ptr<EnergyFlightList> weak = list;
  const Engine::Ref<Engine::SceneObject> spriteRef = sprite.Object->GetRef();
  auto arrive = [weak, id, spriteRef, effectRef = sprite.Effect, landed = std::move(landed)] {
    if (Engine::SceneObject* s = spriteRef.Get()) {
      Engine::World& world = s->GetWorld();
      if (Engine::SceneObject* effect = effectRef.Get()) {
        // The projectile is a child of the sprite and must leave it before the sprite is
        // destroyed, or it would go too and its impact would not be seen.
        effect->SetParent(s->Parent(), true);
        effect->SendMessage("Impact");
        world.Destroy(effect, 2.0f);
      }
      world.Destroy(s);
    }
    const auto l = weak.lock();
    if (!l || !l->Remove(id)) return;
    if (landed) landed();
  };
  EffectHelper::CurveMoveToOriginPosition(view, *sprite.Object, anchor, side, 1.0f, duration, curvePower, std::move(arrive));
  GetOrAddFxUpdateComponent(*sprite.Object).AddUpdater(std::make_shared<FlightWatch>([weak, id, lost = std::move(lost)] {
    const auto l = weak.lock();
    if (!l || !l->Remove(id)) return;
    if (lost) lost();
  }));
}

}  // namespace Vavovi::Game
