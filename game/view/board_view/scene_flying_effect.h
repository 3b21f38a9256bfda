#pragma once
// The battle view's projectile as the board and the kinds hold it: a scene
// object named by handle, so the holder may outlive it; once the object has
// gone every call does nothing and it has no object to fly.
#include <memory>
#include <string_view>

#include "game/board/board_views.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

class SceneFlyingEffect final : public IFlyingEffect {
public:
  explicit SceneFlyingEffect(Engine::SceneObject& object) : object_(object.GetRef()) {}
  Engine::SceneObject* Object() const { return object_.Get(); }
  void SendMessage(std::string_view name) override {
    if (Engine::SceneObject* o = object_.Get()) o->SendMessage(name);
  }
  void DestroyAfter(float seconds) override {
    if (Engine::SceneObject* o = object_.Get()) o->GetWorld().Destroy(o, seconds);
  }

private:
  Engine::Ref<Engine::SceneObject> object_;
};

// The object of one of the battle view's projectiles; null for another
// kind of effect or one whose object has gone.
inline Engine::SceneObject* FlyingObject(const IFlyingEffect* effect) {
  const auto* flying = dynamic_cast<const SceneFlyingEffect*>(effect);
  return flying ? flying->Object() : nullptr;
}

}  // namespace Vavovi::Game
