/*
 * Scrolls pages vertically from pointer movement measured in parent space.
 * LevelScreenDragComponent goes from Idle to MouseDown to DragVert and drives its current page:
 * PageMouseDown once to store the anchors, PageMoveUpate on each drag frame, which relies on those
 * anchors, then SetSpeed at release. Back in Idle, PageUpdate spends that speed. Finger moves and
 * coasting both end in SetPosition, which holds the bounds. A blocked frame is skipped whole in
 * both drag components, so their state waits unchanged.
 */
#include "client/ui/pages/level_screen_drag.h"

#include <algorithm>
#include <cmath>

#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/finger_tips_component.h"
#include "client/ui/pages/page_strip_fields.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/fields.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Engine::Vector2;
using Engine::Vector3;

// A screen point in the local space of `space` (the world when null),
// through the main camera, its depth dropped unless kept; the zero vector
// without a camera.
Vector3 LevelDragScreenToSpace(Engine::World& world, Vector2 screen, const Engine::Transform* space,
                               bool keepDepth = false) {
  const Engine::Camera* camera = world.MainCamera();
  if (!camera) return {};
  Vector3 p = camera->ScreenToWorldPoint(Vector3{screen.x, screen.y, 0});
  // Dropped in world space, before the inverse transform, so the result can still have a depth
  // when `space` is moved or turned in z.
  if (!keepDepth) p.z = 0;
  return space ? space->InverseTransformPoint(p) : p;
}

float LevelDragAbs(float v) { return v < 0 ? -v : v; }

// The four conditions under which the level drags sit a frame out.
bool LevelDragBlocked(const Engine::Ref<Vavovi::WindowManagerComponent>& windows,
                      const Engine::Ref<Vavovi::FingerTipsComponent>& tips) {
  // A service that was not found blocks nothing; the two switches below still apply.
  if (const auto* manager = windows.Get(); manager && manager->IsAnyWindowPopped()) return true;
  if (const auto* t = tips.Get(); t && t->IsOpen()) return true;
  auto& z = Vavovi::Zozad::Get();
  return !z.GuiInputEnabled.Value() || !z.SubPageShowing.Value();
}

// Called from the drags' OnStart. A service that is missing at that moment leaves its ref as it
// was.
void LevelDragFindServices(Engine::Ref<Vavovi::WindowManagerComponent>& windows,
                           Engine::Ref<Vavovi::FingerTipsComponent>& tips) {
  if (auto manager = Vessa::Rez::RezBehaviour::Get<Vavovi::WindowManagerComponent>())
    windows = manager->GetRefAs<Vavovi::WindowManagerComponent>();
  if (auto t = Vessa::Rez::RezBehaviour::Get<Vavovi::FingerTipsComponent>())
    tips = t->GetRefAs<Vavovi::FingerTipsComponent>();
}

}  // namespace

// ---- LevelScreenDragPageComponent -------------------------------------------

const Engine::FieldTable& LevelScreenDragPageComponent::Fields() {
  using C = LevelScreenDragPageComponent;
  static const Engine::FieldTable table({
      Engine::Field("CanMove", &C::CanMove),
      Engine::Field("UpDirection", &C::UpDirection),
      Engine::Field("MaxY", &C::MaxY),
      Engine::Field("MinY", &C::MinY),
  });
  return table;
}

// Called for its side effect: the first call stores the scene position.
void LevelScreenDragPageComponent::OnCreate() { static_cast<void>(Initial()); }

// Changes nothing when OnCreate has already stored the position.
void LevelScreenDragPageComponent::OnStart() { static_cast<void>(Initial()); }

// The first call takes the position and later calls return that same one. It serves as a scroll
// bound and as the reset target, so it must be taken before anything moves the page.
Vector3 LevelScreenDragPageComponent::Initial() {
  if (!_initialObjectPos) _initialObjectPos = GetTransform().LocalPosition();
  return *_initialObjectPos;
}

// Both anchors are in the parent's space, so a pointer difference can be added straight to the
// local position.
void LevelScreenDragPageComponent::PageMouseDown() {
  _mouseDownSpacePos = LevelDragScreenToSpace(GetWorld(), GetWorld().GetInput().PointerPosition(), GetTransform().Parent());
  _mouseDownObjectPos = GetTransform().LocalPosition();
}

// Works from the anchors, not from the last position. A finger that goes 50 past a bound must
// therefore come back 50 before the page leaves that bound. x and z stay as they were at the
// anchor.
void LevelScreenDragPageComponent::PageMoveUpate() {
  const Vector3 p = LevelDragScreenToSpace(GetWorld(), GetWorld().GetInput().PointerPosition(), GetTransform().Parent());
  SetPosition({_mouseDownObjectPos.x, _mouseDownObjectPos.y + (p.y - _mouseDownSpacePos.y), _mouseDownObjectPos.z});
}

// Moves first and reduces afterwards, so speed 10 with reduction 0.9 gives steps of 10, 9 and 8.1.
// Speed is in units per call and is not scaled by frame time.
void LevelScreenDragPageComponent::PageUpdate() {
  if (_speed == 0) return;
  Vector3 p = GetTransform().LocalPosition();
  p.y += _speed;
  SetPosition(p);
  _speed *= _speedReduce;
  // Multiplying alone would leave ever smaller steps. From 10 at 0.9 the speed falls below this
  // limit after 88 calls.
  if (std::abs(static_cast<double>(_speed)) < 0.001) _speed = 0;
}

// The speed keeps its sign, which is the direction; the reduction loses it. A reduction of 1 or
// more would never let the page come to rest, so callers must pass less.
void LevelScreenDragPageComponent::SetSpeed(float speed, float speedReduce) {
  _speed = speed;
  _speedReduce = LevelDragAbs(speedReduce);
}

// Goes straight to the initial position without the bounds, and ends coasting so that the next
// Idle frame does not move the page off again.
void LevelScreenDragPageComponent::ResetPosition() {
  GetTransform().SetLocalPosition(Initial());
  _speed = 0;
}

void LevelScreenDragPageComponent::SetPosition(Vector3 pos) {
  // The initial y is applied last in both branches, so it wins when the bounds cross. With
  // UpDirection, initial y 0 and MaxY -800, a y of -900 becomes -800 and 100 becomes 0.
  const float initialY = Initial().y;
  if (UpDirection) {
    if (pos.y < MaxY) pos.y = MaxY;
    if (pos.y > initialY) pos.y = initialY;
  } else {
    if (pos.y > MinY) pos.y = MinY;
    if (pos.y < initialY) pos.y = initialY;
  }
  GetTransform().SetLocalPosition(pos);
}

// Also puts x and z back to their initial values, and leaves the coasting speed as it is. With
// initial y 0 and MaxY 1200, 5000 becomes 1200 and -10 becomes 0.
void LevelScreenDragPageComponent::SetYPosition(float y) {
  const Vector3 initial = Initial();
  if (y < initial.y) y = initial.y;
  if (y > MaxY) y = MaxY;
  GetTransform().SetLocalPosition({initial.x, y, initial.z});
}

float LevelScreenDragPageComponent::GetYPosition() const { return GetTransform().LocalPosition().y; }

// ---- LevelScreenDragComponent -----------------------------------------------

const Engine::FieldTable& LevelScreenDragComponent::Fields() {
  using C = LevelScreenDragComponent;
  static const Engine::FieldTable table(PageStripFields<C>({
      Engine::Field("Pages", &C::Pages).Required(),
  }));
  return table;
}

void LevelScreenDragComponent::OnStart() {
  _initialObjectPos = GetTransform().LocalPosition();
  _state = State_Idle;
  // Taken here so that the first speed sample is not measured from the zero vector.
  _lastMouseSpacePos = PointerInParentSpace();
  _pageIndex = StartPage;
  // Kept below 1 so that coasting dies out: 1.5 becomes 0.99, and -0.2 becomes 0, which stops the
  // page after one step.
  VerticalSpeedReduce = std::clamp(VerticalSpeedReduce, 0.0f, 0.99f);
  LevelDragFindServices(_windowManager, _fingerTips);
}

// Null for an index outside Pages or for an empty ref. OnUpdate then still follows the press, but
// no scroll begins.
LevelScreenDragPageComponent* LevelScreenDragComponent::CurrentPage() const {
  if (_pageIndex < 0 || _pageIndex >= static_cast<std::int32_t>(Pages.size())) return nullptr;
  return Pages[static_cast<std::size_t>(_pageIndex)].Get();
}

Vector3 LevelScreenDragComponent::PointerInParentSpace() const {
  return LevelDragScreenToSpace(GetWorld(), GetWorld().GetInput().PointerPosition(), GetTransform().Parent());
}

void LevelScreenDragComponent::OnUpdate() {
  if (LevelDragBlocked(_windowManager, _fingerTips)) return;
  const Vector3 p = PointerInParentSpace();
  _mouseSpeed = p - _lastMouseSpacePos;
  _lastMouseSpacePos = p;
  // Sampled in every state, so at release the ring already holds the last three frames, the
  // release frame included.
  _speedAry[static_cast<std::size_t>(_speedIndex)] = _mouseSpeed;
  _speedIndex = (_speedIndex + 1) % static_cast<std::int32_t>(_speedAry.size());
  auto& input = GetWorld().GetInput();
  auto* page = CurrentPage();
  const bool movable = page && page->CanMove;
  switch (_state) {
    case State_Idle:
      // Runs before the press is looked at. The blocker thus outlives the release frame and goes
      // on the next Idle frame.
      UnlockLevelMapMove();
      // Also before the press check, so the frame of a press still coasts once.
      if (movable) page->PageUpdate();
      if (input.PointerDown()) {
        // Ends tweens on this object's own transform so that they do not move it during the press.
        GetWorld().Tweens().Kill(&GetTransform());
        _mouseDownScreenPos = Vector3(input.PointerPosition());
        _state = State_MouseDown;
      }
      break;
    case State_MouseDown:
      if (!input.PointerHeld()) {
        // A tap: the page's coasting, paused while the finger was down,
        // goes on.
        _state = State_Idle;
        break;
      }
      // Measured in screen pixels and strictly greater: with a threshold of 5, a move of 5 waits
      // and 6 starts the scroll. Sideways movement does not count.
      if (LevelDragAbs(input.PointerPosition().y - _mouseDownScreenPos.y) > static_cast<float>(StartDragVertThreshold) &&
          movable) {
        // The anchors are taken now, not at the press, so the page does not jump by the distance
        // already covered. A finger that starts the scroll 25 in and ends 100 in moves the page by
        // 75.
        page->PageMouseDown();
        _mouseDownSpacePos = PointerInParentSpace();
        _mouseDownObjectPos = GetTransform().LocalPosition();
        _state = State_DragVert;
        LockLevelMapMove();
      }
      break;
    case State_DragVert:
      // Comes before the release check, so the finger's last movement still counts.
      if (movable) page->PageMoveUpate();
      if (input.PointerHeld()) break;
      if (movable)
        page->SetSpeed(std::clamp(GetAverageSpeed().y, -VerticalSpeedMax, VerticalSpeedMax), VerticalSpeedReduce);
      _state = State_Idle;
      break;
    default:
      // The horizontal drag has no step here: nothing leads into it.
      break;
  }
}

// Divides by the full ring size, so slots not yet filled count as zero and lower the average.
Vector3 LevelScreenDragComponent::GetAverageSpeed() const {
  Vector3 sum{};
  for (const auto& v : _speedAry) sum = sum + v;
  const auto n = static_cast<float>(_speedAry.size());
  return {sum.x / n, sum.y / n, sum.z / n};
}

void LevelScreenDragComponent::LockLevelMapMove() {
  if (_setHideLock != 0) return;
  if (auto* blocker = MainHideButton.Get()) {
    if (auto* made = GetWorld().Instantiate(blocker, GetSceneObject().Parent())) {
      made->SetActive(true);
      // Anchors at the parent's corners with no size offset stretch the copy over the whole
      // parent, whatever size the template had.
      if (auto* rect = dynamic_cast<Engine::RectTransform*>(&made->GetTransform())) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
      }
      AddHide = made->GetRef();
    }
  }
  // Set even when no copy was made, so that a later call returns early until the unlock.
  _setHideLock = 1;
}

// Called on every Idle frame, so it returns at once when nothing is locked. The ref may already be
// empty if the copy went some other way.
void LevelScreenDragComponent::UnlockLevelMapMove() {
  if (_setHideLock == 0) return;
  if (auto* hide = AddHide.Get()) GetWorld().Destroy(hide);
  AddHide = {};
  _setHideLock = 0;
}

// ---- MainLevelScreenDragComponent -------------------------------------------

const Engine::FieldTable& MainLevelScreenDragComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("HresholdX", &MainLevelScreenDragComponent::HresholdX),
      Engine::Field("HresholdY", &MainLevelScreenDragComponent::HresholdY),
  });
  return table;
}

// Depth is kept through the transform and cut off afterwards, unlike in the paging drag.
Vector2 MainLevelScreenDragComponent::PointerInParentSpace() const {
  return LevelDragScreenToSpace(GetWorld(), GetWorld().GetInput().PointerPosition(), GetTransform().Parent(), true).XY();
}

void MainLevelScreenDragComponent::OnStart() {
  // Three samples, as the other drags keep.
  _speedAry.assign(3, Vector2{});
  _speedIndex = 0;
  _state = State_Idle;
  _lastMouseSpacePos = PointerInParentSpace();
  _initialObjectPos = GetTransform().LocalPosition().XY();
  LevelDragFindServices(_windowManager, _fingerTips);
}

void MainLevelScreenDragComponent::OnUpdate() {
  if (LevelDragBlocked(_windowManager, _fingerTips)) return;
  const Vector2 p = PointerInParentSpace();
  _mouseSpeed = p - _lastMouseSpacePos;
  _lastMouseSpacePos = p;
  // The ring is empty until OnStart fills it, and the remainder below needs a size above zero.
  if (!_speedAry.empty()) {
    _speedAry[static_cast<std::size_t>(_speedIndex)] = _mouseSpeed;
    _speedIndex = (_speedIndex + 1) % static_cast<std::int32_t>(_speedAry.size());
  }
  auto& input = GetWorld().GetInput();
  if (_state == State_Idle) {
    if (!input.PointerDown()) return;
    GetWorld().Tweens().Kill(&GetTransform());
    _mouseDownPos = GetTransform().LocalPosition().XY();
    _state = State_MouseDown;
  } else if (_state == State_MouseDown) {
    if (!input.PointerDown()) {
      _state = State_Idle;
      return;
    }
    if (LevelDragAbs(input.PointerPosition().y - _mouseDownPos.y) > static_cast<float>(HresholdY)) _state = State_Vertical;
  }
  // Horizontal and Vertical have no step: once Vertical, the component
  // stays there and only samples.
}

}  // namespace VavoviScripts::GuiComponent
