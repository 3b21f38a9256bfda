#pragma once
// The screen tour's view of a frame: one line per element the frame draws,
// with what a player would be shown of it, for checks of a whole screen
// that no golden image is needed for (tests/check_draw.py reads it).
#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/utc_clock.h"

#include "platform/engine/fwd.h"

namespace Vavovi {

// Lines of "draw ..." (one per drawn element, bottom first; "clear=1" marks
// one drawn less than half opaque, which hides nothing under it; "cover=" names
// what is drawn over an element's centre when it is not on top; "tap=1"
// marks a widget a player taps, and "taker=" names what takes the pointer
// at its centre in its place), then one line
// "objects live=N active=M". Rectangles are window pixels from the top
// left corner; a text's font size is in window pixels too.
std::string DumpDraw(Engine::World& world);

// The client's clock for a redraw check: the system's, unless held, when it
// stands at the moment it was held.
class HoldableUtcClock final : public Engine::UtcClock {
public:
  TimePoint Now() const override;
  void Hold();
  void Release();

private:
  static constexpr std::int64_t kRunning = INT64_MIN;
  std::atomic<std::int64_t> held_{kRunning};
};

// Whether the screen draws what it drew once every view and open window on
// it (started, active) has drawn its own data again, as its update does
// (RezBehaviour::Redisplay): one line
// "redraw PATH first draws "LINE", after a redraw "LINE"" for each object
// whose drawn lines then differ (LINE as DumpDraw's, or "nothing more").
// The world's clock (`clock`, when the world's clock is one; a clock only
// the loop moves needs none) stands still meanwhile, every loop that reads
// it once a second reads it first (RezBehaviour::ReadClock), and frames of
// no time run before and after the redraw, so that only the redraw differs;
// an object that moves over frames of no time without it is not held to it.
// With a `scope` (an object's path), only the views and windows at or under
// it draw again, and only what lies there is compared: one screen's redraw,
// the rest of the screen left as it was.
std::string CheckRedraw(Engine::World& world, HoldableUtcClock* clock, const std::string& scope = {});

// Whether the player sees the object: something of it or under it is drawn
// in the window and on top at that part's centre (a window that has opened,
// a page slid into view; not one drawn under another window or a closed
// door).
bool SeenInView(const Engine::World& world, const Engine::SceneObject& target);

// A tour's tap, "PATH@FRAME": at FRAME it presses the pointer at the centre
// of what the object at PATH draws (its own widgets, else its rectangle),
// and releases it two frames later, as a quick tap. Any other frame does
// nothing. "PATH@FRAME+DX,DY" drags instead: it presses there at FRAME, moves
// the pointer by DX, DY window pixels (y down) over the next frames and
// lifts it. An error (a malformed tap, no such object, nothing drawn) is
// returned as text; empty otherwise.
std::string TapAtTourFrame(Engine::World& world, const std::string& tap, std::int64_t frame);

// What a player sees on top at a screen point (origin bottom left), as the
// dump's "top=" and "cover=" tell it: the topmost element there that hides
// what lies under it, passing over all but clear elements and the texts of
// other objects than `owner`; null over nothing.
const Engine::SceneObject* TopmostSeenAt(const Engine::World& world, Engine::Vector2 at,
                                         const Engine::SceneObject& owner);

// Where the object stands on the screen, whole and as far as it lies in
// the window: the box of what it draws (the last of its own widgets that
// shows in the window, else the last it draws), else its rectangle.
struct DrawnPlace {
  Engine::Rect Whole;
  // Inside the window and any scroll area that clips it; empty when
  // nothing of it is there.
  Engine::Rect InWindow;
};
// None when neither what it draws nor its rectangle has an area.
std::optional<DrawnPlace> DrawnPlaceOf(const Engine::World& world, const Engine::SceneObject& target);

// Where a tap on the object lands: the centre of the part of it that lies
// in the window; none when nothing of it does, so that no tap lands
// outside the window.
std::optional<Engine::Vector2> DrawnCentre(const Engine::World& world, const Engine::SceneObject& target);

}  // namespace Vavovi
