/*
 * Runs one side's buff row: it finds or creates buffs, places them, applies hits, heals and turn
 * starts, and answers ability queries. Creating a new buff evicts to make room, asks the view for
 * the object, inserts it, renumbers the row and then starts the enter effect and the board's
 * recalculation. Removal goes mostly through EndBuff, which does not renumber, so
 * UpdateBuffPositions has to follow once the changes are done. Hits and heals rely on that
 * numbering, since they refuse a buff that is not in the slot its Index names. Loops that may
 * change the row walk a copy of it.
 */
#include "game/skills/buff_list.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framework/foundation/errors.h"
#include "game/rules/game_config_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {

using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;

namespace {

constexpr float kRemoveDuration = 0.5f;
// Used both for destroying a damaged buff and for moving the rest of the row, so the gap closes
// only when the ended buff starts to go.
constexpr float kDamageDestroyDelay = 1.0f;
constexpr float kMoveDuration = 0.8f;

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// amount × rate in 32-bit float, truncated toward zero; a product outside
// the int range (or not a number) cannot be converted as it stands.
std::int32_t ScaleDamage(std::int32_t amount, float rate) {
  // For example 7 at a rate of 0.5 gives 3.5, which becomes 3.
  const float scaled = static_cast<float>(amount) * rate;
  if (std::isnan(scaled)) return 0;
  // INT32_MAX has no exact float, so the test uses the next power of two. Casting a float outside
  // the int range would be undefined behaviour.
  if (scaled >= 2147483648.0f) return INT32_MAX;
  if (scaled <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(scaled);
}

}  // namespace

DudodBuffList::DudodBuffList(const std::shared_ptr<IBuffListView>& buffListComp) : buffListView_(buffListComp) {
  if (!buffListComp) throw Vessa::ArgumentNullException("buffListComp");
}

IBuffBoard* DudodBuffList::BoardMain() const {
  auto view = BuffListView();
  return view ? view->BoardMain() : nullptr;
}

DudodBuffPtr DudodBuffList::CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item, OriginPositionTypes fromPos) {
  if (!item) throw Vessa::ArgumentNullException("item");
  // A weapon exists at most once per pet.
  const auto pet = item->GetPetObject();
  const bool unique = BuffConfig()->BuffIsUniqueInBoard || (pet && pet->GetPetAsStickObject() != nullptr);
  DudodBuffPtr buff = GetOrCreateBuff(item, fromPos, unique);
  // Matters for a buff that was found rather than made: it goes back to full Hp, while a new one
  // starts full.
  if (buff) buff->MaximizeHp();
  return buff;
}

DudodBuffPtr DudodBuffList::GetOrCreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item,
                                            OriginPositionTypes fromPos, bool unique) {
  auto view = BuffListView();
  if (unique) {
    for (const DudodBuffPtr& buff : buffs_) {
      // A match returns early: nothing is evicted, inserted or recalculated, and refilling is left
      // to the caller.
      if (buff->PetKey() != item->Pet) continue;
      if (view) view->StartBuffReplaceEffect(buff);
      return buff;
    }
  }
  // Must run before the insertion, so that the new buff still fits within the maximum.
  RemoveOverflowBuffs();
  DudodBuffPtr buff = view ? view->CreateBuff(item) : nullptr;
  if (!buff) return nullptr;
  buffs_.insert(buffs_.begin() + static_cast<std::ptrdiff_t>(FindIndexToAddBuff(*buff)), buff);
  // Gives the buff its Index and PositionType, which have to be set before the enter effect and
  // the board see it.
  UpdateBuffPositions(true, 0);
  view->StartBuffEnterEffect(buff, fromPos);
  IBuffBoard* board = BoardMain();
  if (board) board->CalculateAbility();
  const bool holy = Side == PlayerSides::DefenderSide ? item->HasPetBuffOrAbility(DefendAbilities::HolyShield)
                                                      : item->HasPetBuffOrAbility(AttackAbilities::HolyShield);
  if (holy) buff->SetHolyShield(true);
  // Comes last, so whatever the action triggers finds the buff in its slot with its holy shield
  // already on.
  if (board)
    board->DoControllerAction(Side == PlayerSides::DefenderSide ? "Vavovi.Functions.DefenderBuffCreated"
                                                                : "Vavovi.Functions.AttackerBuffCreated",
                              buff);
  return buff;
}

// Weapons go to the end and a shield to the front; other buffs go before the weapons. With
// BuffAbilityOrder, a buff without a buff ability also goes before those that have one. In a row
// of shield, ability buff, weapon, a plain buff gets index 1 and another ability buff gets index
// 2.
std::size_t DudodBuffList::FindIndexToAddBuff(const DudodBuff& buff) const {
  if (buff.IsWeapon()) return buffs_.size();
  if (buff.IsShield()) return 0;
  const bool byAbility = BuffConfig()->BuffAbilityOrder && !buff.HasBuffAbility();
  // Walks from the right to the first buff the new one must follow. Testing before the decrement
  // keeps the unsigned index from wrapping at 0.
  for (std::size_t i = buffs_.size(); i-- > 0;) {
    const DudodBuff& other = *buffs_[i];
    if (other.IsWeapon()) continue;
    if (byAbility && other.HasBuffAbility()) continue;
    return i + 1;
  }
  return 0;
}

void DudodBuffList::RemoveOverflowBuffs() {
  const std::int32_t countMax = BuffConfig()->BuffCountMax;
  // The shield is never evicted; eviction stops at an empty eviction slot.
  for (;;) {
    // Worked out anew on each pass, as EndBuff shortens the row. With a maximum of 5 and a shield
    // plus four buffs, the buff at index 1 goes and the loop stops at four, leaving one place
    // free.
    const std::size_t slot = HasShield() ? 1 : 0;
    if (BuffCount() < countMax || slot >= buffs_.size()) break;
    EndBuff(buffs_[slot], false);
  }
}

std::int32_t DudodBuffList::CreateMultipleBuff(const std::shared_ptr<Model::PlayerPetItem>& item,
                                               OriginPositionTypes fromPos, std::int32_t multiple) {
  if (!item) throw Vessa::ArgumentNullException("item");
  if (multiple <= 0) return 0;
  std::int32_t count = 0;
  bool noSpace = false;
  if (BuffConfig()->BuffIsUniqueInBoard) {
    // The first buff of the pet is the card's own; the others are copies.
    std::vector<DudodBuffPtr> copies;
    for (const DudodBuffPtr& buff : buffs_)
      if (buff->PetKey() == item->Pet) copies.push_back(buff);
    // With three buffs of the pet in the row, the first is left alone and the other two are
    // refilled and counted.
    if (!copies.empty()) copies.erase(copies.begin());
    auto view = BuffListView();
    for (const DudodBuffPtr& copy : copies) {
      copy->MaximizeHp();
      if (view) view->StartBuffReplaceEffect(copy);
    }
    count = static_cast<std::int32_t>(copies.size());
  }
  // Refilled copies count toward the request: two refilled out of three asked for leaves one to
  // create. If more copies were refilled than asked for, none is created and the larger count is
  // returned.
  for (std::int32_t made = count; made < multiple; ++made) {
    // Tested before each creation because GetOrCreateBuff would otherwise evict a buff to make
    // room for a copy.
    if (IsBuffFull()) {
      noSpace = true;
      break;
    }
    // Passing false skips the search by pet key, which would return the existing buff instead of a
    // new copy.
    DudodBuffPtr buff = GetOrCreateBuff(item, fromPos, false);
    if (!buff) break;
    buff->MaximizeHp();
    ++count;
  }
  // The notice is shown even when nothing was refilled or created; only a request of zero or less
  // returns before it.
  if (IBuffBoard* board = BoardMain()) board->ShowMultipleBuffNotice(noSpace);
  return count;
}

bool DudodBuffList::IsBuffFull() const { return BuffCount() >= BuffConfig()->BuffCountMax; }

DudodBuffPtr DudodBuffList::CreateShield(OriginPositionTypes fromPos, std::int32_t hp, bool addMode) {
  return GetOrCreateShield(fromPos, hp, addMode);
}

DudodBuffPtr DudodBuffList::GetOrCreateShield(OriginPositionTypes fromPos, std::int32_t hp, bool addMode) {
  const auto config = BuffConfig();
  auto view = BuffListView();
  if (DudodBuffPtr shield = GetShield()) {
    // With a shield of 6 and an hp of 4, adding gives 10, while the other mode keeps the larger
    // value, 6. The sum is made in 64 bits so it cannot overflow before the cap.
    std::int64_t target =
        (config->BuffShieldAccumulate || addMode) ? std::int64_t{shield->Hp()} + hp : std::max(shield->Hp(), hp);
    target = std::min<std::int64_t>(target, config->MaxShield);
    // An unchanged shield gets no view update and no replace effect.
    if (target != shield->Hp()) {
      shield->SetHp(ClampToInt32(target));
      if (view) view->StartBuffReplaceEffect(shield);
    }
    return shield;
  }
  RemoveOverflowBuffs();
  // A new shield is not capped.
  DudodBuffPtr shield = view ? view->CreateShield(hp) : nullptr;
  if (!shield) return nullptr;
  // The shield has to sit at index 0: HasShield looks only there, and eviction relies on it to
  // spare the shield.
  buffs_.insert(buffs_.begin(), shield);
  UpdateBuffPositions(true, 0);
  view->StartBuffEnterEffect(shield, fromPos);
  if (IBuffBoard* board = BoardMain()) board->CalculateAbility();
  return shield;
}

bool DudodBuffList::HasShield() const { return !buffs_.empty() && buffs_.front()->IsShield(); }

DudodBuffPtr DudodBuffList::GetBuffAt(std::int32_t index) const {
  // Negative indexes are refused before the cast to size_t, which would turn them into huge
  // values.
  if (index < 0 || index >= BuffCount()) return nullptr;
  return buffs_[static_cast<std::size_t>(index)];
}

void DudodBuffList::Clear() {
  std::vector<DudodBuffPtr> gone;
  // The row is emptied before the first view call. Unlike EndBuff, this does not run OnBuffEnd, so
  // the carried stick is left alone.
  gone.swap(buffs_);
  for (const DudodBuffPtr& buff : gone)
    if (auto view = buff->BuffView()) view->ScaleZeroDestroy(0, kRemoveDuration);
}

bool DudodBuffList::RemoveWeaponBuff(const std::shared_ptr<Model::PetInfo>& except) {
  bool removed = false;
  const std::vector<DudodBuffPtr> row = buffs_;
  for (const DudodBuffPtr& buff : row) {
    // Compared by pointer, not by key. A weapon always has pet info, so a null exception spares
    // none.
    if (!buff->IsWeapon() || buff->Info() == except) continue;
    EndBuff(buff, false);
    removed = true;
  }
  UpdateBuffPositions(true, 0);
  return removed;
}

bool DudodBuffList::RemoveBuff(std::int32_t index) {
  DudodBuffPtr buff = GetBuffAt(index);
  if (!buff) return false;
  EndBuff(buff, false);
  UpdateBuffPositions(true, 0);
  return true;
}

bool DudodBuffList::HandleNewTurn() {
  const bool reduceEachStep = BuffConfig()->BuffReduceHpEachStep;
  IBuffBoard* board = BoardMain();
  bool changed = false;
  // A copy: ending a buff, or a board call, changes the row under the walk.
  const std::vector<DudodBuffPtr> row = buffs_;
  for (const DudodBuffPtr& buff : row) {
    // Something earlier in the walk may have taken this buff out; it must not be handled again.
    if (std::find(buffs_.begin(), buffs_.end(), buff) == buffs_.end()) continue;
    // Shields lose no Hp with the turns; they only get their per-turn state reset.
    if (buff->IsShield()) {
      buff->HandleNewTurn(board);
      continue;
    }
    // The wrap is tested first, so a buff waking this turn loses nothing.
    if (reduceEachStep && buff->WrapType() == Infos::PieceWrapType::None) changed |= buff->ReduceHp(1, false);
    // Hp is taken before the buff's own turn start. A sleeping buff with 2 Hp wakes this turn
    // still at 2, drops to 1 on the next and ends on the one after.
    if (buff->Hp() < 1)
      EndBuff(buff, true);
    else
      buff->HandleNewTurn(board);
  }
  const std::vector<DudodBuffPtr> weapons = WeaponBuffs();
  if (weapons.size() > 1) {
    // New weapons are appended, so the last one is the newest and is kept. With three weapons, i
    // runs over 1 and 0.
    for (std::size_t i = weapons.size() - 1; i-- > 0;) EndBuff(weapons[i], true);
    changed = true;
  }
  UpdateBuffPositions(true, kDamageDestroyDelay);
  return changed;
}

void DudodBuffList::ClearSumRecord() {
  // Copied because each step calls into a view, and a change to the row during the walk would
  // invalidate the iterators.
  const std::vector<DudodBuffPtr> row = buffs_;
  for (const DudodBuffPtr& buff : row) buff->ClearSumRecord();
}

bool DudodBuffList::ContainsAttackableBuff() const {
  return std::any_of(buffs_.begin(), buffs_.end(), [](const DudodBuffPtr& b) { return b->CanAttack(); });
}

bool DudodBuffList::ContainsDamagableBuff() const {
  // Shields count as damagable; a row of weapons alone does not.
  return std::any_of(buffs_.begin(), buffs_.end(), [](const DudodBuffPtr& b) { return !b->IsWeapon(); });
}

std::vector<DudodBuffPtr> DudodBuffList::GetAttackableBuffs() const {
  std::vector<DudodBuffPtr> result;
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->CanAttack()) result.push_back(buff);
  return result;
}

// A buff that left the row keeps its last Index, where another buff may now stand, so the pointers
// are compared as well.
bool DudodBuffList::InItsSlot(const DudodBuffPtr& buff) const { return GetBuffAt(buff->Index()) == buff; }

bool DudodBuffList::HandleBuffDamage(const DudodBuffPtr& buff, std::int32_t amount, float shieldDamageRate) {
  if (!buff || buff->Hp() <= 0 || !InItsSlot(buff)) return false;
  // The rate applies to shields only: 5 at 0.5 takes 2 points from a shield but 5 from a pet's
  // buff.
  if (buff->IsShield()) amount = ScaleDamage(amount, shieldDamageRate);
  bool result = false;
  // A holy shield that absorbs the hit counts as damage dealt.
  if (buff->Damage(amount, true)) {
    if (auto view = buff->BuffView()) view->ShowBuffDamage(amount);
    result = true;
  }
  // Must come before UpdateBuffPositions, which would otherwise drop the ended buff without its
  // OnBuffEnd clean-up and damage effect.
  if (buff->Hp() < 1) EndBuff(buff, true);
  UpdateBuffPositions(true, kDamageDestroyDelay);
  return result;
}

bool DudodBuffList::HandleBuffDamage(std::int32_t index, std::int32_t amount, float shieldDamageRate) {
  DudodBuffPtr buff = GetBuffAt(index);
  return buff ? HandleBuffDamage(buff, amount, shieldDamageRate) : false;
}

bool DudodBuffList::HandleBuffHeal(const DudodBuffPtr& buff, std::int32_t amount, bool maxLimit) {
  if (!buff || !InItsSlot(buff)) return false;
  buff->Heal(amount, maxLimit);
  return true;
}

bool DudodBuffList::HandleBuffHeal(std::int32_t index, std::int32_t amount, bool maxLimit) {
  DudodBuffPtr buff = GetBuffAt(index);
  return buff ? HandleBuffHeal(buff, amount, maxLimit) : false;
}

OriginPositionTypes DudodBuffList::FindPosition(AttackAbilities ability, bool highlight) {
  OriginPositionTypes result = OriginPositionTypes::None;
  const std::vector<DudodBuffPtr> row = buffs_;
  for (const DudodBuffPtr& buff : row) {
    const auto& info = buff->Info();
    if (!info) continue;
    OriginPositionTypes anchor = OriginPositionTypes::None;
    bool match = false;
    // An ability of the pet itself anchors at the buff's slot. The weapon's own list is searched
    // only when that fails, and a match there anchors at the stick.
    if (info->AttackBuff == ability || info->HasPetAbility(ability, false)) {
      anchor = buff->PositionType();
      match = true;
    } else if (const auto& weapon = buff->WeaponInfo()) {
      match = std::any_of(weapon->AttackAbilities.begin(), weapon->AttackAbilities.end(),
                          [ability](const auto& entry) { return entry && entry->Ability == ability; });
      anchor = OriginPositionTypes::Stick;
    }
    if (!match) continue;
    if (highlight) buff->PlayHighlight();
    // The loop runs on so that every match can be highlighted; each one overwrites the result.
    result = anchor;
  }
  return result;
}

OriginPositionTypes DudodBuffList::FindPosition(DefendAbilities ability, bool highlight) {
  bool found = false;
  OriginPositionTypes result = OriginPositionTypes::None;
  const std::vector<DudodBuffPtr> row = buffs_;
  for (const DudodBuffPtr& buff : row) {
    const auto& info = buff->Info();
    if (!info) continue;
    bool match = info->DefendBuff == ability || info->HasPetAbility(ability, false);
    if (!match) {
      if (const auto& weapon = buff->WeaponInfo())
        match = std::any_of(weapon->DefendAbilities.begin(), weapon->DefendAbilities.end(),
                            [ability](const auto& entry) { return entry && entry->Ability == ability; });
    }
    if (!match) continue;
    if (highlight) buff->PlayHighlight();
    // Only the first match sets the anchor, and it is the buff's slot even when the ability comes
    // from the weapon.
    if (!found) result = buff->PositionType();
    found = true;
  }
  return result;
}

std::vector<std::shared_ptr<Model::PlayerPetItem>> DudodBuffList::GetEffectivePetItems() const {
  const bool sleepBlocks = BuffConfig()->AbilityBuffSleep;
  std::vector<std::shared_ptr<Model::PlayerPetItem>> items;
  for (const DudodBuffPtr& buff : buffs_) {
    // Leaves out shields, which have no item, and ended buffs. Two buffs made from one item list
    // it twice.
    if (!buff->PetItem() || buff->Hp() <= 0) continue;
    if (sleepBlocks && buff->WrapType() != Infos::PieceWrapType::None) continue;
    items.push_back(buff->PetItem());
  }
  return items;
}

std::vector<DudodBuffPtr> DudodBuffList::WeaponBuffs() const {
  std::vector<DudodBuffPtr> result;
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->IsWeapon()) result.push_back(buff);
  return result;
}

DudodBuffPtr DudodBuffList::GetShield() const {
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->IsShield()) return buff;
  return nullptr;
}

DudodBuffPtr DudodBuffList::GetWeapon() const {
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->IsWeapon()) return buff;
  return nullptr;
}

DudodBuffPtr DudodBuffList::FindBuffModel(AttackAbilities ability) const {
  // The first pass looks for the buff the pet was made to give, the second for other abilities it
  // has. A match in the first pass wins even over a second-pass match further left.
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->Info() && buff->Info()->AttackBuff == ability) return buff;
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->Info() && buff->HasPetAbility(ability)) return buff;
  return nullptr;
}

DudodBuffPtr DudodBuffList::FindBuffModel(DefendAbilities ability) const {
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->Info() && buff->Info()->DefendBuff == ability) return buff;
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->Info() && buff->HasPetAbility(ability)) return buff;
  return nullptr;
}

DudodBuffPtr DudodBuffList::FindBuffModel(const Vessa::NullableString& petKey) const {
  for (const DudodBuffPtr& buff : buffs_)
    if (buff->PetKey() == petKey) return buff;
  return nullptr;
}

namespace {

bool ReduceOne(DudodBuffList& list, const DudodBuffPtr& buff) {
  if (!buff) return false;
  // Highlighted before the hit, as the hit may end the buff and take it out of the row.
  buff->PlayHighlight();
  // A holy shield absorbs this point: the buff then keeps its Hp, and the result is still true.
  list.HandleBuffDamage(buff, 1, 1.0f);
  // HandleBuffDamage does not recalculate abilities, so an ended buff's contribution has to be
  // cleared here.
  if (buff->Hp() < 1)
    if (IBuffBoard* board = list.BoardMain()) board->CalculateAbility();
  return true;
}

}  // namespace

bool DudodBuffList::HandleReduceBuffHp(AttackAbilities ability) { return ReduceOne(*this, FindBuffModel(ability)); }
bool DudodBuffList::HandleReduceBuffHp(DefendAbilities ability) { return ReduceOne(*this, FindBuffModel(ability)); }
bool DudodBuffList::HandleReduceBuffHp(const Vessa::NullableString& petKey) {
  return ReduceOne(*this, FindBuffModel(petKey));
}

std::vector<BoardBuffPtr> DudodBuffList::Buffs() const { return {buffs_.begin(), buffs_.end()}; }

BoardBuffPtr DudodBuffList::FindBuffOfPet(std::string_view petKey) const {
  // Buffs without a pet item are skipped, so an empty key does not match a shield.
  for (const DudodBuffPtr& buff : buffs_)
    if (const auto key = buff->PetKey(); key && *key == petKey) return buff;
  return nullptr;
}

void DudodBuffList::HandleBuffDamage(const BoardBuffPtr& buff, std::int32_t damage, float rate) {
  // The cast selects the DudodBuffPtr overload, so this does not call itself. A null buff or one
  // of another class becomes null and is refused there.
  HandleBuffDamage(std::dynamic_pointer_cast<DudodBuff>(buff), damage, rate);
}

void DudodBuffList::UpdateBuffPositions(bool tween, float delay) {
  std::vector<DudodBuffPtr> ended;
  // Sweeps out buffs that reached 0 Hp without EndBuff. They are collected first, so no view is
  // called while the row is being erased.
  std::erase_if(buffs_, [&ended](const DudodBuffPtr& buff) {
    if (buff->Hp() >= 1) return false;
    ended.push_back(buff);
    return true;
  });
  for (const DudodBuffPtr& buff : ended)
    if (auto view = buff->BuffView()) view->ScaleZeroDestroy(delay, kRemoveDuration);
  // Restores the rule that each buff's Index equals its place in the row, on which InItsSlot
  // depends.
  for (std::size_t i = 0; i < buffs_.size(); ++i) buffs_[i]->UpdateIndex(static_cast<std::int32_t>(i));
  if (auto view = BuffListView()) view->UpdateBuffPositions(tween, delay, kMoveDuration);
}

void DudodBuffList::EndBuff(const DudodBuffPtr& buff, bool damaged) {
  // Held here: the row may hold the last reference.
  const DudodBuffPtr keep = buff;
  IBuffBoard* board = BoardMain();
  // Runs while the buff is still in the row, and before the view is asked to destroy it.
  keep->OnBuffEnd(board);
  std::erase(buffs_, keep);
  if (auto view = keep->BuffView()) {
    if (damaged)
      view->DamageDestroy(board, kDamageDestroyDelay);
    else
      view->ScaleZeroDestroy(0, kRemoveDuration);
  }
}

}  // namespace Vavovi::Game
