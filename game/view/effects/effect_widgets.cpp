/*
 * Runs small scene effects: a vertical bob, three rings that grow in turn, and a highlight
 * switched on and off. The first two have no per-frame update; each tween's completion callback
 * starts the next step. Those callbacks hold references instead of raw pointers and check them,
 * because the component can be gone by the time a tween ends.
 */
#include "game/view/effects/effect_widgets.h"

#include "game/view/effects/effect_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

// --- FloatingEffect -----------------------------------------------------------

void FloatingEffect::OnStart() {
  // Must be read before StartEffect, whose StopEffect call moves the object back to this position.
  _originPos = GetTransform().LocalPosition();
  // Through StartEffect, so a StartEffect made before this start does not
  // leave two bobs running against each other.
  StartEffect();
}

void FloatingEffect::StartEffect() {
  StopEffect();
  Bob();
}

void FloatingEffect::StopEffect() {
  // Kill comes before the position reset, so no running leg is left to move the object off its
  // origin again.
  GetWorld().Tweens().Kill(&GetSceneObject());
  GetTransform().SetLocalPosition(_originPos);
  // The next start rests first, whatever leg the bob was on.
  _flag = false;
}

// Runs one leg, then calls itself on completion, until the tween is killed or the component is
// destroyed. With origin y 5, Offset 10 and Duration 1, the first leg stays at 5, the second
// reaches 15 at time 2 and the third is back at 5 at time 3.
void FloatingEffect::Bob() {
  const Engine::Vector3 target = _flag ? _originPos + Engine::Vector3{0, Offset, 0} : _originPos;
  // Flipped after the target is chosen, so the next leg takes the other end.
  _flag = !_flag;
  auto self = GetRefAs<FloatingEffect>();
  Engine::Tweens::MoveLocal(GetTransform(), target, Duration)
      ->SetEase(Engine::Ease::InOutQuad)
      .OnComplete([self] {
        if (FloatingEffect* f = self.Get(); f && !f->IsPendingDestroy()) f->Bob();
      });
}

const Engine::FieldTable& FloatingEffect::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("Duration", &FloatingEffect::Duration),
      Engine::Field("Offset", &FloatingEffect::Offset),
  });
  return table;
}

// --- HaloEffect3 --------------------------------------------------------------

void HaloEffect3::OnStart() {
  // All rings are hidden first, so each appears only when its own turn begins; an unset ring is
  // skipped.
  for (auto* h : {Halo1.Get(), Halo2.Get(), Halo3.Get()})
    if (h) h->SetActive(false);
  Ring(1);
}

// Starts ring 1, 2 or 3 and schedules the next without waiting for this one to finish growing.
// With SpanDuration 0.2 and ScaleDuration 0.5, rings start at 0, 0.2 and 0.4, overlap, and the
// effect finishes at 0.9.
void HaloEffect3::Ring(int index) {
  Engine::SceneObject* ring = (index == 1 ? Halo1 : index == 2 ? Halo2 : Halo3).Get();
  auto self = GetRefAs<HaloEffect3>();
  auto ringRef = ring ? ring->GetRef() : Engine::Ref<Engine::SceneObject>();
  auto grown = [self, ringRef, index] {
    if (Engine::SceneObject* r = ringRef.Get()) r->SetActive(false);
    // Ring 3 starts last and all rings take the same time, so its end is the end of the whole
    // effect.
    if (index == 3)
      if (HaloEffect3* h = self.Get()) h->Finish();
  };
  if (ring) {
    ring->SetActive(true);
    ring->GetTransform().SetLocalPosition({0, 0, 0});
    ring->GetTransform().SetLocalScale(BeginScale);
    Engine::Tweens::Scale(ring->GetTransform(), TargetScale, ScaleDuration)
        ->SetEase(Engine::Ease::Linear)
        .OnComplete(grown);
  } else {
    // A missing ring still takes its time, so the effect ends when it should.
    GetWorld().Tweens().DelayedCall(ScaleDuration, grown)->SetTarget(GetSceneObject().GetRef());
  }
  if (index < 3) Span(index + 1);
}

void HaloEffect3::Span(int next) {
  auto self = GetRefAs<HaloEffect3>();
  Engine::Transform& tr = GetTransform();
  // A move to the position it already has changes nothing visible; it serves as a timer whose
  // completion starts the next ring.
  Engine::Tweens::MoveLocal(tr, tr.LocalPosition(), SpanDuration)->OnComplete([self, next] {
    if (HaloEffect3* h = self.Get(); h && !h->IsPendingDestroy()) h->Ring(next);
  });
}

void HaloEffect3::Finish() {
  // Keeps an effect already being destroyed from being detached and destroyed a second time.
  if (IsPendingDestroy()) return;
  GetSceneObject().SetParent(nullptr);
  GetWorld().Destroy(this);
}

const Engine::FieldTable& HaloEffect3::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("Halo1", &HaloEffect3::Halo1),
      Engine::Field("Halo2", &HaloEffect3::Halo2),
      Engine::Field("Halo3", &HaloEffect3::Halo3),
      Engine::Field("BeginScale", &HaloEffect3::BeginScale),
      Engine::Field("TargetScale", &HaloEffect3::TargetScale),
      Engine::Field("ScaleDuration", &HaloEffect3::ScaleDuration),
      Engine::Field("SpanDuration", &HaloEffect3::SpanDuration),
  });
  return table;
}

// --- HighlightEfect -----------------------------------------------------------

void HighlightEfect::Play() {
  GetSceneObject().SetActive(true);
  if (Engine::Image* img = Img.Get()) EffectHelper::LightEffect(*img, true);
}

void HighlightEfect::Stop() {
  GetSceneObject().SetActive(false);
  if (Engine::Image* img = Img.Get()) EffectHelper::LightEffect(*img, false);
}

const Engine::FieldTable& HighlightEfect::Fields() {
  static const Engine::FieldTable table({Engine::Field("Img", &HighlightEfect::Img)});
  return table;
}

}  // namespace Vavovi::Game
