/*
 * Registers the runtime types of the activity configurations and defines the getters that are not
 * templates. The static readers of the solo adventure ask for the default configuration and return
 * a fallback when there is none. The object getters keep no result: they resolve the stored key on
 * each call.
 */
#include "model/config/activity_configs.h"

#include "model/config/default_or_warn.h"
#include "model/core/model_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(SoloAdventureConfig, "Vavovi.Model.SoloAdventureConfig", nullptr)
VESSA_DEFINE_TYPE(MistBusinessmanConfig, "Vavovi.Model.MistBusinessmanConfig", nullptr)
VESSA_DEFINE_TYPE(HomelandConfig, "Vavovi.Model.HomelandConfig", nullptr)
VESSA_DEFINE_TYPE(BlackIronActivityRewardConfig, "Vavovi.Model.BlackIronActivityRewardConfig", nullptr)
VESSA_DEFINE_TYPE(BlackIronConfig, "Vavovi.Model.BlackIronConfig", nullptr)

std::int32_t SoloAdventureConfig::GetDefaultMaxCount() {
  const auto config = DefaultOrWarn<SoloAdventureConfig>("the player has no solo-adventure slots.");
  // A missing configuration and one with MaxCount 0 both give 0 slots.
  return config ? config->MaxCount : 0;
}

std::int32_t SoloAdventureConfig::GetDefaultStepCount() {
  const auto config = DefaultOrWarn<SoloAdventureConfig>("a solo adventure has 10 steps.");
  // The fallback replaces a missing configuration only; a StepCount of 0 in an existing one is
  // returned as 0. The warning text above repeats the number 10, so change both together.
  return config ? config->StepCount : FallbackStepCount;
}

std::shared_ptr<NewCardRateConfig> MistBusinessmanConfig::GetNewCardConfigObject() const {
  return ModelData::GetObject<NewCardRateConfig>(NewCardConfig);
}

std::shared_ptr<InventoryItemInfo> HomelandConfig::GetLobsterSmallObject() const {
  return ModelData::GetObject<InventoryItemInfo>(LobsterSmall);
}
std::shared_ptr<InventoryItemInfo> HomelandConfig::GetLobsterBigObject() const {
  return ModelData::GetObject<InventoryItemInfo>(LobsterBig);
}

std::shared_ptr<InventoryItemInfo> BlackIronConfig::GetArmorElementObject() const {
  return ModelData::GetObject<InventoryItemInfo>(ArmorElement);
}
std::shared_ptr<InventoryItemInfo> BlackIronConfig::GetMedalObject() const {
  return ModelData::GetObject<InventoryItemInfo>(Medal);
}

}  // namespace Vavovi::Model
