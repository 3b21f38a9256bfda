// The route table against the written route lists (testdata/*_routes.txt)
// and against the family's golden rows, so that a request without a route,
// an answer that is no result, or a push filed as a request fails here.
#include "protocol/messages/message_routes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "model/core/record_conformance_test.h"
#include "protocol/messages/protocol_conformance_test.h"

namespace Vavovi::Protocol {
namespace {

using Model::Conformance::ReadLines;
using Model::Conformance::SplitTabs;

std::string Joined(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : ",") + std::string(n);
  return out.empty() ? "-" : out;
}

// A route as its golden line spells it.
std::string Line(const MessageRoute& r) {
  std::ostringstream s;
  s << r.Position << '\t' << r.Name << '\t' << Conformance::KindName(r.Kind) << '\t' << Joined(r.Answers) << '\t'
    << r.Channel << '\t' << Joined(r.Pushes);
  return s.str();
}

std::vector<std::string> GoldenRoutes() {
  std::vector<std::string> out;
  for (const char* file : {"/player_routes.txt", "/battle_routes.txt"}) {
    auto part = ReadLines(std::string(PROTOCOL_MESSAGES_TESTDATA) + file);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

TEST(MessageRoutes, TableIsThePartsLists) {
  const auto golden = GoldenRoutes();
  const auto& routes = Routes();
  for (std::size_t i = 0; i < std::max(golden.size(), routes.size()); ++i) {
    EXPECT_EQ(i < routes.size() ? Line(routes[i]) : "(none)", i < golden.size() ? golden[i] : "(none)")
        << "route " << i + 1;
  }
  for (const MessageRoute& r : routes) {
    if (r.Kind == MessageKind::Request) {
      EXPECT_EQ(r.Method, "Default") << r.Name;
    } else {
      EXPECT_TRUE(r.Method.empty()) << r.Name;
    }
  }
}

// Every request and push has its route at its own position,
// every answer is a result of the family (or the framework's EmptyResult),
// every result answers some request, and every caused push is a push.
TEST(MessageRoutes, CoverTheFamilysRequestsPushesAndResults) {
  std::map<std::string, Model::Conformance::GoldenType> types;
  for (const auto& row : Conformance::FamilyGolden()) types[row.Name] = row;
  std::set<std::string> answered;
  for (const MessageRoute& r : Routes()) {
    SCOPED_TRACE(std::string(r.Name));
    const auto it = types.find(std::string(r.Name));
    ASSERT_NE(it, types.end()) << "not a type of the family";
    EXPECT_EQ(it->second.Row, r.Position);
    EXPECT_EQ(KindOfMessage(r.Name), r.Kind);
    if (r.Kind == MessageKind::Request) {
      EXPECT_FALSE(r.Answers.empty());
      EXPECT_GE(r.Channel, 1);
    } else {
      EXPECT_EQ(r.Kind, MessageKind::Push);
      EXPECT_TRUE(r.Answers.empty());
      EXPECT_TRUE(r.Pushes.empty());
    }
    for (std::string_view a : r.Answers) {
      answered.insert(std::string(a));
      if (a == "EmptyResult") continue;
      EXPECT_TRUE(types.contains(std::string(a)) && KindOfMessage(a) == MessageKind::Result) << a;
    }
    for (std::string_view p : r.Pushes)
      EXPECT_TRUE(types.contains(std::string(p)) && KindOfMessage(p) == MessageKind::Push) << p;
    EXPECT_EQ(FindRoute(r.Name), &r);
  }
  // A half of the family whose routes file has rows must be complete: every
  // request and push routed, every result answering some request.
  const bool playerHalf = !ReadLines(std::string(PROTOCOL_MESSAGES_TESTDATA) + "/player_routes.txt").empty();
  const bool battleHalf = !ReadLines(std::string(PROTOCOL_MESSAGES_TESTDATA) + "/battle_routes.txt").empty();
  for (const auto& [name, row] : types) {
    if (!(row.Row < 135 ? playerHalf : battleHalf) && row.Folder == "-") continue;
    const MessageKind kind = KindOfMessage(name);
    if (kind == MessageKind::Request || kind == MessageKind::Push) {
      EXPECT_NE(FindRoute(name), nullptr) << name << " has no route";
    }
    if (kind == MessageKind::Result) {
      EXPECT_TRUE(answered.contains(name)) << name << " answers no request";
    }
  }
  EXPECT_EQ(FindRoute("NoSuchMessage"), nullptr);
}

TEST(MessageRoutes, APositionOrANameGivenTwiceIsRefused) {
  struct Case {
    const char* What;
    std::vector<MessageRoute> Rows;
  };
  const std::vector<Case> cases = {
      {"position", {RequestRoute(4, "A", "AResult", 1), PushRoute(4, "BNotify")}},
      {"name", {RequestRoute(4, "A", "AResult", 1), RequestRoute(7, "A", "AResult", 1)}},
  };
  for (const Case& c : cases) EXPECT_THROW(OrderRoutes(c.Rows), Vessa::ArgumentException) << c.What;
  const auto ordered = OrderRoutes({PushRoute(9, "CNotify"), RequestRoute(2, "A", "AResult", 1)});
  ASSERT_EQ(ordered.size(), 2u);
  EXPECT_EQ(ordered[0].Name, "A");
}

TEST(MessageKinds, FollowTheName) {
  const std::vector<std::pair<std::string_view, MessageKind>> cases = {
      {"StartLevel", MessageKind::Request},         {"StartLevelResult", MessageKind::Result},
      {"EmptyResult", MessageKind::Result},         {"KickedNotify", MessageKind::Push},
      {"StatEventParameter", MessageKind::Record},  {"ModifyQuestProgressItem", MessageKind::Record},
      {"ModifyQuestProgress", MessageKind::Request}, {"NotifyLater", MessageKind::Request},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(KindOfMessage(name), kind) << name;
}

}  // namespace
}  // namespace Vavovi::Protocol
