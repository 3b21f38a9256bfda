#pragma once
// The finger scrolls of the level screens. LevelScreenDragComponent sits on
// the island map's content: each rendered frame it reads the pointer and
// turns a press that moves vertically into a scroll of its page, with
// coasting after release, and lays an input blocker over the map while the
// scroll runs so that it taps no island. LevelScreenDragPageComponent is a
// scrolling page (an island map page, the level list): it follows the
// finger between its bounds, coasts, and lets its owner set and read its
// vertical position. MainLevelScreenDragComponent only samples the pointer
// and stops its own tweens at a press; it moves nothing.
//
// They work only while the level sub-page shows, input is on, and no
// pop-up or finger tip is open. Unlike the main strip, a press pauses a
// page's coasting without ending it. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Vavovi {
class WindowManagerComponent;
class FingerTipsComponent;
}  // namespace Vavovi

namespace VavoviScripts::GuiComponent {

class LevelScreenDragPageComponent final : public Engine::ComponentBase<LevelScreenDragPageComponent> {
public:
  std::string_view TypeName() const override { return "LevelScreenDragPageComponent"; }
  LevelScreenDragPageComponent() = default;
  // A clone starts from a fresh page given the declared fields: it takes
  // its own initial position.
  LevelScreenDragPageComponent(const LevelScreenDragPageComponent&) = delete;

  bool CanMove = true;
  // With UpDirection the finger and coasting hold y between MaxY (below)
  // and the initial y (above); without, between the initial y (below) and
  // MinY (above).
  bool UpDirection = true;
  float MaxY = 100;
  float MinY = 100;

  void PageMouseDown();
  void PageMoveUpate();
  // One frame of coasting.
  void PageUpdate();
  void SetSpeed(float speed, float speedReduce);
  void ResetPosition();
  void SetPosition(Engine::Vector3 pos);
  // y raised to the initial y, then lowered to MaxY, whatever UpDirection.
  void SetYPosition(float y);
  float GetYPosition() const;

  float Speed() const { return _speed; }

  static const Engine::FieldTable& Fields();

protected:
  // The initial position is the scene's: taken when the page first becomes
  // active, before anything started that frame (a map opened on its ship)
  // has scrolled it.
  void OnCreate() override;
  void OnStart() override;

private:
  Engine::Vector3 Initial();
  std::optional<Engine::Vector3> _initialObjectPos;
  Engine::Vector3 _mouseDownSpacePos{};
  Engine::Vector3 _mouseDownObjectPos{};
  float _speed = 0;
  float _speedReduce = 0;
};

class LevelScreenDragComponent final : public Engine::ComponentBase<LevelScreenDragComponent> {
public:
  std::string_view TypeName() const override { return "LevelScreenDragComponent"; }
  LevelScreenDragComponent() = default;
  // A clone starts from a fresh drag given the declared fields: no blocker
  // laid, no services found yet.
  LevelScreenDragComponent(const LevelScreenDragComponent&) = delete;

  static constexpr std::int32_t State_Idle = 0;
  static constexpr std::int32_t State_MouseDown = 1;
  static constexpr std::int32_t State_DragHori = 2;
  static constexpr std::int32_t State_DragVert = 3;

  // Read from the scene; the horizontal drag they belong to is never
  // entered in this client.
  std::int32_t StartDragHoriThreshold = 10;
  std::int32_t StartDragVertThreshold = 5;
  float PageWidth = 300;
  std::int32_t StartPage = 0;
  float PageMoveDuration = 0.5f;
  float PageSlideSpeedThreshold = 10;
  float VerticalSpeedMax = 10;
  float VerticalSpeedReduce = 0.9f;
  std::vector<Engine::Ref<LevelScreenDragPageComponent>> Pages;
  Engine::Ref<Engine::SceneObject> MainHideButton;
  Engine::Ref<Engine::SceneObject> AddHide;

  std::int32_t CurrentState() const { return _state; }
  bool BlockerLaid() const { return _setHideLock != 0; }
  Engine::Vector3 GetAverageSpeed() const;
  void LockLevelMapMove();
  void UnlockLevelMapMove();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  LevelScreenDragPageComponent* CurrentPage() const;
  Engine::Vector3 PointerInParentSpace() const;

  Engine::Vector3 _initialObjectPos{};
  Engine::Vector3 _mouseDownScreenPos{};
  Engine::Vector3 _mouseDownSpacePos{};
  Engine::Vector3 _mouseDownObjectPos{};
  Engine::Vector3 _lastMouseSpacePos{};
  Engine::Vector3 _mouseSpeed{};
  std::array<Engine::Vector3, 3> _speedAry{};
  std::int32_t _speedIndex = 0;
  std::int32_t _state = State_Idle;
  std::int32_t _pageIndex = 0;
  std::int32_t _setHideLock = 0;
  Engine::Ref<Vavovi::WindowManagerComponent> _windowManager;
  Engine::Ref<Vavovi::FingerTipsComponent> _fingerTips;
};

class MainLevelScreenDragComponent final : public Engine::ComponentBase<MainLevelScreenDragComponent> {
public:
  std::string_view TypeName() const override { return "MainLevelScreenDragComponent"; }
  MainLevelScreenDragComponent() = default;
  // A clone starts from a fresh drag given the declared fields.
  MainLevelScreenDragComponent(const MainLevelScreenDragComponent&) = delete;

  static constexpr std::int32_t State_Idle = 0;
  static constexpr std::int32_t State_MouseDown = 1;
  static constexpr std::int32_t State_Horizontal = 2;
  static constexpr std::int32_t State_Vertical = 3;

  std::int32_t HresholdX = 10;  // read from the scene, used by no state
  std::int32_t HresholdY = 5;

  std::int32_t CurrentState() const { return _state; }
  std::size_t RingSize() const { return _speedAry.size(); }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  Engine::Vector2 PointerInParentSpace() const;
  Engine::Vector2 _initialObjectPos{};
  Engine::Vector2 _mouseDownPos{};
  Engine::Vector2 _lastMouseSpacePos{};
  Engine::Vector2 _mouseSpeed{};
  std::vector<Engine::Vector2> _speedAry;
  std::int32_t _speedIndex = 0;
  std::int32_t _state = State_Idle;
  Engine::Ref<Vavovi::WindowManagerComponent> _windowManager;
  Engine::Ref<Vavovi::FingerTipsComponent> _fingerTips;
};

}  // namespace VavoviScripts::GuiComponent
