/*
 * Supplies the type definitions of the three reward records under their wire names, and looks up
 * an activity's new-card setting by key.
 */
#include "model/config/activity_rewards.h"

#include "model/core/model_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(ActivityRewardConfig, "Vavovi.Model.ActivityRewardConfig", nullptr)
VESSA_DEFINE_TYPE(ExperienceRewardItem, "Vavovi.Model.ExperienceRewardItem", nullptr)
VESSA_DEFINE_TYPE(LobsterRewardConfig, "Vavovi.Model.LobsterRewardConfig", nullptr)

std::shared_ptr<NewCardRateConfig> ActivityRewardConfig::GetNewCardConfigObject() const {
  // Looked up on every call; nothing is kept here.
  return ModelData::GetObject<NewCardRateConfig>(NewCardConfig);
}

}  // namespace Vavovi::Model
