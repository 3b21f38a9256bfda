// The sample accounts the local demo mode signs in as: the seasoned
// player's device code opens that player's account, and its first game
// login answers the seasoned save, while any other device still starts from
// the new player's.
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

class SampleAccounts : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    ASSERT_TRUE(samples.SeasonedPlayer);
    seasonedId = samples.SeasonedPlayer->Id;
    ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, seasonedId));
    client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    sender.SetRequester(client);
  }
  std::int64_t seasonedId = 0;
  std::shared_ptr<LongTermTcpNetworkClient> client;
  ::Vavovi::Protocol::ProtocolSender sender;
};

TEST_F(SampleAccounts, TheSeasonedDeviceCodeOpensTheSeasonedAccountEachTime) {
  const auto first = DeviceLogin(SeasonedDeviceCode);
  const auto again = DeviceLogin(SeasonedDeviceCode);
  const auto other = DeviceLogin("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(first->Result, Model::AccountStatusCode::Successful);
  EXPECT_EQ(first->PlayerId, seasonedId);
  EXPECT_EQ(again->PlayerId, seasonedId);
  EXPECT_NE(other->PlayerId, seasonedId);
  EXPECT_EQ(login->AccountCount(), 2u);
}

TEST_F(SampleAccounts, AMappingThatWouldShareAPlayerIdIsRefused) {
  struct Case {
    const char* Name;
    std::string Code;
    std::int64_t PlayerId;
    bool Taken;
  };
  const auto newcomer = DeviceLogin("00000000000000000000000000000001");
  ASSERT_TRUE(newcomer);
  const Case cases[] = {
      {"the same mapping again", SeasonedDeviceCode, seasonedId, true},
      {"another code for the seasoned player", "00000000000000000000000000000002", seasonedId, false},
      {"the seasoned code for another player", SeasonedDeviceCode, seasonedId + 1, false},
      {"a new account's player id", "00000000000000000000000000000003", newcomer->PlayerId, false},
      {"an empty code", "", 4200000099, false},
      {"no player id", "00000000000000000000000000000004", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(login->MapDevice(c.Code, c.PlayerId), c.Taken);
  }
  EXPECT_EQ(DeviceLogin(SeasonedDeviceCode)->PlayerId, seasonedId);
}

// A new account never takes the id a mapping holds, even when the next id
// is that one.
TEST_F(SampleAccounts, ANewAccountStepsOverAMappedPlayerId) {
  login->SetNextPlayerId(seasonedId);
  const auto fresh = DeviceLogin("0000000000000000000000000000000f");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->PlayerId, seasonedId);
}

TEST_F(SampleAccounts, TheSeasonedLoginGetsTheSeasonedSaveAndOthersTheNewOne) {
  const auto account = DeviceLogin(SeasonedDeviceCode);
  ASSERT_TRUE(account);
  const auto o = GameLogIn(sender, *account);
  ASSERT_TRUE(o->Ok()) << o->Status;
  const auto& save = *o->Result->Data;
  const auto& sample = *samples.SeasonedPlayer;
  EXPECT_EQ(save.Id, seasonedId);
  EXPECT_EQ(save.PlayerName, sample.PlayerName);
  EXPECT_EQ(save.Gold, sample.Gold);
  EXPECT_EQ(save.MainLevels.size(), sample.MainLevels.size());
  EXPECT_EQ(save.Pets.size(), sample.Pets.size());
  EXPECT_EQ(save.Mails.size(), sample.Mails.size());
  // The server keeps its own copy: the loaded sample stays as read.
  EXPECT_NE(game->SaveOf(seasonedId).get(), samples.SeasonedPlayer.get());

  client->Close("bye");
  ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
  const auto other = DeviceLogin("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(other);
  const auto n = GameLogIn(sender, *other);
  ASSERT_TRUE(n->Ok()) << n->Status;
  EXPECT_EQ(n->Result->Data->Id, other->PlayerId);
  EXPECT_EQ(n->Result->Data->Gold, samples.NewPlayer->Gold);
  EXPECT_EQ(n->Result->Data->Pets.size(), samples.NewPlayer->Pets.size());
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
