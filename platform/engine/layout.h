#pragma once
// Layout groups that place their active children's rectangles, and the
// scroll area. The loop runs the layout once a frame after OnLateUpdate;
// Rebuild places the children at once, for code that reads positions in
// the same frame.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/transform.h"
#include "platform/engine/math.h"

namespace Engine {

struct Padding {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };

class LayoutGroupBase : public Component {
public:
  Padding Pad;
  virtual void Rebuild() = 0;
  static const FieldTable& Fields();
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override;

protected:
  LayoutGroupBase() = default;
  LayoutGroupBase(const LayoutGroupBase&) = default;
};

// Children side by side (Horizontal) or one under the other (Vertical), from
// the top-left of the padded rectangle, each keeping its own size.
class LayoutGroup : public ComponentBase<LayoutGroup, LayoutGroupBase> {
public:
  std::string_view TypeName() const override { return "LayoutGroup"; }
  Axis Direction = Axis::Vertical;
  float Spacing = 0;
  // Stretch children across the other axis.
  bool ExpandCrossAxis = false;
  // The run of shown children centred along the axis, the space left over
  // split between both ends, so a row of some of its children stays in the
  // middle of its rectangle whichever are shown.
  bool Centre = false;
  void Rebuild() override;
  // The extent the children take along the axis, padding included.
  float PreferredSize() const;
  static const FieldTable& Fields();
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Cells of CellSize, filled row by row from StartCorner.
class GridLayoutGroup : public ComponentBase<GridLayoutGroup, LayoutGroupBase> {
public:
  std::string_view TypeName() const override { return "GridLayoutGroup"; }
  Vector2 CellSize{100, 100};
  Vector2 Spacing{0, 0};
  Corner StartCorner = Corner::UpperLeft;
  GridConstraint Constraint = GridConstraint::Flexible;
  int ConstraintCount = 2;
  void Rebuild() override;
  // Columns the grid uses for n children at the current width.
  int ColumnCount(int children) const;
  static const FieldTable& Fields();
};

enum class MovementType { Unrestricted = 0, Clamped = 1 };

// Drags move Content inside Viewport (this object's rectangle when unset).
// Clamped keeps the content covering the viewport. NormalizedPosition is
// (0, 0) at the bottom-left of the content and (1, 1) at its top-right.
class ScrollArea : public ComponentBase<ScrollArea> {
public:
  std::string_view TypeName() const override { return "ScrollArea"; }
  const ScrollArea* AsScrollArea() const final { return this; }
  Ref<RectTransform> Content;
  Ref<RectTransform> Viewport;
  bool Horizontal = true;
  bool Vertical = true;
  MovementType Movement = MovementType::Clamped;
  Event<Vector2> OnValueChanged;

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, NormalizedPosition().y}); }
  bool IsDragging() const { return dragging_; }

  PointerEvents HandledPointerEvents() const override;
  void OnBeginDrag(PointerEventData&) override;
  void OnDrag(PointerEventData&) override;
  void OnEndDrag(PointerEventData&) override;
  static const FieldTable& Fields();

private:
  RectTransform* ViewRect() const;
  // Content rectangle bounds in the viewport's local space.
  Rect ContentBounds() const;
  void MoveContent(Vector2 delta);
  bool dragging_ = false;
  Vector2 lastLocal_;
};

}  // namespace Engine
