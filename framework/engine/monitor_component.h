#pragma once
// Connects the development inspector: when the engine starts it, it queues a
// step that creates the development state monitor for the global tree, the
// global mapper and the tick, and attaches it to the application.
//
// The monitor streams log lines and snapshots of the tree (which hold the
// player's login data) to its host unencrypted, so the step does nothing
// unless DevelopmentSettings::EnableMonitor is set, nor on the phone
// platforms, nor when the application already has a monitor.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/engine/development_monitor.h"
#include "framework/engine/rez_behaviour.h"

namespace Vessa::Extensions::Tessel {

struct MonitorSettings {
  std::string LoginIP = "127.0.0.1";
  std::int32_t LoginPort = 44772;
  std::string LoginName = "Development";
  std::int32_t PacketFormat = 2;  // PacketFormats::Bson
  bool Compressed = false;
  bool LogRezEnabled = false;
};

class MonitorComponent final : public Engine::ComponentBase<MonitorComponent, Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "MonitorComponent"; }
  MonitorComponent() = default;

  MonitorSettings Settings;

  // Makes the monitor from the settings; the networking layer installs it.
  using Factory = std::function<std::shared_ptr<IDevelopmentMonitor>(const MonitorSettings&)>;
  static void SetFactory(Factory factory);

  // Keys of the settings, which LoadProperties reads into them.
  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnStart() override;
};

}  // namespace Vessa::Extensions::Tessel
