// Positions 0 to 134 of the protocol family checked by the family harness
// (protocol_conformance_test.h) against testdata/player_types.txt and
// testdata/player_fields.txt. A message added to an area is covered by
// listing it here, naming its area in the types file and adding its fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "protocol/messages/login_messages.h"
#include "protocol/messages/protocol_conformance_test.h"

namespace Vavovi::Protocol {
namespace {

using PlayerMessages =
    std::tuple<DebugLogin, GameLogin, ReLogin, HeartBeat, HeartBeatResult, KickedNotify, ServerTimeUpdateNotify>;

const std::set<std::string> kPlayerAreas = {"login"};

class PlayerMessagesFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

PROTOCOL_CONFORMANCE_TESTS(PlayerMessagesFamily, kPlayerAreas, PlayerMessages,
                           std::string(PROTOCOL_MESSAGES_TESTDATA) + "/player_fields.txt")

}  // namespace
}  // namespace Vavovi::Protocol
