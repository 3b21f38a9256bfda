/*
 * Holds the state of one buff slot and passes Hp, wrap and holy shield changes on to its scene
 * view. The view is held weakly and locked for each use, so the state still changes once the scene
 * component is gone. One setup call, SetupBuff or SetupAsShield, fills the object before use. Hits
 * enter through Damage, where a holy shield can absorb them, and otherwise reach ReduceHp. An Hp
 * of 0 marks the buff as ended, but it never removes itself: the row does that and calls
 * OnBuffEnd.
 */
#include "game/skills/buff.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "game/rules/game_config_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {

using Infos::PieceWrapType;
using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;

std::shared_ptr<const Infos::GameConfigInfo> BuffConfig() {
  static const auto builtIn = std::make_shared<const Infos::GameConfigInfo>();
  // The shared pointer is read once into a local, so the null test and the returned table are the
  // same object even if the default is replaced meanwhile.
  std::shared_ptr<const Infos::GameConfigInfo> current = Infos::GameConfigInfo::Default();
  return current ? current : builtIn;
}

namespace {

// Hp arithmetic in 64 bits, so large amounts from a table cannot wrap.
std::int32_t ClampHp(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

DudodBuff::DudodBuff(const std::shared_ptr<IBuffView>& buffComp) : buffView_(buffComp) {
  if (!buffComp) throw Vessa::ArgumentNullException("buffComp");
}

void DudodBuff::SetupBuff(PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& petItem) {
  if (!petItem) throw Vessa::ArgumentNullException("petItem");
  side_ = side;
  petItem_ = petItem;
  info_ = petItem->GetPetObject();
  // A pet with a stick form makes this buff a weapon, which then gets no ability flag and no
  // starting sleep.
  weaponInfo_ = info_ ? info_->GetPetAsStickObject() : nullptr;
  isWeapon_ = weaponInfo_ != nullptr;
  attack_ = petItem->GetAttack(0);
  // Starts full. A duration below 1 gives a buff that already counts as ended.
  hpMax_ = hp_ = petItem->GetBuffDuration(0);
  if (!isWeapon_) {
    const auto config = BuffConfig();
    bool sleep = false;
    if (side == PlayerSides::DefenderSide) {
      hasBuffAbility_ = info_ && info_->DefendSkill == Model::DefendSkillTypes::CreateBuff &&
                        info_->DefendBuff != DefendAbilities::None;
      sleep = config->DefenderBuffSleep;
    } else {
      hasBuffAbility_ = info_ && info_->AttackSkill == Model::AttackSkillTypes::CreateBuff &&
                        info_->AttackBuff != AttackAbilities::None;
      sleep = config->AttackerBuffSleep;
    }
    // The sleep wrap blocks CanAttack until HandleNewTurn clears it.
    if (sleep) SetWrap(PieceWrapType::SleepOneStep);
  }
  if (auto view = BuffView()) view->UpdateHp(true);
}

// Leaves the pet item and info null and the attack at 0, so a shield has a null PetKey, never
// attacks and provides no abilities.
void DudodBuff::SetupAsShield(PlayerSides side, std::int32_t hp) {
  side_ = side;
  hpMax_ = hp_ = hp;
  isShield_ = true;
  if (auto view = BuffView()) view->UpdateHp(true);
}

void DudodBuff::UpdateIndex(std::int32_t index) {
  index_ = index;
  positionType_ = GetPositionType(index);
}

OriginPositionTypes DudodBuff::GetPositionType(std::int32_t index) {
  if (index < 1 || index > 11) return OriginPositionTypes::Buff1;
  // Relies on the enumerators after Buff1 being consecutive: index 3 gives the third one after it.
  return static_cast<OriginPositionTypes>(static_cast<std::int32_t>(OriginPositionTypes::Buff1) + index);
}

void DudodBuff::MaximizeHp() {
  // Only raises Hp; a value above the maximum, which Heal without maxLimit can produce, is kept.
  if (hp_ < hpMax_) hp_ = hpMax_;
  if (auto view = BuffView()) view->UpdateHp(true);
}

bool DudodBuff::Damage(std::int32_t amount, bool shake) {
  if (hp_ < 1) return false;
  // One hit of whatever size uses up the holy shield. Hp stays as it was, yet the hit counts as
  // landed.
  if (holyShield_) {
    SetHolyShield(false);
    return true;
  }
  return ReduceHp(amount, shake);
}

bool DudodBuff::ReduceHp(std::int32_t amount, bool shake) {
  if (hp_ < 1) return false;
  const std::int64_t left = std::int64_t{hp_} - amount;
  // Hp never goes below 0: 5 Hp minus 8 leaves -3, stored as 0.
  hp_ = left < 1 ? 0 : ClampHp(left);
  if (auto view = BuffView()) view->UpdateHp(shake);
  return true;
}

void DudodBuff::Heal(std::int32_t amount, bool maxLimit) {
  std::int64_t healed = std::int64_t{hp_} + amount;
  // With 4 of 5 Hp, healing 3 stops at 5 when maxLimit is set and otherwise gives 7, subject to
  // the shield cap below.
  if (maxLimit && healed > hpMax_) healed = hpMax_;
  // Every buff is capped, not only shields.
  const std::int32_t maxShield = BuffConfig()->MaxShield;
  if (healed > maxShield) healed = maxShield;
  hp_ = ClampHp(healed);
  if (auto view = BuffView()) {
    view->UpdateHp(true);
    view->ScaleUpDownEffect(1.6f, 0.3f);
    view->PlaySound("Game_PieceReplace");
  }
}

void DudodBuff::SetHp(std::int32_t hp) {
  hp_ = hp;
  if (auto view = BuffView()) view->UpdateHp(true);
}

void DudodBuff::SetHolyShield(bool holyShield) {
  holyShield_ = holyShield;
  if (auto view = BuffView()) view->SetHolyShield(holyShield);
}

void DudodBuff::SetWrap(PieceWrapType wrapType) {
  if (wrapType == wrapType_) return;
  // The old wrap is kept because the view is told both the new and the previous one.
  const PieceWrapType last = wrapType_;
  wrapType_ = wrapType;
  if (auto view = BuffView()) view->SetWrap(wrapType, last);
}

void DudodBuff::HandleNewTurn(IBuffBoard* board) {
  attackedThisTurn_ = false;
  // Only this wrap wears off with the turn; other wraps stay until SetWrap changes them.
  if (wrapType_ == PieceWrapType::SleepOneStep) {
    SetWrap(PieceWrapType::None);
    // A waking buff may add abilities.
    if (board) board->CalculateAbility();
  }
  ClearSumRecord();
}

void DudodBuff::ClearSumRecord() {
  if (auto view = BuffView()) view->ClearSumRecord();
}

void DudodBuff::OnBuffEnd(IBuffBoard* board) {
  if (!petItem_ || !board || side_ != PlayerSides::MySide) return;
  const auto pet = petItem_->GetPetObject();
  if (!pet || pet->AttackSkill != Model::AttackSkillTypes::CreateWeapon) return;
  // Only the weapon the stick still carries is handed back; a weapon equipped
  // since stays.
  const auto stick = pet->GetPetAsStickObject();
  // The null test keeps a pet without a stick form from matching a board that carries no stick.
  if (stick && stick == board->CarriedStickInfo()) board->ResetStickToDefault();
}

bool DudodBuff::HasPetAbility(AttackAbilities ability) const {
  if (info_ && info_->HasPetAbility(ability, false)) return true;
  // Abilities of the pet's stick form count as its own when the pet itself lacks them.
  const auto stick = info_ ? info_->GetPetAsStickObject() : nullptr;
  return stick && stick->HasAttackAbility(ability, false);
}

bool DudodBuff::HasPetAbility(DefendAbilities ability) const {
  if (info_ && info_->HasPetAbility(ability, false)) return true;
  const auto stick = info_ ? info_->GetPetAsStickObject() : nullptr;
  return stick && stick->HasDefendAbility(ability, false);
}

Vessa::NullableString DudodBuff::PetKey() const {
  if (!petItem_) return std::nullopt;
  return petItem_->Pet;
}

bool DudodBuff::CanAttack() const {
  return !attackedThisTurn_ && attack_ >= 1 && wrapType_ == PieceWrapType::None && !isWeapon_;
}

float DudodBuff::GetAbilityValue(AttackAbilities ability) const {
  // A missing item and a missing value both read as 0, so callers cannot tell them from a real
  // zero.
  return petItem_ ? petItem_->GetAbilityValue(ability).value_or(0.0f) : 0.0f;
}

float DudodBuff::GetAbilityValue(DefendAbilities ability) const {
  return petItem_ ? petItem_->GetAbilityValue(ability).value_or(0.0f) : 0.0f;
}

Engine::Vector3 DudodBuff::WorldPosition() const {
  if (auto view = BuffView()) return view->WorldPosition();
  return {};
}

void DudodBuff::PlayHighlight() {
  if (auto view = BuffView()) view->HighlightEffect();
}

bool DudodBuff::HasStickPetItem() const { return petItem_ && petItem_->GetIsStick(); }

}  // namespace Vavovi::Game
