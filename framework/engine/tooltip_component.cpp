#include "framework/engine/tooltip_component.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/draw_order.h"
#include "platform/engine/fields.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {

namespace {
// Class-wide, as the panel is reached statically by every trigger. A handle,
// so a panel destroyed with its scene reads as absent.
Engine::Ref<ToolTipComponent>& RegisteredInstance() {
  static Engine::Ref<ToolTipComponent> instance;
  return instance;
}
// The bounds of `r` in `canvas`'s space. Each canvas has a world space of
// its own (an overlay's is the screen's pixels, a camera canvas's the
// camera's units): a target on another canvas, a window's badge under a
// panel on the page's canvas or the other way round, is measured through
// the screen.
Engine::Rect BoundsInCanvas(const Engine::RectTransform& r, const Engine::Canvas& canvas) {
  const Engine::Canvas* own = r.GetSceneObject().GetComponentInParent<Engine::Canvas>();
  const Engine::RectTransform* canvasRect = canvas.GetSceneObject().GetRectTransform();
  if (!own || own == &canvas || !canvasRect) return r.GetBoundsRelativeTo(canvas.GetTransform());
  const Engine::Rect screen = Engine::ScreenBounds(r, own->GetCamera());
  const auto a = Engine::Canvas::ScreenPointToLocalPointInRectangle(*canvasRect, {screen.xMin(), screen.yMin()},
                                                                    canvas.GetCamera());
  const auto b = Engine::Canvas::ScreenPointToLocalPointInRectangle(*canvasRect, {screen.xMax(), screen.yMax()},
                                                                    canvas.GetCamera());
  if (!a || !b) return r.GetBoundsRelativeTo(canvas.GetTransform());
  return {std::min(a->x, b->x), std::min(a->y, b->y), std::abs(b->x - a->x), std::abs(b->y - a->y)};
}

// The canvas a panel is placed in: the one it is drawn on, which a scene
// puts over its windows so that a tip a window opens is not hidden under
// that window; the interface canvas for a panel on none.
Engine::Canvas& PlacingCanvas(const Engine::RectTransform& panel, Engine::Canvas& canvas) {
  Engine::Canvas* own = panel.GetSceneObject().GetComponentInParent<Engine::Canvas>();
  return own ? *own : canvas;
}

}  // namespace

ToolTipComponent* ToolTipComponent::Instance() {
  auto& registered = RegisteredInstance();
  if (auto* p = registered.Get()) return p;
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  auto* found = world->FindFirstOfType<ToolTipComponent>(true);
  if (found) registered = found->GetRefAs<ToolTipComponent>();
  return found;
}

void ToolTipComponent::OnCreate() {
  RegisteredInstance() = GetRefAs<ToolTipComponent>();
  if (!showing_) GetSceneObject().SetActive(false);
}

void ToolTipComponent::OnUpdate() {
  if (GetWorld().GetInput().PointerDown()) HideTooltip();
  if (ForceHide) HideTooltip();
}

bool ToolTipComponent::IsActive() const { return GetSceneObject().ActiveSelf(); }

void ToolTipComponent::HideTooltip() {
  if (IsActive()) GetSceneObject().SetActive(false);
}

void ToolTipComponent::Prepare(const NullableString& text) {
  if (auto* label = TooltipText.Get()) {
    const std::string& wanted = text ? *text : std::string();
    if (label->GetText() != wanted) label->SetText(wanted);
  }
  if (!canvas) {
    Engine::SceneObject* obj = GetWorld().Find("Canvas");
    auto* found = obj ? obj->GetComponent<Engine::Canvas>() : nullptr;
    canvas = found ? found->GetRefAs<Engine::Canvas>() : Engine::Ref<Engine::Canvas>();
  }
  if (!rect) {
    auto* own = GetSceneObject().GetRectTransform();
    rect = own ? own->GetRefAs<Engine::RectTransform>() : Engine::Ref<Engine::RectTransform>();
  }
}

void ToolTipComponent::Show() {
  showing_ = true;
  GetSceneObject().SetActive(true);
  showing_ = false;
}

void ToolTipComponent::ShowTooltip(const NullableString& text, Engine::RectTransform* targetRect, TooltipSide side,
                                   float xOffSet) {
  if (ForceHide) return;
  Prepare(text);
  switch (side) {
    case TooltipSide::Top:
      AnchorTo(rect.Get(), TooltipSide::Bottom, targetRect, TooltipSide::Top, canvas.Get(), xOffSet);
      break;
    case TooltipSide::Bottom:
      AnchorTo(rect.Get(), TooltipSide::Top, targetRect, TooltipSide::Bottom, canvas.Get(), xOffSet);
      break;
    default:
      break;
  }
  // A target near the screen's edge would leave part of the panel off the
  // screen, its text cut: the panel is pushed back inside the canvas.
  if (Engine::Canvas* c = canvas.Get()) {
    if (rect) c = &PlacingCanvas(*rect.Get(), *c);
    Engine::RectTransform* canvasRect = c->GetSceneObject().GetRectTransform();
    if (canvasRect && rect && (side == TooltipSide::Top || side == TooltipSide::Bottom)) {
      const Engine::Rect bounds = canvasRect->GetBoundsRelativeTo(c->GetTransform());
      SetUIArea(rect.Get(), Engine::Rect{-bounds.width * 0.5f, -bounds.height * 0.5f, bounds.width, bounds.height}, c);
    }
  }
  Show();
}

void ToolTipComponent::ShowTooltip(const NullableString& text, Engine::Vector3 position) {
  if (ForceHide) return;
  Prepare(text);
  Engine::RectTransform* panel = rect.Get();
  Engine::Canvas* c = canvas.Get() && panel ? &PlacingCanvas(*panel, *canvas.Get()) : canvas.Get();
  Engine::RectTransform* canvasRect = c ? c->GetSceneObject().GetRectTransform() : nullptr;
  if (panel && canvasRect) {
    auto local = Engine::Canvas::ScreenPointToLocalPointInRectangle(*canvasRect, {position.x, position.y},
                                                                    c->GetCamera());
    if (local) panel->SetAnchoredPosition(*local - Engine::Vector2{0, PointDropHeights * panel->GetRect().height});
  }
  Show();
}

Engine::Vector2 ToolTipComponent::GetBoundsOffset(const Engine::Rect& bounds, TooltipSide side) {
  const float ex = bounds.width * 0.5f, ey = bounds.height * 0.5f;
  switch (side) {
    case TooltipSide::Bottom: return {0, ey};
    case TooltipSide::BottomLeft: return {ex, ey};
    case TooltipSide::BottomRight: return {-ex, ey};
    case TooltipSide::Left: return {ex, 0};
    case TooltipSide::Right: return {-ex, 0};
    case TooltipSide::Top: return {0, -ey};
    case TooltipSide::TopLeft: return {ex, -ey};
    case TooltipSide::TopRight: return {-ex, -ey};
  }
  // A value outside the enumeration names no side: the centre itself.
  return {0, 0};
}

void ToolTipComponent::AnchorTo(Engine::RectTransform* src, TooltipSide srcSide, Engine::RectTransform* tar,
                                TooltipSide tarSide, Engine::Canvas* canvas, float xOffSet) {
  if (!tar || tar == src || !src || !canvas) return;
  Engine::Canvas& placing = PlacingCanvas(*src, *canvas);
  Engine::Rect srcBounds = src->GetBoundsRelativeTo(placing.GetTransform());
  Engine::Rect tarBounds = BoundsInCanvas(*tar, placing);
  Engine::Vector2 tarPoint = tarBounds.Center() - GetBoundsOffset(tarBounds, tarSide);
  Engine::Vector2 srcOffset = GetBoundsOffset(srcBounds, srcSide);
  if (srcSide == TooltipSide::Bottom) srcOffset = srcOffset + Engine::Vector2{xOffSet - AnchorShiftLeft, -OverlapAbove};
  else if (srcSide == TooltipSide::Top)
    srcOffset = srcOffset + Engine::Vector2{xOffSet - AnchorShiftLeft, OverlapBelow};
  src->SetAnchoredPosition(tarPoint + srcOffset);
}

void ToolTipComponent::SetUIArea(Engine::RectTransform* target, const Engine::Rect& area, Engine::Canvas* canvas) {
  if (!target || !canvas) return;
  Engine::Rect b = target->GetBoundsRelativeTo(canvas->GetTransform());
  Engine::Vector2 shift{0, 0};
  if (b.xMin() < area.x) shift.x = area.x - b.xMin();
  else if (b.xMax() > area.width * 0.5f) shift.x = area.width * 0.5f - b.xMax();
  if (b.yMin() < area.y) shift.y = area.y - b.yMin();
  else if (b.yMax() > area.height * 0.5f) shift.y = area.height * 0.5f - b.yMax();
  target->SetAnchoredPosition(target->AnchoredPosition() + shift);
}

const Engine::FieldTable& ToolTipComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("ForceHide", &ToolTipComponent::ForceHide),
      Engine::Field("TooltipText", &ToolTipComponent::TooltipText),
  });
  return table;
}

// The canvas and rect are found at creation, no scene key.
void ToolTipComponent::RemapReferences(const Engine::CloneMap& map) {
  canvas = map.Remap(canvas);
  rect = map.Remap(rect);
}

}  // namespace Vessa::Extensions::Tessel
