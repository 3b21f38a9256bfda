#pragma once
// Pointer (the primary touch or the mouse) and keys, as the loop sees them in
// one frame, and the routing of pointer events to the topmost hit widget.
// Input is scripted: a test or a replay queues events for the next frame, or
// gives a script of events by frame number.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = '0',
  Alpha9 = '9',
  A = 'a',
  Z = 'z',
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
};

struct PointerEventData {
  Vector2 Position;       // screen pixels, origin bottom-left
  Vector2 PressPosition;  // where the pointer went down
  Vector2 Delta;          // movement since the last event
  Ref<SceneObject> PointerEnter;  // the object under the pointer
  Ref<SceneObject> PointerPress;  // the object that took the press
  Ref<SceneObject> PointerDrag;   // the object being dragged
  bool Dragging = false;
  int ClickCount = 0;
};

struct InputEvent {
  enum class Kind { PointerMove, PointerDown, PointerUp, KeyDown, KeyUp, Text };
  std::int64_t Frame = 0;  // the frame count at which it applies
  Kind Type = Kind::PointerMove;
  Vector2 Position;
  KeyCode Key = KeyCode::None;
  std::string Text;
};

// A recorded or written input run: events by frame.
struct InputScript {
  std::vector<InputEvent> Events;
  // Down at frame, up holdFrames later (0: in the same frame).
  InputScript& Tap(std::int64_t frame, Vector2 at, int holdFrames = 1);
  // Down at `from`, moving in steps frames over `frames`, up at the end.
  InputScript& Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames);
  InputScript& Key(std::int64_t frame, KeyCode key, int holdFrames = 1);
  InputScript& Type(std::int64_t frame, std::string text);
};

class Input {
public:
  explicit Input(World& world) : world_(world) {}

  // --- state this frame ---
  Vector2 PointerPosition() const { return position_; }
  bool PointerHeld() const { return held_; }
  bool PointerDown() const { return downThisFrame_; }
  bool PointerUp() const { return upThisFrame_; }
  bool GetKey(KeyCode k) const;
  bool GetKeyDown(KeyCode k) const;
  bool GetKeyUp(KeyCode k) const;
  bool AnyKeyDown() const { return !keysDown_.empty() || downThisFrame_; }
  // Text typed this frame (UTF-8).
  const std::string& InputString() const { return typed_; }

  // --- scripted input: applies at the next frame ---
  void MovePointer(Vector2 screen);
  void PressPointer(Vector2 screen);
  void ReleasePointer(Vector2 screen);
  void ReleasePointer() { ReleasePointer(position_); }
  void PressKey(KeyCode k);
  void ReleaseKey(KeyCode k);
  void TypeText(std::string text);
  // Events of a script apply at their frame numbers (merged with direct
  // calls, script events first).
  void SetScript(InputScript script);
  // Drops the direct events queued for the next frame (a replay shuts out
  // the live pointer and keys); a script's events stay.
  void DiscardQueued() { queued_.clear(); }
  // While on, every event a frame takes (script and direct alike, in the
  // order it takes them) is kept by the frame it applied at, so the run can
  // be written out and played again as a script.
  void SetRecording(bool on) { recording_ = on; }
  const InputScript& Recorded() const { return recorded_; }

  // Movement in pixels before a press becomes a drag (and no longer a click).
  float DragThreshold = 10;

  // The topmost widget under a screen point that takes raycasts, or null.
  SceneObject* RaycastTop(Vector2 screen) const;
  // Every raycast widget under the point, topmost first.
  std::vector<SceneObject*> RaycastAll(Vector2 screen) const;

  // The selected object (the last one pressed that has a Select handler).
  SceneObject* Selected() const;
  void SetSelected(SceneObject* obj);

private:
  friend class World;
  void BeginFrame(std::int64_t frame);
  void DispatchPointerEvents();
  void Hover();
  void HandleDown();
  void HandleMove(Vector2 delta);
  void HandleUp();

  World& world_;
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> script_;
  std::size_t scriptPos_ = 0;
  std::vector<InputEvent> frameEvents_;
  Vector2 position_;
  bool held_ = false, downThisFrame_ = false, upThisFrame_ = false;
  std::vector<KeyCode> keysHeld_, keysDown_, keysUp_;
  std::string typed_;
  PointerEventData data_;
  Ref<SceneObject> hovered_;
  Ref<SceneObject> selected_;
  Ref<SceneObject> clickTarget_;
  bool pressed_ = false;  // the dispatcher's view of the button, event by event
  bool placed_ = false;   // a pointer event has given the pointer a position
  bool recording_ = false;
  InputScript recorded_;
};

}  // namespace Engine
