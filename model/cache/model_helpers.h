#pragma once
// Small stateless helpers of the shared model that sit beside the data
// cache: rarity and star tests, the filters over a battle opponent's hotpots
// (VavoviModelExtensions), the chest quality of a rarity and the currency
// intent of a chest quality (RareHelper), the width of a typed name
// (NameHelper), card unlock modes and quest display priorities (ModeHelper).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "model/battle/match_records.h"
#include "model/core/chest_quality.h"
#include "model/core/rare_value.h"
#include "model/pets/level_records.h"
#include "model/pets/pet_enums.h"
#include "model/quests/quest_enums.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::Model {

using HotpotBattleItems = std::vector<std::shared_ptr<HotpotBattleItem>>;

struct VavoviModelExtensions {
  static bool IsEpicOrLegend(RareValue value);
  // The level's stars for `score`; 0 for no level.
  static std::int32_t GetStar(const LevelBasicInfo* levelInfo, std::int32_t score);

  // The filters keep the input order; null items never pass.
  // Items with a hotpot that has no finish time or finishes after `now`.
  static HotpotBattleItems AllHotpots(const HotpotBattleItems& items, Vessa::DateTime now);
  // Of those, the hotpots waiting in hotpot slots.
  static HotpotBattleItems PreparingHotpots(const HotpotBattleItems& items, Vessa::DateTime now);
  // Of those, the hotpots cooking in cooking slots.
  static HotpotBattleItems CookingHotpots(const HotpotBattleItems& items, Vessa::DateTime now);
  // Items whose hotpot configuration exists and is Normal, Rare, or Epic or
  // Legend; a key that names no configuration is of no level.
  static HotpotBattleItems LowLevel(const HotpotBattleItems& items);
  static HotpotBattleItems MidLevel(const HotpotBattleItems& items);
  static HotpotBattleItems HighLevel(const HotpotBattleItems& items);

  // Clamped into 0..1; NaN stays NaN.
  static float GetRateValueSafe(float rate);
};

struct RareHelper {
  // Normal Quality2, Rare Quality3, Epic Quality4, Legend Quality5; else Quality3.
  static ChestQuality GetQuality(RareValue rare);
  // Quality1..5 give ShopOpenChestLevel1..5, Diamond ShopOpenLimitedChest,
  // everything else ShopOpenChest.
  static CurrencyUpdateIntents GetDiamondActionType(ChestQuality quality);
};

struct NameHelper {
  // The text's length in UTF-8 bytes, so a character outside ASCII counts 2
  // to 4; 0 for a null or empty text.
  static std::int32_t GetWideStringLength(const Vessa::NullableString& str);
  static bool IsTextWidthValid(const Vessa::NullableString& name, std::int32_t minLen, std::int32_t maxLen);
};

struct ModeHelper {
  static bool UnlockInAnyChest(CardUnlockMode unlockMode);
  // Higher wins: MainQuest 100, DailyAdventure 95, WeeklyOffer 71,
  // DailyOffer 70, RewardQuest 60, SideQuest 50, Shop 30, AchivementQuest 10,
  // anything else 0.
  static std::int32_t GetQuestDisplayPriority(QuestModel::QuestTypes type);
};

}  // namespace Vavovi::Model
