#pragma once
// The main screen's page strip. ScreenDragComponent sits on the strip that
// holds every main page side by side: each rendered frame it reads the
// pointer, tells a tap from a horizontal swipe or a vertical scroll, drags
// the strip with the finger, snaps it to a page on release, moves the
// navigation bar's marker with it and raises PageChanged once a page move
// has finished. Each page carries a ScreenDragPageComponent, which scrolls
// that page between its bounds and coasts after a flick.
//
// The strip is the mapper's IScreenDrag while it lives. Main thread only;
// the per-frame step allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/entry/main_screen_seams.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "framework/reactive/rez_event_handle.h"
#include "platform/engine/math.h"

namespace Vavovi {
class WindowManagerComponent;
class FingerTipsComponent;
}  // namespace Vavovi

namespace VavoviScripts::GuiComponent {

class Gui_NaviBarBehavior;

class ScreenDragPageComponent final
    : public Engine::ComponentBase<ScreenDragPageComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ScreenDragPageComponent"; }
  ScreenDragPageComponent() = default;
  // A clone starts from a fresh page given the declared fields: its own
  // focus event and no origin yet.
  ScreenDragPageComponent(const ScreenDragPageComponent&) = delete;

  bool CanMove = true;
  float MaxY = 200;
  Vessa::Rez::RezEventHandle<> PageFocus;

  void SetSpeed(float speed, float speedReduce);
  void PageMouseDown();
  void PageMoveUpate();
  // One frame of coasting.
  void PageUpdate();
  void ResetPosition();
  // y is raised to the initial y, then lowered to MaxY (MaxY wins when it
  // lies below the initial y).
  void SetPosition(Engine::Vector3 pos);
  // The target is held to the bounds a drag has (SetPosition's) as the
  // move begins, after the delay: a page's limit may follow its content,
  // which settles once the page shows, so a target set before that could
  // carry the page past its own foot.
  void TweenToPosition(float y, float duration, float delay, Vessa::Callback<void()> callBack);
  void OnPageFocus();

  float Speed() const { return _speed; }
  float SpeedReduce() const { return _speedReduce; }
  Engine::Vector3 InitialObjectPos() const { return _initialObjectPos; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  Engine::Vector3 _initialObjectPos{};
  // Set by the start: the strip resets the pages it hides before those
  // pages start, when there is no place to go back to yet.
  bool _originKnown = false;
  Engine::Vector3 _mouseDownSpacePos{};
  Engine::Vector3 _mouseDownObjectPos{};
  float _speed = 0;
  float _speedReduce = 0;
};

class ScreenDragComponent final : public Engine::ComponentBase<ScreenDragComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ScreenDragComponent"; }
  ScreenDragComponent() = default;
  // A clone starts from a fresh strip given the declared fields; the
  // blocker laid and the listeners are the clone's own.
  ScreenDragComponent(const ScreenDragComponent&) = delete;

  static constexpr std::int32_t State_Idle = 0;
  static constexpr std::int32_t State_MouseDown = 1;
  static constexpr std::int32_t State_DragHori = 2;
  static constexpr std::int32_t State_DragVert = 3;

  std::int32_t StartDragHoriThreshold = 10;
  std::int32_t StartDragVertThreshold = 5;
  float PageWidth = 300;
  std::int32_t StartPage = 0;
  float PageMoveDuration = 0.5f;
  float PageSlideSpeedThreshold = 10;
  float VerticalSpeedMax = 10;
  float VerticalSpeedReduce = 0.9f;
  std::vector<Engine::Ref<ScreenDragPageComponent>> Pages;
  Engine::Ref<Engine::SceneObject> MainHideButton;
  Engine::Ref<Engine::SceneObject> AddHide;
  Engine::Ref<Gui_NaviBarBehavior> Navi;
  Vessa::Rez::RezEventHandle<> PageChanged;

  std::int32_t PageIndex() const { return _pageIndex; }
  std::int32_t CurrentState() const { return _state; }
  bool PageTweening() const { return _pageTweening; }

  void MoveToPage(std::int32_t pageIndex);
  void MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()> callBack);
  void MovePageVertSpeed(float speed);
  float GetPageX(std::int32_t pageIndex) const;
  std::int32_t GetPageByXSnap(float x) const;
  Engine::Vector3 GetAverageSpeed() const;
  static float GetBarPosition(Engine::Vector3 downPos, Engine::Vector3 offset, float barWidth, std::size_t pageCount);
  void LockLevelMapMove();
  void UnlockLevelMapMove();

  // The pointer in the strip's parent space; the zero vector without a
  // main camera.
  Engine::Vector3 PointerInParentSpace() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  ScreenDragPageComponent* CurrentPage() const;
  ScreenDragPageComponent* PageAt(std::int32_t i) const;
  bool Blocked() const;
  void OnFinishTween();
  void StepIdle();
  void StepMouseDown();
  void StepDragHori();
  void StepDragVert();
  void ActivateAllPages();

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
  bool _pageTweening = false;
  std::int32_t _setHideLock = 0;
  // The screen point of the last sample, to skip mapping a pointer at rest.
  Engine::Vector2 _lastScreenPos{};
  bool _sampled = false;
  Engine::Ref<Vavovi::WindowManagerComponent> _windowManager;
  Engine::Ref<Vavovi::FingerTipsComponent> _fingerTypes;
};

}  // namespace VavoviScripts::GuiComponent
