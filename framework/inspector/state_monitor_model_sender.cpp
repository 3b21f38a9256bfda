/*
 * Sends the inspector's requests through one shared helper and routes bodies from the host to
 * optional callbacks. Each send operation fixes only the result type; the caller picks delivery
 * method and channel. The constructor registers the receivers, and these look up their callback
 * member on arrival. The initializer stands apart from both paths: it only enters the sender's
 * type in the implementation registry.
 */
#include "framework/inspector/state_monitor_model_sender.h"

#include <string>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"

namespace StateMonitoring {

VESSA_DEFINE_TYPE(StateMonitorModelSender, "StateMonitoring.StateMonitorModelSender",
                  &Vessa::Networking::NetworkSender::StaticType())

namespace {

using Vessa::Networking::NetworkDeliveryMethods;

// Result comes first because callers must name it, while Request is deduced from the pointer:
// SendThrough<LoginResult> given a Login becomes Send<Login, LoginResult>.
template <class Result, class Request>
std::shared_ptr<Vessa::Networking::IFuture<Result>> SendThrough(Vessa::Networking::NetworkRequest* client,
                                                                const std::shared_ptr<Request>& request,
                                                                NetworkDeliveryMethods method, std::int32_t channel) {
  // With a null request and no client, the argument error wins because this check runs first. Both
  // errors are thrown at once and do not arrive through the future.
  if (!request) throw Vessa::ArgumentNullException();
  if (!client) throw Vessa::InvalidOperationException("StateMonitorModelSender is not bound to a client.");
  return client->Send<Request, Result>(request, method, channel);
}

}  // namespace

StateMonitorModelSender::StateMonitorModelSender() {
  // Each receiver reads its callback when the body arrives, so a callback
  // set after construction is heard.
  const auto receive = [this]<class T>(Notify<T> StateMonitorModelSender::*member) {
    // The receiver holds this and a member pointer, not a copy of the callback, so the sender must
    // stay at its address for as long as receivers can run.
    RegisterReceiver<T>(Notify<T>([this, member](const std::shared_ptr<T>& body) {
      // An unset callback tests false, and the body is then passed over.
      if (const Notify<T>& notify = this->*member) notify(body);
    }));
  };
  receive(&StateMonitorModelSender::LoginResultNotify);
  receive(&StateMonitorModelSender::GetAssetResultNotify);
  receive(&StateMonitorModelSender::GetAssetsResultNotify);
  receive(&StateMonitorModelSender::RequestFullStateNotifyNotify);
  receive(&StateMonitorModelSender::RequestConsoleCommandNotifyNotify);
  receive(&StateMonitorModelSender::AssetUpdateNotifyNotify);
}

std::shared_ptr<Vessa::Networking::IFuture<LoginResult>> StateMonitorModelSender::SendLogin(
    const std::shared_ptr<Login>& request, NetworkDeliveryMethods method, std::int32_t channel) {
  return SendThrough<LoginResult>(Request().get(), request, method, channel);
}

std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> StateMonitorModelSender::SendFullStateUpdate(
    const std::shared_ptr<FullStateUpdate>& request, NetworkDeliveryMethods method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> StateMonitorModelSender::SendAddLog(
    const std::shared_ptr<AddLog>& request, NetworkDeliveryMethods method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> StateMonitorModelSender::SendAddNetworkLog(
    const std::shared_ptr<AddNetworkLog>& request, NetworkDeliveryMethods method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

std::shared_ptr<Vessa::Networking::IFuture<Vessa::EmptyResult>> StateMonitorModelSender::SendAddResourceLog(
    const std::shared_ptr<AddResourceLog>& request, NetworkDeliveryMethods method, std::int32_t channel) {
  return SendThrough<Vessa::EmptyResult>(Request().get(), request, method, channel);
}

void StateMonitorModelSenderInitializer::Initialize() {
  static bool initialized = false;
  if (initialized) return;
  // Set before the registration: if that throws, later calls still return early and do not retry.
  initialized = true;
  Vessa::ObjectType::RegisterAssetImplement(std::string(StateMonitorModelFormatter::FamilyKey),
                                            &StateMonitorModelSender::StaticType(), nullptr);
}

}  // namespace StateMonitoring
