// Positions 0 to 134 of the protocol family checked by the family harness
// (protocol_conformance_test.h) against testdata/player_types.txt and
// testdata/player_fields.txt. A message added to an area is covered by
// listing it in the area's file (player_*_conformance_test.cpp), naming its
// area in the types file and adding its fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol {
namespace {

const std::set<std::string> kPlayerAreas = {"login", "level", "chest", "pet", "item", "cooking",
                                             "task", "shop", "purchase", "daily", "player"};

const std::vector<Conformance::AreaMessages>& PlayerMessages() {
  static const std::vector<Conformance::AreaMessages> areas = {
      Conformance::LoginAndPlayerNameMessages(), Conformance::LevelAndChestMessages(),
      Conformance::PetAndItemMessages(), Conformance::CookingTaskAndDailyMessages(),
      Conformance::ShopAndPurchaseMessages()};
  return areas;
}

class PlayerMessagesFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

PROTOCOL_CONFORMANCE_TESTS(PlayerMessagesFamily, kPlayerAreas, PlayerMessages(),
                           std::string(PROTOCOL_MESSAGES_TESTDATA) + "/player_fields.txt")

}  // namespace
}  // namespace Vavovi::Protocol
