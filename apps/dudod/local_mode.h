#pragma once
// The local demo mode: with no login server configured, the program runs
// the loopback login, game and guild servers in its own process on
// 127.0.0.1 (ephemeral ports) and boots against them. The cipher and the
// purchase salt are drawn from the cryptographic random source, held in
// memory and never written. The login server answers the version check
// with Successful and "NRM" (built-in resources, no download).
//
// Each account's save is kept across runs in the user's data folder
// ($XDG_DATA_HOME/dudod, else ~/.local/share/dudod): a second run goes on
// where the first stopped. The game server's rules (levels, cards, chests,
// reward pools) are copied from the client's configuration store at each
// game login, on the main thread, once the data module has loaded it.
//
// Stop() (and the destructor) stops the servers and joins their threads;
// the program calls it after the shell has quit, on every exit path.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "client/app/client_settings.h"

namespace Vavovi::Servers {
class DigestBook;
class LoginServer;
class GameServer;
class GuildServer;
class AccountSaves;
}  // namespace Vavovi::Servers

namespace Vessa {
class IDisposable;
}

namespace Engine {
class FolderLock;
}

namespace Vavovi {

// Whether a loopback server's line tells of something lost or refused (a
// warning) rather than of the routine (the debug level).
bool ServerLineWarns(std::string_view line);

class LocalServers {
public:
  // Starts the three servers from the samples of `dataFolder`/servers (or
  // the source tree's); an error of the call when they cannot start.
  // `savesFolder` overrides where the saves are kept (empty: the user's
  // data folder; none at all when that cannot be found).
  explicit LocalServers(const std::filesystem::path& dataFolder, const std::filesystem::path& savesFolder = {});
  ~LocalServers();
  LocalServers(const LocalServers&) = delete;
  LocalServers& operator=(const LocalServers&) = delete;

  // `settings` with the in-memory cipher and salt and the device-code login.
  ClientSettings Apply(ClientSettings settings) const;
  std::uint16_t LoginPort() const;
  // Copies the game server's rules from the client's configuration store;
  // on the thread that owns the store (called at each game login).
  void HandOverRules();
  Servers::GameServer& Game() const { return *game_; }
  // The folder the saves are kept in (empty: none kept).
  std::filesystem::path SavesFolder() const;
  void Stop();

private:
  // Held for as long as the servers keep saves in the folder: first made,
  // last let go.
  std::unique_ptr<Engine::FolderLock> savesLock_;
  std::string aesKey_, aesIv_, salt_;
  std::shared_ptr<Servers::DigestBook> loginDigests_, guildDigests_;
  std::shared_ptr<Servers::AccountSaves> saves_;
  // The game login's listener that hands the rules over; disposed first in
  // Stop(), so it never reaches a stopped or freed server.
  std::shared_ptr<Vessa::IDisposable> rulesListener_;
  std::unique_ptr<Servers::LoginServer> login_;
  std::unique_ptr<Servers::GameServer> game_;
  std::unique_ptr<Servers::GuildServer> guild_;
};

}  // namespace Vavovi
