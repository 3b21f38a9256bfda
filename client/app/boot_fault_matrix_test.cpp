// The boot machine with the account and game modules, over the loopback
// servers, while one reply misbehaves: every row ends either logged in or in
// exactly one failure dialog, and nothing retries in a loop. The rows of
// servers that keep failing (asking for resources, refusing quest batches,
// a guild server down) end in one dialog or a bounded retry on the device
// clock, with the requests counted; the built-in data missing ends in the
// data-corrupted dialog, and no dialog text is a missing-text marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/data_sub_system.h"
#include "client/app/guild_network_sub_system.h"
#include "client/app/internal/account_requests.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_version_cache.h"
#include "client/app/support_sub_system.h"
#include "client/texts/internal_localization.h"
#include "client/texts/md5_helper.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/sprite.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/site_messages.h"
#include "servers/loopback/http_resource_host.h"

#include "client/app/account_network_sub_system.h"
#include "client/app/bootstrapper.h"
#include "client/app/game_network_sub_system.h"
#include "client/app/zozad.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/platform_logins.h"
#include "framework/reactive/rez_mapper.h"
#include "protocol/core/vavovi_client_global.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi {
namespace {

using Servers::Fault;
using Servers::FaultKind;
using Servers::GarbageKind;

class MatrixLoginServer final : public Vessa::RootObject, public Vessa::Social::ILoginServer {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.MatrixLoginServer", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  explicit MatrixLoginServer(std::int32_t port) : port_(port) {}
  std::string LoginAddress() const override { return "127.0.0.1"; }
  std::int32_t LoginPort() const override { return port_; }

private:
  std::int32_t port_;
};

class MatrixDialogs final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::CommonDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.MatrixDialogs", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::CommonDialogVo>& vo) override { Shown.push_back(vo); }
  std::vector<std::shared_ptr<ClientModel::CommonDialogVo>> Shown;
};

class BootFaultsThreads : public Servers::Testing::ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    z.IsInGameServer.SetValue(false);
    z.TargetGameServerConfig.SetValue(nullptr);
    auto answer = std::make_shared<LoginModel::CheckVersionResultV2>();
    answer->Result = Model::AccountStatusCode::Successful;
    answer->Flags = {std::string("NRM")};
    login->SetVersionAnswer(answer);
    held_.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Social::ILoginServer>(
        std::shared_ptr<Vessa::Social::ILoginServer>(std::make_shared<MatrixLoginServer>(login->Port()))));
    dialogs_ = std::make_shared<MatrixDialogs>();
    held_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::CommonDialogVo>(dialogs_));
    OpSettings::SetLoginMode(LoginMode::MachineCode);
    account_ = std::make_shared<AccountNetworkSubSystem>();
    game_ = std::make_shared<GameNetworkSubSystem>(keys);
    boot_ = std::make_shared<Bootstrapper>();
    account_->Attach();
    game_->Attach();
    boot_->Attach();
  }
  void TearDown() override {
    boot_->Detach();
    game_->Detach();
    account_->Detach();
    account_->Close();
    game_->Close();
    PumpFor(std::chrono::milliseconds(5));
    boot_.reset();
    game_.reset();
    account_.reset();
    for (const auto& h : held_) h->Dispose();
    OpSettings::SetLoginMode(OpSettings::DefaultLoginMode);
    scope_.reset();
    ServerWorld::TearDown();
  }
  // The main loop with a one-second tick every few milliseconds of real
  // time, each a second of the device clock, until logged in or a dialog.
  bool RunBoot(std::chrono::milliseconds budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    auto nextTick = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
      device->RunQueuedActions();
      if (Zozad::Get().IsInGameServer.Value() || !dialogs_->Shown.empty()) return true;
      if (std::chrono::steady_clock::now() >= nextTick) {
        device->SetUtcNow(device->UtcNow() + Vessa::TimeSpan::FromSeconds(1));
        Zozad::Get().SecondAction.Invoke();
        nextTick += std::chrono::milliseconds(100);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // One second of the device clock and the controller's tick, then real
  // time for the servers to answer (downloads polled as a frame would).
  void Second(std::chrono::milliseconds pump = std::chrono::milliseconds(20)) {
    device->SetUtcNow(device->UtcNow() + Vessa::TimeSpan::FromSeconds(1));
    Zozad::Get().SecondAction.Invoke();
    const auto end = std::chrono::steady_clock::now() + pump;
    while (std::chrono::steady_clock::now() < end) {
      device->RunQueuedActions();
      FileDownloader::Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    device->RunQueuedActions();
  }
  // Real time for the servers and downloads until `done` (no clock step).
  bool PumpDownloads(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      device->RunQueuedActions();
      FileDownloader::Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  int LoginJournal(std::string_view type) const {
    int n = 0;
    for (const auto& e : login->Journal()) n += e.Type.ends_with(type);
    return n;
  }
  int GameJournal(std::string_view type) const {
    int n = 0;
    for (const auto& e : game->Journal()) n += e.Type.ends_with(type);
    return n;
  }
  static bool HasMarker(const std::string& text) {
    return text.find("miss-text:") != std::string::npos || text.find("miss-brf:") != std::string::npos;
  }

  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> held_;
  std::shared_ptr<MatrixDialogs> dialogs_;
  std::shared_ptr<AccountNetworkSubSystem> account_;
  std::shared_ptr<GameNetworkSubSystem> game_;
  std::shared_ptr<Bootstrapper> boot_;
};

// Runs its step when the test leaves, however it leaves (a failed ASSERT
// included), so nothing of one test outlives it.
struct AtExit {
  std::function<void()> Step;
  ~AtExit() { Step(); }
};

Fault WithoutSave() {
  Fault f;
  f.Kind = FaultKind::Replace;
  f.Body = Vessa::Boxed(std::make_shared<Protocol::GameLoginResult>());
  return f;
}

struct Row {
  const char* Name;
  bool OnGameServer;
  Fault Plan;
  bool LogsIn;
};

TEST_F(BootFaultsThreads, EveryRowEndsLoggedInOrInOneDialog) {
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
      // A frame that does not decipher is a codec error, which ends the
      // connection: the login fails as for a close mid-frame. The row comes
      // before the slow one, whose late second answer would otherwise take
      // this row's one-shot fault and let the login through.
      {"game cipher padding fails", true, Fault{FaultKind::Garbage, 0, {}, 0, GarbageKind::BadPadding}, false},
      // A game login answer without the player's save (before the slow
      // row, for the same reason).
      {"game answers without a save", true, WithoutSave(), false},
      {"game slow", true, Fault{FaultKind::Delay, 0, std::chrono::milliseconds(150)}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    dialogs_->Shown.clear();
    Zozad::Get().IsInGameServer.SetValue(false);
    account_->Close();
    game_->Close();
    if (row.OnGameServer) game->SetFault(row.Plan);
    else login->SetFault(row.Plan);
    Zozad::Get().StartBoot.Invoke();
    ASSERT_TRUE(RunBoot(std::chrono::seconds(15))) << "neither logged in nor a dialog";
    // Let whatever else would come arrive.
    for (int i = 0; i < 3; ++i) {
      PumpFor(std::chrono::milliseconds(30));
      Zozad::Get().SecondAction.Invoke();
    }
    device->RunQueuedActions();
    EXPECT_EQ(Zozad::Get().IsInGameServer.Value(), row.LogsIn);
    EXPECT_EQ(dialogs_->Shown.size(), row.LogsIn ? 0u : 1u);
    // Before the configuration is read the failure still reads as words.
    for (const auto& vo : dialogs_->Shown) {
      EXPECT_FALSE(HasMarker(vo->ContentText.value_or(""))) << vo->ContentText.value_or("");
      EXPECT_FALSE(vo->ButtonText.value_or("").empty());
    }
    login->ClearFault();
    game->ClearFault();
  }
}

TEST_F(BootFaultsThreads, AfterARestartTheGameStaysLoggedInAndBeats) {
  Zozad::Get().StartBoot.Invoke();
  ASSERT_TRUE(RunBoot(std::chrono::seconds(15)));
  ASSERT_TRUE(Zozad::Get().IsInGameServer.Value());
  const auto beats = [&] {
    int n = 0;
    for (const auto& e : game->Journal()) n += e.Type.find("HeartBeat") != std::string::npos;
    return n;
  };
  game->Restart();
  ASSERT_TRUE(Pump([&] { return !game_->GameClient()->IsConnected(); }));
  const int before = beats();
  for (int i = 0; i < 30 && beats() == before; ++i) {
    device->SetUtcNow(device->UtcNow() + Vessa::TimeSpan::FromSeconds(1));
    Zozad::Get().SecondAction.Invoke();
    PumpFor(std::chrono::milliseconds(20));
  }
  EXPECT_GT(beats(), before);
  EXPECT_TRUE(Zozad::Get().IsInGameServer.Value());
  EXPECT_TRUE(dialogs_->Shown.empty());
  int relogins = 0;
  for (const auto& e : game->Journal()) relogins += e.Type.find("ReLogin") != std::string::npos;
  EXPECT_EQ(relogins, 1);
}

TEST_F(BootFaultsThreads, TheLoginAnswerWithoutASaveSaysTheDataIsAtFault) {
  game->SetFault(WithoutSave());
  Zozad::Get().StartBoot.Invoke();
  ASSERT_TRUE(RunBoot(std::chrono::seconds(15)));
  for (int i = 0; i < 3; ++i) Second();
  EXPECT_FALSE(Zozad::Get().IsInGameServer.Value());
  ASSERT_EQ(dialogs_->Shown.size(), 1u);
  EXPECT_EQ(dialogs_->Shown[0]->ContentText.value_or(""),
            Client::InternalLocalization::Account_LoginFailed() + "\r\n" +
                Client::InternalLocalization::Account_GameLoginDataProblem());
  EXPECT_EQ(GameJournal(".GameLogin"), 1) << "not sent again by itself";
}

// A login server that answered every version check with a request for new
// resources once made the boot check and fetch without end (200 checks in
// 3 s). Each further round now waits the back-off, and the third download
// that leaves the version still asked for ends in the reload dialog.
TEST_F(BootFaultsThreads, AServerThatKeepsAskingForResourcesEndsInTheReloadDialog) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("dudod-matrix-res-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const auto write = [](const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  };
  const std::string file = "asked again";
  std::string digest;
  const std::string hex = Client::MD5Helper::ComputeMD5(file);
  for (std::size_t i = 0; i < hex.size(); i += 2) digest += (i ? "-" : "") + hex.substr(i, 2);
  write(root / "host" / "Android" / "Version" / "VersionNum.xml",
        "<?xml version=\"1.0\"?><VersionNum><Item FileName=\"a.bytes\" Num=\"2\"/></VersionNum>");
  write(root / "host" / "Android" / "Version" / "VersionMD5.xml",
        "<?xml version=\"1.0\"?><VersionMD5><Item FileName=\"a.bytes\" MD5=\"" + digest + "\"/></VersionMD5>");
  write(root / "host" / "Android" / "a.bytes", file);
  PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
  ResourceVersionCache::Instance().Clear();
  // The resource address goes through the kept settings.
  Engine::Preferences prefs(root / "prefs.json");
  AppPrefs::SetPreferences(&prefs);
  Servers::HttpResourceHost host(root / "host");
  host.Start();
  const AtExit cleanup{[&] {
    boot_->Detach();
    FileDownloader::StopAndClearTask();
    ResourceVersionCache::Instance().Clear();
    AppPrefs::SetPreferences(nullptr);
    host.Stop();
    fs::remove_all(root);
  }};
  auto asks = std::make_shared<LoginModel::CheckVersionResultV2>();
  asks->Result = Model::AccountStatusCode::RequestNewResVersion;
  asks->ResourceUrl = host.Base();
  login->SetVersionAnswer(asks);
  Zozad::Get().Login_ResPrompt.SetValue(false);
  const auto lists = [&] {
    const auto requests = host.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [](const std::string& r) { return r.find("VersionNum.xml") != std::string::npos; }));
  };

  // The clock moves only while the boot waits between rounds, so the time
  // taken is the waits alone.
  const auto settled = [&] { return boot_->ResRoundWaiting() || !dialogs_->Shown.empty(); };
  const Vessa::DateTime started = device->UtcNow();
  Zozad::Get().StartBoot.Invoke();
  for (int s = 0; s < 120 && dialogs_->Shown.empty(); ++s) {
    ASSERT_TRUE(PumpDownloads(settled)) << "a round that never ends";
    if (dialogs_->Shown.empty()) Second(std::chrono::milliseconds(0));
  }
  ASSERT_EQ(dialogs_->Shown.size(), 1u) << "the rounds end";
  const Vessa::TimeSpan took = device->UtcNow() - started;
  EXPECT_EQ(dialogs_->Shown[0]->ContentText.value_or(""), Client::InternalLocalization::Bootstrap_RequireRedownload());
  EXPECT_EQ(dialogs_->Shown[0]->ButtonText.value_or(""), Client::InternalLocalization::ButtonText_DownloadAgain());
  // The first check and one after each of the three downloads.
  EXPECT_EQ(LoginJournal(".CheckVersionV2"), 4);
  EXPECT_EQ(lists(), 3);
  EXPECT_EQ(boot_->ResRounds(), Bootstrapper::MaxResRounds);
  // Two rounds waited the back-off, 5 s and up to a fifth more each.
  EXPECT_GE(took, Vessa::TimeSpan::FromSeconds(10));
  EXPECT_LE(took, Vessa::TimeSpan::FromSeconds(13));
  // Nothing more while the dialog stands.
  for (int s = 0; s < 60; ++s) Second(std::chrono::milliseconds(2));
  EXPECT_EQ(LoginJournal(".CheckVersionV2"), 4);
  EXPECT_EQ(dialogs_->Shown.size(), 1u);
  // Its button starts over: a new boot checks at once and fetches again.
  dialogs_->Shown[0]->OnClick();
  EXPECT_TRUE(PumpDownloads([&] { return boot_->ResRoundWaiting(); }));
  EXPECT_EQ(LoginJournal(".CheckVersionV2"), 6) << "the new boot's check, and its check after the fetch";
  EXPECT_EQ(boot_->ResRounds(), 1);
}

TEST_F(BootFaultsThreads, AServerRefusingEveryQuestBatchSeesAHandfulAMinute) {
  auto support = std::make_shared<SupportSubSystem>();
  support->Attach();
  const AtExit detach{[&] { support->Detach(); }};
  Zozad::Get().StartBoot.Invoke();
  ASSERT_TRUE(RunBoot(std::chrono::seconds(15)));
  ASSERT_TRUE(Zozad::Get().IsInGameServer.Value());
  Fault refuse;
  refuse.Kind = FaultKind::Refuse;
  refuse.Type = "ModifyQuestProgress";
  refuse.Status = "ServerInternalError";
  game->SetFault(refuse);
  auto item = std::make_shared<Protocol::ModifyQuestProgressItem>();
  item->Quest = Vessa::NullableString("Q1");
  item->ValueIncrement = 3;
  support->Handle(item);
  // A minute of the controller, fifty fixed steps a second.
  for (int s = 0; s < 60; ++s) {
    for (int i = 0; i < 50; ++i) Vessa::Extensions::Tessel::TesselRezApplication::UpdateAction().Invoke();
    Second(std::chrono::milliseconds(10));
  }
  // The last refusal's answer may still be on its way.
  EXPECT_TRUE(Pump([&] {
    return support->Senders().PendingQuestItems().size() == 1 && !game_->GameClient()->IsChannelBusy(5);
  })) << "kept";
  const int refused = GameJournal(".ModifyQuestProgress");
  EXPECT_GE(refused, 2);
  EXPECT_LE(refused, 8);
  game->ClearFault();
  for (int s = 0; s < 90 && !support->Senders().PendingQuestItems().empty(); ++s) {
    Vessa::Extensions::Tessel::TesselRezApplication::UpdateAction().Invoke();
    Second(std::chrono::milliseconds(10));
  }
  for (int s = 0; s < 5; ++s) {
    Vessa::Extensions::Tessel::TesselRezApplication::UpdateAction().Invoke();
    Second(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(support->Senders().PendingQuestItems().empty());
  EXPECT_EQ(GameJournal(".ModifyQuestProgress"), refused + 1) << "the accepting server gets the batch once";
  EXPECT_TRUE(dialogs_->Shown.empty());
  EXPECT_TRUE(Zozad::Get().IsInGameServer.Value());
}

TEST_F(BootFaultsThreads, AGuildServerDownAtLoginIsRetriedOnTheBackOffWhileInTheGame) {
  auto guildModule = std::make_shared<GuildNetworkSubSystem>(keys);
  guildModule->Attach();
  const AtExit close{[&] {
    guildModule->Close();
    guildModule->Detach();
    PumpFor(std::chrono::milliseconds(5));
  }};
  Zozad::Get().IsInGuildServer.SetValue(false);
  // The seasoned sample player plays: a new player is in no guild and has no
  // guild server to reach.
  ASSERT_TRUE(login->MapDevice(AccountRequests::Device().Id, samples.SeasonedPlayer->Id));
  guild->SetFault(Fault{FaultKind::NotListening});
  Zozad::Get().StartBoot.Invoke();
  ASSERT_TRUE(RunBoot(std::chrono::seconds(15)));
  ASSERT_TRUE(Zozad::Get().IsInGameServer.Value());
  ASSERT_TRUE(Pump([&] { return guildModule->RetryArmed(); })) << "the first attempt failed";
  EXPECT_FALSE(Zozad::Get().IsInGuildServer.Value()) << "the guild pages show it offline";
  EXPECT_EQ(guildModule->LoginRetry().Failures(), 1);
  // A minute: attempts after 5, 5, 5, 10 and 20 s (plus jitter). The clock
  // moves only once each attempt has failed.
  for (int s = 0; s < 60; ++s) {
    Second(std::chrono::milliseconds(0));
    ASSERT_TRUE(Pump([&] { return guildModule->RetryArmed(); }));
  }
  const int failures = guildModule->LoginRetry().Failures();
  EXPECT_GE(failures, 5);
  EXPECT_LE(failures, 7);
  EXPECT_TRUE(dialogs_->Shown.empty()) << "the game goes on";
  guild->ClearFault();
  for (int s = 0; s < 90 && !Zozad::Get().IsInGuildServer.Value(); ++s) Second(std::chrono::milliseconds(10));
  EXPECT_TRUE(Zozad::Get().IsInGuildServer.Value());
  int logins = 0;
  for (const auto& e : guild->Journal()) logins += e.Type.ends_with(".GuildLogin");
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(guildModule->RetryArmed());
}

// Without the built-in "data" resource the boot once logged in with no
// record tables; it is now the data-corrupted dialog, and nothing logs in.
TEST_F(BootFaultsThreads, MissingBuiltInDataEndsInTheDataCorruptedDialog) {
  Engine::Resources builtIn;
  const std::filesystem::path pack = DUDOD_BUILTIN_PACK;
  for (const char* name : {"en_us", "zh_cn"}) {
    std::ifstream in(pack / (std::string(name) + ".lz4"), std::ios::binary);
    builtIn.AddTextAsset(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  for (const char* name : {"DudodDirro", "Text"}) {
    std::ifstream in(pack / (std::string(name) + ".xml"), std::ios::binary);
    builtIn.AddTextAsset(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  DataSubSystemSettings settings;
  settings.BuiltIn = &builtIn;
  settings.LocalResMode = true;
  auto data = std::make_shared<DataSubSystem>(settings);
  data->Attach();
  // The mapper holds the module it provides until Detach.
  const AtExit detach{[&] { data->Detach(); }};
  Zozad::Get().StartBoot.Invoke();
  ASSERT_TRUE(RunBoot(std::chrono::seconds(15)));
  for (int i = 0; i < 3; ++i) Second();
  EXPECT_EQ(data->LastLoadOutcome(), DataLoadOutcome::ReadFailed);
  EXPECT_FALSE(Zozad::Get().IsInGameServer.Value());
  ASSERT_EQ(dialogs_->Shown.size(), 1u);
  EXPECT_EQ(dialogs_->Shown[0]->ContentText.value_or(""), "Data description file is corrupted");
  EXPECT_EQ(LoginJournal(".CheckVersionV2"), 1);
  EXPECT_EQ(login->Journal().size(), 1u) << "no account login";
  EXPECT_EQ(GameJournal(".GameLogin"), 0);
}

}  // namespace
}  // namespace Vavovi
