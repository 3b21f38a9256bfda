#include "client/ui/dialogs/aspect_fit.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

// Shared by every component and the static queries: there is one screen.
// The cameras are held by handle, so a scene unloaded under them reads as
// no camera rather than a freed one.
struct AspectFitState {
  bool LandscapeModeOnly = true;
  float WantedAspectRatio = 1.5f;
  float WantedTallAspectRatio = 1.5f;
  Engine::Ref<Engine::Camera> Cam;
  float CamSize = 5;
  float MaxTallRate = 1.05f;
  Engine::Ref<Engine::Camera> BackgroundCam;
  Engine::Color BackgroundColor = Engine::Color::Black();
};

AspectFitState& FitState() {
  static AspectFitState state;
  return state;
}

// A camera due to go with its scene at the end of this frame is already gone
// for the fit: a scene loaded now must get its own bars' camera.
Engine::Camera* FitLive(const Engine::Ref<Engine::Camera>& ref) {
  Engine::Camera* c = ref.Get();
  return c && !c->IsPendingDestroy() ? c : nullptr;
}

// Cut (not rounded) to two decimals, as whole hundredths.
int FitHundredths(float v) { return static_cast<int>(v * 100); }

std::string FitFloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

float FitRatio(Engine::Vector2 r) { return r.y != 0 ? r.x / r.y : 0; }

}  // namespace

float AspectFitComponent::WantedAspectRatio(int w, int h, Engine::Vector2 maxRatio, Engine::Vector2 minRatio) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (fw * maxRatio.y > fh * maxRatio.x) return FitRatio(maxRatio);
  if (fw * minRatio.y < fh * minRatio.x) return FitRatio(minRatio);
  return fh != 0 ? fw / fh : 0;
}

void AspectFitComponent::OnCreate() {
  Engine::World& world = GetWorld();
  fittedWidth_ = world.ScreenWidth();
  fittedHeight_ = world.ScreenHeight();
  _wantedAspectRatio = WantedAspectRatio(fittedWidth_, fittedHeight_, maxAspectRatio, minAspectRatio);
  AspectFitState& s = FitState();
  s.LandscapeModeOnly = landscapeModeOnly;
  Engine::Camera* cam = GetComponent<Engine::Camera>();
  if (!cam) cam = world.MainCamera();
  if (!cam) {
    s.Cam = nullptr;
    Engine::LogError("No camera available");
    return;
  }
  Engine::Log("Setting the main camera " + cam->GetSceneObject().Name());
  s.Cam = cam->GetRefAs<Engine::Camera>();
  s.WantedAspectRatio = _wantedAspectRatio;
  s.WantedTallAspectRatio = FitRatio(tallAspectRatio);
  s.CamSize = cam->OrthographicSize;
  s.MaxTallRate = MaxTallRate;
  s.BackgroundColor = BackgroundColor;
  SetCamera();
}

void AspectFitComponent::OnUpdate() {
  Engine::World& world = GetWorld();
  if (world.ScreenWidth() == fittedWidth_ && world.ScreenHeight() == fittedHeight_) return;
  fittedWidth_ = world.ScreenWidth();
  fittedHeight_ = world.ScreenHeight();
  // Only the camera this component fitted follows the screen; a later
  // component's fit is not undone by an earlier one.
  if (FitLive(FitState().Cam) == GetComponent<Engine::Camera>() || FitLive(FitState().Cam) == world.MainCamera())
    SetCamera();
}

void AspectFitComponent::SetCamera() {
  AspectFitState& s = FitState();
  Engine::Camera* cam = FitLive(s.Cam);
  if (!cam) return;
  Engine::World& world = cam->GetWorld();
  const float w = static_cast<float>(world.ScreenWidth()), h = static_cast<float>(world.ScreenHeight());
  // A screen without an area (a window shrunk to nothing) has no ratio: the
  // fit waits for one rather than cutting an infinite ratio to hundredths.
  if (!(w > 0) || !(h > 0)) return;
  // The engine reports no device orientation: a screen wider than high is
  // the landscape one.
  float a;
  if (w > h) {
    Engine::Log("Landscape detected...");
    a = w / h;
  } else {
    Engine::Log("Portrait detected...?");
    a = (h > w && s.LandscapeModeOnly) ? h / w : (h != 0 ? w / h : 0);
  }
  Engine::Log("currentAspectRatio = " + FitFloatText(a) + ", wantedAspectRatio = " + FitFloatText(s.WantedAspectRatio));
  if (a > s.WantedTallAspectRatio && s.WantedTallAspectRatio > 0)
    cam->OrthographicSize = std::min(a / s.WantedTallAspectRatio, s.MaxTallRate) * s.CamSize;
  if (FitHundredths(a) == FitHundredths(s.WantedAspectRatio)) {
    cam->ViewportRect = {0, 0, 1, 1};
    if (Engine::Camera* bg = FitLive(s.BackgroundCam)) world.Destroy(&bg->GetSceneObject());
    s.BackgroundCam = nullptr;
    return;
  }
  if (a > s.WantedAspectRatio) {
    const float c = s.WantedAspectRatio;
    cam->ViewportRect = {0, (1 - c / a) / 2, 1, c / a};
  } else {
    cam->ViewportRect = {0, 0, 1, 1};
  }
  if (!FitLive(s.BackgroundCam)) {
    Engine::SceneObject* o = world.CreateObject("BackgroundCam");
    auto* bg = o->AddComponent<Engine::Camera>();
    // Drawn before every other camera; it only clears the bars.
    bg->Depth = static_cast<float>(std::numeric_limits<int>::min());
    bg->ClearFlags = Engine::CameraClearFlags::SolidColor;
    bg->BackgroundColor = s.BackgroundColor;
    bg->CullingMask = 0;
    s.BackgroundCam = bg->GetRefAs<Engine::Camera>();
  }
}

Engine::Camera* AspectFitComponent::FittedCamera() { return FitLive(FitState().Cam); }
Engine::Camera* AspectFitComponent::BackgroundCamera() { return FitLive(FitState().BackgroundCam); }
bool AspectFitComponent::LandscapeModeOnly() { return FitState().LandscapeModeOnly; }

namespace {

struct FitScreenBand {
  Engine::Rect Viewport{0, 0, 1, 1};
  float Width = 0, Height = 0;
  Engine::World* World = nullptr;
};

FitScreenBand FitBand() {
  FitScreenBand b;
  if (Engine::Camera* cam = FitLive(FitState().Cam)) {
    b.Viewport = cam->ViewportRect;
    b.World = &cam->GetWorld();
    b.Width = static_cast<float>(b.World->ScreenWidth());
    b.Height = static_cast<float>(b.World->ScreenHeight());
  }
  return b;
}

}  // namespace

int AspectFitComponent::screenWidth() {
  FitScreenBand b = FitBand();
  return static_cast<int>(b.Viewport.width * b.Width);
}
int AspectFitComponent::screenHeight() {
  FitScreenBand b = FitBand();
  return static_cast<int>(b.Viewport.height * b.Height);
}
int AspectFitComponent::xOffset() {
  FitScreenBand b = FitBand();
  return static_cast<int>(b.Viewport.x * b.Width);
}
int AspectFitComponent::yOffset() {
  FitScreenBand b = FitBand();
  return static_cast<int>(b.Viewport.y * b.Height);
}
Engine::Rect AspectFitComponent::screenRect() {
  FitScreenBand b = FitBand();
  return {b.Viewport.x * b.Width, b.Viewport.y * b.Height, b.Viewport.width * b.Width, b.Viewport.height * b.Height};
}

Engine::Vector3 AspectFitComponent::mousePosition() {
  FitScreenBand b = FitBand();
  if (!b.World) return {};
  Engine::Vector2 p = b.World->GetInput().PointerPosition();
  return {p.x - static_cast<float>(xOffset()), p.y - static_cast<float>(yOffset()), 0};
}

Engine::Vector2 AspectFitComponent::guiMousePosition() {
  FitScreenBand b = FitBand();
  if (!b.World) return {};
  Engine::Vector2 p = b.World->GetInput().PointerPosition();
  const float x0 = static_cast<float>(xOffset()), y0 = static_cast<float>(yOffset());
  return {std::clamp(p.x, x0, std::max(x0, x0 + b.Viewport.width * b.Width)),
          std::clamp(p.y, y0, std::max(y0, y0 + b.Viewport.height * b.Height))};
}

const Engine::FieldTable& AspectFitComponent::Fields() {
  using C = AspectFitComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("landscapeModeOnly", &C::landscapeModeOnly),
      Field("maxAspectRatio", &C::maxAspectRatio),
      Field("minAspectRatio", &C::minAspectRatio),
      Field("tallAspectRatio", &C::tallAspectRatio),
      Field("MaxTallRate", &C::MaxTallRate),
      Field("BackgroundColor", &C::BackgroundColor),
  });
  return table;
}

}  // namespace Vavovi
