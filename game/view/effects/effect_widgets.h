#pragma once
// Four small components of the battle view: a floating tile's endless bob,
// a one-off triple halo, the blinking tutorial highlight and an empty
// component.
#include <string_view>

#include "game/view/tile_view/tile_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
}

namespace Vavovi::Game {

class FloatingEffect : public Engine::ComponentBase<FloatingEffect>, public IFloatingLook {
public:
  std::string_view TypeName() const override { return "FloatingEffect"; }

  float Duration = 1;
  float Offset = 0;

  // Stops, then bobs again: a rest of one Duration at the resting position,
  // then up by Offset, down, and so on.
  void StartEffect() override;
  // Kills the object's tweens and puts it back at its resting position.
  void StopEffect() override;
  void SetFloating(float offset, float duration) override {
    Offset = offset;
    Duration = duration;
  }

  Engine::Vector3 OriginPosition() const { return _originPos; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override { StopEffect(); }

private:
  void Bob();
  Engine::Vector3 _originPos;
  bool _flag = false;
};

class HaloEffect3 : public Engine::ComponentBase<HaloEffect3> {
public:
  std::string_view TypeName() const override { return "HaloEffect3"; }

  Engine::Ref<Engine::SceneObject> Halo1, Halo2, Halo3;
  Engine::Vector3 BeginScale{0, 0, 0};
  Engine::Vector3 TargetScale{3, 3, 3};
  float ScaleDuration = 0.5f;
  float SpanDuration = 0.3f;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // Grows ring `index` (1 to 3); the last one ends the effect.
  void Ring(int index);
  // Waits SpanDuration, then starts ring `next`.
  void Span(int next);
  void Finish();
};

class HighlightEfect : public Engine::ComponentBase<HighlightEfect> {
public:
  std::string_view TypeName() const override { return "HighlightEfect"; }

  Engine::Ref<Engine::Image> Img;

  void Play();
  void Stop();

  static const Engine::FieldTable& Fields();
};

class GameComponent : public Engine::ComponentBase<GameComponent> {
public:
  std::string_view TypeName() const override { return "GameComponent"; }
};

}  // namespace Vavovi::Game
