// The local-mode boot: from "Bootstrap.Actions.StartBoot" to
// "GameConnection.IsInGameServer", through the first scene's real start-up
// and its modules, against the loopback login, game and guild servers in
// this process, with frames stepped as fast as they go (unpaced). Its floor
// is the same three connects and three requests (the version check and the
// device-code login on a login connection each, the game login on an
// enciphered game connection) made through bare network clients and
// senders with the same codecs, against the same servers, in the same run,
// the main-thread queue drained by the same frames.
//
// Goal (time ratio, ours / floor): at most 3, on real time: both sides
// wait on the servers' threads (and the boot on the data loader's), which
// the main thread's CPU time would not count. After the ratio table, one
// paced boot (frames at the default frame rate) is printed against its
// 1 s goal.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "ratio_report.h"
#include "client/app/account_network_sub_system.h"
#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/game_network_sub_system.h"
#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/crypto_keys.h"
#include "framework/net/future.h"
#include "framework/net/tcp_network_client.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_model_sender.h"
#include "protocol/login/login_results.h"
#include "protocol/messages/login_messages.h"
#include "servers/loopback/digest_book.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/login_server.h"
#include "servers/loopback/server_samples.h"

namespace {

using namespace Vavovi;
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;

// One fixture serves both benchmarks and the paced boot: it owns the servers, their shared secrets
// and the client's world. The constructor leaves the client booted once, so Boot always starts by
// tearing down an earlier session, while Bare talks to the same servers without using the client's
// sub-systems.
struct Local {
  std::filesystem::path folder;
  // The game and guild servers, the client settings and the floor's game client all take this one
  // key, because both ends of an enciphered connection must agree on it.
  std::shared_ptr<Vessa::Networking::AesKey> keys = Vessa::Networking::AesKey::GenerateKeys();
  // The login and game servers hold this same book, and the game and guild servers share the next
  // one, so each pair works on common state instead of separate copies.
  std::shared_ptr<Servers::DigestBook> loginDigests =
      std::make_shared<Servers::DigestBook>(Vessa::TimeSpan::FromMinutes(1), true);
  std::shared_ptr<Servers::DigestBook> guildDigests = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan(0), false);
  std::unique_ptr<Servers::LoginServer> login;
  std::unique_ptr<Servers::GameServer> game;
  std::unique_ptr<Servers::GuildServer> guild;
  std::unique_ptr<Engine::World> world;
  std::unique_ptr<Engine::Preferences> prefs;
  bool loggedIn = false;

  Local() {
    // The process id in the name keeps runs at the same time out of each other's folder, which the
    // destructor deletes whole.
    folder = std::filesystem::temp_directory_path() / ("dudod-boot-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Set before the servers and the world exist, so that code looking up these folders finds the
    // temporary one and not the user's own. Each variable gets a subfolder of its own name, and
    // the 1 replaces a value already set.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      setenv(v, (folder / v).c_str(), 1);
    Servers::RegisterServerFamilies();
    // Random for each run, cut to the first 24 characters of a new key's text. The game server and
    // the client settings must receive the same string.
    const std::string salt = Vessa::Networking::AesKey::GenerateKeys()->KeyPart().substr(0, 24);
    const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
    // Settings common to the three servers. Only the game and guild servers ask for the cipher;
    // the login server runs without a key, which is why Bare passes no key to its two login
    // clients.
    auto settings = [&](bool cipher) {
      Servers::ServerSettings s;
      if (cipher) {
        s.CipherKey = keys->KeyPart();
        s.CipherIv = keys->IvPart();
      }
      s.Clock = [] { return Vessa::DateTime::UtcNow(); };
      return s;
    };
    login = std::make_unique<Servers::LoginServer>(settings(false), loginDigests);
    game = std::make_unique<Servers::GameServer>(
        Servers::GameServerSettings{settings(true), loginDigests, guildDigests, salt, false, samples});
    guild = std::make_unique<Servers::GuildServer>(Servers::GuildServerSettings{settings(true), guildDigests, samples});
    auto version = std::make_shared<LoginModel::CheckVersionResultV2>();
    version->Result = Model::AccountStatusCode::Successful;
    version->Flags = {std::string(LoginModel::LoginFlags::NonResMode)};
    login->SetVersionAnswer(version);
    // All three are started before their end points are read. The addresses then pass backwards
    // along the path of a boot: the guild server's to the game server, the game server's to the
    // login server, and the login server's port to the client settings below.
    guild->Start();
    game->Start();
    login->Start();
    game->SetGuildServer(guild->EndPoint());
    login->SetGameServer(game->EndPoint());

    // Key, IV and salt must equal those given to the servers above. The settings are applied
    // before the world is made and the scene loaded, so that the first boot already runs with
    // them.
    ClientSettings client;
    client.LoginAddress = "127.0.0.1";
    client.LoginPort = login->Port();
    client.AesKey = keys->KeyPart();
    client.AesIv = keys->IvPart();
    client.PurchaseSalt = salt;
    client.Mode = LoginMode::MachineCode;
    ApplyClientSettings(client);

    world = std::make_unique<Engine::World>();
    prefs = std::make_unique<Engine::Preferences>(folder / "preferences.json");
    // AppPrefs is given a raw pointer while this fixture keeps ownership, so the destructor clears
    // it before the object is freed.
    AppPrefs::SetPreferences(prefs.get());
    // Bare sends this same text as its user and machine id, so both sides log in as one device.
    world->Application().Device.DeviceUniqueIdentifier = "boot-bench-device";
    // The component types are registered before the resource pack and the scene are loaded, as
    // those may refer to them.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    // The servers' samples sit in the data folder, beside the scenes and packs.
    const auto data = std::filesystem::path(Servers::DefaultSamplesFolder()).parent_path();
    world->Scenes().SetFolder(data / "scenes");
    Engine::LoadResourcePack(*world, data / "packs" / "builtin");
    world->LoadScene("GameBegin");
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance()->Initialize();
    // Unlike Boot, this does not invoke StartBoot; it only steps frames until the started scene
    // has brought the client into the game. A failure is printed and the run goes on.
    loggedIn = StepUntil([] { return Zozad::Get().IsInGameServer.Value(); }, false);
    if (!loggedIn) std::fprintf(stderr, "boot_bench: the first boot did not log in\n");
  }
  // The order matters: the application quits and the world goes while the preferences and servers
  // still exist, then the preferences pointer is cleared, then the servers stop. The key and
  // digest books are members, so they are released only after this body.
  ~Local() {
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
    world.reset();
    AppPrefs::SetPreferences(nullptr);
    login.reset();
    game.reset();
    guild.reset();
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Frames until `done`; paced frames sleep to the default frame rate.
  template <class F>
  bool StepUntil(F done, bool paced) {
    // A wait gives up after 20 s and returns false. The limit is looked at between frames, so one
    // long frame can overrun it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto next = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
      // The frame comes before the test, so at least one frame runs even when the condition
      // already holds.
      world->Step();
      if (done()) return true;
      if (paced) {
        // The target moves on from the previous target, not from the present time, so late frames
        // are made up. With a 20 ms frame the targets are 20, 40 and 60 ms: if the first frame
        // ends at 45 ms and the second at 50, neither sleeps, and a third ending at 55 sleeps 5
        // ms.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(world->GetTime().FrameDelta()));
        std::this_thread::sleep_until(next);
      }
    }
    return false;
  }
  // Both connections closed, then one boot to the game.
  bool Boot(bool paced) {
    // A sub-system that the mapper does not hold is skipped. Closing the old connections and the
    // frame after it are part of the measured boot time.
    const auto mapper = Vessa::Rez::RezMapper::Global();
    if (const auto a = mapper->Get<AccountNetworkSubSystem>()) a->Close();
    if (const auto g = mapper->Get<GameNetworkSubSystem>()) g->Close();
    // One frame lets work left by the closing run before the flag is reset and the new boot
    // begins.
    world->Step();
    // The flag is still true from the previous boot. Without this reset the wait below could
    // succeed after its first frame, on the old value.
    Zozad::Get().IsInGameServer.SetValue(false);
    Zozad::Get().StartBoot.Invoke();
    return StepUntil([] { return Zozad::Get().IsInGameServer.Value(); }, paced);
  }

  // Turns a future into a blocking call by stepping frames until it answers. The result is null
  // after an error or after the 20 s limit, so callers test only for null.
  template <class T>
  std::shared_ptr<T> Await(const std::shared_ptr<Vessa::Networking::IFuture<T>>& future) {
    std::shared_ptr<T> result;
    // Kept apart from the result so that an error, which leaves the result null, ends the wait at
    // once instead of running to the time limit.
    bool done = false;
    future->OnResult([&](const std::shared_ptr<T>& r) {
      result = r;
      done = true;
    });
    future->OnError([&](const std::shared_ptr<Vessa::ErrorResult>&) { done = true; });
    StepUntil([&] { return done; }, false);
    return result;
  }
  // Success needs both the connect's answer and a client that reports itself connected. No error
  // is listened for, so a refused connect returns false once the time limit has passed.
  bool ConnectTo(Vessa::Networking::NetworkClient& client, const Vessa::Networking::IPEndPoint& endPoint) {
    bool connected = false;
    client.Connect(endPoint)->OnResult([&](const Vessa::Boxed&) { connected = true; });
    return StepUntil([&] { return connected && client.IsConnected(); }, false);
  }
  // The floor: the boot's three connects and three requests, bare.
  bool Bare() {
    // One sender serves both login connections; SetRequester moves it to the second client before
    // the second request.
    LoginModel::LoginModelSender sender;
    auto version = std::make_shared<Vessa::Networking::TcpNetworkClient>(Vessa::PacketFormats::Bson, true, nullptr,
                                                                          true, true);
    // Reconnecting is turned off on each of the floor's clients, as a retry would add connects to
    // the three being measured.
    version->SetTryReconnect(false);
    if (!ConnectTo(*version, login->EndPoint())) return false;
    sender.SetRequester(version);
    auto check = std::make_shared<LoginModel::CheckVersionV2>();
    check->AppVersion = std::string(OpSettings::Version);
    check->Operator = std::string(OpSettings::OpCode);
    const auto checked = Await(sender.SendCheckVersionV2(check, kMethod, 1));
    version->Close("bye");

    auto account = std::make_shared<Vessa::Networking::TcpNetworkClient>(Vessa::PacketFormats::Bson, true, nullptr,
                                                                          true, true);
    account->SetTryReconnect(false);
    // The version answer is tested only here, after its connection was closed, and a missing one
    // stops the floor before a second connect is tried.
    if (!checked || !ConnectTo(*account, login->EndPoint())) return false;
    sender.SetRequester(account);
    auto device = std::make_shared<LoginModel::AndroidMachineCodeLoginV2>();
    device->AppVersion = std::string(OpSettings::Version);
    device->Operator = std::string(OpSettings::OpCode);
    device->UserId = "boot-bench-device";
    device->MachineId = "boot-bench-device";
    const auto answer = Await(sender.SendAndroidMachineCodeLoginV2(device, kMethod, 1));
    account->Close("bye");
    if (!answer) return false;

    auto gameClient = std::make_shared<Vessa::Networking::LongTermTcpNetworkClient>(Vessa::PacketFormats::Bson, true,
                                                                                    keys, true, true);
    gameClient->SetTryReconnect(false);
    // The end point comes from the server object, not from the login answer.
    if (!ConnectTo(*gameClient, game->EndPoint())) return false;
    Protocol::ProtocolSender protocol;
    protocol.SetRequester(gameClient);
    auto request = std::make_shared<Protocol::GameLogin>();
    // Player id, time and digest are passed on exactly as the login server answered them; the game
    // server shares that server's digest book.
    request->PlayerId = answer->PlayerId;
    request->ClientVersion = std::string(OpSettings::Version);
    request->Time = answer->Time;
    request->MD5 = answer->MD5;
    const auto result = Await(protocol.SendGameLogin(request, kMethod, 1));
    gameClient->Close("bye");
    return result != nullptr;
  }
};

// Built on the first call and destroyed after main returns. The benchmarks call it ahead of their
// timed loops, so starting the servers and the first boot never counts as an iteration.
Local& TheLocal() {
  static Local local;
  return local;
}

void BM_BootToGame(benchmark::State& state) {
  auto& local = TheLocal();
  for (auto _ : state)
    if (!local.Boot(false)) state.SkipWithError("the boot did not log in");
}
// Real time is needed on both sides of the ratio, because CPU time of the main thread would leave
// out the waits for server threads.
BENCHMARK(BM_BootToGame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareConnectsAndRequests(benchmark::State& state) {
  auto& local = TheLocal();
  for (auto _ : state)
    if (!local.Bare()) state.SkipWithError("a bare request failed");
}
BENCHMARK(BM_BareConnectsAndRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Boot, floor and the largest allowed ratio: a boot of 45 ms over a floor of 20 ms gives 2.25,
  // within 3.
  static const std::array<Bench::Goal, 1> goals{{{"BM_BootToGame", "BM_BareConnectsAndRequests", 3.0}}};
  const int code = Bench::RunWithRatios(argc, argv, goals, [] { TheLocal(); });
  std::printf("(the boot and its floor: real time, as both wait on the servers' threads)\n");
  const auto start = std::chrono::steady_clock::now();
  // A repeated boot, since the fixture has already logged in once; its frames now sleep to the
  // frame rate.
  const bool paced = TheLocal().Boot(true);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Passing takes both a login and at most 1000 ms, so a boot that timed out is shown as missed.
  // This line does not affect the exit code, which comes from the ratio run alone.
  std::printf("\n%-26s %8.1f ms %8s %s\n", "paced boot", ms, "1000 ms", paced && ms <= 1000 ? "ok" : "MISSED");
  return code;
}
