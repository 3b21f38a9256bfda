#pragma once
// The tutorial fingers' gestures: a press, drag and release from one point
// to another, or a tap on each of several points in turn, looping until the
// finger object goes. Each step runs from the previous one's tween
// completion, which names the behaviour by handle.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class AnimatedImage;

class TutorialDragBehaviour final : public Engine::ComponentBase<TutorialDragBehaviour> {
public:
  std::string_view TypeName() const override { return "TutorialDragBehaviour"; }

  // One cycle: press `clickDuration`, drag `moveDuration`, release
  // `clickDuration`, fade out and in `moveDuration` each.
  void Show(Engine::Vector3 posFrom, Engine::Vector3 posTo, float clickDuration, float moveDuration);

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void Press();
  void TakeAnimation();

  Engine::Ref<AnimatedImage> _ani;
  Engine::Vector3 _posFrom;
  Engine::Vector3 _posTo;
  float _clickDuration = 0;
  float _moveDuration = 0;
};

class TutorialMultipleClickBehaviour final : public Engine::ComponentBase<TutorialMultipleClickBehaviour> {
public:
  std::string_view TypeName() const override { return "TutorialMultipleClickBehaviour"; }

  // A tap of `clickDuration` on each position in turn, `moveDuration`
  // between them; nothing without positions.
  void Show(const std::vector<Engine::Vector3>& positions, float clickDuration, float moveDuration);
  void NextIndex();
  std::int32_t Index() const { return _index; }

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void Tap();
  void TakeAnimation();

  std::vector<Engine::Vector3> _positions;
  Engine::Ref<AnimatedImage> _ani;
  std::int32_t _index = 0;
  float _clickDuration = 0;
  float _moveDuration = 0;
};

}  // namespace Vavovi::Game
