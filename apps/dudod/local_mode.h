#pragma once
// The local demo mode: with no login server configured, the program runs
// the loopback login, game and guild servers in its own process on
// 127.0.0.1 (ephemeral ports) and boots against them. The cipher and the
// purchase salt are drawn from the cryptographic random source, held in
// memory and never written. The login server answers the version check
// with Successful and "NRM" (built-in resources, no download).
//
// Stop() (and the destructor) stops the servers and joins their threads;
// the program calls it after the shell has quit, on every exit path.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "client/app/client_settings.h"

namespace Vavovi::Servers {
class DigestBook;
class LoginServer;
class GameServer;
class GuildServer;
}  // namespace Vavovi::Servers

namespace Vavovi {

class LocalServers {
public:
  // Starts the three servers from the samples of `dataFolder`/servers (or
  // the source tree's); an error of the call when they cannot start.
  explicit LocalServers(const std::filesystem::path& dataFolder);
  ~LocalServers();
  LocalServers(const LocalServers&) = delete;
  LocalServers& operator=(const LocalServers&) = delete;

  // `settings` with the in-memory cipher and salt and the device-code login.
  ClientSettings Apply(ClientSettings settings) const;
  std::uint16_t LoginPort() const;
  void Stop();

private:
  std::string aesKey_, aesIv_, salt_;
  std::shared_ptr<Servers::DigestBook> loginDigests_, guildDigests_;
  std::unique_ptr<Servers::LoginServer> login_;
  std::unique_ptr<Servers::GameServer> game_;
  std::unique_ptr<Servers::GuildServer> guild_;
};

}  // namespace Vavovi
