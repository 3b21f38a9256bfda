/*
 * Defines the runtime types of the guild-server messages and holds no logic of its own.
 */
#include "model/guild/guild_protocol.h"

namespace Vavovi::GuildProtocol {

// The string, not the C++ name, is what the server sees as the packet's key, so it must stay the
// same even if a struct is renamed or moved. Each message struct declared in the header has its
// definition in this list, and a new one needs both.
VESSA_DEFINE_TYPE(GuildLogin, "Vavovi.GuildProtocol.GuildLogin", nullptr)
VESSA_DEFINE_TYPE(GuildJoinLogin, "Vavovi.GuildProtocol.GuildJoinLogin", nullptr)
VESSA_DEFINE_TYPE(GuildCreateLogin, "Vavovi.GuildProtocol.GuildCreateLogin", nullptr)
VESSA_DEFINE_TYPE(GuildLoginResult, "Vavovi.GuildProtocol.GuildLoginResult", nullptr)
VESSA_DEFINE_TYPE(GuildMessageAddedNotify, "Vavovi.GuildProtocol.GuildMessageAddedNotify", nullptr)
VESSA_DEFINE_TYPE(GuildMessageRemovedNotify, "Vavovi.GuildProtocol.GuildMessageRemovedNotify", nullptr)
VESSA_DEFINE_TYPE(AddGuildChatMessage, "Vavovi.GuildProtocol.AddGuildChatMessage", nullptr)
VESSA_DEFINE_TYPE(AddGuildReplayMessage, "Vavovi.GuildProtocol.AddGuildReplayMessage", nullptr)
VESSA_DEFINE_TYPE(AddGuildCardRequestMessage, "Vavovi.GuildProtocol.AddGuildCardRequestMessage", nullptr)
VESSA_DEFINE_TYPE(RemoveGuildMessage, "Vavovi.GuildProtocol.RemoveGuildMessage", nullptr)
VESSA_DEFINE_TYPE(GuildHeartBeat, "Vavovi.GuildProtocol.GuildHeartBeat", nullptr)
VESSA_DEFINE_TYPE(GuildHeartBeatResult, "Vavovi.GuildProtocol.GuildHeartBeatResult", nullptr)
VESSA_DEFINE_TYPE(GuildReceiveCardSupplyNotify, "Vavovi.GuildProtocol.GuildReceiveCardSupplyNotify", nullptr)

}  // namespace Vavovi::GuildProtocol
