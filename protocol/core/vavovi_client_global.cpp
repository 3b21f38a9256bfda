#include "protocol/core/vavovi_client_global.h"

#include <string>

#include "framework/foundation/errors.h"
#include "framework/net/network_client.h"
#include "framework/net/network_types.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/protocol_updater_family.h"
#include "protocol/messages/chest_messages.h"

namespace Vavovi {

struct VavoviClientGlobal::State {
  State() : Sender(std::make_shared<Protocol::ProtocolSender>()), DataCache(std::make_shared<Storage::ClientGameDataCache>()) {
    // The cache asks the sender for public profiles. A weak reference: the
    // cache must not keep the sender alive on its own.
    std::weak_ptr<Protocol::ProtocolSender> sender = Sender;
    DataCache->SetPublicInfoSend(
        [sender](const std::shared_ptr<Protocol::GetPlayerPublicInfo>& request)
            -> std::shared_ptr<Vessa::Networking::IFuture<Protocol::GetPlayerPublicInfoResult>> {
          const auto bound = sender.lock();
          if (!bound || !bound->Request()) return nullptr;
          return bound->SendGetPlayerPublicInfo(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1);
        });
  }

  std::shared_ptr<Protocol::ProtocolSender> Sender;
  std::shared_ptr<Storage::ClientGameDataCache> DataCache;
  std::shared_ptr<Vessa::Networking::NetworkClient> GameClient;
  bool IsInitialized = false;
};

namespace {
// The state in use. The process's own is made on first use and never
// destroyed, as it must live as long as the process: no
// static destructor can then run it down while a client thread or another
// static still reaches it.
template <class State>
State*& Slot() {
  static State* state = nullptr;
  return state;
}
}  // namespace

VavoviClientGlobal::State& VavoviClientGlobal::Current() {
  State*& state = Slot<State>();
  if (!state) state = new State();
  return *state;
}

VavoviClientGlobal::TestScope::TestScope() : previous_(Slot<State>()) { Slot<State>() = new State(); }

VavoviClientGlobal::TestScope::~TestScope() {
  delete Slot<State>();
  Slot<State>() = previous_;
}

const std::shared_ptr<Vessa::Networking::NetworkClient>& VavoviClientGlobal::GameClient() {
  return Current().GameClient;
}
const std::shared_ptr<Protocol::ProtocolSender>& VavoviClientGlobal::Sender() { return Current().Sender; }
const std::shared_ptr<Storage::ClientGameDataCache>& VavoviClientGlobal::DataCache() { return Current().DataCache; }
bool VavoviClientGlobal::IsInitialized() { return Current().IsInitialized; }

void VavoviClientGlobal::InitializeClient(const std::shared_ptr<Vessa::Networking::NetworkClient>& client) {
  if (!client) throw Vessa::ArgumentNullException("client");
  State& state = Current();
  if (state.IsInitialized) throw Vessa::InvalidOperationException("Initialized");
  state.IsInitialized = true;
  state.GameClient = client;
  client->RegisterUpdaterFamily(std::make_shared<Protocol::ProtocolUpdaterFamily>());
  state.Sender->SetRequester(client);
}

}  // namespace Vavovi
