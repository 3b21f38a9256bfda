#include "platform/engine/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Engine {

int Camera::PixelWidth() const { return GetWorld().ScreenWidth(); }
int Camera::PixelHeight() const { return GetWorld().ScreenHeight(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Rect Camera::ViewRect() const {
  Vector3 p = GetTransform().Position();
  float h = OrthographicSize, w = OrthographicSize * Aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 p = GetTransform().Position();
  float halfH = OrthographicSize, halfW = OrthographicSize * Aspect();
  float W = static_cast<float>(PixelWidth()), H = static_cast<float>(PixelHeight());
  if (halfH == 0) return {W / 2, H / 2, world.z - p.z};
  return {(world.x - p.x) / halfW * (W / 2) + W / 2, (world.y - p.y) / halfH * (H / 2) + H / 2, world.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 p = GetTransform().Position();
  float halfH = OrthographicSize, halfW = OrthographicSize * Aspect();
  float W = static_cast<float>(PixelWidth()), H = static_cast<float>(PixelHeight());
  return {p.x + (screen.x - W / 2) / (W / 2) * halfW, p.y + (screen.y - H / 2) / (H / 2) * halfH, p.z + screen.z};
}

void Camera::LoadProperties(const SceneValue& props, SceneLoadContext&) {
  OrthographicSize = props["orthographicSize"].AsFloat(OrthographicSize);
  BackgroundColor = props["backgroundColor"].AsColor(BackgroundColor);
  Depth = props["depth"].AsFloat(Depth);
}

float Canvas::ScaleFactor() const {
  if (ScaleMode == CanvasScaleMode::ConstantPixelSize || ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0)
    return 1;
  const World& w = GetWorld();
  // Log-space blend of the width and height ratios, so that matching half
  // way treats doubling one side like halving the other.
  double lw = std::log2(w.ScreenWidth() / static_cast<double>(ReferenceResolution.x));
  double lh = std::log2(w.ScreenHeight() / static_cast<double>(ReferenceResolution.y));
  double m = std::clamp(static_cast<double>(MatchWidthOrHeight), 0.0, 1.0);
  return static_cast<float>(std::pow(2.0, lw + (lh - lw) * m));
}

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
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({W / s, H / s});
  Camera* cam = Mode == RenderMode::ScreenSpaceCamera ? GetCamera() : nullptr;
  if (!cam) {
    // Overlay: one canvas unit is s pixels, world space is screen pixels.
    rt->SetLocalScale({s, s, 1});
    rt->SetLocalRotation(0);
    rt->SetLocalPosition({W / 2, H / 2, 0});
    return;
  }
  float unitsPerPixel = 2 * cam->OrthographicSize / H;
  rt->SetLocalScale({unitsPerPixel * s, unitsPerPixel * s, 1});
  rt->SetLocalRotation(0);
  Vector3 cp = cam->GetTransform().Position();
  rt->SetLocalPosition({cp.x, cp.y, cp.z + PlaneDistance});
}

std::optional<Vector2> Canvas::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                  const Camera* camera) {
  Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  Affine2D m = rect.LocalToWorld();
  float det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  return m.InverseApply(world).XY();
}

Vector2 Canvas::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return world.XY();
  return camera->WorldToScreenPoint(world).XY();
}

bool Canvas::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
  auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
  return local && rect.GetRect().Contains(*local);
}

void Canvas::LoadProperties(const SceneValue& props, SceneLoadContext& ctx) {
  std::string mode = props["renderMode"].AsString("");
  if (mode == "ScreenSpaceOverlay") Mode = RenderMode::ScreenSpaceOverlay;
  if (mode == "ScreenSpaceCamera") Mode = RenderMode::ScreenSpaceCamera;
  if (mode == "WorldSpace") Mode = RenderMode::WorldSpace;
  if (auto* cam = ctx.ResolveComponent<Camera>(props["camera"])) WorldCamera = cam->GetRefAs<Camera>();
  PlaneDistance = props["planeDistance"].AsFloat(PlaneDistance);
  SortingOrder = props["sortingOrder"].AsInt(SortingOrder);
  if (props["scaleMode"].AsString("") == "ScaleWithScreenSize") ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  ReferenceResolution = props["referenceResolution"].AsVector2(ReferenceResolution);
  MatchWidthOrHeight = props["matchWidthOrHeight"].AsFloat(MatchWidthOrHeight);
}

}  // namespace Engine
