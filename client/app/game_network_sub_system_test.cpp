// The game-connection module over the loopback login and game servers: the
// login and what it publishes, the refusals and failures, the heartbeat
// count across a lost connection, reconnection with relogin, the forced
// relogin, the refused relogin, the answers that arrive too late, and the
// development login refused outside a development build.
#include "client/app/game_network_sub_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/development_settings.h"
#include "framework/foundation/errors.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/tcp_network_client.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi {
namespace {

using Servers::Fault;
using Servers::FaultKind;
using Vessa::NullableString;
using Vessa::TimeSpan;

// Fixture for the module under real sockets: the login and game servers come from ServerWorld, the
// module is attached by hand, and what it publishes through Zozad is written to events_ in the
// order heard. Tests compare that list, or count in it, instead of asking the module.
class GameConnection : public Servers::Testing::ServerWorld {
protected:
  // Zozad outlives a single test, so the values a former test may have left are put back before
  // the recording listeners are added. The listeners go in before the module is made, so nothing
  // it publishes from its construction on can be missed.
  void SetUp() override {
    ServerWorld::SetUp();
    // The scope must stand before the module is constructed, because the module hands its
    // connection to VavoviClientGlobal; TearDown releases it after the module for the same reason.
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    z.IsInGameServer.SetValue(false);
    z.TargetGameServerConfig.SetValue(nullptr);
    z.GuildServer.SetValue(nullptr);
    // A value other than 0 on purpose: the forced relogin test expects 0 afterwards, which would
    // prove nothing if the index had started there.
    z.NoticeDisplayIndex.SetValue(5);
    // The callback keeps the bare pointer of the name, which works because the callers pass string
    // literals, and those live as long as the program.
    auto note = [this](const char* name) { return Vessa::Callback<void()>([this, name] { events_.push_back(name); }); };
    listeners_.push_back(z.GameLoggedIn.AddActionListener(note("GameLoggedIn")));
    listeners_.push_back(z.OnNetworkError.AddActionListener(note("OnNetworkError")));
    listeners_.push_back(z.PerformGuiDisplay.AddActionListener(note("PerformGuiDisplay")));
    // A missing string is recorded as "null", so it can be told from an empty one, which would
    // leave nothing after the colon.
    listeners_.push_back(z.OnLoginGameFailed.AddActionListener(
        Vessa::Callback<void(const NullableString&)>([this](const NullableString& s) {
          events_.push_back("OnLoginGameFailed:" + s.value_or("null"));
        })));
    listeners_.push_back(z.LoadScene.AddActionListener(
        Vessa::Callback<void(const NullableString&)>([this](const NullableString& s) {
          events_.push_back("LoadScene:" + s.value_or("null"));
        })));
    listeners_.push_back(z.DoControllerEvent.AddActionListener(
        Vessa::Callback<void(const NullableString&)>([this](const NullableString& s) {
          events_.push_back("DoControllerEvent:" + s.value_or("null"));
        })));
    // Both values are recorded, so a test can also show that the flag did not drop for a moment
    // during a reconnection, which reading the final value could not reveal.
    listeners_.push_back(z.IsInGameServer.Tree()->AddDataListener<bool>(
        z.IsInGameServer.Path(), Vessa::Callback<void(const bool&)>([this](const bool& v) {
          events_.push_back(v ? "IsInGameServer:true" : "IsInGameServer:false");
        })));
    module_ = std::make_shared<GameNetworkSubSystem>(keys);
    module_->Attach();
  }
  // Close comes first, so that answers still under way carry an outdated number. The short pump
  // then lets queued notices run while the module and the recording list still exist. The
  // listeners hold the fixture's address and therefore have to go before the fixture does.
  void TearDown() override {
    module_->Close();
    module_->Detach();
    PumpFor(std::chrono::milliseconds(5));
    module_.reset();
    for (const auto& l : listeners_) l->Dispose();
    scope_.reset();
    ServerWorld::TearDown();
  }
  // The account login's answer, as the account module leaves it.
  void AccountLogin(const std::string& device = "game-test-device") {
    // A fatal assertion in a helper leaves the helper, not the test that called it: the test is
    // marked as failed but runs on with the former TargetGameServerConfig.
    auto answer = DeviceLogin(device);
    ASSERT_TRUE(answer);
    Zozad::Get().TargetGameServerConfig.SetValue(answer);
  }
  // Asks for the connection as well as the flag, because the flag stays true while a lost
  // connection is being restored.
  bool LoggedIn() {
    return Pump([&] { return Zozad::Get().IsInGameServer.Value() && module_->GameClient()->IsConnected(); });
  }
  // Matches part of the type name, with case: "ReLogin" is found wherever it stands in the name.
  // The journal belongs to the server object, so it goes on over Stop and Start but begins empty
  // when a test replaces the server.
  int Count(std::string_view type) const {
    int n = 0;
    for (const auto& e : game->Journal()) n += e.Type.find(type) != std::string::npos;
    return n;
  }
  // Compares the whole text, unlike Count, so an event with an argument has to be asked for with
  // it, as in "LoadScene:GameBegin".
  int Heard(const std::string& event) const {
    int n = 0;
    for (const auto& e : events_) n += e == event;
    return n;
  }
  // One second for the module, without moving the device clock: tests that need time to pass set
  // the clock themselves. Running the queue at once lets work the tick has queued finish before
  // the next check.
  void Tick() {
    Zozad::Get().SecondAction.Invoke();
    device->RunQueuedActions();
  }

  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners_;
  std::vector<std::string> events_;
  std::shared_ptr<GameNetworkSubSystem> module_;
};

// Runs without the fixture, as no server is needed. Each case spoils one half: first a key of 5
// characters beside a good IV of 16, then a good key of 32 beside an IV of 5.
TEST(GameConnectionCipher, AKeyOrIvOfTheWrongLengthIsRefused) {
  VavoviClientGlobal::TestScope scope;
  const struct {
    const char* Key;
    const char* Iv;
  } cases[] = {{"short", "0123456789abcdef"}, {"0123456789abcdef0123456789abcdef", "short"}};
  for (const auto& c : cases) {
    EXPECT_THROW(GameNetworkSubSystem(std::make_shared<Vessa::Networking::AesKey>(c.Key, c.Iv)),
                 Vessa::ArgumentException)
        << c.Key << " " << c.Iv;
    // The refusal has to come before the connection is handed over, so a failed construction
    // leaves the process without a half-made client.
    EXPECT_FALSE(VavoviClientGlobal::IsInitialized());
  }
}

TEST_F(GameConnection, ALoginPublishesTheLoggedInStateInOrder) {
  AccountLogin();
  module_->DoGameServerLogin();
  ASSERT_TRUE(LoggedIn());
  // The flag is set before GameLoggedIn is raised, so a listener of that event already reads true.
  // Comparing the complete list also rules out extra events, such as a failure or a second login.
  const std::vector<std::string> order = {"IsInGameServer:true", "GameLoggedIn",
                                          "DoControllerEvent:Vavovi.Functions.OnPlayerLogin"};
  EXPECT_EQ(events_, order);
  EXPECT_TRUE(module_->GameLoggedIn());
  EXPECT_TRUE(module_->GameClient()->TryReconnect());
  ASSERT_TRUE(Pump([&] { return Zozad::Get().GameData.Value() != nullptr; }));
  // Compares pointers: the published data is the cache's own object, not a copy that could fall
  // behind it.
  EXPECT_EQ(Zozad::Get().GameData.Value(), VavoviClientGlobal::DataCache()->Data());
  EXPECT_EQ(Zozad::Get().GameData.Value()->Id, Zozad::Get().TargetGameServerConfig.Value()->PlayerId);
  // "Connected" came first: no relogin for the first login.
  EXPECT_EQ(Count("ReLogin"), 0);
}

TEST_F(GameConnection, WithoutAnAccountAnswerNothingIsSent) {
  module_->DoGameServerLogin();
  ASSERT_TRUE(Pump([&] { return Heard("OnNetworkError") == 1; }));
  EXPECT_FALSE(Zozad::Get().IsInGameServer.Value());
  EXPECT_TRUE(game->Journal().empty());
}

// StaysOpen separates the two kinds of failure: a server that refuses the login leaves the
// connection open with reconnection on, while a server that cannot be reached leaves neither.
TEST_F(GameConnection, RefusalsAndFailuresReportTheStatusName) {
  const struct {
    const char* Name;
    bool Challenged, StopServer, BadDigest;
    const char* Event;
    bool StaysOpen;
  } cases[] = {
      {"challenged", true, false, false, "OnLoginGameFailed:ChallengingByAnotherPlayer", true},
      {"wrong digest", false, false, true, "OnLoginGameFailed:LoginMD5NotMatch", true},
      {"no server", false, true, false, "OnLoginGameFailed:ClientError", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    events_.clear();
    AccountLogin(std::string("device-") + c.Name);
    // Changes the published answer in place, so the login carries a real player id with a digest
    // the server does not accept.
    if (c.BadDigest) Zozad::Get().TargetGameServerConfig.Value()->MD5 = std::string("ffff");
    game->SetChallengedByAnotherPlayer(c.Challenged);
    if (c.StopServer) game->Stop();
    module_->DoGameServerLogin();
    ASSERT_TRUE(Pump([&] { return Heard(c.Event) == 1; })) << ::testing::PrintToString(events_);
    EXPECT_FALSE(Zozad::Get().IsInGameServer.Value());
    EXPECT_EQ(module_->GameClient()->IsConnected(), c.StaysOpen);
    // Reconnection is on only once connected.
    EXPECT_EQ(module_->GameClient()->TryReconnect(), c.StaysOpen);
    EXPECT_TRUE(Pump([&] { return Heard("OnNetworkError") == (c.StopServer ? 1 : 0); })) << "queued";
    EXPECT_EQ(Heard("GameLoggedIn"), 0);
    // The failure's log lines say in words what failed and why: no text
    // marker of the screens, no empty line.
    std::vector<std::string> errors;
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) errors.push_back(Servers::Testing::Render(e.Message));
    // Cuts the event's prefix off to get the status name: "OnLoginGameFailed:ClientError" gives
    // "ClientError", which the log line has to contain too.
    const std::string status = std::string(c.Event).substr(std::string("OnLoginGameFailed:").size());
    bool named = false;
    for (const std::string& line : errors) {
      EXPECT_FALSE(line.empty()) << ::testing::PrintToString(errors);
      EXPECT_EQ(line.find("miss-"), std::string::npos) << line;
      // One line that begins with "Game " and holds the status is enough; the bans on empty lines
      // and on the marker hold for the whole set.
      named = named || (line.find("Game ") == 0 && line.find(status) != std::string::npos);
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(errors);
    // Undoes the case, so the next one starts with no old log lines, an unchallenged player, a
    // running server and a closed connection. The last case relies on this, as it expects
    // reconnection off right after a case that ended with it on.
    device->ClearLogs();
    game->SetChallengedByAnotherPlayer(false);
    if (c.StopServer) game->Start();
    module_->Close();
  }
}

TEST_F(GameConnection, HeartbeatsCountConnectedTicksOnly) {
  AccountLogin();
  module_->DoGameServerLogin();
  ASSERT_TRUE(LoggedIn());
  for (int tick = 1; tick <= 9; ++tick) Tick();
  EXPECT_EQ(Count("HeartBeat"), 0);
  Tick();
  ASSERT_TRUE(Pump([&] { return Count("HeartBeat") == 1; }));
  const auto beat = game->Journal().back();
  // Written as a number rather than as HeartBeatChannel, so a change of the constant shows up
  // here.
  EXPECT_EQ(beat.Channel, 3);
  // The count starts again and survives a lost connection: down on ticks 4
  // to 6, the tenth connected tick is 13.
  for (int tick = 1; tick <= 3; ++tick) Tick();
  game->Stop();
  ASSERT_TRUE(Pump([&] { return !module_->GameClient()->IsConnected(); }));
  for (int tick = 4; tick <= 6; ++tick) Tick();
  // The three ticks without a connection leave the count at 3; they neither add to it nor reset
  // it.
  EXPECT_EQ(module_->HeartbeatWait(), 3);
  game->Start();
  // Six seconds is just past the ReconnectInterval of five.
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(6));
  // Calls the client's Update directly instead of Tick, so reconnecting does not use up one of the
  // counted seconds.
  module_->GameClient()->Update();
  ASSERT_TRUE(Pump([&] { return module_->GameClient()->IsConnected() && Count("ReLogin") == 1; }));
  for (int tick = 7; tick <= 12; ++tick) Tick();
  EXPECT_EQ(Count("HeartBeat"), 1);
  Tick();
  ASSERT_TRUE(Pump([&] { return Count("HeartBeat") == 2; }));
  EXPECT_FLOAT_EQ(Zozad::Get().Latency.Value(), module_->GameClient()->AverageLatency());
}

TEST_F(GameConnection, ARestartReconnectsAndLogsInAgain) {
  AccountLogin();
  module_->DoGameServerLogin();
  ASSERT_TRUE(LoggedIn());
  events_.clear();
  game->Restart();
  ASSERT_TRUE(Pump([&] { return !module_->GameClient()->IsConnected(); }));
  // No attempt before the interval has passed on the device clock.
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(1));
  Tick();
  // That nothing happens can only be seen by giving a wrong attempt real time to succeed.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(module_->GameClient()->IsConnected());
  // One second earlier plus these five make six since the loss, so the interval has now passed.
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(5));
  Tick();
  ASSERT_TRUE(Pump([&] { return Heard("PerformGuiDisplay") == 1; }));
  EXPECT_EQ(Count("ReLogin"), 1);
  EXPECT_TRUE(Zozad::Get().IsInGameServer.Value());
  EXPECT_EQ(Heard("IsInGameServer:false"), 0);
  EXPECT_TRUE(module_->GameClient()->TryReconnect());
  for (int tick = 0; tick < 10; ++tick) Tick();
  EXPECT_TRUE(Pump([&] { return Count("HeartBeat") == 1; }));
}

TEST_F(GameConnection, ARefusedReloginRestartsTheBootOnce) {
  AccountLogin();
  module_->DoGameServerLogin();
  ASSERT_TRUE(LoggedIn());
  // A new server on the same port knows no player: the relogin is refused.
  const auto port = game->Port();
  game.reset();
  ASSERT_TRUE(Pump([&] { return !module_->GameClient()->IsConnected(); }));
  auto settings = Settings(true);
  // Takes over the port read before the old server was destroyed, because the client goes on
  // calling the address it logged in to.
  settings.Port = port;
  game = std::make_unique<Servers::GameServer>(
      Servers::GameServerSettings{settings, loginDigests, guildDigests, salt, false, samples});
  game->Start();
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(6));
  Tick();
  ASSERT_TRUE(Pump([&] { return Heard("LoadScene:GameBegin") == 1; }));
  EXPECT_FALSE(module_->GameClient()->TryReconnect());
  EXPECT_FALSE(module_->GameClient()->IsConnected());
  // Offers the module another full interval and a tick: with reconnection off, neither a second
  // relogin nor a second scene load may follow.
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(6));
  Tick();
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(Count("ReLogin"), 1);
  EXPECT_EQ(Heard("LoadScene:GameBegin"), 1);
}

TEST_F(GameConnection, AForcedReloginClosesAndRestartsTheBoot) {
  AccountLogin();
  module_->DoGameServerLogin();
  ASSERT_TRUE(LoggedIn());
  events_.clear();
  Zozad::Get().ForceReboot.Invoke();
  // Checked without pumping, so closing and loading the scene must happen inside Invoke itself.
  EXPECT_EQ(events_, std::vector<std::string>{"LoadScene:GameBegin"});
  EXPECT_EQ(Zozad::Get().NoticeDisplayIndex.Value(), 0);
  EXPECT_FALSE(module_->GameClient()->TryReconnect());
  EXPECT_FALSE(module_->GameClient()->IsConnected());
  // The next boot's login connects anew.
  AccountLogin("second-device");
  module_->DoGameServerLogin();
  ASSERT_TRUE(LoggedIn());
}

TEST_F(GameConnection, AReloginAnswerAfterAForcedReloginIsNoLogin) {
  AccountLogin();
  module_->DoGameServerLogin();
  ASSERT_TRUE(LoggedIn());
  game->Restart();
  ASSERT_TRUE(Pump([&] { return !module_->GameClient()->IsConnected(); }));
  // Holds the relogin's answer back for 150 ms, which leaves room to force the reboot after the
  // server has the request and before the client has the answer. The later wait of 300 ms reaches
  // well past it.
  game->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(150)});
  device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(6));
  Tick();
  ASSERT_TRUE(Pump([&] { return Count("ReLogin") == 1; }));
  events_.clear();
  Zozad::Get().ForceReboot.Invoke();
  PumpFor(std::chrono::milliseconds(300));
  // Only the forced relogin's own scene load: the failed request reloads
  // nothing and redraws nothing.
  EXPECT_EQ(events_, std::vector<std::string>{"LoadScene:GameBegin"});
}

TEST_F(GameConnection, TheBareIdLoginIsRefusedOutsideADevelopmentBuild) {
  Vessa::Extensions::Tessel::DevelopmentSettings::IsDevelopmentBuild = false;
  // The server is told to accept development logins, so an empty journal shows that the client
  // itself refused and sent nothing.
  game->SetDevelopment(true);
  module_->DoDebugGameLogin(42);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(game->Journal().empty());
  EXPECT_FALSE(module_->GameClient()->IsConnected());
  bool warned = false;
  for (const auto& line : EveryLogLine()) warned = warned || line.find("bare player id is refused") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(GameConnection, AModuleGoneBeforeTheAnswerIsNotReached) {
  AccountLogin();
  game->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(100)});
  module_->DoGameServerLogin();
  // Waits until the server holds the request, so an answer is really under way when the module is
  // detached and closed. The object itself stays alive in the fixture: withdrawing the listeners
  // and the new number are what keep the answer out.
  ASSERT_TRUE(Pump([&] { return Count("GameLogin") == 1; }));
  module_->Detach();
  module_->Close();
  PumpFor(std::chrono::milliseconds(250));
  EXPECT_EQ(Heard("GameLoggedIn"), 0);
}

}  // namespace
}  // namespace Vavovi
