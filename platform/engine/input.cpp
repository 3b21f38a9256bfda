/*
 * Turns scripted and queued input into per-frame state and into pointer callbacks on scene
 * objects. BeginFrame must come first in a frame: it gathers the events, updates the key and
 * pointer state and leaves the accepted pointer events in frameEvents_. DispatchPointerEvents then
 * replays those one by one, raycasting the canvas and calling the handlers found. What a press was
 * aimed at is remembered in data_ and clickTarget_ until the release. These are handles, so an
 * object destroyed in between simply reads as null.
 */
#include "platform/engine/input.h"

#include <algorithm>

#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/world.h"

namespace Engine {

// --- scripts -----------------------------------------------------------------

InputScript& InputScript::Tap(std::int64_t frame, Vector2 at, int holdFrames) {
  // With a hold of 0 both events fall on the same frame; the press is added first and keeps that
  // place when the script is sorted.
  Events.push_back({frame, InputEvent::Kind::PointerDown, at, KeyCode::None, {}});
  Events.push_back({frame + std::max(0, holdFrames), InputEvent::Kind::PointerUp, at, KeyCode::None, {}});
  return *this;
}

// The moves fall on the frames after the press and the release one frame after the last move. From
// x 0 to 100 at frame 10 with 4 frames: press at 10, moves to 25, 50, 75 and 100 at 11 to 14,
// release at 15. At least one move is made, which also keeps the division from being by zero.
InputScript& InputScript::Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames) {
  frames = std::max(1, frames);
  Events.push_back({frame, InputEvent::Kind::PointerDown, from, KeyCode::None, {}});
  for (int i = 1; i <= frames; ++i)
    Events.push_back({frame + i, InputEvent::Kind::PointerMove,
                      Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), KeyCode::None, {}});
  Events.push_back({frame + frames + 1, InputEvent::Kind::PointerUp, to, KeyCode::None, {}});
  return *this;
}

InputScript& InputScript::Key(std::int64_t frame, KeyCode key, int holdFrames) {
  Events.push_back({frame, InputEvent::Kind::KeyDown, {}, key, {}});
  Events.push_back({frame + std::max(0, holdFrames), InputEvent::Kind::KeyUp, {}, key, {}});
  return *this;
}

InputScript& InputScript::Type(std::int64_t frame, std::string text) {
  Events.push_back({frame, InputEvent::Kind::Text, {}, KeyCode::None, std::move(text)});
  return *this;
}

// --- state -------------------------------------------------------------------

namespace {
bool Contains(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

bool Input::GetKey(KeyCode k) const { return Contains(keysHeld_, k); }
bool Input::GetKeyDown(KeyCode k) const { return Contains(keysDown_, k); }
bool Input::GetKeyUp(KeyCode k) const { return Contains(keysUp_, k); }

// Queued events carry frame 0 only as a filler: the next BeginFrame takes them all without looking
// at it.
void Input::MovePointer(Vector2 p) { queued_.push_back({0, InputEvent::Kind::PointerMove, p, KeyCode::None, {}}); }
void Input::PressPointer(Vector2 p) { queued_.push_back({0, InputEvent::Kind::PointerDown, p, KeyCode::None, {}}); }
void Input::ReleasePointer(Vector2 p) { queued_.push_back({0, InputEvent::Kind::PointerUp, p, KeyCode::None, {}}); }
void Input::PressKey(KeyCode k) { queued_.push_back({0, InputEvent::Kind::KeyDown, {}, k, {}}); }
void Input::ReleaseKey(KeyCode k) { queued_.push_back({0, InputEvent::Kind::KeyUp, {}, k, {}}); }
void Input::TypeText(std::string t) { queued_.push_back({0, InputEvent::Kind::Text, {}, KeyCode::None, std::move(t)}); }

// The sort must be stable, because events of one frame, such as a press and its release, have to
// stay in the order they were added.
void Input::SetScript(InputScript script) {
  script_ = std::move(script.Events);
  std::stable_sort(script_.begin(), script_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.Frame < b.Frame; });
  scriptPos_ = 0;
}

// Frames are expected to rise from call to call. Script events whose frame was skipped are
// delivered late rather than lost, and those of the script come before the queued ones.
void Input::BeginFrame(std::int64_t frame) {
  downThisFrame_ = upThisFrame_ = false;
  keysDown_.clear();
  keysUp_.clear();
  typed_.clear();
  frameEvents_.clear();
  std::vector<InputEvent> events;
  while (scriptPos_ < script_.size() && script_[scriptPos_].Frame <= frame) events.push_back(script_[scriptPos_++]);
  for (auto& e : queued_) events.push_back(std::move(e));
  queued_.clear();
  // Recorded before the filtering below, so a replay passes through the same decisions. Each event
  // is stamped with the frame it took effect in, which makes the recording usable as a script.
  if (recording_)
    for (const auto& e : events) {
      recorded_.Events.push_back(e);
      recorded_.Events.back().Frame = frame;
    }
  for (auto& e : events) {
    switch (e.Type) {
      case InputEvent::Kind::PointerMove:
        position_ = e.Position;
        frameEvents_.push_back(e);
        break;
      case InputEvent::Kind::PointerDown:
        if (held_) break;  // a second press without a release is ignored
        position_ = e.Position;
        held_ = true;
        downThisFrame_ = true;
        frameEvents_.push_back(e);
        break;
      case InputEvent::Kind::PointerUp:
        // A release without a press is dropped, so the dispatcher sees presses and releases
        // strictly in turn.
        if (!held_) break;
        position_ = e.Position;
        held_ = false;
        upThisFrame_ = true;
        frameEvents_.push_back(e);
        break;
      case InputEvent::Kind::KeyDown:
        // A repeated press of a held key is ignored, so GetKeyDown is true only in the frame the
        // key first went down.
        if (!Contains(keysHeld_, e.Key)) {
          keysHeld_.push_back(e.Key);
          keysDown_.push_back(e.Key);
        }
        break;
      case InputEvent::Kind::KeyUp:
        if (Contains(keysHeld_, e.Key)) {
          std::erase(keysHeld_, e.Key);
          keysUp_.push_back(e.Key);
        }
        break;
      case InputEvent::Kind::Text:
        typed_ += e.Text;
        break;
    }
  }
}

// --- raycasts ----------------------------------------------------------------

namespace {
// Calls hit(object) for each canvas graphic under the point that takes
// hits, from the top down, until it answers false.
template <class Hit>
void WalkHits(const World& world, Vector2 screen, Hit&& hit) {
  // In this callback true means go on to the next graphic below. The cheap flag and clip tests
  // come before the rectangle test.
  WalkGraphicsTopDown(world, [&](const DrawItem& item) {
    const Graphic* g = item.Widget;
    if (!g->RaycastTarget || !item.Clip.Contains(screen)) return true;
    if (item.Clip.width <= 0 || item.Clip.height <= 0) return true;
    RectTransform* r = g->GetRectTransform();
    if (!r || !Canvas::RectangleContainsScreenPoint(*r, screen, item.Cam)) return true;
    return hit(&g->GetSceneObject());
  });
}
}  // namespace

std::vector<SceneObject*> Input::RaycastAll(Vector2 screen) const {
  std::vector<SceneObject*> hits;
  WalkHits(world_, screen, [&hits](SceneObject* o) {
    // An object with several graphics is listed once, at the place of its topmost one.
    if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
    return true;
  });
  return hits;
}

// The top hit only: the hover test asks for it every frame the pointer
// moves, and a list of one would be allocated for it each time.
SceneObject* Input::RaycastTop(Vector2 screen) const {
  SceneObject* top = nullptr;
  WalkHits(world_, screen, [&top](SceneObject* o) {
    top = o;
    return false;
  });
  return top;
}

// --- routing -----------------------------------------------------------------

namespace {
// Climbs from the object to its ancestors and returns the nearest one with an enabled component
// for the event. A hit on a label inside a button thus reaches the button. A null start gives
// null.
SceneObject* FindHandler(SceneObject* o, PointerEvents e) {
  for (; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->IsActiveAndEnabled() && HasEvent(c->HandledPointerEvents(), e)) return o;
  return nullptr;
}

void Execute(SceneObject* o, PointerEvents e, PointerEventData& data) {
  if (!o || o->IsPendingDestroy()) return;
  auto comps = o->Components();  // a handler may add or remove components
  for (auto& c : comps) {
    // Asked again for each component at its turn, since a handler that ran just before may have
    // disabled it.
    if (!c->IsActiveAndEnabled() || !HasEvent(c->HandledPointerEvents(), e)) continue;
    switch (e) {
      case PointerEvents::Enter: c->OnPointerEnter(data); break;
      case PointerEvents::Exit: c->OnPointerExit(data); break;
      case PointerEvents::Down: c->OnPointerDown(data); break;
      case PointerEvents::Up: c->OnPointerUp(data); break;
      case PointerEvents::Click: c->OnPointerClick(data); break;
      case PointerEvents::BeginDrag: c->OnBeginDrag(data); break;
      case PointerEvents::Drag: c->OnDrag(data); break;
      case PointerEvents::EndDrag: c->OnEndDrag(data); break;
      case PointerEvents::Select: c->OnSelect(data); break;
      case PointerEvents::Deselect: c->OnDeselect(data); break;
      default: break;
    }
  }
}
}  // namespace

SceneObject* Input::Selected() const { return selected_.Get(); }

void Input::SetSelected(SceneObject* obj) {
  SceneObject* old = selected_.Get();
  if (old == obj) return;
  // Changed before the callbacks run, so a handler that asks for Selected sees the new object, and
  // selecting that object again from a handler returns at once. Null clears the selection.
  selected_ = obj ? obj->GetRef() : Ref<SceneObject>();
  if (old) Execute(old, PointerEvents::Deselect, data_);
  if (obj) Execute(obj, PointerEvents::Select, data_);
}

// Compares the nearest objects that handle Enter, not the graphics hit, so moving between two
// children of one button sends neither Exit nor Enter. The old object gets its Exit before the new
// one gets its Enter.
void Input::Hover() {
  SceneObject* hit = RaycastTop(position_);
  data_.PointerEnter = hit ? hit->GetRef() : Ref<SceneObject>();
  SceneObject* target = FindHandler(hit, PointerEvents::Enter);
  SceneObject* old = hovered_.Get();
  if (target == old) return;
  hovered_ = target ? target->GetRef() : Ref<SceneObject>();
  if (old) Execute(old, PointerEvents::Exit, data_);
  if (target) Execute(target, PointerEvents::Enter, data_);
}

// Fixes all targets of the gesture at the moment of the press; later moves and the release use
// these and do not search for new ones.
void Input::HandleDown() {
  Hover();
  SceneObject* hit = data_.PointerEnter.Get();
  data_.PressPosition = position_;
  data_.Delta = {0, 0};
  data_.Dragging = false;
  SceneObject* press = FindHandler(hit, PointerEvents::Down);
  SceneObject* click = FindHandler(hit, PointerEvents::Click);
  // An object that handles Click but not Down still counts as the pressed one, so it can receive
  // Up.
  data_.PointerPress = (press ? press : click) ? (press ? press : click)->GetRef() : Ref<SceneObject>();
  clickTarget_ = click ? click->GetRef() : Ref<SceneObject>();
  SceneObject* drag = FindHandler(hit, PointerEvents::BeginDrag);
  data_.PointerDrag = drag ? drag->GetRef() : Ref<SceneObject>();
  // Pressing where nothing handles Select passes null and so clears the selection. This happens
  // before Down is sent.
  SetSelected(FindHandler(hit, PointerEvents::Select));
  if (press) Execute(press, PointerEvents::Down, data_);
}

void Input::HandleMove(Vector2 delta) {
  data_.Position = position_;
  data_.Delta = delta;
  if (!pressed_) {
    Hover();
    return;
  }
  SceneObject* drag = data_.PointerDrag.Get();
  // The distance is taken from where the press began, not from the last move, so many small moves
  // add up to a drag.
  if (!data_.Dragging && drag && (position_ - data_.PressPosition).Magnitude() >= DragThreshold) {
    data_.Dragging = true;
    // A drag is no longer a click, and the pressed widget lets go.
    clickTarget_ = {};
    // When the pressed object is also the dragged one it stays pressed, and gets its Up at the
    // release.
    if (SceneObject* press = data_.PointerPress.Get(); press && press != drag) {
      Execute(press, PointerEvents::Up, data_);
      data_.PointerPress = {};
    }
    Execute(drag, PointerEvents::BeginDrag, data_);
  }
  // The move that starts a drag sends BeginDrag and then Drag, so the movement that crossed the
  // threshold is not lost.
  if (data_.Dragging && drag) Execute(drag, PointerEvents::Drag, data_);
  Hover();
}

// Sends Up, then Click, then EndDrag. The hit is looked up first, so what an Up handler does to
// the scene does not change which object was under the release.
void Input::HandleUp() {
  data_.Position = position_;
  SceneObject* hit = RaycastTop(position_);
  if (SceneObject* press = data_.PointerPress.Get()) Execute(press, PointerEvents::Up, data_);
  SceneObject* click = clickTarget_.Get();
  // A click needs the release to lead to the same handler as the press. The two graphics hit may
  // differ, as with a button's label and its background. A drag has emptied clickTarget_, so it
  // never ends in a click.
  if (click && FindHandler(hit, PointerEvents::Click) == click) {
    ++data_.ClickCount;
    Execute(click, PointerEvents::Click, data_);
  }
  if (data_.Dragging)
    if (SceneObject* drag = data_.PointerDrag.Get()) Execute(drag, PointerEvents::EndDrag, data_);
  data_.PointerPress = {};
  data_.PointerDrag = {};
  data_.Dragging = false;
  clickTarget_ = {};
  Hover();
}

void Input::DispatchPointerEvents() {
  // The list is taken out before any handler runs, so the loop does not depend on the member while
  // callbacks execute.
  auto events = std::move(frameEvents_);
  frameEvents_.clear();
  // The delta of the first move is measured from where the previous dispatch left the pointer:
  // from (10, 10) to (14, 10) gives (4, 0).
  Vector2 last = data_.Position;
  // Events replay in order, so a press and a release in one frame still
  // make a click.
  for (auto& e : events) {
    // BeginFrame has already moved position_ to the frame's last event, so it is set back to each
    // event's own place for the replay.
    position_ = e.Position;
    data_.Position = position_;
    switch (e.Type) {
      case InputEvent::Kind::PointerMove:
        HandleMove(position_ - last);
        break;
      case InputEvent::Kind::PointerDown:
        // pressed_ follows the replay, while held_ already shows the state at the end of the
        // frame. For a press and release in one frame held_ is false throughout, yet the moves
        // between them must still count as dragging.
        pressed_ = true;
        HandleDown();
        break;
      case InputEvent::Kind::PointerUp:
        pressed_ = false;
        HandleUp();
        break;
      default:
        break;
    }
    // Updated after presses and releases too, so a jump made by a press does not show up in the
    // delta of the next move.
    last = position_;
  }
  if (!events.empty()) placed_ = true;
  // Under a still pointer the scene may still move, so the hover is asked
  // again each frame; but a pointer no event has placed is nowhere, and a
  // widget at the origin would be entered by a pointer that never came
  // (a headless battle's never does, and its hover test is most of its
  // frame).
  if (events.empty() && placed_) {
    data_.Position = position_;
    Hover();
  }
}

}  // namespace Engine
