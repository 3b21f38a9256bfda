/*
 * Lays out child rectangles in a line or a grid and scrolls a content rectangle behind a view.
 * Both layout groups collect the children that take part, work out an offset from the parent's
 * top-left corner for each, and hand it to one helper that overwrites the child's anchors, size
 * and position. The scroll area turns drag points into movements in the view's space; these and
 * jumps to a normalised position go through one routine that limits the movement, applies it and
 * tells listeners. The field tables tie scene property names to the members that steer all this.
 */
#include "platform/engine/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas.h"
#include "platform/engine/fields.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Engine {

namespace {
// Keeps sibling order, which becomes layout order. A skipped child takes up no slot, so hiding one
// closes the gap at the next rebuild.
std::vector<RectTransform*> LayoutChildren(const SceneObject& o) {
  std::vector<RectTransform*> out;
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject* c = o.GetChild(i);
    if (c->ActiveSelf() && !c->IsPendingDestroy())
      if (auto* r = c->GetRectTransform()) out.push_back(r);
  }
  return out;
}

// Places a child so that its top-left corner is at (x, -y) from the top-left
// of the parent rectangle.
void PlaceTopLeft(RectTransform& r, float x, float y, Vector2 size) {
  // With both anchors on one point the size delta is the size itself, whatever the parent's size.
  r.SetAnchorMin({0, 1});
  r.SetAnchorMax({0, 1});
  r.SetSizeDelta(size);
  Vector2 p = r.Pivot();
  // The anchored position is where the pivot goes, and y points up. For a 100 x 40 child with a
  // centred pivot at x = 10, y = 20 it is (10 + 50, -20 - 20) = (60, -40).
  r.SetAnchoredPosition({x + p.x * size.x, -y - (1 - p.y) * size.y});
}
}  // namespace

const FieldTable& LayoutGroupBase::Fields() {
  // Left, right, top, bottom.
  static const FieldTable table({Key("padding", FieldKind::List, FieldKind::Float)});
  return table;
}

void LayoutGroupBase::LoadProperties(const SceneValue& props, SceneLoadContext&) {
  const SceneValue& p = props["padding"];
  // All four values or none: a list of any other length leaves the current padding as it was.
  if (p.IsArray() && p.Items().size() == 4)
    Pad = {p.Items()[0].AsFloat(0), p.Items()[1].AsFloat(0), p.Items()[2].AsFloat(0), p.Items()[3].AsFloat(0)};
}

void LayoutGroup::Rebuild() {
  auto* self = GetSceneObject().GetRectTransform();
  if (!self) return;
  Rect area = self->GetRect();
  float pos = Direction == Axis::Horizontal ? Pad.Left : Pad.Top;
  if (Centre) {
    const float extent = Direction == Axis::Horizontal ? area.width : area.height;
    // PreferredSize() includes the padding, so the slack is added on top of the leading pad. In a
    // width of 400 with pads of 10, two children of 100 and spacing 20, that is 10 + (400 - 240) /
    // 2 = 90. Content too long for the area starts at the pad.
    pos += std::max(0.0f, extent - PreferredSize()) / 2;
  }
  for (auto* r : LayoutChildren(GetSceneObject())) {
    // Read before PlaceTopLeft resets the anchors, since a stretched child's size depends on them.
    Vector2 size = r->GetRect().Size();
    if (Direction == Axis::Horizontal) {
      if (ExpandCrossAxis) size.y = area.height - Pad.Top - Pad.Bottom;
      PlaceTopLeft(*r, pos, Pad.Top, size);
      pos += size.x + Spacing;
    } else {
      if (ExpandCrossAxis) size.x = area.width - Pad.Left - Pad.Right;
      PlaceTopLeft(*r, Pad.Left, pos, size);
      pos += size.y + Spacing;
    }
  }
}

float LayoutGroup::PreferredSize() const {
  auto children = LayoutChildren(GetSceneObject());
  float total = Direction == Axis::Horizontal ? Pad.Left + Pad.Right : Pad.Top + Pad.Bottom;
  for (auto* r : children) total += Direction == Axis::Horizontal ? r->GetRect().width : r->GetRect().height;
  // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge count.
  if (children.size() > 1) total += Spacing * static_cast<float>(children.size() - 1);
  return total;
}

const FieldTable& LayoutGroup::Fields() {
  // Built once, on the first call, and extends the base table so that padding stays a known key.
  static const FieldTable table(LayoutGroupBase::Fields(), {
      Field("direction", &LayoutGroup::Direction, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}}),
      Field("spacing", &LayoutGroup::Spacing),
      Field("expandCrossAxis", &LayoutGroup::ExpandCrossAxis),
      Field("centre", &LayoutGroup::Centre),
  });
  return table;
}

// Returns at least 1 even with no children, because Rebuild() divides by it.
int GridLayoutGroup::ColumnCount(int children) const {
  if (children <= 0) return 1;
  if (Constraint == GridConstraint::FixedColumnCount) return std::max(1, ConstraintCount);
  if (Constraint == GridConstraint::FixedRowCount) {
    int rows = std::max(1, ConstraintCount);
    // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
    return std::max(1, (children + rows - 1) / rows);
  }
  auto* self = GetSceneObject().GetRectTransform();
  float width = self ? self->GetRect().width - Pad.Left - Pad.Right : 0;
  float step = CellSize.x + Spacing.x;
  // Cells that take no room all fit in one row. The negated test also catches a NaN step, which a
  // plain comparison with zero would let through.
  if (!(step > 0)) return children;
  // A cell fits when its own width does; spacing only goes between cells.
  double fit = std::floor((static_cast<double>(width) + Spacing.x + 0.001) / step);
  // Bounded while still a double, as converting a value too large for an int is undefined. A width
  // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
  int cols = fit < 1 ? 1 : (fit > children ? children : static_cast<int>(fit));
  return cols;
}

void GridLayoutGroup::Rebuild() {
  auto* self = GetSceneObject().GetRectTransform();
  if (!self) return;
  auto children = LayoutChildren(GetSceneObject());
  int n = static_cast<int>(children.size());
  int cols = ColumnCount(n);
  // Rounds up to count a part-filled last row.
  int rows = (n + cols - 1) / std::max(1, cols);
  Rect area = self->GetRect();
  bool right = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
  bool lower = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    // Mirrors the index inside the full column count, so a part-filled last row also starts from
    // the right.
    if (right) col = cols - 1 - col;
    if (lower) row = rows - 1 - row;
    float x = Pad.Left + static_cast<float>(col) * (CellSize.x + Spacing.x);
    float y = Pad.Top + static_cast<float>(row) * (CellSize.y + Spacing.y);
    // Shifts the block so that its last column ends at the right pad. With width 400, pads of 20
    // left and 10 right, and three cells of 100 spaced by 10, that column moves from 240 to 290
    // and ends at 390.
    if (right) x = area.width - Pad.Right - Pad.Left - (static_cast<float>(cols) * (CellSize.x + Spacing.x) - Spacing.x) + x;
    PlaceTopLeft(*children[static_cast<std::size_t>(i)], x, y, CellSize);
  }
}

const FieldTable& GridLayoutGroup::Fields() {
  static const FieldTable table(LayoutGroupBase::Fields(), {
      Field("cellSize", &GridLayoutGroup::CellSize),
      Field("spacing", &GridLayoutGroup::Spacing),
      Field("constraint", &GridLayoutGroup::Constraint,
            {{"Flexible", GridConstraint::Flexible},
             {"FixedColumnCount", GridConstraint::FixedColumnCount},
             {"FixedRowCount", GridConstraint::FixedRowCount}}),
      Field("constraintCount", &GridLayoutGroup::ConstraintCount),
      Field("startCorner", &GridLayoutGroup::StartCorner,
            {{"UpperLeft", Corner::UpperLeft},
             {"UpperRight", Corner::UpperRight},
             {"LowerLeft", Corner::LowerLeft},
             {"LowerRight", Corner::LowerRight}}),
  });
  return table;
}

// --- ScrollArea --------------------------------------------------------------

PointerEvents ScrollArea::HandledPointerEvents() const {
  // Down, Up and Click are not claimed, so they bubble on to the nearest ancestor that takes them.
  return PointerEvents::BeginDrag | PointerEvents::Drag | PointerEvents::EndDrag;
}

RectTransform* ScrollArea::ViewRect() const {
  if (auto* v = Viewport.Get()) return v;
  return GetSceneObject().GetRectTransform();
}

// Measured in the view's local space, so it compares directly with the view's own rectangle.
// Taking the minimum and the absolute difference keeps the size positive when the content is
// mirrored by a negative scale.
Rect ScrollArea::ContentBounds() const {
  auto* c = Content.Get();
  auto* v = ViewRect();
  if (!c || !v) return {};
  auto corners = c->GetWorldCorners();
  Vector3 a = v->InverseTransformPoint(corners[0]);
  Vector3 b = v->InverseTransformPoint(corners[2]);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 ScrollArea::NormalizedPosition() const {
  auto* v = ViewRect();
  if (!v || !Content) return {0, 0};
  Rect view = v->GetRect(), content = ContentBounds();
  auto axis = [](float viewMin, float viewSize, float cMin, float cSize) {
    float range = cSize - viewSize;
    if (range <= 0) return 0.0f;
    // 0 means the lower or left edges meet, 1 the upper or right ones. For a view from -100 to 100
    // and content from -500 to 100 this is 400 / 400 = 1, the top. Unrestricted movement can take
    // it outside 0 to 1.
    return (viewMin - cMin) / range;
  };
  return {axis(view.x, view.width, content.x, content.width), axis(view.y, view.height, content.y, content.height)};
}

void ScrollArea::SetNormalizedPosition(Vector2 p) {
  auto* v = ViewRect();
  if (!v || !Content) return;
  Vector2 now = NormalizedPosition();
  Rect view = v->GetRect(), content = ContentBounds();
  Vector2 delta{0, 0};
  float rx = content.width - view.width, ry = content.height - view.height;
  // The sign is reversed because the content moves against the view: going from 1 to 0 over a
  // range of 400 shifts it by +400.
  if (Horizontal && rx > 0) delta.x = -(Clamp01(p.x) - now.x) * rx;
  if (Vertical && ry > 0) delta.y = -(Clamp01(p.y) - now.y) * ry;
  MoveContent(delta);
}

void ScrollArea::MoveContent(Vector2 delta) {
  auto* c = Content.Get();
  auto* v = ViewRect();
  if (!c || !v) return;
  if (!Horizontal) delta.x = 0;
  if (!Vertical) delta.y = 0;
  if (Movement == MovementType::Clamped) {
    Rect view = v->GetRect(), content = ContentBounds();
    auto clampAxis = [](float d, float vMin, float vMax, float cMin, float cMax) {
      float lo, hi;  // the allowed range of the movement
      if (cMax - cMin <= vMax - vMin) {
        lo = vMin - cMin;  // smaller content: its top/left stays at the view's
        hi = vMin - cMin;
      } else {
        // The content must go on covering the view. For a view from -100 to 100 and content from
        // -100 to 500 the movement may run from -400 to 0. This branch has content larger than the
        // view, so lo stays below hi, as std::clamp requires.
        lo = vMax - cMax;
        hi = vMin - cMin;
      }
      return std::clamp(d, lo, hi);
    };
    // Only an axis that scrolls is clamped: a horizontal-only area must not
    // pull short content up to the view's top on every drag.
    if (Horizontal) delta.x = clampAxis(delta.x, view.xMin(), view.xMax(), content.xMin(), content.xMax());
    // Vertically, smaller content keeps its top at the view's top.
    if (!Vertical)
      delta.y = 0;
    else if (content.height <= view.height)
      delta.y = view.yMax() - content.yMax();
    else
      delta.y = clampAxis(delta.y, view.yMin(), view.yMax(), content.yMin(), content.yMax());
  }
  // A drag pushed against the end comes out as zero here, so listeners are not called for it.
  if (delta == Vector2{0, 0}) return;
  // The content moves in the viewport's space; convert into its parent's.
  Vector3 w0 = v->TransformPoint({0, 0, 0}), w1 = v->TransformPoint({delta.x, delta.y, 0});
  // Converting two points and subtracting cancels the translation, leaving only rotation and scale
  // to act on the movement.
  Transform* parent = c->Parent();
  Vector3 l0 = parent ? parent->InverseTransformPoint(w0) : w0;
  Vector3 l1 = parent ? parent->InverseTransformPoint(w1) : w1;
  c->SetAnchoredPosition(c->AnchoredPosition() + (l1 - l0).XY());
  OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollArea::OnBeginDrag(PointerEventData& e) {
  auto* v = ViewRect();
  if (!v || !IsActiveAndEnabled()) return;
  auto* canvas = GetSceneObject().GetComponentInParent<Canvas>();
  // From where the pointer went down, so the content stays under the finger
  // through the drag threshold too.
  auto local =
      Canvas::ScreenPointToLocalPointInRectangle(*v, e.PressPosition, canvas ? canvas->GetCamera() : nullptr);
  // Without a starting point no drag begins, and OnDrag() then ignores the events that follow.
  if (!local) return;
  dragging_ = true;
  lastLocal_ = *local;
}

void ScrollArea::OnDrag(PointerEventData& e) {
  auto* v = ViewRect();
  if (!dragging_ || !v) return;
  auto* canvas = GetSceneObject().GetComponentInParent<Canvas>();
  auto local = Canvas::ScreenPointToLocalPointInRectangle(*v, e.Position, canvas ? canvas->GetCamera() : nullptr);
  if (!local) return;
  Vector2 d = *local - lastLocal_;
  // Updated even when the clamp swallows the movement, so the content answers at once when the
  // finger turns back: 50 past the end and then 20 back moves it by 20.
  lastLocal_ = *local;
  MoveContent(d);
}

void ScrollArea::OnEndDrag(PointerEventData&) { dragging_ = false; }

const FieldTable& ScrollArea::Fields() {
  // A scene may leave both references out: without a viewport the area's own rectangle is the
  // view, and without content there is nothing to move.
  static const FieldTable table({
      Field("content", &ScrollArea::Content).Optional(),
      Field("viewport", &ScrollArea::Viewport).Optional(),
      Field("horizontal", &ScrollArea::Horizontal),
      Field("vertical", &ScrollArea::Vertical),
      Field("movementType", &ScrollArea::Movement,
            {{"Unrestricted", MovementType::Unrestricted}, {"Clamped", MovementType::Clamped}}),
  });
  return table;
}

}  // namespace Engine
