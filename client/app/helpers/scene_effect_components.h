#pragma once
// Small self-running behaviours that scene templates put on objects, or
// code adds: follow an object, copy a template at intervals, spin, shrink
// away, emit expanding rings, shake without end, shake once on request.
// Settings are public fields (scene descriptions set them by the camelCase
// of their names); "at creation" below is the engine's start of the
// component. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Vavovi {

// Every late update (after the frame's tweens have moved things), puts its
// object at the target's world position plus Offset; without a live
// target nothing moves.
class PositionConstrainBehaviour : public Engine::ComponentBase<PositionConstrainBehaviour> {
public:
  std::string_view TypeName() const override { return "PositionConstrainBehaviour"; }
  Engine::Ref<Engine::SceneObject> Target;
  Engine::Vector3 Offset{0, 0, 0};

  static const Engine::FieldTable& Fields();

protected:
  void OnLateUpdate() override;
};

// Copies CreateType under its object: once at creation, then each time more
// than Duration seconds of engine time (scaled, from the application's
// start) have passed since the last copy, Count more times (0: without
// end). When destroyed it detaches every child, whoever put it there, and
// destroys it.
class RepeatCreateComponent : public Engine::ComponentBase<RepeatCreateComponent> {
public:
  std::string_view TypeName() const override { return "RepeatCreateComponent"; }
  Engine::Ref<Engine::SceneObject> CreateType;
  float Duration = 0.3f;
  std::int32_t Count = 0;
  float OffsetX = 0, OffsetY = 0, OffsetZ = 0;

  // One copy now, at the local offset; null without a template.
  Engine::SceneObject* CreateNew();

  static const Engine::FieldTable& Fields();

protected:
  // The clock and count are the original's run: a copy starts its own.
  void RemapReferences(const Engine::CloneMap&) override {
    lastCreateTime_ = 0;
    created_ = 0;
  }
  void OnStart() override { CreateNew(); }
  void OnUpdate() override;
  void OnDestroy() override;

private:
  double lastCreateTime_ = 0;
  std::int32_t created_ = 0;  // timed copies, counted only when Count is not 0
};

// One full turn of -360 degrees about z per Duration seconds, linear,
// restarting 100000 times; its transform's tweens stop when it goes.
class RotatorComponent : public Engine::ComponentBase<RotatorComponent> {
public:
  std::string_view TypeName() const override { return "RotatorComponent"; }
  float Duration = 2;
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;
};

// Fades its sprite in (only for an AlphaUpDuration above 0) while it
// shrinks to nothing over Duration seconds, linear; then it moves itself to
// the scene root, keeping its world placement, and destroys its object.
class ScaleDownDestroyComponent : public Engine::ComponentBase<ScaleDownDestroyComponent> {
public:
  std::string_view TypeName() const override { return "ScaleDownDestroyComponent"; }
  static constexpr Engine::Color Transparent{1, 1, 1, 0};
  float AlphaUpDuration = 0.2f;
  float Duration = 0.5f;
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

// A ring every TimeSpan seconds of scaled time, the first one TimeSpan
// after creation: a new sprite object under this one that grows from
// ScaleFrom to ScaleTo over Duration (linear) and fades out over the second
// half of it, then is destroyed. The rings stop with the component.
class ScaleUpComponent : public Engine::ComponentBase<ScaleUpComponent> {
public:
  std::string_view TypeName() const override { return "ScaleUpComponent"; }
  Engine::SpritePtr sprite;
  std::shared_ptr<Engine::Material> material;
  Engine::Color color = Engine::Color::White();
  std::int32_t Count = 3;  // not read
  float TimeSpan = 0.3f;
  float Duration = 0.5f;
  float ScaleFrom = 0;
  float ScaleTo = 1;

  // One ring now.
  Engine::SceneObject* Create();

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  double nextRingTime_ = 0;
};

// Shakes without end around the local position it had at creation: each
// step moves to a random offset of up to Strengh on x and y (z stays) and
// tilts to a random angle of up to Rotate degrees, both over Vibrator
// seconds; the next step starts when the tilt completes. Offsets and angles
// are drawn with both ends included from the effects' random source. Its
// transform's tweens stop when it goes.
class ShakeComponent : public Engine::ComponentBase<ShakeComponent> {
public:
  std::string_view TypeName() const override { return "ShakeComponent"; }
  float Strengh = 0.05f;
  float Rotate = 5;
  float Vibrator = 0.03f;

  // One step with these values, chaining the next one.
  void ShakeEffect(float strengh, float rotate, float vibrator);
  Engine::Vector3 Origin() const { return origin_; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  Engine::Vector3 origin_{};
};

// One position shake on request, always from the remembered origin, so
// repeated shakes never make the object drift.
class SmallShakeComponent : public Engine::ComponentBase<SmallShakeComponent> {
public:
  std::string_view TypeName() const override { return "SmallShakeComponent"; }
  float Duration = 2;
  float Strengh = 1;
  std::int32_t Vibrato = 10;
  float Randomness = 90;

  // Remembers the current local position, the first time only.
  void MarkOrigin();
  // Stops the transform's tweens, goes back to the origin and starts a
  // fading position shake.
  void Shake();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override { MarkOrigin(); }
  // A copy remembers its own origin.
  void RemapReferences(const Engine::CloneMap&) override { originMarked_ = false; }

private:
  bool originMarked_ = false;
  Engine::Vector3 origin_{};
};

}  // namespace Vavovi
