/*
 * Derives totals, a defence setup and pet strengths from the lists of a player's battle record.
 * The notifications feed most of it: gold and hotpot losses are summed from them, and their pet
 * lists are tallied to reduce the Strengthen of the player's pets. FixStrengthenPets is the one
 * method here that changes the record; the others only read it. Null entries in the lists are
 * skipped throughout.
 */
#include "model/battle/battle_data.h"

#include <algorithm>
#include <cstdint>

#include "model/battle/defense_records.h"
#include "model/battle/notify_records.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerBattleData, "Vavovi.Model.PlayerBattleData", nullptr)


std::int32_t PlayerBattleData::CountTotalGoldLost() const {
  // Summed in 64 bits: -GoldMod of the lowest 32-bit value does not fit in 32.
  std::int64_t total = 0;
  // Gains do not offset losses: GoldMod values of -30, 20 and -5 give 35.
  for (const auto& item : NotifyItems)
    if (item && item->GoldMod < 0) total -= item->GoldMod;
  // The cap is applied before the narrowing cast, so a larger total cannot wrap to a negative
  // number.
  return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

std::int32_t PlayerBattleData::CountTotalHotpotLost() const {
  return static_cast<std::int32_t>(
      std::count_if(NotifyItems.begin(), NotifyItems.end(), [](const auto& item) { return item && item->Hotpot; }));
}

std::shared_ptr<PlayerDefenseInfo> PlayerBattleData::GetDefenseInfo(const Vessa::NullableString& levelKey) const {
  // Setups whose own Level is empty can therefore not be looked up.
  if (Vessa::IsNullOrEmpty(levelKey)) return nullptr;
  std::shared_ptr<PlayerDefenseInfo> best;
  // The strict comparison keeps the earlier setup on a tie: tower counts 3, 5, 5 give the second.
  for (const auto& setup : DefenseInfos)
    if (setup && setup->Level == levelKey && (!best || setup->TowerCount > best->TowerCount)) best = setup;
  return best;
}

std::vector<std::pair<std::string, std::int32_t>> PlayerBattleData::GetOnStagePetsInNotifyItems(BattleSides side) const {
  // A vector searched linearly rather than a map, because the result keeps the order of first
  // occurrence.
  std::vector<std::pair<std::string, std::int32_t>> counts;
  auto count = [&](const std::vector<Vessa::NullableString>& keys) {
    for (const auto& key : keys) {
      // A null key is counted together with the empty one.
      const std::string k = key.value_or("");
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& p) { return p.first == k; });
      if (it == counts.end()) counts.emplace_back(k, 1);
      else ++it->second;
    }
  };
  for (const auto& item : NotifyItems) {
    if (!item) continue;
    // Every side other than Attack is counted as the defending one.
    if (side == BattleSides::Attack) {
      count(item->OnStageAttackPets);
      count(item->DefeatedAttackPets);
    } else {
      count(item->OnStageDefendPets);
      count(item->DefeatedDefendPets);
    }
  }
  return counts;
}

std::vector<std::shared_ptr<PlayerPetItem>> PlayerBattleData::FixStrengthenPets() {
  const auto counts = GetOnStagePetsInNotifyItems(BattleSides::Defend);
  for (const auto& pet : Pets) {
    if (!pet) continue;
    const std::string key = pet->Pet.value_or("");
    const auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& p) { return p.first == key; });
    // A pet that does not occur keeps the Strengthen it had.
    if (it == counts.end()) continue;
    // Level 5 with two occurrences gives 3; Level 1 with three gives 0. It starts from Level and
    // not from the old Strengthen, so a second call does not subtract again.
    pet->Strengthen = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{pet->Level} - it->second, 0));
  }
  return Pets;
}

}  // namespace Vavovi::Model
