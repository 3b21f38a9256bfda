/*
 * Throws an object off at a random speed, then damps, spins and scales it every frame until its
 * time is up and it is destroyed. The same motion runs either as an updater in an
 * FxUpdateComponent's list or as a component of its own.
 */
#include "game/view/effects/gravity_updaters.h"

#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

// Refers to the caller's own fields, so Launch writes its draws straight into them.
struct Fall {
  float& speedX;
  float& speedY;
  Engine::Vector3& rotation;
  float& time;
};

void Launch(Engine::World& world, float minForce, float maxForce, float spin, Fall f) {
  Engine::EffectRandom& r = world.Random();
  f.speedX = r.Range(minForce, maxForce);
  f.speedY = r.Range(minForce, maxForce);
  f.rotation = {0, 0, r.Range(-spin, spin)};
  // The draw gives the size and a coin flip per axis the sign: a range of 0.3 to 0.8 also yields
  // -0.8 to -0.3, but nothing in between.
  if (r.Value() < 0.5f) f.speedX = -f.speedX;
  if (r.Value() < 0.5f) f.speedY = -f.speedY;
  f.time = world.GetTime().CurrentTime();
}

}  // namespace

void GravityFxUpdater::Start(Engine::SceneObject& obj) {
  Launch(obj.GetWorld(), MinForce, MaxForce, Rotation, {_speedX, _speedY, _rotation, _time});
}

void GravityFxUpdater::Update(Engine::SceneObject& obj) {
  _scale *= ScaleRate;
  _speedX *= StopRate;
  // Gravity comes off before the damping: speed 0.5, Gravity 0.1 and StopRate 0.8 give (0.5 - 0.1)
  // * 0.8 = 0.32.
  _speedY = (_speedY - Gravity) * StopRate;
  Engine::Transform& tr = obj.GetTransform();
  const Engine::Vector3 p = tr.LocalPosition();
  tr.SetLocalPosition({p.x + _speedX, p.y + _speedY, p.z});
  tr.SetLocalRotation(tr.LocalRotation() + _rotation.z);
  tr.SetLocalScale({_scale, _scale, 1});
  Engine::World& world = obj.GetWorld();
  // Steps are per frame, but the lifetime is engine time; an age of exactly Duration still lives.
  if (world.GetTime().CurrentTime() - _time > Duration) world.Destroy(&obj);
}

void GravityFxUpdater::Stop(Engine::SceneObject&) {}

void GravityUpdater::OnStart() {
  Launch(GetWorld(), MinForce, MaxForce, Rotation, {_speedX, _speedY, _rotation, _time});
}

void GravityUpdater::OnUpdate() {
  _scale *= ScaleRate;
  _speedX *= StopRate;
  _speedY = (_speedY - Gravity) * StopRate;
  Engine::Transform& tr = GetTransform();
  const Engine::Vector3 p = tr.LocalPosition();
  tr.SetLocalPosition({p.x + _speedX, p.y + _speedY, 0});
  tr.SetLocalRotation(tr.LocalRotation() + _rotation.z);
  tr.SetLocalScale({_scale, _scale, 1});
  Engine::World& world = GetWorld();
  if (world.GetTime().CurrentTime() - _time > Duration) {
    Engine::SceneObject& obj = GetSceneObject();
    // Detached first, so that OnDestroy handlers already see no parent.
    obj.SetParent(nullptr);
    world.Destroy(&obj);
  }
}

void FxUpdateComponent::AddGravityFling(const GravityFling& fling) {
  auto updater = std::make_shared<GravityFxUpdater>();
  updater->MinForce = fling.MinForce;
  updater->MaxForce = fling.MaxForce;
  updater->Gravity = fling.Gravity;
  updater->StopRate = fling.StopRate;
  updater->ScaleRate = fling.ScaleRate;
  updater->Rotation = fling.Rotation;
  updater->Duration = fling.Duration;
  // Last, because AddUpdater calls Start, which draws from these ranges at once.
  AddUpdater(std::move(updater));
}

}  // namespace Vavovi::Game
