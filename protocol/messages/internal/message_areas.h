#pragma once
// The rows each half of the family contributes: positions 0 to 134
// (login, levels, chests, pets, items, cooking, tasks and mail, shop,
// purchases, daily rewards and custom data) and 135 to 250 (battles,
// debug and statistics, quests, islands, adventures, ads, seasons, social,
// guilds). message_areas.cpp gathers the rows of every area file. Only
// this folder's .cpp files include it.
#include <vector>

#include "protocol/messages/message_routes.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol::Internal {

// The areas of positions 0 to 134.
std::vector<ProtocolTypeRow> LoginMessageRows();
std::vector<MessageRoute> LoginMessageRoutes();
std::vector<ProtocolTypeRow> LevelMessageRows();
std::vector<MessageRoute> LevelMessageRoutes();
std::vector<ProtocolTypeRow> ChestMessageRows();
std::vector<MessageRoute> ChestMessageRoutes();
std::vector<ProtocolTypeRow> PetMessageRows();
std::vector<MessageRoute> PetMessageRoutes();
std::vector<ProtocolTypeRow> ItemMessageRows();
std::vector<MessageRoute> ItemMessageRoutes();
std::vector<ProtocolTypeRow> CookingMessageRows();
std::vector<MessageRoute> CookingMessageRoutes();
std::vector<ProtocolTypeRow> TaskMessageRows();
std::vector<MessageRoute> TaskMessageRoutes();
std::vector<ProtocolTypeRow> ShopMessageRows();
std::vector<MessageRoute> ShopMessageRoutes();
std::vector<ProtocolTypeRow> PurchaseMessageRows();
std::vector<MessageRoute> PurchaseMessageRoutes();
std::vector<ProtocolTypeRow> DailyMessageRows();
std::vector<MessageRoute> DailyMessageRoutes();
std::vector<ProtocolTypeRow> PlayerNameMessageRows();
std::vector<MessageRoute> PlayerNameMessageRoutes();

// Every area's rows and routes, positions 0 to 250 (message_areas.cpp);
// the battle half's areas are declared in battle_areas.h.
std::vector<ProtocolTypeRow> AllMessageRows();
std::vector<MessageRoute> AllMessageRoutes();

}  // namespace Vavovi::Protocol::Internal
