#pragma once
// The game-server protocol's routes as data: for each request the types that
// answer it, the pushes the server sends before that answer, and the channel
// and delivery method its sender uses; and the pushes the server sends
// unasked. The request sender, the updaters and the loopback game server
// read their pairings from here rather than from a second list.
//
// The rows come from the message files of each area, with the position of
// the request or push in the protocol family (protocol_formatter.h);
// Routes() answers them merged in position order. The table names types by
// their short class names, so it also covers messages whose records are not
// built yet.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vavovi::Protocol {

enum class MessageKind : std::int32_t {
  Request = 0,
  Result = 1,
  Push = 2,
  // An item of a message's list, never sent alone.
  Record = 3,
};

// What a type of the family is, from its name: "...Result" a result,
// "...Notify" a push (but DebugAddBattleNotify, a request), the two
// list-item records, anything else a request.
MessageKind KindOfMessage(std::string_view name);

struct MessageRoute {
  // The request's or the push's position in the protocol family.
  std::int32_t Position = 0;
  // The short class name ("StartLevel").
  std::string_view Name;
  // Request or Push.
  MessageKind Kind = MessageKind::Request;
  // Request: the types that answer it, by short name ("EmptyResult" for the
  // framework's answer without data). Push: none.
  std::vector<std::string_view> Answers;
  // Request: pushes the server sends before the answer, which the answer's
  // continuation relies on.
  std::vector<std::string_view> Pushes;
  // Request: the channel of the game connection its sender uses. Push: 0.
  std::int32_t Channel = 0;
  // Request: the name of the NetworkDeliveryMethods value its sender passes.
  std::string_view Method;
};

// A request row with one answer; the helpers keep the area tables short.
MessageRoute RequestRoute(std::int32_t position, std::string_view name, std::string_view answer,
                          std::int32_t channel, std::vector<std::string_view> pushes = {});
MessageRoute PushRoute(std::int32_t position, std::string_view name);

// Every route in position order. A position or a name given twice is an
// invalid-argument error naming it (checked once, on the first call).
const std::vector<MessageRoute>& Routes();

// The route of a request or push by short name, null when there is none.
const MessageRoute* FindRoute(std::string_view name);

// The rows in position order, with the checks of Routes(); for the table's
// own tests and for tables of added rows.
std::vector<MessageRoute> OrderRoutes(std::vector<MessageRoute> rows);

}  // namespace Vavovi::Protocol
