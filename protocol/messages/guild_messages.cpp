/*
 * Registers the guild messages with the protocol. The macros define the type objects,
 * GuildMessageRows() binds each type to a position and a key, and GuildMessageRoutes() names the
 * reply and channel of each request and lists the pushes. A type's full name feeds its derived
 * key, and a route's number and name must match the type's row, so a renamed or added message
 * touches all three places. The reply records appear in the rows but not as routes.
 */
#include "protocol/messages/guild_messages.h"

#include <vector>

#include "model/battle/finish_level_info.h"
#include "model/core/reward_info.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "model/player/state_records.h"
#include "protocol/messages/derived_key_rows_io.h"
#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol {

// These names are input to the derived keys, so they are part of the protocol: correcting the
// spelling of one gives its type another key. The macro calls follow the order of the rows below,
// which makes a missing one easy to spot.
VESSA_DEFINE_TYPE(GetRecommendedGuilds, "Vavovi.Protocol.GetRecommendedGuilds", nullptr)
VESSA_DEFINE_TYPE(SearchGuild, "Vavovi.Protocol.SearchGuild", nullptr)
VESSA_DEFINE_TYPE(GetRecommendedGuildsResult, "Vavovi.Protocol.GetRecommendedGuildsResult", nullptr)
VESSA_DEFINE_TYPE(CreateGuild, "Vavovi.Protocol.CreateGuild", nullptr)
VESSA_DEFINE_TYPE(EditGuild, "Vavovi.Protocol.EditGuild", nullptr)
VESSA_DEFINE_TYPE(JoinGuild, "Vavovi.Protocol.JoinGuild", nullptr)
VESSA_DEFINE_TYPE(GuildLocationResult, "Vavovi.Protocol.GuildLocationResult", nullptr)
VESSA_DEFINE_TYPE(RequestUpdateGuild, "Vavovi.Protocol.RequestUpdateGuild", nullptr)
VESSA_DEFINE_TYPE(ExitGuild, "Vavovi.Protocol.ExitGuild", nullptr)
VESSA_DEFINE_TYPE(ExitGuildResult, "Vavovi.Protocol.ExitGuildResult", nullptr)
VESSA_DEFINE_TYPE(GetGuildData, "Vavovi.Protocol.GetGuildData", nullptr)
VESSA_DEFINE_TYPE(GetGuildDataResult, "Vavovi.Protocol.GetGuildDataResult", nullptr)
VESSA_DEFINE_TYPE(KickGuildMember, "Vavovi.Protocol.KickGuildMember", nullptr)
VESSA_DEFINE_TYPE(ChangeGuildMemberTitle, "Vavovi.Protocol.ChangeGuildMemberTitle", nullptr)
VESSA_DEFINE_TYPE(ClaimGuildWeeklyReward, "Vavovi.Protocol.ClaimGuildWeeklyReward", nullptr)
VESSA_DEFINE_TYPE(ClaimGuildWeeklyRewardResult, "Vavovi.Protocol.ClaimGuildWeeklyRewardResult", nullptr)
VESSA_DEFINE_TYPE(GuildRequestCard, "Vavovi.Protocol.GuildRequestCard", nullptr)
VESSA_DEFINE_TYPE(GuildRequestCardResult, "Vavovi.Protocol.GuildRequestCardResult", nullptr)
VESSA_DEFINE_TYPE(GuildDataNotify, "Vavovi.Protocol.GuildDataNotify", nullptr)
VESSA_DEFINE_TYPE(PlayerGuildDataNotify, "Vavovi.Protocol.PlayerGuildDataNotify", nullptr)
VESSA_DEFINE_TYPE(GuildServerIpChangedNotify, "Vavovi.Protocol.GuildServerIpChangedNotify", nullptr)
VESSA_DEFINE_TYPE(StartGuildAdventure, "Vavovi.Protocol.StartGuildAdventure", nullptr)
VESSA_DEFINE_TYPE(StartGuildAdventureResult, "Vavovi.Protocol.StartGuildAdventureResult", nullptr)
VESSA_DEFINE_TYPE(EnterGuildAdventure, "Vavovi.Protocol.EnterGuildAdventure", nullptr)
VESSA_DEFINE_TYPE(EnterGuildAdventureResult, "Vavovi.Protocol.EnterGuildAdventureResult", nullptr)
VESSA_DEFINE_TYPE(FinishGuildAdventure, "Vavovi.Protocol.FinishGuildAdventure", nullptr)
VESSA_DEFINE_TYPE(FinishGuildAdventureResult, "Vavovi.Protocol.FinishGuildAdventureResult", nullptr)
VESSA_DEFINE_TYPE(ClaimGuildAdventureReward, "Vavovi.Protocol.ClaimGuildAdventureReward", nullptr)
VESSA_DEFINE_TYPE(ClaimGuildAdventureRewardResult, "Vavovi.Protocol.ClaimGuildAdventureRewardResult", nullptr)
VESSA_DEFINE_TYPE(GuildSupplyCard, "Vavovi.Protocol.GuildSupplyCard", nullptr)
VESSA_DEFINE_TYPE(GuildSupplyCardResult, "Vavovi.Protocol.GuildSupplyCardResult", nullptr)
VESSA_DEFINE_TYPE(GuildReceiveCardSupply, "Vavovi.Protocol.GuildReceiveCardSupply", nullptr)
VESSA_DEFINE_TYPE(GuildReceiveCardSupplyResult, "Vavovi.Protocol.GuildReceiveCardSupplyResult", nullptr)

namespace Internal {

// The keys follow the full names (type_key.h), but for
// GuildReceiveCardSupplyResult, whose key is fixed: other peers know it.
std::vector<ProtocolTypeRow> GuildMessageRows() {
  // The 33 rows fill positions 218 to 250 without a gap. The position is written in the row, not
  // counted from its place in the list, so inserting a message in the middle must not renumber the
  // rows after it: the routes use the same numbers. The last row passes a written key to
  // MessageRow, while the others get theirs from DerivedTypeKey by way of DerivedKeyRow.
  return {
    DerivedKeyRow<GetRecommendedGuilds>(218),
    DerivedKeyRow<SearchGuild>(219),
    DerivedKeyRow<GetRecommendedGuildsResult>(220),
    DerivedKeyRow<CreateGuild>(221),
    DerivedKeyRow<EditGuild>(222),
    DerivedKeyRow<JoinGuild>(223),
    DerivedKeyRow<GuildLocationResult>(224),
    DerivedKeyRow<RequestUpdateGuild>(225),
    DerivedKeyRow<ExitGuild>(226),
    DerivedKeyRow<ExitGuildResult>(227),
    DerivedKeyRow<GetGuildData>(228),
    DerivedKeyRow<GetGuildDataResult>(229),
    DerivedKeyRow<KickGuildMember>(230),
    DerivedKeyRow<ChangeGuildMemberTitle>(231),
    DerivedKeyRow<ClaimGuildWeeklyReward>(232),
    DerivedKeyRow<ClaimGuildWeeklyRewardResult>(233),
    DerivedKeyRow<GuildRequestCard>(234),
    DerivedKeyRow<GuildRequestCardResult>(235),
    DerivedKeyRow<GuildDataNotify>(236),
    DerivedKeyRow<PlayerGuildDataNotify>(237),
    DerivedKeyRow<GuildServerIpChangedNotify>(238),
    DerivedKeyRow<StartGuildAdventure>(239),
    DerivedKeyRow<StartGuildAdventureResult>(240),
    DerivedKeyRow<EnterGuildAdventure>(241),
    DerivedKeyRow<EnterGuildAdventureResult>(242),
    DerivedKeyRow<FinishGuildAdventure>(243),
    DerivedKeyRow<FinishGuildAdventureResult>(244),
    DerivedKeyRow<ClaimGuildAdventureReward>(245),
    DerivedKeyRow<ClaimGuildAdventureRewardResult>(246),
    DerivedKeyRow<GuildSupplyCard>(247),
    DerivedKeyRow<GuildSupplyCardResult>(248),
    DerivedKeyRow<GuildReceiveCardSupply>(249),
    MessageRow<GuildReceiveCardSupplyResult>(250, "a03e33fc-b7d1-444b-87b8-b2a27364d10d"),
  };
}

// Holds 18 requests and 3 pushes; the remaining 12 of the 33 rows are replies and are reached
// through the request that names them. Names are matched as text, so the compiler does not notice
// a route whose reply name has no such type.
std::vector<MessageRoute> GuildMessageRoutes() {
  // Do not assume that a reply sits right after its request. GetRecommendedGuilds at 218 and
  // SearchGuild at 219 share the reply at 220, and CreateGuild at 221 and JoinGuild at 223 share
  // GuildLocationResult at 224. EditGuild at 222 is answered by EmptyResult, which has no row in
  // this table. A handler for a shared reply cannot tell from its type which request was sent.
  return {
    RequestRoute(218, "GetRecommendedGuilds", "GetRecommendedGuildsResult", 1),
    RequestRoute(219, "SearchGuild", "GetRecommendedGuildsResult", 1),
    RequestRoute(221, "CreateGuild", "GuildLocationResult", 1),
    RequestRoute(222, "EditGuild", "EmptyResult", 1),
    RequestRoute(223, "JoinGuild", "GuildLocationResult", 1),
    // Never sent by the client; its sender exists on channel 1.
    RequestRoute(225, "RequestUpdateGuild", "EmptyResult", 1),
    RequestRoute(226, "ExitGuild", "ExitGuildResult", 1),
    RequestRoute(228, "GetGuildData", "GetGuildDataResult", 1),
    RequestRoute(230, "KickGuildMember", "EmptyResult", 1),
    RequestRoute(231, "ChangeGuildMemberTitle", "EmptyResult", 1),
    RequestRoute(232, "ClaimGuildWeeklyReward", "ClaimGuildWeeklyRewardResult", 1),
    RequestRoute(234, "GuildRequestCard", "GuildRequestCardResult", 1),
    PushRoute(236, "GuildDataNotify"),
    PushRoute(237, "PlayerGuildDataNotify"),
    PushRoute(238, "GuildServerIpChangedNotify"),
    RequestRoute(239, "StartGuildAdventure", "StartGuildAdventureResult", 1),
    RequestRoute(241, "EnterGuildAdventure", "EnterGuildAdventureResult", 1),
    RequestRoute(243, "FinishGuildAdventure", "FinishGuildAdventureResult", 1),
    RequestRoute(245, "ClaimGuildAdventureReward", "ClaimGuildAdventureRewardResult", 1),
    RequestRoute(247, "GuildSupplyCard", "GuildSupplyCardResult", 1),
    RequestRoute(249, "GuildReceiveCardSupply", "GuildReceiveCardSupplyResult", 1),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
