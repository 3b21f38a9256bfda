#pragma once
// Keeps the world's picture at the designed aspect ratio on screens of any
// shape. The scenes are laid out for a portrait screen of 3:2 (long side over
// short side): on a longer screen the fitted camera draws into a centred band
// across the full width and a background camera fills the bars with a plain
// colour; on a long screen the camera's view is also widened a little (at
// most MaxTallRate), so less of the band is lost to the bars.
//
// A plain engine component, not a behaviour of the client's tree: it needs
// nothing of the client and must be in place before any screen-to-world
// mapping runs. Its state is process-wide, as the screen is, so that the
// static queries below can map screen positions into the band from anywhere.
// Only the most recently created component's camera is fitted.
#include <string_view>

#include "platform/engine/canvas.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Vavovi {

class AspectFitComponent final : public Engine::ComponentBase<AspectFitComponent> {
public:
  std::string_view TypeName() const override { return "AspectFitComponent"; }

  // Measure a portrait screen as long side over short side.
  bool landscapeModeOnly = true;
  // The widest and narrowest wanted ratio, x / y.
  Engine::Vector2 maxAspectRatio{16, 9};
  Engine::Vector2 minAspectRatio{3, 2};
  // The ratio above which the camera's view is widened.
  Engine::Vector2 tallAspectRatio{3, 2};
  // The largest widening factor of the camera's orthographic size.
  float MaxTallRate = 1.05f;
  Engine::Color BackgroundColor = Engine::Color::Black();
  // Computed when the component is created.
  float _wantedAspectRatio = 1.5f;

  // The wanted ratio for a screen of w x h (as reported, never swapped):
  // max when the screen is wider than max, min when it is narrower than
  // min, else the screen's own. Every portrait screen gives min.
  static float WantedAspectRatio(int w, int h, Engine::Vector2 maxRatio, Engine::Vector2 minRatio);

  // Fits the camera to the screen now; again after the screen changed.
  static void SetCamera();

  // The fitted camera (null when none is, or it is gone) and the bars'
  // camera (null when there is none).
  static Engine::Camera* FittedCamera();
  static Engine::Camera* BackgroundCamera();
  static bool LandscapeModeOnly();

  // The band in pixels of the whole screen (origin bottom-left), from the
  // fitted camera's viewport; zeros without a fitted camera.
  static int screenWidth();
  static int screenHeight();
  static int xOffset();
  static int yOffset();
  static Engine::Rect screenRect();
  // The pointer relative to the band's lower-left corner (z unchanged).
  static Engine::Vector3 mousePosition();
  // The pointer clamped into the band (whole-screen pixels).
  static Engine::Vector2 guiMousePosition();

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  // The desktop window can be resized: the fit follows the screen.
  void OnUpdate() override;

private:
  int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace Vavovi
