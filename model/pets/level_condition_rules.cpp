// The required and current numbers of the level condition kinds, read from
// the player's data through ILevelConditionData.
#include <algorithm>

#include "model/pets/level_conditions.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {
namespace {

// Rarity belongs to the pet record, not to the card, so each card is resolved through its key.
// Only the exact rarity counts: a legend card adds nothing to the epic count. Two cards of one pet
// count twice.
std::int32_t CountCardsOfRarity(const ILevelConditionData& data, RareValue rare) {
  std::int32_t n = 0;
  for (const auto& card : data.Pets()) {
    if (!card) continue;
    // A card whose key names no pet counts for no rarity.
    const auto info = card->GetPetObject();
    if (info && info->Rare == rare) ++n;
  }
  return n;
}

// Turns a yes/no condition into a current number that can be compared with a required number of 1.
std::int32_t OneWhen(bool holds) { return holds ? 1 : 0; }

}  // namespace

// A kind that overrides neither number passes the test, since 0 >= 0 holds.
std::int32_t LevelCondition::GetNumRequired(const ILevelConditionData&) const { return 0; }
std::int32_t LevelCondition::GetNumCurrent(const ILevelConditionData&) const { return 0; }

// Works only through the two numbers, which the kinds below override. Reaching the required number
// is enough: 12 of 12 passes, 11 of 12 does not. An exception from the player's data goes through
// to the caller.
bool LevelCondition::TestCondition(const ILevelConditionData& data) const {
  return GetNumCurrent(data) >= GetNumRequired(data);
}

// The integer overload takes the required number first; swapping the two would turn the quotient
// upside down. For example, 4 required and 1 current give 0.25.
float LevelCondition::GetRate(const ILevelConditionData& data) const {
  return GetRate(GetNumRequired(data), GetNumCurrent(data));
}

// Using 1 of 1, where the base has 0 of 0, makes this kind report full progress as well as pass.
std::int32_t LvCondition_Empty::GetNumRequired(const ILevelConditionData&) const { return 1; }
std::int32_t LvCondition_Empty::GetNumCurrent(const ILevelConditionData&) const { return 1; }

std::int32_t LvCondition_SystemOpen::GetNumRequired(const ILevelConditionData&) const { return 1; }
std::int32_t LvCondition_SystemOpen::GetNumCurrent(const ILevelConditionData& data) const {
  return OneWhen(data.IsGameSystemOpened(System));
}

// The threshold comes from the condition record and the current number from the player; the rank
// kinds below follow the same split.
std::int32_t LvCondition_CharacterLevel::GetNumRequired(const ILevelConditionData&) const { return Level; }
std::int32_t LvCondition_CharacterLevel::GetNumCurrent(const ILevelConditionData& data) const {
  return data.CharacterLevel();
}

std::int32_t LvCondition_RankValue::GetNumRequired(const ILevelConditionData&) const { return Rank; }
std::int32_t LvCondition_RankValue::GetNumCurrent(const ILevelConditionData& data) const { return data.BattleRank(); }

// Compares the level from GetRankLevel(), not the raw battle rank used above. That call may throw,
// and nothing is caught here.
std::int32_t LvCondition_RankLevel::GetNumRequired(const ILevelConditionData&) const { return Level; }
std::int32_t LvCondition_RankLevel::GetNumCurrent(const ILevelConditionData& data) const {
  return data.GetRankLevel();
}

// The statistics kinds: Times against one counter each.
#define DUDOD_STATS_CONDITION(Kind, Counter)                                                         \
  std::int32_t Kind::GetNumRequired(const ILevelConditionData&) const { return Times; }              \
  std::int32_t Kind::GetNumCurrent(const ILevelConditionData& data) const { return data.Stats().Counter; }
// Each line expands to both overrides of one kind. The second argument is pasted in as a member
// name of the Stats() result, so a misspelt counter does not compile. A win condition with Times 7
// and a WinTimes of 6 gives 6 of 7.
DUDOD_STATS_CONDITION(LvCondition_TimesHotpotObtain, HotpotObtainTimes)
DUDOD_STATS_CONDITION(LvCondition_TimesHotpotGrab, HotpotGrabTimes)
DUDOD_STATS_CONDITION(LvCondition_TimesHotpotCook, HotpotCookTimes)
DUDOD_STATS_CONDITION(LvCondition_TimesBigHotpotObtain, BigHotpotObtainTimes)
DUDOD_STATS_CONDITION(LvCondition_TimesBigHotpotGrab, BigHotpotGrabTimes)
DUDOD_STATS_CONDITION(LvCondition_TimesBattle, BattleTimes)
DUDOD_STATS_CONDITION(LvCondition_TimesBattleWin, WinTimes)
DUDOD_STATS_CONDITION(LvCondition_TimesBattleWinStar3, WinStar3Times)
#undef DUDOD_STATS_CONDITION

std::int32_t LvCondition_PetObtain::GetNumRequired(const ILevelConditionData&) const { return 1; }
// The key is tested first because dereferencing a null one is undefined; without a key the pet
// counts as not owned.
std::int32_t LvCondition_PetObtain::GetNumCurrent(const ILevelConditionData& data) const {
  return OneWhen(Pet.has_value() && data.GetPetItem(*Pet) != nullptr);
}

std::int32_t LvCondition_PetLevelReach::GetNumRequired(const ILevelConditionData&) const { return Level; }
// A missing key and a card not owned both read as level 0, so a required level of 1 or more fails,
// while 0 passes.
std::int32_t LvCondition_PetLevelReach::GetNumCurrent(const ILevelConditionData& data) const {
  const auto card = Pet.has_value() ? data.GetPetItem(*Pet) : nullptr;
  return card ? card->Level : 0;
}

std::int32_t LvCondition_PetsObtain::GetNumRequired(const ILevelConditionData&) const { return Times; }
std::int32_t LvCondition_PetsObtain::GetNumCurrent(const ILevelConditionData& data) const {
  const auto& pets = data.Pets();
  // A save holds far fewer than 2^31 cards; the count saturates all the same.
  const auto n = std::count_if(pets.begin(), pets.end(), [](const auto& card) { return card != nullptr; });
  // The minimum is taken in the wide type before the cast; narrowing first would lose the value
  // that is to be limited.
  return static_cast<std::int32_t>(std::min<std::ptrdiff_t>(n, INT32_MAX));
}

std::int32_t LvCondition_PetsRareObtain::GetNumRequired(const ILevelConditionData&) const { return Times; }
std::int32_t LvCondition_PetsRareObtain::GetNumCurrent(const ILevelConditionData& data) const {
  return CountCardsOfRarity(data, RareValue::Rare);
}

std::int32_t LvCondition_PetsEpicObtain::GetNumRequired(const ILevelConditionData&) const { return Times; }
std::int32_t LvCondition_PetsEpicObtain::GetNumCurrent(const ILevelConditionData& data) const {
  return CountCardsOfRarity(data, RareValue::Epic);
}

std::int32_t LvCondition_PetsLegendObtain::GetNumRequired(const ILevelConditionData&) const { return Times; }
std::int32_t LvCondition_PetsLegendObtain::GetNumCurrent(const ILevelConditionData& data) const {
  return CountCardsOfRarity(data, RareValue::Legend);
}

// Times holds the card level to reach here, not a number of cards: it is compared with the highest
// level found below.
std::int32_t LvCondition_PetsMaxLevel::GetNumRequired(const ILevelConditionData&) const { return Times; }
std::int32_t LvCondition_PetsMaxLevel::GetNumCurrent(const ILevelConditionData& data) const {
  std::int32_t best = 0;
  bool any = false;
  for (const auto& card : data.Pets()) {
    if (!card) continue;
    // The first card's level is taken as it is, not compared with the starting 0. A single card of
    // level -4 therefore gives -4, and 0 is the result when there are no cards at all.
    best = any ? std::max(best, card->Level) : card->Level;
    any = true;
  }
  return best;
}

// Every listing counts, duplicates and null entries included, so a list of five entries requires
// 5. An empty list requires 0 and passes.
std::int32_t LvCondition_PetsEquip::GetNumRequired(const ILevelConditionData&) const {
  return static_cast<std::int32_t>(std::min<std::size_t>(Pets.size(), INT32_MAX));
}
// Counts listings, not distinct cards: a key listed twice adds 2 when its card is equipped. A null
// entry adds nothing.
std::int32_t LvCondition_PetsEquip::GetNumCurrent(const ILevelConditionData& data) const {
  std::int32_t n = 0;
  for (const auto& key : Pets)
    if (key.has_value() && data.IsPetEquiped(*key)) ++n;
  return n;
}

}  // namespace Vavovi::Model
