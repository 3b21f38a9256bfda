#pragma once
// The camera and the canvas: how world units, canvas units and screen pixels
// convert. Cameras are orthographic: OrthographicSize world units from the
// centre of the view to its top edge, so the world units of a scene are the
// scene's own numbers whatever the screen's pixel size.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

// What a camera does to its viewport before drawing. Values as the engine
// numbers them.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera draws into its viewport: a rectangle of the screen given in
// fractions (0, 0, 1, 1 is the whole screen), origin bottom-left. Its
// conversions map world units onto that rectangle, so a band with bars
// above and below keeps world units square.
class Camera : public ComponentBase<Camera> {
public:
  std::string_view TypeName() const override { return "Camera"; }
  float OrthographicSize = 5;
  Color BackgroundColor{0, 0, 0, 1};
  // Lower draws first.
  float Depth = 0;
  // Fractions of the screen, clamped to it when used.
  Rect ViewportRect{0, 0, 1, 1};
  // Skybox clears to the background colour too: there is no sky in 2D.
  CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
  // Bit n set: objects of layer n are drawn. 0 draws nothing (a camera
  // that only clears bars), -1 everything.
  int CullingMask = -1;
  bool Shows(const SceneObject& obj) const;

  // The viewport in screen pixels.
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  // Screen pixels (origin bottom-left); z of the result is the world z's
  // distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the input is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Fractions of the viewport (0..1 across it) and back.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  // Whether a screen point falls inside the viewport.
  bool ViewportContainsScreenPoint(Vector2 screen) const;
  // The visible world rectangle.
  Rect ViewRect() const;

  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;
};

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
// How a ScaleWithScreenSize canvas meets a screen whose shape is not its
// reference resolution's. MatchWidthOrHeight follows one side (or a blend),
// so the other side of the reference may run past the screen; Expand takes
// the smaller of the two ratios, so the whole reference box stays on the
// screen and the canvas grows along the side that is longer than the
// reference's. On a screen of the reference's own shape the two agree.
enum class CanvasScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

// The root of a UI tree. Screen-space canvases size their rectangle to the
// screen (in canvas units) each frame: an overlay canvas puts canvas units on
// screen pixels times ScaleFactor; a camera canvas fills its camera's view.
class Canvas final : public ComponentBase<Canvas> {
public:
  std::string_view TypeName() const override { return "Canvas"; }
  RenderMode Mode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> WorldCamera;
  float PlaneDistance = 100;
  int SortingOrder = 0;
  CanvasScaleMode ScaleMode = CanvasScaleMode::ConstantPixelSize;
  Vector2 ReferenceResolution{800, 600};
  CanvasScreenMatchMode ScreenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
  // With MatchWidthOrHeight: 0 matches the width, 1 the height, between them
  // a log-space blend. Expand reads nothing of it.
  float MatchWidthOrHeight = 0;

  // Canvas units per screen pixel inverse: screen pixels per canvas unit.
  float ScaleFactor() const;
  // The camera that shows this canvas, null for an overlay.
  Camera* GetCamera() const;
  // Takes the screen size now (the loop does it once a frame).
  void UpdateRect();

  // A screen point to a local point of a rectangle under a canvas shown by
  // `camera` (null for an overlay); nullopt when the ray misses its plane.
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                  const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  // Whether a screen point falls inside the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);

  static const FieldTable& Fields();

protected:
  void OnCreate() override { UpdateRect(); }
};

}  // namespace Engine
