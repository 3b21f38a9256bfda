#pragma once
// Contacts for effect actors: a projectile collider reports the first
// moment it touches another collider, as a game engine's physics reports a
// collision. There is no physics simulation: nothing is pushed or bounced.
//
// A collider with Projectile set checks, at each fixed step, the path it
// moved along since the last step against every other active collider, so
// a fast projectile cannot pass through a thin target between two steps.
// A contact starts once; it ends when the two no longer touch, and only a
// new contact is reported again. On a contact the projectile's OnContact
// event is raised, then the message "OnCollisionEnter" (a Collision as its
// argument) goes to the components of the projectile's object and then of
// the other object (with the roles swapped). Listeners may destroy either
// object: destruction waits for the end of the frame, and the remaining
// contacts of a projectile destroyed so are not reported.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace Engine {

class Collider2D;

struct Collision {
  Ref<SceneObject> Self;
  Ref<Collider2D> SelfCollider;
  Ref<SceneObject> Other;
  Ref<Collider2D> OtherCollider;
  // Where the projectile was on its path when it touched, in world units.
  Vector2 Point;
};

enum class ColliderShape { Circle = 0, Box = 1 };

// A circle or an axis-aligned box around the object's position (plus
// Offset, in local units), scaled by the object's scale; rotation is not
// taken into account for boxes.
class Collider2D : public ComponentBase<Collider2D> {
public:
  std::string_view TypeName() const override { return "Collider2D"; }
  ColliderShape Shape = ColliderShape::Circle;
  float Radius = 0.5f;
  Vector2 Size{1, 1};
  Vector2 Offset{0, 0};
  bool Projectile = false;
  // Raised on the projectile's collider.
  Event<const Collision&> OnContact;

  Vector2 WorldCenter() const;
  // The radius in world units (a box projectile counts as the circle around
  // its larger half side).
  float WorldRadius() const;
  Vector2 WorldHalfSize() const;
  bool IsTouching(const Collider2D& other) const;

  static const FieldTable& Fields();

protected:
  void OnEnable() override;
  void OnFixedUpdate() override;

private:
  bool havePrevious_ = false;
  Vector2 previous_;
  std::vector<Ref<Collider2D>> touching_;
};

// Whether a circle of radius r moving from a to b touches the collider;
// the first touching point is returned in `at`.
bool SweepTouches(Vector2 a, Vector2 b, float r, const Collider2D& target, Vector2* at);

}  // namespace Engine
