#include <vector>

#include "protocol/messages/internal/message_areas.h"

namespace Vavovi::Protocol::Internal {

// Positions 135 to 250: the battle, quest, season and guild messages, one
// area file each, gathered here.
std::vector<ProtocolTypeRow> BattleMessageRows() { return {}; }

std::vector<MessageRoute> BattleMessageRoutes() { return {}; }

}  // namespace Vavovi::Protocol::Internal
