/*
 * Answers questions about reward pools: the lowest and highest amount of each kind that a
 * RewardPool can give, the upper bound within one RewardPoolExItem, and the entry of a
 * RewardPoolEx that applies to a player's level. The RewardPool getters only pick member pointers;
 * PoolMin and PoolMax do the scanning and raise the error for a pool without entries. Ranges are
 * worked out anew on each call, so they follow the entries as they stand. The RewardItem bodies at
 * the end are what a derived entry gets when it overrides nothing.
 */
#include "model/core/reward_pool.h"

#include <algorithm>
#include <optional>
#include <string>

#include "framework/foundation/array_helper.h"
#include "framework/foundation/errors.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {
namespace {
// The numbers are written out rather than taken from the enum, so a change to an enumerator has to
// be repeated here.
constexpr Vessa::EnumValueName kSegmentalBasis[] = {{"ByRankLevel", 0}, {"ByCharacterLevel", 1}};
constexpr Vessa::EnumValueName kChestQuality[] = {{"Quality1", 0}, {"Quality2", 1}, {"Quality3", 2},
                                                  {"Quality4", 3}, {"Quality5", 4}, {"Ring", 5},
                                                  {"Gold", 6},     {"Vitality", 7}, {"Diamond", 8}};
}  // namespace
}  // namespace Vavovi::Model

// Used at global scope, hence the full names; the tables must already be declared above.
VESSA_DEFINE_ENUM(Vavovi::Model::SegmentalBasis, "Vavovi.Model.SegmentalBasis", Vavovi::Model::kSegmentalBasis)
VESSA_DEFINE_ENUM(Vavovi::Model::ChestQuality, "Vavovi.Model.ChestQuality", Vavovi::Model::kChestQuality)

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(RewardPoolCard, "Vavovi.Model.RewardPoolCard", nullptr)
VESSA_DEFINE_TYPE(RewardPoolLevel, "Vavovi.Model.RewardPoolLevel", nullptr)
VESSA_DEFINE_TYPE(RewardPoolItem, "Vavovi.Model.RewardPoolItem", nullptr)
VESSA_DEFINE_TYPE(RewardPool, "Vavovi.Model.RewardPool", nullptr)
VESSA_DEFINE_TYPE(RewardPoolMagicItem, "Vavovi.Model.RewardPoolMagicItem", nullptr)
VESSA_DEFINE_TYPE(RewardPoolExItem, "Vavovi.Model.RewardPoolExItem", nullptr)
VESSA_DEFINE_TYPE(NewCardRateConfig, "Vavovi.Model.NewCardRateConfig", nullptr)
VESSA_DEFINE_TYPE(RewardPoolEx, "Vavovi.Model.RewardPoolEx", nullptr)
VESSA_DEFINE_TYPE(RareRate, "Vavovi.Model.RareRate", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(RewardItem, "Vavovi.Model.RewardItem", nullptr)

namespace {

using Range = std::int32_t RewardPoolItem::*;

// A pool's range query over its entries. Null entries (data may hold them)
// count as absent; a pool without entries has no minimum or maximum.
std::int32_t PoolMin(const RewardPool& pool, Range min) {
  // Starts empty instead of at 0, so that minimums of 5 and 3 give 3 and not a 0 that no entry
  // holds.
  std::optional<std::int32_t> out;
  for (const auto& item : pool.PoolItems)
    if (item) out = out ? std::min(*out, (*item).*min) : (*item).*min;
  // Also reached when the list has entries but all of them are null.
  if (!out) throw Vessa::InvalidOperationException(std::string(Vessa::ErrorMessages::SequenceEmpty));
  return *out;
}

std::int32_t PoolMax(const RewardPool& pool, Range min, Range max) {
  std::optional<std::int32_t> out;
  for (const auto& item : pool.PoolItems) {
    if (!item) continue;
    // Lifting the maximum to the minimum keeps the result from falling below PoolMin: an entry
    // with minimum 10 and maximum 0 counts as 10.
    const std::int32_t v = std::max((*item).*min, (*item).*max);
    out = out ? std::max(*out, v) : v;
  }
  if (!out) throw Vessa::InvalidOperationException(std::string(Vessa::ErrorMessages::SequenceEmpty));
  return *out;
}

}  // namespace

std::int32_t RewardPool::GetGoldMin() const { return PoolMin(*this, &RewardPoolItem::GoldMin); }
std::int32_t RewardPool::GetGoldMax() const { return PoolMax(*this, &RewardPoolItem::GoldMin, &RewardPoolItem::GoldMax); }
std::int32_t RewardPool::GetDiamondMin() const { return PoolMin(*this, &RewardPoolItem::DiamondMin); }
std::int32_t RewardPool::GetDiamondMax() const {
  return PoolMax(*this, &RewardPoolItem::DiamondMin, &RewardPoolItem::DiamondMax);
}
std::int32_t RewardPool::GetRingMin() const { return PoolMin(*this, &RewardPoolItem::RingMin); }
std::int32_t RewardPool::GetRingMax() const { return PoolMax(*this, &RewardPoolItem::RingMin, &RewardPoolItem::RingMax); }
std::int32_t RewardPool::GetVitalityMin() const { return PoolMin(*this, &RewardPoolItem::VitalityMin); }
std::int32_t RewardPool::GetVitalityMax() const {
  return PoolMax(*this, &RewardPoolItem::VitalityMin, &RewardPoolItem::VitalityMax);
}
std::int32_t RewardPool::GetHotpotMin() const { return PoolMin(*this, &RewardPoolItem::HotpotMin); }
std::int32_t RewardPool::GetHotpotMax() const {
  return PoolMax(*this, &RewardPoolItem::HotpotMin, &RewardPoolItem::HotpotMax);
}

// These look at a single entry, so unlike the RewardPool getters they have no empty case to
// report; an entry left at its defaults gives 0.
std::int32_t RewardPoolExItem::GetGoldMax() const { return std::max(GoldMin, GoldMax); }
std::int32_t RewardPoolExItem::GetRingMax() const { return std::max(RingMin, RingMax); }
std::int32_t RewardPoolExItem::GetDiamondMax() const { return std::max(DiamondMin, DiamondMax); }
std::int32_t RewardPoolExItem::GetVitalityMax() const { return std::max(VitalityMin, VitalityMax); }
std::int32_t RewardPoolExItem::GetExperienceMax() const { return std::max(ExperienceMin, ExperienceMax); }
std::int32_t RewardPoolExItem::GetHotpotMax() const { return std::max(HotpotMin, HotpotMax); }

const std::shared_ptr<NewCardRateConfig>& NewCardRateConfig::Zero() {
  // Initialised once, even with several threads calling. All callers share this one object, so it
  // must be treated as read-only: a changed Rate would show up everywhere.
  static const std::shared_ptr<NewCardRateConfig> zero = std::make_shared<NewCardRateConfig>();
  return zero;
}

std::shared_ptr<RewardPoolExItem> RewardPoolEx::GetItem(std::int32_t characterLevel, std::int32_t rankLevel) const {
  std::int32_t level = 0;
  switch (PoolSegmentBy) {
    case SegmentalBasis::ByRankLevel: level = rankLevel; break;
    case SegmentalBasis::ByCharacterLevel: level = characterLevel; break;
    // Reached when PoolSegmentBy holds a number outside the enum, so neither level can be chosen.
    default: return nullptr;
  }
  // level - 1 wraps for the lowest level (the build defines signed wrap) and
  // then clamps to the last entry; the lowest level is far below 1 and must
  // take the first, so subtract in 64 bits.
  const std::int64_t index = static_cast<std::int64_t>(level) - 1;
  // Narrows the index to int without losing which side it fell on; the helper then brings it into
  // the list. With 3 entries, level 2 gives 1, level 10 gives min(9, 3) = 3 and so the last entry,
  // and level 0 or lower gives -1 and so the first.
  const int clamped = index < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(index, PoolItems.size()));
  return Vessa::Collections::ArrayHelper::GetListItemMinMax(PoolItems, clamped);
}

std::shared_ptr<NewCardRateConfig> RewardPoolEx::GetNewCardConfigObject() const {
  // Looked up by key on each call; the record keeps only the key.
  return ModelData::GetObject<NewCardRateConfig>(NewCardConfig);
}

bool RewardItem::AddToRewardInfo(GameDataCache*, RewardInfo*) { return false; }
Vessa::Boxed RewardItem::CreateViewObject() { return Vessa::Boxed(); }
// The enumerator with value 0, the same as a value-initialised ChestQuality.
ChestQuality RewardItem::GetChestQuality() { return ChestQuality::Quality1; }

}  // namespace Vavovi::Model
