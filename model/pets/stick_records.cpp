#include "model/pets/stick_records.h"

#include <cmath>
#include <cstdint>
#include "model/pets/level_curve.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(StickInfo, "Vavovi.Model.StickInfo", nullptr)
VESSA_DEFINE_TYPE(PlayerStickItem, "Vavovi.Model.PlayerStickItem", nullptr)


std::int32_t StickInfo::GetScoreReduce(std::int32_t index, float scoreRate) const {
  const std::shared_ptr<ValueLevelUpInfo> curve = GetReduceScoreObject();
  const float value = curve ? curve->GetValue(index) : 1.0f;
  const float product = value * scoreRate * 1000.0f;
  // nearbyint in the default rounding mode takes a tie to the even number.
  const float rounded = std::nearbyint(product);
  if (std::isnan(rounded)) return 0;
  if (rounded >= 2147483648.0f) return INT32_MAX;
  if (rounded < -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace Vavovi::Model
