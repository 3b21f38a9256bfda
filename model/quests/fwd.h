#pragma once
// Forward declarations of the quest model's types, for headers that only
// name them.
namespace Vessa {
class FunctionContext;
}

namespace Vavovi::Model {
class GameDataCache;
struct RewardInfo;
}  // namespace Vavovi::Model

namespace Vavovi::QuestModel {

struct ClientQuestCondition;
struct ServerQuestCondition;
struct QuestCompletion;
struct QuestIcon;
struct RewardStrategy;
struct SiteChestRewardHandler;
struct RewardStrategyInfo;

struct QuestInfo;
struct QuestConditionItem;
struct PlayerQuest;
struct PlayerQuestProgress;
struct PlayerClaimedQuest;

struct SiteInfo;
struct SiteShopItem;
struct PlayerSiteItem;
struct ShipPositionItem;
struct NpcInfo;

}  // namespace Vavovi::QuestModel
