#pragma once
// The rows and routes of the battle, debug, island, season and social
// areas (positions 135 to 167 and 181 to 217), and the routes of the quest
// and guild areas, gathered by battle_message_rows.cpp. Only this folder's
// .cpp files include it.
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

// Routes only: the records of these areas are not built yet
// (pending_area_routes.cpp).
std::vector<MessageRoute> QuestMessageRoutes();
std::vector<MessageRoute> GuildMessageRoutes();

}  // namespace Vavovi::Protocol::Internal
