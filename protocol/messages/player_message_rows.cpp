/*
 * Joins the registration rows and the message routes of the player areas into two flat vectors.
 * Both builders go through the same eleven areas in the same order and hand each area's result to
 * Append. A new area with both rows and routes needs a line in each builder, because neither list
 * is derived from the other.
 */
#include <vector>

#include "protocol/messages/internal/message_areas.h"

namespace Vavovi::Protocol::Internal {
namespace {

template <class Row>
void Append(std::vector<Row>& to, std::vector<Row> from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// Positions 0 to 134, one area file each.
std::vector<ProtocolTypeRow> PlayerMessageRows() {
  std::vector<ProtocolTypeRow> rows;
  Append(rows, LoginMessageRows());
  Append(rows, LevelMessageRows());
  Append(rows, ChestMessageRows());
  Append(rows, PetMessageRows());
  Append(rows, ItemMessageRows());
  Append(rows, CookingMessageRows());
  Append(rows, TaskMessageRows());
  Append(rows, ShopMessageRows());
  Append(rows, PurchaseMessageRows());
  Append(rows, DailyMessageRows());
  // Comes last although its positions run from 7 to 14; ProtocolFormatter::OrderRows sorts by
  // position, so the order of these calls does not set the registration order.
  Append(rows, PlayerNameMessageRows());
  return rows;
}

std::vector<MessageRoute> PlayerMessageRoutes() {
  std::vector<MessageRoute> rows;
  Append(rows, LoginMessageRoutes());
  Append(rows, LevelMessageRoutes());
  Append(rows, ChestMessageRoutes());
  Append(rows, PetMessageRoutes());
  Append(rows, ItemMessageRoutes());
  Append(rows, CookingMessageRoutes());
  Append(rows, TaskMessageRoutes());
  Append(rows, ShopMessageRoutes());
  Append(rows, PurchaseMessageRoutes());
  Append(rows, DailyMessageRoutes());
  Append(rows, PlayerNameMessageRoutes());
  return rows;
}

}  // namespace Vavovi::Protocol::Internal
