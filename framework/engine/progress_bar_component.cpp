/*
 * Shows a rate on a bar and switches between its normal look, below 1, and its full look, from 1
 * upwards. Both the immediate and the animated update end in UpdateProgressWithState, which picks
 * the look and starts or stops the light and the arrow. Each widget is optional: it is fetched at
 * the time of use and skipped when absent. The light and the arrow run on looping tweens, so these
 * are killed before a new one starts.
 */
#include "framework/engine/progress_bar_component.h"

#include <cmath>
#include <string>

#include "framework/engine/layout_rules.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {

// Built on the first call and shared by all bars, since the entries are pointers to members and
// not values.
const Engine::FieldTable& ProgressBarComponent::Fields() {
  using C = ProgressBarComponent;
  using Engine::Held;
  static const Engine::FieldTable table({
      Held("Slider", &C::Slider),
      Held("FullSlider", &C::FullSlider),
      Held("BackGround", &C::BackGround),
      Held("Arrow", &C::Arrow),
      Held("LightImg", &C::LightImg),
      Held("PercentTxt", &C::PercentTxt),
      Held("PercentDigi", &C::PercentDigi),
  });
  return table;
}

void ProgressBarComponent::OnStart() {
  MarkOrigin();
  // An inactive full look is detached until StartFull attaches it again; one that is already
  // active stays where it is.
  if (auto* full = FullSlider.Get(); full && !full->ActiveSelf()) full->SetParent(nullptr, false);
}

void ProgressBarComponent::OnDestroy() {
  // While detached, the full look is no child of the bar and would not be destroyed along with it.
  if (auto* full = FullSlider.Get()) GetWorld().Destroy(full);
}

// Remembers the arrow's resting place once, before a bob can move it; a later reading could catch
// it in mid-swing. StartArrow and StopArrow call this too, so they also work before OnStart.
void ProgressBarComponent::MarkOrigin() {
  if (_originMarked) return;
  _originMarked = true;
  if (auto* arrow = Arrow.Get()) _arrowOrigin = arrow->GetTransform().LocalPosition();
}

void ProgressBarComponent::UpdateProgress(float value, float max, bool hasArrow) {
  // A max of zero or less counts as an empty bar and avoids the division. 30 of 120 gives 0.25;
  // 150 of 100 gives 1.5, which is not clamped here and counts as full.
  UpdateProgress(max > 0 ? value / max : 0.0f, hasArrow);
}

void ProgressBarComponent::UpdateProgress(float rate, bool hasArrow) {
  if (auto* slider = Slider.Get()) slider->SetFillAmount(rate);
  UpdateProgressWithState(rate, hasArrow);
}

void ProgressBarComponent::UpdateProgressWithState(float rate, bool hasArrow) {
  if (rate >= 1) {
    if (hasArrow) StartArrow();
    StartFull(hasArrow);
    return;
  }
  // Without hasArrow the arrow is left exactly as it is, neither stopped nor hidden.
  if (hasArrow) StopArrow();
  StopFull();
}

void ProgressBarComponent::UpdateProgressAnimate(float from, float to, bool hasArrow) {
  auto* slider = Slider.Get();
  if (slider) slider->SetFillAmount(from);
  // The previous tween has to go first, or two of them would write the fill amount at once.
  if (_tween) _tween->Kill(false);
  _tween.reset();
  if (slider && from != to) {
    // A falling bar takes as long as a rising one over the same distance.
    auto t = Engine::Tweens::FillAmount(*slider, to, std::fabs(to - from) * FillSecondsPerBar);
    t->From(from);
    t->SetEase(Engine::Ease::Linear);
    _tween = t;
  }
  // The look follows the target at once, not the end of the tween: a run from 0.5 to 1 switches to
  // the full look during this call.
  UpdateProgressWithState(to, hasArrow);
}

void ProgressBarComponent::StartFull(bool animate) {
  if (DisableLightOnFull) return;
  // The full look takes the slider's place; a bar without one keeps its
  // slider, filled, or a full bar would look empty.
  if (auto* full = FullSlider.Get()) {
    full->SetParent(&GetSceneObject(), false);
    // The index counts among the children of the new parent, so it is set after attaching.
    full->SetSiblingIndex(LayoutRules::BarFullSiblingIndex);
    full->SetActive(true);
    if (auto* slider = Slider.Get()) slider->GetSceneObject().SetActive(false);
    if (auto* bg = BackGround.Get()) bg->SetActive(false);
  }
  auto* light = LightImg.Get();
  if (!light) return;
  light->GetSceneObject().SetActive(true);
  // A pulse left from an earlier start would overwrite the colour set below.
  GetWorld().Tweens().Kill(light);
  if (!animate) {
    light->SetColor({1, 1, 1, 0});
    return;
  }
  light->SetColor(Engine::Color::White());
  // The alpha goes from 1 to 0 in half a second and back in another, until StopFull or the next
  // StartFull kills the tween.
  Engine::Tweens::ColorTo(*light, {1, 1, 1, 0}, 0.5f)->SetLoops(-1, Engine::LoopType::Yoyo);
}

void ProgressBarComponent::StopFull() {
  if (auto* light = LightImg.Get()) GetWorld().Tweens().Kill(light);
  if (auto* full = FullSlider.Get()) {
    full->SetActive(false);
    full->SetParent(nullptr, false);
  }
  if (auto* slider = Slider.Get()) slider->GetSceneObject().SetActive(true);
  if (auto* bg = BackGround.Get()) bg->SetActive(true);
}

// The bob runs on the transform and not on the arrow object, so the tweens of both targets are
// killed.
void ProgressBarComponent::StopArrowMoves() {
  auto* arrow = Arrow.Get();
  if (!arrow) return;
  auto& tweens = GetWorld().Tweens();
  tweens.Kill(arrow);
  tweens.Kill(&arrow->GetTransform());
}

void ProgressBarComponent::StartArrow() {
  auto* arrow = Arrow.Get();
  if (!arrow) return;
  arrow->SetActive(true);
  MarkOrigin();
  // A second start restarts the bob from the remembered place instead of
  // stacking another one on top, which would drift the arrow upwards.
  StopArrowMoves();
  arrow->GetTransform().SetLocalPosition(_arrowOrigin);
  // Being relative, the 6 is added to the resting height: an arrow at y 10 swings between 10 and
  // 16, 0.3 seconds each way.
  auto t = Engine::Tweens::MoveLocalY(arrow->GetTransform(), 6, 0.3f);
  t->SetRelative(true);
  t->SetLoops(-1, Engine::LoopType::Yoyo);
}

void ProgressBarComponent::StopArrow() {
  auto* arrow = Arrow.Get();
  if (!arrow) return;
  MarkOrigin();
  StopArrowMoves();
  // Only after the tweens are stopped does this position hold; a running bob would move the arrow
  // again.
  arrow->GetTransform().SetLocalPosition(_arrowOrigin);
  arrow->SetActive(false);
}

void ProgressBarComponent::Reset() {
  if (auto* slider = Slider.Get()) slider->SetFillAmount(0);
  if (auto* t = PercentTxt.Get()) t->SetText("");
  if (auto* d = PercentDigi.Get()) d->UpdateText("");
  StopFull();
  StopArrow();
}

// A null text becomes an empty one and so clears the display. Both displays are written if both
// exist.
void ProgressBarComponent::SetText(const NullableString& text) {
  const std::string value = text.value_or(std::string());
  if (auto* t = PercentTxt.Get()) t->SetText(value);
  if (auto* d = PercentDigi.Get()) d->UpdateText(value);
}

// Unlike the overload without a colour, this one writes to PercentDigi only when there is no
// PercentTxt; SetTextColor chooses in the same way.
void ProgressBarComponent::SetText(const NullableString& text, Engine::Color color) {
  const std::string value = text.value_or(std::string());
  if (auto* t = PercentTxt.Get()) {
    t->SetText(value);
    t->SetColor(color);
  } else if (auto* d = PercentDigi.Get()) {
    d->UpdateText(value);
    d->UpdateColor(color);
  }
}

void ProgressBarComponent::SetTextColor(Engine::Color color) {
  if (auto* t = PercentTxt.Get()) t->SetColor(color);
  else if (auto* d = PercentDigi.Get()) d->UpdateColor(color);
}

}  // namespace Vessa::Extensions::Tessel
