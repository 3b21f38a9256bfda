#include "client/app/ad_id.h"

#include "model/config/ad_placements.h"

namespace Vavovi {

bool AdId::ReadAdConfig(std::string_view id, Vessa::NullableString& code, Vessa::NullableString& name,
                        std::int32_t& amount) {
  Model::AdPlacement placement;
  const bool known = Model::AdId::TryGetPlacement(id, placement);
  code = placement.CodeId;
  name = placement.RewardName;
  amount = placement.Amount;
  return known;
}

}  // namespace Vavovi
