// The sender's operations and events of the guild domain: each
// operation sends its own request type with the caller's method and channel
// and answers a future of its own result type; each received type raises
// its own event alone.
#define VAVOVI_SENDER_TESTS_Guild(...) __VA_ARGS__
#include "protocol/core/protocol_sender_test_fixture.h"

namespace Vavovi::Protocol::Testing {
namespace {

TEST_F(ProtocolSenderTest, GuildOperationsSendTheirRequestsWithTheCallersMethodAndChannel) {
  VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_SENDER_SEND_ROW)
  EXPECT_GT(row, 0);
}

TEST_F(ProtocolSenderTest, GuildReceivedTypesRaiseOnlyTheirOwnEventWithTheRecord) {
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_SENDER_SUBSCRIBE_ROW)
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_SENDER_RAISE_ROW)
  EXPECT_GT(row, 0);
}

}  // namespace
}  // namespace Vavovi::Protocol::Testing
