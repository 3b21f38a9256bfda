/*
 * Drives the battle display: counters, stick hints, combo, undo and replay buttons, skill names,
 * banners and timers. The scene supplies the parts through the field table, and a part left unset
 * is skipped. Initialize reads the resting scales, places and colours once, and the later calls
 * animate from and back to those stored values, so it has to run before them. Most animations
 * first kill the tweens on their object, then set a known start, so a repeated call cannot build
 * on a half-finished one. Completion callbacks hold handles, because the display or the part may
 * be gone when they run.
 */
#include "game/view/hud/indicator_component.h"

#include <memory>
#include <utility>

#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/viewobjects/card_vos.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/view/battle_sprites.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

using Engine::Vector3;

// Parts are optional in the scene, so a missing one is skipped here and callers need no check of
// their own.
void Show(Engine::SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}
void Show(const Engine::Ref<Engine::SceneObject>& o, bool active) { Show(o.Get(), active); }
// For parts held as a component: it is the object carrying the component that is switched, so
// everything else on that object goes with it.
template <class C>
void ShowOf(const Engine::Ref<C>& c, bool active) {
  if (auto* comp = c.Get()) comp->GetSceneObject().SetActive(active);
}
// A missing part counts as not shown. Only the object's own flag is read, so a hidden parent makes
// no difference.
template <class C>
bool ShownOf(const Engine::Ref<C>& c) {
  auto* comp = c.Get();
  return comp && comp->GetSceneObject().ActiveSelf();
}

// The name must not be null, since a string is built from it at once.
void Sound(const char* name) { BoardZozad::PlaySound(std::string(name)); }
void Event(const char* name) { BoardZozad::DoControllerEvent(std::string(name)); }

void SetSpriteColor(Engine::SceneObject* o, Engine::Color c) {
  if (!o) return;
  if (auto* s = o->GetComponent<Engine::SpriteRenderer>()) s->SetColor(c);
}

}  // namespace

// Finds tweens by the object they target. The sequences in this class are therefore given their
// object as target by hand; without that a kill here would miss them.
void IndicatorComponent::KillTweens(Engine::SceneObject* obj) const {
  if (obj) GetWorld().Tweens().Kill(obj);
}

// Scales from `from` to `to` and back once (two loops, yoyo), out-quad.
void IndicatorComponent::Pulse(Engine::SceneObject* obj, Vector3 from, Vector3 to, float duration) const {
  if (!obj) return;
  // The yoyo ends at the scale it started from, so an older tween has to stop and `from` has to be
  // set first. Otherwise a pulse begun in the middle of another would leave the object too large.
  KillTweens(obj);
  obj->GetTransform().SetLocalScale(from);
  auto t = Engine::Tweens::Scale(obj->GetTransform(), to, duration);
  t->SetEase(Engine::Ease::OutQuad).SetLoops(2, Engine::LoopType::Yoyo);
}

// Hooks up the two buttons, keeping what Add returns so that OnDestroy can take the handlers off
// again. Initialize may have run already through another caller; its own flag makes the second
// call do nothing.
void IndicatorComponent::OnStart() {
  Engine::Ref<IndicatorComponent> self = GetRefAs<IndicatorComponent>();
  if (auto* b = StickIconButton.Get())
    stickIconClick_ = b->OnClick.Add([] {
      // The client's handler of the view object opens the stick tips.
      Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::StickInfoTipsVo>());
    });
  if (auto* b = ReplaySpeedButton.Get())
    replaySpeedClick_ = b->OnClick.Add([self] {
      // The click goes through a handle, so one that arrives after the display is gone does
      // nothing.
      if (auto* me = self.Get()) me->HandleReplaySpeedChanged();
    });
  Initialize();
}

void IndicatorComponent::OnDestroy() {
  if (auto* b = StickIconButton.Get()) b->OnClick.Remove(stickIconClick_);
  if (auto* b = ReplaySpeedButton.Get()) b->OnClick.Remove(replaySpeedClick_);
}

// Reads the resting values the animations return to, then hides what should appear only on demand.
// It works once: a second run could catch a part in the middle of a tween and store that as its
// rest, or hide something already shown.
void IndicatorComponent::Initialize() {
  if (_init) return;
  _init = true;
  if (auto* d = DownIndicator.Get()) {
    _touchIndicatorScale = d->GetTransform().LocalScale();
    d->SetActive(false);
  }
  if (auto* s = StepDisplay.Get()) _stepDisplay_scale = s->GetTransform().LocalScale();
  // A shield set before this ran stays visible.
  if (_stepShieldCache < 1) Show(StepShieldDisplay, false);
  if (auto* p = PopIndicator.Get()) {
    _indicatorPos = p->GetTransform().LocalPosition();
    _indicatorScale = p->GetTransform().LocalScale();
    // The swell of the stick indicators goes ten percent above their rest size; PopIn and the hint
    // share these two scales.
    _indicatorScaleBig = _indicatorScale * 1.1f;
  }
  if (auto* r = PopRotator.Get()) _rotatorScaleBig = r->GetTransform().LocalScale() * 1.1f;
  if (auto* u = UndoButton.Get()) {
    _undoPos = u->GetTransform().LocalPosition();
    // Where the undo button starts its slide: 200 units to the right of its place.
    _undoPosOut = _undoPos + Vector3{200, 0, 0};
  }
  if (auto* c = Combo.Get()) {
    _comboOriginScale = c->GetTransform().LocalScale();
    // A digit number takes its pictures from whoever makes it: the digits
    // and the combo word come from the world's named art.
    const Engine::Resources& art = GetWorld().GetResources();
    TakeDigitSprites(art, *c);
    // A picture the scene has already given is kept; the named art only fills a gap.
    if (!c->Font_Combo) c->Font_Combo = art.FindSprite(ComboWordSprite);
  }
  if (auto* m = MascotIndicator.Get()) {
    _mascotScale = m->GetTransform().LocalScale();
    _mascotScaleBig = _mascotScale * 1.2f;
  }
  for (const Obj* o : {&UndoButton, &ComboIndicator, &PoppingIndicator, &AutoFillClosedIndicator, &RankLvOne,
                       &RankLvTwo, &RankLvThree, &LevelClear, &ReduceOneStep})
    Show(*o, false);
  ShowOf(BlackScreen, false);
  ShowOf(MatchCountIndicator, false);
  ShowOf(BigNotifyText, false);
  ShowOf(SmallNotifyText, false);
  ShowOf(RestTime, false);
  if (auto* t = StepTime.Get()) {
    t->GetSceneObject().SetActive(false);
    // The text turns red in the last seconds, so its own colour is stored here to be put back.
    _stepTimeColor = t->GetColor();
  }
  if (auto* t = StepTimeBig.Get()) {
    t->GetSceneObject().SetActive(false);
    _stepTimeBigScale = t->GetTransform().LocalScale();
  }
  ShowOf(MySkillName, false);
  ShowOf(DefenderSkillName, false);
  // The step picture follows the profession of the player's own deck. Without a game setup it
  // stays as the scene has it.
  if (auto* image = StepImageDisplay.Get())
    if (const auto& setup = GamePlays::Setup())
      image->UpdateIndex(static_cast<int>(setup->GetCardDeckProfession(Model::PlayerSides::MySide)));
  ShowOf(ReplaySpeedButton, false);
  // The tower icon labels a count of towers, which only the defence editor
  // keeps: alone in a battle it would read as the count beside it.
  ShowOf(TowerImageDisplay, false);
}

// Sets picture and tint together. The tint starts from White at each call, so a Dark or Dawn tint
// does not stay on when a level with another mode follows.
void IndicatorComponent::UpdateBackground(std::int32_t index, Infos::SceneColorMode colorMode) {
  auto* bg = Background.Get();
  if (!bg) return;
  bg->UpdateIndex(index);
  Engine::Color tint = White;
  if (colorMode == Infos::SceneColorMode::Dark) tint = BackgroundColorDark;
  else if (colorMode == Infos::SceneColorMode::Dawn) tint = BackgroundColorDawn;
  if (auto* g = bg->GetSceneObject().GetComponent<Engine::Graphic>()) g->SetColor(tint);
}

// Does nothing while the number stays the same; the colour is therefore set only together with a
// new number.
void IndicatorComponent::UpdateStepText(std::int32_t step, bool red) {
  if (step == _stepCache) return;
  const std::int32_t old = _stepCache;
  _stepCache = step;
  if (auto* t = StepTextDisplay.Get()) {
    t->UpdateText(std::to_string(step));
    t->UpdateColor(red ? Red : White);
  }
  auto* group = StepDisplay.Get();
  if (!group) return;
  // A throb still running would go on changing the scale, and one merely stopped would leave the
  // group enlarged. So it is killed and the rest scale is put back, also when steps go down.
  KillTweens(group);
  group->GetTransform().SetLocalScale(_stepDisplay_scale);
  // Only added steps throb; a step spent does not.
  if (step > old) Pulse(group, _stepDisplay_scale, _stepDisplay_scale * 1.5f, 0.2f);
}

// The shield display is visible only while the shield is above 0. The pulse and its sound need
// both `ani` and a visible shield, so losing the last shield is silent.
void IndicatorComponent::UpdateStepShieldText(std::int32_t shield, bool ani) {
  if (shield == _stepShieldCache) return;
  const bool shown = shield > 0;
  Show(StepShieldDisplay, shown);
  _stepShieldCache = shield;
  if (auto* t = StepShieldTextDisplay.Get()) t->UpdateText(std::to_string(shield));
  if (ani && shown) {
    Pulse(StepShieldDisplay.Get(), Vector3::One(), Vector3{1.8f, 1.8f, 1.8f}, 0.3f);
    Sound("Game_BuffPlace");
  }
}

// Initialize hides the tower icon; the first tower count brings it out.
void IndicatorComponent::UpdateTowerText(std::int32_t tower) {
  if (auto* t = TowerTextDisplay.Get()) t->UpdateText(std::to_string(tower));
  ShowOf(TowerImageDisplay, true);
}

// Both numbers turn red as soon as the stick is full: 7 of 8 is white, 8 of 8 is red.
void IndicatorComponent::UpdateStickNumText(std::int32_t current, std::int32_t max) {
  const Engine::Color c = current < max ? White : Red;
  for (auto* t : {StickNumTextDisplay.Get(), StickMaxNumTextDisplay.Get()})
    if (t) {
      t->GetSceneObject().SetActive(true);
      t->UpdateColor(c);
    }
  if (auto* t = StickNumTextDisplay.Get()) t->UpdateText(std::to_string(current));
  if (auto* t = StickMaxNumTextDisplay.Get()) t->UpdateText(std::to_string(max));
}

void IndicatorComponent::HideStickNumText() {
  ShowOf(StickNumTextDisplay, false);
  ShowOf(StickMaxNumTextDisplay, false);
}

void IndicatorComponent::UpdateStickNumVisible(bool visible) {
  auto* g = StickNumGroup.Get();
  if (!g) return;
  g->SetActive(visible);
  // Killed in both directions, so a growth from an earlier call cannot go on after hiding or run
  // beside the new one.
  KillTweens(g);
  if (!visible) return;
  g->GetTransform().SetLocalScale({0, 0, 0});
  Engine::Tweens::Scale(g->GetTransform(), 1.0f, 0.5f)->SetEase(Engine::Ease::OutBack);
}

void IndicatorComponent::UpdateDishLenText(std::int32_t dishLen) {
  if (auto* t = DishLenTextDisplay.Get()) t->UpdateText(std::to_string(dishLen));
}

void IndicatorComponent::UpdateScoreRate(float scoreRate) {
  // The product in float, shown whole, halves away from zero.
  const float percent = scoreRate * 100.0f;
  if (auto* t = ScoreRateDisplay.Get()) t->UpdateText(Vessa::Format("{0:0}%", percent));
}

void IndicatorComponent::SetStepIndicatorVisible(bool visible) { Show(StepDisplay, visible); }
void IndicatorComponent::SetSettingButtonVisible(bool visible) { Show(SettingButton, visible); }
void IndicatorComponent::SetAutoFillClosed(bool closed) { Show(AutoFillClosedIndicator, closed); }

// Shakes an element for one second around its place, with a sound. Nothing is heard when the
// element is missing.
void IndicatorComponent::Shake(Engine::SceneObject* element, float strength) {
  if (!element) return;
  GetWorld().Tweens().Kill(element, true);
  // Read only after the older tweens on the element are dealt with, because this is the position
  // it will be put back to.
  const Vector3 rest = element->GetTransform().LocalPosition();
  auto shake = Engine::Tweens::ShakePosition(element->GetTransform(), 1.0f, strength, 10, 90, true);
  Engine::Ref<Engine::SceneObject> target = element->GetRef();
  // A shake need not end exactly where it began, so the resting place is written back to keep
  // repeated shakes from drifting.
  shake->OnComplete([target, rest] {
    if (auto* o = target.Get()) o->GetTransform().SetLocalPosition(rest);
  });
  Sound("Game_GarbageTouch");
}

void IndicatorComponent::ShakeMainBody(float strength) { Shake(MainBody.Get(), strength); }
void IndicatorComponent::ShakeStep(float strength) { Shake(StepDisplay.Get(), strength); }
void IndicatorComponent::ShakeProgressBody() { Shake(ProgressBody.Get(), 4); }

// --- stick indicators ---

void IndicatorComponent::HideStickIndicators() {
  // Clears every stick hint before another is shown. Killing the tweens matters as much as hiding:
  // the pulse of PopIndicatorAnimation restarts itself on completion, and a killed tween does not
  // complete, so this is what ends it.
  ShowOf(StickOperationText, false);
  for (const Obj* o : {&MoveRotator, &PopIndicator, &FullIndicator, &PopRotator, &PierceIndicator,
                       &StickTouchIndicator, &FinishIndicator}) {
    Show(*o, false);
    KillTweens(*o);
  }
  ShowOf(MatchCountIndicator, false);
  // Lets ShowStickFull show again; while the flag is set it returns at once.
  _fullIndicatorShown = false;
}

// Makes `indicator` the only stick hint: the others are cleared, then it grows from nothing at the
// shared place in 0.2 s. With `pulse` the endless swelling starts once it is full size. A null
// indicator still clears the others.
void IndicatorComponent::PopIn(Engine::SceneObject* indicator, bool pulse) {
  HideStickIndicators();
  if (!indicator) return;
  indicator->SetActive(true);
  indicator->GetTransform().SetLocalPosition(_indicatorPos);
  KillTweens(indicator);
  indicator->GetTransform().SetLocalScale({0, 0, 0});
  auto t = Engine::Tweens::Scale(indicator->GetTransform(), _indicatorScale, 0.2f);
  t->SetEase(Engine::Ease::OutBack);
  if (!pulse) return;
  Engine::Ref<IndicatorComponent> self = GetRefAs<IndicatorComponent>();
  Engine::Ref<Engine::SceneObject> target = indicator->GetRef();
  t->OnComplete([self, target] {
    auto* me = self.Get();
    // Started from the completion, not beside the growth, since both tween the same scale.
    if (me && target) me->PopIndicatorAnimation(true, target.Get(), false);
  });
}

// One round of the pulse: a wait of 1 s, then 0.4 s up and 0.4 s back, 1.8 s together. The
// completion calls the method again, so it runs until the tweens on the indicator are killed or
// the object or display is gone.
void IndicatorComponent::PopIndicatorAnimation(bool rotator, Engine::SceneObject* indicator, bool showRing) {
  Engine::Ref<IndicatorComponent> self = GetRefAs<IndicatorComponent>();
  if (auto* r = PopRotator.Get()) {
    auto t = Engine::Tweens::Scale(r->GetTransform(), _rotatorScaleBig, 0.4f);
    t->SetEase(Engine::Ease::OutQuad).SetDelay(1.0f).SetLoops(2, Engine::LoopType::Yoyo);
    if (showRing)
      t->OnStart([self] {
        // The ring comes with the swell of the rotator, and is asked for only by callers that pass
        // `showRing`.
        if (auto* me = self.Get()) me->ShowStickDownRing(0.9f);
      });
  }
  // Without an indicator the rotator swells once and there is no completion to start another
  // round.
  if (!indicator) return;
  auto t = Engine::Tweens::Scale(indicator->GetTransform(), _indicatorScaleBig, 0.4f);
  t->SetEase(Engine::Ease::OutQuad).SetDelay(1.0f).SetLoops(2, Engine::LoopType::Yoyo);
  Engine::Ref<Engine::SceneObject> target = indicator->GetRef();
  t->OnComplete([self, target, rotator, showRing] {
    auto* me = self.Get();
    if (me && target) me->PopIndicatorAnimation(rotator, target.Get(), showRing);
  });
}

// Turns the ring clockwise, 2 s for each turn. The 100000 loops come to about 55 hours, so in
// practice it turns until HideStickIndicators kills it. The kill here keeps a second call from
// adding another spin on top.
void IndicatorComponent::PopRotatorAnimation() {
  auto* r = PopRotator.Get();
  if (!r) return;
  KillTweens(r);
  auto t = Engine::Tweens::Rotate(r->GetTransform(), -360, 2.0f);
  // Relative and incremental together make each loop carry on from the angle the last one reached.
  t->SetRelative().SetEase(Engine::Ease::Linear).SetLoops(100000, Engine::LoopType::Incremental);
}

void IndicatorComponent::MoveRotatorAnimation() {
  auto* r = MoveRotator.Get();
  if (!r) return;
  auto t = Engine::Tweens::Rotate(r->GetTransform(), -360, 5.0f);
  t->SetRelative().SetEase(Engine::Ease::Linear).SetLoops(100000, Engine::LoopType::Incremental);
}

void IndicatorComponent::ShowStickHintIndicator(float x, float y) {
  HideStickIndicators();
  auto* p = PierceIndicator.Get();
  if (!p) return;
  p->SetActive(true);
  p->GetTransform().SetPosition({x, y, 0});
  KillTweens(p);
  p->GetTransform().SetLocalScale({0, 0, 0});
  auto seq = Engine::Tweens::CreateSequence(GetWorld());
  // The sequence has to carry the object as its target, or KillTweens would not reach it and a
  // hint hidden early would go on scaling.
  seq->SetTarget(p->GetRef());
  auto& tr = p->GetTransform();
  auto in = Engine::Tweens::Scale(tr, _indicatorScale, 0.2f);
  in->SetEase(Engine::Ease::OutBack);
  auto throb = Engine::Tweens::Scale(tr, _indicatorScaleBig, 0.4f);
  throb->SetEase(Engine::Ease::OutQuad).SetLoops(2, Engine::LoopType::Yoyo);
  auto out = Engine::Tweens::Scale(tr, Vector3{0, 0, 0}, 0.2f);
  out->SetEase(Engine::Ease::InQuad);
  seq->Append(in);
  seq->AppendInterval(1.0f);
  seq->Append(throb);
  seq->AppendInterval(0.5f);
  seq->Append(out);
  Engine::Ref<Engine::SceneObject> target = p->GetRef();
  // Hiding at the end also ends the time in which the hint can be hit.
  seq->AppendCallback([target] {
    if (auto* o = target.Get()) o->SetActive(false);
  });
}

bool IndicatorComponent::HitStickInitIndicator(float x, float y) const {
  auto* p = PierceIndicator.Get();
  if (!p || !p->ActiveSelf()) return false;
  const Vector3 c = p->GetTransform().Position();
  // The unit square centred on the hint: left and bottom edges inside.
  return x >= c.x - 0.5f && x < c.x + 0.5f && y >= c.y - 0.5f && y < c.y + 0.5f;
}

void IndicatorComponent::HideStickHintIndicators() {
  Show(PierceIndicator, false);
  KillTweens(PierceIndicator);
}

// Marks the stick as ready. Someone watching gets just the match count, without the prompt to
// click, but the controller event is sent in both cases.
void IndicatorComponent::ShowStickReadyToPop(std::int32_t count) {
  if (_watching) {
    HideStickIndicators();
    if (count > 0) ShowMatchCount(count);
    Event("Vavovi.Functions.StickCanPopIndicator");
    return;
  }
  PopIn(PopIndicator.Get(), true);
  // Has to follow PopIn, which hides the rotator along with the other hints. The rotator's first
  // swell comes from PopIn's completion 0.2 s later, so the kill inside PopRotatorAnimation does
  // not stop it.
  Show(PopRotator, true);
  PopRotatorAnimation();
  if (auto* t = StickOperationText.Get()) {
    t->GetSceneObject().SetActive(true);
    t->SetText(Client::ClientText::StickOp_ClickPop());
  }
  // Last of the visible parts, because clearing the hints hides the match count too.
  if (count > 0) ShowMatchCount(count);
  Event("Vavovi.Functions.StickCanPopIndicator");
}

void IndicatorComponent::ShowStickFull(bool matched, bool showText) {
  // Repeated calls while the stick stays full must not restart the growth or send the event again.
  if (_fullIndicatorShown) return;
  // A matched full stick's text asks for the pop.
  if (_watching && matched) showText = false;
  HideStickIndicators();
  // Set after HideStickIndicators, which clears it; the other way round the guard above would not
  // hold.
  _fullIndicatorShown = true;
  if (auto* f = FullIndicator.Get()) {
    f->SetActive(true);
    f->GetTransform().SetLocalPosition(_indicatorPos);
    KillTweens(f);
    f->GetTransform().SetLocalScale({0, 0, 0});
    Engine::Tweens::Scale(f->GetTransform(), _indicatorScale, 0.2f)->SetEase(Engine::Ease::OutBack);
  }
  if (auto* t = StickOperationText.Get()) {
    t->GetSceneObject().SetActive(showText);
    if (showText)
      t->SetText(matched ? Client::ClientText::StickOp_ClickPop() : Client::ClientText::StickOp_StickFull());
  }
  Event("Vavovi.Functions.StickFullIndicator");
}

// Asks for the click that finishes the step. When that hint is already up it is left alone, so
// calling this often does not restart its growth. For someone watching it only clears the hints.
void IndicatorComponent::ShowClickToMoveDown() {
  if (_watching) {
    HideStickIndicators();
    return;
  }
  auto* f = FinishIndicator.Get();
  if (f && f->ActiveSelf()) return;
  PopIn(f, true);
  if (auto* t = StickOperationText.Get()) {
    t->GetSceneObject().SetActive(true);
    t->SetText(Client::ClientText::StickOp_ClickFinishStep());
  }
}

void IndicatorComponent::ShowBuffAttack() { PopIn(StickTouchIndicator.Get(), true); }

void IndicatorComponent::ShowMatchCount(std::int32_t count) {
  if (count < _maxMatchCount) return;
  auto* badge = MatchCountIndicator.Get();
  if (!badge) return;
  auto& obj = badge->GetSceneObject();
  // A count of exactly 3 is the plain match and takes the badge away, back at normal scale with
  // its pulse stopped.
  if (count == 3) {
    KillTweens(&obj);
    obj.GetTransform().SetLocalScale(Vector3::One());
    obj.SetActive(false);
    return;
  }
  if (count >= 4) {
    obj.SetActive(true);
    // Four pictures serve all counts: 4 gives 0, 5 gives 1, 6 gives 2, and 7 or more give 3.
    badge->UpdateIndex(count >= 7 ? 3 : count - 4);
  }
  Pulse(&obj, Vector3::One(), Vector3{1.5f, 1.5f, 1.5f}, 0.1f);
}

void IndicatorComponent::HideMatchCount() {
  _maxMatchCount = 0;
  ShowOf(MatchCountIndicator, false);
}

void IndicatorComponent::ShowStickDownRing(float duration) {
  auto* d = DownIndicator.Get();
  if (!d) return;
  // The fade takes half the time in and half out, while the ring grows over the whole. For 0.9 s
  // that is 0.45 s each way.
  const float half = duration * 0.5f;
  d->SetActive(true);
  KillTweens(d);
  // Starts at 70 percent of the rest size and grows to the full size.
  d->GetTransform().SetLocalScale(_touchIndicatorScale * 0.7f);
  auto* sprite = d->GetComponent<Engine::SpriteRenderer>();
  Engine::Ref<Engine::SceneObject> target = d->GetRef();
  if (sprite) {
    sprite->SetColor(Color_Transparent);
    auto in = Engine::Tweens::ColorTo(*sprite, Color_TransparentHalf, half);
    // The second fade is made only when the first is done, so the two do not pull at the colour
    // together.
    in->OnComplete([target, half] {
      auto* o = target.Get();
      if (!o) return;
      if (auto* s = o->GetComponent<Engine::SpriteRenderer>()) Engine::Tweens::ColorTo(*s, Color_Transparent, half);
    });
  }
  // The extra 0.01 s makes the growth end after both fades, so the ring is not switched off before
  // it has faded out.
  auto grow = Engine::Tweens::Scale(d->GetTransform(), _touchIndicatorScale, duration + 0.01f);
  grow->OnComplete([target] {
    auto* o = target.Get();
    if (!o) return;
    o->SetActive(false);
    // The fade leaves the sprite fully transparent; the half-transparent colour is put back for
    // the next time it is shown.
    SetSpriteColor(o, Color_TransparentHalf);
  });
}

// Raises the three indicators above sprites of order 0 or 1 and drops them back to 0; parts
// without a sprite renderer are skipped.
void IndicatorComponent::SetStickIndicatorHighlight(bool highLight) {
  for (const Obj* o : {&PopIndicator, &FullIndicator, &ComboIndicator})
    if (auto* obj = o->Get())
      if (auto* s = obj->GetComponent<Engine::SpriteRenderer>()) s->SortingOrder = highLight ? 2 : 0;
}

// --- combo ---

void IndicatorComponent::ShowCombo(std::int32_t combo) {
  auto* c = Combo.Get();
  if (!c) return;
  auto& obj = c->GetSceneObject();
  // A combo of 0 or less takes the number away. The scale goes back to rest here because the pop
  // may be stopped halfway.
  if (combo < 1) {
    KillTweens(&obj);
    obj.GetTransform().SetLocalScale(_comboOriginScale);
    c->ClearArtFont();
    obj.SetActive(false);
    return;
  }
  obj.SetActive(true);
  c->UpdateDigi(combo);
  c->ShowImage();
  KillTweens(&obj);
  auto& tr = obj.GetTransform();
  // Starts at half the rest size, overshoots to one and a half, and settles at rest after 0.4 s in
  // all. A new combo within that time kills the old run and starts over.
  tr.SetLocalScale(_comboOriginScale * 0.5f);
  auto seq = Engine::Tweens::CreateSequence(GetWorld());
  seq->SetTarget(obj.GetRef());
  auto up = Engine::Tweens::Scale(tr, _comboOriginScale * 1.5f, 0.2f);
  up->SetEase(Engine::Ease::Linear);
  auto down = Engine::Tweens::Scale(tr, _comboOriginScale, 0.2f);
  down->SetEase(Engine::Ease::Linear);
  seq->Append(up);
  seq->Append(down);
}

void IndicatorComponent::HideCombo() {
  if (auto* c = Combo.Get()) {
    c->ClearArtFont();
    c->GetSceneObject().SetActive(false);
  }
}

// Celebrates a combo made in one step: the combo sign grows in, the mascot pulses and the pop
// sprites flash. The sign is up for 0.2 s of growth, a 1 s wait and 0.2 s of shrinking, 1.4 s in
// all.
void IndicatorComponent::ShowOneStepCombo() {
  if (auto* ci = ComboIndicator.Get()) {
    ci->SetActive(true);
    KillTweens(ci);
    ci->GetTransform().SetLocalScale({0, 0, 0});
    auto t = Engine::Tweens::Scale(ci->GetTransform(), _indicatorScale, 0.2f);
    t->SetEase(Engine::Ease::OutBack);
    Engine::Ref<IndicatorComponent> self = GetRefAs<IndicatorComponent>();
    t->OnComplete([self] {
      // The shrink is made only when the growth has finished, since both work on the same scale.
      if (auto* me = self.Get()) me->ComboIndicatorAniOut();
    });
  }
  if (auto* m = MascotIndicator.Get()) Pulse(m, _mascotScale, _mascotScaleBig, 0.1f);
  ShowPopping();
}

void IndicatorComponent::ComboIndicatorAniOut() {
  auto* ci = ComboIndicator.Get();
  if (!ci) return;
  auto t = Engine::Tweens::Scale(ci->GetTransform(), Vector3{0, 0, 0}, 0.2f);
  t->SetEase(Engine::Ease::Linear).SetDelay(1.0f);
  Engine::Ref<Engine::SceneObject> target = ci->GetRef();
  t->OnComplete([target] {
    // Switched off once it has shrunk to nothing, so a sign at scale zero is not left active.
    if (auto* o = target.Get()) o->SetActive(false);
  });
}

void IndicatorComponent::ShowPopping() {
  auto* p = PoppingIndicator.Get();
  if (!p) return;
  p->SetActive(true);
  Engine::Ref<Engine::SceneObject> target = p->GetRef();
  // The children carry the sprites, and each starts at White and fades out over 0.8 s. Children
  // without a sprite renderer are skipped.
  for (int i = 0; i < p->ChildCount(); ++i) {
    auto* child = p->GetChild(i);
    auto* s = child ? child->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!s) continue;
    // The fade is made on the sprite renderer, so the kill names the renderer and not the object.
    // An old fade left running would also switch the parent off in the middle of the new one.
    GetWorld().Tweens().Kill(s);
    s->SetColor(White);
    auto fade = Engine::Tweens::ColorTo(*s, Color_Transparent, 0.8f);
    fade->OnComplete([target] {
      // Each child's fade does this. They all start together and last equally long, so the first
      // to finish does not cut the others short.
      if (auto* o = target.Get()) o->SetActive(false);
    });
  }
}

// --- undo, replay, skills, black screen ---

void IndicatorComponent::ShowUndo() {
  // The button slides in once; further calls while it is out leave it where it is until HideUndo
  // clears the flag.
  if (_undoShown) return;
  _undoShown = true;
  auto* u = UndoButton.Get();
  if (!u) return;
  u->SetActive(true);
  u->GetTransform().SetLocalPosition(_undoPosOut);
  Engine::Tweens::MoveLocal(u->GetTransform(), _undoPos, 0.2f)->SetEase(Engine::Ease::OutQuad);
}

// The kill stops a slide still under way, so the next ShowUndo can start from outside again
// without two moves on one button.
void IndicatorComponent::HideUndo() {
  _undoShown = false;
  Show(UndoButton, false);
  KillTweens(UndoButton);
}

void IndicatorComponent::SetReplaySpeedButtonEnabled(bool enabled) { ShowOf(ReplaySpeedButton, enabled); }

// Steps through 1, 2, 4 and back to 1. The new speed goes to the button's label and, as a float,
// into the shared data tree under GameSystem.TimeScale; nothing in this method changes the speed
// of the game itself.
void IndicatorComponent::HandleReplaySpeedChanged() {
  if (_replaySpeed == 1) _replaySpeed = 2;
  else if (_replaySpeed == 2) _replaySpeed = 4;
  else if (_replaySpeed == 4) _replaySpeed = 1;
  if (auto* b = ReplaySpeedButton.Get())
    if (auto* label = b->GetSceneObject().GetComponentInChildren<Engine::Text>(true))
      label->SetText(Vessa::Format("{0}x", _replaySpeed));
  Vessa::Rez::RezTree::Global()->SetData(Vessa::Rez::RezPath("GameSystem.TimeScale"),
                                         static_cast<float>(_replaySpeed));
}

// One side's skill name at a time: showing one hides the other, even when the text to show is
// missing from the scene.
void IndicatorComponent::ShowSkillText(Model::PlayerSides side, const std::string& text) {
  const bool mine = side == Model::PlayerSides::MySide;
  Engine::Text* shown = mine ? MySkillName.Get() : DefenderSkillName.Get();
  Engine::Text* hidden = mine ? DefenderSkillName.Get() : MySkillName.Get();
  if (shown) {
    shown->GetSceneObject().SetActive(true);
    shown->SetText(text);
  }
  if (hidden) hidden->GetSceneObject().SetActive(false);
}

void IndicatorComponent::HideSkillText() {
  ShowOf(MySkillName, false);
  ShowOf(DefenderSkillName, false);
}

void IndicatorComponent::ShowBlackScreen(float alpha, float duration) {
  auto* b = BlackScreen.Get();
  if (!b) return;
  b->GetSceneObject().SetActive(true);
  // Also stops a fade-out still running from HideBlackScreen, whose completion would otherwise
  // switch the screen off after this call has shown it.
  GetWorld().Tweens().Kill(b);
  b->SetColor({0, 0, 0, 0});
  Engine::Tweens::ColorTo(*b, Engine::Color{0, 0, 0, alpha}, duration)->SetEase(Engine::Ease::Linear);
}

// Fades from whatever alpha the screen has at the moment to none, and switches the object off only
// at the end, so the fade can be seen.
void IndicatorComponent::HideBlackScreen(float duration) {
  auto* b = BlackScreen.Get();
  if (!b) return;
  auto t = Engine::Tweens::ColorTo(*b, Engine::Color{0, 0, 0, 0}, duration);
  t->SetEase(Engine::Ease::Linear);
  Engine::Ref<Engine::SceneObject> target = b->GetSceneObject().GetRef();
  t->OnComplete([target] {
    if (auto* o = target.Get()) o->SetActive(false);
  });
}

// --- banners and timers ---

void IndicatorComponent::ShowScaleUp(Engine::SceneObject* obj, float scale, float duration,
                                     std::function<void()> onComplete) {
  // One banner at a time: the one cut short is hidden and its completion
  // never runs.
  if (auto* current = _currentRankObj.Get()) {
    KillTweens(current);
    current->SetActive(false);
  }
  // Checked after the banner on show has been cleared, so a missing banner still takes the old one
  // away.
  if (!obj) return;
  obj->SetActive(true);
  // Starts from nothing. The same banner shown twice in a row was just hidden above and begins
  // again from here.
  obj->GetTransform().SetLocalScale({0, 0, 0});
  KillTweens(obj);
  // Remembered as a handle so the next banner can find and cut this one. It is not cleared at the
  // end; hiding an already hidden banner again does no harm.
  _currentRankObj = obj->GetRef();
  auto seq = Engine::Tweens::CreateSequence(GetWorld());
  // Ties the whole run to the banner, so that KillTweens in the next call stops the growth, the
  // wait and the final callback together.
  seq->SetTarget(obj->GetRef());
  auto& tr = obj->GetTransform();
  auto grow = Engine::Tweens::Scale(tr, scale, duration);
  grow->SetEase(Engine::Ease::OutBack);
  auto shrink = Engine::Tweens::Scale(tr, 0.0f, 0.35f);
  shrink->SetEase(Engine::Ease::InQuad);
  seq->Append(grow);
  // The banner holds its full size for 0.75 s. One with a growth of 0.5 s is gone after 0.5 + 0.75
  // + 0.35 = 1.6 s, one with 0.3 s after 1.4 s.
  seq->AppendInterval(0.75f);
  seq->Append(shrink);
  Engine::Ref<Engine::SceneObject> target = obj->GetRef();
  // The caller's completion runs only while the banner (and with it the
  // display) is still there.
  seq->AppendCallback([target, done = std::move(onComplete)] {
    auto* o = target.Get();
    if (!o || o->IsPendingDestroy()) return;
    o->SetActive(false);
    if (done) done();
  });
}

void IndicatorComponent::ShowBigNotifyText(const std::string& text) { ShowBigNotifyText(text, White, nullptr); }

// A caller that waits for `onComplete` must allow for it not coming: it does not run when the text
// is missing from the scene or when another banner cuts this one short.
void IndicatorComponent::ShowBigNotifyText(const std::string& text, Engine::Color color,
                                           std::function<void()> onComplete) {
  auto* t = BigNotifyText.Get();
  if (!t) return;
  t->SetText(text);
  t->SetColor(color);
  ShowScaleUp(&t->GetSceneObject(), 0.5f, 0.3f, std::move(onComplete));
}

void IndicatorComponent::ShowSmallNotifyText(const std::string& text) {
  auto* t = SmallNotifyText.Get();
  if (!t) return;
  t->SetText(text);
  ShowScaleUp(&t->GetSceneObject(), 0.5f, 0.3f, nullptr);
}

void IndicatorComponent::ShowNotifyText(const std::string& text, bool big) {
  if (big) ShowBigNotifyText(text);
  else ShowSmallNotifyText(text);
}

// Sets the colour itself, because the same text object may still have the colour of an earlier
// notice. It grows more slowly than the other notices, over 0.5 s instead of 0.3 s.
void IndicatorComponent::ShowDefendEditStart() {
  auto* t = BigNotifyText.Get();
  if (!t) return;
  t->SetColor(White);
  t->SetText(Client::ClientText::Game_Notice_DefendEditStart());
  ShowScaleUp(&t->GetSceneObject(), 0.5f, 0.5f, nullptr);
}

// The limits belong to the lower badge: a rank equal to LvTwoRank still gets the first one, and a
// rank equal to LvThreeRank the second. At LvOneRank or below there is neither badge nor voice.
void IndicatorComponent::ShowRank(std::int32_t nowRank) {
  if (nowRank <= LvOneRank) return;
  Engine::SceneObject* badge = nullptr;
  const char* voice = nullptr;
  if (nowRank <= LvTwoRank) {
    badge = RankLvOne.Get();
    voice = "Voice_Rank1";
  } else if (nowRank > LvThreeRank) {
    badge = RankLvThree.Get();
    voice = "Voice_Rank3";
  } else {
    badge = RankLvTwo.Get();
    voice = "Voice_Rank2";
  }
  ShowScaleUp(badge, 0.5f, 0.5f, nullptr);
  // Each branch above sets a voice, which Sound needs since it cannot take null. It is played even
  // when the badge is missing from the scene.
  Sound(voice);
}

// The two sounds do not depend on the banner and are heard without it.
void IndicatorComponent::ShowLevelClear() {
  Sound("Voice_BonusTime");
  Sound("Game_Act_Bonus");
  ShowScaleUp(LevelClear.Get(), 0.9f, 0.5f, nullptr);
}

void IndicatorComponent::ShowReduceOneStep() { ShowScaleUp(ReduceOneStep.Get(), 0.9f, 0.5f, nullptr); }

void IndicatorComponent::UpdateRestTime(Vessa::TimeSpan span, bool exTime) {
  auto* t = RestTime.Get();
  if (!t) return;
  if (!t->GetSceneObject().ActiveSelf()) t->GetSceneObject().SetActive(true);
  const std::string text = Client::DateTimeHelper::GetTimeSpanString(span);
  // Extra time has its own label in front and is red throughout, so the limit below does not apply
  // to it.
  if (exTime) {
    t->SetText(Client::ClientText::TextOf(ExtraTimeKey) + text);
    t->SetColor(Red);
    return;
  }
  t->SetText(text);
  // Compared in ticks and not in whole seconds, so a span a fraction of a second above the limit
  // is still white.
  const bool hurry = span.Ticks <= RestTimeHurrySeconds * Vessa::TimeSpan::TicksPerSecond;
  t->SetColor(hurry ? Red : White);
}

void IndicatorComponent::HideRestTime() {
  if (ShownOf(RestTime)) ShowOf(RestTime, false);
}

void IndicatorComponent::SetRestTimeEnabled(bool enabled) { ShowOf(RestTime, enabled); }

// Shows the seconds left for the step in a small text, and from 9 down in a big one as well. At 10
// the small text reads "-10-" in its own colour and the big one is hidden; at 9 both read "-9-"
// and the small one is red.
void IndicatorComponent::UpdateStepTime(std::int32_t seconds) {
  const std::string text = Vessa::Format("-{0}-", seconds);
  auto* small = StepTime.Get();
  auto* big = StepTimeBig.Get();
  if (small) {
    if (!small->GetSceneObject().ActiveSelf()) small->GetSceneObject().SetActive(true);
    small->SetText(text);
  }
  if (seconds >= 10) {
    if (small) small->SetColor(_stepTimeColor);
    // Needed when a new step sets the time back to 10 or more while the big text is still up.
    if (big && big->GetSceneObject().ActiveSelf()) big->GetSceneObject().SetActive(false);
  } else {
    if (small) small->SetColor(Red);
    if (big) {
      if (!big->GetSceneObject().ActiveSelf()) big->GetSceneObject().SetActive(true);
      big->SetText(text);
    }
  }
  // The display may be refreshed many times within one second; comparing with the last value keeps
  // the throb to one for each change.
  if (seconds != _lastStepTime) {
    _lastStepTime = seconds;
    // Throbs at every change of the second, shown or not.
    if (big) {
      auto& obj = big->GetSceneObject();
      KillTweens(&obj);
      // The throb returns to where it started, so the rest scale is put back first; one cut short
      // would otherwise make the text grow from second to second.
      obj.GetTransform().SetLocalScale(_stepTimeBigScale);
      auto t = Engine::Tweens::Scale(obj.GetTransform(), _stepTimeBigScale * 1.5f, 0.2f);
      t->SetLoops(2, Engine::LoopType::Yoyo);
    }
  }
}

// The last second is kept, so when the timer comes back with the same number it does not throb
// until the number changes.
void IndicatorComponent::HideStepTime() {
  if (ShownOf(StepTime)) ShowOf(StepTime, false);
  if (ShownOf(StepTimeBig)) ShowOf(StepTimeBig, false);
}

// Ties the names used in scene data to the members that hold the parts. A name and its member are
// linked only by the entry here, so renaming the member in C++ leaves the name as it is, and a new
// part needs an entry to be filled in this way.
const Engine::FieldTable& IndicatorComponent::Fields() {
  using C = IndicatorComponent;
  using Engine::Field;
  // Built once, on the first call, and shared by every instance: the entries hold pointers to
  // members, not to any one object.
  static const Engine::FieldTable table({
      Field("SettingButton", &C::SettingButton),
      Field("StepDisplay", &C::StepDisplay),
      Field("StepShieldDisplay", &C::StepShieldDisplay),
      Field("StickNumGroup", &C::StickNumGroup),
      Field("MainBody", &C::MainBody),
      Field("ProgressBody", &C::ProgressBody),
      Field("DownIndicator", &C::DownIndicator),
      Field("PierceIndicator", &C::PierceIndicator),
      Field("StickTouchIndicator", &C::StickTouchIndicator),
      Field("PopIndicator", &C::PopIndicator),
      Field("FullIndicator", &C::FullIndicator),
      Field("FinishIndicator", &C::FinishIndicator),
      Field("ComboIndicator", &C::ComboIndicator),
      Field("MascotIndicator", &C::MascotIndicator),
      Field("MoveRotator", &C::MoveRotator),
      Field("PopRotator", &C::PopRotator),
      Field("UndoButton", &C::UndoButton),
      Field("PoppingIndicator", &C::PoppingIndicator),
      Field("AutoFillClosedIndicator", &C::AutoFillClosedIndicator),
      Field("RankLvOne", &C::RankLvOne),
      Field("RankLvTwo", &C::RankLvTwo),
      Field("RankLvThree", &C::RankLvThree),
      Field("LevelClear", &C::LevelClear),
      Field("ReduceOneStep", &C::ReduceOneStep),
      Field("RestTime", &C::RestTime),
      Field("StepTime", &C::StepTime),
      Field("StepTimeBig", &C::StepTimeBig),
      Field("StickOperationText", &C::StickOperationText),
      Field("BigNotifyText", &C::BigNotifyText),
      Field("SmallNotifyText", &C::SmallNotifyText),
      Field("MySkillName", &C::MySkillName),
      Field("DefenderSkillName", &C::DefenderSkillName),
      Field("BlackScreen", &C::BlackScreen),
      Field("StepTextDisplay", &C::StepTextDisplay),
      Field("StepShieldTextDisplay", &C::StepShieldTextDisplay),
      Field("TowerTextDisplay", &C::TowerTextDisplay),
      Field("StickNumTextDisplay", &C::StickNumTextDisplay),
      Field("StickMaxNumTextDisplay", &C::StickMaxNumTextDisplay),
      Field("DishLenTextDisplay", &C::DishLenTextDisplay),
      Field("ScoreRateDisplay", &C::ScoreRateDisplay),
      Field("StepImageDisplay", &C::StepImageDisplay),
      Field("TowerImageDisplay", &C::TowerImageDisplay),
      Field("Background", &C::Background),
      Field("MatchCountIndicator", &C::MatchCountIndicator),
      Field("Combo", &C::Combo),
      Field("StickIconButton", &C::StickIconButton),
      Field("ReplaySpeedButton", &C::ReplaySpeedButton),
  });
  return table;
}

}  // namespace Vavovi::Game
