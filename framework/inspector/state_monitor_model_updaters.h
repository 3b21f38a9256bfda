#pragma once
// The updaters of the inspector family: what the monitor does with each
// type the host sends. Each finds the monitor as the client's StateMonitor
// service and does nothing when there is none. Nothing the host sends
// changes game state: a login answer marks the monitor logged in, a full
// state request makes it send a snapshot, an asset notice may raise its
// AssetUpdated event, and console commands and asset results are dropped.
#include <memory>

#include "framework/inspector/state_monitor_model.h"
#include "framework/net/network_updater.h"

namespace StateMonitoring {

#define STATE_MONITORING_UPDATER(Type)                                                                    \
  class Type##Updater final : public Vessa::Networking::NetworkUpdater<Type> {                            \
  public:                                                                                                 \
    VESSA_DECLARE_TYPE()                                                                                  \
  protected:                                                                                              \
    void Execute(Vessa::Networking::NetworkClient& client, const Vessa::Boxed& request,                   \
                 const std::shared_ptr<Type>& result, const Vessa::Networking::INetworkInfo& info) override; \
  };

// Sets the monitor's IsLoggedIn.
STATE_MONITORING_UPDATER(LoginResult)
STATE_MONITORING_UPDATER(GetAssetResult)
STATE_MONITORING_UPDATER(GetAssetsResult)
// Sends one full snapshot.
STATE_MONITORING_UPDATER(RequestFullStateNotify)
// Console commands are received and never run.
STATE_MONITORING_UPDATER(RequestConsoleCommandNotify)
// Hands the keys to HandleAssetUpdatedNotify.
STATE_MONITORING_UPDATER(AssetUpdateNotify)

#undef STATE_MONITORING_UPDATER

// Every updater of the family, under the family's key and name. The monitor
// makes one in Start and registers it on its client.
class StateMonitorModelUpdaterFamily final : public Vessa::Networking::NetworkUpdaterFamily {
public:
  VESSA_DECLARE_TYPE()
  StateMonitorModelUpdaterFamily();
};

// Offers StateMonitorModelUpdaterFamily under the family's key in the
// registry of implementations, once per process. Nothing looks it up.
class StateMonitorModelUpdaterInitializer {
public:
  StateMonitorModelUpdaterInitializer() { Initialize(); }
  static void Initialize();
};

}  // namespace StateMonitoring
