#pragma once
// A horizontal carousel gesture: the player drags a main object sideways
// and on release it glides to one of several snap targets. The component
// waits until the finger leaves a dead zone, locks the gesture to one
// axis, moves the main object while the lock is horizontal, and on release
// steps to a neighbour of its start target or back to it by the distance
// moved. It also classifies the released gesture (direction, swipe or
// drag) for the debug log. No scene of the client places it yet.
//
// Plain engine components; main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace VavoviScripts::GuiComponent {

enum class NowGesture : std::int32_t { None = 0, Drag = 1, Swipe = 2 };
enum class GestureDirection : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
enum class GestureP : std::int32_t { None = 0, Direction = 1, Drag = 2 };

class UIDragTargetComponent final : public Engine::ComponentBase<UIDragTargetComponent> {
public:
  std::string_view TypeName() const override { return "UIDragTargetComponent"; }
  float TargetMaxY = 0, TargetMinY = 0, TargetOffsetY = 0, TargetX = 0, TargetWidth = 0;
  bool UpOrDown = false, CanLeftRight = false, CanUpDown = false;

  float IsPageMaxY() const;

  static const Engine::FieldTable& Fields();
};

class UIDragComponent final : public Engine::ComponentBase<UIDragComponent> {
public:
  std::string_view TypeName() const override { return "UIDragComponent"; }

  Engine::Ref<Engine::SceneObject> MainObject;
  std::vector<Engine::Ref<UIDragTargetComponent>> LeftRightObject;
  Engine::Ref<UIDragTargetComponent> BeginTarget;
  float SwipeOrDrag = 0;
  float PosOffSet = 0;
  float PageMoveSpeed = 0;

  bool LeftRightLock = false;
  bool UpDownLock = false;
  float IsSwipeOrDrag = 0;
  Engine::Vector3 GestureMove{};
  Engine::Vector3 OnPos{};
  Engine::Vector3 OnMainPos{};
  Engine::Vector3 UpMainPos{};
  NowGesture IsNowGesture = NowGesture::None;
  GestureDirection IsGestureDirection = GestureDirection::None;
  GestureP IsGestureP = GestureP::None;

  float moveX() const { return OnPos.x - nowGesturePos_.x; }
  float moveY() const { return OnPos.y - nowGesturePos_.y; }

  void MoveTo(std::int32_t index);
  void MoveToLeft(std::int32_t index);
  void MoveToRight(std::int32_t index);
  void CheckDarg();
  void LeftRightDrag();
  void UpDownDrag();
  void UIMoveDrag();
  void UIMoveSwipe();
  void LeftRightSwipe();
  void GetNowGesture();
  // Kept for scenes that name them; a vertical swipe and a reset have no
  // effect on a horizontal carousel.
  void UpDownSwipe() {}
  void ResetAllPos() {}

  // The pointer in the component's own local space.
  Engine::Vector3 ThochChangePos() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  bool HorizontalLock() const { return LeftRightLock && !UpDownLock; }
  void GestureCache();
  void GetGestureMove();
  void Release();

  Engine::Vector3 nowGesturePos_{};
  std::array<Engine::Vector3, 6> gesturePosList_{};
  std::int32_t gestureSecond_ = 0;
  Engine::Ref<UIDragTargetComponent> nowTarget_;
};

}  // namespace VavoviScripts::GuiComponent
