// The battle, debug, site, island, season, social and guild messages
// (positions 135 to 250) checked by the family harness
// (protocol_conformance_test.h) against testdata/battle_types.txt and
// testdata/battle_fields.txt. A message added to one of these areas is
// covered by listing it in the area's file (battle_*_conformance_test.cpp),
// naming its area in the types file and adding its fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol {
namespace {

const std::set<std::string> kBattleAreas = {"pvp", "debug", "site", "island", "season", "social", "guild"};

const std::vector<Conformance::AreaMessages>& BattleAreaMessages() {
  static const std::vector<Conformance::AreaMessages> areas = {
      Conformance::PvpAndDebugMessages(), Conformance::SiteAndIslandMessages(),
      Conformance::SeasonAndSocialMessages(), Conformance::GuildMessages()};
  return areas;
}

class BattleMessagesFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

PROTOCOL_CONFORMANCE_TESTS(BattleMessagesFamily, kBattleAreas, BattleAreaMessages(),
                           std::string(PROTOCOL_MESSAGES_TESTDATA) + "/battle_fields.txt")

}  // namespace
}  // namespace Vavovi::Protocol
