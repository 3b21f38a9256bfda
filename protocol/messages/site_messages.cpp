/*
 * Defines the runtime types of the site and quest messages and builds the two tables that describe
 * them to the protocol. The rows tie a type to a number and a key; the routes say how a number
 * travels, as a push or as a request with an answer and a channel. The two tables meet only
 * through the numbers and the message names, so a change to one has to be carried to the other.
 */
#include "protocol/messages/site_messages.h"

#include <vector>

#include "model/core/reward_info.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/messages/derived_key_rows_io.h"
#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol {

// The full names given here matter beyond display: the derived keys in SiteMessageRows follow
// them, so renaming a type changes its key.
VESSA_DEFINE_TYPE(SiteStatusNotify, "Vavovi.Protocol.SiteStatusNotify", nullptr)
VESSA_DEFINE_TYPE(SiteItemNotify, "Vavovi.Protocol.SiteItemNotify", nullptr)
VESSA_DEFINE_TYPE(QuestStatusNotify, "Vavovi.Protocol.QuestStatusNotify", nullptr)
VESSA_DEFINE_TYPE(QuestProgressNotify, "Vavovi.Protocol.QuestProgressNotify", nullptr)
VESSA_DEFINE_TYPE(UpdateQuestIsNew, "Vavovi.Protocol.UpdateQuestIsNew", nullptr)
VESSA_DEFINE_TYPE(UpdateShipPosition, "Vavovi.Protocol.UpdateShipPosition", nullptr)
VESSA_DEFINE_TYPE(ModifyQuestProgress, "Vavovi.Protocol.ModifyQuestProgress", nullptr)
VESSA_DEFINE_TYPE(ModifyQuestProgressItem, "Vavovi.Protocol.ModifyQuestProgressItem", nullptr)
VESSA_DEFINE_TYPE(ClaimQuestReward, "Vavovi.Protocol.ClaimQuestReward", nullptr)
VESSA_DEFINE_TYPE(ClaimQuestRewardResult, "Vavovi.Protocol.ClaimQuestRewardResult", nullptr)
VESSA_DEFINE_TYPE(BuyTimeLimitedQuest, "Vavovi.Protocol.BuyTimeLimitedQuest", nullptr)
VESSA_DEFINE_TYPE(BuySiteShopItem, "Vavovi.Protocol.BuySiteShopItem", nullptr)
VESSA_DEFINE_TYPE(BuySiteShopItemResult, "Vavovi.Protocol.BuySiteShopItemResult", nullptr)

namespace Internal {

// The keys follow the full names (type_key.h), but for
// ModifyQuestProgressItem, whose key is fixed: other peers know it.
std::vector<ProtocolTypeRow> SiteMessageRows() {
  // The numbers run from 168 to 180 without a gap, and each must match the number used for the
  // same message in SiteMessageRoutes.
  return {
    DerivedKeyRow<SiteStatusNotify>(168),
    DerivedKeyRow<SiteItemNotify>(169),
    DerivedKeyRow<QuestStatusNotify>(170),
    DerivedKeyRow<QuestProgressNotify>(171),
    DerivedKeyRow<UpdateQuestIsNew>(172),
    DerivedKeyRow<UpdateShipPosition>(173),
    DerivedKeyRow<ModifyQuestProgress>(174),
    MessageRow<ModifyQuestProgressItem>(175, "4312f7da-fcca-4520-af6f-7b5dce75e687"),
    DerivedKeyRow<ClaimQuestReward>(176),
    DerivedKeyRow<ClaimQuestRewardResult>(177),
    DerivedKeyRow<BuyTimeLimitedQuest>(178),
    DerivedKeyRow<BuySiteShopItem>(179),
    DerivedKeyRow<BuySiteShopItemResult>(180),
  };
}

std::vector<MessageRoute> SiteMessageRoutes() {
  // Numbers 175, 177 and 180 have rows but no route of their own: 175 is an item nested in
  // ModifyQuestProgress, and the other two are named as the answers of 176 and 179.
  return {
    PushRoute(168, "SiteStatusNotify"),
    PushRoute(169, "SiteItemNotify"),
    PushRoute(170, "QuestStatusNotify"),
    PushRoute(171, "QuestProgressNotify"),
    // The three requests on channel 2 only record a change the client has
    // made already; nothing waits for their answers.
    RequestRoute(172, "UpdateQuestIsNew", "EmptyResult", 2),
    RequestRoute(173, "UpdateShipPosition", "EmptyResult", 2),
    // Channel 5 holds at most one batch of increments at a time.
    RequestRoute(174, "ModifyQuestProgress", "EmptyResult", 5),
    RequestRoute(176, "ClaimQuestReward", "ClaimQuestRewardResult", 1),
    RequestRoute(178, "BuyTimeLimitedQuest", "EmptyResult", 2),
    RequestRoute(179, "BuySiteShopItem", "BuySiteShopItemResult", 1),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
