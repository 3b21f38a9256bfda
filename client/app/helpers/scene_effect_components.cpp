/*
 * Implements the scene effects in two ways. Some look at the world's clock in each update and
 * create objects when a time has passed; the others start tweens and let those do the moving,
 * scaling and fading. Completion callbacks hold a Ref instead of a pointer, because the object can
 * be gone when the tween ends. Tweens are stopped by their transform, so a Kill here also ends
 * tweens that other code started on the same transform. The Fields tables are built on first use
 * and shared by all instances.
 */
#include "client/app/helpers/scene_effect_components.h"

#include <vector>

#include "client/app/helpers/effect_random.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

// --- PositionConstrainBehaviour ----------------------------------------------

void PositionConstrainBehaviour::OnLateUpdate() {
  // The handle is looked up anew each frame, so a target that has gone is simply not followed.
  // Offset is added along the world axes and does not turn with the target.
  if (auto* target = Target.Get()) GetTransform().SetPosition(target->GetTransform().Position() + Offset);
}

const Engine::FieldTable& PositionConstrainBehaviour::Fields() {
  static const Engine::FieldTable table({
      // A template by that name first, then a path.
      Engine::TemplateFirst("target", &PositionConstrainBehaviour::Target),
      Engine::Field("offset", &PositionConstrainBehaviour::Offset),
  });
  return table;
}

// --- RepeatCreateComponent ---------------------------------------------------

Engine::SceneObject* RepeatCreateComponent::CreateNew() {
  auto* tmpl = CreateType.Get();
  if (!tmpl) return nullptr;
  // The local position is set after the copy is under its parent, so it replaces whatever position
  // the template had.
  auto* copy = GetWorld().Instantiate(tmpl, &GetSceneObject(), false);
  if (copy) copy->GetTransform().SetLocalPosition({OffsetX, OffsetY, OffsetZ});
  return copy;
}

void RepeatCreateComponent::OnUpdate() {
  const double now = GetWorld().GetTime().TimeAsDouble();
  // The last time starts at 0, not at the component's creation: one made at 1 s with a Duration of
  // 0.3 passes this test on its first frame and copies again beside its start copy.
  if (now - lastCreateTime_ <= Duration) return;
  // Set to now instead of moved on by Duration, so a late frame gives one copy and no catching up.
  // With 0.1 s frames and a Duration of 0.25, copies come at 0.3, 0.6 and 0.9 s.
  lastCreateTime_ = now;
  if (Count != 0) {
    // A negative Count gives no timed copies, as 0 is already not below it. A timed turn is
    // counted even when CreateNew finds no template.
    if (created_ >= Count) return;
    ++created_;
  }
  CreateNew();
}

void RepeatCreateComponent::OnDestroy() {
  // A snapshot: moving a child out changes the list. A child the engine
  // refuses to move (its own teardown under way) goes with this object.
  auto& obj = GetSceneObject();
  std::vector<Engine::Ref<Engine::SceneObject>> children;
  for (int i = 0; i < obj.ChildCount(); ++i) children.push_back(obj.GetChild(i)->GetRef());
  for (const auto& ref : children) {
    auto* child = ref.Get();
    // The list holds handles, so a child that went while an earlier one was dealt with gives null
    // here.
    if (!child) continue;
    child->SetParent(nullptr, true);
    GetWorld().Destroy(child);
  }
}

const Engine::FieldTable& RepeatCreateComponent::Fields() {
  using C = RepeatCreateComponent;
  static const Engine::FieldTable table({
      // A template by that name first, then a path.
      Engine::TemplateFirst("createType", &C::CreateType),
      Engine::Field("duration", &C::Duration),
      Engine::Field("count", &C::Count),
      Engine::Field("offsetX", &C::OffsetX),
      Engine::Field("offsetY", &C::OffsetY),
      Engine::Field("offsetZ", &C::OffsetZ),
  });
  return table;
}

// --- RotatorComponent --------------------------------------------------------

void RotatorComponent::OnStart() {
  // Relative to the starting angle: an object at 30 degrees turns to -330, which looks the same,
  // so the jump back at each restart is not seen. Linear easing keeps the speed even across that
  // seam. At 2 s a turn, 100000 loops last about 55 hours.
  auto tw = Engine::Tweens::Rotate(GetTransform(), -360, Duration);
  tw->SetRelative().SetEase(Engine::Ease::Linear).SetLoops(100000, Engine::LoopType::Restart);
}

void RotatorComponent::OnDestroy() { GetWorld().Tweens().Kill(&GetTransform()); }

const Engine::FieldTable& RotatorComponent::Fields() {
  static const Engine::FieldTable table({Engine::Field("duration", &RotatorComponent::Duration)});
  return table;
}

// --- ScaleDownDestroyComponent -----------------------------------------------

void ScaleDownDestroyComponent::OnStart() {
  if (AlphaUpDuration > 0)
    if (auto* sr = GetComponent<Engine::SpriteRenderer>()) {
      // The sprite's own colour is given up: the fade runs from transparent white to opaque white.
      sr->SetColor(Transparent);
      Engine::Tweens::ColorTo(*sr, Engine::Color::White(), AlphaUpDuration);
    }
  Engine::Ref<Engine::SceneObject> self = GetSceneObject().GetRef();
  auto shrink = Engine::Tweens::Scale(GetTransform(), Engine::Vector3::Zero(), Duration);
  shrink->SetEase(Engine::Ease::Linear).OnComplete([self] {
    auto* obj = self.Get();
    if (!obj) return;
    // Detaching first takes the object off its parent's child list at once, whenever the destroy
    // itself takes effect.
    obj->SetParent(nullptr, true);
    obj->GetWorld().Destroy(obj);
  });
}

const Engine::FieldTable& ScaleDownDestroyComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("alphaUpDuration", &ScaleDownDestroyComponent::AlphaUpDuration),
      Engine::Field("duration", &ScaleDownDestroyComponent::Duration),
  });
  return table;
}

// --- ScaleUpComponent --------------------------------------------------------

void ScaleUpComponent::OnStart() { nextRingTime_ = GetWorld().GetTime().TimeAsDouble() + TimeSpan; }

void ScaleUpComponent::OnUpdate() {
  const double now = GetWorld().GetTime().TimeAsDouble();
  // A span of 0 or less would never catch up: one ring a frame then.
  if (TimeSpan <= 0) {
    Create();
    return;
  }
  // The due time moves on by whole spans, so a long frame makes up for missed rings. Due at 0.4
  // with a span of 0.3, a frame at 1.1 s creates three (for 0.4, 0.7 and 1.0) and leaves 1.3 as
  // the next.
  while (now >= nextRingTime_) {
    nextRingTime_ += TimeSpan;
    Create();
  }
}

Engine::SceneObject* ScaleUpComponent::Create() {
  auto& world = GetWorld();
  auto* ring = world.CreateObject("ScaleUpRing");
  auto* sr = ring->AddComponent<Engine::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->MaterialRef = material;
  sr->SetColor(color);
  // Without keeping the world placement, so the ring sits at this object's own position and
  // follows it.
  ring->SetParent(&GetSceneObject(), false);
  ring->GetTransform().SetLocalScale({ScaleFrom, ScaleFrom, ScaleFrom});
  Engine::Ref<Engine::SceneObject> ref = ring->GetRef();
  Engine::Tweens::Scale(ring->GetTransform(), ScaleTo, Duration)
      ->SetEase(Engine::Ease::Linear)
      .OnComplete([ref] {
        if (auto* r = ref.Get()) r->GetWorld().Destroy(r);
      });
  // With a Duration of 0.5 the fade waits 0.25 s and runs 0.25 s, ending together with the growth
  // that destroys the ring.
  Engine::Tweens::Fade(*sr, 0, Duration * 0.5f)->SetDelay(Duration * 0.5f);
  return ring;
}

const Engine::FieldTable& ScaleUpComponent::Fields() {
  using C = ScaleUpComponent;
  static const Engine::FieldTable table({
      Engine::Field("sprite", &C::sprite),
      Engine::Key("material", Engine::FieldKind::Text),
      Engine::Field("color", &C::color),
      Engine::Field("count", &C::Count),
      Engine::Field("timeSpan", &C::TimeSpan),
      Engine::Field("duration", &C::Duration),
      Engine::Field("scaleFrom", &C::ScaleFrom),
      Engine::Field("scaleTo", &C::ScaleTo),
  });
  return table;
}

// The table lists "material" as a plain text key because the scene gives a name; it is turned into
// the material here. Without a string the field keeps what it had.
void ScaleUpComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  if (props["material"].IsString()) material = Engine::WorldResources(ctx.GetWorld()).GetMaterial(props["material"].AsString());
}

// --- ShakeComponent ----------------------------------------------------------

void ShakeComponent::OnStart() {
  // Taken before the first step. Each step aims at an offset from this point, not from where the
  // last one ended, so random offsets never add up.
  origin_ = GetTransform().LocalPosition();
  ShakeEffect(Strengh, Rotate, Vibrator);
}

// The three values travel along the chain in the callback, so changing the public fields after the
// start does not alter a shake already running. The order of the draws matters for a seeded
// source: swapping them gives other shakes.
void ShakeComponent::ShakeEffect(float strengh, float rotate, float vibrator) {
  auto& random = GetWorld().Random();
  const float dx = RangeInclusive(random, -strengh, strengh);
  const float dy = RangeInclusive(random, -strengh, strengh);
  const float angle = RangeInclusive(random, -rotate, rotate);
  auto& t = GetTransform();
  Engine::Tweens::MoveLocal(t, {origin_.x + dx, origin_.y + dy, origin_.z}, vibrator);
  Engine::Ref<ShakeComponent> self = GetRefAs<ShakeComponent>();
  Engine::Tweens::Rotate(t, angle, vibrator)->OnComplete([self, strengh, rotate, vibrator] {
    // A component waiting to be destroyed can still be reached through its handle; without the
    // second test it could start another step.
    if (auto* s = self.Get(); s && !s->IsPendingDestroy()) s->ShakeEffect(strengh, rotate, vibrator);
  });
}

void ShakeComponent::OnDestroy() { GetWorld().Tweens().Kill(&GetTransform()); }

const Engine::FieldTable& ShakeComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("strengh", &ShakeComponent::Strengh),
      Engine::Field("rotate", &ShakeComponent::Rotate),
      Engine::Field("vibrator", &ShakeComponent::Vibrator),
  });
  return table;
}

// --- SmallShakeComponent -----------------------------------------------------

void SmallShakeComponent::MarkOrigin() {
  // Later calls change nothing, so the start cannot replace an origin marked by an earlier Shake
  // with a position that shake has already moved.
  if (originMarked_) return;
  originMarked_ = true;
  origin_ = GetTransform().LocalPosition();
}

void SmallShakeComponent::Shake() {
  // Marked here too, so a shake asked for before the start still has its
  // origin.
  MarkOrigin();
  auto& t = GetTransform();
  // Stopped before the position is reset: a shake still running would go on writing its own
  // positions over the origin, and the new one would start off centre.
  GetWorld().Tweens().Kill(&t);
  t.SetLocalPosition(origin_);
  Engine::Tweens::ShakePosition(t, Duration, Strengh, Vibrato, Randomness, true);
}

const Engine::FieldTable& SmallShakeComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("duration", &SmallShakeComponent::Duration),
      Engine::Field("strengh", &SmallShakeComponent::Strengh),
      Engine::Field("vibrato", &SmallShakeComponent::Vibrato),
      Engine::Field("randomness", &SmallShakeComponent::Randomness),
  });
  return table;
}

}  // namespace Vavovi
