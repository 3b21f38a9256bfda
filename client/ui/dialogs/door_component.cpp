/*
 * Runs the two-panel door as a small state machine: a request arrives through the process-wide
 * actions or a direct call and goes to `Ask`, which keeps it, answers it without a movement, or
 * starts one. `closed_` is the side the doors are on or heading for, `_moving` says that a wait or
 * slide is under way, and `movement_` numbers the movements. The request's callback hangs on one
 * panel's completion, which afterwards calls `RunKept` to start what was asked meanwhile.
 */
#include "client/ui/dialogs/door_component.h"

#include <string>
#include <utility>

#include "client/app/data_service.h"
#include "client/app/zozad.h"
#include "framework/foundation/action_queue.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

float DoorWidthOf(const Engine::SceneObject& door) {
  const auto* rect = door.GetRectTransform();
  return rect ? rect->GetRect().width : 0.0f;
}

}  // namespace

// These keys are what scene descriptions and a DialogHost's Settings use to set the door, so
// renaming one breaks the scenes that name it.
const Engine::FieldTable& DoorComponent::Fields() {
  using C = DoorComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("LeftDoor", &C::LeftDoor),
      Field("RightDoor", &C::RightDoor),
      Field("Mask", &C::Mask),
      Field("LoadingTips", &C::LoadingTips),
      Field("IsOpen", &C::IsOpen),
  });
  return table;
}

void DoorComponent::OnStart() {
  RezBehaviour::OnStart();
  if (auto* left = LeftDoor.Get()) left->SetActive(true);
  if (auto* right = RightDoor.Get()) right->SetActive(true);
  const auto self = GetRefAs<DoorComponent>();
  closed_ = !IsOpen;
  if (IsOpen) {
    _duration = 0;
    ++movement_;
    DoorMove(LeftDoor.Get(), -1, false, [self] {
      if (auto* me = self.Get()) me->RunKept();
    });
    DoorMove(RightDoor.Get(), 1, false, nullptr);
    _duration = 1;
  }
  auto& z = Zozad::Get();
  Listeners += z.GuiInputEnabledCustom.Tree()->AddDataListener<bool>(z.GuiInputEnabledCustom.Path(), [self](const bool& v) {
    if (auto* me = self.Get()) me->SetMask(!v);
  });
  Listeners += z.OpenDoor.AddActionListener([self](const Action& action) {
    if (auto* me = self.Get()) me->OpenDoor(action);
  });
  Listeners += z.CloseDoor.AddActionListener([self](const Action& action) {
    if (auto* me = self.Get()) me->CloseDoor(action);
  });
  // Brings the mask into line with the switch's present value, which may have been set before this
  // door existed.
  z.GuiInputEnabledCustom.Update();
}

void DoorComponent::OnDestroy() {
  if (delay_) delay_->Kill();
  delay_ = nullptr;
  kept_ = Request();
  RezBehaviour::OnDestroy();
}

void DoorComponent::SetMask(bool mask) {
  if (auto* m = Mask.Get()) m->SetActive(mask);
}

// Slides one panel by its own width from where it stands: with width 270, direction -1 takes x
// from -135 to -405 and +1 takes it back. Two moves the same way would leave it a width too far,
// which the `closed_` test in `Ask` prevents. The panel is shown while it moves; `visiable`
// applies at the end.
void DoorComponent::DoorMove(Engine::SceneObject* door, int dir, bool visiable, std::function<void()> onComplete) {
  _moving = true;
  if (!door) {
    // A scene without this panel still ends the movement, or the callback
    // it carries would never run.
    Vessa::QueuedAction::Do([self = GetRefAs<DoorComponent>(), movement = movement_, onComplete = std::move(onComplete)] {
      auto* me = self.Get();
      if (!me) return;
      if (me->movement_ == movement) me->_moving = false;
      if (onComplete) onComplete();
    });
    return;
  }
  door->SetActive(true);
  const Engine::Ref<Engine::SceneObject> panel = door->GetRef();
  Engine::Tweens::MoveLocalX(door->GetTransform(), static_cast<float>(dir) * DoorWidthOf(*door), _duration)
      ->SetRelative()
      .OnComplete([self = GetRefAs<DoorComponent>(), panel, movement = movement_, visiable,
                   onComplete = std::move(onComplete)] {
        auto* me = self.Get();
        if (!me) return;
        // Cleared before the callback runs: `RunKept` returns at once while the flag is set, and a
        // request made inside the callback would be kept instead of started.
        if (me->movement_ == movement) me->_moving = false;
        if (auto* p = panel.Get()) p->SetActive(visiable);
        if (onComplete) onComplete();
      });
}

void DoorComponent::OpenDoor(Action action) { Ask(false, std::move(action)); }

void DoorComponent::CloseDoor(Action action) { Ask(true, std::move(action)); }

void DoorComponent::Ask(bool close, Action action) {
  if (_moving) {
    kept_ = Request{true, close, std::move(action)};
    return;
  }
  if (closed_ == close) {
    RunWhenIdle(std::move(action));
    return;
  }
  // Set when the movement starts, not when it ends, so a kept request is later compared with the
  // side the doors have reached.
  closed_ = close;
  ++movement_;
  if (close) {
    // No panel moves during the wait, so the flag is set here by hand; without it a second request
    // would start a movement of its own.
    _moving = true;
    delay_ = Engine::Tweens::DelayedCall(
        GetWorld(), CloseDelay,
        [self = GetRefAs<DoorComponent>(), action = std::move(action)] {
          if (auto* me = self.Get()) {
            me->delay_ = nullptr;
            me->StartClose();
            // The callback waits for the right panel.
            me->DoorMove(me->RightDoor.Get(), -1, true, [self, action] {
              if (auto* door = self.Get())
                if (auto* tips = door->LoadingTips.Get())
                  if (auto data = Vessa::Rez::RezMapper::Global()->Get<IDataService>())
                    tips->SetText(data->GetRandomLoadingTips());
              // May load the next scene, and so destroy this door.
              if (action) action();
              if (auto* door = self.Get()) door->RunKept();
            });
          }
        },
        true);
    return;
  }
  SetMask(true);
  const auto self = GetRefAs<DoorComponent>();
  DoorMove(LeftDoor.Get(), -1, false, [self, action = std::move(action)] {
    // Reaches the door's own listener, which lowers the mask. It comes before the callback, so a
    // callback that switches input off again has the last word.
    Zozad::Get().GuiInputEnabledCustom.SetValue(true);
    if (action) action();
    if (auto* me = self.Get()) me->RunKept();
  });
  DoorMove(RightDoor.Get(), 1, false, nullptr);
  Zozad::Get().PlaySound.Invoke(Vessa::NullableString("UI_OpenDoor"));
}

void DoorComponent::StartClose() {
  auto& z = Zozad::Get();
  // Stopping comes before playing, so that the door's own tone is not among the sounds told to
  // stop.
  z.StopAllBgm.Invoke();
  z.StopAllSound.Invoke();
  z.PlaySound.Invoke(Vessa::NullableString("UI_CloseDoor"));
  SetMask(true);
  if (auto* tips = LoadingTips.Get()) tips->GetSceneObject().SetActive(true);
  DoorMove(LeftDoor.Get(), 1, true, nullptr);
}

void DoorComponent::RunKept() {
  // The callback that ran just before may have started a movement itself; the kept request then
  // waits for the end of that one.
  if (!kept_.Has || _moving) return;
  // Emptied before `Ask` is called, or the same request would run again at the end of the next
  // movement.
  Request next = std::exchange(kept_, Request());
  Ask(next.Close, std::move(next.Callback));
}

void DoorComponent::RunWhenIdle(Action action) {
  if (!action) return;
  Vessa::QueuedAction::Do([self = GetRefAs<DoorComponent>(), action = std::move(action)] {
    if (self.Get()) action();
  });
}

}  // namespace Vavovi
