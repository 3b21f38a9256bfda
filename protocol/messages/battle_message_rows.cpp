/*
 * Joins the rows and the routes of seven message areas into one list each. The order of the calls
 * is the order of the result, so moving a call shifts the entries of the areas it passes.
 */
#include <vector>

#include "protocol/messages/internal/battle_areas.h"
#include "protocol/messages/internal/message_areas.h"

namespace Vavovi::Protocol::Internal {
namespace {

// Takes the source by value, so a returned list can be passed straight in; its inner order is
// kept.
template <class Row>
void Append(std::vector<Row>& to, std::vector<Row> from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// Positions 135 to 250: the battle, quest, season and guild messages, one
// area file each, gathered here.
std::vector<ProtocolTypeRow> BattleMessageRows() {
  // Positions 135 to 250 inclusive make 116 rows.
  std::vector<ProtocolTypeRow> rows;
  Append(rows, PvpMessageRows());
  Append(rows, DebugMessageRows());
  Append(rows, SiteMessageRows());
  Append(rows, IslandMessageRows());
  Append(rows, SeasonMessageRows());
  Append(rows, SocialMessageRows());
  Append(rows, GuildMessageRows());
  return rows;
}

// Follows the same area order as BattleMessageRows().
std::vector<MessageRoute> BattleMessageRoutes() {
  std::vector<MessageRoute> rows;
  Append(rows, PvpMessageRoutes());
  Append(rows, DebugMessageRoutes());
  Append(rows, SiteMessageRoutes());
  Append(rows, IslandMessageRoutes());
  Append(rows, SeasonMessageRoutes());
  Append(rows, SocialMessageRoutes());
  Append(rows, GuildMessageRoutes());
  return rows;
}

}  // namespace Vavovi::Protocol::Internal
