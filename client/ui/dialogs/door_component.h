#pragma once
// The scene-change curtain: two panels that slide together over the screen
// before a scene is left ("Scene.Actions.CloseDoor") and apart when the new
// scene is ready ("Scene.Actions.OpenDoor"), each request carrying the
// callback to run once the doors are where it asked. A full-screen mask
// follows the input switch "Gui.GuiInputEnabledCustom" and is shown while
// the doors move; the closed doors show a loading tip.
//
// Requests are never lost: one that arrives while the doors move (or during
// the half second before a close) is kept, a later one replacing it and its
// callback, and runs when the movement ends. A close while the doors are
// closed and still, or an open while they are open and still, runs its
// callback on the next queue pass without moving them. (Dropping such a
// request would drop its callback with it, and the callback is what loads
// the next scene.)
//
// Lifetime: every tween, delay and queued call holds a handle to the door
// and does nothing once it is destroyed; a callback that loads a scene and
// so destroys the door inside the door's own completion is safe.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "platform/engine/handle.h"

namespace Engine {
class Text;
class Tween;
}  // namespace Engine

namespace Vavovi {

class DoorComponent final : public Engine::ComponentBase<DoorComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DoorComponent"; }
  DoorComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  DoorComponent(const DoorComponent&) = delete;

  using Action = Vessa::Callback<void()>;

  // The wait before a close moves, in unscaled seconds.
  static constexpr float CloseDelay = 0.5f;

  Engine::Ref<Engine::SceneObject> LeftDoor;
  Engine::Ref<Engine::SceneObject> RightDoor;
  Engine::Ref<Engine::SceneObject> Mask;
  // May be absent: the close then shows no tip.
  Engine::Ref<Engine::Text> LoadingTips;
  bool IsOpen = false;

  void OpenDoor(Action action);
  void CloseDoor(Action action);
  void SetMask(bool mask);
  void DoorMove(Engine::SceneObject* door, int dir, bool visiable, std::function<void()> onComplete);

  // A movement or the close's wait is under way.
  bool IsMoving() const { return _moving; }
  // Where the doors are, or are going.
  bool IsClosed() const { return closed_; }
  bool HasKeptRequest() const { return kept_.Has; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  struct Request {
    bool Has = false;
    bool Close = false;
    Action Callback;
  };
  void Ask(bool close, Action action);
  void StartClose();
  // The end of a movement: the request kept meanwhile, if any, goes next.
  void RunKept();
  void RunWhenIdle(Action action);

  float _duration = 1;
  bool _moving = false;
  bool closed_ = true;
  // Each movement's number: a panel of an earlier movement completing late
  // must not clear the flag of the one under way.
  std::uint64_t movement_ = 0;
  Request kept_;
  std::shared_ptr<Engine::Tween> delay_;
};

// Marks a scene object; it has no settings and does nothing.
class TVWindowComponent final : public Engine::ComponentBase<TVWindowComponent> {
public:
  std::string_view TypeName() const override { return "TVWindowComponent"; }
};

}  // namespace Vavovi
