/*
 * Answers small questions about rarities, hotpots, chests, names and quests without keeping state
 * of its own. The hotpot filters share one helper that drops null items and keeps the order. The
 * preparing and cooking lists start from the live list, while the rarity lists look up each
 * hotpot's configuration and ignore time, so a caller who needs both chains them. The switches end
 * in a fallback for values they do not name.
 */
#include "model/cache/model_helpers.h"

#include <algorithm>
#include <limits>

#include "model/cache/game_data_cache.h"
#include "model/pets/hotpot_info.h"

namespace Vavovi::Model {

namespace {

// Copies the pointers, so the result shares its items with the input list. The null test comes
// before `keep`, which lets the predicates take a plain reference.
template <class Keep>
HotpotBattleItems Filter(const HotpotBattleItems& items, Keep keep) {
  HotpotBattleItems out;
  for (const auto& item : items)
    if (item && keep(*item)) out.push_back(item);
  return out;
}

// An item whose configuration is not found is dropped before its rarity is read, so `keep` sees
// only rarities that came from a configuration.
template <class Keep>
HotpotBattleItems OfRarity(const HotpotBattleItems& items, Keep keep) {
  return Filter(items, [&](const HotpotBattleItem& item) {
    const auto info = item.GetHotpotObject();
    return info && keep(info->Rare);
  });
}

}  // namespace

bool VavoviModelExtensions::IsEpicOrLegend(RareValue value) {
  return value == RareValue::Epic || value == RareValue::Legend;
}

std::int32_t VavoviModelExtensions::GetStar(const LevelBasicInfo* levelInfo, std::int32_t score) {
  return levelInfo ? levelInfo->GetStars(score) : 0;
}

HotpotBattleItems VavoviModelExtensions::AllHotpots(const HotpotBattleItems& items, Vessa::DateTime now) {
  return Filter(items, [now](const HotpotBattleItem& item) {
    // The flag is tested first, so an old FinishTime does not matter while HasFinishTime is false.
    // The comparison is strict: an item that finishes exactly at `now` is already out.
    return !Vessa::IsNullOrEmpty(item.Hotpot) && (!item.HasFinishTime || item.FinishTime > now);
  });
}

HotpotBattleItems VavoviModelExtensions::PreparingHotpots(const HotpotBattleItems& items, Vessa::DateTime now) {
  // Starting from the live list keeps expired and keyless items out. Together with CookingHotpots
  // this splits that list in two without overlap.
  return Filter(AllHotpots(items, now), [](const HotpotBattleItem& item) { return !item.IsCookingHotpot; });
}

HotpotBattleItems VavoviModelExtensions::CookingHotpots(const HotpotBattleItems& items, Vessa::DateTime now) {
  return Filter(AllHotpots(items, now), [](const HotpotBattleItem& item) { return item.IsCookingHotpot; });
}

HotpotBattleItems VavoviModelExtensions::LowLevel(const HotpotBattleItems& items) {
  return OfRarity(items, [](RareValue rare) { return rare == RareValue::Normal; });
}

HotpotBattleItems VavoviModelExtensions::MidLevel(const HotpotBattleItems& items) {
  return OfRarity(items, [](RareValue rare) { return rare == RareValue::Rare; });
}

HotpotBattleItems VavoviModelExtensions::HighLevel(const HotpotBattleItems& items) {
  return OfRarity(items, IsEpicOrLegend);
}

float VavoviModelExtensions::GetRateValueSafe(float rate) { return Storage::GameDataCache::GetRateValueSafe(rate); }

ChestQuality RareHelper::GetQuality(RareValue rare) {
  switch (rare) {
    case RareValue::Normal: return ChestQuality::Quality2;
    case RareValue::Rare: return ChestQuality::Quality3;
    case RareValue::Epic: return ChestQuality::Quality4;
    case RareValue::Legend: return ChestQuality::Quality5;
  }
  // Reached only by a number outside the four rarities, for example one cast from an integer.
  return ChestQuality::Quality3;
}

CurrencyUpdateIntents RareHelper::GetDiamondActionType(ChestQuality quality) {
  switch (quality) {
    case ChestQuality::Quality1: return CurrencyUpdateIntents::ShopOpenChestLevel1;
    case ChestQuality::Quality2: return CurrencyUpdateIntents::ShopOpenChestLevel2;
    case ChestQuality::Quality3: return CurrencyUpdateIntents::ShopOpenChestLevel3;
    case ChestQuality::Quality4: return CurrencyUpdateIntents::ShopOpenChestLevel4;
    case ChestQuality::Quality5: return CurrencyUpdateIntents::ShopOpenChestLevel5;
    case ChestQuality::Diamond: return CurrencyUpdateIntents::ShopOpenLimitedChest;
    default: return CurrencyUpdateIntents::ShopOpenChest;
  }
}

std::int32_t NameHelper::GetWideStringLength(const Vessa::NullableString& str) {
  // Texts are held as UTF-8 already: the byte count is the width.
  if (!str) return 0;
  // The size is capped before it is narrowed, so a huge text cannot turn into a negative width.
  return static_cast<std::int32_t>(std::min<std::size_t>(str->size(), std::numeric_limits<std::int32_t>::max()));
}

// Both ends are inclusive: with 4 to 6, a width of 6 passes and 3 fails. A null name has width 0
// and passes only if minLen is 0 or less.
bool NameHelper::IsTextWidthValid(const Vessa::NullableString& name, std::int32_t minLen, std::int32_t maxLen) {
  const std::int32_t length = GetWideStringLength(name);
  return minLen <= length && length <= maxLen;
}

bool ModeHelper::UnlockInAnyChest(CardUnlockMode unlockMode) {
  return unlockMode == CardUnlockMode::UnlockInCommonChest || unlockMode == CardUnlockMode::UnlockInSpecificChest;
}

// Just the order of the numbers counts for a comparison: WeeklyOffer at 71 goes ahead of
// DailyOffer at 70.
std::int32_t ModeHelper::GetQuestDisplayPriority(QuestModel::QuestTypes type) {
  using QuestModel::QuestTypes;
  switch (type) {
    case QuestTypes::MainQuest: return 100;
    case QuestTypes::DailyAdventure: return 95;
    case QuestTypes::WeeklyOffer: return 71;
    case QuestTypes::DailyOffer: return 70;
    case QuestTypes::RewardQuest: return 60;
    case QuestTypes::SideQuest: return 50;
    case QuestTypes::Shop: return 30;
    case QuestTypes::AchivementQuest: return 10;
    default: return 0;
  }
}

}  // namespace Vavovi::Model
