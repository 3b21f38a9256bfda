/*
 * Moves a tutorial hand through endless gestures built from chained tweens. Show stores the points
 * and durations, kills the tweens of the hand's object and starts the first step; each completion
 * callback then starts the next, and the last one calls Press or Tap again. The callbacks capture
 * a handle and resolve it anew at every step, so the chain ends by itself when the behaviour has
 * gone. An AnimatedImage on the same object is optional and only adds the finger's frames to the
 * movement.
 */
#include "game/view/tips/tutorial_hands.h"

#include "game/view/tips/board_widgets.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::Ease;
using Engine::Vector3;

namespace {

// Rewinds the finger's animation for a new gesture; a hand without one is left alone. Revert has
// to be cleared because the drag's release sets it and would otherwise leave the next press
// playing backwards.
void Restart(AnimatedImage* ani, AnimatedImage::PlayModes mode, std::int32_t passes) {
  if (!ani) return;
  ani->SetFrame(0);
  ani->PlayMode = mode;
  ani->Loop = passes;
  ani->Revert = false;
}

}  // namespace

// Looks the animation up only while the handle resolves to nothing. Both OnStart and Show call it,
// so Show also works before OnStart has run.
void TutorialDragBehaviour::TakeAnimation() {
  if (!_ani.Get())
    if (auto* ani = GetSceneObject().GetComponent<AnimatedImage>()) _ani = ani->GetRefAs<AnimatedImage>();
}

void TutorialDragBehaviour::OnStart() { TakeAnimation(); }

void TutorialDragBehaviour::OnDestroy() { GetWorld().Tweens().Kill(&GetSceneObject()); }

void TutorialDragBehaviour::Show(Vector3 posFrom, Vector3 posTo, float clickDuration, float moveDuration) {
  TakeAnimation();
  _posFrom = posFrom;
  _posTo = posTo;
  _clickDuration = clickDuration;
  _moveDuration = moveDuration;
  // The former gesture has to end first, or two chains would pull the same hand about.
  GetWorld().Tweens().Kill(&GetSceneObject());
  Press();
}

// One cycle lasts twice the click duration plus three times the move duration: with 0.5 and 1 that
// is 0.5 press, 1 drag, 0.5 release, 1 fade out and 1 fade in, 4 in all.
void TutorialDragBehaviour::Press() {
  Engine::Transform& t = GetTransform();
  t.SetPosition(_posFrom);
  Restart(_ani.Get(), AnimatedImage::PlayModes::Repeat, 1);
  const Engine::Ref<TutorialDragBehaviour> self = GetRefAs<TutorialDragBehaviour>();
  // A move to the point where the hand already is serves as a timed wait while the press animation
  // plays.
  Engine::Tweens::Move(t, _posFrom, _clickDuration)->SetEase(Ease::Linear).OnComplete([self] {
    TutorialDragBehaviour* hand = self.Get();
    if (!hand) return;
    Engine::Tweens::Move(hand->GetTransform(), hand->_posTo, hand->_moveDuration)
        ->SetEase(Ease::InOutQuad)
        .OnComplete([self] {
          TutorialDragBehaviour* h = self.Get();
          if (!h) return;
          if (AnimatedImage* ani = h->_ani.Get()) {
            // The release is the press animation run once in reverse.
            ani->Loop = 1;
            ani->Revert = true;
          }
          // Again a wait in place, this time at the end of the drag.
          Engine::Tweens::Move(h->GetTransform(), h->GetTransform().Position(), h->_clickDuration)
              ->SetEase(Ease::Linear)
              .OnComplete([self] {
                TutorialDragBehaviour* d = self.Get();
                if (!d) return;
                Engine::Image* image = d->GetSceneObject().GetComponent<Engine::Image>();
                // Without an image the gesture is shown once.
                if (!image) return;
                Engine::Tweens::ColorTo(*image, {1, 1, 1, 0}, d->_moveDuration)
                    ->SetEase(Ease::Linear)
                    .OnComplete([self] {
                      TutorialDragBehaviour* f = self.Get();
                      // Behaviour and image are both looked up again, since either may have gone
                      // during the fade.
                      Engine::Image* img = f ? f->GetSceneObject().GetComponent<Engine::Image>() : nullptr;
                      if (!img) return;
                      // The jump back to the start happens while the image is fully transparent,
                      // so it is not seen.
                      f->GetTransform().SetPosition(f->_posFrom);
                      // Ends at opaque white, which undoes the alpha of 0 before the next press.
                      Engine::Tweens::ColorTo(*img, Engine::Color::White(), f->_moveDuration)
                          ->SetEase(Ease::Linear)
                          .OnComplete([self] {
                            if (TutorialDragBehaviour* again = self.Get()) again->Press();
                          });
                    });
              });
        });
  });
}

void TutorialMultipleClickBehaviour::TakeAnimation() {
  if (!_ani.Get())
    if (auto* ani = GetSceneObject().GetComponent<AnimatedImage>()) _ani = ani->GetRefAs<AnimatedImage>();
}

void TutorialMultipleClickBehaviour::OnStart() { TakeAnimation(); }

void TutorialMultipleClickBehaviour::OnDestroy() { GetWorld().Tweens().Kill(&GetSceneObject()); }

void TutorialMultipleClickBehaviour::Show(const std::vector<Vector3>& positions, float clickDuration,
                                          float moveDuration) {
  // A copy, as the taps go on reading the list long after this call has returned.
  _positions = positions;
  if (_positions.empty()) return;
  TakeAnimation();
  _clickDuration = clickDuration;
  _moveDuration = moveDuration;
  // The index survives a new Show if it still fits: at index 2, a list of three goes on from its
  // last point, while a list of two starts again at 0.
  if (_index < 0 || static_cast<std::size_t>(_index) >= _positions.size()) _index = 0;
  GetWorld().Tweens().Kill(&GetSceneObject());
  Tap();
}

void TutorialMultipleClickBehaviour::NextIndex() {
  if (_positions.empty()) return;
  // Wraps at the end: three positions give 0, 1, 2, 0.
  _index = static_cast<std::size_t>(_index) + 1 >= _positions.size() ? 0 : _index + 1;
}

// Reads the position at _index without a check of its own; Show brings the index into range before
// the first tap.
void TutorialMultipleClickBehaviour::Tap() {
  Engine::Transform& t = GetTransform();
  const Vector3 at = _positions[static_cast<std::size_t>(_index)];
  t.SetPosition(at);
  // Unlike the drag, a tap has no separate release step that sets Revert; the whole animation is
  // set up here.
  Restart(_ani.Get(), AnimatedImage::PlayModes::Yoyo, 2);
  const Engine::Ref<TutorialMultipleClickBehaviour> self = GetRefAs<TutorialMultipleClickBehaviour>();
  Engine::Tweens::Move(t, at, _clickDuration)->SetEase(Ease::Linear).OnComplete([self] {
    TutorialMultipleClickBehaviour* hand = self.Get();
    if (!hand || hand->_positions.empty()) return;
    // Advanced before the move, so Index() names the destination while the hand is travelling.
    // With a single position the index stays 0 and the move is a pause in place.
    hand->NextIndex();
    Engine::Tweens::Move(hand->GetTransform(), hand->_positions[static_cast<std::size_t>(hand->_index)],
                         hand->_moveDuration)
        ->SetEase(Ease::InOutQuad)
        .OnComplete([self] {
          if (TutorialMultipleClickBehaviour* again = self.Get()) again->Tap();
        });
  });
}

}  // namespace Vavovi::Game
