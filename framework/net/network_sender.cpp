#include "framework/net/network_sender.h"

#include "framework/foundation/errors.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(NetworkSender, "Vessa.Networking.NetworkSender", &Object::StaticType())

NetworkSender::~NetworkSender() {
  if (subscription_) subscription_->Dispose();
}

void NetworkSender::SetRequester(std::shared_ptr<NetworkRequest> request) {
  if (request == request_) return;
  if (subscription_) {
    subscription_->Dispose();
    subscription_.reset();
  }
  request_ = std::move(request);
  if (request_) subscription_ = request_->PackageReceived.Add(Callback<void(NetworkRequest&, const PackageEventArgs&)>::Bind<&NetworkSender::OnPackage>(*this));
}

void NetworkSender::RegisterReceiver(const Type& type, Receiver action) {
  if (!action) throw ArgumentNullException("action");
  if (!receivers_.emplace(&type, std::move(action)).second) throw DuplicateKeyException();
}

void NetworkSender::OnPackage(NetworkRequest&, const PackageEventArgs& args) {
  const Type* type = args.Package.GetType();
  if (type == nullptr) return;
  const auto found = receivers_.find(type);
  if (found == receivers_.end()) return;
  // A copy: the receiver may re-bind or destroy this sender.
  const Receiver receiver = found->second;
  receiver(args.Package);
}

}  // namespace Vessa::Networking
