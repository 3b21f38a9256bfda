#pragma once
// What a grant may contain before it is drawn: the two shapes of reward
// pool, the new-card and rarity rates, and the base of the single reward
// entries that configuration records hold polymorphically. Wire and data
// files depend on the field order, the wire names and the enumerator values:
// never reorder, rename or renumber.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/chest_quality.h"
#include "model/core/hotpot_records.h"
#include "model/core/rare_value.h"

namespace Vavovi::Model {

// Which of the player's levels indexes a RewardPoolEx's entries.
enum class SegmentalBasis : std::int32_t { ByRankLevel = 0, ByCharacterLevel = 1 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::SegmentalBasis)

namespace Vavovi::Model {

class GameDataCache;
struct RewardInfo;

// One rarity's cards in a pool entry.
struct RewardPoolCard final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  float Percentage = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &RewardPoolCard::Rare), Field("Min", &RewardPoolCard::Min),
                            Field("Max", &RewardPoolCard::Max), Field("Percentage", &RewardPoolCard::Percentage)};
  }
};

// One rarity's level range in a pool entry.
struct RewardPoolLevel final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::int32_t Min = 0;
  std::int32_t Max = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &RewardPoolLevel::Rare), Field("Min", &RewardPoolLevel::Min),
                            Field("Max", &RewardPoolLevel::Max)};
  }
};

// One entry of a RewardPool. Diamonds come before rings here (RewardPoolExItem
// has them the other way round).
struct RewardPoolItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float PoolRate = 0;
  std::int32_t GoldMin = 0;
  std::int32_t GoldMax = 0;
  std::int32_t DiamondMin = 0;
  std::int32_t DiamondMax = 0;
  std::int32_t RingMin = 0;
  std::int32_t RingMax = 0;
  std::int32_t VitalityMin = 0;
  std::int32_t VitalityMax = 0;
  std::int32_t MagicItemMin = 0;
  std::int32_t MagicItemMax = 0;
  std::int32_t HotpotMin = 0;
  std::int32_t HotpotMax = 0;
  std::shared_ptr<HotpotRareConfig> HotpotRare;
  std::vector<std::shared_ptr<RewardPoolCard>> Cards;
  std::vector<std::shared_ptr<RewardPoolLevel>> Levels;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PoolRate", &RewardPoolItem::PoolRate),
                            Field("GoldMin", &RewardPoolItem::GoldMin),
                            Field("GoldMax", &RewardPoolItem::GoldMax),
                            Field("DiamondMin", &RewardPoolItem::DiamondMin),
                            Field("DiamondMax", &RewardPoolItem::DiamondMax),
                            Field("RingMin", &RewardPoolItem::RingMin),
                            Field("RingMax", &RewardPoolItem::RingMax),
                            Field("VitalityMin", &RewardPoolItem::VitalityMin),
                            Field("VitalityMax", &RewardPoolItem::VitalityMax),
                            Field("MagicItemMin", &RewardPoolItem::MagicItemMin),
                            Field("MagicItemMax", &RewardPoolItem::MagicItemMax),
                            Field("HotpotMin", &RewardPoolItem::HotpotMin),
                            Field("HotpotMax", &RewardPoolItem::HotpotMax),
                            Field("HotpotRare", &RewardPoolItem::HotpotRare),
                            Field("Cards", &RewardPoolItem::Cards),
                            Field("Levels", &RewardPoolItem::Levels)};
  }
};

// A pool of entries (configuration, found by key).
struct RewardPool final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<RewardPoolItem>> PoolItems;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("PoolItems", &RewardPool::PoolItems)}; }

  // The least <X>Min over the entries, and the greatest of the larger of
  // <X>Min and <X>Max (a maximum left below its minimum counts as the
  // minimum). An empty pool has neither: an invalid-operation error; a null
  // entry is skipped.
  std::int32_t GetGoldMin() const;
  std::int32_t GetGoldMax() const;
  std::int32_t GetDiamondMin() const;
  std::int32_t GetDiamondMax() const;
  std::int32_t GetRingMin() const;
  std::int32_t GetRingMax() const;
  std::int32_t GetVitalityMin() const;
  std::int32_t GetVitalityMax() const;
  std::int32_t GetHotpotMin() const;
  std::int32_t GetHotpotMax() const;
};

// A pool record without fields; no record refers to it.
struct RewardPoolMagicItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// One level's entry of a RewardPoolEx. Rings come before diamonds here.
struct RewardPoolExItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t GoldMin = 0;
  std::int32_t GoldMax = 0;
  std::int32_t RingMin = 0;
  std::int32_t RingMax = 0;
  std::int32_t DiamondMin = 0;
  std::int32_t DiamondMax = 0;
  std::int32_t VitalityMin = 0;
  std::int32_t VitalityMax = 0;
  std::int32_t ExperienceMin = 0;
  std::int32_t ExperienceMax = 0;
  std::int32_t HotpotMin = 0;
  std::int32_t HotpotMax = 0;
  std::int32_t PetCardTypeMax = 0;
  std::int32_t PetCardCount = 0;
  std::int32_t PetCardMinR = 0;
  float PetCardPercentR = 0;
  std::int32_t PetCardMinSR = 0;
  float PetCardPercentSR = 0;
  std::int32_t PetCardMinSSR = 0;
  float PetCardPercentSSR = 0;
  std::int32_t PetCardMaxSSR = 0;
  RareValue StrengthenCardRare{};
  std::int32_t StrengthenLvMin = 0;
  std::int32_t StrengthenLvMax = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("GoldMin", &RewardPoolExItem::GoldMin),
                            Field("GoldMax", &RewardPoolExItem::GoldMax),
                            Field("RingMin", &RewardPoolExItem::RingMin),
                            Field("RingMax", &RewardPoolExItem::RingMax),
                            Field("DiamondMin", &RewardPoolExItem::DiamondMin),
                            Field("DiamondMax", &RewardPoolExItem::DiamondMax),
                            Field("VitalityMin", &RewardPoolExItem::VitalityMin),
                            Field("VitalityMax", &RewardPoolExItem::VitalityMax),
                            Field("ExperienceMin", &RewardPoolExItem::ExperienceMin),
                            Field("ExperienceMax", &RewardPoolExItem::ExperienceMax),
                            Field("HotpotMin", &RewardPoolExItem::HotpotMin),
                            Field("HotpotMax", &RewardPoolExItem::HotpotMax),
                            Field("PetCardTypeMax", &RewardPoolExItem::PetCardTypeMax),
                            Field("PetCardCount", &RewardPoolExItem::PetCardCount),
                            Field("PetCardMinR", &RewardPoolExItem::PetCardMinR),
                            Field("PetCardPercentR", &RewardPoolExItem::PetCardPercentR),
                            Field("PetCardMinSR", &RewardPoolExItem::PetCardMinSR),
                            Field("PetCardPercentSR", &RewardPoolExItem::PetCardPercentSR),
                            Field("PetCardMinSSR", &RewardPoolExItem::PetCardMinSSR),
                            Field("PetCardPercentSSR", &RewardPoolExItem::PetCardPercentSSR),
                            Field("PetCardMaxSSR", &RewardPoolExItem::PetCardMaxSSR),
                            Field("StrengthenCardRare", &RewardPoolExItem::StrengthenCardRare),
                            Field("StrengthenLvMin", &RewardPoolExItem::StrengthenLvMin),
                            Field("StrengthenLvMax", &RewardPoolExItem::StrengthenLvMax)};
  }

  // The larger of <X>Min and <X>Max.
  std::int32_t GetGoldMax() const;
  std::int32_t GetRingMax() const;
  std::int32_t GetDiamondMax() const;
  std::int32_t GetVitalityMax() const;
  std::int32_t GetExperienceMax() const;
  std::int32_t GetHotpotMax() const;
};

// A new-card rate (configuration, found by key).
struct NewCardRateConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float Rate = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rate", &NewCardRateConfig::Rate)}; }

  // One shared rate of 0, made on first use. Not a data field.
  static const std::shared_ptr<NewCardRateConfig>& Zero();
};

// A pool segmented by the player's level: entry 0 for level 1, entry n for
// level n + 1 (configuration, found by key).
struct RewardPoolEx final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::vector<std::shared_ptr<RewardPoolExItem>> PoolItems;
  SegmentalBasis PoolSegmentBy{};
  Vessa::NullableString NewCardConfig;  // key of a NewCardRateConfig

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &RewardPoolEx::Rare), Field("PoolItems", &RewardPoolEx::PoolItems),
                            Field("PoolSegmentBy", &RewardPoolEx::PoolSegmentBy),
                            Field("NewCardConfig", &RewardPoolEx::NewCardConfig)};
  }

  // The entry for the level PoolSegmentBy names, at level - 1 clamped into
  // the list (below 1 the first, past the end the last); null for an empty
  // list or a basis without a meaning.
  std::shared_ptr<RewardPoolExItem> GetItem(std::int32_t characterLevel, std::int32_t rankLevel) const;

  std::shared_ptr<NewCardRateConfig> GetNewCardConfigObject() const;
};

// The rate of one rarity.
struct RareRate final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  float Rate = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &RareRate::Rare), Field("Rate", &RareRate::Rate)};
  }
};

// The base of the single reward entries (card, currency, hotpot, inventory
// item, rare card), which their own family registers. Not registered itself;
// a field typed RewardItem is written with the entry's type name in front.
struct RewardItem : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

  // No entry adds itself to a bundle: false, and the bundle is unchanged.
  virtual bool AddToRewardInfo(GameDataCache* cache, RewardInfo* info);
  // The displayable reward of the entry; none in the base.
  virtual Vessa::Boxed CreateViewObject();
  virtual ChestQuality GetChestQuality();

protected:
  RewardItem() = default;
};

}  // namespace Vavovi::Model
