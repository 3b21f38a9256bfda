/*
 * Checks when a started component attaches a monitor, using a factory that records the settings it
 * is given and returns a stub. The fixture installs that factory, StartOn builds a world and runs
 * the queued step, and the tests then look at the recorded settings, the application's monitor and
 * the log. The application, factory and enable switch are process-wide, so the fixture resets them
 * around each test. A test that wants a monitor has to set the switch before StartOn.
 */
#include "framework/engine/monitor_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/engine/development_settings.h"
#include "framework/engine/engine_test_support.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

// MonitorComponent does not call Start itself, so a count of 1 shows that attaching the monitor to
// the application started it.
class StubMonitor final : public IDevelopmentMonitor {
public:
  void AddDisabledPath(const Rez::RezPath&) override {}
  void Start() override { ++Starts; }
  void Stop() override {}
  void AddLog(LogMessageType, const Boxed&) override {}
  void AddNetworkLog(LogMessageType, Networking::NetworkDirection, const NullableString&, const NullableString&,
                     const Boxed&) override {}
  void AddResourceLog(const NullableString&, const NullableString&) override {}
  int Starts = 0;
};

class MonitorComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    // These resets repeat the end of TearDown, so a test also starts clean after code that ran
    // without this fixture.
    TesselRezApplication::Quit();
    TesselRezSingleton::ResetAfterWorldEnd();
    made_.clear();
    monitor_ = nullptr;
    // The lambda holds this fixture's address while the factory is process-wide, so TearDown must
    // remove it before the fixture is gone.
    MonitorComponent::SetFactory([this](const MonitorSettings& settings) {
      made_.push_back(settings);
      monitor_ = std::make_shared<StubMonitor>();
      return monitor_;
    });
  }
  void TearDown() override {
    MonitorComponent::SetFactory(nullptr);
    DevelopmentSettings::EnableMonitor = false;
    world_.reset();
    TesselRezApplication::Quit();
    TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Starts a monitor component on `platform` and runs the step it queued.
  void StartOn(Engine::RuntimePlatform platform) {
    world_ = std::make_unique<Engine::World>();
    // The platform has to be set before the queued step runs, because the step tests it.
    world_->Application().Device.Platform = platform;
    TesselRezApplication::Initialize();
    auto* c = world_->CreateObject("Monitor")->AddComponent<MonitorComponent>();
    // Differs from the default 44772, so the recorded port shows whether the component's own
    // settings reached the factory.
    c->Settings.LoginPort = 5000;
    // Two stages are needed: the world step starts the component, which queues its work, and the
    // invoke below runs that work.
    world_->Step();
    TesselRezApplication::UpdateAction().Invoke();
  }

  Testing::LogRecorder log_;
  std::unique_ptr<Engine::World> world_;
  std::vector<MonitorSettings> made_;
  std::shared_ptr<StubMonitor> monitor_;
};

TEST_F(MonitorComponentTest, DefaultsAreTheInspectorsLocalHost) {
  const MonitorSettings s;
  EXPECT_EQ(s.LoginIP, "127.0.0.1");
  EXPECT_EQ(s.LoginPort, 44772);
  EXPECT_EQ(s.LoginName, "Development");
  EXPECT_EQ(s.PacketFormat, 2);
  EXPECT_FALSE(s.Compressed);
  EXPECT_FALSE(s.LogRezEnabled);
  EXPECT_FALSE(DevelopmentSettings::EnableMonitor.load()) << "the monitor is off unless the host turns it on";
}

TEST_F(MonitorComponentTest, TheMonitorIsOffByDefault) {
  StartOn(Engine::RuntimePlatform::Headless);
  // The switch is tested before the factory is called, so nothing may have been recorded.
  EXPECT_TRUE(made_.empty());
  EXPECT_EQ(TesselRezApplication::Instance()->Monitor(), nullptr);
  EXPECT_EQ(log_.Count("MonitorComponent : the development monitor is off."), 1u);
}

TEST_F(MonitorComponentTest, TurnedOnItAttachesAndStartsOneMonitorExceptOnThePhones) {
  using Engine::RuntimePlatform;
  const std::pair<RuntimePlatform, bool> cases[] = {
      {RuntimePlatform::Headless, true},
      {RuntimePlatform::Editor, true},
      {RuntimePlatform::Android, false},
      {RuntimePlatform::IPhonePlayer, false},
  };
  for (const auto& [platform, attached] : cases) {
    SCOPED_TRACE(static_cast<int>(platform));
    // Each platform needs a new application, since a monitor left from the previous case would end
    // the step early. TearDown also clears the switch, which is why it is set again after SetUp.
    TearDown();
    SetUp();
    DevelopmentSettings::EnableMonitor = true;
    StartOn(platform);
    if (!attached) {
      EXPECT_TRUE(made_.empty());
      EXPECT_EQ(TesselRezApplication::Instance()->Monitor(), nullptr);
      continue;
    }
    // An ASSERT stops the test here, because made_[0] below must not be read from an empty vector.
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(made_[0].LoginPort, 5000) << "made from the component's settings";
    EXPECT_EQ(TesselRezApplication::Instance()->Monitor(), monitor_);
    EXPECT_EQ(monitor_->Starts, 1);
    // A second component finds the monitor attached and adds none.
    world_->CreateObject("Second")->AddComponent<MonitorComponent>();
    world_->Step();
    TesselRezApplication::UpdateAction().Invoke();
    EXPECT_EQ(made_.size(), 1u);
  }
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
