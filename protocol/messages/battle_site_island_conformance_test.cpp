// The site and resource island messages (areas "site" and "island"), checked with the rest of
// their family by battle_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/island_messages.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

AreaMessages SiteAndIslandMessages() {
  using Messages = std::tuple<
    SiteStatusNotify, SiteItemNotify, QuestStatusNotify, QuestProgressNotify, UpdateQuestIsNew,
    UpdateShipPosition, ModifyQuestProgress, ModifyQuestProgressItem, ClaimQuestReward, ClaimQuestRewardResult,
    BuyTimeLimitedQuest, BuySiteShopItem, BuySiteShopItemResult, ResourceIslandNotify, UpdateResourceIsland,
    StartResIslandBattle, StartResIslandBattleResult, FinishResIslandBattle, FinishResIslandBattleResult,
    CancelResIslandBattle, CancelResIslandBattleResult, ClaimResIsland, ClaimResIslandResult,
    SoloAdventureNotify, StartSoloAdventure, StartSoloAdventureResult, FinishSoloAdventure,
    FinishSoloAdventureResult>;
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
