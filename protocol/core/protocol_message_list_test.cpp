// The sender's two lists against the route table of protocol/messages: a
// request paired with a type that does not answer it, a push or result
// left out of the received list, or a type listed twice fails here.
#include "protocol/core/protocol_message_list.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/messages/message_routes.h"

namespace Vavovi::Protocol {
namespace {

struct ListedRequest {
  ProtocolDomain Domain;
  std::string_view Request;
  std::string_view Result;
};

struct ListedType {
  ProtocolDomain Domain;
  std::string_view Type;
};

const std::vector<ListedRequest>& ListedRequests() {
  static const std::vector<ListedRequest> rows = {
#define VAVOVI_ROW(Domain, Request, Result) {ProtocolDomain::Domain, #Request, #Result},
      VAVOVI_PROTOCOL_REQUESTS(VAVOVI_ROW)
#undef VAVOVI_ROW
  };
  return rows;
}

const std::vector<ListedType>& ListedReceived() {
  static const std::vector<ListedType> rows = {
#define VAVOVI_ROW(Domain, Type) {ProtocolDomain::Domain, #Type},
      VAVOVI_PROTOCOL_RECEIVED(VAVOVI_ROW)
#undef VAVOVI_ROW
  };
  return rows;
}

TEST(ProtocolMessageList, EveryRequestIsRoutedAndAnsweredByItsListedResult) {
  std::set<std::string_view> seen;
  for (const auto& row : ListedRequests()) {
    SCOPED_TRACE(std::string(row.Request));
    EXPECT_TRUE(seen.insert(row.Request).second) << "listed twice";
    const MessageRoute* route = FindRoute(row.Request);
    ASSERT_NE(route, nullptr) << "no route";
    EXPECT_EQ(route->Kind, MessageKind::Request);
    ASSERT_EQ(route->Answers.size(), 1u);
    EXPECT_EQ(route->Answers[0], row.Result);
  }
  for (const MessageRoute& route : Routes()) {
    if (route.Kind == MessageKind::Request) {
      EXPECT_TRUE(seen.count(route.Name)) << route.Name << " not listed";
    }
  }
}

TEST(ProtocolMessageList, ReceivedTypesAreEveryPushAndEveryAnswerOnce) {
  std::set<std::string_view> expected;
  for (const MessageRoute& route : Routes()) {
    if (route.Kind == MessageKind::Push) expected.insert(route.Name);
    for (std::string_view answer : route.Answers)
      if (answer != "EmptyResult") expected.insert(answer);
  }
  std::set<std::string_view> seen;
  for (const auto& row : ListedReceived()) {
    EXPECT_TRUE(seen.insert(row.Type).second) << row.Type << " listed twice";
    const MessageKind kind = KindOfMessage(row.Type);
    EXPECT_TRUE(kind == MessageKind::Result || kind == MessageKind::Push) << row.Type;
  }
  EXPECT_EQ(seen, expected);
}

// The sender and the family register domain by domain; a type filed under
// the wrong domain would break the order the other lists rely on.
TEST(ProtocolMessageList, DomainsFollowEachOtherInOrder) {
  auto inOrder = [](const auto& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i)
      if (rows[i].Domain < rows[i - 1].Domain) return false;
    return true;
  };
  EXPECT_TRUE(inOrder(ListedRequests()));
  EXPECT_TRUE(inOrder(ListedReceived()));
  // A result answers requests of its own domain.
  std::map<std::string_view, ProtocolDomain> domainOf;
  for (const auto& row : ListedReceived()) domainOf[row.Type] = row.Domain;
  for (const auto& row : ListedRequests()) {
    if (row.Result != "EmptyResult") {
      EXPECT_EQ(domainOf[row.Result], row.Domain) << row.Request;
    }
  }
}

}  // namespace
}  // namespace Vavovi::Protocol
