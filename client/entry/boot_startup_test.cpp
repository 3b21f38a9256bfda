// The boot through the real start-up: the first scene "GameBegin" loaded on
// a headless world with a manual clock, its start-up building the fourteen
// modules, against the loopback login, game and guild servers, with the
// preferences in a temporary folder. The first boot logs in; then each row
// of the fault table boots again with one server misbehaving and ends
// either logged in or in exactly one failure dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app/account_network_sub_system.h"
#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/game_network_sub_system.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/dudod_startup.h"
#include "client/entry/own_process_test_support.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/platform_logins.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/crypto_keys.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/reachability.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/utc_clock.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/login/login_results.h"
#include "servers/loopback/digest_book.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/login_server.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi {
namespace {

using Servers::Fault;
using Servers::FaultKind;
using Servers::GarbageKind;
using Vessa::Extensions::Tessel::TesselRezApplication;

// Records each dialog the boot raises, in order of arrival and one list per kind. The shared
// pointers keep the view objects alive, so a test can still press a dialog's button long after it
// was raised.
class Dialogs final : public Vessa::RootObject,
                      public Vessa::Rez::IRezHandler<ClientModel::CommonDialogVo>,
                      public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.BootStartupDialogs", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::CommonDialogVo>& vo) override { Common.push_back(vo); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { YesNo.push_back(vo); }
  // Run ends on a non-zero count and the tests compare it with 0 or 1, so it has to cover both
  // kinds: one CommonDialogVo plus one YesNoDialogVo counts as 2 and fails a one-dialog
  // expectation.
  std::size_t Count() const { return Common.size() + YesNo.size(); }
  std::vector<std::shared_ptr<ClientModel::CommonDialogVo>> Common;
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> YesNo;
};

// Everything here is static because the servers, the world and the first boot are shared by the
// whole suite. Each later test starts with Reboot, drives frames with Step, Steps or Run, and has
// to leave servers and device as it found them, since the next test goes on in the same world.
class BootThroughStartup : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // When the suite does not run here nothing below is built and world_ stays null, which is how
    // TearDownTestSuite knows there is nothing to take down.
    if (!Testing::OwnProcessSuite::RunsHere("BootThroughStartup")) return;
    // The clock's tick count goes into the name so that separate runs get separate folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("dudod-boot-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder_);
    // The last argument of setenv overwrites values inherited from the user. This comes before the
    // world and the preferences are made, so a lookup of these folders from then on ends in the
    // temporary one.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      setenv(v, (folder_ / v).c_str(), 1);

    Servers::RegisterServerFamilies();
    const auto keys = Vessa::Networking::AesKey::GenerateKeys();
    // The salt is random per run: 24 characters of a second generated key. The game server and the
    // client settings below have to receive this same value.
    const std::string salt = Vessa::Networking::AesKey::GenerateKeys()->KeyPart().substr(0, 24);
    const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
    // Common settings for the three servers. The login server is made without a cipher, the game
    // and guild servers share one key pair with the client. The server clock answers one fixed
    // instant, so server time stands still while clock_ moves on.
    auto settings = [&](bool cipher) {
      Servers::ServerSettings s;
      if (cipher) {
        s.CipherKey = keys->KeyPart();
        s.CipherIv = keys->IvPart();
      }
      s.Clock = [] { return Vessa::DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc); };
      return s;
    };
    // Each digest book is shared by two servers: this one by login and game, the next by game and
    // guild. Giving a pair two separate books would cut the link between them.
    loginDigests_ = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan::FromMinutes(1), true);
    guildDigests_ = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan(0), false);
    login_ = std::make_unique<Servers::LoginServer>(settings(false), loginDigests_);
    game_ = std::make_unique<Servers::GameServer>(
        Servers::GameServerSettings{settings(true), loginDigests_, guildDigests_, salt, false, samples});
    guild_ = std::make_unique<Servers::GuildServer>(Servers::GuildServerSettings{settings(true), guildDigests_, samples});
    // The prepared answer to the version check: successful, with the NonResMode flag. The first
    // test relies on it when it expects no download state.
    auto version = std::make_shared<LoginModel::CheckVersionResultV2>();
    version->Result = Model::AccountStatusCode::Successful;
    version->Flags = {std::string(LoginModel::LoginFlags::NonResMode)};
    login_->SetVersionAnswer(version);
    // Addresses are read only from servers already started. The chain then runs login to game to
    // guild, while the client settings name the login server alone.
    guild_->Start();
    game_->Start();
    login_->Start();
    game_->SetGuildServer(guild_->EndPoint());
    login_->SetGameServer(game_->EndPoint());

    ClientSettings client;
    client.LoginAddress = "127.0.0.1";
    client.LoginPort = login_->Port();
    client.AesKey = keys->KeyPart();
    client.AesIv = keys->IvPart();
    client.PurchaseSalt = salt;
    client.Mode = LoginMode::MachineCode;
    ApplyClientSettings(client);

    // The test keeps a share of the world's clock, because Step has to advance it by hand.
    clock_ = std::make_shared<Engine::ManualUtcClock>();
    Engine::WorldSettings worldSettings;
    worldSettings.Clock = clock_;
    world_ = new Engine::World(worldSettings);
    prefs_ = std::make_unique<Engine::Preferences>(folder_ / "preferences.json");
    // Only a raw pointer is handed over and prefs_ stays the owner, so teardown clears the pointer
    // before it frees the object.
    AppPrefs::SetPreferences(prefs_.get());
    world_->Application().Device.DeviceUniqueIdentifier = "boot-startup-device";
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    RegisterClientComponents(world_->Components());
    world_->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    Engine::LoadResourcePack(*world_, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin");
    // The dialog handlers and the status listener are in place before the scene loads, so the
    // first boot's earliest states and dialogs are recorded too. held_ keeps the registrations for
    // the life of the suite.
    dialogs_ = std::make_shared<Dialogs>();
    held_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::CommonDialogVo>(dialogs_));
    held_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs_));
    held_.push_back(Zozad::Get().BootStatus.Tree()->AddDataListener<BootStatusCode>(
        Zozad::Get().BootStatus.Path(),
        Vessa::Callback<void(const BootStatusCode&)>([](const BootStatusCode& s) { statuses_.push_back(s); })));
    // The results of loading and of the first boot are stored rather than asserted here; the tests
    // check them and stop early when the first boot did not end.
    loaded_ = world_->LoadScene("GameBegin");
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance()->Initialize();
    firstBoot_ = Run(std::chrono::seconds(15));
  }
  static void TearDownTestSuite() {
    if (!world_) return;
    // Teardown goes from users to used: listeners first, then the application, the world, the
    // preferences and last the servers.
    for (const auto& h : held_) h->Dispose();
    held_.clear();
    TesselRezApplication::Quit();
    delete world_;
    world_ = nullptr;
    AppPrefs::SetPreferences(nullptr);
    prefs_.reset();
    login_.reset();
    game_.reset();
    guild_.reset();
    ApplyClientSettings(ClientSettings{});
    // With an error code remove_all reports a failure instead of throwing, so a file still in use
    // cannot fail the suite.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void SetUp() override { Testing::OwnProcessSuite::ReportCopy("BootThroughStartup"); }

  // The program's loop: a frame, a sixtieth of a second on the device
  // clock, a millisecond of real time for the servers, until logged in or
  // a dialog.
  static bool Run(std::chrono::milliseconds budget) {
    // The budget is real time, not the device clock's. True means only that the boot ended, so the
    // caller still checks which way. A dialog or login left from before would end the loop after a
    // single frame, which is why stale state is cleared first.
    const auto end = std::chrono::steady_clock::now() + budget;
    while (std::chrono::steady_clock::now() < end) {
      Step();
      if (Zozad::Get().IsInGameServer.Value() || dialogs_->Count() > 0) return true;
    }
    return false;
  }
  static void Step() {
    world_->Step();
    // A sixtieth of a second is rounded up to 17 ms, so 60 steps make 1020 ms on the device clock
    // but may take little more than 60 ms of real time. The frame runs before the advance and
    // therefore sees the old time.
    clock_->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(17)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Both connections closed, as before a boot of their own.
  static void Reboot() {
    // Leftover dialogs would make the next Run return at once, and leftover states would mix two
    // boots.
    dialogs_->Common.clear();
    dialogs_->YesNo.clear();
    statuses_.clear();
    // Either subsystem may be absent from the mapper, so both are tested before closing.
    if (const auto a = Vessa::Rez::RezMapper::Global()->Get<AccountNetworkSubSystem>()) a->Close();
    if (const auto g = Vessa::Rez::RezMapper::Global()->Get<GameNetworkSubSystem>()) g->Close();
    // A few frames pass between closing and booting. The flag is lowered after them and just
    // before the start, as a value still true from the last login would pass for a new one.
    Steps(3);
    Zozad::Get().IsInGameServer.SetValue(false);
    Zozad::Get().StartBoot.Invoke();
  }

  static inline std::filesystem::path folder_;
  static inline std::shared_ptr<Servers::DigestBook> loginDigests_, guildDigests_;
  static inline std::unique_ptr<Servers::LoginServer> login_;
  static inline std::unique_ptr<Servers::GameServer> game_;
  static inline std::unique_ptr<Servers::GuildServer> guild_;
  static inline std::shared_ptr<Engine::ManualUtcClock> clock_;
  static inline Engine::World* world_ = nullptr;
  static inline std::unique_ptr<Engine::Preferences> prefs_;
  static inline std::shared_ptr<Dialogs> dialogs_;
  static inline std::vector<std::shared_ptr<Vessa::IDisposable>> held_;
  static inline std::vector<BootStatusCode> statuses_;
  static inline bool loaded_ = false;
  static inline bool firstBoot_ = false;
};

// Reads what the first boot left behind, so it stands before the tests whose Reboot clears the
// dialogs and states.
TEST_F(BootThroughStartup, TheFirstSceneBootsToALoggedInGame) {
  ASSERT_TRUE(loaded_) << "the scene \"GameBegin\" is there";
  ASSERT_TRUE(DudodStartup::Instance()) << "its start-up built the application";
  ASSERT_TRUE(firstBoot_) << "neither logged in nor a dialog";
  EXPECT_TRUE(Zozad::Get().IsInGameServer.Value());
  EXPECT_EQ(dialogs_->Count(), 0u);
  const auto& cache = VavoviClientGlobal::DataCache();
  ASSERT_TRUE(cache && cache->Data()) << "the player's save is cached";
  EXPECT_GT(cache->Data()->Id, 0);
  // Built-in resources: no download state between the version check and the
  // account login.
  const std::vector<BootStatusCode> path(statuses_.begin(), statuses_.end());
  EXPECT_EQ(std::count(path.begin(), path.end(), BootStatusCode::DownloadAssetBundle), 0);
  EXPECT_NE(std::find(path.begin(), path.end(), BootStatusCode::LoginAccount), path.end());
  EXPECT_NE(std::find(path.begin(), path.end(), BootStatusCode::LoginGame), path.end());
}

// One fault case: OnGameServer picks the server that gets Plan, and LogsIn picks the expected
// ending, either logged in without a dialog or not logged in with exactly one.
struct Row {
  const char* Name;
  bool OnGameServer;
  Fault Plan;
  bool LogsIn;
};

TEST_F(BootThroughStartup, EveryFaultEndsLoggedInOrInOneDialog) {
  ASSERT_TRUE(firstBoot_);
  // The Fault values are positional: kind, byte count, delay, channel, garbage kind. A row that
  // needs a late one fills those before it with 0 or {}, as in the channel row, where 2 is the
  // fourth value.
  const Row rows[] = {
      {"login refused", false, Fault{FaultKind::NotListening}, false},
      {"login closed mid-frame", false, Fault{FaultKind::CloseAfterBytes, 3}, false},
      {"login slow", false, Fault{FaultKind::Delay, 0, std::chrono::milliseconds(150)}, true},
      {"login never answers", false, Fault{FaultKind::NeverAnswer}, false},
      {"login on another channel", false, Fault{FaultKind::OtherChannel, 0, {}, 2}, false},
      {"login garbage", false, Fault{FaultKind::Garbage, 0, {}, 0, GarbageKind::NegativeLength}, false},
      {"login answers twice", false, Fault{FaultKind::Twice}, true},
      {"game refused", true, Fault{FaultKind::NotListening}, false},
      {"game closed mid-frame", true, Fault{FaultKind::CloseAfterBytes, 3}, false},
      {"game cipher padding fails", true, Fault{FaultKind::Garbage, 0, {}, 0, GarbageKind::BadPadding}, false},
      {"game slow", true, Fault{FaultKind::Delay, 0, std::chrono::milliseconds(150)}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // The fault is set before Reboot so that the new boot meets it from its first request.
    if (row.OnGameServer) game_->SetFault(row.Plan);
    else login_->SetFault(row.Plan);
    Reboot();
    ASSERT_TRUE(Run(std::chrono::seconds(20))) << "neither logged in nor a dialog";
    // Let whatever else would come arrive: two seconds of frames.
    Steps(120);
    // Checked after the extra frames, so a second dialog, or a login that follows a dialog, fails
    // the row as well.
    EXPECT_EQ(Zozad::Get().IsInGameServer.Value(), row.LogsIn);
    EXPECT_EQ(dialogs_->Count(), row.LogsIn ? 0u : 1u);
    // Both servers are cleared whichever one had the fault, so no row inherits the one before.
    login_->ClearFault();
    game_->ClearFault();
  }
  // And with every server sound again, the next boot logs in.
  Reboot();
  ASSERT_TRUE(Run(std::chrono::seconds(15)));
  EXPECT_TRUE(Zozad::Get().IsInGameServer.Value());
  EXPECT_EQ(dialogs_->Count(), 0u);
}

TEST_F(BootThroughStartup, WithoutInternetTheRetryDialogAsksAgainOnEveryPress) {
  ASSERT_TRUE(firstBoot_);
  auto& device = world_->Application().Device;
  device.InternetReachability = Engine::NetworkReachability::NotReachable;
  // The journal's length is the measure of silence: it must be the same after the failed boot and
  // the retry press.
  const auto before = login_->Journal().size();
  Reboot();
  ASSERT_TRUE(Run(std::chrono::seconds(5)));
  ASSERT_EQ(dialogs_->Common.size(), 1u);
  EXPECT_EQ(Zozad::Get().BootStatus.Value(), BootStatusCode::RequestingUrl);
  // No frame runs between the press and the check, so the second dialog has to come from within
  // the click itself.
  dialogs_->Common[0]->OnClick();
  EXPECT_EQ(dialogs_->Common.size(), 2u) << "each press checks again";
  Steps(60);
  EXPECT_EQ(login_->Journal().size(), before) << "nothing is sent";
  device.InternetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  dialogs_->Common[1]->OnClick();
  // The two old dialogs are dropped, otherwise Run would stop on them after one frame instead of
  // waiting for the login.
  dialogs_->Common.clear();
  ASSERT_TRUE(Run(std::chrono::seconds(15)));
  EXPECT_TRUE(Zozad::Get().IsInGameServer.Value());
}

TEST_F(BootThroughStartup, AnAttackOnTheDefenceShowsTheCountDownAndNoDialog) {
  ASSERT_TRUE(firstBoot_);
  game_->SetChallengedByAnotherPlayer(true);
  // Emptied first, so that a countdown found later can only come from this boot.
  Zozad::Get().CountDownDialog.SetValue(nullptr);
  Reboot();
  // Run does not watch CountDownDialog, hence a loop of its own. Its limit is frames, not time:
  // 3000 steps are 51 seconds on the device clock and at least 3 real ones.
  const bool ended = [] {
    for (int i = 0; i < 3000; ++i) {
      Step();
      if (Zozad::Get().CountDownDialog.Value() || dialogs_->Count() > 0) return true;
    }
    return false;
  }();
  // Lifted before the assertion, which leaves the test on failure and would otherwise pass the
  // challenge on to the next test.
  game_->SetChallengedByAnotherPlayer(false);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(Zozad::Get().CountDownDialog.Value());
  Steps(60);
  EXPECT_EQ(dialogs_->Count(), 0u);
  EXPECT_FALSE(Zozad::Get().IsInGameServer.Value());
}


TEST_F(BootThroughStartup, TheFirstSceneReloadedDuringAVersionCheckBootsOnceMore) {
  ASSERT_TRUE(firstBoot_);
  // Both instances are noted before the reload: afterwards the shell must be the same one and the
  // start-up a different one.
  const auto shell = TesselRezApplication::Instance();
  const auto firstStartup = DudodStartup::Instance();
  // The version check's answer is slow, so it is still pending when the
  // scene goes: the old scene's loading components and its boot's pending
  // step must not be reached, and the new scene boots again.
  login_->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(200)});
  Reboot();
  // Five frames bring the boot under way but are far shorter than the 200 ms delay; the next line
  // confirms that it has not reached the game login.
  Steps(5);
  ASSERT_NE(Zozad::Get().BootStatus.Value(), BootStatusCode::LoginGame);
  // StartBoot is not invoked this time; loading the scene has to start the boot by itself.
  ASSERT_TRUE(world_->LoadScene("GameBegin"));
  Steps(2);
  login_->ClearFault();
  ASSERT_TRUE(Run(std::chrono::seconds(15)));
  // More frames after the login give a late answer to the abandoned boot the chance to show itself
  // as a dialog.
  Steps(120);
  EXPECT_TRUE(Zozad::Get().IsInGameServer.Value());
  EXPECT_EQ(dialogs_->Count(), 0u) << (dialogs_->Common.empty() ? "" : dialogs_->Common[0]->ContentText.value_or(""));
  EXPECT_EQ(TesselRezApplication::Instance(), shell) << "the shell lives on";
  ASSERT_TRUE(DudodStartup::Instance());
  EXPECT_NE(DudodStartup::Instance(), firstStartup) << "the new scene's start-up is the instance";
  const auto server = Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::ILoginServer>();
  ASSERT_TRUE(server) << "the new loading component's login server, not a destroyed one's";
  // Reading the port goes through the registered object, so it shows that the mapper's entry is
  // usable and belongs to the current settings.
  EXPECT_EQ(server->LoginPort(), login_->Port());
}

}  // namespace
}  // namespace Vavovi
