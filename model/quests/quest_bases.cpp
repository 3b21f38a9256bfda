/*
 * Registers the base types and gives the conditions and reward strategies neutral defaults, so a
 * concrete kind overrides only what it changes. Left alone, a condition adds no progress and has
 * an empty description, and a server condition reports itself as not completed.
 */
#include "model/quests/quest_bases.h"

#include "framework/foundation/function_context.h"
#include "model/core/reward_info.h"

namespace Vavovi::QuestModel {

// RewardStrategyInfo alone uses the concrete macro; the other six are bases, to which derived
// kinds link through StaticType.
VESSA_DEFINE_ABSTRACT_TYPE(ClientQuestCondition, "Vavovi.QuestModel.ClientQuestCondition", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(ServerQuestCondition, "Vavovi.QuestModel.ServerQuestCondition", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(QuestCompletion, "Vavovi.QuestModel.QuestCompletion", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(QuestIcon, "Vavovi.QuestModel.QuestIcon", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(RewardStrategy, "Vavovi.QuestModel.RewardStrategy", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(SiteChestRewardHandler, "Vavovi.QuestModel.SiteChestRewardHandler", nullptr)
VESSA_DEFINE_TYPE(RewardStrategyInfo, "Vavovi.QuestModel.RewardStrategyInfo", nullptr)

std::int32_t ClientQuestCondition::CheckCondition(const Vessa::FunctionContext&) const { return 0; }
std::string ClientQuestCondition::GetText(std::int32_t) const { return {}; }

std::int32_t ServerQuestCondition::CheckCondition(Model::GameDataCache*, const Vessa::FunctionContext&) const {
  return 0;
}
bool ServerQuestCondition::CheckIsComplated(Model::GameDataCache*) const { return false; }
std::string ServerQuestCondition::GetText(std::int32_t) const { return {}; }

std::shared_ptr<Model::RewardInfo> RewardStrategy::RewardCalculate(Model::GameDataCache*, float) const {
  return nullptr;
}

}  // namespace Vavovi::QuestModel
