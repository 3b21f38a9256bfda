/*
 * Keeps card decks at their slot count and answers lookups of professions and their abilities.
 * CreateCache must run after the data is loaded: it fills one static set of tables, which the
 * lookup methods then read. Until then, lookups find nothing and return null or an empty list.
 * Professions sit in a map, while abilities and slots index fixed arrays, so numbers are
 * range-checked both when stored and when looked up.
 */
#include "model/pets/profession_records.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "framework/foundation/boxed.h"
#include "framework/foundation/logs.h"
#include "framework/data/data_storage.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerCardDeck, "Vavovi.Model.PlayerCardDeck", nullptr)
VESSA_DEFINE_TYPE(ProfessionInfo, "Vavovi.Model.ProfessionInfo", nullptr)
VESSA_DEFINE_TYPE(ProfessionAbilityInfo, "Vavovi.Model.ProfessionAbilityInfo", nullptr)


void PlayerCardDeck::EnsurePetSize(std::int32_t slotCount) {
  // A negative count empties the deck; without the max, the cast would ask for an enormous size.
  // Shrinking drops the cards at the end, and growing adds default entries there.
  Cards.resize(static_cast<std::size_t>(std::max(slotCount, 0)));
}

// One empty slot among the first count cards replaces the whole deck, not just that slot. Cards A,
// empty, C become others with count 3 but stay as they are with count 1. Slots past the deck's
// size are not checked, so call EnsurePetSize first if missing slots should count as empty.
void PlayerCardDeck::CheckFillCard(std::int32_t count, const std::vector<Vessa::NullableString>& others) {
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), Cards.size());
  for (std::size_t i = 0; i < n; ++i)
    if (!Cards[i]) {
      Cards = others;
      // Must leave the loop here: others may be shorter than the old deck, and n was taken from
      // the old size.
      return;
    }
}

namespace {

// The lookup tables of the model rules. Main thread only: rebuilt by the
// model cache rebuild after each data load and read between loads.
struct ProfessionTables {
  // Takes any profession number, so a record too large for the arrays below can still be found
  // here.
  std::map<std::int32_t, std::shared_ptr<ProfessionInfo>> Infos;
  std::array<std::array<std::shared_ptr<ProfessionAbilityInfo>, ProfessionInfo::MaxAbilityCount>,
             ProfessionInfo::MaxProfessionCount>
      ByAbility;
  std::array<std::array<std::shared_ptr<ProfessionAbilityInfo>, ProfessionInfo::MaxSlotCount>,
             ProfessionInfo::MaxProfessionCount>
      BySlot;
};

ProfessionTables& Tables() {
  // Built on first use, so callers do not depend on the order in which static objects are
  // initialised.
  static ProfessionTables tables;
  return tables;
}

bool Below(std::int32_t value, std::int32_t size) { return value >= 0 && value < size; }

}  // namespace

void ProfessionInfo::CreateCache() {
  std::vector<std::shared_ptr<ProfessionInfo>> records;
  for (const auto& record : Vessa::DataStorage::GetObjects<ProfessionInfo>()) records.push_back(record);
  CreateCache(records);
}

void ProfessionInfo::CreateCache(const std::vector<std::shared_ptr<ProfessionInfo>>& records) {
  ProfessionTables& tables = Tables();
  // Starting from empty tables keeps entries of an earlier load from surviving in cells the new
  // data does not fill.
  tables = ProfessionTables{};
  for (const auto& record : records) {
    if (!record) continue;
    const auto profession = static_cast<std::int32_t>(record->Profession);
    // The first record of a profession wins, and a later duplicate is skipped with all its
    // abilities. Inside one record it is the reverse: a later entry with the same ability or slot
    // overwrites the earlier one.
    if (!tables.Infos.emplace(profession, record).second) continue;
    for (const auto& entry : record->Abilities) {
      if (!entry) continue;
      const auto ability = static_cast<std::int32_t>(entry->Ability);
      const auto slot = static_cast<std::int32_t>(entry->Slot);
      // Numbers come from data (a decimal number reads as any value), and
      // they index fixed tables: one outside them is left out, not stored.
      const bool professionFits = Below(profession, MaxProfessionCount);
      // Ability and slot are tested separately, so an entry with a good ability but a slot outside
      // the range can still be found by ability.
      if (professionFits && Below(ability, MaxAbilityCount))
        tables.ByAbility[static_cast<std::size_t>(profession)][static_cast<std::size_t>(ability)] = entry;
      if (professionFits && Below(slot, MaxSlotCount))
        tables.BySlot[static_cast<std::size_t>(profession)][static_cast<std::size_t>(slot)] = entry;
      if (!professionFits || !Below(ability, MaxAbilityCount) || !Below(slot, MaxSlotCount)) {
        Vessa::Logs::LogWarning(Vessa::Boxed(
            "ProfessionInfo : an ability entry outside the lookup tables is left out of them: profession " +
            std::to_string(profession) + " (below " + std::to_string(MaxProfessionCount) + "), ability " +
            std::to_string(ability) + " (below " + std::to_string(MaxAbilityCount) + "), slot " +
            std::to_string(slot) + " (below " + std::to_string(MaxSlotCount) + ")"));
      }
    }
  }
}

std::shared_ptr<ProfessionInfo> ProfessionInfo::GetProfessionInfo(CardProfession profession) {
  const auto& infos = Tables().Infos;
  const auto it = infos.find(static_cast<std::int32_t>(profession));
  return it == infos.end() ? nullptr : it->second;
}

// Reads the record, not the arrays, so it can list an ability for which GetAbilityInfo returns
// null.
std::vector<CharacterAbilities> ProfessionInfo::GetProfessionAbilities(CardProfession profession) {
  std::vector<CharacterAbilities> out;
  if (const auto info = GetProfessionInfo(profession))
    for (const auto& entry : info->Abilities)
      if (entry) out.push_back(entry->Ability);
  return out;
}

std::vector<std::shared_ptr<ProfessionAbilityInfo>> ProfessionInfo::GetProfessionAbilityInfos(
    CardProfession profession) {
  const auto info = GetProfessionInfo(profession);
  // Hands back the record's list as it stands; null entries stay in, so callers must test each
  // one.
  return info ? info->Abilities : std::vector<std::shared_ptr<ProfessionAbilityInfo>>{};
}

std::shared_ptr<ProfessionAbilityInfo> ProfessionInfo::GetAbilityInfo(CardProfession profession,
                                                                      CharacterAbilities ability) {
  const auto p = static_cast<std::int32_t>(profession);
  const auto a = static_cast<std::int32_t>(ability);
  // An enum can hold any number and std::array does not check its index, so this test must come
  // first. Null means either out of range or no such entry.
  if (!Below(p, MaxProfessionCount) || !Below(a, MaxAbilityCount)) return nullptr;
  return Tables().ByAbility[static_cast<std::size_t>(p)][static_cast<std::size_t>(a)];
}

std::shared_ptr<ProfessionAbilityInfo> ProfessionInfo::GetAbilityInfo(CardProfession profession,
                                                                      ProfessionSlots slot) {
  const auto p = static_cast<std::int32_t>(profession);
  const auto s = static_cast<std::int32_t>(slot);
  if (!Below(p, MaxProfessionCount) || !Below(s, MaxSlotCount)) return nullptr;
  return Tables().BySlot[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
}

}  // namespace Vavovi::Model
