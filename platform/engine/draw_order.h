#pragma once
// The one draw-order rule, shared by the renderer and by pointer
// hit-testing, so what is drawn on top is what a tap reaches:
//
//   1. Cameras draw in Depth order (lower first; equal depths in scene
//      order). Each first clears its viewport by its clear flags, then
//      draws what its culling mask shows: sprite renderers, texts that
//      stand in the world under no canvas (as sprites of order 0),
//      particle emitters (their sorting order, z of the emitter), and
//      canvases rendered by that camera (ScreenSpaceCamera) or in world
//      space.
//      These are ordered by sorting order, then farther first (larger z),
//      then scene order (depth first, in child order).
//   2. Overlay canvases draw last, over every camera, by sorting order, then
//      in creation order; so does a camera canvas that has no camera.
//   3. Inside a canvas, graphics draw depth first in child order: a later
//      sibling is on top of an earlier one, a child on top of its parent.
//      A graphic under a scroll area is clipped to the area's viewport.
//
// A canvas inside another canvas is part of the outer one. Hit-testing walks
// the same list from the top down, skipping graphics outside their clip
// rectangle or outside their camera's viewport.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/math.h"

namespace Engine {

class SpriteRenderer;
class ParticleEmitter;

struct DrawItem {
  // WorldText: a Text under no canvas, in the camera pass (Widget).
  enum class Kind { Clear, Sprite, Graphic, Particles, WorldText };
  Kind Type = Kind::Graphic;
  // The camera of the pass; null for overlay canvases.
  const Camera* Cam = nullptr;
  const Canvas* CanvasRoot = nullptr;        // Graphic items
  const SpriteRenderer* Sprite = nullptr;    // Sprite items
  const ParticleEmitter* Emitter = nullptr;  // Particles items
  const Graphic* Widget = nullptr;           // Graphic and WorldText items
  // Screen pixels (origin bottom-left) the item may draw into: the camera's
  // viewport and any scroll-area viewports above it. Empty when nothing
  // of it can show.
  Rect Clip;
};

// Bottom first. Hit-testing leaves the sprites and world texts out (they
// take no taps), which keeps a raycast's cost to the canvases.
std::vector<DrawItem> BuildDrawList(const World& world, bool withSprites = true);
// The canvas graphics of BuildDrawList(world, false) from the top down, as
// the same items, until `visit` answers false. A hit test stops at its
// first hit, so it need not build the whole list (the hover test asks
// every frame).
void WalkGraphicsTopDown(const World& world, const std::function<bool(const DrawItem&)>& visit);

// The screen rectangle (axis-aligned box, pixels) a rectangle covers, as
// seen through `camera` (null: an overlay, whose world space is pixels).
Rect ScreenBounds(const RectTransform& rect, const Camera* camera);
// The overlap of two rectangles; empty (zero size) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

// What an item of the list puts on the screen, as the screen tour and the
// screens' tests ask it. Draws: the item leaves pixels (not an invisible
// hit catcher, an empty text or a fill of nothing). ShowsContent: it draws
// a sprite or a text, not a bare coloured rectangle. ItemBounds: its screen
// box before clipping (a text standing in the world with no rectangle is
// given half an em per character, as its width is the font's to know).
bool Draws(const DrawItem& item);
bool ShowsContent(const DrawItem& item);
Rect ItemBounds(const DrawItem& item);
// The object that draws the item: the sprite's or the widget's; null for a
// camera's clear and for particles.
const SceneObject* ItemOwner(const DrawItem& item);
// The object whose drawing is topmost at a screen point in `list` (bottom
// first), or null. Texts count only when they are `owner` or under it: a
// text covers its glyphs alone, not its whole rectangle.
const SceneObject* TopmostDrawnAt(const std::vector<DrawItem>& list, Vector2 screen,
                                  const SceneObject* owner = nullptr);

}  // namespace Engine
