#pragma once
// The rows and routes of the battle, debug, island, season and social
// areas (positions 135 to 167 and 181 to 217), gathered with the quest and
// guild areas by battle_message_rows.cpp. Only this folder's .cpp files
// include it.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/foundation/type.h"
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

}  // namespace Vavovi::Protocol::Internal
