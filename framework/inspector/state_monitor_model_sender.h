#pragma once
// StateMonitorModelSender: the inspector's requests to its host, one send
// operation per request, and one callback per type the host sends
// (<Type>Notify), called with every received body of that type after its
// updater and the request's continuations. Nothing sets the callbacks; the
// monitor reacts through the updaters. The asset and hint requests have no
// operation: this client never sends them.
//
// Threads: sends and callbacks on the main thread.
#include <cstdint>
#include <memory>

#include "framework/foundation/callback.h"
#include "framework/inspector/state_monitor_model.h"
#include "framework/net/future.h"
#include "framework/net/network_sender.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"

namespace StateMonitoring {

class StateMonitorModelSender final : public Vessa::Networking::NetworkSender {
public:
  VESSA_DECLARE_TYPE()

  template <class T>
  using Notify = Vessa::Callback<void(const std::shared_ptr<T>&)>;

  // Registers one receiver per type the host sends; the client is bound
  // later (SetRequester).
  StateMonitorModelSender();

  // A null request is an argument-null error; sending before a client is
  // bound an invalid-operation error. Refusals of the client come back as
  // failed futures.
  std::shared_ptr<Vessa::Networking::IFuture<LoginResult>> SendLogin(
      const std::shared_ptr<Login>& request, Vessa::Networking::NetworkDeliveryMethods method, std::int32_t channel);
  std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> SendFullStateUpdate(
      const std::shared_ptr<FullStateUpdate>& request, Vessa::Networking::NetworkDeliveryMethods method,
      std::int32_t channel);
  std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> SendAddLog(
      const std::shared_ptr<AddLog>& request, Vessa::Networking::NetworkDeliveryMethods method, std::int32_t channel);
  std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> SendAddNetworkLog(
      const std::shared_ptr<AddNetworkLog>& request, Vessa::Networking::NetworkDeliveryMethods method,
      std::int32_t channel);
  std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> SendAddResourceLog(
      const std::shared_ptr<AddResourceLog>& request, Vessa::Networking::NetworkDeliveryMethods method,
      std::int32_t channel);

  Notify<LoginResult> LoginResultNotify;
  Notify<GetAssetResult> GetAssetResultNotify;
  Notify<GetAssetsResult> GetAssetsResultNotify;
  Notify<RequestFullStateNotify> RequestFullStateNotifyNotify;
  Notify<RequestConsoleCommandNotify> RequestConsoleCommandNotifyNotify;
  Notify<AssetUpdateNotify> AssetUpdateNotifyNotify;
};

// Offers StateMonitorModelSender under the family's key in the registry of
// implementations, once per process. Nothing looks it up; the monitor makes
// its own sender.
class StateMonitorModelSenderInitializer {
public:
  StateMonitorModelSenderInitializer() { Initialize(); }
  static void Initialize();
};

}  // namespace StateMonitoring
