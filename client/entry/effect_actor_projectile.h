#pragma once
// The effect-actor player's marks on a projectile: the component that
// applies the effect's drawing order when the projectile starts, and the
// projectile behaviour a template may carry (flying particles and a muzzle
// flash at its start; impact particles and fading trails at its first hit,
// from a collision or the message "Impact").
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct EffectActorInfo;
}

namespace Vavovi {

class EffectActorManager;

class EffectActorProjectile : public Engine::ComponentBase<EffectActorProjectile> {
public:
  std::string_view TypeName() const override { return "EffectActorProjectile"; }
  Engine::Ref<EffectActorManager> Manager;
  std::shared_ptr<const Model::EffectActorInfo> Info;

protected:
  void OnStart() override;
};

class ETFXProjectileScript : public Engine::ComponentBase<ETFXProjectileScript> {
public:
  std::string_view TypeName() const override { return "ETFXProjectileScript"; }
  // Templates; the first three are replaced by their copies once spawned.
  Engine::Ref<Engine::SceneObject> impactParticle;
  Engine::Ref<Engine::SceneObject> projectileParticle;
  Engine::Ref<Engine::SceneObject> muzzleParticle;
  // Their names name the trail children of the flying particles.
  std::vector<Engine::Ref<Engine::SceneObject>> trailParticles;
  Engine::Vector3 impactNormal{0, 1, 0};
  Engine::Vector3 InitialScale{1, 1, 1};
  bool SoundEnabled = true;
  std::int32_t OrderInLayer = 0;
  bool hasCollided = false;

  // Gives obj the local scale InitialScale, whatever scale says.
  void SetParticleScale(Engine::SceneObject& obj, Engine::Vector3 scale);
  // Mutes obj and its direct children when sound is off, and gives their
  // particle emitters the drawing order OrderInLayer, 0 included.
  void ConfigParticle(Engine::SceneObject& obj);
  // The first hit only: impact particles, trails let go, flying particles
  // gone. The projectile object itself stays its owner's.
  void Impact();

  bool OnMessage(std::string_view name, const std::any& arg) override;
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // A copy of tmpl at this object's world position with the given world
  // rotation, parented to this object keeping its world placement, scaled
  // and configured.
  Engine::SceneObject* Spawn(Engine::SceneObject& tmpl, float rotation);
};

}  // namespace Vavovi
