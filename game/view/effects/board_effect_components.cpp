/*
 * Small visual effects for scene objects, together with a lookup of sprites by name. Motion is
 * handed to the world's tweens, and an effect that must act when they end does so from a callback.
 * Those callbacks hold engine handles instead of raw pointers, because the component or object may
 * be gone by then. Killing an object's tweens drops their callbacks too, which is how a running
 * effect is cut short or restarted.
 */
#include "game/view/effects/board_effect_components.h"

#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
// --- RandomSprite -------------------------------------------------------------

void RandomSprite::UpdateIndex(std::int32_t index) {
  currentSprite = index;
  UpdateSprite();
}

// A negative index asks for a random pick, which is written back, so later calls keep the same
// sprite. Too large an index is held to the last one: with 4 sprites, 9 becomes 3. An empty list
// leaves the index untouched.
void RandomSprite::UpdateSprite() {
  if (sprites.empty()) return;
  const int count = static_cast<int>(sprites.size());
  if (currentSprite < 0) currentSprite = GetWorld().Random().Range(0, count);
  if (currentSprite >= count) currentSprite = count - 1;
  if (auto* r = GetComponent<Engine::SpriteRenderer>()) r->SetSprite(sprites[static_cast<std::size_t>(currentSprite)]);
}

const Engine::FieldTable& RandomSprite::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("sprites", &RandomSprite::sprites),
      Engine::Field("currentSprite", &RandomSprite::currentSprite),
  });
  return table;
}

// --- ShakeEffect --------------------------------------------------------------

void ShakeEffect::MarkOrigin() {
  if (_originMarked) return;
  _originPos = GetTransform().LocalPosition();
  _originRotate = GetTransform().LocalRotation();
  _originMarked = true;
}

void ShakeEffect::StartEffect() {
  MarkOrigin();
  // Ends a chain already running, so that two never pull at the same object, and starts the new
  // one from the rest pose.
  StopEffect();
  Shake();
}

void ShakeEffect::StopEffect() {
  // Stops each tween on this object, not just the shake's own; the killed step does not complete,
  // so it asks for no further one.
  GetWorld().Tweens().Kill(&GetSceneObject());
  if (!_originMarked) return;
  GetTransform().SetLocalPosition(_originPos);
  GetTransform().SetLocalRotation(_originRotate);
}

void ShakeEffect::Shake() {
  Engine::EffectRandom& r = GetWorld().Random();
  // Targets are measured from the rest pose, not the current one, so steps do not add up. With
  // Strengh 2 and a rest x of 10, x stays between 8 and 12. The fields are read anew at each step,
  // so a changed strength shows from the next one.
  const Engine::Vector3 target = _originPos + Engine::Vector3{r.Range(-Strengh, Strengh), r.Range(-Strengh, Strengh), 0};
  const float angle = r.Range(-Rotate, Rotate);
  Engine::Tweens::MoveLocal(GetTransform(), target, Vibrator);
  // The next step is asked through a handle: the component may go while
  // its object (and so the tween) lives on.
  auto self = GetRefAs<ShakeEffect>();
  Engine::Tweens::Rotate(GetTransform(), angle, Vibrator)->OnComplete([self] {
    if (ShakeEffect* s = self.Get(); s && !s->IsPendingDestroy()) s->Shake();
  });
}

const Engine::FieldTable& ShakeEffect::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("Strengh", &ShakeEffect::Strengh),
      Engine::Field("Rotate", &ShakeEffect::Rotate),
      Engine::Field("Vibrator", &ShakeEffect::Vibrator),
  });
  return table;
}

// --- SmokeUpdater -------------------------------------------------------------

void SmokeUpdater::OnStart() {
  auto self = GetRefAs<SmokeUpdater>();
  auto done = [self] {
    if (SmokeUpdater* s = self.Get()) s->Finish();
  };
  if (auto* r = GetComponent<Engine::SpriteRenderer>()) {
    Engine::Tweens::ColorTo(*r, {1, 1, 1, 0}, Duration)->OnComplete(done);
  } else {
    // Without a sprite there is nothing to fade, but the puff still ends.
    auto t = Engine::Tweens::DelayedCall(GetWorld(), Duration, done);
    t->SetTarget(GetSceneObject().GetRef());
  }
  // Moving and scaling are set 0.1 s longer than the fade, so they are still under way when Finish
  // kills them and the puff does not stand still before it goes.
  Engine::Tweens::MoveLocal(GetTransform(), {0, DistanceY, 0}, Duration + 0.1f)->SetRelative();
  Engine::Tweens::Scale(GetTransform(), Engine::Vector3{Scale, Scale, 1}, Duration + 0.1f);
}

void SmokeUpdater::Finish() {
  Engine::World& world = GetWorld();
  world.Tweens().Kill(&GetSceneObject());
  // The whole effect is taken down through the parent, so anything else under that parent goes
  // with the first puff to finish.
  Engine::SceneObject* effect = GetSceneObject().Parent();
  world.Destroy(effect ? effect : &GetSceneObject());
}

const Engine::FieldTable& SmokeUpdater::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("Scale", &SmokeUpdater::Scale),
      Engine::Field("DistanceY", &SmokeUpdater::DistanceY),
      Engine::Field("Duration", &SmokeUpdater::Duration),
  });
  return table;
}

// --- SpriteLibraryComponent ---------------------------------------------------

void SpriteLibraryComponent::Inititialize() {
  // The filled optional marks the table as built, even when it is empty. Sprites added to the list
  // after the first lookup are therefore not found.
  if (_dic) return;
  _dic.emplace();
  // Null entries are skipped, and of two sprites with the same name the later one wins.
  for (const auto& s : SpriteLibrary)
    if (s) (*_dic)[s->Name] = s;
}

Engine::SpritePtr SpriteLibraryComponent::GetSprite(std::string_view name) {
  Inititialize();
  auto it = _dic->find(name);
  return it == _dic->end() ? nullptr : it->second;
}

const Engine::FieldTable& SpriteLibraryComponent::Fields() {
  static const Engine::FieldTable table({Engine::Field("SpriteLibrary", &SpriteLibraryComponent::SpriteLibrary)});
  return table;
}

// --- StickSiblingPopEffect ----------------------------------------------------

namespace {

// One arm of the burst: its sprite, which may be null, its rest position and the offset it flies
// by.
struct Sibling {
  Engine::SpriteRenderer* sprite;
  Engine::Vector3 origin;
  Engine::Vector3 move;
};

}  // namespace

void StickSiblingPopEffect::OnCreate() {
  // Rest positions are read at creation, before a burst has moved the sprites. A missing sprite
  // gives zero, which is not used, as the burst skips that arm.
  auto origin = [](const Engine::Ref<Engine::SpriteRenderer>& r) {
    Engine::SpriteRenderer* s = r.Get();
    return s ? s->GetTransform().LocalPosition() : Engine::Vector3{};
  };
  _siblingEffectOriginPosUp = origin(SiblingEffectUp);
  _siblingEffectOriginPosDown = origin(SiblingEffectDown);
  _siblingEffectOriginPosLeft = origin(SiblingEffectLeft);
  _siblingEffectOriginPosRight = origin(SiblingEffectRight);
  GetSceneObject().SetActive(false);
}

void StickSiblingPopEffect::SiblingPopEffect() {
  GetSceneObject().SetActive(true);
  // A burst that was never shown is created by that activation, and its
  // creation hides it again: show it once more.
  if (!GetSceneObject().ActiveSelf()) GetSceneObject().SetActive(true);
  Engine::World& world = GetWorld();
  const Sibling siblings[] = {
      {SiblingEffectUp.Get(), _siblingEffectOriginPosUp, {0, 0.6f, 0}},
      {SiblingEffectDown.Get(), _siblingEffectOriginPosDown, {0, -0.6f, 0}},
      {SiblingEffectLeft.Get(), _siblingEffectOriginPosLeft, {-0.6f, 0, 0}},
      {SiblingEffectRight.Get(), _siblingEffectOriginPosRight, {0.6f, 0, 0}},
  };
  // Killing without completing: a burst cut short never hides the new one.
  for (const Sibling& s : siblings)
    if (s.sprite) world.Tweens().Kill(&s.sprite->GetSceneObject());
  auto self = GetRefAs<StickSiblingPopEffect>();
  auto hide = [self] {
    if (StickSiblingPopEffect* e = self.Get()) e->GetSceneObject().SetActive(false);
  };
  for (const Sibling& s : siblings) {
    if (!s.sprite) continue;
    // The last burst left the sprite moved out and faded, so place and colour are both put back
    // first.
    s.sprite->GetTransform().SetLocalPosition(s.origin);
    s.sprite->SetColor(Engine::Color::White());
    Engine::Tweens::MoveLocal(s.sprite->GetTransform(), s.move, 0.3f)->SetRelative().SetEase(Engine::Ease::OutQuad);
    // The arm has arrived at 0.3 s; the fade waits 0.2 s and takes 0.6 s, so the burst ends at 0.8
    // s.
    auto fade = Engine::Tweens::Fade(*s.sprite, 0, 0.6f);
    fade->SetDelay(0.2f).SetEase(Engine::Ease::Linear);
    // One arm hides the burst for all four, as they end together. The index ties this to the right
    // arm being last in the array.
    if (s.sprite == siblings[3].sprite) fade->OnComplete(hide);
  }
  if (!siblings[3].sprite) {
    // No right sprite to time the end by: the burst still ends at 0.8 s.
    auto t = world.Tweens().DelayedCall(0.8f, hide);
    t->SetTarget(GetSceneObject().GetRef());
  }
}

const Engine::FieldTable& StickSiblingPopEffect::Fields() {
  using C = StickSiblingPopEffect;
  static const Engine::FieldTable table({
      Engine::Field("SiblingEffectUp", &C::SiblingEffectUp).Optional(),
      Engine::Field("SiblingEffectDown", &C::SiblingEffectDown).Optional(),
      Engine::Field("SiblingEffectLeft", &C::SiblingEffectLeft).Optional(),
      Engine::Field("SiblingEffectRight", &C::SiblingEffectRight).Optional(),
  });
  return table;
}

// --- PopScoreComponent --------------------------------------------------------

void PopScoreComponent::OnStart() {
  Engine::Transform& tr = GetTransform();
  // Starts at nothing so that the grow step has something to grow from.
  tr.SetLocalScale({0, 0, 0});
  Engine::World& world = GetWorld();
  auto grow = Engine::Tweens::Scale(tr, 1.0f, 0.2f);
  grow->SetEase(Engine::Ease::OutBack);
  auto rise = Engine::Tweens::MoveLocal(tr, {0, DistanceY, 0}, Duration);
  rise->SetRelative();
  auto shrink = Engine::Tweens::Scale(tr, 0.0f, 0.2f);
  auto obj = GetSceneObject().GetRef();
  auto seq = world.Tweens().CreateSequence();
  // The steps run one after another: 0.2 s to grow, Duration to rise and 0.2 s to shrink, so a
  // Duration of 1 gives 1.4 s before the object is destroyed.
  seq->Append(grow).Append(rise).Append(shrink).AppendCallback([obj] {
    if (Engine::SceneObject* o = obj.Get()) {
      // Tweens go before their object, so none is left pointing at it.
      o->GetWorld().Tweens().Kill(o);
      o->GetWorld().Destroy(o);
    }
  });
  seq->SetTarget(obj);
}

const Engine::FieldTable& PopScoreComponent::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("ScoreText", &PopScoreComponent::ScoreText),
      Engine::Field("DistanceY", &PopScoreComponent::DistanceY),
      Engine::Field("Duration", &PopScoreComponent::Duration),
  });
  return table;
}

}  // namespace Vavovi::Game
