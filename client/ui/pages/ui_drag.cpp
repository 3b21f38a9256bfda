/*
 * Drags MainObject sideways under a held pointer and, on release, slides it to one of the pages
 * listed in LeftRightObject. OnUpdate runs the gesture: a press fixes OnPos, the samples of the
 * following frames decide the axis, and from then on a horizontal lock lets the drag move the
 * object. Release works out direction and swipe amount, lets CheckDarg pick the page, then clears
 * the gesture state for the next press. UIDragTargetComponent holds the numbers a page is placed
 * by, such as its x offset and width. Page positions are measured from OnMainPos, which OnStart
 * records, so they don't depend on where a drag began.
 */
#include "client/ui/pages/ui_drag.h"

#include <cmath>
#include <string>

#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "platform/engine/canvas.h"
#include "platform/engine/fields.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Engine::Vector3;

// Doubles as the mark of an empty slot in the gesture history, so a sample lying exactly on the
// origin is taken as not yet filled.
const Vector3 kZero{};

std::string VectorText(Vector3 v) { return Vessa::Format("({0:F2}, {1:F2}, {2:F2})", {v.x, v.y, v.z}); }

const char* DirectionName(GestureDirection d) {
  switch (d) {
    case GestureDirection::Up: return "Up";
    case GestureDirection::Down: return "Down";
    case GestureDirection::Left: return "Left";
    case GestureDirection::Right: return "Right";
    default: return "None";
  }
}

const char* GestureName(NowGesture g) {
  switch (g) {
    case NowGesture::Drag: return "Drag";
    case NowGesture::Swipe: return "Swipe";
    default: return "None";
  }
}

}  // namespace

// ---- UIDragTargetComponent -----------------------------------------------------

float UIDragTargetComponent::IsPageMaxY() const {
  // The part of TargetMaxY outside the band from -TargetOffsetY to TargetOffsetY, with its sign
  // kept. With an offset of 100, 250 gives 150, -250 gives -150 and 60 gives 0.
  if (TargetMaxY > TargetOffsetY) return TargetMaxY - TargetOffsetY;
  if (TargetMaxY < -TargetOffsetY) return TargetMaxY + TargetOffsetY;
  return 0;
}

const Engine::FieldTable& UIDragTargetComponent::Fields() {
  using C = UIDragTargetComponent;
  static const Engine::FieldTable table({
      Engine::Field("TargetMaxY", &C::TargetMaxY),
      Engine::Field("TargetMinY", &C::TargetMinY),
      Engine::Field("TargetOffsetY", &C::TargetOffsetY),
      Engine::Field("TargetX", &C::TargetX),
      Engine::Field("TargetWidth", &C::TargetWidth),
      Engine::Field("UpOrDown", &C::UpOrDown),
      Engine::Field("CanLeftRight", &C::CanLeftRight),
      Engine::Field("CanUpDown", &C::CanUpDown),
  });
  return table;
}

// ---- UIDragComponent -------------------------------------------------------------

const Engine::FieldTable& UIDragComponent::Fields() {
  using C = UIDragComponent;
  static const Engine::FieldTable table({
      Engine::Field("MainObject", &C::MainObject),
      Engine::Field("LeftRightObject", &C::LeftRightObject).Required(),
      Engine::Field("BeginTarget", &C::BeginTarget),
      Engine::Field("SwipeOrDrag", &C::SwipeOrDrag),
      Engine::Field("PosOffSet", &C::PosOffSet),
      Engine::Field("PageMoveSpeed", &C::PageMoveSpeed),
  });
  return table;
}

// Page targets add their TargetX to this starting position, so MainObject has to stand at its zero
// offset when this runs.
void UIDragComponent::OnStart() {
  if (auto* main = MainObject.Get()) OnMainPos = main->GetTransform().LocalPosition();
  nowTarget_ = BeginTarget;
  gesturePosList_.fill(kZero);
}

// The pointer in this object's own local space, flattened to z 0 in the world first. The result
// therefore also changes when this object moves under a still pointer. Without a main camera it is
// the zero vector, which GestureCache reads as an empty slot.
Vector3 UIDragComponent::ThochChangePos() const {
  const auto* camera = GetWorld().MainCamera();
  if (!camera) return {};
  const Engine::Vector2 screen = GetWorld().GetInput().PointerPosition();
  Vector3 p = camera->ScreenToWorldPoint(Vector3{screen.x, screen.y, 0});
  p.z = 0;
  return GetTransform().InverseTransformPoint(p);
}

void UIDragComponent::OnUpdate() {
  auto& input = GetWorld().GetInput();
  if (input.PointerHeld()) {
    const Vector3 pointer = ThochChangePos();
    if (input.PointerDown()) {
      // A page slide may still be running from the last release; it has to stop here or it would
      // go on moving the object against the finger.
      if (auto* main = MainObject.Get()) GetWorld().Tweens().Kill(main);
      OnPos = pointer;
      IsGestureP = GestureP::Direction;
    }
    // The order matters: GetGestureMove reads the sample and the frame count that GestureCache has
    // just updated.
    GestureCache();
    GetGestureMove();
    if (IsGestureP == GestureP::Drag) {
      if (HorizontalLock()) LeftRightDrag();
    } else if (IsGestureP == GestureP::Direction &&
               (std::fabs(OnPos.x - pointer.x) > PosOffSet || std::fabs(OnPos.y - pointer.y) > PosOffSet)) {
      // The axis is chosen once per press, when either coordinate has moved by more than
      // PosOffSet. A movement of (8, -5) locks horizontally since 8 >= 5, and a tie is horizontal
      // too. Dragging starts on the next frame, as this branch only changes the state.
      LeftRightLock = std::fabs(GestureMove.x) >= std::fabs(GestureMove.y);
      UpDownLock = !LeftRightLock;
      IsGestureP = GestureP::Drag;
    }
    return;
  }
  if (input.PointerUp()) Release();
}

void UIDragComponent::Release() {
  const Vector3 pointer = ThochChangePos();
  // CheckDarg compares this position with OnMainPos, so it must be taken before the page is
  // chosen.
  if (auto* main = MainObject.Get()) UpMainPos = main->GetTransform().LocalPosition();
  if (UpDownLock && !LeftRightLock) {
    IsGestureDirection = OnPos.y > pointer.y ? GestureDirection::Down
                         : OnPos.y < pointer.y ? GestureDirection::Up
                                               : GestureDirection::None;
  } else if (LeftRightLock && !UpDownLock) {
    IsGestureDirection = OnPos.x > pointer.x ? GestureDirection::Left
                         : OnPos.x < pointer.x ? GestureDirection::Right
                                               : GestureDirection::None;
  } else {
    // Both locks are still true when the pointer never left the PosOffSet range, so a plain tap
    // ends here with no direction.
    IsGestureDirection = GestureDirection::None;
  }
  // The swipe amount is the step between the two newest samples along the locked axis, not the
  // length of the whole drag. During the first six frames both slots hold the press position, so a
  // shorter gesture measures 0.
  const Vector3 newest = gesturePosList_[0];
  const Vector3 before = gesturePosList_[1];
  if (IsGestureDirection == GestureDirection::Left || IsGestureDirection == GestureDirection::Right)
    IsSwipeOrDrag = std::fabs(newest.x - before.x);
  else if (IsGestureDirection == GestureDirection::Up || IsGestureDirection == GestureDirection::Down)
    IsSwipeOrDrag = std::fabs(newest.y - before.y);
  GetNowGesture();
  Vessa::Logs::LogDebug(Vessa::Boxed("gestureMove: " + VectorText(GestureMove) +
                                     ", isGestureDirection: " + DirectionName(IsGestureDirection) +
                                     ", isSwipeOrDrag: " + Vessa::Format("{0}", {IsSwipeOrDrag}) +
                                     ", isNowGesture: " + GestureName(IsNowGesture) +
                                     ", gestureSecond: " + std::to_string(gestureSecond_) +
                                     ", OnMainPos: " + VectorText(OnMainPos) + ", UpMainPos: " + VectorText(UpMainPos)));
  // Must come before the resets below, as must the log line, which prints the values they clear.
  CheckDarg();
  gestureSecond_ = 0;
  IsNowGesture = NowGesture::None;
  IsGestureDirection = GestureDirection::None;
  gesturePosList_.fill(kZero);
  // Both locks true means no axis has been chosen yet.
  LeftRightLock = true;
  UpDownLock = true;
}

// Keeps the last six positions, newest in slot 0. Despite its name, gestureSecond_ counts held
// frames, and it grows by one on each call.
void UIDragComponent::GestureCache() {
  const std::int32_t n = gestureSecond_;
  nowGesturePos_ = ThochChangePos();
  if (gesturePosList_[0] == kZero) gesturePosList_[0] = nowGesturePos_;
  if (n < 6) {
    // The first six frames fill the history with the press position.
    if (n > 0 && gesturePosList_[static_cast<std::size_t>(n)] == kZero)
      gesturePosList_[static_cast<std::size_t>(n)] = gesturePosList_[static_cast<std::size_t>(n - 1)];
  } else {
    // Shifts from the oldest end down, so each sample is copied before it is overwritten; the
    // oldest one drops out.
    for (std::size_t i = gesturePosList_.size() - 1; i > 0; --i) gesturePosList_[i] = gesturePosList_[i - 1];
    gesturePosList_[0] = nowGesturePos_;
  }
  gestureSecond_ = n + 1;
}

void UIDragComponent::GetGestureMove() {
  // Before six samples the oldest slot may still be empty: the movement is
  // then measured from the press (slot 0), the only sample there is.
  const Vector3 oldest = gestureSecond_ >= 6 ? gesturePosList_[5] : gesturePosList_[0];
  GestureMove = (gestureSecond_ >= 6 ? gesturePosList_[0] : nowGesturePos_) - oldest;
}

// The comparison is strict: with SwipeOrDrag at 20, an amount of 20 is still a drag and 21 is a
// swipe.
void UIDragComponent::GetNowGesture() { IsNowGesture = SwipeOrDrag < IsSwipeOrDrag ? NowGesture::Swipe : NowGesture::Drag; }

// An index outside the list, an empty entry or a missing MainObject leaves everything where it is.
void UIDragComponent::MoveTo(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(LeftRightObject.size())) return;
  const auto* target = LeftRightObject[static_cast<std::size_t>(index)].Get();
  auto* main = MainObject.Get();
  if (!target || !main) return;
  // Only x comes from the page; y is taken from this component's own transform, not from
  // MainObject's.
  const Vector3 end{OnMainPos.x + target->TargetX, GetTransform().LocalPosition().y, 0};
  Engine::Tweens::MoveLocal(main->GetTransform(), end, PageMoveSpeed);
}

// Moving the content left brings in the next higher index. On the last page it slides back to that
// same page: with three pages, index 2 stays 2.
void UIDragComponent::MoveToLeft(std::int32_t index) {
  if (index + 1 < static_cast<std::int32_t>(LeftRightObject.size())) MoveTo(index + 1);
  else MoveTo(index);
}

void UIDragComponent::MoveToRight(std::int32_t index) {
  if (index - 1 >= 0) MoveTo(index - 1);
  else MoveTo(index);
}

// Finds nowTarget_ in the list and settles on it or on a neighbour, depending on how far
// MainObject lies from its starting position. An unset nowTarget_ means no slide at all.
void UIDragComponent::CheckDarg() {
  const auto* now = nowTarget_.Get();
  if (!now) return;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(LeftRightObject.size()); ++i) {
    if (LeftRightObject[static_cast<std::size_t>(i)].Get() != now) continue;
    const float d = OnMainPos.x - UpMainPos.x;
    // More than half a page width is needed to change page. With a width of 720 and a start at x
    // 0, a release at -400 gives d = 400, over 360, and goes to i + 1; a release at -300 slides
    // back to i.
    if (std::fabs(d) > now->TargetWidth * 0.5f) {
      if (d > 0) MoveToLeft(i);
      else if (d < 0) MoveToRight(i);
    } else {
      MoveTo(i);
    }
  }
}

void UIDragComponent::LeftRightDrag() {
  auto* main = MainObject.Get();
  if (!main) return;
  auto& t = main->GetTransform();
  const Vector3 at = t.LocalPosition();
  // Adds the pointer's offset from the press point to the current position, not to the position at
  // the press. It uses the sample GestureCache stored this frame, so that has to run first.
  t.SetLocalPosition({at.x - (OnPos.x - nowGesturePos_.x), at.y, 0});
}

void UIDragComponent::UpDownDrag() {
  auto* main = MainObject.Get();
  if (!main) return;
  auto& t = main->GetTransform();
  const Vector3 at = t.LocalPosition();
  t.SetLocalPosition({at.x, at.y - (OnPos.y - nowGesturePos_.y), 0});
}

void UIDragComponent::UIMoveDrag() {
  if (HorizontalLock()) LeftRightDrag();
}

// Depends on IsNowGesture, which Release sets back to None at its end; a call after that takes the
// CheckDarg branch.
void UIDragComponent::UIMoveSwipe() {
  if (IsNowGesture == NowGesture::Swipe) {
    if (HorizontalLock()) LeftRightSwipe();
  } else {
    CheckDarg();
  }
}

void UIDragComponent::LeftRightSwipe() {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(LeftRightObject.size()); ++i) {
    if (IsGestureDirection == GestureDirection::Left) MoveToLeft(i);
    else if (IsGestureDirection == GestureDirection::Right) MoveToRight(i);
    else if (IsGestureDirection == GestureDirection::None) MoveTo(i);
  }
}

}  // namespace VavoviScripts::GuiComponent
