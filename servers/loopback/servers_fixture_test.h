#pragma once
// The fixture of the loopback servers' tests: the three servers on
// 127.0.0.1 sharing their digest books, a server clock the test steps, every
// server log line captured, and the client's real TCP transports with their
// senders, timed by the manual device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/net/crypto_keys.h"
#include "framework/net/future.h"
#include "framework/net/redaction.h"
#include "framework/net/tcp_network_client.h"
#include "framework/types/error_result.h"
#include "framework/types/json_data.h"
#include "model/config/shop_config.h"
#include "model/guild/guild_protocol.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_model_sender.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/login_messages.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/login_server.h"
#include "testing/manual_device.h"

namespace Vavovi::Servers::Testing {

using Vessa::Boxed;
using Vessa::DateTime;
using Vessa::TimeSpan;
using Vessa::Networking::IFuture;
using Vessa::Networking::IPEndPoint;
using Vessa::Networking::LongTermTcpNetworkClient;
using Vessa::Networking::NetworkClient;
using Vessa::Networking::NetworkDeliveryMethods;
using Vessa::Networking::TcpNetworkClient;
constexpr auto Default = NetworkDeliveryMethods::Default;

// What one request came to: each completion counted, so a test can tell one
// from two.
template <class T>
struct Outcome {
  std::shared_ptr<T> Result;
  std::string Status;
  int Completions = 0;
  bool Done() const { return Completions > 0; }
  bool Ok() const { return Completions == 1 && Status.empty(); }
};

// Every line of text a run produced, whoever wrote it.
class LogCapture {
public:
  void Add(const std::string& line) {
    std::lock_guard guard(lock_);
    lines_.push_back(line);
  }
  void Clear() {
    std::lock_guard guard(lock_);
    lines_.clear();
  }
  std::vector<std::string> Lines() const {
    std::lock_guard guard(lock_);
    return lines_;
  }

private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

inline std::string Render(const Boxed& message) {
  if (const auto* s = message.TryGet<std::string>()) return *s;
  if (const auto redacted = message.TryGetRef<Vessa::Networking::Redaction::RedactedMessage>())
    return redacted->ToString();
  if (const auto object = message.TryGetRef<Vessa::RootObject>()) {
    try {
      const auto* info = Vessa::ObjectType::GetClassTypeInfo(&object->GetType());
      if (info == nullptr) return std::string(object->GetType().FullName());
      Vessa::JsonDataWriter w;
      info->Write(&w, message);
      return w.ToString().value_or("");
    } catch (const std::exception&) {
      return std::string(object->GetType().FullName());
    }
  }
  return {};
}

// The one store product of the purchase tests that need no pack: "Gems_1",
// worth GemsOfOnePack diamonds. A server sells only what its shop names.
constexpr std::int32_t GemsOfOnePack = 60;
inline std::shared_ptr<Model::ShopConfig> OnePackShop() {
  auto shop = std::make_shared<Model::ShopConfig>();
  auto gems = std::make_shared<Model::InAppPurchaseInfo>();
  gems->Name = "Gems";
  gems->ProductId = "Gems_1";
  gems->Currency = Model::CurrencyTypes::Diamond;
  gems->Amount = GemsOfOnePack;
  shop->InAppPurchaseItems = {gems};
  return shop;
}

class ServerWorld : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterServerFamilies(); }

  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    device->SetUtcNow(DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc));
    serverTicks.store(DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc).Ticks());
    keys = Vessa::Networking::AesKey::GenerateKeys();
    // 24 letters and digits from the cryptographic source, as the salt is.
    salt = Vessa::Networking::AesKey::GenerateKeys()->KeyPart().substr(0, 24);
    samples = LoadSamples(DefaultSamplesFolder());

    login = std::make_unique<LoginServer>(Settings(false), loginDigests);
    GameServerSettings g{Settings(true), loginDigests, guildDigests, salt, false, samples};
    g.CardRequests = cardRequests;
    g.BattleReports = battleReports;
    game = std::make_unique<GameServer>(std::move(g));
    guild = std::make_unique<GuildServer>(GuildServerSettings{Settings(true), guildDigests, samples});
    guild->SetCardRequests(cardRequests);
    guild->SetBattleReports(battleReports);
    game->Start();
    guild->Start();
    login->Start();
    login->SetGameServer(game->EndPoint());
    game->SetGuildServer(guild->EndPoint());
  }

  void TearDown() override {
    for (const auto& c : clients) c->Dispose();
    clients.clear();
    login.reset();
    game.reset();
    guild.reset();
  }

  ServerSettings Settings(bool cipher) {
    ServerSettings s;
    if (cipher) {
      s.CipherKey = keys->KeyPart();
      s.CipherIv = keys->IvPart();
    }
    s.Clock = [this] { return DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc); };
    s.Log = [this](const std::string& line) { serverLog.Add(line); };
    return s;
  }
  void StepServerClock(TimeSpan span) { serverTicks.fetch_add(span.Ticks); }

  // Runs the main loop until `done` holds, within `budget` of real time.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds budget = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    for (;;) {
      device->RunQueuedActions();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Runs the main loop for a while of real time.
  void PumpFor(std::chrono::milliseconds span) {
    Pump([] { return false; }, span);
  }

  template <class T>
  std::shared_ptr<Outcome<T>> Watch(const std::shared_ptr<IFuture<T>>& future) {
    auto o = std::make_shared<Outcome<T>>();
    future->OnResult([o](const std::shared_ptr<T>& r) {
      o->Result = r;
      ++o->Completions;
    });
    future->OnError([o](const std::shared_ptr<Vessa::ErrorResult>& e) {
      o->Status = e ? e->StatusCode.value_or("null") : "null";
      ++o->Completions;
    });
    return o;
  }
  template <class T>
  std::shared_ptr<Outcome<T>> Await(const std::shared_ptr<IFuture<T>>& future) {
    auto o = Watch(future);
    EXPECT_TRUE(Pump([&] { return o->Done(); })) << "no completion";
    return o;
  }

  // The login connection as the account module makes it: BSON, LZ4, no
  // cipher, no reconnection.
  std::shared_ptr<TcpNetworkClient> LoginClient() {
    auto c = std::make_shared<TcpNetworkClient>(Vessa::PacketFormats::Bson, true, nullptr, true, true);
    c->SetName("Login");
    c->SetTryReconnect(false);
    clients.push_back(c);
    return c;
  }
  // The long-lived game or guild connection: enciphered, reconnecting.
  std::shared_ptr<LongTermTcpNetworkClient> LongTermClient(const char* name) {
    auto c = std::make_shared<LongTermTcpNetworkClient>(Vessa::PacketFormats::Bson, true, keys, true, true);
    c->SetName(name);
    c->SetTryReconnect(true);
    clients.push_back(c);
    return c;
  }
  // Connects and runs the main loop until the client says so.
  bool ConnectTo(NetworkClient& client, const IPEndPoint& endPoint) {
    const auto connected = std::make_shared<bool>(false);
    client.Connect(endPoint)->OnResult([connected](const Boxed&) { *connected = true; });
    return Pump([&] { return *connected && client.IsConnected(); });
  }

  // A login request with the common fields the client fills.
  template <class T>
  static std::shared_ptr<T> LoginRequest() {
    auto r = std::make_shared<T>();
    r->AppVersion = "1.02";
    r->ResourceUrl = "";
    if constexpr (requires { r->MachineId; }) {
      r->MachineId = "loopback-device";
      r->OsVersion = "Linux";
    }
    return r;
  }

  // One login of the device-code kind, on a connection of its own.
  std::shared_ptr<LoginModel::UserLoginResultV2> DeviceLogin(const std::string& deviceId) {
    auto client = LoginClient();
    EXPECT_TRUE(ConnectTo(*client, login->EndPoint()));
    LoginModel::LoginModelSender sender;
    sender.SetRequester(client);
    auto r = LoginRequest<LoginModel::AndroidMachineCodeLoginV2>();
    r->UserId = deviceId;
    r->Operator = "mob";
    auto o = Await(sender.SendAndroidMachineCodeLoginV2(r, Default, 1));
    client->Close("bye");
    return o->Result;
  }

  // The game login with the login answer's digest.
  std::shared_ptr<Outcome<Protocol::GameLoginResult>> GameLogIn(Protocol::ProtocolSender& sender,
                                                                const LoginModel::UserLoginResultV2& answer) {
    auto r = std::make_shared<Protocol::GameLogin>();
    r->PlayerId = answer.PlayerId;
    r->ClientVersion = "1.02";
    r->Time = answer.Time;
    r->MD5 = answer.MD5;
    return Await(sender.SendGameLogin(r, Default, 1));
  }

  // A new player is in no guild: a member of the sample guild is a new
  // player who joined it and logged in again, as the client does after a
  // join. Leaves the last login answer's account in `account`.
  std::shared_ptr<Outcome<Protocol::GameLoginResult>> MemberLogIn(
      Protocol::ProtocolSender& sender, const std::string& deviceId,
      std::shared_ptr<LoginModel::UserLoginResultV2>* account = nullptr) {
    auto first = DeviceLogin(deviceId);
    EXPECT_TRUE(first);
    if (!first) return std::make_shared<Outcome<Protocol::GameLoginResult>>();
    const auto entered = GameLogIn(sender, *first);
    EXPECT_TRUE(entered->Ok()) << entered->Status;
    auto join = std::make_shared<Protocol::JoinGuild>();
    join->GuildId = samples.Guild->Id;
    const auto joined = Await(sender.SendJoinGuild(join, Default, 1));
    EXPECT_TRUE(joined->Ok()) << joined->Status;
    auto again = DeviceLogin(deviceId);
    EXPECT_TRUE(again);
    if (account) *account = again;
    if (!again) return std::make_shared<Outcome<Protocol::GameLoginResult>>();
    return GameLogIn(sender, *again);
  }

  // Makes a player a member of the sample guild on the game server's side,
  // for a test that speaks to the servers below the request senders.
  void MakeAMember(std::int64_t playerId) {
    auto save = game->SaveOf(playerId);
    if (!save) save = CloneRecord(samples.NewPlayer);
    save->Guild = std::make_shared<Model::PlayerGuildData>();
    save->Guild->GuildId = samples.Guild->Id;
    save->Guild->GuildName = samples.Guild->Name;
    save->Guild->GuildTitle = GuildModel::GuildMemberTitle::Member;
    game->SetSave(playerId, save);
  }

  std::shared_ptr<Outcome<GuildProtocol::GuildLoginResult>> GuildLogIn(GuildProtocol::GuildProtocolSender& sender,
                                                                       std::int64_t playerId,
                                                                       const Protocol::GameLoginResult& answer) {
    auto r = std::make_shared<GuildProtocol::GuildLogin>();
    r->PlayerId = playerId;
    r->GuildId = answer.Data && answer.Data->Guild ? answer.Data->Guild->GuildId : std::nullopt;
    r->Time = answer.ServerTime;
    r->MD5 = answer.GuildMD5;
    return Await(sender.SendGuildLogin(r, Default, 1));
  }

  // Every line any part of the run wrote: the servers', the device's logs
  // and the network log.
  std::vector<std::string> EveryLogLine() const {
    std::vector<std::string> all = serverLog.Lines();
    for (const auto& e : device->Logs()) all.push_back(Render(e.Message));
    for (const auto& e : device->NetworkLogs()) all.push_back(Render(e.Message));
    return all;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::atomic<std::int64_t> serverTicks{0};
  std::shared_ptr<Vessa::Networking::AesKey> keys;
  std::string salt;
  ServerSamples samples;
  LogCapture serverLog;
  std::shared_ptr<DigestBook> loginDigests = std::make_shared<DigestBook>(TimeSpan::FromMinutes(1), true);
  std::shared_ptr<DigestBook> guildDigests = std::make_shared<DigestBook>(TimeSpan(0), false);
  std::unique_ptr<LoginServer> login;
  std::unique_ptr<GameServer> game;
  std::unique_ptr<GuildServer> guild;
  // The card requests both servers share, as the local mode wires them.
  std::shared_ptr<GuildCardRequestBook> cardRequests = std::make_shared<GuildCardRequestBook>();
  std::shared_ptr<BattleReportBook> battleReports = std::make_shared<BattleReportBook>();
  std::vector<std::shared_ptr<NetworkClient>> clients;
};

}  // namespace Vavovi::Servers::Testing
