/*
 * Registers the daily, custom data and trigger messages with the protocol. The macros define the
 * type objects that the header declares, DailyMessageRows() gives each type its position and fixed
 * key, and DailyMessageRoutes() says which of them are requests, with their reply and channel, and
 * which are pushes. The numbers and names of the two tables must agree, since a route refers to
 * its message by both.
 */
#include "protocol/messages/daily_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

// The string is the type's full name, namespace included. The keys below are written out, so they
// do not follow this name.
VESSA_DEFINE_TYPE(OpenGameSystem, "Vavovi.Protocol.OpenGameSystem", nullptr)
VESSA_DEFINE_TYPE(OpenGameSystemNotify, "Vavovi.Protocol.OpenGameSystemNotify", nullptr)
VESSA_DEFINE_TYPE(ClaimDailyAdsReward, "Vavovi.Protocol.ClaimDailyAdsReward", nullptr)
VESSA_DEFINE_TYPE(ClaimDailyAdsRewardResult, "Vavovi.Protocol.ClaimDailyAdsRewardResult", nullptr)
VESSA_DEFINE_TYPE(ClaimDailySignReward, "Vavovi.Protocol.ClaimDailySignReward", nullptr)
VESSA_DEFINE_TYPE(ClaimDailySignRewardResult, "Vavovi.Protocol.ClaimDailySignRewardResult", nullptr)
VESSA_DEFINE_TYPE(DailyResetTime, "Vavovi.Protocol.DailyResetTime", nullptr)
VESSA_DEFINE_TYPE(DailyResetTimeResult, "Vavovi.Protocol.DailyResetTimeResult", nullptr)
VESSA_DEFINE_TYPE(SetCustomData, "Vavovi.Protocol.SetCustomData", nullptr)
VESSA_DEFINE_TYPE(SetCustomDataResult, "Vavovi.Protocol.SetCustomDataResult", nullptr)
VESSA_DEFINE_TYPE(SetClientGlobalTrigger, "Vavovi.Protocol.SetClientGlobalTrigger", nullptr)
VESSA_DEFINE_TYPE(SetClientGlobalTriggerResult, "Vavovi.Protocol.SetClientGlobalTriggerResult", nullptr)
VESSA_DEFINE_TYPE(CustomDataNotify, "Vavovi.Protocol.CustomDataNotify", nullptr)
VESSA_DEFINE_TYPE(ClientGlobalTriggerNotify, "Vavovi.Protocol.ClientGlobalTriggerNotify", nullptr)

namespace Internal {

// Positions are explicit and have gaps: 66, 75, 116 to 125, then 133 and 134. Moving a line
// therefore leaves its number unchanged, but a new message needs a number of its own.
std::vector<ProtocolTypeRow> DailyMessageRows() {
  return {
    MessageRow<OpenGameSystem>(66, "754fddcc-8ef9-46e3-9b82-cb29e7358e4b"),
    MessageRow<OpenGameSystemNotify>(75, "26aed421-3a2b-4527-98b6-e501cf5d3f80"),
    MessageRow<ClaimDailyAdsReward>(116, "7decfa4b-94df-4490-b78b-cacd963219ef"),
    MessageRow<ClaimDailyAdsRewardResult>(117, "04c10173-16c7-4202-a91d-658286e2b23e"),
    MessageRow<ClaimDailySignReward>(118, "4aaad456-ec0a-4f87-9f08-7d559ef84894"),
    MessageRow<ClaimDailySignRewardResult>(119, "cb74e7bd-740d-4e16-b527-9b43fb681d6b"),
    MessageRow<DailyResetTime>(120, "9e69f00c-c610-4178-9d38-efed29c8a8ac"),
    MessageRow<DailyResetTimeResult>(121, "64cbf2b6-4eaf-4f1f-ab5e-c48a5269a709"),
    MessageRow<SetCustomData>(122, "1392d565-cd1e-4ec4-b6a1-ceca98e47e4a"),
    MessageRow<SetCustomDataResult>(123, "1dde4cbb-92fd-40ae-8e02-a1d86c653c7d"),
    MessageRow<SetClientGlobalTrigger>(124, "9d4a2658-f276-4ed3-9917-ca0148cda6e0"),
    MessageRow<SetClientGlobalTriggerResult>(125, "bedfb679-d816-4fe0-8e53-7ce46a0641a9"),
    MessageRow<CustomDataNotify>(133, "49fc1180-6814-44ec-9c29-a3c33b9875e6"),
    MessageRow<ClientGlobalTriggerNotify>(134, "252db1fa-5a65-4c03-b6eb-b9173c9eb5f1"),
  };
}

// Replies have no route of their own. ClaimDailyAdsReward at 116, for instance, names
// ClaimDailyAdsRewardResult, whose row is 117, so 117 does not appear here.
std::vector<MessageRoute> DailyMessageRoutes() {
  // The names are plain strings, so a misspelt one still compiles. The last number is the channel:
  // 1 for the two reward claims, 2 for the other requests.
  return {
    RequestRoute(66, "OpenGameSystem", "EmptyResult", 2),
    PushRoute(75, "OpenGameSystemNotify"),
    RequestRoute(116, "ClaimDailyAdsReward", "ClaimDailyAdsRewardResult", 1),
    RequestRoute(118, "ClaimDailySignReward", "ClaimDailySignRewardResult", 1),
    RequestRoute(120, "DailyResetTime", "DailyResetTimeResult", 2),
    RequestRoute(122, "SetCustomData", "SetCustomDataResult", 2),
    RequestRoute(124, "SetClientGlobalTrigger", "SetClientGlobalTriggerResult", 2),
    PushRoute(133, "CustomDataNotify"),
    PushRoute(134, "ClientGlobalTriggerNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
