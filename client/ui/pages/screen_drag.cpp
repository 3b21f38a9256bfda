/*
 * Runs the strip as a four-state machine stepped once per rendered frame. OnUpdate samples the
 * pointer into a small ring of per-frame moves, then hands the frame to the step for the current
 * state: idle, pressed, horizontal drag or vertical drag. A horizontal drag ends in MoveToPage,
 * whose tween ends in OnFinishTween, where the other pages are hidden and PageChanged is raised; a
 * vertical drag ends by giving the current page a speed, which the idle step then spends. Both
 * drags work from anchors recorded as the drag begins, so the strip and page follow the finger
 * without summing small errors.
 */
#include "client/ui/pages/screen_drag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/finger_tips_component.h"
#include "client/ui/pages/navi_bar.h"
#include "client/ui/pages/page_strip_fields.h"
#include "framework/engine/layout_rules.h"
#include "platform/engine/fields.h"
#include "platform/engine/canvas.h"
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
using Vavovi::Zozad;

// The mapper's IScreenDrag for the strip; answers nothing once the engine
// has destroyed the strip.
class ScreenDragService final : public Vessa::RootObject, public Vavovi::IScreenDrag {
public:
  explicit ScreenDragService(ScreenDragComponent& c) : c_(c.GetRefAs<ScreenDragComponent>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&Vavovi::IScreenDrag::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"VavoviScripts.GuiComponent.ScreenDragService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()> callBack) override {
    if (auto* c = c_.Get()) c->MovePageVertTo(y, duration, delay, std::move(callBack));
  }
  void MovePageVertSpeed(float speed) override {
    if (auto* c = c_.Get()) c->MovePageVertSpeed(speed);
  }

private:
  // A handle, not a pointer: a caller may still hold the service after the strip is destroyed, and
  // each call then does nothing.
  Engine::Ref<ScreenDragComponent> c_;
};

// A point of the screen in the local space of `space` (the world when
// null), through the main camera; the zero vector without one.
Vector3 ScreenToSpace(Engine::World& world, Engine::Vector2 screen, const Engine::Transform* space) {
  const Engine::Camera* camera = world.MainCamera();
  if (!camera) return {};
  Vector3 p = camera->ScreenToWorldPoint(Vector3{screen.x, screen.y, 0});
  // Depth is dropped in world space, before the change to local space, so the camera's own z does
  // not leak into the result.
  p.z = 0;
  return space ? space->InverseTransformPoint(p) : p;
}

float Abs(float v) { return v < 0 ? -v : v; }

}  // namespace

// ---- ScreenDragPageComponent ------------------------------------------------

const Engine::FieldTable& ScreenDragPageComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("CanMove", &ScreenDragPageComponent::CanMove),
      Engine::Field("MaxY", &ScreenDragPageComponent::MaxY),
  });
  return table;
}

void ScreenDragPageComponent::OnStart() {
  RezBehaviour::OnStart();
  _initialObjectPos = GetTransform().LocalPosition();
  _originKnown = true;
}

// The factor's sign is dropped so that coasting cannot flip direction every frame: -0.5 is stored
// as 0.5. The speed is in local units per frame and is not limited here.
void ScreenDragPageComponent::SetSpeed(float speed, float speedReduce) {
  _speed = speed;
  _speedReduce = Abs(speedReduce);
}

// Records the two anchors PageMoveUpate measures from, so it has to run once before a vertical
// drag's first move.
void ScreenDragPageComponent::PageMouseDown() {
  _mouseDownSpacePos = ScreenToSpace(GetWorld(), GetWorld().GetInput().PointerPosition(), GetTransform().Parent());
  _mouseDownObjectPos = GetTransform().LocalPosition();
}

void ScreenDragPageComponent::PageMoveUpate() {
  const Vector3 p = ScreenToSpace(GetWorld(), GetWorld().GetInput().PointerPosition(), GetTransform().Parent());
  // Only y follows the pointer. With the page anchored at 40 and the pointer gone from 100 to 130,
  // y becomes 40 + 30 = 70, then SetPosition applies the bounds.
  SetPosition({_mouseDownObjectPos.x, _mouseDownObjectPos.y + (p.y - _mouseDownSpacePos.y), _mouseDownObjectPos.z});
}

void ScreenDragPageComponent::PageUpdate() {
  if (_speed == 0) return;
  Vector3 p = GetTransform().LocalPosition();
  p.y += _speed;
  SetPosition(p);
  // The move comes before the reduction, so the first frame travels the full speed: 10 at a factor
  // of 0.9 gives steps of 10, 9, 8.1. The decay alone never reaches zero, hence the cut-off below,
  // which ends that example after 88 frames.
  _speed *= _speedReduce;
  if (std::abs(static_cast<double>(_speed)) < 0.001) _speed = 0;
}

void ScreenDragPageComponent::ResetPosition() {
  // Writes the start position directly, past SetPosition, so the page returns there even if MaxY
  // lies below it.
  if (_originKnown) GetTransform().SetLocalPosition(_initialObjectPos);
  _speed = 0;
}

void ScreenDragPageComponent::SetPosition(Vector3 pos) {
  if (pos.y < _initialObjectPos.y) pos.y = _initialObjectPos.y;
  if (pos.y > MaxY) pos.y = MaxY;
  GetTransform().SetLocalPosition(pos);
}

void ScreenDragPageComponent::TweenToPosition(float y, float duration, float delay, Vessa::Callback<void()> callBack) {
  const Engine::Ref<ScreenDragPageComponent> self = GetRefAs<ScreenDragPageComponent>();
  // Runs at most once, since it moves the callback on into the tween. The page is looked up again
  // when it runs because the delay may have outlasted it; in that case the callback is not called.
  auto move = [self, y, duration, callBack = std::move(callBack)]() mutable {
    auto* me = self.Get();
    if (!me) return;
    float target = std::max(y, me->_initialObjectPos.y);
    target = std::min(target, me->MaxY);
    auto tween = Engine::Tweens::MoveLocalY(me->GetTransform(), target, duration);
    tween->SetEase(Engine::Ease::InOutQuad);
    // The tween dies with the page, so the callback never outlives it.
    if (callBack) tween->OnComplete([callBack = std::move(callBack)] { callBack(); });
  };
  if (delay <= 0) {
    move();
    return;
  }
  // The wait is the page's too: it dies with the page, and a kill of the
  // page's tweens stops it as it stopped the delayed move.
  Engine::Tweens::DelayedCall(GetWorld(), delay, std::move(move))->SetTarget(GetSceneObject().GetRef());
}

void ScreenDragPageComponent::OnPageFocus() {
  if (PageFocus.ListenerCount() > 0) PageFocus.Invoke();
}

// ---- ScreenDragComponent ----------------------------------------------------

const Engine::FieldTable& ScreenDragComponent::Fields() {
  using C = ScreenDragComponent;
  static const Engine::FieldTable table(PageStripFields<C>({
      // A position whose object carries no page stays in the list, empty:
      // the positions are the strip's, and every step skips a missing page.
      Engine::Places("Pages", &C::Pages).Required(),
      Engine::Field("Navi", &C::Navi),
  }));
  return table;
}

void ScreenDragComponent::OnStart() {
  RezBehaviour::OnStart();
  _initialObjectPos = GetTransform().LocalPosition();
  // MoveToPage takes its y and z from this anchor, and it can be called before any drag has set
  // one.
  _mouseDownObjectPos = _initialObjectPos;
  _state = State_Idle;
  // Seeds the sampler, so the first frame's speed is measured from the real pointer and not from
  // the origin.
  _lastMouseSpacePos = PointerInParentSpace();
  _pageIndex = StartPage;
  // Below 1 a coasting page must slow down and reach PageUpdate's cut-off; at 1 or more it would
  // never stop by itself.
  VerticalSpeedReduce = std::clamp(VerticalSpeedReduce, 0.0f, 0.99f);
  if (auto manager = Get<Vavovi::WindowManagerComponent>()) _windowManager = manager->GetRefAs<Vavovi::WindowManagerComponent>();
  if (auto tips = Get<Vavovi::FingerTipsComponent>()) _fingerTypes = tips->GetRefAs<Vavovi::FingerTipsComponent>();
  // Hides every page but the start page, whose active state is left as the scene has it.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(Pages.size()); ++i) {
    if (i == _pageIndex) continue;
    auto* page = PageAt(i);
    if (!page) continue;
    if (page->CanMove) page->ResetPosition();
    page->GetSceneObject().SetActive(false);
  }
  Provide<Vavovi::IScreenDrag>(std::make_shared<ScreenDragService>(*this));
  const Engine::Ref<ScreenDragComponent> self = GetRefAs<ScreenDragComponent>();
  Listeners += Zozad::Get().GuiTweenToPage.AddActionListener(
      Vessa::Callback<void(const std::int32_t&)>([self](const std::int32_t& page) {
        if (auto* me = self.Get()) me->MoveToPage(page);
      }));
}

// Null stands both for an index outside the list and for a position with no live page, so callers
// need a single check.
ScreenDragPageComponent* ScreenDragComponent::PageAt(std::int32_t i) const {
  if (i < 0 || i >= static_cast<std::int32_t>(Pages.size())) return nullptr;
  return Pages[static_cast<std::size_t>(i)].Get();
}

ScreenDragPageComponent* ScreenDragComponent::CurrentPage() const { return PageAt(_pageIndex); }

Engine::Vector3 ScreenDragComponent::PointerInParentSpace() const {
  return ScreenToSpace(GetWorld(), GetWorld().GetInput().PointerPosition(), GetTransform().Parent());
}

bool ScreenDragComponent::Blocked() const {
  // The window manager and the finger tips are optional: one that was absent at the start, or has
  // since gone, blocks nothing.
  if (const auto* manager = _windowManager.Get(); manager && manager->IsAnyWindowPopped()) return true;
  if (const auto* tips = _fingerTypes.Get(); tips && tips->IsOpen()) return true;
  auto& z = Zozad::Get();
  return !z.GuiInputEnabled.Value() || !z.GuiScreenDragEnabled.Value() || z.SubPageShowing.Value();
}

void ScreenDragComponent::OnUpdate() {
  // A blocked frame takes no sample and runs no step, so the state, the ring and any coasting stay
  // frozen until the block lifts.
  if (Blocked()) return;
  // With no finger down and the pointer where it was, the sample is the
  // last one again (a speed of zero) and the camera mapping is skipped:
  // it rebuilds the canvas chain's matrices and was most of a frame at
  // rest. A finger's frames, its press and its release are always mapped.
  auto& input = GetWorld().GetInput();
  const Engine::Vector2 screen = input.PointerPosition();
  const bool still = _sampled && !input.PointerHeld() && !input.PointerDown() && !input.PointerUp() &&
                     screen.x == _lastScreenPos.x && screen.y == _lastScreenPos.y;
  const Vector3 p = still ? _lastMouseSpacePos : PointerInParentSpace();
  _lastScreenPos = screen;
  _sampled = true;
  // A displacement per sampled frame, not per second; the flick threshold and the coasting speed
  // use the same unit.
  _mouseSpeed = p - _lastMouseSpacePos;
  _lastMouseSpacePos = p;
  // Stored before the state's step runs, so the frame that releases the finger already counts in
  // the average. The index cycles 0, 1, 2, 0, overwriting the oldest sample.
  _speedAry[static_cast<std::size_t>(_speedIndex)] = _mouseSpeed;
  _speedIndex = (_speedIndex + 1) % static_cast<std::int32_t>(_speedAry.size());
  switch (_state) {
    case State_Idle: StepIdle(); break;
    case State_MouseDown: StepMouseDown(); break;
    case State_DragHori: StepDragHori(); break;
    case State_DragVert: StepDragVert(); break;
    default: break;
  }
}

void ScreenDragComponent::StepIdle() {
  // The blocker laid by a drag is removed here, on the first unblocked idle frame after the
  // release, and not during the release itself.
  UnlockLevelMapMove();
  if (auto* page = CurrentPage(); page && page->CanMove) page->PageUpdate();
  auto& input = GetWorld().GetInput();
  if (!input.PointerDown()) return;
  // Killed, not completed: the interrupted move raises no PageChanged and
  // leaves _pageTweening set, so the touch takes the strip at once.
  GetWorld().Tweens().Kill(&GetTransform());
  _mouseDownScreenPos = Vector3(input.PointerPosition());
  _state = State_MouseDown;
}

void ScreenDragComponent::StepMouseDown() {
  auto& input = GetWorld().GetInput();
  // A release before a threshold is crossed leaves the press a tap, with no drag begun.
  if (!input.PointerHeld()) {
    _state = State_Idle;
    return;
  }
  auto* page = CurrentPage();
  // A finger held on a coasting page stops it.
  if (page) page->SetSpeed(0, 0);
  const Engine::Vector2 screen = input.PointerPosition();
  // Thresholds are compared in screen pixels, while the drag itself works in the parent's space. A
  // move the touch interrupted needs no threshold.
  if (_pageTweening || Abs(screen.x - _mouseDownScreenPos.x) > static_cast<float>(StartDragHoriThreshold)) {
    _pageTweening = false;
    // Anchored where the threshold was crossed, not where the finger went down, so the strip does
    // not jump by the distance already covered.
    _mouseDownSpacePos = PointerInParentSpace();
    _mouseDownObjectPos = GetTransform().LocalPosition();
    _state = State_DragHori;
    // After an interrupted move _pageIndex still names the destination. Snapping finds the page
    // really nearest: stopped at x = 100 on the way to page 1 at 300, the strip counts as on page
    // 0.
    _pageIndex = GetPageByXSnap(GetTransform().LocalPosition().x);
    ActivateAllPages();
    LockLevelMapMove();
    return;
  }
  // A page that cannot move leaves the state at pressed, so the same touch can still turn into a
  // horizontal drag.
  if (Abs(screen.y - _mouseDownScreenPos.y) > static_cast<float>(StartDragVertThreshold) && page && page->CanMove) {
    page->PageMouseDown();
    _mouseDownSpacePos = PointerInParentSpace();
    _mouseDownObjectPos = GetTransform().LocalPosition();
    _state = State_DragVert;
    LockLevelMapMove();
  }
}

void ScreenDragComponent::StepDragHori() {
  const Vector3 offset = PointerInParentSpace() - _mouseDownSpacePos;
  const float x = _mouseDownObjectPos.x + offset.x;
  GetTransform().SetLocalPosition({x, _mouseDownObjectPos.y, _mouseDownObjectPos.z});
  if (auto* navi = Navi.Get())
    navi->UpdateDragHori(GetBarPosition(_mouseDownObjectPos, offset, navi->BarWidth, Pages.size()));
  // The strip has already followed the pointer this frame, so the release position is included
  // before a page is chosen.
  if (GetWorld().GetInput().PointerHeld()) return;
  _state = State_Idle;
  const Vector3 v = GetAverageSpeed();
  const auto last = static_cast<std::int32_t>(Pages.size()) - 1;
  // The comparison is strict, and a slower release falls through to the nearest page. For example,
  // a drag begun on page 1 and released at a speed of 12 against a threshold of 10 goes to page 2,
  // even if the strip already lies nearer to page 3.
  if (PageSlideSpeedThreshold < Abs(v.x)) {
    // From the page snapped when the drag began: one page however far the
    // finger went.
    _pageIndex = v.x > 0 ? std::min(_pageIndex + 1, last) : std::max(_pageIndex - 1, 0);
  } else {
    _pageIndex = GetPageByXSnap(x);
  }
  MoveToPage(_pageIndex);
}

void ScreenDragComponent::StepDragVert() {
  auto* page = CurrentPage();
  if (page && page->CanMove) page->PageMoveUpate();
  if (GetWorld().GetInput().PointerHeld()) return;
  if (page && page->CanMove) {
    const Vector3 v = GetAverageSpeed();
    // Limited in both directions: a release at -14 with a maximum of 10 coasts from -10. The idle
    // step does the coasting from the next frame.
    page->SetSpeed(std::clamp(v.y, -VerticalSpeedMax, VerticalSpeedMax), VerticalSpeedReduce);
  }
  _state = State_Idle;
}

void ScreenDragComponent::ActivateAllPages() {
  for (const auto& ref : Pages)
    if (auto* page = ref.Get()) page->GetSceneObject().SetActive(true);
}

void ScreenDragComponent::MoveToPage(std::int32_t pageIndex) {
  _pageIndex = pageIndex;
  _pageTweening = true;
  const Vector3 target{GetPageX(pageIndex), _mouseDownObjectPos.y, _mouseDownObjectPos.z};
  // Pages hidden after the last move must show again, or the strip would slide over gaps.
  ActivateAllPages();
  auto tween = Engine::Tweens::MoveLocal(GetTransform(), target, PageMoveDuration);
  tween->SetEase(Engine::Ease::OutQuad);
  // The tween is tied to the strip's transform and dies with it, so its
  // completion never reaches a destroyed strip; the handle checks anyway.
  const Engine::Ref<ScreenDragComponent> self = GetRefAs<ScreenDragComponent>();
  tween->OnComplete([self] {
    if (auto* me = self.Get()) me->OnFinishTween();
  });
  // Given the same duration as the strip's tween, so the marker and the strip travel together.
  if (auto* navi = Navi.Get()) navi->SyncNaviBarIcon(pageIndex, PageMoveDuration);
}

void ScreenDragComponent::OnFinishTween() {
  // Cleared before the events below, so their listeners see the move as finished.
  _pageTweening = false;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(Pages.size()); ++i) {
    auto* page = PageAt(i);
    if (i == _pageIndex) {
      if (page) page->OnPageFocus();
      continue;
    }
    // A page scrolled away from its start is put back as it is hidden, so it shows from the start
    // next time.
    if (page && page->CanMove) page->ResetPosition();
    if (page) page->GetSceneObject().SetActive(false);
  }
  PageChanged.Invoke();
}

void ScreenDragComponent::MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()> callBack) {
  if (auto* page = CurrentPage()) page->TweenToPosition(y, duration, delay, std::move(callBack));
}

void ScreenDragComponent::MovePageVertSpeed(float speed) {
  // The speed is passed on as given; VerticalSpeedMax limits only a finger's flick.
  if (auto* page = CurrentPage()) page->SetSpeed(speed, VerticalSpeedReduce);
}

float ScreenDragComponent::GetPageX(std::int32_t pageIndex) const {
  // Higher pages need a larger strip x. With PageWidth 300, StartPage 1 and an initial x of 0,
  // page 0 is at -300 and page 2 at 300.
  return _initialObjectPos.x + PageWidth * static_cast<float>(pageIndex - StartPage);
}

std::int32_t ScreenDragComponent::GetPageByXSnap(float x) const {
  // The inverse of GetPageX before rounding: with PageWidth 300 and StartPage 1, an offset of 160
  // gives about 1.53, hence page 2. The clamp runs on the double, so a huge offset is brought into
  // range before the integer conversion.
  const float f = (x - _initialObjectPos.x) / PageWidth + static_cast<float>(StartPage);
  // Ties to even, in double, as the default rounding mode gives.
  const double nearest = std::nearbyint(static_cast<double>(f));
  const double last = static_cast<double>(Pages.size()) - 1;
  double clamped = nearest < 0 ? 0 : nearest;
  if (clamped > last) clamped = last;
  // An empty strip (last = -1) snaps to 0, as there is no page to clamp to.
  if (clamped < 0) clamped = 0;
  return static_cast<std::int32_t>(clamped);
}

Engine::Vector3 ScreenDragComponent::GetAverageSpeed() const {
  Vector3 sum{};
  for (const auto& v : _speedAry) sum = sum + v;
  // The divisor is the ring's fixed size, so it must change with _speedAry. Slots not yet filled
  // count as zero, and samples from before the drag count too if it was very short.
  return {sum.x / 3.0f, sum.y / 3.0f, sum.z / 3.0f};
}

float ScreenDragComponent::GetBarPosition(Vector3 downPos, Vector3 offset, float barWidth, std::size_t pageCount) {
  // The sign is negative because the bar runs against the strip. At 500 units per page, 4 pages
  // and a bar 800 wide, the divisor is 2.5, so 100 units of strip move the bar by -40.
  return -(downPos.x + offset.x) /
         ((Vessa::Extensions::Tessel::LayoutRules::NaviTravelPerPage * static_cast<float>(pageCount)) / barWidth);
}

void ScreenDragComponent::LockLevelMapMove() {
  // One blocker at a time: a live one is kept, and AddHide is what UnlockLevelMapMove later
  // destroys.
  if (AddHide.Get()) return;
  auto* blocker = MainHideButton.Get();
  auto* parent = GetSceneObject().Parent();
  if (!blocker) return;
  auto* made = GetWorld().Instantiate(blocker, parent);
  if (!made) return;
  made->SetActive(true);
  if (auto* rect = dynamic_cast<Engine::RectTransform*>(&made->GetTransform())) {
    // Anchors at opposite corners with a zero size delta and offset stretch the copy over its
    // whole parent, whatever size the original had.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
  }
  AddHide = made->GetRef();
  _setHideLock = 1;
}

void ScreenDragComponent::UnlockLevelMapMove() {
  auto* hide = AddHide.Get();
  if (!hide) return;
  GetWorld().Destroy(hide);
  AddHide = {};
  _setHideLock = 0;
}

}  // namespace VavoviScripts::GuiComponent
