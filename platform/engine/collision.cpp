#include "platform/engine/collision.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Engine {

namespace {
float MaxAbsScale(const Transform& t) {
  Vector3 s = t.LossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

// The first t in [0, 1] at which a + t (b - a) lies within distance r of c.
bool SegmentCircle(Vector2 a, Vector2 b, Vector2 c, float r, float* t) {
  Vector2 d = b - a, f = a - c;
  float dd = d.x * d.x + d.y * d.y;
  float ff = f.x * f.x + f.y * f.y;
  if (ff <= r * r) {
    *t = 0;
    return true;
  }
  if (dd == 0) return false;
  float fd = f.x * d.x + f.y * d.y;
  float disc = fd * fd - dd * (ff - r * r);
  if (disc < 0) return false;
  float s = (-fd - std::sqrt(disc)) / dd;
  if (s < 0 || s > 1) return false;
  *t = s;
  return true;
}

// The first t in [0, 1] at which the segment enters the box (slab test).
bool SegmentBox(Vector2 a, Vector2 b, Vector2 lo, Vector2 hi, float* t) {
  float t0 = 0, t1 = 1;
  const float p[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y}, l[2] = {lo.x, lo.y}, h[2] = {hi.x, hi.y};
  for (int i = 0; i < 2; ++i) {
    if (d[i] == 0) {
      if (p[i] < l[i] || p[i] > h[i]) return false;
      continue;
    }
    float u = (l[i] - p[i]) / d[i], v = (h[i] - p[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  *t = t0;
  return true;
}
}  // namespace

Vector2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint({Offset.x, Offset.y, 0}).XY(); }

float Collider2D::WorldRadius() const {
  float local = Shape == ColliderShape::Circle ? Radius : std::max(Size.x, Size.y) / 2;
  return std::max(0.0f, local) * MaxAbsScale(GetTransform());
}

Vector2 Collider2D::WorldHalfSize() const {
  Vector3 s = GetTransform().LossyScale();
  return {std::fabs(Size.x * s.x) / 2, std::fabs(Size.y * s.y) / 2};
}

bool SweepTouches(Vector2 a, Vector2 b, float r, const Collider2D& target, Vector2* at) {
  float t = 0;
  bool hit;
  if (target.Shape == ColliderShape::Circle) {
    hit = SegmentCircle(a, b, target.WorldCenter(), r + target.WorldRadius(), &t);
  } else {
    // The box grown by the radius: square corners, a little generous for a
    // path that only grazes a corner.
    Vector2 c = target.WorldCenter(), h = target.WorldHalfSize();
    hit = SegmentBox(a, b, {c.x - h.x - r, c.y - h.y - r}, {c.x + h.x + r, c.y + h.y + r}, &t);
  }
  if (hit && at) *at = a + (b - a) * t;
  return hit;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  Vector2 c = WorldCenter();
  return SweepTouches(c, c, WorldRadius(), other, nullptr);
}

void Collider2D::OnEnable() {
  havePrevious_ = false;
  touching_.clear();
}

void Collider2D::OnFixedUpdate() {
  if (!Projectile) return;
  Vector2 now = WorldCenter();
  Vector2 from = havePrevious_ ? previous_ : now;
  previous_ = now;
  havePrevious_ = true;
  float r = WorldRadius();
  // A contact lasts while the two touch at the end of a step; one that ended
  // during this step is not started again by the same step's path, and a
  // later touch is a new contact.
  std::vector<Ref<Collider2D>> ended;
  std::erase_if(touching_, [&](const Ref<Collider2D>& o) {
    const Collider2D* c = o.Get();
    bool gone = !c || !c->IsActiveAndEnabled() || !IsTouching(*c);
    if (gone) ended.push_back(o);
    return gone;
  });
  World& w = GetWorld();
  for (Collider2D* other : w.FindAllOfType<Collider2D>()) {
    if (other == this || !other->IsActiveAndEnabled() || &other->GetSceneObject() == &GetSceneObject()) continue;
    if (GetSceneObject().IsPendingDestroy()) return;
    if (other->GetSceneObject().IsPendingDestroy()) continue;
    Ref<Collider2D> ref = other->GetRefAs<Collider2D>();
    if (std::find(touching_.begin(), touching_.end(), ref) != touching_.end()) continue;
    if (std::find(ended.begin(), ended.end(), ref) != ended.end()) continue;
    Vector2 at;
    if (!SweepTouches(from, now, r, *other, &at)) continue;
    touching_.push_back(ref);
    Collision mine{GetSceneObject().GetRef(), GetRefAs<Collider2D>(), other->GetSceneObject().GetRef(), ref, at};
    Collision theirs{mine.Other, mine.OtherCollider, mine.Self, mine.SelfCollider, at};
    // Handles, not pointers, from here on: a listener may destroy either side.
    Ref<SceneObject> self = mine.Self;
    // Two projectiles that meet make one contact: the other one, whose own
    // step may come later in this step or the next, takes it as started.
    if (other->Projectile) other->touching_.push_back(mine.SelfCollider);
    OnContact.Invoke(mine);
    if (auto* o = self.Get()) o->SendMessage("OnCollisionEnter", mine);
    if (Collider2D* c = ref.Get(); c && c->Projectile && c->IsActiveAndEnabled()) c->OnContact.Invoke(theirs);
    if (auto* o = theirs.Self.Get()) o->SendMessage("OnCollisionEnter", theirs);
    if (!self.Get() || !IsActiveAndEnabled()) return;
  }
}

const FieldTable& Collider2D::Fields() {
  static const FieldTable table({
      Field("shape", &Collider2D::Shape, {{"Circle", ColliderShape::Circle}, {"Box", ColliderShape::Box}}),
      Field("radius", &Collider2D::Radius),
      Field("size", &Collider2D::Size),
      Field("offset", &Collider2D::Offset),
      Field("projectile", &Collider2D::Projectile),
  });
  return table;
}

}  // namespace Engine
