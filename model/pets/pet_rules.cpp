// The rules of PetInfo: its lookup caches and the card's numbers by level.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/foundation/errors.h"
#include "model/core/card_records.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_index.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/stick_records.h"
#include "model/pets/stored_ids.h"

namespace Vavovi::Model {

namespace {

using IdLists = std::vector<std::vector<std::string>>;

// One family of level lists: exact level, cumulative, and cumulative by
// each of the four rarities.
struct LevelLists {
  // Slot L - 1 holds the ids whose unlock level is exactly L.
  IdLists Exact;
  // Slot L - 1 holds the ids with an unlock level from 1 to L, so the last slot holds the whole
  // list.
  IdLists All;
  // Indexed by the numeric value of Rare. A pet whose rarity lies outside 0..3 is in All but in
  // none of these.
  std::array<IdLists, 4> ByRare;
};

// Holds ids, not records, so whoever needs the record looks it up in the store again.
struct PetCaches {
  LevelLists CharLevels;
  LevelLists RankLevels;
  // Insertion order of the foods and of each food's pets, as the store
  // gave them; a pet listed twice under a food is kept once.
  std::map<PetFoodType, std::vector<std::string>> ByFood;
  // The transparent comparator lets a string_view be searched for without building a string.
  std::set<std::string, std::less<>> UnlockableInCommonChest;
};

// Built empty on first use, so lookups made before the first CreateCache find nothing. Only this
// construction is synchronized by the language; a rebuild must not overlap a lookup.
PetCaches& Caches() {
  static PetCaches caches;
  return caches;
}

using Entry = std::pair<std::string, std::shared_ptr<PetInfo>>;

// Fills one family of lists; the member pointer selects which unlock level is read, so character
// and rank levels share the code. Unlock levels a=1, b=3, c=3 give Exact {a}, {}, {b, c} and All
// {a}, {a}, {a, b, c}. Every record must be non-null, which CreateCache ensures by filtering
// first.
void CacheLevels(LevelLists& lists, const std::vector<Entry>& pets, std::int32_t PetInfo::*unlockLevel) {
  lists = LevelLists{};
  // Starting at 0 keeps the count from going negative: without pets, or with only levels below 1,
  // all lists stay empty.
  std::int32_t highest = 0;
  for (const auto& [id, pet] : pets) highest = std::max(highest, (*pet).*unlockLevel);
  const auto count = static_cast<std::size_t>(highest);
  lists.Exact.resize(count);
  lists.All.resize(count);
  // Each rarity gets the full number of slots, even one without pets, so a level clamps to the
  // same slot with or without a rarity.
  for (auto& rare : lists.ByRare) rare.resize(count);
  for (const auto& [id, pet] : pets) {
    const std::int32_t level = (*pet).*unlockLevel;
    // Level 0 would otherwise give index -1, which turns into a huge position once unsigned.
    if (level < 1) continue;
    const auto first = static_cast<std::size_t>(level - 1);
    lists.Exact[first].push_back(id);
    const auto rare = static_cast<std::int32_t>(pet->Rare);
    // The id is copied into every slot from its unlock level to the top. A cumulative lookup is
    // then a single index, paid for with lists that grow with both the pets and the highest level.
    for (std::size_t i = first; i < count; ++i) {
      lists.All[i].push_back(id);
      if (rare >= 0 && rare < 4) lists.ByRare[static_cast<std::size_t>(rare)][i].push_back(id);
    }
  }
}

// Returns a copy, so the caller's list is unaffected by a later rebuild.
std::vector<std::string> Exact(const IdLists& lists, std::int32_t level) {
  if (level < 1 || static_cast<std::size_t>(level) > lists.size()) return {};
  return lists[static_cast<std::size_t>(level - 1)];
}

std::vector<std::string> Cumulative(const IdLists& lists, std::int32_t level) {
  // Must come before the clamp, whose upper bound would be 0 and below its lower bound of 1, which
  // std::clamp does not allow.
  if (lists.empty()) return {};
  const auto top = static_cast<std::int64_t>(lists.size());
  // With three slots, level 0 reads index 0, level 2 index 1 and level 9 index 2.
  const auto index = std::clamp<std::int64_t>(level, 1, top) - 1;
  return lists[static_cast<std::size_t>(index)];
}

std::vector<std::string> CumulativeOfRare(const LevelLists& lists, std::int32_t level, RareValue rare) {
  const auto r = static_cast<std::int32_t>(rare);
  // Rarity is rejected rather than clamped, unlike the level, because a neighbouring rarity would
  // be a wrong answer.
  if (r < 0 || r >= 4) return {};
  return Cumulative(lists.ByRare[static_cast<std::size_t>(r)], level);
}

std::int32_t Saturated(std::int64_t v) { return LevelIndex::Clamp32(v); }

// Upgrades plus the side's own table, each read by `get` at the level.
template <class Get>
std::int32_t BySide(const PetInfo& pet, PlayerSides side, Get get) {
  // Points at the record's own shared_ptr, which may itself be null. An unknown side returns 0 at
  // once, while a known side without a table still counts Upgrades.
  const std::shared_ptr<SkillUpgradeInfo>* sideTable = nullptr;
  if (side == PlayerSides::MySide) sideTable = &pet.AttackUpgrades;
  else if (side == PlayerSides::DefenderSide) sideTable = &pet.DefendUpgrades;
  else return 0;
  // Summed in 64 bits so that two large 32-bit terms cannot overflow before saturation:
  // 2,000,000,000 twice is 4,000,000,000 here and comes back as 2,147,483,647.
  std::int64_t sum = 0;
  if (pet.Upgrades) sum += get(*pet.Upgrades);
  if (*sideTable) sum += get(**sideTable);
  return Saturated(sum);
}

// The first entry matching both the ability and the mode wins, so list order decides between
// duplicates. Null entries are skipped, and a null pointer of the list's element type means no
// match.
template <class List, class Ability>
auto FindAbility(const List& entries, Ability ability, bool staticMode) -> typename List::value_type {
  for (const auto& entry : entries)
    if (entry && entry->Ability == ability && entry->StaticMode == staticMode) return entry;
  return nullptr;
}

}  // namespace

void PetInfo::CreateCache() {
  CreateCache(StoredRows<PetInfo>());
}

void PetInfo::CreateCache(const std::vector<Entry>& records) {
  // Filtering first lets the steps below dereference each record unchecked and keeps pets out of
  // play from raising the highest level.
  std::vector<Entry> inPlay;
  for (const auto& entry : records)
    if (entry.second && entry.second->IsEnabled()) inPlay.push_back(entry);
  PetCaches& caches = Caches();
  CacheLevels(caches.CharLevels, inPlay, &PetInfo::UnlockCharacterLevel);
  CacheLevels(caches.RankLevels, inPlay, &PetInfo::UnlockRankLevel);
  // CacheLevels resets its own lists, but this map and the set below must be cleared here, or pets
  // that left play would survive a reload.
  caches.ByFood.clear();
  for (const auto& [id, pet] : inPlay) {
    auto& list = caches.ByFood[pet->FavorateFood];
    // Only the food lists drop a repeated id; the level lists keep each occurrence. The linear
    // search preserves store order.
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  }
  caches.UnlockableInCommonChest.clear();
  for (const auto& [id, pet] : inPlay)
    if (pet->UnlockMode == CardUnlockMode::UnlockInCommonChest) caches.UnlockableInCommonChest.insert(id);
}

std::vector<std::string> PetInfo::GetPetsInCharacterLevel(std::int32_t charLevel) {
  return Exact(Caches().CharLevels.Exact, charLevel);
}
std::vector<std::string> PetInfo::GetPetsInRankLevel(std::int32_t rankLevel) {
  return Exact(Caches().RankLevels.Exact, rankLevel);
}
std::vector<std::string> PetInfo::GetPetsByCharacterLevel(std::int32_t level) {
  return Cumulative(Caches().CharLevels.All, level);
}
std::vector<std::string> PetInfo::GetPetsByCharacterLevel(std::int32_t level, RareValue rare) {
  return CumulativeOfRare(Caches().CharLevels, level, rare);
}
std::vector<std::string> PetInfo::GetPetsByRankLevel(std::int32_t rankLevel) {
  return Cumulative(Caches().RankLevels.All, rankLevel);
}
std::vector<std::string> PetInfo::GetPetsByRankLevel(std::int32_t rankLevel, RareValue rare) {
  return CumulativeOfRare(Caches().RankLevels, rankLevel, rare);
}
// A rank level beyond the highest cached one is clamped by the cumulative lookup, so it yields the
// full list.
std::vector<std::string> PetInfo::GetPetsByRank(std::int32_t rank) {
  return GetPetsByRankLevel(PetConfigReaders::GetRankLevel(rank));
}
std::vector<std::string> PetInfo::GetPetsByRank(std::int32_t rank, RareValue rare) {
  return GetPetsByRankLevel(PetConfigReaders::GetRankLevel(rank), rare);
}

// Uses find rather than operator[], so asking for a food nobody likes adds no entry. Pets that
// favour Any are listed under Any alone and are not merged into the other foods, although
// MatchFood accepts them for each.
std::vector<std::string> PetInfo::GetPetsByFavFood(PetFoodType foodType) {
  const auto& byFood = Caches().ByFood;
  const auto it = byFood.find(foodType);
  return it == byFood.end() ? std::vector<std::string>{} : it->second;
}

bool PetInfo::ContainsFoodPet(PetFoodType foodType, std::string_view pet) {
  const auto& byFood = Caches().ByFood;
  const auto it = byFood.find(foodType);
  return it != byFood.end() && std::find(it->second.begin(), it->second.end(), pet) != it->second.end();
}

bool PetInfo::IsUnlockableInCommonChest(std::string_view pet) {
  return Caches().UnlockableInCommonChest.contains(pet);
}

// Reads the store, not the caches, so it does not depend on CreateCache having run. A key that
// finds no record counts as not enabled.
bool PetInfo::GetPetKeyIsEnabled(const Vessa::NullableString& pet) {
  const auto info = ModelData::GetObject<PetInfo>(pet);
  return info && info->IsEnabled();
}

// Tests only that a stick id is set, not that it leads to a stick record.
bool PetInfo::GetPetKeyIsStick(const Vessa::NullableString& pet) {
  const auto info = ModelData::GetObject<PetInfo>(pet);
  return info && !Vessa::IsNullOrEmpty(info->PetAsStick);
}

bool PetInfo::CanNpcUse(const Vessa::NullableString& pet, std::int32_t npcCharLevel) {
  const auto info = ModelData::GetObject<PetInfo>(pet);
  if (!info || npcCharLevel < info->UnlockCharacterLevel) return false;
  // Character levels from which a computer opponent fields Rare, Epic and
  // Legend cards; common-chest cards come two levels later.
  const bool common = info->UnlockMode == CardUnlockMode::UnlockInCommonChest;
  // These thresholds add to the unlock level checked above. A common-chest Epic unlocked at 2 is
  // refused at level 5 and allowed at 6; one unlocked at 8 is still refused at 7. Any other rarity
  // needs the unlock level alone.
  switch (info->Rare) {
    case RareValue::Rare: return npcCharLevel >= (common ? 5 : 3);
    case RareValue::Epic: return npcCharLevel >= (common ? 6 : 4);
    case RareValue::Legend: return npcCharLevel >= (common ? 7 : 5);
    default: return true;
  }
}

namespace {
// There are two layers of absence: no text record gives the marker with the key, while a record
// whose text is null gives an empty name.
std::string PetNameOfKey(const std::string& key) {
  const auto text = PetConfigReaders::GetClientText(key);
  if (!text) return "miss-text:" + key;
  return text->value_or(std::string());
}
}  // namespace

std::string PetInfo::GetPetName(const Vessa::NullableString& key) {
  // The given key stays the fallback when no record is found or the record has no stored key.
  std::string name = key.value_or(std::string());
  if (const auto info = ModelData::GetObject<PetInfo>(key)) {
    // A data id finds the record too; its text is filed under the key.
    if (const auto own = StoredKey(*info); !Vessa::IsNullOrEmpty(own)) name = *own;
  }
  return PetNameOfKey(name);
}

std::string PetInfo::GetPetName(const std::shared_ptr<PetInfo>& info) {
  // The question marks are themselves looked up as a text key, not returned directly.
  if (!info) return PetNameOfKey("???");
  return PetNameOfKey(StoredKey(*info).value_or(std::string()));
}

// Any works one way: a pet favouring Any matches every food, but asking for Any matches only such
// a pet.
bool PetInfo::MatchFood(PetFoodType foodType) const {
  return foodType == FavorateFood || FavorateFood == PetFoodType::Any;
}

std::shared_ptr<CardLevelUpInfo> PetInfo::GetCardLevelUpInfo() const {
  return PetConfigReaders::GetCardLevelUpInfo(Rare);
}

bool PetInfo::GuildCardRequestEnabled() const {
  const auto table = GetCardLevelUpInfo();
  return table && table->GuildCardRequestEnabled;
}

std::int32_t PetInfo::GetLevelMax() const {
  const auto table = GetCardLevelUpInfo();
  // The size is capped before narrowing, so the cast cannot produce a negative maximum.
  return table ? static_cast<std::int32_t>(std::min<std::size_t>(table->LevelUps.size(), INT32_MAX)) : 0;
}

float PetInfo::GetScoreRate(std::int32_t level, bool strengthen) const {
  const auto curve = GetScoreRateObject();
  if (!curve) return 0.0f;
  // Card levels start at 1 and the curve at 0, so a new card reads the first position.
  const float rate = curve->GetValue(LevelIndex::Add(level, -1), Rare);
  return strengthen ? rate * PetConfigReaders::GetStrengthenEffectRate() : rate;
}

// The types are fully qualified here because the member vectors AttackAbilities and
// DefendAbilities hide the enumerations of the same name inside the class.
std::shared_ptr<AttackAbilityInfo> PetInfo::GetAbility(::Vavovi::Model::AttackAbilities ability,
                                                       bool staticMode) const {
  return FindAbility(AttackAbilities, ability, staticMode);
}
std::shared_ptr<DefendAbilityInfo> PetInfo::GetAbility(::Vavovi::Model::DefendAbilities ability,
                                                       bool staticMode) const {
  return FindAbility(DefendAbilities, ability, staticMode);
}

std::optional<float> PetInfo::GetAbilityValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level,
                                              bool staticMode) const {
  const auto entry = GetAbility(ability, staticMode);
  // An entry may itself yield no value, so a null result does not prove that the ability is
  // absent; HasPetAbility tells the two apart.
  return entry ? entry->GetValue(level, Rare) : std::nullopt;
}
std::optional<float> PetInfo::GetAbilityValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level,
                                              bool staticMode) const {
  const auto entry = GetAbility(ability, staticMode);
  return entry ? entry->GetValue(level, Rare) : std::nullopt;
}

bool PetInfo::HasPetAbility(::Vavovi::Model::AttackAbilities ability, bool staticMode) const {
  return GetAbility(ability, staticMode) != nullptr;
}
bool PetInfo::HasPetAbility(::Vavovi::Model::DefendAbilities ability, bool staticMode) const {
  return GetAbility(ability, staticMode) != nullptr;
}

// Compares the buff first, which spares the stick lookup. The card's own AttackAbilities list is
// not searched; HasPetAbility covers that.
bool PetInfo::HasBuffAbility(::Vavovi::Model::AttackAbilities ability) const {
  if (ability == AttackBuff) return true;
  const auto stick = GetPetAsStickObject();
  return stick && stick->HasAttackAbility(ability);
}
bool PetInfo::HasBuffAbility(::Vavovi::Model::DefendAbilities ability) const {
  if (ability == DefendBuff) return true;
  const auto stick = GetPetAsStickObject();
  return stick && stick->HasDefendAbility(ability);
}

std::optional<float> PetInfo::GetBuffValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level) const {
  // The own buff takes precedence, so a stick's value for the same ability is neither read nor
  // added. The conversion to float is exact up to 16,777,216.
  if (ability == AttackBuff) return static_cast<float>(GetSkillValue(level, PlayerSides::MySide));
  const auto stick = GetPetAsStickObject();
  return stick ? stick->GetAttackAbilityValue(ability, level, Rare) : std::nullopt;
}
std::optional<float> PetInfo::GetBuffValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level) const {
  // Mirrors the attack form with the defender's side, so the value comes from Upgrades and
  // DefendUpgrades.
  if (ability == DefendBuff) return static_cast<float>(GetSkillValue(level, PlayerSides::DefenderSide));
  const auto stick = GetPetAsStickObject();
  return stick ? stick->GetDefendAbilityValue(ability, level, Rare) : std::nullopt;
}

// The name serves both as the PetInfo method and as the table method it calls, so the two must
// match. GetAttack(3, MySide) adds GetAttack(3) of Upgrades and of AttackUpgrades: 10 and 4 give
// 14.
#define DUDOD_PET_SIDE_NUMBER(Name)                                                              \
  std::int32_t PetInfo::Name(std::int32_t level, PlayerSides side) const {                      \
    return BySide(*this, side, [level](SkillUpgradeInfo& table) { return table.Name(level); }); \
  }
// GetStickLength is left out of this list because it also needs the stick record.
DUDOD_PET_SIDE_NUMBER(GetSkillEnergy)
DUDOD_PET_SIDE_NUMBER(GetSkillValue)
DUDOD_PET_SIDE_NUMBER(GetSkillPower)
DUDOD_PET_SIDE_NUMBER(GetBuffDuration)
DUDOD_PET_SIDE_NUMBER(GetAttack)
DUDOD_PET_SIDE_NUMBER(GetGroupAttack)
DUDOD_PET_SIDE_NUMBER(GetMultiple)
#undef DUDOD_PET_SIDE_NUMBER

std::int32_t PetInfo::GetStickLength(std::int32_t level, PlayerSides side) const {
  const auto stick = GetPetAsStickObject();
  // The side is checked here as well: BySide would return 0 for another side, but the stick's own
  // length would still be added.
  if (!stick || (side != PlayerSides::MySide && side != PlayerSides::DefenderSide)) return 0;
  const std::int32_t tables =
      BySide(*this, side, [level](SkillUpgradeInfo& table) { return table.GetStickLength(level); });
  // Table lengths 3 and 2 with a stick of 10 give 15. The addition is widened again because the
  // table sum may already sit at the 32-bit limit.
  return Saturated(static_cast<std::int64_t>(tables) + stick->StickLength);
}

// Compares complete side totals, each including the shared Upgrades: with 5 shared, 2 for attack
// and 4 for defence, the result is max(7, 9) = 9.
#define DUDOD_PET_LARGER_SIDE(Name)                                                         \
  std::int32_t PetInfo::Name(std::int32_t level) const {                                   \
    return std::max(Name(level, PlayerSides::MySide), Name(level, PlayerSides::DefenderSide)); \
  }
DUDOD_PET_LARGER_SIDE(GetBuffDuration)
DUDOD_PET_LARGER_SIDE(GetAttack)
DUDOD_PET_LARGER_SIDE(GetGroupAttack)
DUDOD_PET_LARGER_SIDE(GetMultiple)
DUDOD_PET_LARGER_SIDE(GetStickLength)
#undef DUDOD_PET_LARGER_SIDE

void PetInfo::AssertIsValid() const {
  // Finds the data id from the record itself; a record without one fails the first check of the
  // other form.
  AssertIsValid(StoredDataId(*this));
}

void PetInfo::AssertIsValid(const Vessa::NullableString& dataId) const {
  // This check must stay first, since the messages below dereference the id. A record that is both
  // abandoned and disabled is reported as abandoned.
  if (Vessa::IsNullOrEmpty(dataId)) throw Vessa::InvalidOperationException("PetInfo key is not defined");
  if (Abandoned) throw Vessa::InvalidOperationException("Pet is abandoned : " + *dataId);
  if (!Enabled) throw Vessa::InvalidOperationException("Pet is not enabled : " + *dataId);
}

}  // namespace Vavovi::Model
