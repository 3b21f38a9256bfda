/*
 * Drives the on-screen view of one buff: the model is handed this component as an IBuffView, and
 * the view answers with sprites, digits, tweens, sounds and effect objects fetched through the
 * board view. SetupBuffView decides which of the two pictures is active, and later effects act on
 * whichever one Picture() returns, so it has to run before them. Effect tweens run on the picture,
 * while movement along the row runs on the component's own object. Wrap, holy shield and highlight
 * objects are tracked by handle and destroyed with the component.
 */
#include "game/view/buffs/game_buff_component.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/texts/client_text.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/effect_service_seams.h"
#include "game/board/zozad_entries.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "model/config/effect_config.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::Ease;
using Engine::LoopType;
using Engine::Vector3;
using Infos::PieceWrapType;

namespace {

// GetSceneObject returns a reference, so the handle is resolved first and a component that has
// gone yields null, which SetShown accepts.
template <class G>
Engine::SceneObject* ObjectOf(const Engine::Ref<G>& g) {
  G* p = g.Get();
  return p ? &p->GetSceneObject() : nullptr;
}

void SetShown(Engine::SceneObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Reactivates the digits' object as well, so a number hidden by an earlier setup shows again.
void ShowNumber(const Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup>& digits, std::int32_t value) {
  auto* d = digits.Get();
  if (!d) return;
  d->GetSceneObject().SetActive(true);
  d->UpdateText(Vessa::NullableString(std::to_string(value)));
}

// A float buff value as the row shows it: truncated toward zero, a value a
// 32-bit count cannot hold (or not a number) counting as none.
std::int32_t ToInt(float value) {
  // Infinity and NaN are caught before the cast, which would be undefined for them.
  if (!std::isfinite(value)) return 0;
  const float t = std::trunc(value);
  // The upper bound is 2147483648 because a float cannot hold 2147483647. The largest float below
  // it, 2147483520, still passes and leaves room for the caller that adds one.
  if (t <= -2147483648.0f || t >= 2147483648.0f) return 0;
  return static_cast<std::int32_t>(t);
}

}  // namespace

// What code gave it (no scene key) is copied; its buff and run state are the clone's own.
GameBuffComponent::GameBuffComponent(const GameBuffComponent& o)
    : Engine::ComponentBase<GameBuffComponent>(o),
      EffectTypes(o.EffectTypes),
      ImageDisplay(o.ImageDisplay),
      PetDisplay(o.PetDisplay),
      StepDisplay(o.StepDisplay),
      AttackIcon(o.AttackIcon),
      AttackNum(o.AttackNum),
      DefendNum(o.DefendNum),
      CardLevelText(o.CardLevelText),
      CardLevelBg(o.CardLevelBg),
      Board(o.Board) {}

// The displays are given by code, no scene key.
void GameBuffComponent::RemapReferences(const Engine::CloneMap& map) {
  // The copy constructor leaves the clone's handles naming the source's displays; mapping them
  // here keeps the clone from drawing on the source.
  ImageDisplay = map.Remap(ImageDisplay);
  PetDisplay = map.Remap(PetDisplay);
  StepDisplay = map.Remap(StepDisplay);
  AttackIcon = map.Remap(AttackIcon);
  AttackNum = map.Remap(AttackNum);
  DefendNum = map.Remap(DefendNum);
  CardLevelText = map.Remap(CardLevelText);
  CardLevelBg = map.Remap(CardLevelBg);
}

// Creates the model on first use, so a view never asked for it has a null buffMain_. The component
// must already be owned by a shared_ptr, or shared_from_this throws.
const std::shared_ptr<DudodBuff>& GameBuffComponent::BuffMain() {
  if (!buffMain_)
    buffMain_ = std::make_shared<DudodBuff>(
        std::static_pointer_cast<IBuffView>(std::static_pointer_cast<GameBuffComponent>(shared_from_this())));
  return buffMain_;
}

// Covers a component without an owner, one waiting for a delayed destroy and one already
// destroyed, so calls arriving while the view is on its way out do nothing.
bool GameBuffComponent::Gone() const { return !HasOwner() || IsPendingDestroy() || IsDestroyed(); }

IEffectBoardView* GameBuffComponent::EffectView() const {
  const auto board = Board.lock();
  return board ? board->EffectView() : nullptr;
}

// Gives null when the board, its effect view or its actors are absent, or when the key is empty. A
// missing config entry therefore just means no effect, and callers must test the result.
Engine::SceneObject* GameBuffComponent::StartEffectObject(std::string_view key) const {
  IEffectBoardView* view = EffectView();
  const auto actors = view ? view->EffectActors() : nullptr;
  return actors && !key.empty() ? actors->StartAsObject(key) : nullptr;
}

// Tests each object's own active flag, not its parents', so the answer holds even while the whole
// row is hidden.
Engine::SceneObject* GameBuffComponent::Picture() const {
  if (Engine::SceneObject* pet = ObjectOf(PetDisplay); pet && pet->ActiveSelf()) return pet;
  if (Engine::SceneObject* image = ObjectOf(ImageDisplay); image && image->ActiveSelf()) return image;
  return nullptr;
}

void GameBuffComponent::OnStart() {
  const Engine::Ref<GameBuffComponent> self = GetRefAs<GameBuffComponent>();
  // Both pictures get a handler, because either may be the one shown.
  for (Engine::SceneObject* obj : {ObjectOf(ImageDisplay), ObjectOf(PetDisplay)}) {
    Engine::Button* button = obj ? obj->GetComponent<Engine::Button>() : nullptr;
    if (!button) continue;
    const auto id = button->OnClick.Add([self] {
      GameBuffComponent* view = self.Get();
      // The handle is resolved at click time, as the view may have gone by then; a buff without a
      // pet item has no card to open.
      if (!view || view->Gone() || !view->buffMain_ || !view->buffMain_->PetItem()) return;
      auto vo = std::make_shared<ClientModel::CardInfoVo>();
      vo->Pet = view->buffMain_->PetItem();
      vo->State = ClientModel::CardUseState::Game;
      vo->Side = view->buffMain_->Side();
      Vessa::Rez::RezMapper::Global()->Handle(vo);
    });
    // The id is kept with the button so that OnDestroy can remove exactly this handler.
    clicks_.push_back({button->GetRefAs<Engine::Button>(), id});
  }
  // A shield names itself when its picture is pressed.
  if (Engine::SceneObject* image = ObjectOf(ImageDisplay); image && buffMain_ && buffMain_->IsShield()) {
    // Reached only if the model is already a shield when the component starts; turning into one
    // later adds no tooltip. An existing trigger is reused.
    auto* tip = image->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>();
    if (!tip) tip = image->AddComponent<Vessa::Extensions::Tessel::TooltipTrigger>();
    tip->text = Client::ClientText::TextOf(ShieldTooltipKey);
  }
}

void GameBuffComponent::OnDestroy() {
  for (auto& [button, id] : clicks_)
    if (Engine::Button* b = button.Get()) b->OnClick.Remove(id);
  clicks_.clear();
  Engine::World& world = GetWorld();
  // An object that has already ended, such as a highlight past its two seconds, resolves to null
  // and is skipped.
  for (Obj* o : {&_highLight, &_wrap, &_holyShield})
    if (Engine::SceneObject* obj = o->Get()) world.Destroy(obj);
}

void GameBuffComponent::SetupBuffView(SpriteLibraryComponent* library) {
  Vessa::ThrowIfNull(library, "library");
  DudodBuff& buff = *BuffMain();
  const auto& item = buff.PetItem();
  const auto& info = buff.Info();
  // With both a pet item and its info the buff is drawn as a card; otherwise only a shield is
  // drawn, and anything else leaves the displays untouched.
  if (item && info) {
    // A missing or empty PetAsStick means the pet's own sprite; a filled one means the skill icon
    // for the buff's side. The other picture is hidden each time, so Picture() finds the right
    // one.
    if (!info->PetAsStick.has_value() || info->PetAsStick->empty()) {
      SetShown(ObjectOf(ImageDisplay), false);
      if (Engine::Image* pet = PetDisplay.Get()) {
        pet->GetSceneObject().SetActive(true);
        pet->SetSprite(library->GetSprite(item->Pet.value_or("")));
      }
    } else {
      SetShown(ObjectOf(PetDisplay), false);
      if (IndexedImage* image = ImageDisplay.Get()) {
        image->GetSceneObject().SetActive(true);
        const auto icon = buff.Side() == Model::PlayerSides::DefenderSide ? info->DefendSkillIcon : info->AttackSkillIcon;
        image->UpdateIndex(static_cast<int>(icon));
      }
    }
    ShowNumber(CardLevelText, item->Level);
    if (IndexedImage* bg = CardLevelBg.Get()) {
      bg->GetSceneObject().SetActive(true);
      bg->UpdateIndex(static_cast<int>(info->Rare));
    }
    // Takes the larger of the two sides' attack, so a pet with 0 on one side and 3 on the other
    // shows 3.
    const std::int32_t attack = std::max(item->GetAttack(Model::PlayerSides::MySide, 0),
                                         item->GetAttack(Model::PlayerSides::DefenderSide, 0));
    if (attack >= 1) {
      SetShown(AttackIcon.Get(), true);
      ShowNumber(AttackNum, attack);
    } else if (buff.IsWeapon() && buff.Side() == Model::PlayerSides::DefenderSide) {
      // A defender's weapon without attack shows its touch power plus one: 2.7 truncates to 2 and
      // shows 3, and a missing value shows 1.
      const auto power = item->GetBuffValue(Model::DefendAbilities::StickTouchPower);
      SetShown(AttackIcon.Get(), true);
      ShowNumber(AttackNum, ToInt(power.value_or(0.0f)) + 1);
    } else {
      SetShown(AttackIcon.Get(), false);
      SetShown(ObjectOf(AttackNum), false);
    }
    Engine::SceneObject* picture = Picture();
    // Parented to the picture, not the component, so the aura scales and moves with the picture's
    // tweens.
    if (buff.HasBuffAbility() && picture)
      if (Engine::SceneObject* aura = StartEffectObject("EffectActor.BuffWithAbilityAura"))
        aura->SetParent(picture, false);
    // Read after the picture is chosen; ReadyAttackEffect and ScaleReset bring the picture back to
    // this spot.
    if (picture) _imgOriginPosition = picture->GetTransform().LocalPosition();
    SetShown(ObjectOf(DefendNum), false);
    return;
  }
  if (!buff.IsShield()) return;
  SetShown(ObjectOf(PetDisplay), false);
  if (IndexedImage* image = ImageDisplay.Get()) {
    image->GetSceneObject().SetActive(true);
    image->UpdateIndex(ShieldImageIndex);
  }
  SetShown(ObjectOf(CardLevelText), false);
  SetShown(ObjectOf(CardLevelBg), false);
  SetShown(AttackIcon.Get(), false);
  SetShown(ObjectOf(AttackNum), false);
  ShowNumber(DefendNum, buff.Hp());
}

void GameBuffComponent::UpdateHp(bool shake) {
  if (Gone()) return;
  DudodBuff& buff = *BuffMain();
  const std::int32_t hp = buff.Hp();
  if (IndexedImage* step = StepDisplay.Get()) {
    // The Hp value is itself the image index, so the display is hidden at zero or below instead of
    // being given such an index.
    step->GetSceneObject().SetActive(hp > 0);
    if (hp > 0) step->UpdateIndex(hp);
  }
  // The shake grows as Hp runs out: strength 1 at two, strength 2 at one, and any other value
  // stops it. With shake false at two or one, a shake already running is left alone.
  if (hp == 2) {
    if (shake) StartShakeEffect(1, 3, 0.1f);
  } else if (hp == 1) {
    if (shake) StartShakeEffect(2, 5, 0.05f);
  } else {
    StopShakeEffect();
  }
  if (buff.IsShield()) ShowNumber(DefendNum, hp);
}

void GameBuffComponent::SetWrap(PieceWrapType wrap, PieceWrapType last) {
  if (Gone()) return;
  Engine::World& world = GetWorld();
  // The old wrap goes first whatever the new one is, so at most one is tracked and a wrap type not
  // handled below simply clears it.
  if (Engine::SceneObject* old = _wrap.Get()) world.Destroy(old);
  _wrap = {};
  if (wrap == PieceWrapType::SleepOneStep) {
    const auto config = Model::ClientEffectConfig::Default();
    const std::string key = config ? config->Shield_SleepOneStep.value_or("") : "";
    if (Engine::SceneObject* sleep = StartEffectObject(key)) {
      sleep->SetParent(&GetSceneObject(), false);
      sleep->GetTransform().SetLocalPosition({0, 0, 0});
      sleep->GetTransform().SetLocalScale({15, 15, 15});
      _wrap = sleep->GetRef();
    }
  } else if (wrap == PieceWrapType::Ice) {
    EffectTypeComponent* types = EffectTypes.Get();
    const Engine::SceneObject* ice = types ? types->WrapIceType.Get() : nullptr;
    if (ice)
      if (Engine::SceneObject* copy = world.Instantiate(ice, &GetSceneObject(), false)) {
        // The copy is activated explicitly, since a template may be kept inactive.
        copy->SetActive(true);
        _wrap = copy->GetRef();
      }
  }
  // Depends only on the wrap being left, so the pop sounds whether ice gives way to nothing or to
  // another wrap.
  if (last == PieceWrapType::Ice) PlaySound("Game_IcePop");
}

void GameBuffComponent::SetHolyShield(bool holyShield) {
  if (Gone()) return;
  if (!holyShield) {
    if (Engine::SceneObject* old = _holyShield.Get()) GetWorld().Destroy(old);
    _holyShield = {};
    return;
  }
  // A repeated call with true keeps the present shield instead of stacking a second one.
  if (_holyShield.Get()) return;
  const auto config = Model::ClientEffectConfig::Default();
  const std::string key = config ? config->Shield_Holy.value_or("") : "";
  if (Engine::SceneObject* shield = StartEffectObject(key)) {
    shield->SetParent(&GetSceneObject(), false);
    shield->GetTransform().SetLocalPosition({0, 0, 0});
    shield->GetTransform().SetLocalScale({8, 8, 8});
    _holyShield = shield->GetRef();
  }
}

void GameBuffComponent::ScaleUpDownEffect(float scale, float duration) {
  if (Gone()) return;
  Engine::SceneObject* picture = Picture();
  if (!picture) return;
  // Killing the running tween and going back to scale 1 keeps quick repeats from starting at a
  // half-grown size. The duration covers one way only: 0.2 gives a pulse of 0.4 seconds.
  GetWorld().Tweens().Kill(picture);
  picture->GetTransform().SetLocalScale({1, 1, 1});
  Engine::Tweens::Scale(picture->GetTransform(), scale, duration)
      ->SetEase(Ease::OutQuad)
      .SetLoops(2, LoopType::Yoyo);
}

void GameBuffComponent::ScaleUpEffect() {
  Engine::SceneObject* picture = Picture();
  if (!picture) return;
  GetWorld().Tweens().Kill(picture);
  picture->GetTransform().SetLocalScale({0, 0, 0});
  Engine::Tweens::Scale(picture->GetTransform(), 1.0f, 0.5f)->SetEase(Ease::OutBack);
}

void GameBuffComponent::PlaySound(std::string_view sound) {
  BoardZozad::PlaySound(Vessa::NullableString(std::string(sound)));
}

void GameBuffComponent::ScaleZeroEffect(float delay, float duration, std::function<void()> callBack) {
  SetShown(ObjectOf(StepDisplay), false);
  SetShown(AttackIcon.Get(), false);
  SetShown(ObjectOf(AttackNum), false);
  Engine::SceneObject* picture = Picture();
  if (!picture) {
    // With nothing to shrink the callback runs at once, inside this call, so a caller waiting on
    // it still goes on.
    if (callBack) callBack();
    return;
  }
  GetWorld().Tweens().Kill(picture);
  picture->GetTransform().SetLocalScale({1, 1, 1});
  auto t = Engine::Tweens::Scale(picture->GetTransform(), 0.0f, duration);
  t->SetDelay(delay).SetEase(Ease::InQuad);
  if (callBack) t->OnComplete(std::move(callBack));
}

void GameBuffComponent::ScaleZeroDestroy(float delay, float duration) {
  if (Gone()) return;
  ScaleZeroEffect(delay, duration, nullptr);
  // A positive delay keeps the object until the shrink is over: delay 0.5 and duration 0.3 destroy
  // it after 0.8 seconds.
  if (delay > 0) GetWorld().Destroy(&GetSceneObject(), delay + duration);
  else GetWorld().Destroy(&GetSceneObject());
}

void GameBuffComponent::DamageDestroy(IBuffBoard*, float delay) {
  if (Gone()) return;
  StartShakeEffect(2, 5, 0.05f);
  // The component may be destroyed by another path during the delay, so the step holds a handle
  // and checks again when it runs.
  const Engine::Ref<GameBuffComponent> self = GetRefAs<GameBuffComponent>();
  Engine::Tweens::DelayedCall(
      GetWorld(), delay,
      [self] {
        GameBuffComponent* buff = self.Get();
        if (!buff || buff->Gone()) return;
        IEffectBoardView* view = buff->EffectView();
        if (Engine::SceneObject* effect = buff->StartEffectObject("EffectActor.BuffDestroyed")) {
          // The effect goes under the board object because this component is destroyed a few lines
          // below and would take a child with it. Its world position is set after the parent, so
          // reparenting cannot shift it.
          if (Engine::SceneObject* space = view ? view->BoardObject() : nullptr) effect->SetParent(space, false);
          effect->GetTransform().SetPosition(buff->GetTransform().Position());
          buff->GetWorld().Destroy(effect, 2.0f);
        }
        buff->PlaySound("Game_BuffDestroy");
        buff->GetWorld().Destroy(&buff->GetSceneObject());
      },
      true);
}

void GameBuffComponent::ShowBuffDamage(std::int32_t amount) {
  if (Gone()) return;
  // Damage adds up until ClearSumRecord: hits of 3 and then 4 pop up 3 and then 7.
  _sumDamage += amount;
  if (const auto board = Board.lock()) board->ShowReduceHpPop(GetTransform().Position(), _sumDamage);
  DamageEffect(5);
}

void GameBuffComponent::DamageEffect(float strength) {
  if (Engine::SceneObject* picture = Picture()) {
    GetWorld().Tweens().Kill(picture, true);
    // Read after the earlier tweens are killed; the completion step puts the picture back here, so
    // the shake leaves no offset.
    const Vector3 rest = picture->GetTransform().LocalPosition();
    const Engine::Ref<Engine::SceneObject> pic = picture->GetRef();
    Engine::Tweens::ShakePosition(picture->GetTransform(), 1.0f, strength, 10, 90, true)->OnComplete([pic, rest] {
      if (Engine::SceneObject* p = pic.Get()) p->GetTransform().SetLocalPosition(rest);
    });
  }
  PlaySound("Game_Attack_Mid");
}

void GameBuffComponent::HighlightEffect() {
  if (Gone()) return;
  ScaleUpDownEffect(1.7f, 0.2f);
  // While a highlight is still alive, a further call only repeats the pulse, with no second light
  // and no sound.
  if (_highLight.Get()) return;
  if (Engine::SceneObject* light = StartEffectObject("EffectActor.BuffHighLight")) {
    light->SetParent(&GetSceneObject(), false);
    light->GetTransform().SetLocalPosition({0, 0, 0});
    GetWorld().Destroy(light, 2.0f);
    _highLight = light->GetRef();
  }
  PlaySound("Game_BuffEffect");
}

void GameBuffComponent::ReadyAttackEffect(float scale, float duration) {
  Engine::SceneObject* picture = Picture();
  if (!picture) return;
  GetWorld().Tweens().Kill(picture);
  Engine::Transform& t = picture->GetTransform();
  t.SetLocalScale({1, 1, 1});
  // The move is relative, 30 units up from wherever the picture stands, whereas the way back goes
  // to the recorded origin.
  Engine::Tweens::MoveLocalY(t, 30.0f, duration)->SetRelative().SetEase(Ease::OutQuad);
  const Engine::Ref<Engine::SceneObject> pic = picture->GetRef();
  const Vector3 origin = _imgOriginPosition;
  Engine::Tweens::Scale(t, scale, duration)->SetEase(Ease::OutQuad).OnComplete([pic, origin, duration] {
    Engine::SceneObject* p = pic.Get();
    if (!p) return;
    // The return starts only once the scale-up completes, and both tweens wait half a second. The
    // whole effect takes twice the duration plus 0.5, so 0.2 gives 0.9 seconds.
    Engine::Tweens::MoveLocal(p->GetTransform(), origin, duration)->SetDelay(0.5f);
    Engine::Tweens::Scale(p->GetTransform(), 1.0f, duration)->SetDelay(0.5f);
  });
}

void GameBuffComponent::StartShakeEffect(float strengh, float rotate, float vibrator) {
  Engine::SceneObject* picture = Picture();
  if (!picture) return;
  auto* shake = picture->GetComponent<ShakeEffect>();
  // Added on the first shake and reused afterwards, so a picture does not gather several shake
  // components.
  if (!shake) shake = picture->AddComponent<ShakeEffect>();
  shake->StartEffect();
  shake->SetShake(strengh, rotate, vibrator);
}

void GameBuffComponent::StopShakeEffect() {
  Engine::SceneObject* picture = Picture();
  if (auto* shake = picture ? picture->GetComponent<ShakeEffect>() : nullptr) shake->StopEffect();
}

void GameBuffComponent::ScaleReset() {
  Engine::World& world = GetWorld();
  // This also stops a row move in progress, since UpdatePosition tweens this same object.
  world.Tweens().Kill(&GetSceneObject());
  // Both pictures are reset, hidden or not, so one shown later does not appear at a scale left by
  // an interrupted tween.
  for (Engine::SceneObject* obj : {ObjectOf(PetDisplay), ObjectOf(ImageDisplay)}) {
    if (!obj) continue;
    world.Tweens().Kill(obj);
    obj->GetTransform().SetLocalScale({1, 1, 1});
  }
  if (Engine::SceneObject* picture = Picture()) {
    world.Tweens().Kill(picture);
    picture->GetTransform().SetLocalScale({1, 1, 1});
    picture->GetTransform().SetLocalPosition(_imgOriginPosition);
  }
}

void GameBuffComponent::PlacementDustEffect() {
  IEffectBoardView* view = EffectView();
  const auto actors = view ? view->EffectActors() : nullptr;
  Engine::SceneObject* space = view ? view->BoardObject() : nullptr;
  // Started under the board object at this buff's world position, so the dust does not follow the
  // buff if it moves on.
  if (actors && space) actors->StartBatch(space, "EffectActor.PlacementDust", GetTransform().Position(), 1.0f, true);
}

void GameBuffComponent::UpdatePosition(bool tween, float delay, float stepOffset) {
  // Slots are laid out along local x from the row's origin: index 3 with a step of 90 lands at
  // 270.
  const Vector3 target{static_cast<float>(BuffMain()->Index()) * stepOffset, 0, 0};
  GetWorld().Tweens().Kill(&GetSceneObject());
  // Must come before the move is started, because ScaleReset kills every tween on this object and
  // would cancel the new one.
  ScaleReset();
  if (tween) Engine::Tweens::MoveLocal(GetTransform(), target, 0.3f)->SetDelay(delay).SetEase(Ease::OutQuad);
  else GetTransform().SetLocalPosition(target);
}

Vector3 GameBuffComponent::WorldPosition() const { return GetTransform().Position(); }

}  // namespace Vavovi::Game
