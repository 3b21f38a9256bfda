#pragma once
// GuildNetworkSubSystem: the long-lived guild-server connection
// (BSON+LZ4+AES, with the game connection's cipher). It logs in whenever
// the game-server module publishes a guild-server address, keeps the
// connection alive with a heartbeat, keeps the guild message list that the
// guild pages read, turns the guild server's card-supply notice into a
// request to the game server, and logs in again after a reconnection.
//
// Beyond the bare steps:
// - An address published before the data cache knows the player's guild
//   (after joining, the guild record comes by a later push) does not stop
//   the login: each one-second tick looks again until the guild is known
//   or the address changes.
// - The guild connection's requests are health-checked every second, as the
//   game connection's are, so a login that is never answered fails with
//   "TimeOut" instead of waiting for ever.
// - A failed login (no connection, a refusal, a time-out) no longer leaves
//   the guild offline for the rest of the session: "Guild.IsInGuildServer"
//   reads false, which the guild pages show as offline, and the login is
//   tried again on the one-second tick after the client's back-off
//   (RetryBackoff) while the game stays logged in. A new address starts
//   with an immediate first attempt, as before.
//
// Lifetime: every continuation holds the module weakly and carries the
// number of the login it belongs to; an answer that arrives after a new
// address, a cleared address or the module's end changes nothing. All state
// is touched on the main thread: the transport queues its notices there.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/app/retry_backoff.h"
#include "framework/engine/rez_module.h"
#include "protocol/guild/guild_message_list.h"

namespace Vessa {
struct ErrorResult;
}
namespace Vessa::Networking {
class AesKey;
class LongTermTcpNetworkClient;
}  // namespace Vessa::Networking
namespace Vavovi::GuildProtocol {
class GuildProtocolSender;
}

namespace Vavovi {

class GuildNetworkSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

  // The cipher of the client settings (as the game connection's); tests
  // pass their own (null: unciphered).
  GuildNetworkSubSystem();
  explicit GuildNetworkSubSystem(std::shared_ptr<const Vessa::Networking::AesKey> key);
  ~GuildNetworkSubSystem() override;

  // What OnStart does, in its order (kept in Listeners, but the push
  // handlers, which last as long as the module).
  void Attach();
  void Detach() {
    if (const auto& l = Listeners()) l->Dispose();
  }

  const std::shared_ptr<Vessa::Networking::LongTermTcpNetworkClient>& GuildClient() const { return _guildClient; }
  const std::shared_ptr<GuildProtocol::GuildProtocolSender>& GuildSender() const { return _guildSender; }
  void DoGuildServerLogin();
  void Close();

  bool GuildLoggedIn() const { return _guildLoggedIn; }
  bool WaitingForGuild() const { return waitingForGuild_; }
  const std::vector<GuildProtocol::GuildMessageList::Item>& Messages() const { return _msg.Messages(); }
  std::int32_t HeartbeatWait() const { return _heartbeatWait; }
  // A failed login waits for its next attempt.
  bool RetryArmed() const { return retryArmed_; }
  const RetryBackoff& LoginRetry() const { return loginRetry_; }

  static constexpr std::int32_t HeartbeatTicks = 10;

private:
  void OnStart() override { Attach(); }
  void OnDestroy() override {
    Close();
    RezModule::OnDestroy();
  }
  void AddressChanged();
  void OnConnected(std::uint64_t op);
  void OnConnectFailed(std::uint64_t op, const std::shared_ptr<Vessa::ErrorResult>& error);
  void Relogin();
  void LoginFailed();
  void SendLogin(std::uint64_t op, bool relogin);
  void TransportStep();
  void HeartbeatStep();
  void ReceiveCardSupply();

  std::shared_ptr<Vessa::Networking::LongTermTcpNetworkClient> _guildClient;
  bool _guildLoggedIn = false;
  std::shared_ptr<GuildProtocol::GuildProtocolSender> _guildSender;
  std::int32_t _heartbeatWait = 0;
  GuildProtocol::GuildMessageList _msg;
  // An address is known but the player's guild is not yet.
  bool waitingForGuild_ = false;
  // Bumped by every login, relogin and close.
  std::uint64_t op_ = 0;
  RetryBackoff loginRetry_;
  bool retryArmed_ = false;
  std::vector<std::shared_ptr<Vessa::IDisposable>> events_;
};

}  // namespace Vavovi
