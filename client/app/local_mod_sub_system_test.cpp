// The local-mode stubs: nothing without the development switch; with it,
// each game login fills what is missing, once, and leaves what the SDK glue
// registered.
#include "client/app/local_mod_sub_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "framework/engine/ads.h"
#include "framework/engine/share.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

using Vessa::AdsPlatforms;
using Vessa::Ads::AdsManager;

// The load and show calls drop their callbacks unanswered; the test needs only its presence under
// IronSource, not a working ad.
class OwnPlatform final : public Vessa::Ads::IAdsPlatform {
public:
  void LoadRewardAd(const std::string&, Vessa::Ads::LoadCallback) override {}
  void ShowRewardAd(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback) override {}
  void LoadInterstitial(const std::string&, Vessa::Ads::LoadCallback) override {}
  void ShowInterstitial(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback) override {}
  std::string_view ClassName() const override { return "OwnPlatform"; }
};

class LocalMode : public ::testing::Test {
protected:
  // The ad manager is reset and the log listener added before the module attaches, so platforms
  // from an earlier test do not count and no message is missed. Calling Attach directly does the
  // work of OnStart.
  void SetUp() override {
    device_ = Vessa::Testing::ManualDevice::Install();
    world_ = std::make_unique<Engine::World>();
    AdsManager::Reset();
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs_.push_back(std::string(m.Text)); });
    module_ = std::make_shared<LocalModSubSystem>();
    module_->Attach();
  }
  // The settings, the ad manager and the login event are shared between tests. Releasing module_
  // runs its destructor, which detaches it from the event; otherwise a later login would call a
  // dead object. The log listener goes first because it captures the fixture and writes to logs_.
  void TearDown() override {
    Engine::RemoveLogListener(logId_);
    module_.reset();
    AdsManager::Reset();
    ApplyClientSettings(ClientSettings{});
    world_.reset();
  }
  static void Development(bool on) {
    ClientSettings s;
    s.Development = on;
    ApplyClientSettings(s);
  }
  // Gathers the module's messages from the device log, then from the engine log, by their common
  // prefix. A message reaching both would be listed twice, so the exact comparison below also
  // requires that it arrives by one route only. Device entries that are not strings are passed
  // over.
  std::vector<std::string> Registrations() const {
    std::vector<std::string> out;
    for (const auto& e : device_->Logs()) {
      const auto* text = e.Message.TryGet<std::string>();
      if (text && text->starts_with("LocalModSubSystem register")) out.push_back(*text);
    }
    for (const auto& l : logs_)
      if (l.starts_with("LocalModSubSystem register")) out.push_back(l);
    return out;
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<Engine::World> world_;
  std::shared_ptr<LocalModSubSystem> module_;
  std::uint64_t logId_ = 0;
  std::vector<std::string> logs_;
};

TEST_F(LocalMode, APublishingBuildRegistersNothing) {
  Development(false);
  // SetUp has already attached the module, so its listener does run here and the switch alone
  // holds it back.
  Zozad::Get().GameLoggedIn.Invoke();
  for (auto p : {AdsPlatforms::DudodShanJia, AdsPlatforms::IronSource, AdsPlatforms::AdTiming, AdsPlatforms::Custom})
    EXPECT_FALSE(AdsManager::ContainsAdsPlatform(p));
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::IShare>());
  EXPECT_TRUE(Registrations().empty());
}

TEST_F(LocalMode, ADevelopmentBuildFillsWhatIsMissingOnce) {
  Development(true);
  const auto own = std::make_shared<OwnPlatform>();
  AdsManager::RegisterAdsPlatform(AdsPlatforms::IronSource, own);
  Zozad::Get().GameLoggedIn.Invoke();
  // Four table entries less the IronSource one registered above leave three platform messages in
  // table order, and the share makes four.
  EXPECT_EQ(Registrations(), (std::vector<std::string>{"LocalModSubSystem register AdsPlatforms.DudodShanJia",
                                                       "LocalModSubSystem register AdsPlatforms.AdTiming",
                                                       "LocalModSubSystem register AdsPlatforms.Custom",
                                                       "LocalModSubSystem register IShare"}));
  for (auto p : {AdsPlatforms::DudodShanJia, AdsPlatforms::IronSource, AdsPlatforms::AdTiming, AdsPlatforms::Custom})
    EXPECT_TRUE(AdsManager::ContainsAdsPlatform(p));
  const auto share = Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::IShare>();
  ASSERT_TRUE(share);
  // Registrations reads both sources, so a leftover in either would look like a new registration.
  logs_.clear();
  device_->ClearLogs();
  Zozad::Get().GameLoggedIn.Invoke();
  EXPECT_TRUE(Registrations().empty()) << "a second login finds everything registered";
  // The same pointer shows that the second login kept the service and did not replace it.
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::IShare>(), share);
  module_->Detach();
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::IShare>()) << "the share goes with the module";
}

}  // namespace
}  // namespace Vavovi
