/*
 * Sorts message names into kinds and turns the gathered route rows into a checked table that lasts
 * as long as the program. FindRoute() searches the table behind Routes(), which is const once
 * built, so the pointers it returns stay valid.
 */
#include "protocol/messages/message_routes.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "framework/foundation/errors.h"
#include "protocol/messages/internal/message_areas.h"

namespace Vavovi::Protocol {

MessageKind KindOfMessage(std::string_view name) {
  if (name == "StatEventParameter" || name == "ModifyQuestProgressItem") return MessageKind::Record;
  if (name.ends_with("Result")) return MessageKind::Result;
  // The debug window's request to add a battle notification is named like
  // a push; it is answered by DebugAddBattleNotifyResult.
  if (name == "DebugAddBattleNotify") return MessageKind::Request;
  // Has to follow the exact test for DebugAddBattleNotify, which this suffix would otherwise turn
  // into a push.
  if (name.ends_with("Notify")) return MessageKind::Push;
  return MessageKind::Request;
}

MessageRoute RequestRoute(std::int32_t position, std::string_view name, std::string_view answer,
                          std::int32_t channel, std::vector<std::string_view> pushes) {
  // The row stores views and not copies, so callers must pass text that outlives it, as string
  // literals do.
  return MessageRoute{position, name, MessageKind::Request, {answer}, std::move(pushes), channel, "Default"};
}

MessageRoute PushRoute(std::int32_t position, std::string_view name) {
  return MessageRoute{position, name, MessageKind::Push, {}, {}, 0, {}};
}

std::vector<MessageRoute> OrderRoutes(std::vector<MessageRoute> rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const MessageRoute& a, const MessageRoute& b) { return a.Position < b.Position; });
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Sorting has put equal positions side by side, so comparing neighbours is enough: 18, 16, 18
    // becomes 16, 18, 18 and the last row throws. Equal names can be far apart, hence the set.
    if (i > 0 && rows[i].Position == rows[i - 1].Position)
      throw Vessa::ArgumentException("Message route position " + std::to_string(rows[i].Position) + " is given twice.",
                                     "rows");
    if (!names.insert(rows[i].Name).second)
      throw Vessa::ArgumentException("Message route \"" + std::string(rows[i].Name) + "\" is given twice.", "rows");
  }
  return rows;
}

const std::vector<MessageRoute>& Routes() {
  static const std::vector<MessageRoute> routes = [] {
    return OrderRoutes(Internal::AllMessageRoutes());
  }();
  return routes;
}

// Results have no rows, so "StartLevelResult" gives null.
const MessageRoute* FindRoute(std::string_view name) {
  for (const MessageRoute& route : Routes())
    if (route.Name == name) return &route;
  return nullptr;
}

}  // namespace Vavovi::Protocol
