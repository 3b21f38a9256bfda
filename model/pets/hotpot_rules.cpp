/*
 * Keeps hotpot kinds in shared static caches and picks kinds and reward pools from them.
 * CreateHotpotCaches() empties and refills the caches in place, so references to them stay good
 * across a rebuild while their entries change. It has to run before the picks that use the shared
 * caches, which find nothing in an empty one. The weighted picks all end in PickHotpotKey(), which
 * walks a cache in its stored order.
 */
#include "model/pets/hotpot_rules.h"

#include <algorithm>

#include "framework/data/data_storage.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {

void HotpotCache::Clear() {
  _cache.clear();
  _allWeight = 0;
}

void HotpotCache::Add(const std::string& key, const std::shared_ptr<HotpotInfo>& info) {
  // A linear search over a vector keeps insertion order, which both the weighted walk and the
  // first match in GetHotpotInfo() depend on.
  const auto found = std::find_if(_cache.begin(), _cache.end(), [&](const auto& e) { return e.first == key; });
  if (found != _cache.end())
    found->second = info;
  else
    _cache.emplace_back(key, info);
  _allWeight += info->RandomWeight;
}

HotpotCache& HotpotCaches::All() {
  static HotpotCache cache;
  return cache;
}

HotpotCache& HotpotCaches::Available() {
  static HotpotCache cache;
  return cache;
}

HotpotCache* HotpotCaches::ByRarity(RareValue rare) {
  // The enumerator's value is the index, so Normal to Legend must stay within 0 to 3.
  static HotpotCache caches[4];
  switch (rare) {
    case RareValue::Normal:
    case RareValue::Rare:
    case RareValue::Epic:
    case RareValue::Legend: return &caches[static_cast<int>(rare)];
  }
  return nullptr;
}

void CreateHotpotCaches() {
  HotpotCaches::All().Clear();
  HotpotCaches::Available().Clear();
  // The result needs no null check here, because these four values each have a cache.
  for (const RareValue rare : {RareValue::Normal, RareValue::Rare, RareValue::Epic, RareValue::Legend})
    HotpotCaches::ByRarity(rare)->Clear();
  for (const auto& info : Vessa::DataStorage::GetObjects<HotpotInfo>()) {
    if (!info) continue;
    const Vessa::NullableString dataId = Vessa::DataStorage::GetDataId(Vessa::Boxed(info));
    if (!dataId) continue;  // only records loaded as rows have a data id to name them by
    HotpotCaches::All().Add(*dataId, info);
    // A kind of weight 0 still enters the full cache and its rarity's cache, so GetHotpotInfo()
    // can find it.
    if (info->RandomWeight > 0) HotpotCaches::Available().Add(*dataId, info);
    if (HotpotCache* byRarity = HotpotCaches::ByRarity(info->Rare)) byRarity->Add(*dataId, info);
  }
}

Vessa::NullableString PickHotpotKey(const HotpotCache& cache, float r) {
  for (const auto& [key, info] : cache.Cache()) {
    // With weights 2, 0, 3 and r = 2.5, the first kind leaves 0.5, the second takes nothing off,
    // and the third is picked as 0.5 < 3. The strict comparison keeps a weight of 0 from being
    // picked even at r = 0.
    if (r < info->RandomWeight) return key;
    r -= info->RandomWeight;
  }
  return std::nullopt;
}

Vessa::NullableString GetRandomHotpotKey(IModelRandom& rnd, const HotpotCache& cache) {
  return PickHotpotKey(cache, rnd.NextFloat() * cache.AllWeight());
}

Vessa::NullableString GetRandomHotpotKey(IModelRandom& rnd, RareValue rare) {
  const HotpotCache* cache = HotpotCaches::ByRarity(rare);
  return GetRandomHotpotKey(rnd, cache ? *cache : HotpotCaches::All());
}

Vessa::NullableString GetRandomHotpotKeyNoWeight(IModelRandom& rnd) {
  const auto& cache = HotpotCaches::Available().Cache();
  if (cache.empty()) return std::nullopt;
  // The empty cache has left above, so the bound passed to NextBelow() is at least 1.
  return cache[static_cast<std::size_t>(NextBelow(rnd, static_cast<std::int32_t>(cache.size())))].first;
}

std::shared_ptr<HotpotInfo> GetHotpotInfo(HotpotTypes type, RareValue rare) {
  const HotpotCache* cache = HotpotCaches::ByRarity(rare);
  if (!cache) return nullptr;
  for (const auto& [key, info] : cache->Cache())
    if (info->Type == type) return info;
  return nullptr;
}

namespace {

std::shared_ptr<RewardPoolEx> PoolAt(const std::vector<Vessa::NullableString>& keys, std::int32_t index) {
  if (keys.empty()) return nullptr;
  const std::int64_t last = static_cast<std::int64_t>(keys.size()) - 1;
  // Clamping in signed 64 bits comes before the cast, so a negative index becomes 0 and not a huge
  // size: with three keys, -1 reads the first and 7 the last.
  const auto i = static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last));
  return ModelData::GetObject<RewardPoolEx>(keys[i]);
}

}  // namespace

std::shared_ptr<RewardPoolEx> GetRewardPoolA(const HotpotInfo& info, std::int32_t index) {
  return PoolAt(info.PooledRewardsA, index);
}
std::shared_ptr<RewardPoolEx> GetRewardPoolB(const HotpotInfo& info, std::int32_t index) {
  return PoolAt(info.PooledRewardsB, index);
}
std::shared_ptr<RewardPoolEx> GetRewardPoolC(const HotpotInfo& info, std::int32_t index) {
  return PoolAt(info.PooledRewardsC, index);
}
std::shared_ptr<RewardPoolEx> GetRewardPoolD(const HotpotInfo& info, std::int32_t index) {
  return PoolAt(info.PooledRewardsD, index);
}

}  // namespace Vavovi::Model
