// The guild protocol's updaters do nothing but count, and the family holds
// them under the guild protocol's key in the received types' order.
#include "protocol/guild/guild_protocol_updater_family.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/types/object_type.h"
#include "model/guild/guild_protocol_formatter.h"
#include "protocol/guild/guild_connection_test.h"

namespace Vavovi::GuildProtocol {
namespace {

TEST(GuildProtocolUpdaterFamily, HoldsTheFiveUpdatersUnderTheGuildProtocolsKey) {
  GuildProtocolUpdaterFamily family;
  EXPECT_EQ(family.Key(), "3d9da653-73c9-457c-bd5c-ea053b8d5d83");
  EXPECT_EQ(family.GetName(), "Vavovi.GuildProtocol.GuildProtocol");
  EXPECT_EQ(family.Version(), "0");
  std::vector<std::string> names;
  for (const auto& updater : family.Updaters()) {
    EXPECT_EQ(updater->GetName().value_or(""), std::string(updater->ResultType().FullName()));
    names.push_back(updater->GetName().value_or(""));
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Vavovi.GuildProtocol.GuildLoginResult", "Vavovi.GuildProtocol.GuildMessageAddedNotify",
                       "Vavovi.GuildProtocol.GuildMessageRemovedNotify", "Vavovi.GuildProtocol.GuildHeartBeatResult",
                       "Vavovi.GuildProtocol.GuildReceiveCardSupplyNotify"}));
}

TEST(GuildProtocolUpdaterInitializer, OffersTheFamilyUnderTheFamilyKeyOnce) {
  GuildProtocolUpdaterInitializer first;
  GuildProtocolUpdaterInitializer second;
  const auto* entries = Vessa::ObjectType::GetAssetImplements(std::string(GuildProtocolFormatter::FamilyKey));
  ASSERT_NE(entries, nullptr);
  int families = 0;
  for (const auto& entry : *entries)
    families += &entry->ServiceType() == &GuildProtocolUpdaterFamily::StaticType() ? 1 : 0;
  EXPECT_EQ(families, 1);
}

// Given to a connection anyway, the updaters change nothing: the answers
// still reach their futures and events, and each run is counted.
class GuildProtocolUpdaterTest : public Testing::GuildConnectionTest {};

TEST_F(GuildProtocolUpdaterTest, RunningThemOnTheirTypesOnlyCounts) {
  auto family = std::make_shared<GuildProtocolUpdaterFamily>();
  connection->RegisterUpdaterFamily(family);
  auto pushed = std::make_shared<GuildMessageAddedNotify>();
  pushed->Message = Message("m1", "hello");
  auto heard = sender->GuildMessageAddedNotifyNotify.Add([this](const auto& r) {
    log.push_back("pushed:" + r->Message->Message.value_or(""));
  });
  Watch(sender->SendGuildLogin(std::make_shared<GuildLogin>()), "login");
  Reply(std::make_shared<GuildLoginResult>(), 1);
  Push(pushed);
  Push(std::make_shared<GuildReceiveCardSupplyNotify>());
  EXPECT_EQ(log, (std::vector<std::string>{"login:ok", "pushed:hello"}));
  EXPECT_EQ(pushed->Message->Id, "m1");
  EXPECT_EQ(pushed->Message->Message, "hello");
  std::vector<std::int32_t> counts;
  for (const auto& updater : family->Updaters()) counts.push_back(updater->Counter());
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 1, 0, 0, 1}));
}

}  // namespace
}  // namespace Vavovi::GuildProtocol
