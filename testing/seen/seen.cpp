/*
 * Decides whether a scene object can really be seen, working from the world's draw list instead of
 * the object's settings. IsSeen tests in order for a null object, an inactive one, no drawn
 * content, an empty rectangle, too little of it on the screen, and something covering it, and
 * reports the first that applies. All its geometry comes from a single draw list, so the bounds
 * and the covering test agree.
 */
#include "testing/seen/seen.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Engine::Testing {
namespace {

float Area(const Rect& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0; }

// An empty operand is ignored, so a loop can start from a default Rect without pulling the origin
// into the result. The box also spans gaps: x 0 to 10 joined with x 20 to 30 gives x 0 to 30.
Rect Union(const Rect& a, const Rect& b) {
  if (Area(a) <= 0) return b;
  if (Area(b) <= 0) return a;
  float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
  float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

// A null start answers false, which covers the case of nothing being drawn at a point.
bool IsSelfOrUnder(const SceneObject* o, const SceneObject& of) {
  for (; o; o = o->Parent())
    if (o == &of) return true;
  return false;
}

Rect ScreenOf(const World& world) {
  return {0, 0, static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())};
}

}  // namespace

std::string PathOf(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

Rect SeenBounds(const World& world, const SceneObject& object) {
  Rect box;
  for (const DrawItem& d : BuildDrawList(world))
    if (ItemOwner(d) == &object && Draws(d)) box = Union(box, ItemBounds(d));
  return box;
}

const SceneObject* TopmostDrawnAt(const World& world, Vector2 screen, const SceneObject* owner) {
  return Engine::TopmostDrawnAt(BuildDrawList(world), screen, owner);
}

::testing::AssertionResult IsSeen(const World& world, const SceneObject* object) {
  if (!object) return ::testing::AssertionFailure() << "no object (null)";
  const std::string path = PathOf(*object);
  if (!object->ActiveInHierarchy()) return ::testing::AssertionFailure() << path << " is not active in the hierarchy";
  const Rect screen = ScreenOf(world);
  const std::vector<DrawItem> list = BuildDrawList(world);
  Rect box, shown;
  bool content = false;
  for (const DrawItem& d : list) {
    if (ItemOwner(d) != object || !Draws(d)) continue;
    // One item with content is enough; the others still add to the rectangles.
    content = content || ShowsContent(d);
    const Rect r = ItemBounds(d);
    box = Union(box, r);
    // A canvas widget shows only inside its clip (the camera's view and the
    // scroll areas above it); a sprite inside its camera's view.
    const Rect clip = d.Type == DrawItem::Kind::Sprite ? (d.Cam ? Intersect(screen, d.Cam->PixelRect()) : screen)
                                                       : d.Clip;
    shown = Union(shown, Intersect(r, clip));
  }
  if (!content) return ::testing::AssertionFailure() << path << " draws no sprite and no text";
  std::ostringstream where;
  where << "(" << box.x << ", " << box.y << ", " << box.width << " x " << box.height << " px)";
  // Must come before the share is computed, which divides by this area.
  if (Area(box) <= 0) return ::testing::AssertionFailure() << path << " has an empty screen rectangle " << where.str();
  const Rect onScreen = Intersect(shown, screen);
  // A box 100 px wide with 40 px beyond the right edge has a share of 0.6, reported as 60%.
  const float share = Area(onScreen) / Area(box);
  if (share < kSeenShare)
    return ::testing::AssertionFailure() << path << " lies " << std::lround(share * 100) << "% on the screen "
                                         << where.str() << " (screen " << world.ScreenWidth() << " x "
                                         << world.ScreenHeight() << ")";
  // The centre of the visible part, not of the whole box, whose centre may lie off the screen.
  const Vector2 centre = onScreen.Center();
  const SceneObject* top = Engine::TopmostDrawnAt(list, centre, object);
  // A child drawn over its parent does not count as covering it.
  if (!IsSelfOrUnder(top, *object))
    return ::testing::AssertionFailure() << path << " is covered at its centre (" << centre.x << ", " << centre.y
                                         << ") by " << (top ? PathOf(*top) : std::string("nothing"));
  return ::testing::AssertionSuccess();
}

}  // namespace Engine::Testing
