/*
 * Applies the drawing order to a started projectile and runs the life of a scripted one. At its
 * start the script swaps its template references for copies made by Spawn, and the first hit then
 * works on those copies. Impact is reached by message or through a collision, and hasCollided lets
 * it run once. The projectile object itself is not destroyed here.
 */
#include "client/entry/effect_actor_projectile.h"

#include <cmath>
#include <string>

#include "client/entry/effect_actor_manager.h"
#include "model/config/effect_config.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/collision.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Vavovi {

// An order of 0 keeps the templates' own values, whereas ConfigParticle below writes 0 as well.
void EffectActorProjectile::OnStart() {
  if (Info && Info->OrderInLayer > 0) ApplyParticleOrder(GetSceneObject(), Info->OrderInLayer);
}

void ETFXProjectileScript::SetParticleScale(Engine::SceneObject& obj, Engine::Vector3 /*scale*/) {
  obj.GetTransform().SetLocalScale(InitialScale);
}

void ETFXProjectileScript::ConfigParticle(Engine::SceneObject& obj) {
  auto one = [this](Engine::SceneObject& o) {
    if (!SoundEnabled)
      if (auto* a = o.GetComponent<Engine::AudioSource>()) a->SetMute(true);
    if (auto* e = o.GetComponent<Engine::ParticleEmitter>()) e->SortingOrder = OrderInLayer;
  };
  one(obj);
  for (int i = 0; i < obj.ChildCount(); ++i) one(*obj.GetChild(i));
}

Engine::SceneObject* ETFXProjectileScript::Spawn(Engine::SceneObject& tmpl, float rotation) {
  auto& world = GetWorld();
  auto* copy = world.Instantiate(&tmpl, nullptr, false);
  if (!copy) return nullptr;
  if (!copy->ActiveSelf()) copy->SetActive(true);
  copy->GetTransform().SetPosition(GetTransform().Position());
  copy->GetTransform().SetRotation(rotation);
  // Parented only after it is placed, keeping the world placement. The scale follows, because
  // reparenting that way could otherwise change the local scale.
  copy->SetParent(&GetSceneObject(), true);
  SetParticleScale(*copy, InitialScale);
  ConfigParticle(*copy);
  return copy;
}

void ETFXProjectileScript::OnStart() {
  if (auto* tmpl = projectileParticle.Get()) {
    auto* copy = Spawn(*tmpl, GetTransform().Rotation());
    // From here the field refers to the copy, which Impact later destroys.
    projectileParticle = copy ? copy->GetRef() : Engine::Ref<Engine::SceneObject>();
  }
  if (auto* tmpl = muzzleParticle.Get()) {
    auto* copy = Spawn(*tmpl, GetTransform().Rotation());
    muzzleParticle = copy ? copy->GetRef() : Engine::Ref<Engine::SceneObject>();
    if (copy) GetWorld().Destroy(copy, 1.5f);
  }
}

bool ETFXProjectileScript::OnMessage(std::string_view name, const std::any& arg) {
  if (name == "Impact") {
    Impact();
    return true;
  }
  if (name == "OnCollisionEnter") {
    // Checked before the target is touched, so a later collision destroys nothing, yet the message
    // still counts as handled.
    if (hasCollided) return true;
    // A payload of another type gives null; no target is destroyed, but the impact still happens.
    if (const auto* c = std::any_cast<Engine::Collision>(&arg))
      if (auto* other = c->Other.Get(); other && other->CompareTag("Destructible")) GetWorld().Destroy(other);
    Impact();
    return true;
  }
  return false;
}

void ETFXProjectileScript::Impact() {
  if (hasCollided) return;
  hasCollided = true;
  auto& world = GetWorld();
  auto& self = GetSceneObject();
  if (auto* tmpl = impactParticle.Get()) {
    // Up (+y) turned onto the normal; a zero normal leaves it unturned.
    float angle = 0;
    // A normal of (1, 0) gives 0 - 90 = -90 degrees, and (0, 1) gives 90 - 90 = 0.
    if (impactNormal.x != 0 || impactNormal.y != 0)
      angle = static_cast<float>(std::atan2(impactNormal.y, impactNormal.x) * 180.0 / 3.14159265358979323846) - 90;
    auto* copy = Spawn(*tmpl, angle);
    impactParticle = copy ? copy->GetRef() : Engine::Ref<Engine::SceneObject>();
  }
  auto* flying = projectileParticle.Get();
  if (flying)
    for (const auto& trail : trailParticles)
      if (auto* t = trail.Get())
        if (auto* found = self.Find(flying->Name() + "/" + t->Name())) {
          // Released before the flying particles are destroyed, or the trail would vanish with
          // them.
          found->SetParent(nullptr, true);
          world.Destroy(found, 3);
        }
  if (flying) world.Destroy(flying);
  if (auto* impact = impactParticle.Get()) world.Destroy(impact, 5);
  std::vector<Engine::ParticleEmitter*> emitters;
  self.GetComponentsInChildren(emitters);
  // Destruction is deferred, so trails under the flying particles are still found here. Those
  // released above are no longer descendants and keep their 3 s. The first emitter listed is
  // skipped whatever its name.
  for (std::size_t i = 1; i < emitters.size(); ++i) {
    auto& o = emitters[i]->GetSceneObject();
    if (o.Name().find("Trail") == std::string::npos) continue;
    o.SetParent(nullptr, true);
    world.Destroy(&o, 2);
  }
}

// hasCollided has no entry, being run state and not configuration.
const Engine::FieldTable& ETFXProjectileScript::Fields() {
  using C = ETFXProjectileScript;
  static const Engine::FieldTable table({
      // Templates by that name first, then paths.
      Engine::TemplateFirst("impactParticle", &C::impactParticle),
      Engine::TemplateFirst("projectileParticle", &C::projectileParticle),
      Engine::TemplateFirst("muzzleParticle", &C::muzzleParticle),
      // A projectile may leave no trail.
      Engine::TemplateFirst("trailParticles", &C::trailParticles).Optional(),
      Engine::Field("impactNormal", &C::impactNormal),
      Engine::Field("initialScale", &C::InitialScale),
      Engine::Field("soundEnabled", &C::SoundEnabled),
      Engine::Field("orderInLayer", &C::OrderInLayer),
  });
  return table;
}

}  // namespace Vavovi
