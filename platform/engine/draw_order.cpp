#include "platform/engine/draw_order.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScreenBounds(const RectTransform& rect, const Camera* camera) {
  auto corners = rect.GetWorldCorners();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (auto& c : corners) {
    Vector2 s = Canvas::WorldToScreenPoint(camera, c);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  if (!(x1 >= x0) || !(y1 >= y0)) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

bool IsRootCanvas(const Canvas& c) {
  if (!c.IsActiveAndEnabled()) return false;
  SceneObject* p = c.GetSceneObject().Parent();
  return !(p && p->GetComponentInParent<Canvas>());
}

// A graphic of a canvas as the list holds it, clipped by the scroll-area
// viewports between it and its canvas, the nearest first.
DrawItem GraphicItem(const Graphic& g, const Canvas& canvas, const Camera* cam, Rect clip,
                     const std::vector<Rect>& views) {
  DrawItem d;
  d.Type = DrawItem::Kind::Graphic;
  d.Cam = cam;
  d.CanvasRoot = &canvas;
  d.Widget = &g;
  d.Clip = clip;
  for (auto v = views.rbegin(); v != views.rend(); ++v) d.Clip = Intersect(d.Clip, *v);
  return d;
}

// Adds the viewport of the object's first scroll area, when it is on, to
// the viewports that clip its children.
void PushViewOf(const SceneObject& o, const Camera* cam, std::vector<Rect>& views) {
  const ScrollArea* area = nullptr;
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    if ((area = c->AsScrollArea())) break;
  }
  if (!area || !area->IsActiveAndEnabled()) return;
  const RectTransform* view = area->Viewport.Get();
  if (!view) view = o.GetRectTransform();
  if (view) views.push_back(ScreenBounds(*view, cam));
}

// A canvas's graphics in the walk's order (an object's components before
// its children), each clipped by the scroll-area viewports between it and
// its canvas. One walk down the canvas keeps the viewports met on the way
// (`views`, outermost first), where looking up from every graphic asked
// each of its parents for a scroll area: that was most of the hover test's
// cost, run every frame.
void AddGraphics(std::vector<DrawItem>& out, const SceneObject& o, const Canvas& canvas, const Camera* cam,
                 Rect clip, std::vector<Rect>& views) {
  if (!o.ActiveInHierarchy()) return;
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    const Graphic* g = c->AsGraphic();
    if (g && g->IsActiveAndEnabled()) out.push_back(GraphicItem(*g, canvas, cam, clip, views));
  }
  const std::size_t depth = views.size();
  PushViewOf(o, cam, views);
  for (int i = 0; i < o.ChildCount(); ++i) AddGraphics(out, *o.GetChild(i), canvas, cam, clip, views);
  views.resize(depth);
}

void AddCanvas(std::vector<DrawItem>& out, const Canvas& canvas, const Camera* cam, Rect clip) {
  std::vector<Rect> views;
  AddGraphics(out, canvas.GetSceneObject(), canvas, cam, clip, views);
}

// Where a component stands in the order a walk of the loaded scenes meets
// it (active scene, then the kept objects; roots in order, then depth first,
// an object's components before its children). Each level is one entry: 0
// and then the component's index for the object's own components, 1 + the
// child's index for a child's. False when the walk never meets it: it is
// outside the loaded scenes' trees or under an inactive object.
bool WalkPosition(const World& world, const Component& c, std::vector<std::size_t>& key) {
  key.clear();
  const SceneObject& owner = c.GetSceneObject();
  const auto& comps = owner.Components();
  std::size_t ci = 0;
  while (ci < comps.size() && comps[ci].get() != &c) ++ci;
  if (ci == comps.size()) return false;
  key.push_back(ci);
  key.push_back(0);
  const SceneObject* o = &owner;
  for (; o->Parent(); o = o->Parent()) {
    if (!o->ActiveInHierarchy()) return false;
    const SceneObject* p = o->Parent();
    int i = 0;
    while (i < p->ChildCount() && p->GetChild(i) != o) ++i;
    if (i == p->ChildCount()) return false;
    key.push_back(1 + static_cast<std::size_t>(i));
  }
  if (!o->ActiveInHierarchy()) return false;
  const Scene* scene = o->GetScene();
  const std::vector<Scene*> scenes = world.LoadedScenes();
  std::size_t si = 0;
  while (si < scenes.size() && scenes[si] != scene) ++si;
  if (si == scenes.size()) return false;
  int r = 0;
  while (r < scene->RootCount() && scene->GetRoot(r) != o) ++r;
  if (r == scene->RootCount()) return false;
  key.push_back(static_cast<std::size_t>(r));
  key.push_back(si);
  std::reverse(key.begin(), key.end());
  return true;
}

// The enabled cameras in the walk's order. Taken from the world's camera
// list rather than by walking every object: the hover test builds a draw
// list each frame, and the walk (a type test of every component in the
// scene) was nearly all of a battle frame at rest.
std::vector<Camera*> CamerasInSceneOrder(const World& world) {
  struct Placed {
    std::vector<std::size_t> key;
    Camera* cam;
  };
  std::vector<Placed> placed;
  std::vector<std::size_t> key;
  for (Camera* c : world.Cameras())
    if (c->IsActiveAndEnabled() && WalkPosition(world, *c, key)) placed.push_back({key, c});
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
  std::vector<Camera*> out;
  out.reserve(placed.size());
  for (const Placed& p : placed) out.push_back(p.cam);
  return out;
}

// What the camera passes draw of the objects themselves, in the walk's
// order (loaded scenes, roots in order, an object's components before its
// children): sprite renderers, and texts that stand in the world, under no
// canvas. A text under a canvas is the canvas's to draw, even while the
// canvas is off.
struct WorldDrawable {
  SpriteRenderer* Sprite = nullptr;
  const Text* Label = nullptr;
};

void CollectWorldDrawables(const SceneObject& o, bool underCanvas, std::vector<WorldDrawable>& out) {
  if (!o.ActiveInHierarchy()) return;
  underCanvas = underCanvas || o.GetComponent<Canvas>();
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get()))
      out.push_back({sprite, nullptr});
    else if (!underCanvas)
      if (auto* text = dynamic_cast<const Text*>(c.get())) out.push_back({nullptr, text});
  }
  for (int i = 0; i < o.ChildCount(); ++i) CollectWorldDrawables(*o.GetChild(i), underCanvas, out);
}

// The root canvases, the overlays in their drawing order (a camera canvas
// without a camera shows as an overlay, as engines do) and the others in
// the world's order.
void SplitRootCanvases(const World& world, std::vector<const Canvas*>& overlays,
                       std::vector<const Canvas*>& worldCanvases) {
  for (Canvas* c : world.Canvases()) {
    if (!IsRootCanvas(*c)) continue;
    bool overlay = c->Mode == RenderMode::ScreenSpaceOverlay ||
                   (c->Mode == RenderMode::ScreenSpaceCamera && !c->GetCamera());
    (overlay ? overlays : worldCanvases).push_back(c);
  }
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
}

// AddGraphics's walk backwards: a later sibling before an earlier one, the
// children before their parent's own graphics, each graphic with the clip
// AddGraphics gives it. False once `visit` has said to stop.
bool GraphicsTopDown(const SceneObject& o, const Canvas& canvas, const Camera* cam, Rect clip,
                     std::vector<Rect>& views, const std::function<bool(const DrawItem&)>& visit) {
  if (!o.ActiveInHierarchy()) return true;
  const std::size_t depth = views.size();
  PushViewOf(o, cam, views);
  bool going = true;
  for (int i = o.ChildCount() - 1; i >= 0 && going; --i)
    going = GraphicsTopDown(*o.GetChild(i), canvas, cam, clip, views, visit);
  views.resize(depth);
  if (!going) return false;
  const auto& comps = o.Components();
  for (auto c = comps.rbegin(); c != comps.rend(); ++c) {
    if ((*c)->IsDestroyed()) continue;
    const Graphic* g = (*c)->AsGraphic();
    if (g && g->IsActiveAndEnabled() && !visit(GraphicItem(*g, canvas, cam, clip, views))) return false;
  }
  return true;
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const World& world, bool withSprites) {
  std::vector<DrawItem> out;
  const Rect screen{0, 0, static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())};

  std::vector<Camera*> cams = CamerasInSceneOrder(world);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
  std::vector<WorldDrawable> drawables;
  if (withSprites)
    for (const Scene* scene : world.LoadedScenes())
      for (const SceneObject* root : scene->Roots()) CollectWorldDrawables(*root, false, drawables);
  std::erase_if(drawables, [](const WorldDrawable& d) {
    return d.Sprite ? !d.Sprite->IsActiveAndEnabled() : !d.Label->IsActiveAndEnabled();
  });
  std::vector<ParticleEmitter*> emitters;
  if (withSprites) emitters = world.FindAllOfType<ParticleEmitter>();
  std::erase_if(emitters, [](ParticleEmitter* e) { return !e->IsActiveAndEnabled() || e->ParticleCount() == 0; });
  std::vector<const Canvas*> overlays, worldCanvases;
  SplitRootCanvases(world, overlays, worldCanvases);

  for (Camera* cam : cams) {
    Rect view = Intersect(cam->PixelRect(), screen);
    DrawItem clear;
    clear.Type = DrawItem::Kind::Clear;
    clear.Cam = cam;
    clear.Clip = view;
    out.push_back(clear);
    struct Entry {
      int order;
      float z;
      const SpriteRenderer* sprite;
      const Canvas* canvas;
      const ParticleEmitter* emitter = nullptr;
      const Text* label = nullptr;
    };
    std::vector<Entry> entries;
    // A text in the world has no sorting order of its own: it sorts as a
    // sprite of order 0 does.
    for (const WorldDrawable& d : drawables) {
      const Component& c = d.Sprite ? static_cast<const Component&>(*d.Sprite) : *d.Label;
      if (!cam->Shows(c.GetSceneObject())) continue;
      const float z = c.GetTransform().Position().z;
      if (d.Sprite)
        entries.push_back({d.Sprite->SortingOrder, z, d.Sprite, nullptr});
      else
        entries.push_back({0, z, nullptr, nullptr, nullptr, d.Label});
    }
    for (ParticleEmitter* e : emitters)
      if (cam->Shows(e->GetSceneObject()))
        entries.push_back({e->SortingOrder, e->GetTransform().Position().z, nullptr, nullptr, e});
    for (const Canvas* c : worldCanvases) {
      bool mine = c->Mode == RenderMode::WorldSpace || c->GetCamera() == cam;
      if (mine && cam->Shows(c->GetSceneObject()))
        entries.push_back({c->SortingOrder, c->GetTransform().Position().z, nullptr, c});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.order != b.order) return a.order < b.order;
      return a.z > b.z;
    });
    for (const Entry& e : entries) {
      if (e.canvas) {
        AddCanvas(out, *e.canvas, cam, view);
        continue;
      }
      DrawItem d;
      d.Type = e.label ? DrawItem::Kind::WorldText : e.emitter ? DrawItem::Kind::Particles : DrawItem::Kind::Sprite;
      d.Cam = cam;
      d.Sprite = e.sprite;
      d.Emitter = e.emitter;
      d.Widget = e.label;
      d.Clip = view;
      out.push_back(d);
    }
  }

  for (const Canvas* c : overlays) AddCanvas(out, *c, nullptr, screen);
  return out;
}

void WalkGraphicsTopDown(const World& world, const std::function<bool(const DrawItem&)>& visit) {
  if (world.Canvases().empty()) return;
  const Rect screen{0, 0, static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())};
  std::vector<const Canvas*> overlays, worldCanvases;
  SplitRootCanvases(world, overlays, worldCanvases);
  std::vector<Rect> views;
  for (auto c = overlays.rbegin(); c != overlays.rend(); ++c)
    if (!GraphicsTopDown((*c)->GetSceneObject(), **c, nullptr, screen, views, visit)) return;
  if (worldCanvases.empty()) return;
  // The camera passes as BuildDrawList orders them, with their canvases
  // alone: a stable sort keeps the canvases' order among the sprites the
  // same as among themselves.
  std::vector<Camera*> cams = CamerasInSceneOrder(world);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
  for (auto cam = cams.rbegin(); cam != cams.rend(); ++cam) {
    const Rect view = Intersect((*cam)->PixelRect(), screen);
    std::vector<const Canvas*> mine;
    for (const Canvas* c : worldCanvases)
      if ((c->Mode == RenderMode::WorldSpace || c->GetCamera() == *cam) && (*cam)->Shows(c->GetSceneObject()))
        mine.push_back(c);
    std::stable_sort(mine.begin(), mine.end(), [](const Canvas* a, const Canvas* b) {
      if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
      return a->GetTransform().Position().z > b->GetTransform().Position().z;
    });
    for (auto c = mine.rbegin(); c != mine.rend(); ++c)
      if (!GraphicsTopDown((*c)->GetSceneObject(), **c, *cam, view, views, visit)) return;
  }
}

namespace {

Rect BoxOf(const Vector2 (&corners)[4]) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  if (!(x1 >= x0) || !(y1 >= y0)) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool IsText(const DrawItem& d) {
  return (d.Type == DrawItem::Kind::Graphic || d.Type == DrawItem::Kind::WorldText) &&
         dynamic_cast<const Text*>(d.Widget) != nullptr;
}

bool IsSelfOrUnder(const SceneObject* o, const SceneObject& of) {
  for (; o; o = o->Parent())
    if (o == &of) return true;
  return false;
}

}  // namespace

bool Draws(const DrawItem& d) {
  switch (d.Type) {
    case DrawItem::Kind::Sprite: return d.Sprite->GetSprite() && d.Sprite->GetColor().a > 0;
    case DrawItem::Kind::Graphic:
    case DrawItem::Kind::WorldText: {
      if (!(d.Widget->DrawnColor().a > 0)) return false;
      if (auto* text = dynamic_cast<const Text*>(d.Widget)) return !text->DisplayedText().empty();
      if (auto* image = dynamic_cast<const Image*>(d.Widget))
        return !(image->Type == ImageType::Filled && !(image->FillAmount() > 0));
      return true;
    }
    default: return false;
  }
}

bool ShowsContent(const DrawItem& d) {
  if (!Draws(d)) return false;
  if (d.Type == DrawItem::Kind::Sprite || IsText(d)) return true;
  if (auto* image = dynamic_cast<const Image*>(d.Widget)) return image->GetSprite() != nullptr;
  return false;
}

const SceneObject* ItemOwner(const DrawItem& d) {
  switch (d.Type) {
    case DrawItem::Kind::Sprite: return &d.Sprite->GetSceneObject();
    case DrawItem::Kind::Graphic:
    case DrawItem::Kind::WorldText: return &d.Widget->GetSceneObject();
    default: return nullptr;
  }
}

Rect ItemBounds(const DrawItem& d) {
  if (d.Type == DrawItem::Kind::Sprite) {
    const SpriteRenderer& s = *d.Sprite;
    SpritePtr sp = s.GetSprite();
    if (!sp || !d.Cam) return {};
    // As the renderer places it: a sprite without pixels is a unit square.
    float ppu = sp->PixelsPerUnit > 0 ? sp->PixelsPerUnit : 100;
    float w = sp->Size.x > 0 ? sp->Size.x / ppu : 1, h = sp->Size.y > 0 ? sp->Size.y / ppu : 1;
    float x0 = -sp->Pivot.x * w, y0 = -sp->Pivot.y * h;
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
    Affine2D m = s.GetTransform().LocalToWorld();
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = d.Cam->WorldToScreenPoint(m.Apply(local[i])).XY();
    return BoxOf(c);
  }
  if (d.Type != DrawItem::Kind::Graphic && d.Type != DrawItem::Kind::WorldText) return {};
  if (const RectTransform* r = d.Widget->GetRectTransform()) return ScreenBounds(*r, d.Cam);
  auto* text = dynamic_cast<const Text*>(d.Widget);
  if (!text || !d.Cam) return {};
  Affine2D m = text->GetTransform().LocalToWorld();
  Vector2 at = d.Cam->WorldToScreenPoint(m.Apply({0, 0, 0})).XY();
  Vector2 unit = d.Cam->WorldToScreenPoint(m.Apply({1, 0, 0})).XY();
  float px = std::hypot(unit.x - at.x, unit.y - at.y) * static_cast<float>(text->FontSize);
  float w = px * 0.5f * static_cast<float>(std::max<std::size_t>(1, text->DisplayedText().size()));
  return {at.x, at.y - px, w, px};
}

const SceneObject* TopmostDrawnAt(const std::vector<DrawItem>& list, Vector2 screen, const SceneObject* owner) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!Draws(*it)) continue;
    const SceneObject* o = ItemOwner(*it);
    if (IsText(*it) && !(owner && IsSelfOrUnder(o, *owner))) continue;
    Rect r = ItemBounds(*it);
    if (it->Type != DrawItem::Kind::Sprite) r = Intersect(r, it->Clip);
    if (!(r.width > 0) || !(r.height > 0) || !r.Contains(screen)) continue;
    return o;
  }
  return nullptr;
}

}  // namespace Engine
