#pragma once
// The tooltip panel: one per scene, hidden at rest, shared by every trigger
// of the scene. A show replaces the text and place of the previous one; the
// panel hides itself on the next press of the primary pointer anywhere (its
// per-frame check runs before that frame's pointer events reach the
// widgets, so a press on a trigger hides and then shows again).
//
// Threads: main thread only.
#include <cstdint>
#include <string_view>

#include "framework/foundation/text.h"
#include "platform/engine/canvas.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace Vessa::Extensions::Tessel {

// Which side point of a box, or which side of a target the panel goes to.
// Values as the editor stores them; never renumber.
enum class TooltipSide : std::int32_t {
  Bottom = 0,
  BottomLeft = 1,
  BottomRight = 2,
  Left = 3,
  Right = 4,
  Top = 5,
  TopLeft = 6,
  TopRight = 7,
};

class ToolTipComponent : public Engine::ComponentBase<ToolTipComponent> {
public:
  std::string_view TypeName() const override { return "ToolTipComponent"; }

  // While set, shows do nothing and an open panel hides at the next frame.
  bool ForceHide = false;
  Engine::Ref<Engine::Text> TooltipText;
  // The interface canvas (the canvas of the object named "Canvas") and the
  // panel's own rectangle, found on first use. Without the interface canvas
  // a show leaves the panel where it is. The panel is measured and placed
  // in the canvas it is drawn on (a scene may draw it over its windows); a
  // target on another canvas is measured through the screen.
  Engine::Ref<Engine::Canvas> canvas;
  Engine::Ref<Engine::RectTransform> rect;

  // Units a panel is shifted left of its target before the caller's offset,
  // and how far it overlaps a target it sits above or below.
  static constexpr float AnchorShiftLeft = 13;
  static constexpr float OverlapAbove = 17;
  static constexpr float OverlapBelow = 13;
  // A panel opened at a point hangs this many of its heights below it.
  static constexpr float PointDropHeights = 0.7f;

  // The panel that registered itself when it was created; when none is
  // alive, the first one in the current world's loaded scenes (inactive
  // ones too, since the panel is hidden at rest), which is then
  // remembered. Null when the scene has none.
  static ToolTipComponent* Instance();

  // Whether the panel's own object is active.
  bool IsActive() const;
  void HideTooltip();
  // Sets the text and places the panel on `side` of `targetRect` (Top:
  // above it, Bottom: below it; other sides leave it where it is), then
  // shows it. Nothing while ForceHide.
  void ShowTooltip(const NullableString& text, Engine::RectTransform* targetRect, TooltipSide side, float xOffSet);
  // Sets the text and hangs the panel below a screen point (pixels, origin
  // bottom-left), then shows it; a point that cannot be converted leaves
  // the panel where it was. Nothing while ForceHide.
  void ShowTooltip(const NullableString& text, Engine::Vector3 position);

  // Places `src` so that its `srcSide` point sits on the `tarSide` point of
  // `tar`, both measured in the space of the canvas `src` is drawn on (or of
  // `canvas` when it is on none), with the panel offsets above. Nothing when
  // either rectangle or the canvas is missing or tar is src.
  static void AnchorTo(Engine::RectTransform* src, TooltipSide srcSide, Engine::RectTransform* tar,
                       TooltipSide tarSide, Engine::Canvas* canvas, float xOffSet);
  // From the named side point of a box to its centre.
  static Engine::Vector2 GetBoundsOffset(const Engine::Rect& bounds, TooltipSide side);
  // Shifts `target` so that its bounds in the canvas's space lie within
  // `area`, an area centred on the canvas origin. Nothing when a part is
  // missing.
  static void SetUIArea(Engine::RectTransform* target, const Engine::Rect& area, Engine::Canvas* canvas);

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  // The shared part of both shows: text, canvas and rectangle.
  void Prepare(const NullableString& text);
  void Show();

  // Set while a show activates the panel, so that a panel first activated
  // by its own show (one left inactive in the scene) is not hidden again by
  // its creation.
  bool showing_ = false;
};

}  // namespace Vessa::Extensions::Tessel
