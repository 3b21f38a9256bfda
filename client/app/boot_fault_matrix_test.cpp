// The boot machine with the account and game modules, over the loopback
// servers, while one reply misbehaves: every row ends either logged in or in
// exactly one failure dialog, and nothing retries in a loop.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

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

  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> held_;
  std::shared_ptr<MatrixDialogs> dialogs_;
  std::shared_ptr<AccountNetworkSubSystem> account_;
  std::shared_ptr<GameNetworkSubSystem> game_;
  std::shared_ptr<Bootstrapper> boot_;
};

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

}  // namespace
}  // namespace Vavovi
