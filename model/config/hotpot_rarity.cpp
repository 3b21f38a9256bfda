#include "model/config/hotpot_rarity.h"

#include "framework/foundation/numeric.h"
#include "model/config/game_config.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {

bool HotpotRareExist(const HotpotRareConfig& config) {
  return config.HotpotRate_N > 0 || config.HotpotRate_R > 0 || config.HotpotRate_SR > 0 || config.HotpotRate_SSR > 0;
}

RareValue PickHotpotRareValue(const HotpotRareConfig& config, float r) {
  if (r < config.HotpotRate_N) return RareValue::Normal;
  r -= config.HotpotRate_N;
  if (r < config.HotpotRate_R) return RareValue::Rare;
  r -= config.HotpotRate_R;
  if (r < config.HotpotRate_SR) return RareValue::Epic;
  return RareValue::Legend;
}

RareValue GetRandomRareValue(const HotpotRareConfig& config, Vessa::Helpers::SeededRandom& random) {
  const float sum = config.HotpotRate_N + config.HotpotRate_R + config.HotpotRate_SR + config.HotpotRate_SSR;
  return PickHotpotRareValue(config, random.NextFloat() * sum);
}

std::shared_ptr<HotpotSlotItem> MakeHotpotSlot(const Vessa::NullableString& key) {
  if (!key) return nullptr;
  const auto info = ModelData::GetObject<HotpotInfo>(key);
  if (!info) return nullptr;
  const auto config = DudodGameConfig::Default();
  const auto seconds = static_cast<float>(info->CookingDuration);
  auto slot = std::make_shared<HotpotSlotItem>();
  slot->State = HotpotSlotStates::HasHotpot;
  slot->Hotpot = key;
  slot->Duration = Vessa::TruncateToInt32(config ? config->GetTimeSpan(seconds) : seconds);
  return slot;
}

}  // namespace Vavovi::Model
