// The sender's operations and events of the login and level domains: each
// operation sends its own request type with the caller's method and channel
// and answers a future of its own result type; each received type raises
// its own event alone.
#define VAVOVI_SENDER_TESTS_Login(...) __VA_ARGS__
#define VAVOVI_SENDER_TESTS_Levels(...) __VA_ARGS__
#include "protocol/core/protocol_sender_test_fixture.h"

namespace Vavovi::Protocol::Testing {
namespace {

TEST_F(ProtocolSenderTest, LoginAndLevelsOperationsSendTheirRequestsWithTheCallersMethodAndChannel) {
  VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_SENDER_SEND_ROW)
  EXPECT_GT(row, 0);
}

TEST_F(ProtocolSenderTest, LoginAndLevelsReceivedTypesRaiseOnlyTheirOwnEventWithTheRecord) {
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_SENDER_SUBSCRIBE_ROW)
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_SENDER_RAISE_ROW)
  EXPECT_GT(row, 0);
}

}  // namespace
}  // namespace Vavovi::Protocol::Testing
