#include "platform/engine/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/engine/scene_object.h"

namespace Engine {

Affine2D Affine2D::FromTRS(Vector3 p, float deg, Vector3 s) {
  Affine2D m;
  float c = 1, sn = 0;
  // Exact for the unrotated case, which is nearly every UI object; cos and
  // sin of a converted zero are exact anyway, but this skips the calls.
  if (deg != 0) {
    double r = static_cast<double>(deg) * std::numbers::pi / 180.0;
    c = static_cast<float>(std::cos(r));
    sn = static_cast<float>(std::sin(r));
  }
  m.a = c * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = c * s.y;
  m.tx = p.x;
  m.ty = p.y;
  m.zs = s.z;
  m.tz = p.z;
  return m;
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.zs = zs * o.zs;
  m.tz = zs * o.tz + tz;
  return m;
}

namespace {
// Never 0 (that means "nothing kept") and never handed out twice, whichever
// thread's world asks.
std::atomic<std::uint64_t> nextWorldStamp{1};
}  // namespace

Affine2D Transform::BuildWorld() const {
  Affine2D m = LocalMatrix();
  const Transform* parent = Parent();
  for (const Transform* t = parent; t; t = t->Parent()) m = t->LocalMatrix() * m;
  // The parent's matrix is kept first, so that its stamp names the chain
  // this one was built under.
  std::uint64_t parentStamp = 0;
  if (parent) {
    parent->LocalToWorld();
    parentStamp = parent->stamp_.Value;
  }
  world_.Matrix = m;
  world_.Parent = parent;
  world_.ParentStamp = parentStamp;
  stamp_.Value = nextWorldStamp.fetch_add(1, std::memory_order_relaxed);
  return m;
}

Vector3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = Parent();
  SetLocalPosition(p ? p->LocalToWorld().InverseApply(world) : world);
}

float Transform::Rotation() const {
  float r = localRotation_;
  for (const Transform* t = Parent(); t; t = t->Parent()) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = Parent();
  localRotation_ = p ? worldDegrees - p->Rotation() : worldDegrees;
  Moved();
}

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = Parent(); t; t = t->Parent()) s = s.Scale(t->localScale_);
  return s;
}

void Transform::CopyPlacementFrom(const Transform& o) {
  localPosition_ = o.localPosition_;
  localRotation_ = o.localRotation_;
  localScale_ = o.localScale_;
  Moved();
}

void RectTransform::CopyPlacementFrom(const Transform& o) {
  Transform::CopyPlacementFrom(o);
  if (auto* r = dynamic_cast<const RectTransform*>(&o)) {
    anchorMin_ = r->anchorMin_;
    anchorMax_ = r->anchorMax_;
    pivot_ = r->pivot_;
    sizeDelta_ = r->sizeDelta_;
    anchoredPosition_ = r->anchoredPosition_;
    z_ = r->z_;
  }
  Moved();
}

Rect RectTransform::ParentRect() const {
  SceneObject* p = GetSceneObject().Parent();
  if (!p) return {};
  if (auto* r = p->GetRectTransform()) return r->GetRect();
  return {};
}

Rect RectTransform::GetRect() const {
  Vector2 size = sizeDelta_;
  // Only a stretched rectangle reads its parent's size: the parent's own
  // rectangle walks the tree up to the canvas, at every layout's measure.
  if (anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y)
    size = ParentRect().Size().Scale(anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  // The point between the anchors that the pivot weights.
  Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_).Scale(pivot_);
  return pr.Min() + pr.Size().Scale(anchor);
}

Vector3 RectTransform::LocalPosition() const {
  Vector2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  anchoredPosition_ = p.XY() - AnchorReference();
  z_ = p.z;
  Moved();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  int i = static_cast<int>(axis);
  if (i == 0)
    sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  Moved();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = GetRect();
  Affine2D m = LocalToWorld();
  return {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
          m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::GetBoundsRelativeTo(const Transform& root) const {
  // Through the world rather than a direct chain, so that root need not be
  // an ancestor.
  Affine2D toRoot = root.LocalToWorld();
  auto corners = GetWorldCorners();
  Vector3 first = toRoot.InverseApply(corners[0]);
  float xMin = first.x, xMax = first.x, yMin = first.y, yMax = first.y;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    Vector3 p = toRoot.InverseApply(corners[i]);
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace Engine
