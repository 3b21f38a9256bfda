#pragma once
// The global game configuration and the small tables the player
// configuration holds (one row per character level, one per opening of the
// challenge chest). Data files depend on the field order and the wire
// names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/numeric.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/linked_config_records.h"
#include "model/core/card_records.h"
#include "model/core/configuration_default.h"
#include "model/core/rare_value.h"
#include "model/core/reward_pool.h"
#include "model/core/shop_records.h"

namespace Vavovi::Model {

// The numbers of one character level: row L - 1 of
// PlayerConfig.CharacterLevelConfigs holds level L.
struct CharacterLevelConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t LevelUpExp = 0;
  std::int32_t LevelUpGold = 0;
  std::int32_t ProtectionCatHours = 0;
  std::int32_t VitalityMax = 0;
  std::int32_t GameStep = 0;
  std::int32_t StepShield = 0;
  std::int32_t GoldStorageMax = 0;
  std::int32_t GoldCatPerHour = 0;
  std::int32_t RingCatPerHour = 0;
  std::int32_t ExDefendPetHp = 0;
  std::int32_t MaxGrabbedHotpotCount = 0;
  std::int32_t CardCount = 0;
  std::int32_t CardDeckCount = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = CharacterLevelConfig;
    return Vessa::FieldList{Field("LevelUpExp", &T::LevelUpExp),
                            Field("LevelUpGold", &T::LevelUpGold),
                            Field("ProtectionCatHours", &T::ProtectionCatHours),
                            Field("VitalityMax", &T::VitalityMax),
                            Field("GameStep", &T::GameStep),
                            Field("StepShield", &T::StepShield),
                            Field("GoldStorageMax", &T::GoldStorageMax),
                            Field("GoldCatPerHour", &T::GoldCatPerHour),
                            Field("RingCatPerHour", &T::RingCatPerHour),
                            Field("ExDefendPetHp", &T::ExDefendPetHp),
                            Field("MaxGrabbedHotpotCount", &T::MaxGrabbedHotpotCount),
                            Field("CardCount", &T::CardCount),
                            Field("CardDeckCount", &T::CardDeckCount)};
  }
};

// One opening of the challenge chest: row i applies while the chest has
// been opened i times.
struct ChallengeCatConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t CharacterLevel = 0;
  std::int32_t Star = 0;
  std::int32_t DiamondMin = 0;
  std::int32_t DiamondMax = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ChallengeCatConfig;
    return Vessa::FieldList{Field("CharacterLevel", &T::CharacterLevel), Field("Star", &T::Star),
                            Field("DiamondMin", &T::DiamondMin), Field("DiamondMax", &T::DiamondMax)};
  }
};

// The global game configuration (singleton).
struct DudodGameConfig final : Vessa::RootObject, ConfigurationDefault<DudodGameConfig> {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString CoreRate;                // key of a ValueLevelUpInfo
  Vessa::NullableString OpenEquipPetSlotLevel;   // key of a ValueLevelUpInfo
  Vessa::NullableString OpenEquipPetSlotPrices;  // key of a ValueLevelUpInfo
  Vessa::NullableString HotpotSlotOpenLevels;    // key of a ValueLevelUpInfo
  Vessa::NullableString HotpotSlotOpenPrices;    // key of a ValueLevelUpInfo
  Vessa::NullableString CookingSlotOpenLevels;   // key of a ValueLevelUpInfo
  Vessa::NullableString CookingSlotOpenPrices;   // key of a ValueLevelUpInfo
  Vessa::NullableString CardLevelUpNormal;       // key of a CardLevelUpInfo
  Vessa::NullableString CardLevelUpRare;         // key of a CardLevelUpInfo
  Vessa::NullableString CardLevelUpEpic;         // key of a CardLevelUpInfo
  Vessa::NullableString CardLevelUpLegend;       // key of a CardLevelUpInfo
  std::int32_t MaxLegendCard = 0;
  std::vector<std::int32_t> GoldBuyingChestPrices;
  std::int32_t ChallengeChestStar = 0;
  std::int32_t TimerChestHours = 0;
  Vessa::NullableString ChallengeChestReward;  // key of a RewardPool
  Vessa::NullableString TimerChestReward;      // key of a RewardPool
  Vessa::NullableString GoldChestReward;       // key of a RewardPool
  Vessa::NullableString LevelChestReward;      // key of a RewardPool
  std::vector<Vessa::NullableString> RingChestRewards;  // keys of RewardPoolEx, by character level
  std::int32_t GoldClearLostHotpot = 0;
  float HotpotGoldRate = 0;
  std::vector<std::int32_t> HotpotLostRemainGold;  // by rarity, Normal first
  std::int32_t TVRefreshTimeSpan = 0;              // seconds
  std::int32_t TVRefreshLookBackTimeSpan = 0;
  std::int32_t TVItemMax = 0;
  Vessa::NullableString DefaultStick;    // key of a StickInfo
  Vessa::NullableString Lv0BranchStick;  // key of a StickInfo
  float DebugTimeScale = 0;
  bool DebugUnlimitedVitality = false;
  std::int32_t AchievementRefreshHours = 0;
  std::int32_t MagicItemCardNum = 0;
  std::int32_t MainLevelMax = 0;
  std::vector<std::shared_ptr<ShopCardStrengthenPrice>> MyCardStrengthen;
  bool EnableTutorial = false;

  // Never part of the record's data.
  static constexpr bool Option_CookingBattleMode = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = DudodGameConfig;
    return Vessa::FieldList{Field("CoreRate", &T::CoreRate),
                            Field("OpenEquipPetSlotLevel", &T::OpenEquipPetSlotLevel),
                            Field("OpenEquipPetSlotPrices", &T::OpenEquipPetSlotPrices),
                            Field("HotpotSlotOpenLevels", &T::HotpotSlotOpenLevels),
                            Field("HotpotSlotOpenPrices", &T::HotpotSlotOpenPrices),
                            Field("CookingSlotOpenLevels", &T::CookingSlotOpenLevels),
                            Field("CookingSlotOpenPrices", &T::CookingSlotOpenPrices),
                            Field("CardLevelUpNormal", &T::CardLevelUpNormal),
                            Field("CardLevelUpRare", &T::CardLevelUpRare),
                            Field("CardLevelUpEpic", &T::CardLevelUpEpic),
                            Field("CardLevelUpLegend", &T::CardLevelUpLegend),
                            Field("MaxLegendCard", &T::MaxLegendCard),
                            Field("GoldBuyingChestPrices", &T::GoldBuyingChestPrices),
                            Field("ChallengeChestStar", &T::ChallengeChestStar),
                            Field("TimerChestHours", &T::TimerChestHours),
                            Field("ChallengeChestReward", &T::ChallengeChestReward),
                            Field("TimerChestReward", &T::TimerChestReward),
                            Field("GoldChestReward", &T::GoldChestReward),
                            Field("LevelChestReward", &T::LevelChestReward),
                            Field("RingChestRewards", &T::RingChestRewards),
                            Field("GoldClearLostHotpot", &T::GoldClearLostHotpot),
                            Field("HotpotGoldRate", &T::HotpotGoldRate),
                            Field("HotpotLostRemainGold", &T::HotpotLostRemainGold),
                            Field("TVRefreshTimeSpan", &T::TVRefreshTimeSpan),
                            Field("TVRefreshLookBackTimeSpan", &T::TVRefreshLookBackTimeSpan),
                            Field("TVItemMax", &T::TVItemMax),
                            Field("DefaultStick", &T::DefaultStick),
                            Field("Lv0BranchStick", &T::Lv0BranchStick),
                            Field("DebugTimeScale", &T::DebugTimeScale),
                            Field("DebugUnlimitedVitality", &T::DebugUnlimitedVitality),
                            Field("AchievementRefreshHours", &T::AchievementRefreshHours),
                            Field("MagicItemCardNum", &T::MagicItemCardNum),
                            Field("MainLevelMax", &T::MainLevelMax),
                            Field("MyCardStrengthen", &T::MyCardStrengthen),
                            Field("EnableTutorial", &T::EnableTutorial)};
  }

  // ---- link getters ----
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetCoreRateObject() const { return ModelData::GetObject<Target>(CoreRate); }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetOpenEquipPetSlotLevelObject() const {
    return ModelData::GetObject<Target>(OpenEquipPetSlotLevel);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetOpenEquipPetSlotPricesObject() const {
    return ModelData::GetObject<Target>(OpenEquipPetSlotPrices);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetHotpotSlotOpenLevelsObject() const {
    return ModelData::GetObject<Target>(HotpotSlotOpenLevels);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetHotpotSlotOpenPricesObject() const {
    return ModelData::GetObject<Target>(HotpotSlotOpenPrices);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetCookingSlotOpenLevelsObject() const {
    return ModelData::GetObject<Target>(CookingSlotOpenLevels);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetCookingSlotOpenPricesObject() const {
    return ModelData::GetObject<Target>(CookingSlotOpenPrices);
  }
  std::shared_ptr<CardLevelUpInfo> GetCardLevelUpNormalObject() const;
  std::shared_ptr<CardLevelUpInfo> GetCardLevelUpRareObject() const;
  std::shared_ptr<CardLevelUpInfo> GetCardLevelUpEpicObject() const;
  std::shared_ptr<CardLevelUpInfo> GetCardLevelUpLegendObject() const;
  std::shared_ptr<RewardPool> GetChallengeChestRewardObject() const;
  std::shared_ptr<RewardPool> GetTimerChestRewardObject() const;
  std::shared_ptr<RewardPool> GetGoldChestRewardObject() const;
  std::shared_ptr<RewardPool> GetLevelChestRewardObject() const;
  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetDefaultStickObject() const {
    return ModelData::GetObject<Target>(DefaultStick);
  }
  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetLv0BranchStickObject() const {
    return ModelData::GetObject<Target>(Lv0BranchStick);
  }

  // ---- rules ----

  // The level-up table of a rarity; null for another value or a missing record.
  std::shared_ptr<CardLevelUpInfo> GetCardLevelUpInfo(RareValue rare) const;
  // That table's HotpotPeriodic, CardPeriodic, CardHotpotPoints; 0 (no
  // period, no points) when the rarity has no table.
  std::int32_t GetHotpotPeriodic(RareValue rare) const;
  std::int32_t GetCardPeriodic(RareValue rare) const;
  std::int32_t GetCardHotpotPoints(RareValue rare) const;

  // The first non-null strengthen row of the rarity, or null.
  std::shared_ptr<ShopCardStrengthenPrice> GetCardStrengthenPrices(RareValue rare) const;
  // The row's price at card level cardLv (entry cardLv - 1 clamped into the
  // list), 0 for an empty list or without a row. The price is in rings.
  std::int32_t GetStrengthenRing(RareValue rare, std::int32_t cardLv) const;
  // The row's cooldown in seconds, 0 without a row.
  std::int32_t GetStrengthenCD(RareValue rare) const;

  // Gold left of a lost hotpot: entry 0 to 3 by rarity, clamped into the
  // list (0 for an empty list); GoldClearLostHotpot for another value.
  std::int32_t GetHotpotLostRemainGold(RareValue rare) const;
  // The RewardPoolEx of the ring chest at a character level (entry
  // charLevel - 1 clamped into the list); null for an empty list or a key
  // the store does not hold.
  std::shared_ptr<RewardPoolEx> GetRingChestRewardPool(std::int32_t charLevel) const;

  // The factor every duration is divided by: DebugTimeScale when it is a
  // positive finite number; otherwise 1, logged as a warning, since a data
  // set that lacks the field reads 0 and a division by it has no meaning.
  float GetTimeScale() const;
  // seconds ÷ GetTimeScale(), unchanged at scale 1.
  float GetTimeSpan(float seconds) const;
  // The whole seconds (truncated) of span ÷ GetTimeScale(), unchanged at 1.
  Vessa::TimeSpan GetTimeSpan(Vessa::TimeSpan span) const;

  // The challenge chest of the chest list against ChallengeChestStar: it
  // opens at that many stars; its bar is stars ÷ ChallengeChestStar and its
  // count "x" and the whole part of that quotient when that is 2 or more.
  // A ChallengeChestStar of 0 or below (data that lacks it) opens at once,
  // shows a full bar and no count, logged as a warning: no division by it.
  bool CanOpenChallengeChest(std::int32_t stars) const;
  float GetChallengeChestProgress(std::int32_t stars) const;
  std::string GetChallengeChestCountText(std::int32_t stars) const;

  // The character level that opens pet slot openIndex: the curve's value,
  // truncated; 0 when the curve does not resolve.
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetOpenEquipPetSlotLevel(std::int32_t openIndex) const {
    const auto curve = GetOpenEquipPetSlotLevelObject<Curve>();
    return curve ? Vessa::TruncateToInt32(curve->GetValue(openIndex)) : 0;
  }
  // The gold for opening pet slots openIdx to openIdx + count - 1: the sum
  // of the curve's values in float, truncated; 0 without the curve or for a
  // count below 1.
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetOpenEquipPetSlotPrice(std::int32_t openIdx, std::int32_t count) const {
    const auto curve = GetOpenEquipPetSlotPricesObject<Curve>();
    if (!curve || count <= 0) return 0;
    float sum = 0;
    for (std::int64_t i = openIdx; i < static_cast<std::int64_t>(openIdx) + count; ++i)
      sum += curve->GetValue(static_cast<std::int32_t>(i));
    return Vessa::TruncateToInt32(sum);
  }
};

}  // namespace Vavovi::Model
