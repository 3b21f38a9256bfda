#pragma once
// Level curves: a list of numbers read by index, optionally scaling a base
// curve, and a plain integer range. Wire and data files depend on the field
// order, the wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/pets/fwd.h"
#include "model/pets/model_random.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model {

struct ValueLevelUpInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ValueLevelQuality Quality{};
  std::vector<float> LevelUps;
  Vessa::NullableString BaseInfo;
  float BaseMultiplier = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Quality", &ValueLevelUpInfo::Quality),
                            Field("LevelUps", &ValueLevelUpInfo::LevelUps),
                            Field("BaseInfo", &ValueLevelUpInfo::BaseInfo),
                            Field("BaseMultiplier", &ValueLevelUpInfo::BaseMultiplier)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetBaseInfoObject() const {
    return ModelData::GetObject<Target>(BaseInfo);
  }
  // The value at `index`, in 32-bit float as the rules compute it. Each list
  // is read with the index clamped into it (below 0 the first entry, past
  // the end the last, an empty list 0). With a base curve (BaseInfo names a
  // ValueLevelUpInfo, looked up now) the value is BaseMultiplier x base[i]
  // when LevelUps is empty, else LevelUps[i] x BaseMultiplier x base[i],
  // multiplied in that order; the base's own base is not followed.
  float GetValue(std::int32_t index) const;
  // The value for a card of `rare`: its curves begin at the ArrayStartIndex
  // of the rarity's level-up table, so this reads index + that start (no
  // shift without a table).
  float GetValue(std::int32_t index, RareValue rare) const;
  // The number of entries: the base curve's when there is one (even when it
  // has none), else this curve's own.
  std::int32_t GetValueCount() const;
  // An entry of `values` at `index` clamped into the list; 0 for an empty one.
  static float ClampedEntry(const std::vector<float>& values, std::int32_t index);
};

struct ValueRangeInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Min = 0;
  std::int32_t Max = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Min", &ValueRangeInfo::Min), Field("Max", &ValueRangeInfo::Max)};
  }
  // A number from Min to Max - 1, one draw; Min without drawing when Max is
  // not above it.
  std::int32_t GetRandomValue(IModelRandom& random) const;
};

}  // namespace Vavovi::Model
