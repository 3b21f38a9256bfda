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
  return rows;
}

std::vector<MessageRoute> PlayerMessageRoutes() {
  std::vector<MessageRoute> rows;
  Append(rows, LoginMessageRoutes());
  return rows;
}

}  // namespace Vavovi::Protocol::Internal
