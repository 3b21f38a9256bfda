#pragma once
// VavoviClientGlobal: the process-wide access point to the game-server
// client, the one request sender and the one client data cache.
//
// The sender and the cache are created together on the first use of any
// member and are never replaced; every game-server updater applies its
// record to DataCache(). InitializeClient, called once by the game network
// module, binds them to the game client: it registers a new updater family
// on the client and makes the client the sender's requester. Creating the
// two also gives the cache its way to send GetPlayerPublicInfo through the
// sender (the cache may not name the sender, which is built on it).
//
// Threads: main thread only; the first use happens at start-up.
#include <memory>

namespace Vessa::Networking {
class NetworkClient;
}

// The cache is named here only through its pointer: its header brings the
// whole record family of the save, which most includers never touch (a file
// that reads the cache includes model/cache/client_game_data_cache.h).
namespace Vavovi::Storage {
class ClientGameDataCache;
}

namespace Vavovi {

namespace Protocol {
class ProtocolSender;
}

class VavoviClientGlobal {
  struct State;

public:
  VavoviClientGlobal() = delete;

  // Null until InitializeClient.
  static const std::shared_ptr<Vessa::Networking::NetworkClient>& GameClient();
  static const std::shared_ptr<Protocol::ProtocolSender>& Sender();
  static const std::shared_ptr<Storage::ClientGameDataCache>& DataCache();
  // False until InitializeClient succeeds, then true for good.
  static bool IsInitialized();

  // A null client is an argument-null error naming "client"; a second call
  // an invalid-operation error "Initialized". Either way nothing changes.
  static void InitializeClient(const std::shared_ptr<Vessa::Networking::NetworkClient>& client);

  // For tests only: while one lives, the access point answers a fresh
  // sender and cache, not initialised; the state before it comes back when
  // it ends. Scopes nest and end in reverse order.
  class TestScope {
  public:
    TestScope();
    ~TestScope();
    TestScope(const TestScope&) = delete;
    TestScope& operator=(const TestScope&) = delete;

  private:
    State* previous_;
  };

private:
  static State& Current();
};

}  // namespace Vavovi
