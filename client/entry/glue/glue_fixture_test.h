#pragma once
// A headless world with a running shell for the outside-service glue: the
// framework and client components registered, the log captured, the client
// settings and the ad registry fresh for each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "framework/engine/ads.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Testing {

class GlueWorld : public ::testing::Test {
protected:
  void SetUp() override {
    world = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs.push_back(std::string(m.Text)); });
    ApplyClientSettings(ClientSettings{});
    Vessa::Ads::AdsManager::Reset();
    Zozad::Get().IsInGameServer.SetValue(false);
  }
  void TearDown() override {
    Engine::RemoveLogListener(logId_);
    // A test that ended between its "processes" has no world left.
    if (world)
      for (int i = 0; i < 3; ++i) world->Step(0.02);
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
    Vessa::Ads::AdsManager::Reset();
    ApplyClientSettings(ClientSettings{});
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(0.02);
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : logs) n += l == line;
    return n;
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  void Develop(bool on) {
    ClientSettings s = CurrentClientSettings();
    s.Development = on;
    ApplyClientSettings(s);
  }

  std::unique_ptr<Engine::World> world;
  std::vector<std::string> logs;

private:
  std::uint64_t logId_ = 0;
};

}  // namespace Vavovi::Testing
