#pragma once
// GameNetworkSubSystem: the one long-lived game-server connection
// (BSON+LZ4+AES), handed to VavoviClientGlobal once per process so the
// protocol sender and every updater work over it. It logs in when the boot
// asks, publishes the logged-in state, reconnects once a login has
// succeeded and logs in again after every reconnection, forces a new boot
// on request and sends a heartbeat every tenth connected second.
//
// The cipher comes from the client settings (32 and 16 ASCII characters;
// another length is refused when the cipher is made); without one the
// connection runs unciphered.
//
// The development login by a bare player id exists only in a development
// build that carries the debug requests; elsewhere it is refused with a
// warning, because a login by bare id is a cheat.
//
// Lifetime: every continuation holds the module weakly and carries the
// number of the login or relogin it belongs to, so an answer that arrives
// after a forced relogin, a newer login or the module's end changes
// nothing. Every step runs on the main thread: the transport queues its
// connection notices there.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/engine/rez_module.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"

namespace Vessa {
struct ErrorResult;
}
namespace Vessa::Networking {
class AesKey;
class LongTermTcpNetworkClient;
}  // namespace Vessa::Networking
namespace Vavovi::Model {
struct CardSupplyNotifyItem;
}
namespace Vavovi::Protocol {
struct GameLoginResult;
}

namespace Vavovi {

class GameNetworkSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

  // The cipher of the client settings; tests pass their own (null:
  // unciphered). A key or IV of the wrong length is an argument error.
  GameNetworkSubSystem();
  explicit GameNetworkSubSystem(std::shared_ptr<const Vessa::Networking::AesKey> key);
  ~GameNetworkSubSystem() override;

  // The cipher the settings name, or null; the wrong lengths throw.
  static std::shared_ptr<const Vessa::Networking::AesKey> SettingsKey();

  // What OnStart does, in the order given there (kept in Listeners).
  void Attach();
  // Withdraws what Attach made.
  void Detach() {
    if (const auto& l = Listeners()) l->Dispose();
  }

  const std::shared_ptr<Vessa::Networking::LongTermTcpNetworkClient>& GameClient() const { return _gameClient; }
  void DoGameServerLogin();
  void DoDebugGameLogin(std::int32_t playerId);
  void ForceRelogin();
  void Close();
  void HandleGameLoggedIn();
  void InitProtect(Vessa::DateTime protectEnd);
  void InitCardSupplies(const std::vector<std::shared_ptr<Model::CardSupplyNotifyItem>>& items);

  bool GameLoggedIn() const { return _gameLoggedIn; }
  std::int32_t HeartbeatWait() const { return _heartbeatWait; }

  static constexpr std::int32_t HeartbeatTicks = 10;
  static constexpr std::int32_t HeartBeatChannel = 3;
  static constexpr Vessa::TimeSpan ReconnectInterval = Vessa::TimeSpan::FromSeconds(5);

private:
  void OnStart() override { Attach(); }
  // The application's end: nothing under way reaches the module after it,
  // and the connection is closed before the program stops its servers.
  void OnDestroy() override {
    Close();
    RezModule::OnDestroy();
  }
  void OnLoginResult(std::uint64_t op, const std::shared_ptr<Protocol::GameLoginResult>& result, bool debug);
  void OnLoginFailed(std::uint64_t op, const std::shared_ptr<Vessa::ErrorResult>& error);
  void OnConnectFailed(std::uint64_t op, const std::shared_ptr<Vessa::ErrorResult>& error);
  void Relogin();
  void HeartbeatStep();
  void TransportStep();

  std::shared_ptr<Vessa::Networking::LongTermTcpNetworkClient> _gameClient;
  bool _gameLoggedIn = false;
  std::int32_t _heartbeatWait = 0;
  // Bumped by every login, relogin, forced relogin and Close.
  std::uint64_t op_ = 0;
  std::vector<std::shared_ptr<Vessa::IDisposable>> events_;
};

}  // namespace Vavovi
