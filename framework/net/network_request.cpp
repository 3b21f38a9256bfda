#include "framework/net/network_request.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(NetworkRequest, "Vessa.Networking.NetworkRequest", &Object::StaticType())

std::shared_ptr<IFuture<>> NetworkRequest::Send(const Boxed& obj, NetworkDeliveryMethods method,
                                                std::int32_t channel) {
  if (obj.IsNull()) throw ArgumentNullException("request");
  return SendBoxed<RootObject>(obj, RootObjectType(), method, channel);
}

void NetworkRequest::OnPackageReceived(const Boxed& package) {
  if (PackageReceived.Empty()) return;
  PackageReceived.Raise(*this, PackageEventArgs(package));
}

}  // namespace Vessa::Networking
