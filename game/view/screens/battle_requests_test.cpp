// The screens' requests through the real sender over the in-memory
// transport: what goes out, and when the answers reach the continuations.
#include "game/view/screens/battle_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "protocol/core/protocol_core_test_support_test.h"

namespace Vavovi::Game {
namespace {

using Protocol::Testing::ProtocolCoreTest;
using Vessa::Networking::NetworkDeliveryMethods;

// SetUp leaves the client offline. Tests that need a connection call Online themselves, so the
// refusal of a closed connection can be tested first.
class ScreenRequests : public ProtocolCoreTest {
protected:
  void SetUp() override {
    ProtocolCoreTest::SetUp();
    Initialize();
  }
  void Online() {
    Connect();
    LogIn();
  }
  ProtocolBattleRequests requests;
};

// One row per request: send a fresh one, then answer it with a fresh result;
// the row says what arrived.
struct Row {
  std::string name;
  // The continuations keep a reference to the list, so it must outlive the delivery of the answer.
  std::function<void(ProtocolBattleRequests&, std::vector<std::string>&)> send;
  std::function<Vessa::Boxed()> answer;
  const Vessa::Type* requestType;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
// Each expansion fixes the request and result types at compile time, so one loop can run over all
// requests although their futures have different types.
#define VAVOVI_ROW(Req, Res)                                                                               \
  rows.push_back(Row{#Req,                                                                                 \
                     [](ProtocolBattleRequests& r, std::vector<std::string>& heard) {                    \
                       r.Req(std::make_shared<Protocol::Req>())                                            \
                           ->OnResult([&heard](const std::shared_ptr<Protocol::Res>& res) {              \
                             heard.push_back(res ? std::string(#Res) : std::string("null"));             \
                           })                                                                              \
                           .OnError([&heard](const std::shared_ptr<Vessa::ErrorResult>& e) {             \
                             heard.push_back("error " + e->StatusCode.value_or(""));                      \
                           });                                                                             \
                     },                                                                                    \
                     [] { return Vessa::Boxed(std::make_shared<Protocol::Res>()); }, &Protocol::Req::StaticType()});
  VAVOVI_BATTLE_REQUESTS(VAVOVI_ROW)
#undef VAVOVI_ROW
  return rows;
}

TEST_F(ScreenRequests, EachGoesWithDefaultDeliveryOnChannelOneAndItsResultArrives) {
  Online();
  for (const auto& row : Rows()) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> heard;
    // Sent keeps the packets of earlier rows, so the check counts from here instead of from zero.
    const auto before = client->Sent.size();
    row.send(requests, heard);
    ASSERT_EQ(client->Sent.size(), before + 1);
    const auto& packet = client->Sent.back();
    EXPECT_EQ(packet.Body.GetType(), row.requestType);
    // Default, which the client sends reliable and ordered.
    EXPECT_EQ(packet.Method, NetworkDeliveryMethods::ReliableOrdered);
    EXPECT_EQ(packet.Channel, 1);
    EXPECT_TRUE(heard.empty());
    // Answering each row also frees channel 1. Without it the next row's request would be refused
    // with ChannelNotIdle.
    client->Reply(row.answer(), 1);
    device->RunQueuedActions();
    ASSERT_EQ(heard.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the entry begins with "error".
    EXPECT_NE(heard[0].rfind("error", 0), 0u) << heard[0];
  }
}

TEST_F(ScreenRequests, ARefusalOfTheClientArrivesFromTheQueueNotInsideTheSend) {
  // Offline: the client refuses at once.
  std::vector<std::string> heard;
  // The refusal already exists when the send returns. The list must still be empty on the next
  // line, because Relay hands it on only from the queue.
  requests.FinishLevel(std::make_shared<Protocol::FinishLevel>())
      ->OnError([&](const std::shared_ptr<Vessa::ErrorResult>& e) { heard.push_back(e->StatusCode.value_or("")); });
  EXPECT_TRUE(heard.empty());
  device->RunQueuedActions();
  EXPECT_EQ(heard, (std::vector<std::string>{"ConnectionClosed"}));

  // Online, a second request while the first waits on the channel.
  Online();
  heard.clear();
  requests.StartLevel(std::make_shared<Protocol::StartLevel>())
      ->OnResult([&](const std::shared_ptr<Protocol::StartLevelResult>&) { heard.push_back("started"); });
  // Both requests share channel 1 and the first has no answer yet, so this one is refused on the
  // client's side.
  requests.GetReplay(std::make_shared<Protocol::GetReplay>())
      ->OnError([&](const std::shared_ptr<Vessa::ErrorResult>& e) { heard.push_back(e->StatusCode.value_or("")); });
  EXPECT_TRUE(heard.empty());
  device->RunQueuedActions();
  EXPECT_EQ(heard, (std::vector<std::string>{"ChannelNotIdle"}));
  // The refusal of the second request must not disturb the first, whose answer still arrives and
  // comes after it in the list.
  client->Reply(Vessa::Boxed(std::make_shared<Protocol::StartLevelResult>()), 1);
  device->RunQueuedActions();
  EXPECT_EQ(heard, (std::vector<std::string>{"ChannelNotIdle", "started"}));
}

TEST_F(ScreenRequests, AServerErrorReachesTheErrorContinuation) {
  Online();
  std::string status;
  // Both continuations write the same variable, so an error that took the result path would show
  // up as "result".
  requests.RefreshBattle(std::make_shared<Protocol::RefreshBattle>())
      ->OnResult([&](const std::shared_ptr<Protocol::RefreshBattleResult>&) { status = "result"; })
      .OnError([&](const std::shared_ptr<Vessa::ErrorResult>& e) { status = e->StatusCode.value_or(""); });
  client->Reply(Vessa::Boxed(Vessa::Networking::MakeErrorResult(Vessa::NullableString("NotEnoughDiamond"))), 1);
  device->RunQueuedActions();
  EXPECT_EQ(status, "NotEnoughDiamond");
}

TEST_F(ScreenRequests, ANullRequestIsRefusedAndNothingIsSent) {
  Online();
  // The exception leaves the call itself; it does not arrive through a future. The client is
  // online here, so the empty list below is due to the null check and not to a closed connection.
  EXPECT_THROW(requests.FinishBattle(nullptr), Vessa::ArgumentNullException);
  EXPECT_TRUE(client->Sent.empty());
}

}  // namespace
}  // namespace Vavovi::Game
