#pragma once
// Scatters under gravity: pop stars (an updater of the object's
// FxUpdateComponent) and dropped tiles (a component of their own). Both move
// by so much per frame, not per second, and remove their object after
// Duration seconds of engine time; speeds and spin come from the world's
// effect random.
#include "game/view/effects/fx_updater.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class GravityFxUpdater : public IFxUpdater {
public:
  float MinForce = 0.3f;
  float MaxForce = 0.8f;
  float Gravity = 0.01f;
  float StopRate = 0.8f;
  float ScaleRate = 0.97f;
  float Rotation = 5;
  float Duration = 2;

  void Start(Engine::SceneObject& obj) override;
  void Update(Engine::SceneObject& obj) override;
  void Stop(Engine::SceneObject& obj) override;

  float SpeedX() const { return _speedX; }
  float SpeedY() const { return _speedY; }

private:
  float _speedX = 0, _speedY = 0;
  Engine::Vector3 _rotation;
  float _scale = 1;
  float _time = 0;
};

class GravityUpdater : public Engine::ComponentBase<GravityUpdater> {
public:
  std::string_view TypeName() const override { return "GravityUpdater"; }

  float MinForce = 0.3f;
  float MaxForce = 0.8f;
  float Gravity = 0.01f;
  float StopRate = 0.8f;
  float ScaleRate = 0.95f;
  float Rotation = 5;
  float Duration = 2;

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  float _speedX = 0, _speedY = 0;
  Engine::Vector3 _rotation;
  float _scale = 1;
  float _time = 0;
};

}  // namespace Vavovi::Game
