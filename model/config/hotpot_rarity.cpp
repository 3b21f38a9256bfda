/*
 * Turns the weights of a HotpotRareConfig into a random hotpot slot: a rarity is drawn first, then
 * a key within that rarity, and the key is looked up to fill the slot. Both draws come from the
 * same generator, so their order decides what a seeded run produces. A key that was not found
 * passes through as null and ends as a null slot.
 */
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
  // HotpotRate_SSR is never compared: Legend takes whatever is left, including a draw that
  // rounding has pushed up to the full sum.
  return RareValue::Legend;
}

RareValue GetRandomRareValue(const HotpotRareConfig& config, IModelRandom& random) {
  const float sum = config.HotpotRate_N + config.HotpotRate_R + config.HotpotRate_SR + config.HotpotRate_SSR;
  return PickHotpotRareValue(config, random.NextFloat() * sum);
}

Vessa::NullableString GetRandomHotpotKey(IModelRandom& rnd, const HotpotRareConfig* hotpotConfig) {
  // The weights must be tested first. With all four at 0 the sum is 0, every draw becomes 0, and
  // the pick would end at Legend each time.
  if (hotpotConfig && HotpotRareExist(*hotpotConfig))
    return GetRandomHotpotKey(rnd, GetRandomRareValue(*hotpotConfig, rnd));
  return GetRandomHotpotKey(rnd, HotpotCaches::Available());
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

std::shared_ptr<HotpotSlotItem> CreateRandomHotpotSlot(IModelRandom& rnd, const HotpotRareConfig* hotpotConfig) {
  return MakeHotpotSlot(GetRandomHotpotKey(rnd, hotpotConfig));
}

std::shared_ptr<HotpotSlotItem> CreateRandomHotpotSlot(IModelRandom& rnd, RareValue rare) {
  return MakeHotpotSlot(GetRandomHotpotKey(rnd, rare));
}

}  // namespace Vavovi::Model
