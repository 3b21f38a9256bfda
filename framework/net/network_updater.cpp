#include "framework/net/network_updater.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(NetworkUpdater<void>, "Vessa.Networking.NetworkUpdater", &Object::StaticType())
VESSA_DEFINE_TYPE(NetworkUpdaterFamily, "Vessa.Networking.NetworkUpdaterFamily", &Object::StaticType())

NetworkUpdaterFamily::NetworkUpdaterFamily()
    : keyFromType_(true), nameFromType_(true), version_("0") {}

NetworkUpdaterFamily::NetworkUpdaterFamily(NullableString key)
    : key_(std::move(key)), nameFromType_(true), version_("0") {}

NetworkUpdaterFamily::NetworkUpdaterFamily(NullableString key, NullableString name, NullableString version)
    : key_(std::move(key)), name_(std::move(name)), version_(std::move(version)) {}

NullableString NetworkUpdaterFamily::Key() const {
  if (keyFromType_) return std::string(GetType().FullName());
  return key_;
}

NullableString NetworkUpdaterFamily::GetName() const {
  if (nameFromType_) return std::string(GetType().FullName());
  return name_;
}

std::string NetworkUpdaterFamily::ToString() const {
  if (auto name = GetName()) return *name;
  return std::string(GetType().FullName());
}

void NetworkUpdaterFamily::RegisterUpdater(std::shared_ptr<NetworkUpdater<>> updater) {
  if (!updater) throw ArgumentNullException("updater");
  const NullableString name = updater->GetName();
  // An updater without a name is filed under the empty text, as a map keyed
  // by text would refuse a null key only.
  const std::string key = name.value_or(std::string());
  if (byName_.contains(key)) throw DuplicateKeyException();
  byName_.emplace(key, updaters_.size());
  updaters_.push_back(std::move(updater));
}

void NetworkUpdaterFamily::ExecuteUpdater(NetworkClient& client, const Boxed& request,
                                          const INetworkInfo& resultInfo) {
  const auto& key = resultInfo.Key();
  if (!key) return;
  const auto found = byName_.find(*key);
  if (found == byName_.end()) return;
  // A copy: the updater may change the family.
  const auto updater = updaters_[found->second];
  updater->ExecuteUpdater(client, request, resultInfo);
}

void NetworkUpdaterFamily::ExchangeProperty(IExchange& exchange) {
  const auto updaters = updaters_;
  for (const auto& updater : updaters) {
    const auto name = updater->GetName();
    exchange.Exchange(name.value_or(std::string()), Boxed(updater));
  }
}

void NetworkUpdaterFamily::WriteInfo(NodeQuery::INodeWriter& writer) const {
  const NullableString text = Key();
  writer.AddElement("NetworkUpdaterFamily", [&](NodeQuery::INodeWriter& element) {
    if (text && !text->empty()) element.SetAttribute("text", Boxed(text));
    element.SetAttribute("icon", Boxed("*CoreIcon|Family"));
  });
}

}  // namespace Vessa::Networking
