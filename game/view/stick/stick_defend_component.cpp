/*
 * Runs the stick attack of a battle board: equipping a pet item sets the picture, attack power and
 * sibling count, and an attack then moves the stick up to its target and applies damage when the
 * thrust lands. DoAttack picks between hitting the buffs of MySide and hitting its steps, and both
 * routes share one tween sequence that takes the actual damage as a callback. OnStart has to run
 * first, because it records the resting position that each strike starts from and returns to.
 * Board and component are looked up again in the delayed callbacks, since either may have vanished
 * while the tweens ran.
 */
#include "game/view/stick/stick_defend_component.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "framework/foundation/environment.h"
#include "game/board/board_buffs.h"
#include "game/board/dudod_board.h"
#include "game/board/effect_service_seams.h"
#include "game/board/game_plays.h"
#include "game/board/game_play_ability.h"
#include "game/view/effects/effect_actor_keys.h"
#include "game/view/effects/effect_helper.h"
#include "model/config/effect_config.h"
#include "model/config/game_config.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::Ease;
using Engine::Vector3;
using Model::PlayerSides;

namespace {

// Null when there is no configuration yet; callers treat that as having no default stick.
std::shared_ptr<Model::StickInfo> DefaultStick() {
  const auto config = Model::DudodGameConfig::Default();
  return config ? config->GetDefaultStickObject() : nullptr;
}

// A float ability value as a count: the fraction dropped; values a 32-bit
// count cannot hold (or not a number) count as none.
std::int32_t Truncated(float value) {
  // The range test must come before the cast, because converting an out-of-range float to an
  // integer is undefined behaviour. For example, 2.9 gives 2, while 3e9 gives 0.
  if (!std::isfinite(value)) return 0;
  const float t = std::trunc(value);
  if (t <= -2147483648.0f || t >= 2147483648.0f) return 0;
  return static_cast<std::int32_t>(t);
}

// Null entries and weapons do not count, so an empty or weapons-only row returns false and
// DoAttack goes for the steps instead.
bool HasDamagableBuff(const IBoardBuffList& row) {
  for (const auto& buff : row.Buffs())
    if (buff && !buff->IsWeapon()) return true;
  return false;
}

// One hit on the buff at `slot` of the row; false when the slot is empty
// or its buff has no Hp left.
bool DamageSlot(IBoardBuffList& row, std::int32_t slot, std::int32_t amount, float rate) {
  const auto buffs = row.Buffs();
  // A slot past the end is an ordinary case: the sibling count comes from the pet and may exceed
  // the row's length.
  if (slot < 0 || static_cast<std::size_t>(slot) >= buffs.size()) return false;
  const auto& buff = buffs[static_cast<std::size_t>(slot)];
  if (!buff || buff->Hp() < 1) return false;
  row.HandleBuffDamage(buff, amount, rate);
  return true;
}

}  // namespace

bool StickDefendComponent::Gone() const { return !HasOwner() || IsPendingDestroy() || IsDestroyed(); }

void StickDefendComponent::OnStart() {
  // Both pointers share one object here; SetupStick later compares them by identity to tell the
  // default stick from a pet's own.
  _defaultInfo = _info = DefaultStick();
  if (!_defaultInfo) {
    // The configuration may arrive after the battle scene starts.
    const Engine::Ref<StickDefendComponent> self = GetRefAs<StickDefendComponent>();
    // The queued action holds a Ref instead of this, as the component may be destroyed before it
    // runs. It tries once and does not queue itself again.
    Vessa::Environment::CurrentDevice().QueueAction(Vessa::Callback<void()>([self] {
      StickDefendComponent* stick = self.Get();
      if (!stick || stick->_defaultInfo) return;
      auto found = DefaultStick();
      if (!found) return;
      // A stick equipped meanwhile stays: only the missing default is filled in.
      if (!stick->_info) stick->_info = found;
      stick->_defaultInfo = found;
    }));
  }
  _attackPower = 0;
  _attackSiblingCount = 0;
  const Vector3 local = GetTransform().LocalPosition();
  OriginY = local.y;
  OriginZ = local.z;
}

void StickDefendComponent::SetupStick(const std::shared_ptr<Model::PlayerPetItem>& petItem) {
  _petItem = petItem;
  if (petItem) {
    const auto pet = petItem->GetPetObject();
    _info = pet ? pet->GetPetAsStickObject() : nullptr;
  }
  // Reached with a null stick when the pet item has no pet object or its pet supplies no stick.
  if (!_info) _info = _defaultInfo;
  // Without any stick (no default in the configuration) nothing is
  // equipped and the picture stays as it is.
  if (!_info) {
    _attackPower = 0;
    _attackSiblingCount = 0;
    return;
  }
  if (IndexedImage* shape = Shape.Get()) shape->UpdateIndex(_info->ImageIndex);
  if (_info != _defaultInfo && petItem) {
    // The stronger of the two side values is used: 30 for MySide and 45 for DefenderSide give a
    // power of 45. The default stick has no power of its own.
    _attackPower = std::max(petItem->GetAttack(PlayerSides::MySide, 0), petItem->GetAttack(PlayerSides::DefenderSide, 0));
    _attackSiblingCount = Truncated(petItem->GetBuffValue(Model::DefendAbilities::StickAttackSibling).value_or(0.0f));
  } else {
    _attackPower = 0;
    _attackSiblingCount = 0;
  }
}

float StickDefendComponent::ShieldRate() const {
  return _petItem ? _petItem->GetShieldAttackRate(PlayerSides::DefenderSide) : 1.0f;
}

void StickDefendComponent::DoAttack() {
  if (!HasEquipedStick() || Gone()) return;
  std::int32_t addPower = 0;
  // The ability bonus goes into one attack per clearing of the flag. With power 20 and bonus 5,
  // the first strike deals 25 and later ones 20 while the flag stays set. The flag is set even
  // when no ability object exists.
  if (!_addPowerFlag) {
    if (const auto ability = GamePlays::Ability()) addPower = ability->Defend_AdditionalStickAttackPower;
    _addPowerFlag = true;
  }
  const auto host = Board.lock();
  DudodBoard* board = host ? host->BoardMain() : nullptr;
  const auto mine = board ? board->GetBuffList(PlayerSides::MySide) : nullptr;
  if (mine && HasDamagableBuff(*mine)) HandleAttackBuff(_attackPower, addPower, _attackSiblingCount);
  else HandleAttackStep(_attackPower, addPower);
}

void StickDefendComponent::Strike(float x, std::function<void(StickDefendComponent&)> strike) {
  Engine::Transform& t = GetTransform();
  // Jumps straight to the target column at resting height; all three tween targets share this x,
  // so the visible motion is purely vertical.
  t.SetLocalPosition({x, OriginY, OriginZ});
  const Engine::Ref<StickDefendComponent> self = GetRefAs<StickDefendComponent>();
  const Vector3 ready{x, ReadyTargetY, OriginZ};
  const Vector3 thrust{x, TargetY, OriginZ};
  const Vector3 back{x, OriginY, OriginZ};
  // Each tween starts from the completion of the previous one, so the strike callback fires about
  // 0.6 seconds after the attack begins and the return takes another 0.3.
  Engine::Tweens::MoveLocal(t, ready, 0.3f)->SetEase(Ease::OutQuint).OnComplete([self, thrust, back, strike] {
    StickDefendComponent* stick = self.Get();
    if (!stick || stick->Gone()) return;
    Engine::Tweens::MoveLocal(stick->GetTransform(), thrust, 0.3f)
        ->SetEase(Ease::Linear)
        .OnComplete([self, back, strike] {
          StickDefendComponent* s = self.Get();
          if (!s || s->Gone()) return;
          strike(*s);
          // The callback runs board code that may end this component, so it is checked again
          // before a new tween is started on its transform.
          if (s->Gone()) return;
          Engine::Tweens::MoveLocal(s->GetTransform(), back, 0.3f)->SetEase(Ease::Linear);
        });
  });
}

void StickDefendComponent::HandleAttackBuff(std::int32_t power, std::int32_t addPower, std::int32_t siblingCount) {
  if (Gone()) return;
  const std::int32_t p = power + addPower;
  const float rate = ShieldRate();
  // Power and rate are fixed at launch, so changing the equipment mid-swing does not alter this
  // hit. The buff row is read at impact and may differ from the one DoAttack saw.
  Strike(TargetXBuff, [p, rate, siblingCount](StickDefendComponent& stick) {
    const auto host = stick.Board.lock();
    DudodBoard* board = host ? host->BoardMain() : nullptr;
    const auto mine = board ? board->GetBuffList(PlayerSides::MySide) : nullptr;
    bool damaged = false;
    if (mine) {
      // From the far slot inwards, so a buff that ends does not move the
      // slots still to be hit.
      for (std::int32_t slot = siblingCount; slot >= 1; --slot) damaged = DamageSlot(*mine, slot, p, rate) || damaged;
      // DamageSlot stands left of the || so that it runs even after an earlier hit succeeded. A
      // sibling count of 2 hits slots 2, 1 and 0; a count of 0 or less hits slot 0 alone.
      damaged = DamageSlot(*mine, 0, p, rate) || damaged;
    }
    // Abilities are recalculated once after all slots, and only if some buff really took damage.
    if (damaged && board) board->CalculateAbility();
    stick.StartStickTouchEffect(p);
  });
  if (addPower >= 1) FlyCounter(addPower, false);
}

void StickDefendComponent::HandleAttackStep(std::int32_t power, std::int32_t addPower) {
  if (Gone()) return;
  const std::int32_t p = power + addPower;
  const float rate = ShieldRate();
  Strike(TargetXStep, [p, rate](StickDefendComponent& stick) {
    const auto host = stick.Board.lock();
    if (DudodBoard* board = host ? host->BoardMain() : nullptr) board->HandleStepAttackDamage(p, rate);
    stick.StartStickTouchEffect(p);
  });
  if (addPower >= 1) FlyCounter(addPower, true);
}

// Visual only: the bonus is already part of the strike's power. The projectile leaves from the
// defender's buff that grants the bonus, or the tower if none is found, and heads for the front
// buff or the steps.
void StickDefendComponent::FlyCounter(std::int32_t, bool toSteps) {
  const auto host = Board.lock();
  IEffectBoardView* view = host ? host->EffectView() : nullptr;
  DudodBoard* board = host ? host->BoardMain() : nullptr;
  const auto config = Model::ClientEffectConfig::Default();
  if (!view || !config) return;
  OriginPositionTypes from = OriginPositionTypes::Tower;
  OriginPositionTypes to = OriginPositionTypes::Step;
  if (board) {
    if (const auto theirs = board->GetBuffList(PlayerSides::DefenderSide))
      if (const auto source = theirs->FindBuff(Model::DefendAbilities::AdditionalStickAttackPower))
        from = source->PositionType();
    if (!toSteps)
      if (const auto mine = board->GetBuffList(PlayerSides::MySide)) {
        const auto buffs = mine->Buffs();
        if (!buffs.empty() && buffs.front()) to = buffs.front()->PositionType();
      }
  }
  Engine::SceneObject* projectile = EffectHelper::CreateProjectileAtOriginPosition(
      *view, config->PopFoodEachStep.value_or(""), from, PlayerSides::DefenderSide, true);
  if (!projectile) return;
  // The projectile can disappear during its flight, so the arrival callback resolves it through a
  // Ref.
  const Engine::Ref<Engine::SceneObject> ref = projectile->GetRef();
  EffectHelper::CurveMoveToOriginPosition(*view, *projectile, to, PlayerSides::MySide, 1.0f, 0.6f, 3.0f, [ref] {
    Engine::SceneObject* p = ref.Get();
    if (!p) return;
    p->SendMessage("Impact");
    p->GetWorld().Destroy(p, 2.0f);
  });
}

// Called at impact, so the effect appears where the stick is at that moment. The amount only
// selects the effect key, and a missing view, actor set or board object just skips the effect.
void StickDefendComponent::StartStickTouchEffect(std::int32_t amount) {
  const auto host = Board.lock();
  IEffectBoardView* view = host ? host->EffectView() : nullptr;
  const auto actors = view ? view->EffectActors() : nullptr;
  Engine::SceneObject* space = view ? view->BoardObject() : nullptr;
  if (actors && space)
    actors->StartBatch(space, EffectActorKeys::GetStickTouch(amount), GetTransform().Position(), 1.0f, true);
}

const Engine::FieldTable& StickDefendComponent::Fields() {
  using C = StickDefendComponent;
  // Built once, on the first call. Shape alone is optional, matching the null check in SetupStick;
  // the resting coordinates are absent because OnStart measures them.
  static const Engine::FieldTable table({
      Engine::Field("Shape", &C::Shape).Optional(),
      Engine::Field("TargetXBuff", &C::TargetXBuff),
      Engine::Field("TargetXStep", &C::TargetXStep),
      Engine::Field("ReadyTargetY", &C::ReadyTargetY),
      Engine::Field("TargetY", &C::TargetY),
  });
  return table;
}

}  // namespace Vavovi::Game
