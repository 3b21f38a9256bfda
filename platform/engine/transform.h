#pragma once
// Placement of a scene object: 2D position (with a z that is only passed on),
// rotation about z in degrees and scale, local to the parent and in the world.
// RectTransform adds the UI rectangle: anchors in the parent's rectangle, a
// pivot and a size.
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

// How many times this thread has set what a scene object shows: a text,
// sprite, colour, fill, scale or active state, counted by the setters alike
// whether or not the value changes. Benchmarks read it around a display to
// state its cost per element written; nothing else reads it. Per thread, so
// threaded worlds never share it.
inline thread_local std::uint64_t tDisplayWrites = 0;

// A planar affine map with z handled apart: (x, y) -> M (x, y) + t,
// z -> zs z + tz.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, zs = 1, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zs * p.z + tz}; }
  Vector3 ApplyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, zs * v.z}; }
  // The inverse map of a point; a singular map (a zero scale) gives the
  // origin rather than dividing by zero.
  Vector3 InverseApply(Vector3 p) const {
    float det = a * d - b * c;
    float x = p.x - tx, y = p.y - ty;
    Vector3 out;
    // Dividing by exactly 1 changes no bit, and a map without scale (nearly
    // every parent a world-space tween or move goes through) has det 1 and
    // zs 1: skipping the divisions there gives the same answers cheaper.
    if (det == 1) {
      out.x = d * x - c * y;
      out.y = -b * x + a * y;
    } else if (det != 0 && std::isfinite(det)) {
      out.x = (d * x - c * y) / det;
      out.y = (-b * x + a * y) / det;
    }
    if (zs == 1)
      out.z = p.z - tz;
    else if (zs != 0)
      out.z = (p.z - tz) / zs;
    return out;
  }
  Affine2D operator*(const Affine2D& o) const;
  static Affine2D FromTRS(Vector3 position, float rotationDegrees, Vector3 scale);
};

class Transform : public ComponentBase<Transform> {
public:
  std::string_view TypeName() const override { return "Transform"; }

  virtual Vector3 LocalPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Moved();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    ++tDisplayWrites;
    localScale_ = s;
    Moved();
  }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // The product of the scales up the chain (exact without rotations that
  // mix axes; as engines report it).
  Vector3 LossyScale() const;

  // Kept until this transform or one above it moves (see KeptWorld), and
  // then built again from the chain exactly as before.
  Affine2D LocalToWorld() const { return WorldMatrix(); }
  // The same matrix, read where it is kept (valid until this transform or
  // one above it changes), for a caller that reads only some of it.
  const Affine2D& WorldMatrix() const {
    if (!WorldKept()) BuildWorld();
    return world_.Matrix;
  }
  Affine2D LocalMatrix() const { return Affine2D::FromTRS(LocalPosition(), localRotation_, localScale_); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().InverseApply(world); }

  // The kept world matrix while it is valid, else null (WorldMatrix builds
  // it again): for a caller with a road of its own for the usual case.
  const Affine2D* KeptWorldMatrix() const { return WorldKept() ? &world_.Matrix : nullptr; }
  // Whether LocalPosition and SetLocalPosition are this class's own (not a
  // rectangle's), so that PlainLocalPosition and SetPlainLocalPosition may
  // stand for them: a world-space tween's frame, without the virtual calls.
  bool HasPlainPosition() const { return plainPosition_; }
  Vector3 PlainLocalPosition() const { return localPosition_; }
  void SetPlainLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }

  // The parent object's transform. Kept by the object beside its own
  // parent link, so that a world-space read or write (every frame of a
  // world-space tween) finds it without going through both objects.
  Transform* Parent() const { return parent_.Of; }
  // Takes another transform's local placement (a clone's start).
  virtual void CopyPlacementFrom(const Transform& o);

protected:
  // Every change to what this transform's local matrix is made of (and, for
  // a rectangle, to what its children's local positions are made of) calls
  // this: the kept world matrices of this transform and of everything under
  // it are built again on their next read.
  void Moved() { stamp_.Value = 0; }
  // Cleared by a class that has a LocalPosition or SetLocalPosition of its
  // own.
  bool plainPosition_ = true;

private:
  // The world matrix as BuildWorld last made it. It is only ever handed out
  // while nothing it was made of has changed: this transform has not moved
  // (its stamp is not 0), its parent is the one it was made under, and that
  // parent's own kept matrix is the very one it was then (stamps are never
  // reused, so a parent made again, or a new object in a freed one's place,
  // never matches), and so on up to the root. The matrix itself is always
  // the chain's product in the chain's order (a parent's kept matrix times
  // the local one would round differently), so a kept answer has the same
  // bits as a fresh one.
  struct KeptWorld {
    Affine2D Matrix;
    const Transform* Parent = nullptr;
    std::uint64_t ParentStamp = 0;
  };
  // The kept matrix's stamp, 0 when nothing is kept. Apart from the matrix,
  // beside the local position: a world-space tween's frame writes both, and
  // so dirties one cache line of the transform rather than two. A copy (a
  // clone's settings) keeps nothing.
  struct KeptStamp {
    KeptStamp() = default;
    KeptStamp(const KeptStamp&) {}
    KeptStamp& operator=(const KeptStamp&) {
      Value = 0;
      return *this;
    }
    std::uint64_t Value = 0;
  };
  // In the header: asked on every frame of a world-space tween.
  bool WorldKept() const {
    for (const Transform* t = this;;) {
      if (t->stamp_.Value == 0) return false;
      const Transform* p = t->Parent();
      if (p != t->world_.Parent) return false;
      if (!p) return true;
      if (p->stamp_.Value != t->world_.ParentStamp) return false;
      t = p;
    }
  }
  Affine2D BuildWorld() const;

  friend class SceneObject;
  // Set by the object whenever its parent changes; a copy (a clone's
  // settings) has none until its object places it.
  struct ParentLink {
    ParentLink() = default;
    ParentLink(const ParentLink&) {}
    ParentLink& operator=(const ParentLink&) {
      Of = nullptr;
      return *this;
    }
    Transform* Of = nullptr;
  };
  ParentLink parent_;

  mutable KeptStamp stamp_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_ = Vector3::One();
  mutable KeptWorld world_;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public ComponentBase<RectTransform, Transform> {
public:
  RectTransform() { plainPosition_ = false; }
  std::string_view TypeName() const override { return "RectTransform"; }

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Moved();
  }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Moved();
  }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) {
    pivot_ = v;
    Moved();
  }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Moved();
  }
  // The pivot's offset from the anchor reference point; this, not the local
  // position, is what a rectangle keeps when its parent is resized.
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Moved();
  }

  // The rectangle in local space, relative to the pivot.
  Rect GetRect() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned box around this rectangle's corners in the local space
  // of `root` (a canvas, say), whatever lies between them in the tree. Only
  // this rectangle counts, not its children. A root with a zero scale maps
  // every point to its origin, so the box is empty there.
  Rect GetBoundsRelativeTo(const Transform& root) const;

  Vector3 LocalPosition() const override;
  void SetLocalPosition(Vector3 p) override;
  void CopyPlacementFrom(const Transform& o) override;

private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
  float z_ = 0;
};

}  // namespace Engine
