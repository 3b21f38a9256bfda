// The piece view's pops and its transient effects.
#include <algorithm>

#include "game/board/board_records.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/zozad_entries.h"
#include "game/rules/rule_tables.h"
#include "game/view/tile_view/tile_view.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::SceneObject;
using Engine::Vector3;
namespace Tw = Engine::Tweens;

namespace {
// Looks at immediate children only, so an object of the same name deeper down is not found, and
// the first match wins. A null parent gives null, which lets callers pass the result of a Ref's
// Get() unchecked.
SceneObject* DirectChild(const SceneObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (int i = 0; i < parent->ChildCount(); ++i) {
    SceneObject* c = parent->GetChild(i);
    if (c && c->Name() == name) return c;
  }
  return nullptr;
}

void PlaySound(const std::string& name) { BoardZozad::PlaySound(name); }

void StartBatch(SceneObject* parent, std::string_view key, Vector3 position, bool global) {
  // The service refuses a batch without a parent; a view with nowhere to
  // play it plays nothing.
  if (!parent) return;
  // Without an actor service the batch is dropped silently; the pop that asked for it carries on.
  if (auto actors = PieceEffectActors()) actors->StartBatch(parent, key, position, 1, global);
}

// Effect space children beyond which no more stars or smoke are made.
bool EffectSpaceFull(const SceneObject* space) { return space->ChildCount() > PieceComponent::MaxEffectCount; }
}  // namespace

// The effect space belongs to the board's view, not to the piece, so what is put there outlives
// the popped piece. The result is null when the board has no view or its view does not implement
// IPieceEffectSpace, and every caller has to allow for that.
SceneObject* PieceComponent::EffectSpaceOf(DudodBoard& board) const {
  auto* holder = dynamic_cast<IPieceEffectSpace*>(board.BoardView().get());
  return holder ? holder->EffectSpace() : nullptr;
}

// ---- pops ----

void PieceComponent::DoPop(DudodBoard& board, bool doDestroy) {
  if (!IsAlive() || !pieceMain_) return;
  // The extra looks are cleared before the style is chosen, so each style starts from a bare,
  // reset shape. This also holds for doDestroy false, where the view stays on the board
  // afterwards.
  UnmakeCompondDishPiece();
  StopShapeEffect(true);
  StopDynamicEffect();
  auto info = Infos::PieceInfoManager::Global().GetInfo(pieceMain_->TypeId(), false);
  // A type without an info row has no style and no sounds to look up: it gets the standard look
  // and returns before the wrap's sound too.
  if (!info) {
    StandardPop(board, doDestroy);
    return;
  }
  if (!info->PopSound.empty()) PlaySound(info->PopSound);
  if (const auto wrapSound = DudodHelper::GetPopSound(pieceMain_->WrapType())) PlaySound(*wrapSound);
  using S = Infos::PopStyles;
  switch (info->PopStyle) {
    case S::Standard: StandardPop(board, doDestroy); break;
    case S::Food: FoodPop(board, doDestroy); break;
    case S::Tower: TowerPop(board, doDestroy); break;
    case S::Garbage: GarbagePop(board, doDestroy); break;
    case S::Plant: PlantPop(board, doDestroy); break;
    case S::Gravity: GravityPop(board, doDestroy); break;
    case S::Unlock: UnlockPop(board, doDestroy); break;
    case S::Custom: CustomPop(board, doDestroy); break;
    // A style the table does not know would leave a popped piece's view on
    // the board for good; the model has already let the piece go, so the
    // standard look ends it.
    default: StandardPop(board, doDestroy); break;
  }
}

// Makes the stars and smoke whether or not the view is to go; doDestroy decides only about the
// shrink and the end of the view.
void PieceComponent::StandardPop(DudodBoard& board, bool doDestroy) {
  if (!IsAlive()) return;
  SceneObject* space = EffectSpaceOf(board);
  Vector3 at = GetTransform().Position();
  at.z -= 1;
  // Stars and smoke are capped by what the effect space already holds, so a
  // mass pop does not flood the scene; without a space there is nothing to
  // cap against and none are made.
  if (space) {
    if (SceneObject* starType = Template(PieceEffectKind::PopStarType)) {
      // The cap is read again for each star because every star made is itself a child of the
      // space. With a limit of 40, 39 children and three stars wanted, the first two bring the
      // count to 40 and 41, and the third is refused.
      for (std::int32_t i = 0; i < PopStarCount && !EffectSpaceFull(space); ++i) {
        SceneObject* star = GetWorld().Instantiate(starType, space, false);
        if (!star) break;
        star->SetActive(true);
        star->GetTransform().SetPosition(at);
        GravityFling fling;
        fling.MaxForce = 0.5f;
        fling.Duration = 1.5f;
        // A star that can be flung is handed to its host with the settings. One without a host
        // would have nothing to end it and would keep counting against the cap, so it is destroyed
        // after the same 1.5 s.
        if (auto* host = star->GetComponent<IGravityFlingHost>()) host->AddGravityFling(fling);
        else GetWorld().Destroy(star, fling.Duration);
      }
    }
    // The smoke is tested after the stars, so they can use up its room: 40 children plus one star
    // make 41, and no smoke appears.
    if (SceneObject* smokeType = Template(PieceEffectKind::SmokeEffectType); smokeType && !EffectSpaceFull(space)) {
      if (SceneObject* smoke = GetWorld().Instantiate(smokeType, space, false)) {
        smoke->SetActive(true);
        smoke->GetTransform().SetPosition(at);
      }
    }
  }
  if (!doDestroy) return;
  SceneObject* shape = shape_.Get();
  // Without a shape or its image there is nothing to see shrinking, so the view goes now instead
  // of 0.3 s later.
  if (!shape || !DirectChild(shape, "image")) {
    DetachAndDestroy();
    return;
  }
  // The callback holds a handle beside the raw this pointer. The view may be destroyed by
  // something else during the 0.3 s, and the handle must be asked before any member is touched.
  // The other delayed callbacks here follow the same rule.
  Tw::Scale(shape->GetTransform(), Vector3{0, 0, 0}, 0.3f)->OnComplete([this, self = Handle()] {
    if (self.Get()) DetachAndDestroy();
  });
  // The light shrinks over the same 0.3 s as the shape so that both vanish together; only the
  // shape's tween ends the view.
  if (SceneObject* light = powerEffect_.Get()) Tw::Scale(light->GetTransform(), Vector3{0, 0, 0}, 0.3f);
}

// Adds a growing burst and then runs the whole standard pop. The burst lives in the effect space,
// so it can last its full second although the view is gone after 0.3 s. It is made first and
// therefore counts towards the cap on stars and smoke.
void PieceComponent::FoodPop(DudodBoard& board, bool doDestroy) {
  if (!IsAlive()) return;
  SceneObject* space = EffectSpaceOf(board);
  if (SceneObject* popType = Template(PieceEffectKind::PopEffectType); popType && space) {
    if (SceneObject* pop = GetWorld().Instantiate(popType, space, false)) {
      pop->SetActive(true);
      // ShapeOffset leads from the view's origin to where its shape is drawn, so the burst is
      // centred on the picture and not on the origin.
      Vector3 at = GetTransform().Position() + ShapeOffset;
      at.z -= 1;
      pop->GetTransform().SetPosition(at);
      pop->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
      // Growth from 0.5 to 1.5 takes half of the burst's life; it then holds that size until the
      // destroy at 1 s.
      Tw::Scale(pop->GetTransform(), 1.5f, 0.5f)->SetEase(Engine::Ease::OutQuad);
      GetWorld().Destroy(pop, 1);
    }
  }
  StandardPop(board, doDestroy);
}

// Plays the hit without touching the view, so it can be used on its own as well as by GarbagePop.
// The position is a world one because the batch's parent is the effect space and not this view.
void PieceComponent::GarbageEffect(DudodBoard& board) {
  if (!IsAlive()) return;
  StartBatch(EffectSpaceOf(board), "EffectActor.GarbageHit", GetTransform().Position() + ShapeOffset, true);
}

void PieceComponent::TowerPop(DudodBoard& board, bool doDestroy) {
  if (!IsAlive()) return;
  StartBatch(EffectSpaceOf(board), "EffectActor.TowerHit", GetTransform().Position() + ShapeOffset, true);
  // The hit above plays in either case; with doDestroy false this call does nothing and the view
  // stays.
  ScaleInPop(board, doDestroy, 0);
}

void PieceComponent::GarbagePop(DudodBoard& board, bool doDestroy) {
  // No check for a live view is needed here, since both calls make their own.
  GarbageEffect(board);
  ScaleInPop(board, doDestroy, 0);
}

void PieceComponent::PlantPop(DudodBoard& board, bool doDestroy) {
  if (!IsAlive()) return;
  StartBatch(EffectSpaceOf(board), "EffectActor.PlantHit", GetTransform().Position() + ShapeOffset, true);
  ScaleInPop(board, doDestroy, 0);
}

// Shared ending of the tower, garbage and plant pops: shrinks the shape to nothing and then
// removes the view, delay plus 0.3 s after the call.
void PieceComponent::ScaleInPop(DudodBoard&, bool doDestroy, float delay) {
  if (!IsAlive() || !doDestroy) return;
  StopShapeEffect(true);
  SceneObject* shape = shape_.Get();
  if (!shape) {
    DetachAndDestroy();
    return;
  }
  // An older scale tween left running would write to the same transform and fight the shrink.
  KillTweens(shape);
  Tw::Scale(shape->GetTransform(), 0.0f, 0.3f)->SetDelay(delay).OnComplete([this, self = Handle()] {
    if (self.Get()) DetachAndDestroy();
  });
}

void PieceComponent::GravityPop(DudodBoard&, bool doDestroy) {
  // With doDestroy false this style does nothing at all; it has no stars, smoke or hit of its own.
  if (doDestroy) GravityFall();
}

void PieceComponent::GravityFall() {
  if (!IsAlive()) return;
  // The fall ends the view itself; where no fall is registered the view
  // still goes when the fall would have ended, never staying on the board.
  if (!Self().AddComponentByName(GravityUpdaterTypeName)) GetWorld().Destroy(&Self(), GravityFling{}.Duration);
}

// Runs three steps in sequence, a quick swell, an elastic settle and a shrink, and removes the
// view in the last callback. The steps take 0.15 + 1.5 + 0.3 = 1.95 s, which is 117 frames at 60
// per second.
void PieceComponent::UnlockPop(DudodBoard&, bool doDestroy) {
  if (!IsAlive() || !doDestroy) return;
  StopShapeEffect(true);
  SceneObject* shape = shape_.Get();
  // With nothing to animate the view goes at once, as the scale-in pop's
  // does; waiting for an animation that never runs would keep it for good.
  if (!shape) {
    DetachAndDestroy();
    return;
  }
  KillTweens(shape);
  auto& t = shape->GetTransform();
  const Vector3 size = ShapeSizeScale();
  // The killed tweens may have left the shape at some size in between, so the swell is given a
  // fixed start. All sizes are multiples of the normal one: with 0.89 the swell reaches 1.602 and
  // the settle 1.246.
  t.SetLocalScale(size);
  auto grow = Tw::Scale(t, size * 1.8f, 0.15f);
  grow->SetEase(Engine::Ease::OutQuad);
  auto settle = Tw::Scale(t, size * 1.4f, 1.5f);
  settle->SetEase(Engine::Ease::OutElastic);
  auto shrink = Tw::Scale(t, 0.0f, 0.3f);
  shrink->SetEase(Engine::Ease::InQuad);
  auto seq = Tw::CreateSequence(GetWorld());
  // The sequence as a whole is given the shape as its target, not just the single steps.
  seq->SetTarget(shape->GetRef());
  seq->Append(grow).Append(settle).Append(shrink).AppendCallback([this, self = Handle()] {
    if (self.Get()) DetachAndDestroy();
  });
}

void PieceComponent::CustomPop(DudodBoard&, bool doDestroy) {
  if (!IsAlive() || !doDestroy) return;
  // This style has no animation, so the view goes within the call. Nothing that uses the view may
  // be added after this line.
  DetachAndDestroy();
}

// Grows the shape from nothing to 1.5 in 0.4 s, calls back, and lets it settle to its normal size
// over 2 s more. If the view is gone, at the call or before the growth ends, callBack never runs,
// so a caller must not rely on it for its own cleanup.
void PieceComponent::ScaleBeforeCollect(std::function<void()> callBack) {
  if (!IsAlive()) return;
  StopShapeEffect(true);
  StopShakeEffect();
  SceneObject* shape = shape_.Get();
  // Nothing to settle: the goal's flight may start now rather than never.
  if (!shape) {
    if (callBack) callBack();
    return;
  }
  KillTweens(shape);
  shape->GetTransform().SetLocalScale({0, 0, 0});
  // The shape is looked up again when the growth ends. The callback depends on the view being
  // there, not on the shape.
  Engine::Ref<SceneObject> shapeRef = shape->GetRef();
  Tw::Scale(shape->GetTransform(), 1.5f, 0.4f)
      ->SetEase(Engine::Ease::OutBack)
      .OnComplete([this, self = Handle(), shapeRef, callBack = std::move(callBack)] {
        if (!self.Get()) return;
        // The settle is started before callBack runs, so anything callBack does to the view or its
        // shape comes after it and has the last word.
        if (SceneObject* s = shapeRef.Get()) Tw::Scale(s->GetTransform(), ShapeSizeScale(), 2);
        if (callBack) callBack();
      });
}

// ---- shape scale effects ----

void PieceComponent::ScaleUpDownEffect(float scale, float duration, std::int32_t times, float delay) {
  if (!IsAlive()) return;
  StopShapeEffect(true);
  SceneObject* shape = shape_.Get();
  if (!shape) return;
  KillTweens(shape);
  // Starting from the normal size makes the way back end there too, however the previous effect
  // left the shape.
  shape->GetTransform().SetLocalScale(ShapeSizeScale());
  // With Yoyo, times counts single legs and not round trips: 2 goes out and back, so a duration of
  // 0.3 takes 0.6 s in all. An odd number ends at the scaled size, and -1 never ends by itself.
  Tw::Scale(shape->GetTransform(), ShapeSizeScale() * scale, duration)
      ->SetDelay(delay)
      .SetLoops(times, Engine::LoopType::Yoyo);
}

void PieceComponent::ScaleUpDownRepeatedly(float scale, float duration, float delay) {
  // The pulse goes on until another effect stops the shape's tweens.
  ScaleUpDownEffect(scale, duration, -1, delay);
}

void PieceComponent::ScaleToZero(float duration) {
  if (!IsAlive()) return;
  StopShapeEffect(true);
  SceneObject* shape = shape_.Get();
  if (!shape) return;
  KillTweens(shape);
  // A duration of zero or less sets the scale at once instead of creating a tween. The shape only
  // becomes invisible; the view and the shape both stay.
  if (duration > 0) Tw::Scale(shape->GetTransform(), 0.0f, duration)->SetEase(Engine::Ease::Linear);
  else shape->GetTransform().SetLocalScale({0, 0, 0});
}

void PieceComponent::ScaleTo(float scale) {
  if (!IsAlive()) return;
  StopShapeEffect(false);
  // The scale is a multiple of the normal size, not an absolute value: with a normal size of 0.89,
  // 1.5 gives 1.335.
  if (SceneObject* shape = shape_.Get()) shape->GetTransform().SetLocalScale(ShapeSizeScale() * scale);
}

void PieceComponent::ScaleToOrigin(float duration) {
  if (!IsAlive()) return;
  // No scale is set before the tween, so the return starts from whatever size the shape has at
  // that moment.
  StopShapeEffect(false);
  SceneObject* shape = shape_.Get();
  if (!shape) return;
  KillTweens(shape);
  if (duration > 0) Tw::Scale(shape->GetTransform(), ShapeSizeScale(), duration)->SetEase(Engine::Ease::Linear);
  else shape->GetTransform().SetLocalScale(ShapeSizeScale());
}

void PieceComponent::ScaleEnterEffect(float duration, float delay) {
  if (!IsAlive()) return;
  StopShapeEffect(true);
  SceneObject* shape = shape_.Get();
  if (!shape) return;
  const DudodPiece* piece = pieceMain_.get();
  // A view without a piece has no row to ask and grows in from nothing.
  const auto effect = piece ? piece->Info().EnterEffect : Infos::PieceEnterEffect::SizeUp;
  const bool hpSteps = piece && piece->Hp() >= 1;
  // An Hp of zero takes the digits away, so they do not ride along on the scaling shape.
  if (hpSteps) UpdateHp(0, false);
  // The digits come back at the end of the entry, read from the piece then.
  auto end = [this, self = Handle(), hpSteps] {
    if (!self.Get() || !IsAlive() || !hpSteps || !pieceMain_) return;
    // An Hp of 1 is shown without digits: a piece entering with 3 gets its 3 back, one with 1
    // stays blank.
    if (pieceMain_->Hp() > 1) UpdateHp(pieceMain_->Hp(), true);
  };
  auto& t = shape->GetTransform();
  const Vector3 size = ShapeSizeScale();
  if (effect == Infos::PieceEnterEffect::SizeUp) {
    t.SetLocalScale({0, 0, 0});
    auto grow = Tw::Scale(t, size, duration);
    grow->SetEase(Engine::Ease::OutBack).OnComplete(end);
    // The shape is already at zero, so it stays unseen through the wait. The digits return after
    // delay plus duration, for example 0.5 + 0.3 = 0.8 s.
    if (delay > 0) grow->SetDelay(delay);
  } else if (effect == Infos::PieceEnterEffect::SizeDown) {
    if (delay <= 0) {
      t.SetLocalScale(size * 2);
      Tw::Scale(t, size, duration)->SetEase(Engine::Ease::OutBack).OnComplete(end);
    } else {
      // The shape must not be seen at double size while it waits, so it is kept at zero. The tween
      // from zero to zero below serves only as a timer: with a delay of 0.5 it fires at 0.6 s, and
      // only then does the shape jump to twice its size and start to shrink.
      t.SetLocalScale({0, 0, 0});
      Engine::Ref<SceneObject> shapeRef = shape->GetRef();
      // The entry's end comes with the start of the shrink, not with its end.
      Tw::Scale(t, 0.0f, 0.1f)->SetDelay(delay).OnComplete([shapeRef, size, duration, end] {
        SceneObject* s = shapeRef.Get();
        if (!s) return;
        s->GetTransform().SetLocalScale(size * 2);
        Tw::Scale(s->GetTransform(), size, duration)->SetEase(Engine::Ease::OutBack);
        end();
      });
    }
  }
}

// ---- whole-piece and position effects ----

void PieceComponent::ScaleSqueeze() {
  if (!IsAlive()) return;
  // Unlike the shape effects, this moves and scales the view itself, so it is the view's tweens
  // that are ended. That includes a running WrongEffect, whose kill callback clears wrongWaving_;
  // the view then stays where that shake had brought it.
  KillTweens(&Self());
  auto& t = GetTransform();
  t.SetLocalScale({1, 1, 1});
  // Each round is out and back, 2 x 0.12 = 0.24 s. The scale and the move have equal lengths, so
  // the move's end can start the weaker second round for both, and the whole squeeze takes 0.48 s.
  Tw::Scale(t, Vector3{1.3f, 0.75f, 1}, 0.12f)->SetEase(Engine::Ease::OutQuad).SetLoops(2, Engine::LoopType::Yoyo);
  Tw::MoveLocal(t, {-0.2f, -0.25f, 0}, 0.12f)
      ->SetRelative()
      .SetEase(Engine::Ease::OutQuad)
      .SetLoops(2, Engine::LoopType::Yoyo)
      .OnComplete([this, self = Handle()] {
        if (!self.Get() || !IsAlive()) return;
        auto& tt = GetTransform();
        Tw::Scale(tt, Vector3{1.1f, 0.9f, 1}, 0.12f)
            ->SetEase(Engine::Ease::InQuad)
            .SetLoops(2, Engine::LoopType::Yoyo);
        Tw::MoveLocal(tt, {-0.07f, -0.1f, 0}, 0.12f)
            ->SetRelative()
            .SetEase(Engine::Ease::InQuad)
            .SetLoops(2, Engine::LoopType::Yoyo);
      });
}

void PieceComponent::WrongEffect(float strength, float duration) {
  // A second shake during the first would take the shifted place for the rest position: two calls
  // with strength 0.2 would leave the piece off its place. The flag refuses it until the first is
  // over.
  if (!IsAlive() || wrongWaving_) return;
  wrongWaving_ = true;
  KillTweens(&Self());
  auto& t = GetTransform();
  // The place to return to is read after the other moves are stopped and before the offset is
  // applied. The view jumps sideways at once, and only the way back is animated.
  const Vector3 p = t.LocalPosition();
  t.SetLocalPosition({p.x + strength, p.y, p.z});
  auto settle = [this, self = Handle()] {
    if (self.Get()) wrongWaving_ = false;
  };
  // A shake cut short by another move of the view ends the waving too, or
  // the piece would refuse every later wrong-move shake.
  Tw::MoveLocal(t, p, duration)->SetEase(Engine::Ease::OutElastic).OnComplete(settle).OnKill(settle);
}

void PieceComponent::HintEffect(Infos::DirectionType dir, bool focus) {
  if (!IsAlive()) return;
  StopShapeEffect(true);
  SceneObject* shape = shape_.Get();
  if (!shape) return;
  Vector3 offset;
  switch (dir) {
    case Infos::DirectionType::Dir_Up: offset = {0, 0.2f, 0}; break;
    case Infos::DirectionType::Dir_Down: offset = {0, -0.2f, 0}; break;
    case Infos::DirectionType::Dir_Left: offset = {-0.2f, 0, 0}; break;
    case Infos::DirectionType::Dir_Right: offset = {0.2f, 0, 0}; break;
    // Without a straight direction there is no nudge to end the focus again, so the focus is not
    // shown either.
    default: return;
  }
  // The offset is relative to the shape's own place. Four legs of 0.15 s make two nudges in 0.6 s
  // and end where they began, which is when the focus is taken off.
  auto nudge = Tw::MoveLocal(shape->GetTransform(), offset, 0.15f);
  nudge->SetRelative().SetEase(Engine::Ease::OutQuad).SetLoops(4, Engine::LoopType::Yoyo);
  if (focus) {
    ShowFocus();
    nudge->OnComplete([this, self = Handle()] {
      if (self.Get()) HideFocus();
    });
  }
}

// ---- shakes and floating ----

void PieceComponent::HitEffect() {
  if (!IsAlive()) return;
  // The hit sits under the shape at its local origin and so follows it. A view without a shape
  // skips only this part; the sound still plays.
  if (SceneObject* shape = shape_.Get()) StartBatch(shape, "EffectActor.BossHit", {0, 0, 0}, false);
  PlaySound("Game_GarbageTouch");
  SmallShake(0.3f);
}

void PieceComponent::SmallShake(float strength) {
  if (!IsAlive()) return;
  SceneObject* image = image_.Get();
  if (!image) return;
  KillTweens(image, true);
  auto& t = image->GetTransform();
  // The place is read after earlier tweens are ended and is written back when the shake completes,
  // 1 s later, so no remainder of the shaking stays in the image's position.
  const Vector3 p = t.LocalPosition();
  Engine::Ref<SceneObject> imageRef = image->GetRef();
  Tw::ShakePosition(t, 1, strength, 10, 90, true)->OnComplete([imageRef, p] {
    if (SceneObject* img = imageRef.Get()) img->GetTransform().SetLocalPosition(p);
  });
}

void PieceComponent::StartShakeEffect(float strengh, float rotate, float vibrator) {
  if (!IsAlive()) return;
  SceneObject* image = image_.Get();
  if (!image) return;
  // The look is searched for before one is added, so repeated starts share a single component on
  // the image. Stopping leaves the component there for the next start.
  auto* shake = image->GetComponent<IShakeLook>();
  if (!shake) {
    image->AddComponentByName(ShakeEffectTypeName);
    shake = image->GetComponent<IShakeLook>();
  }
  // The component is added by its registered name, so it may still be missing here; the piece then
  // simply does not shake.
  if (!shake) return;
  shake->StartEffect();
  shake->SetShake(strengh, rotate, vibrator);
}

void PieceComponent::StopShakeEffect() {
  if (!IsAlive()) return;
  if (SceneObject* image = image_.Get())
    if (auto* shake = image->GetComponent<IShakeLook>()) shake->StopEffect();
}

void PieceComponent::SetFloating(float offset, float duration) {
  if (!IsAlive()) return;
  SceneObject* image = image_.Get();
  if (!image) return;
  auto* floating = image->GetComponent<IFloatingLook>();
  if (floating) {
    // A look found here may have been stopped by StopFloatingEffect, which leaves the component in
    // place, so it has to be started again. A newly added one must not be started twice.
    floating->StartEffect();
  } else {
    image->AddComponentByName(FloatingEffectTypeName);  // starts itself
    floating = image->GetComponent<IFloatingLook>();
  }
  if (floating) floating->SetFloating(offset, duration);
}

void PieceComponent::StopFloatingEffect() {
  if (!IsAlive()) return;
  if (SceneObject* image = image_.Get())
    if (auto* floating = image->GetComponent<IFloatingLook>()) floating->StopEffect();
}

void PieceComponent::BossTianGouSkill() {
  if (!IsAlive()) return;
  StartShakeEffect(0.1f, 10, 0.1f);
  // The child is taken by position and not by name, so this relies on the shape being the view's
  // first child.
  SceneObject* child = Self().GetChild(0);
  if (!child) return;
  auto& t = child->GetTransform();
  // The growth is added to the present scale: 0.89 becomes 1.39. The step back below is absolute
  // and ends at 1.
  auto grow = Tw::Scale(t, Vector3{0.5f, 0.5f, 0.5f}, 0.3f);
  grow->SetRelative();
  // A relative move by nothing serves as a pause of 0.5 s inside the sequence. With 0.3 s on each
  // side, the shake is stopped after 1.1 s.
  auto pause = Tw::MoveLocal(t, {0, 0, 0}, 0.5f);
  pause->SetRelative();
  auto back = Tw::Scale(t, Vector3{1, 1, 1}, 0.3f);
  auto seq = Tw::CreateSequence(GetWorld());
  seq->SetTarget(child->GetRef());
  seq->Append(grow).Append(pause).Append(back).AppendCallback([this, self = Handle()] {
    if (self.Get()) StopShakeEffect();
  });
}

// ---- focus looks ----

void PieceComponent::ShowFocusNotice(PieceEffectKind kind) {
  // The target notice and the move notice share one slot. The kind counts only while the slot is
  // empty; afterwards the existing notice is shown again until DisableFocus destroys it.
  if (!targetNotice_) {
    if (SceneObject* notice = MakeChild(kind)) targetNotice_ = notice->GetRef();
  }
  if (SceneObject* notice = targetNotice_.Get()) notice->SetActive(true);
}

void PieceComponent::ShowFocus() {
  if (!IsAlive()) return;
  ScaleShapeTo(1.2f, 0.1f);
  ShowFocusNotice(PieceEffectKind::TargetNoticeType);
}

void PieceComponent::ShowFocusShort(float delay) {
  if (!IsAlive()) return;
  // Unscaled, so that hints keep their pace while the game runs faster.
  Tw::DelayedCall(
      GetWorld(), delay,
      [this, self = Handle()] {
        // The view can go or lose its object during the delay, so both are asked again, and the
        // shape and the notice are looked up only now.
        if (!self.Get() || !IsAlive()) return;
        if (SceneObject* shape = shape_.Get())
          Tw::Scale(shape->GetTransform(), ShapeSizeScale() * 1.4f, 0.3f)->SetEase(Engine::Ease::OutBack);
        ShowFocusNotice(PieceEffectKind::TargetNoticeType);
        SceneObject* notice = targetNotice_.Get();
        if (!notice) return;
        // The throb goes to 1.2 and back in 2 x 0.3 = 0.6 s. Its end is what hides the focus, so
        // no second timer is needed.
        Tw::Scale(notice->GetTransform(), 1.2f, 0.3f)
            ->SetLoops(2, Engine::LoopType::Yoyo)
            .OnComplete([this, self] {
              if (self.Get()) HideFocus();
            });
      },
      true);
}

void PieceComponent::ShowMoveFocus() {
  if (!IsAlive()) return;
  ScaleShapeTo(1.2f, 0.1f);
  // The blink between the present colour and grey has no end of its own; it runs until HideFocus
  // or another colour effect kills the sprite's tweens.
  if (auto* sprite = ImageSprite())
    Tw::ColorTo(*sprite, Engine::Color{0.5f, 0.5f, 0.5f, 1}, 0.5f)
        ->SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  ShowFocusNotice(PieceEffectKind::MoveNoticeType);
}

void PieceComponent::HideFocus() {
  if (!IsAlive()) return;
  ScaleShapeTo(1, 0.1f);
  if (SceneObject* shape = shape_.Get(); shape)
    if (auto* sprite = ImageSprite()) {
      // The endless blink has to be killed as well as the colour reset, or it would paint over the
      // white on its next update.
      GetWorld().Tweens().Kill(sprite);
      sprite->SetColor(Engine::Color::White());
    }
  if (SceneObject* notice = targetNotice_.Get()) notice->SetActive(false);
}

void PieceComponent::DisableFocus() {
  if (!IsAlive()) return;
  ScaleShapeTo(1, 0.1f);
  // Destroys the notice where HideFocus only deactivates it, so the next focus makes a new one and
  // may choose the other kind.
  KillAndDestroy(targetNotice_);
}

// ---- notices ----

void PieceComponent::ShowMatchNotice(std::int32_t matchCount) {
  if (!IsAlive()) return;
  if (SceneObject* notice = matchNotice_.Get()) {
    notice->SetActive(true);
  } else if (SceneObject* made = MakeChild(PieceEffectKind::MatchingNoticeType)) {
    made->GetTransform().SetLocalPosition(ShapeOffset);
    // The spin is set up once, when the notice is made, and is not repeated on reuse. One turn
    // takes 2 s, so 100000 turns last 200000 s, over 55 hours.
    Tw::Rotate(made->GetTransform(), -360, 2)
        ->SetRelative()
        .SetEase(Engine::Ease::Linear)
        .SetLoops(100000, Engine::LoopType::Restart);
    matchNotice_ = made->GetRef();
  }
  SceneObject* notice = matchNotice_.Get();
  if (!notice || matchCount < 3) return;
  // The index is the count above three, held to the last sprite: 5 gives 2, and 9 gives min(6, 4)
  // = 4. Below three the notice is still shown but its sprite is left alone, since the index would
  // be negative.
  if (auto* sprite = notice->GetComponent<ISpriteByIndex>()) sprite->UpdateIndex(std::min(matchCount - 3, 4));
}

void PieceComponent::HideMatchNotice() {
  if (!IsAlive()) return;
  if (SceneObject* notice = matchNotice_.Get()) notice->SetActive(false);
}

void PieceComponent::ShowSideBlockingNotice() {
  if (!IsAlive()) return;
  if (!blockingNotice_) {
    SceneObject* made = MakeChild(PieceEffectKind::BlockingNoticeType);
    if (!made) return;
    // The template's own scale is kept before the notice is set to zero, so the quick growth ends
    // at the size the template was made with.
    const Vector3 s = made->GetTransform().LocalScale();
    made->GetTransform().SetLocalScale({0, 0, 0});
    Tw::Scale(made->GetTransform(), s, 0.1f);
    blockingNotice_ = made->GetRef();
  }
  SceneObject* notice = blockingNotice_.Get();
  auto* sprite = notice ? notice->GetComponentInChildren<Engine::SpriteRenderer>(true) : nullptr;
  if (!sprite) return;
  // A call during the fade drops the old fade together with its destroy and starts over from
  // white. The notice therefore goes 0.2 + 0.5 = 0.7 s after the latest call.
  GetWorld().Tweens().Kill(sprite);
  sprite->SetColor(Engine::Color::White());
  Tw::ColorTo(*sprite, Engine::Color{1, 1, 1, 0}, 0.5f)->SetDelay(0.2f).OnComplete([this, self = Handle()] {
    if (self.Get() && IsAlive()) KillAndDestroy(blockingNotice_);
  });
}

void PieceComponent::DishTipsBitMove() {
  if (!IsAlive()) return;
  SceneObject* tips = DirectChild(dishEffect_.Get(), "tips");
  if (!tips) return;
  auto& t = tips->GetTransform();
  // The tips shrink to 0.7 of this scale and return to it, 0.1 s each way. It is read beforehand
  // because the second step needs the full size as its goal.
  const Vector3 s = t.LocalScale();
  auto seq = Tw::CreateSequence(GetWorld());
  seq->SetTarget(tips->GetRef());
  seq->Append(Tw::Scale(t, s * 0.7f, 0.1f)).Append(Tw::Scale(t, s, 0.1f));
}

// ---- effect actors and particles ----

void PieceComponent::StartEffectActor(std::string_view name) {
  if (!IsAlive()) return;
  StartBatch(&Self(), name, ShapeOffset, false);
}

void PieceComponent::RainbowHaloEffect() {
  if (!IsAlive()) return;
  SceneObject* parent = Self().Parent();
  if (!parent) return;
  if (SceneObject* halo = MakeUnder(PieceEffectKind::RainbowHaloEffectType, parent)) {
    // The halo is a sibling of the view, so the view's local position is valid for it unchanged.
    // As it is not a child, it does not go when the view goes.
    Vector3 at = GetTransform().LocalPosition() + ShapeOffset;
    at.z -= 5;
    halo->GetTransform().SetLocalPosition(at);
  }
  StartBatch(&Self(), "EffectActor.ShowRainbow", ShapeOffset, false);
}

void PieceComponent::ChangeToGarbageEffect() {
  if (!IsAlive()) return;
  if (SceneObject* particle = MakeChild(PieceEffectKind::MatchPopParticleType)) {
    particle->GetTransform().SetLocalPosition({0.5f, -0.5f, -7});
    // The particle is a child of the view and is given 5 s; it ends sooner if the view does.
    GetWorld().Destroy(particle, 5);
  }
}

void PieceComponent::StopDynamicEffect() {
  if (!IsAlive()) return;
  KillAndDestroy(dynamicEffect_);
}

// ---- image colour ----

void PieceComponent::SetImageOpacity(float alpha) {
  if (!IsAlive()) return;
  if (auto* sprite = ImageSprite()) {
    // A running fade would overwrite the opacity on its next update. The colour is set whole, so
    // any tint goes back to white as well.
    GetWorld().Tweens().Kill(sprite);
    sprite->SetColor({1, 1, 1, alpha});
  }
}

void PieceComponent::SetImageFadeYoyo(float target, float duration) {
  if (!IsAlive()) return;
  auto* sprite = ImageSprite();
  if (!sprite) return;
  GetWorld().Tweens().Kill(sprite);
  // Starting from opaque white gives each fade the same range, whatever the last effect left. The
  // duration is one leg, so 0.5 makes a full cycle of 1 s, repeated until stopped.
  sprite->SetColor(Engine::Color::White());
  Tw::Fade(*sprite, target, duration)->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
}

// The unnamed second argument has no effect; it only keeps its place in the call. The duration is
// again that of one leg.
void PieceComponent::SetImageColorYoyo(Engine::Color color, float, float duration) {
  if (!IsAlive()) return;
  auto* sprite = ImageSprite();
  if (!sprite) return;
  GetWorld().Tweens().Kill(sprite);
  sprite->SetColor(Engine::Color::White());
  Tw::ColorTo(*sprite, color, duration)->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
}

void PieceComponent::StopImageFadeAnimation() {
  if (!IsAlive()) return;
  if (auto* sprite = ImageSprite()) {
    sprite->SetColor(Engine::Color::White());
    GetWorld().Tweens().Kill(sprite);
  }
}

// ---- random fan ----
// The fan turns about its x axis, which a 2D transform cannot; turned by
// -90 degrees it stands edge-on, so its height is drawn as its y scale: 0
// edge-on, 1 face-on.

void PieceComponent::HideRandomFan() {
  if (!IsAlive()) return;
  // The fan is recognised by its exact object name, including the suffix of an instantiated copy,
  // and only as a direct child of the view.
  SceneObject* fan = DirectChild(&Self(), "Piece_RandomFan(Clone)");
  if (!fan) return;
  auto& t = fan->GetTransform();
  t.SetLocalPosition({0.5f, -1.22f, 0});
  const Vector3 s = t.LocalScale();
  // Only the height is folded away; the x and z scales are kept for the next opening.
  t.SetLocalScale({s.x, 0, s.z});
  fan->SetActive(false);
}

void PieceComponent::DoRandomFan(std::function<void()> callBack) {
  if (!IsAlive()) return;
  SceneObject* fan = DirectChild(&Self(), "Piece_RandomFan(Clone)");
  // Without a fan callBack is never called, so the caller must not wait for it on such a piece.
  if (!fan) return;
  auto& t = fan->GetTransform();
  t.SetLocalPosition({0.5f, -1.22f, 0});
  const Vector3 s = t.LocalScale();
  t.SetLocalScale({s.x, 0, s.z});
  fan->SetActive(true);
  Engine::Ref<SceneObject> fanRef = fan->GetRef();
  // Unfolds the fan in 0.4 s and calls back when it stands face-on. It then holds for 0.4 s, folds
  // for 0.4 s and is hidden, 1.2 s after the start.
  Tw::Scale(t, Vector3{s.x, 1, s.z}, 0.4f)
      ->OnComplete([this, self = Handle(), fanRef, s, callBack = std::move(callBack)] {
        if (!self.Get()) return;
        if (callBack) callBack();
        // The fan is looked up only after callBack has run, because callBack may have removed it.
        SceneObject* f = fanRef.Get();
        if (!f) return;
        auto& ft = f->GetTransform();
        auto pause = Tw::MoveLocal(ft, {0, 0, 0}, 0.4f);
        pause->SetRelative();
        auto fold = Tw::Scale(ft, Vector3{s.x, 0, s.z}, 0.4f);
        auto seq = Tw::CreateSequence(GetWorld());
        seq->SetTarget(fanRef);
        // This last step needs nothing from the view, so it holds only the fan's reference.
        seq->Append(pause).Append(fold).AppendCallback([fanRef] {
          if (SceneObject* ff = fanRef.Get()) ff->SetActive(false);
        });
      });
}

}  // namespace Vavovi::Game
