#pragma once
// The rows and routes of the battle, debug, site, island, season, social
// and guild areas (positions 135 to 250), gathered by
// message_areas.cpp. Only this folder's .cpp files include it.
#include <vector>

#include "protocol/messages/message_routes.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol::Internal {

std::vector<ProtocolTypeRow> PvpMessageRows();
std::vector<MessageRoute> PvpMessageRoutes();

std::vector<ProtocolTypeRow> DebugMessageRows();
std::vector<MessageRoute> DebugMessageRoutes();

std::vector<ProtocolTypeRow> IslandMessageRows();
std::vector<MessageRoute> IslandMessageRoutes();

std::vector<ProtocolTypeRow> SeasonMessageRows();
std::vector<MessageRoute> SeasonMessageRoutes();

std::vector<ProtocolTypeRow> SocialMessageRows();
std::vector<MessageRoute> SocialMessageRoutes();

std::vector<ProtocolTypeRow> SiteMessageRows();
std::vector<MessageRoute> SiteMessageRoutes();

std::vector<ProtocolTypeRow> GuildMessageRows();
std::vector<MessageRoute> GuildMessageRoutes();

}  // namespace Vavovi::Protocol::Internal
