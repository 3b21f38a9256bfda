/*
 * Turns messages from the host into calls on the monitor, which is found through the client handed
 * to each Execute. The updaters keep no state here, so effects land on the monitor, and three of
 * the six have empty bodies. The family constructor gathers one updater per host type under the
 * key and name shared with the model; the initializer only publishes the family's type.
 */
#include "framework/inspector/state_monitor_model_updaters.h"

#include <string>

#include "framework/inspector/state_monitor.h"
#include "framework/net/network_client.h"
#include "framework/types/object_type.h"

namespace StateMonitoring {

// The six updaters all give NetworkUpdater<> as their base type here, although each C++ class
// derives from NetworkUpdater of its own message type.
VESSA_DEFINE_TYPE(LoginResultUpdater, "StateMonitoring.LoginResultUpdater",
                  &Vessa::Networking::NetworkUpdater<>::StaticType())
VESSA_DEFINE_TYPE(GetAssetResultUpdater, "StateMonitoring.GetAssetResultUpdater",
                  &Vessa::Networking::NetworkUpdater<>::StaticType())
VESSA_DEFINE_TYPE(GetAssetsResultUpdater, "StateMonitoring.GetAssetsResultUpdater",
                  &Vessa::Networking::NetworkUpdater<>::StaticType())
VESSA_DEFINE_TYPE(RequestFullStateNotifyUpdater, "StateMonitoring.RequestFullStateNotifyUpdater",
                  &Vessa::Networking::NetworkUpdater<>::StaticType())
VESSA_DEFINE_TYPE(RequestConsoleCommandNotifyUpdater, "StateMonitoring.RequestConsoleCommandNotifyUpdater",
                  &Vessa::Networking::NetworkUpdater<>::StaticType())
VESSA_DEFINE_TYPE(AssetUpdateNotifyUpdater, "StateMonitoring.AssetUpdateNotifyUpdater",
                  &Vessa::Networking::NetworkUpdater<>::StaticType())
VESSA_DEFINE_TYPE(StateMonitorModelUpdaterFamily, "StateMonitoring.StateMonitorModelUpdaterFamily",
                  &Vessa::Networking::NetworkUpdaterFamily::StaticType())

using Vessa::Boxed;
using Vessa::Networking::INetworkInfo;
using Vessa::Networking::NetworkClient;

// LoginResult has no fields, so its arrival is the whole message and neither request nor result is
// read.
void LoginResultUpdater::Execute(NetworkClient& client, const Boxed&, const std::shared_ptr<LoginResult>&,
                                 const INetworkInfo&) {
  if (const auto monitor = StateMonitor::Of(client)) monitor->SetIsLoggedIn(true);
}

// Does nothing with the body but is still registered below. Code that wants the asset data can set
// the sender's GetAssetResultNotify.
void GetAssetResultUpdater::Execute(NetworkClient&, const Boxed&, const std::shared_ptr<GetAssetResult>&,
                                    const INetworkInfo&) {}

void GetAssetsResultUpdater::Execute(NetworkClient&, const Boxed&, const std::shared_ptr<GetAssetsResult>&,
                                     const INetworkInfo&) {}

// Each notice leads to its own SendState call; two notices in a row are not merged here.
void RequestFullStateNotifyUpdater::Execute(NetworkClient& client, const Boxed&,
                                            const std::shared_ptr<RequestFullStateNotify>&, const INetworkInfo&) {
  if (const auto monitor = StateMonitor::Of(client)) monitor->SendState();
}

// The command text is not read, which keeps the rule that the host cannot change game state.
void RequestConsoleCommandNotifyUpdater::Execute(NetworkClient&, const Boxed&,
                                                 const std::shared_ptr<RequestConsoleCommandNotify>&,
                                                 const INetworkInfo&) {}

void AssetUpdateNotifyUpdater::Execute(NetworkClient& client, const Boxed&,
                                       const std::shared_ptr<AssetUpdateNotify>& result, const INetworkInfo&) {
  const auto monitor = StateMonitor::Of(client);
  // The one updater that reads its body, hence the extra null test. An empty key list is still
  // passed on.
  if (monitor && result) monitor->HandleAssetUpdatedNotify(result->AssetKeys);
}

StateMonitorModelUpdaterFamily::StateMonitorModelUpdaterFamily()
    : NetworkUpdaterFamily(std::string(StateMonitorModelFormatter::FamilyKey),
                           std::string(StateMonitorModelFormatter::FamilyName)) {
  // These are the same six types the sender has receivers for. A new host message needs a line
  // here and one in the sender's constructor, or it reaches only one of the two paths.
  RegisterUpdater(std::make_shared<LoginResultUpdater>());
  RegisterUpdater(std::make_shared<GetAssetResultUpdater>());
  RegisterUpdater(std::make_shared<GetAssetsResultUpdater>());
  RegisterUpdater(std::make_shared<RequestFullStateNotifyUpdater>());
  RegisterUpdater(std::make_shared<RequestConsoleCommandNotifyUpdater>());
  RegisterUpdater(std::make_shared<AssetUpdateNotifyUpdater>());
}

void StateMonitorModelUpdaterInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  initialized = true;
  // Hands over the type, not an instance, so this call puts no updater to work; that takes a
  // family registered on a client.
  Vessa::ObjectType::RegisterAssetImplement(std::string(StateMonitorModelFormatter::FamilyKey),
                                            &StateMonitorModelUpdaterFamily::StaticType(), nullptr);
}

}  // namespace StateMonitoring
