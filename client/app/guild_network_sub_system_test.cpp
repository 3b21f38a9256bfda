// The guild-connection module over the loopback game and guild servers: the
// login after the game login publishes the guild server, its order of
// events and the message list; the pushes; a cleared address; the
// heartbeat's count; a refusal retried on the back-off; a stale answer after a new address; a login
// never answered; the relogin after a restart; the address published before
// the cache knows the guild; the card supply fanned out in order.
#include "client/app/guild_network_sub_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/app/game_network_sub_system.h"
#include "client/app/zozad.h"
#include "client/viewobjects/login_vos.h"
#include "framework/net/tcp_network_client.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_records.h"
#include "model/player/state_records.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi {
namespace {

using Servers::Fault;
using Servers::FaultKind;
using Vessa::NullableString;
using Vessa::TimeSpan;

// Runs the game and guild modules against the loopback servers and writes each announcement they
// make through Zozad into events_ as a string, so that a test can compare a whole sequence at
// once. Tests usually clear events_ after the first guild login, to look only at what their own
// step causes.
class GuildConnection : public Servers::Testing::ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    // These resets come before the listeners are added, so they leave nothing in events_, and
    // before the modules attach, so that neither starts with an address already set.
    z.IsInGameServer.SetValue(false);
    z.IsInGuildServer.SetValue(false);
    z.TargetGameServerConfig.SetValue(nullptr);
    z.GuildServer.SetValue(nullptr);
    auto note = [this](const char* name) { return Vessa::Callback<void()>([this, name] { events_.push_back(name); }); };
    listeners_.push_back(z.GuildLoggedIn.AddActionListener(note("GuildLoggedIn")));
    listeners_.push_back(z.GuildMessageRefreshed.AddActionListener(note("GuildMessageRefreshed")));
    // The id is part of the entry, so the tests can tell which message was announced and in which
    // order. A null message is written as "null", one without an id as the bare prefix.
    listeners_.push_back(z.GuildMessageAdded.AddActionListener(
        Vessa::Callback<void(const std::shared_ptr<GuildModel::GuildMessageItem>&)>(
            [this](const std::shared_ptr<GuildModel::GuildMessageItem>& m) {
              events_.push_back("GuildMessageAdded:" + (m ? m->Id.value_or("") : std::string("null")));
            })));
    listeners_.push_back(z.GuildMessageRemoved.AddActionListener(
        Vessa::Callback<void(const NullableString&)>(
            [this](const NullableString& id) { events_.push_back("GuildMessageRemoved:" + id.value_or("null")); })));
    listeners_.push_back(z.ReceiveCardSupply.AddActionListener(
        Vessa::Callback<void(const std::shared_ptr<Model::CardSupplyNotifyItem>&)>(
            [this](const std::shared_ptr<Model::CardSupplyNotifyItem>& item) {
              events_.push_back("ReceiveCardSupply:" + (item ? item->Card.value_or("") : std::string("null")));
            })));
    listeners_.push_back(z.IsInGuildServer.Tree()->AddDataListener<bool>(
        z.IsInGuildServer.Path(), Vessa::Callback<void(const bool&)>([this](const bool& v) {
          events_.push_back(v ? "IsInGuildServer:true" : "IsInGuildServer:false");
        })));
    // Both modules attach here, before any login, so the guild module is already listening when
    // the game login publishes the guild server. They take the same keys, as the two connections
    // share one cipher.
    game_ = std::make_shared<GameNetworkSubSystem>(keys);
    game_->Attach();
    module_ = std::make_shared<GuildNetworkSubSystem>(keys);
    module_->Attach();
  }
  void TearDown() override {
    // The connections are closed while the modules still listen, and the short pump then lets
    // notices that are already queued run before the modules are released.
    module_->Close();
    module_->Detach();
    game_->Close();
    game_->Detach();
    PumpFor(std::chrono::milliseconds(5));
    module_.reset();
    game_.reset();
    // The callbacks capture the fixture and write into events_, so they are disposed before it
    // goes away.
    for (const auto& l : listeners_) l->Dispose();
    scope_.reset();
    ServerWorld::TearDown();
  }
  // The account and game logins of a member of the loopback guild (a new
  // player is in none), so the game login publishes the guild server.
  void GameLogin(const std::string& deviceId = "guild-test-device") {
    auto answer = DeviceLogin(deviceId);
    ASSERT_TRUE(answer);
    MakeAMember(answer->PlayerId);
    Zozad::Get().TargetGameServerConfig.SetValue(answer);
    game_->DoGameServerLogin();
    // The wait ends with the game login; the guild login that follows from it may still be under
    // way, so the tests wait for that with InGuild(). A fatal assertion in here leaves only this
    // helper, not the test that called it.
    ASSERT_TRUE(Pump([] { return Zozad::Get().IsInGameServer.Value(); }));
  }
  // Pumps until the login flag and an open connection are seen together, and gives false when that
  // does not happen in time.
  bool InGuild() {
    return Pump([&] { return module_->GuildLoggedIn() && module_->GuildClient()->IsConnected(); });
  }
  // Counts what the guild server has noted since the test began. The type is matched as a part of
  // the text and a negative channel matches every channel, so Journal("GuildLogin") counts logins
  // on any channel and Journal("GuildLogin", 1) those on channel 1 alone. The count is never
  // reset: a second login shows as 2.
  int Journal(std::string_view type, std::int32_t channel = -1) const {
    int n = 0;
    for (const auto& e : guild->Journal())
      n += e.Type.find(type) != std::string::npos && (channel < 0 || e.Channel == channel);
    return n;
  }
  // Compares whole entries: "GuildMessageAdded" alone would not count "GuildMessageAdded:msg-new".
  int Heard(const std::string& event) const { return static_cast<int>(std::count(events_.begin(), events_.end(), event)); }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& m : module_->Messages()) ids.push_back(m ? m->Id.value_or("") : "null");
    return ids;
  }
  // Plays one second of the client. The clock moves first, so that whatever the second action
  // checks already sees the new time, and the queued actions run last, so that what the tick has
  // queued is done on return.
  void Tick(TimeSpan span = TimeSpan::FromSeconds(1)) {
    device->AdvanceUtc(span);
    Zozad::Get().SecondAction.Invoke();
    device->RunQueuedActions();
  }
  static std::shared_ptr<GuildProtocol::GuildMessageAddedNotify> Added(const char* id) {
    auto push = std::make_shared<GuildProtocol::GuildMessageAddedNotify>();
    push->Message = std::make_shared<GuildModel::GuildMessageItem>();
    push->Message->Id = NullableString(id);
    return push;
  }

  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners_;
  std::vector<std::string> events_;
  std::shared_ptr<GameNetworkSubSystem> game_;
  std::shared_ptr<GuildNetworkSubSystem> module_;
};

TEST_F(GuildConnection, TheGameLoginLeadsToAGuildLoginWithItsEventsInOrder) {
  GameLogin();
  ASSERT_TRUE(Zozad::Get().GuildServer.Value());
  ASSERT_TRUE(InGuild());
  // The flag is set before the login is announced, so a listener of GuildLoggedIn already reads
  // true; the message list is announced last.
  EXPECT_EQ(events_, (std::vector<std::string>{"IsInGuildServer:true", "GuildLoggedIn", "GuildMessageRefreshed"}));
  EXPECT_EQ(Journal("GuildLogin", 1), 1);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"msg-sample-4", "msg-sample-5", "msg-sample-3", "msg-sample-2", "msg-sample-1"}))
      << "as the server sent them";
  EXPECT_EQ(Zozad::Get().GuildMessages.Value(), module_->Messages()) << "the tree answers the module's list";
  // The sender is offered to the guild pages.
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<GuildProtocol::GuildProtocolSender>(), module_->GuildSender());
}

TEST_F(GuildConnection, PushesEditTheListInPlaceAndEveryRemovalIsAnnounced) {
  GameLogin();
  ASSERT_TRUE(InGuild());
  events_.clear();
  const auto& sender = *module_->GuildSender();
  // The notices are raised on the sender itself, without the server, and their handlers run within
  // Raise; that is why the checks below need no pumping.
  sender.GuildMessageAddedNotifyNotify.Raise(Added("msg-new"));
  sender.GuildMessageAddedNotifyNotify.Raise(Added("msg-sample-2"));
  sender.GuildMessageAddedNotifyNotify.Raise(Added(""));
  sender.GuildMessageRemovedNotifyNotify.Raise([] {
    auto push = std::make_shared<GuildProtocol::GuildMessageRemovedNotify>();
    push->Id = NullableString("msg-absent");
    return push;
  }());
  // The new message goes to the front. The pushed msg-sample-2 has an id that the list already
  // holds, so it neither moves nor appears twice: it was fourth of five and is now fifth of six
  // only because of the new one before it.
  EXPECT_EQ(Ids(),
            (std::vector<std::string>{"msg-new", "msg-sample-4", "msg-sample-5", "msg-sample-3", "msg-sample-2",
                                      "msg-sample-1"}));
  EXPECT_EQ(events_, (std::vector<std::string>{"GuildMessageAdded:msg-new", "GuildMessageAdded:msg-sample-2",
                                               "GuildMessageRemoved:msg-absent"}))
      << "a message without an id is ignored; a removal of an absent id is still announced";
}

TEST_F(GuildConnection, HeartbeatsGoOnEveryTenthConnectedTickAndStopWithAClearedAddress) {
  GameLogin();
  ASSERT_TRUE(InGuild());
  const int before = Journal("GuildHeartBeat");
  for (int i = 0; i < 9; ++i) Tick();
  // Gives a heartbeat sent too early the time to reach the server; without this wait the check
  // below could pass merely because the server had not noted it yet.
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(Journal("GuildHeartBeat"), before);
  Tick();
  ASSERT_TRUE(Pump([&] { return Journal("GuildHeartBeat", 3) == before + 1; }));
  // A cleared address: closed with "bye", the list emptied, the flag kept.
  Zozad::Get().GuildServer.SetValue(nullptr);
  device->RunQueuedActions();
  ASSERT_TRUE(Pump([&] { return !module_->GuildClient()->IsConnected(); }));
  EXPECT_TRUE(module_->Messages().empty());
  EXPECT_TRUE(Zozad::Get().IsInGuildServer.Value()) << "the flag keeps its value";
  // Twenty ticks would bring two more heartbeats if the count still ran (one every ten), and they
  // leave room for a reconnection to show itself.
  for (int i = 0; i < 20; ++i) Tick();
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(Journal("GuildHeartBeat"), before + 1);
  EXPECT_FALSE(module_->GuildClient()->IsConnected()) << "no reconnection after leaving";
}

// A refused guild login once left the guild offline for the whole session
// with nothing tried again; now it is retried on the client's back-off while
// the game stays logged in, and the flag the guild pages read says offline.
TEST_F(GuildConnection, ARefusalIsRetriedWithTheBackOffWhileTheGameIsLoggedIn) {
  GameLogin();
  ASSERT_TRUE(InGuild());
  // A copy is changed, so the address published by the game login stays as it was. The connection
  // itself still succeeds and the login request reaches the server, which refuses it.
  auto wrong = std::make_shared<ClientModel::GuildServerVo>(*Zozad::Get().GuildServer.Value());
  wrong->GuildMD5 = NullableString("00000000000000000000000000000000");
  events_.clear();
  Zozad::Get().GuildServer.SetValue(wrong);
  // The journal alone is not enough: the server notes the request before the client has handled
  // the refusal. RetryArmed() shows that the failure has been dealt with.
  ASSERT_TRUE(Pump([&] { return Journal("GuildLogin") == 2 && module_->RetryArmed(); }));
  EXPECT_FALSE(module_->GuildLoggedIn());
  EXPECT_FALSE(Zozad::Get().IsInGuildServer.Value()) << "shown offline";
  // A minute of ticks: attempts after 5, 5, 5, 10 and 20 s (plus jitter).
  const auto minute = [&] {
    for (int i = 0; i < 60; ++i) {
      Tick();
      // A tick may start an attempt. Waiting until the next one is armed keeps the clock from
      // running on while a refusal is still on its way, which would blur the spacing being
      // measured.
      ASSERT_TRUE(Pump([&] { return module_->RetryArmed() || !Zozad::Get().IsInGameServer.Value(); }));
    }
  };
  minute();
  // Two logins came before the minute: the accepted one and the first refusal. Without jitter the
  // retries fall at 5, 10, 15, 25 and 45 s, which makes five; the bounds leave one on either side
  // for the jitter.
  const int retries = Journal("GuildLogin") - 2;
  EXPECT_GE(retries, 4);
  EXPECT_LE(retries, 6);
  EXPECT_EQ(Heard("GuildLoggedIn"), 0);
  // Once the game is no longer logged in nothing is tried.
  Zozad::Get().IsInGameServer.SetValue(false);
  // Taken after the flag is cleared, so the two minutes of ticks below must add nothing to it,
  // even though a retry was armed when the game login ended.
  const int before = Journal("GuildLogin");
  for (int i = 0; i < 120; ++i) Tick();
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(Journal("GuildLogin"), before);
}

TEST_F(GuildConnection, AnAnswerToALoginThatANewAddressReplacedChangesNothing) {
  GameLogin();
  ASSERT_TRUE(InGuild());
  const auto address = Zozad::Get().GuildServer.Value();
  events_.clear();
  // The first of the next two logins is never answered, so the second
  // address always comes before any answer: the first login's connection is
  // closed under it.
  guild->SetFault({FaultKind::NeverAnswer});
  // The contents are the same, but it is a new object, and that is enough for the module to treat
  // it as a new address and log in again.
  Zozad::Get().GuildServer.SetValue(std::make_shared<ClientModel::GuildServerVo>(*address));
  device->RunQueuedActions();
  // Waits until the first login has reached the server, so that the fault is used up by that one
  // and the second login is answered.
  ASSERT_TRUE(Pump([&] { return Journal("GuildLogin") == 2; }));
  Zozad::Get().GuildServer.SetValue(std::make_shared<ClientModel::GuildServerVo>(*address));
  ASSERT_TRUE(InGuild());
  // Leaves time for anything late from the replaced login to arrive before the announcements are
  // counted.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(Heard("GuildLoggedIn"), 1) << "only the last login counts";
  EXPECT_TRUE(module_->GuildClient()->IsConnected());
}

TEST_F(GuildConnection, ALoginNeverAnsweredTimesOutOnTheDeviceClock) {
  // Set before the game login, since the guild login follows from it without a further step of the
  // test.
  guild->SetFault({FaultKind::NeverAnswer});
  GameLogin();
  ASSERT_TRUE(Pump([&] { return Journal("GuildLogin") == 1; }));
  // The time-out is measured on the device clock, which only the ticks move, so up to nine seconds
  // pass here in very little real time. The loop stops at the disconnection, because further ticks
  // could start the retry and open the connection again.
  for (int i = 0; i < 9 && module_->GuildClient()->IsConnected(); ++i) {
    Tick();
    PumpFor(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(Pump([&] { return !module_->GuildClient()->IsConnected(); }, std::chrono::seconds(5)))
      << "the waiting login failed and closed the connection";
  EXPECT_FALSE(module_->GuildLoggedIn());
  EXPECT_EQ(Heard("GuildLoggedIn"), 0);
}

TEST_F(GuildConnection, AReconnectionLogsInAgainWithoutAnnouncingALogin) {
  GameLogin();
  ASSERT_TRUE(InGuild());
  events_.clear();
  guild->Restart();
  ASSERT_TRUE(Pump([&] { return !module_->GuildClient()->IsConnected(); }));
  // The ticks move the clock that the reconnection waits on, and the pump after each gives the
  // sockets real time to work. The loop ends at the first refreshed list, so no needless ticks
  // follow.
  for (int i = 0; i < 12 && Heard("GuildMessageRefreshed") == 0; ++i) {
    Tick();
    PumpFor(std::chrono::milliseconds(30));
  }
  ASSERT_TRUE(Pump([&] { return Heard("GuildMessageRefreshed") == 1; }));
  // A relogin refreshes the messages but is no new login to the pages. The journal outlives the
  // restart, so its 2 is the first login and exactly one relogin.
  EXPECT_EQ(Heard("GuildLoggedIn"), 0);
  EXPECT_EQ(Journal("GuildLogin"), 2);
  EXPECT_TRUE(module_->GuildLoggedIn());
  EXPECT_FALSE(module_->Messages().empty());
}

TEST_F(GuildConnection, AnAddressBeforeTheGuildIsKnownWaitsForTheGuild) {
  GameLogin();
  ASSERT_TRUE(InGuild());
  const auto& cache = VavoviClientGlobal::DataCache();
  // Kept so that the very same record can be put back later, as the late push would bring it.
  const auto guildRecord = cache->Guild();
  ASSERT_TRUE(guildRecord);
  // As after joining: the address comes, the guild record later.
  cache->UpdateGuild(std::shared_ptr<GuildModel::GuildData>());
  events_.clear();
  Zozad::Get().GuildServer.SetValue(std::make_shared<ClientModel::GuildServerVo>(*Zozad::Get().GuildServer.Value()));
  device->RunQueuedActions();
  EXPECT_TRUE(module_->WaitingForGuild());
  // This tick looks for the guild again and still finds none, so the count stays at the one login
  // made before. Only the tick after UpdateGuild sends the second.
  Tick();
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(Journal("GuildLogin"), 1) << "no login without a guild";
  cache->UpdateGuild(guildRecord);
  Tick();
  ASSERT_TRUE(InGuild());
  EXPECT_EQ(Journal("GuildLogin"), 2);
  EXPECT_FALSE(module_->WaitingForGuild());
}

TEST_F(GuildConnection, ACardSupplyNoticeAsksTheGameServerAndAnnouncesEachItemInOrder) {
  GameLogin();
  // The player asks the guild for three of its cards, and another member
  // supplies each: the cards wait on the game server for the notice.
  const std::vector<std::string> cards = {"Clover", "Sprout", "Saffron"};
  auto& own = *VavoviClientGlobal::Sender();
  std::vector<std::string> requests;
  for (const auto& card : cards) {
    auto ask = std::make_shared<Protocol::GuildRequestCard>();
    ask->Card = card;
    const auto made = Await(own.SendGuildRequestCard(ask, Servers::Testing::Default, 1));
    ASSERT_TRUE(made->Ok()) << made->Status;
    // The ids are kept in the order of asking, and the cards are supplied in that order below; the
    // final check relies on it.
    requests.push_back(made->Result->CardRequestId.value_or(""));
  }
  const auto supplier = DeviceLogin("guild-supplier");
  ASSERT_TRUE(supplier);
  // The sample save is shared, so a clone is changed. It takes the supplier's id and five cards of
  // each pet, enough to give one of each card asked for.
  auto stock = Servers::CloneRecord(samples.NewPlayer);
  stock->Id = supplier->PlayerId;
  for (const auto& pet : stock->Pets) pet->CardNum = 5;
  game->SetSave(supplier->PlayerId, stock);
  MakeAMember(supplier->PlayerId);
  // The supplier needs a connection and a sender of its own, as the global sender speaks for the
  // player under test.
  const auto other = LongTermClient("Supplier");
  ASSERT_TRUE(ConnectTo(*other, game->EndPoint()));
  Protocol::ProtocolSender supplying;
  supplying.SetRequester(other);
  ASSERT_TRUE(GameLogIn(supplying, *supplier)->Ok());
  for (const auto& id : requests) {
    auto give = std::make_shared<Protocol::GuildSupplyCard>();
    give->CardRequestId = id;
    const auto given = Await(supplying.SendGuildSupplyCard(give, Servers::Testing::Default, 1));
    ASSERT_TRUE(given->Ok()) << given->Status;
  }
  ASSERT_TRUE(InGuild());
  events_.clear();
  // The notice is raised empty: the cards announced below come from the game server's answer to
  // the request that the notice sets off, hence the wait.
  module_->GuildSender()->GuildReceiveCardSupplyNotifyNotify.Raise(
      std::make_shared<GuildProtocol::GuildReceiveCardSupplyNotify>());
  // The wait ends at the first card announced, yet all three are compared right after, so the test
  // also requires that one answer announces all its items in the same step.
  ASSERT_TRUE(Pump([&] {
    return std::any_of(events_.begin(), events_.end(),
                       [](const std::string& e) { return e.rfind("ReceiveCardSupply:", 0) == 0; });
  }));
  EXPECT_EQ(events_, (std::vector<std::string>{"ReceiveCardSupply:Clover", "ReceiveCardSupply:Sprout",
                                               "ReceiveCardSupply:Saffron"}));
}

}  // namespace
}  // namespace Vavovi
