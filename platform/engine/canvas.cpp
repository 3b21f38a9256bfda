/*
 * Converts points between world units, viewport fractions and screen pixels, and fits screen-space
 * canvases to the screen or to a camera's viewport. Camera conversions work from the current
 * fields, position and screen size on each call, going through viewport fractions between world
 * and screen. Canvas::UpdateRect takes its scale from ScaleFactor and its camera from GetCamera,
 * then writes the result into the object's rect transform. The static canvas helpers take a null
 * camera to mean that world units are already screen pixels.
 */
#include "platform/engine/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Engine {

// The edges are clamped, not the size: on a 1080 x 1920 screen the viewport {-0.5, 0.5, 1, 2} has
// edges 0 to 0.5 and 0.5 to 1, which gives {0, 960, 540, 960}.
Rect Camera::PixelRect() const {
  // Clamped to the screen, as engines do with a viewport that sticks out.
  float W = static_cast<float>(GetWorld().ScreenWidth()), H = static_cast<float>(GetWorld().ScreenHeight());
  float x0 = std::clamp(ViewportRect.xMin(), 0.0f, 1.0f), x1 = std::clamp(ViewportRect.xMax(), 0.0f, 1.0f);
  float y0 = std::clamp(ViewportRect.yMin(), 0.0f, 1.0f), y1 = std::clamp(ViewportRect.yMax(), 0.0f, 1.0f);
  // Written as a negated test because every comparison with a NaN is false. A width of -1 also
  // ends here, as a width of 0 and not a negative one.
  if (!(x1 >= x0)) x1 = x0;  // also a not-a-number edge
  if (!(y1 >= y0)) y1 = y0;
  return {x0 * W, y0 * H, (x1 - x0) * W, (y1 - y0) * H};
}

// The cast drops the fraction: 1080.9 pixels count as 1080.
int Camera::PixelWidth() const { return static_cast<int>(PixelRect().width); }
int Camera::PixelHeight() const { return static_cast<int>(PixelRect().height); }
// A viewport without height counts as square, which keeps the conversions from dividing by zero.
float Camera::Aspect() const {
  Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

bool Camera::Shows(const SceneObject& obj) const {
  int layer = obj.Layer();
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such a layer is
  // never shown, even with a mask of -1.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<std::uint32_t>(CullingMask) >> layer & 1u) != 0;
}

// OrthographicSize is half the height: size 5 with aspect 2 gives a rectangle 20 wide and 10 high
// around the camera.
Rect Camera::ViewRect() const {
  Vector3 p = GetTransform().Position();
  float h = OrthographicSize, w = OrthographicSize * Aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

// Only the camera's position is used, not its rotation. With the camera at y 1 and size 6.4, world
// y 7.4 gives 6.4 / 6.4 * 0.5 + 0.5 = 1, the top edge.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 p = GetTransform().Position();
  float halfH = OrthographicSize, halfW = OrthographicSize * Aspect();
  // A view with no extent puts every point at its centre instead of dividing by zero.
  if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, world.z - p.z};
  return {(world.x - p.x) / halfW * 0.5f + 0.5f, (world.y - p.y) / halfH * 0.5f + 0.5f, world.z - p.z};
}

// Undoes WorldToViewportPoint: z is a distance from the camera, so the camera's own z is added
// back.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector3 p = GetTransform().Position();
  float halfH = OrthographicSize, halfW = OrthographicSize * Aspect();
  return {p.x + (v.x - 0.5f) * 2 * halfW, p.y + (v.y - 0.5f) * 2 * halfH, p.z + v.z};
}

// The result is not clamped. In a viewport from y 150 with height 1620, screen y 960 gives 0.5,
// and y 100 gives a little below 0.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect r = PixelRect();
  float u = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
  float v = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
  return {u, v, screen.z};
}

bool Camera::ViewportContainsScreenPoint(Vector2 screen) const { return PixelRect().Contains(screen); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Rect r = PixelRect();
  Vector3 v = WorldToViewportPoint(world);
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

const FieldTable& Camera::Fields() {
  // Built on the first call and shared afterwards. The two Key entries name no member;
  // LoadProperties reads those values itself.
  static const FieldTable table({
      Field("orthographicSize", &Camera::OrthographicSize),
      Field("backgroundColor", &Camera::BackgroundColor),
      Field("depth", &Camera::Depth),
      Key("viewportRect", FieldKind::List, FieldKind::Float),
      Field("clearFlags", &Camera::ClearFlags,
            {{"Skybox", CameraClearFlags::Skybox},
             {"SolidColor", CameraClearFlags::SolidColor},
             {"Depth", CameraClearFlags::Depth},
             {"Nothing", CameraClearFlags::Nothing}}),
      Key("cullingMask", FieldKind::Integer),
  });
  return table;
}

void Camera::LoadProperties(const SceneValue& props, SceneLoadContext&) {
  const SceneValue& vp = props["viewportRect"];
  // Anything but an array of four leaves the viewport as it was.
  if (vp.IsArray() && vp.Items().size() == 4)
    ViewportRect = {vp.Items()[0].AsFloat(0), vp.Items()[1].AsFloat(0), vp.Items()[2].AsFloat(1),
                    vp.Items()[3].AsFloat(1)};
  // The range is tested before the cast, since casting a double too large for the integer is
  // undefined. 4294967295 becomes 32 set bits, which is -1; 1.5 fails the whole-number test and
  // leaves the mask alone.
  const SceneValue& mask = props["cullingMask"];
  // A mask is 32 bits; a number from 0 to 2^32 - 1 reads as its bits.
  if (mask.IsNumber() && mask.AsDouble() >= -2147483648.0 && mask.AsDouble() <= 4294967295.0 &&
      mask.AsDouble() == static_cast<double>(static_cast<std::int64_t>(mask.AsDouble())))
    CullingMask = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(mask.AsDouble())));
}

float Canvas::ScaleFactor() const {
  // A reference side of zero or less would give no usable ratio, so the canvas falls back to one
  // unit per pixel.
  if (ScaleMode == CanvasScaleMode::ConstantPixelSize || ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0)
    return 1;
  const World& w = GetWorld();
  const double rw = w.ScreenWidth() / static_cast<double>(ReferenceResolution.x);
  const double rh = w.ScreenHeight() / static_cast<double>(ReferenceResolution.y);
  // For a reference of 800 x 600 on 1080 x 1920 the ratios are 1.35 and 3.2; 1.35 keeps all 800
  // units of width on the screen.
  if (ScreenMatchMode == CanvasScreenMatchMode::Expand) return static_cast<float>(std::min(rw, rh));
  // Log-space blend of the width and height ratios, so that matching half
  // way treats doubling one side like halving the other.
  double lw = std::log2(rw);
  // Ratios 2 and 0.5 have logs 1 and -1; half way is 0, so the scale is 1, where a plain average
  // would give 1.25.
  double lh = std::log2(rh);
  double m = std::clamp(static_cast<double>(MatchWidthOrHeight), 0.0, 1.0);
  return static_cast<float>(std::pow(2.0, lw + (lh - lw) * m));
}

// An overlay ignores WorldCamera even when it is set. Only a camera canvas falls back to the main
// camera; a world-space one without a camera returns null.
Camera* Canvas::GetCamera() const {
  if (Mode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (auto* c = WorldCamera.Get()) return c;
  return Mode == RenderMode::ScreenSpaceCamera ? GetWorld().MainCamera() : nullptr;
}

void Canvas::UpdateRect() {
  auto* rt = GetSceneObject().GetRectTransform();
  if (!rt || Mode == RenderMode::WorldSpace) return;
  // Only a root canvas takes the screen; a nested one lays out as a rect.
  if (GetSceneObject().Parent()) return;
  World& w = GetWorld();
  float s = ScaleFactor();
  float W = static_cast<float>(w.ScreenWidth()), H = static_cast<float>(w.ScreenHeight());
  // With both anchors at one point, the size delta is the full size, and the centred pivot makes
  // the position below the canvas's centre.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({W / s, H / s});
  // A camera canvas that finds no camera is laid out as an overlay.
  Camera* cam = Mode == RenderMode::ScreenSpaceCamera ? GetCamera() : nullptr;
  if (!cam) {
    // Overlay: one canvas unit is s pixels, world space is screen pixels.
    rt->SetLocalScale({s, s, 1});
    rt->SetLocalRotation(0);
    rt->SetLocalPosition({W / 2, H / 2, 0});
    return;
  }
  // The canvas fills the camera's viewport, not the screen.
  Rect px = cam->PixelRect();
  // Stops before the division by the height; scale and position keep their earlier values.
  if (px.height <= 0) return;
  rt->SetSizeDelta({px.width / s, px.height / s});
  // World units per viewport pixel: size 6.4 over 1620 pixels is 12.8 / 1620. The size was divided
  // by s and the scale is multiplied by it, so the canvas covers the view whatever s is.
  float unitsPerPixel = 2 * cam->OrthographicSize / px.height;
  rt->SetLocalScale({unitsPerPixel * s, unitsPerPixel * s, 1});
  rt->SetLocalRotation(0);
  Vector3 cp = cam->GetTransform().Position();
  // The view is orthographic, so PlaneDistance changes the depth but not the size on screen.
  rt->SetLocalPosition({cp.x, cp.y, cp.z + PlaneDistance});
}

std::optional<Vector2> Canvas::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                  const Camera* camera) {
  Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  Affine2D m = rect.LocalToWorld();
  float det = m.a * m.d - m.b * m.c;
  // A zero determinant, as from a scale of 0 on one axis, means the transform has no inverse.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  return m.InverseApply(world).XY();
}

Vector2 Canvas::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return world.XY();
  return camera->WorldToScreenPoint(world).XY();
}

// The test runs in the rectangle's own space, so its rotation and scale are accounted for; a point
// that cannot be converted counts as outside.
bool Canvas::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
  auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
  return local && rect.GetRect().Contains(*local);
}

const FieldTable& Canvas::Fields() {
  static const FieldTable table({
      Field("renderMode", &Canvas::Mode,
            {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
             {"WorldSpace", RenderMode::WorldSpace}}),
      Field("camera", &Canvas::WorldCamera).Optional(),
      Field("planeDistance", &Canvas::PlaneDistance),
      Field("sortingOrder", &Canvas::SortingOrder),
      Field("scaleMode", &Canvas::ScaleMode,
            {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
             {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}}),
      Field("referenceResolution", &Canvas::ReferenceResolution),
      Field("screenMatchMode", &Canvas::ScreenMatchMode,
            {{"MatchWidthOrHeight", CanvasScreenMatchMode::MatchWidthOrHeight},
             {"Expand", CanvasScreenMatchMode::Expand}}),
      Field("matchWidthOrHeight", &Canvas::MatchWidthOrHeight),
  });
  return table;
}

}  // namespace Engine
