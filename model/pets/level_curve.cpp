/*
 * Computes level curve values from a curve's own list and, if its key resolves, a base curve's
 * list, and draws numbers from an integer range. Out-of-range indexes are clamped in each list, so
 * no read leaves a list.
 */
#include "model/pets/level_curve.h"

#include <algorithm>
#include <cstdint>

#include "model/pets/level_index.h"
#include "model/pets/pet_config_readers.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(ValueLevelUpInfo, "Vavovi.Model.ValueLevelUpInfo", nullptr)
VESSA_DEFINE_TYPE(ValueRangeInfo, "Vavovi.Model.ValueRangeInfo", nullptr)


float ValueLevelUpInfo::ClampedEntry(const std::vector<float>& values, std::int32_t index) {
  // Must come first: front() and back() on an empty vector are undefined.
  if (values.empty()) return 0.0f;
  if (index < 0) return values.front();
  if (static_cast<std::size_t>(index) >= values.size()) return values.back();
  return values[static_cast<std::size_t>(index)];
}

float ValueLevelUpInfo::GetValue(std::int32_t index) const {
  // The base is looked up at every read, like every link.
  const std::shared_ptr<ValueLevelUpInfo> base = GetBaseInfoObject();
  if (!base) return ClampedEntry(LevelUps, index);
  // Each list clamps the index by its own length. With LevelUps {2, 3}, BaseMultiplier 0.5 and
  // base {10, 20, 30}, index 2 gives 3 x 0.5 x 30 = 45.
  const float baseValue = ClampedEntry(base->LevelUps, index);
  if (LevelUps.empty()) return BaseMultiplier * baseValue;
  // Two float products in this order: the sum of a replay depends on it.
  const float scaled = ClampedEntry(LevelUps, index) * BaseMultiplier;
  return scaled * baseValue;
}

float ValueLevelUpInfo::GetValue(std::int32_t index, RareValue rare) const {
  return GetValue(LevelIndex::Add(index, PetConfigReaders::GetArrayStartIndex(rare)));
}

std::int32_t ValueRangeInfo::GetRandomValue(IModelRandom& random) const {
  // Min 3 and Max 5 give 3 or 4.
  return Min < Max ? random.Next(Min, Max) : Min;
}

std::int32_t ValueLevelUpInfo::GetValueCount() const {
  const std::shared_ptr<ValueLevelUpInfo> base = GetBaseInfoObject();
  const std::size_t count = base ? base->LevelUps.size() : LevelUps.size();
  return static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX));
}

}  // namespace Vavovi::Model
