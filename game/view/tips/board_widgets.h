#pragma once
// Small components of the battle screen: a sprite frame animation (the
// tutorial finger and other effects), the pulse that runs along the board's
// direction chains, and the two buttons level scripts show and hide.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine

namespace Vavovi::Game {

class DudodBoard;

class AnimatedImage final : public Engine::ComponentBase<AnimatedImage> {
public:
  enum class PlayModes : std::int32_t { Stop = 0, Repeat = 1, Yoyo = 2 };

  std::string_view TypeName() const override { return "AnimatedImage"; }

  std::vector<Engine::SpritePtr> Sprites;
  // Seconds per frame. A value of 0 or less would step for ever within one
  // frame: such an image does not animate.
  float FrameTime = 1;
  PlayModes PlayMode = PlayModes::Repeat;
  bool Revert = false;
  // Passes left; negative plays for ever; 0 is finished.
  std::int32_t Loop = -1;
  bool AutoDestroy = false;

  std::int32_t Frame() const { return _frame; }
  // Clamped to the frames; shown from the next frame step.
  void SetFrame(std::int32_t frame);

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  void Step();
  void Show();

  Engine::Ref<Engine::Image> _image;
  Engine::Ref<Engine::SpriteRenderer> _renderer;
  float _time = 0;
  std::int32_t _frame = 0;
};

// Every 3 s a pulse runs through the board's direction chains one after the
// other, one cell every 0.03 s. A chain without cells stops the pulse there
// for good, as it always has.
class BoardDirectionMove final : public Engine::ComponentBase<BoardDirectionMove> {
public:
  static constexpr float MoveDuration = 0.03f;
  static constexpr float WaitDuration = 3.0f;

  std::string_view TypeName() const override { return "BoardDirectionMove"; }

  // The board; taken from the board view on the same object when unset.
  DudodBoard* Board = nullptr;

  std::int32_t LineIndex() const { return _lineIndex; }
  std::int32_t PosIndex() const { return _posIndex; }

protected:
  void OnStart() override;
  void OnDestroy() override { Board = nullptr; }
  void OnUpdate() override;

private:
  void StepChain();

  std::int32_t _lineIndex = 0;
  std::int32_t _posIndex = 0;
  float time = WaitDuration;
};

// The setting button and the magic item group that level scripts show and hide.
class BoardUIComponent final : public Engine::ComponentBase<BoardUIComponent> {
public:
  std::string_view TypeName() const override { return "BoardUIComponent"; }

  bool WindowShow = false;
  Engine::Ref<Engine::SceneObject> SettingButton;
  Engine::Ref<Engine::SceneObject> SkillGroup;
  Engine::Ref<Engine::SceneObject> HighlightMoveAera;

  void SetSettingButtonVisible(bool visible);
  void SetMagicItemGroupVisible(bool visible);

  void OnApplicationQuit() override;

  // The three references, each optional: a board without them has nothing
  // to show or hide.
  static const Engine::FieldTable& Fields();
};

}  // namespace Vavovi::Game
