// A session of the loopback servers fed arbitrary bytes: the first byte picks
// the login, game or guild server, the rest arrives in two reads and is cut,
// decoded and served as a client's stream would be. Nothing may crash or
// hang; what the session answers is dropped. The servers run without cipher
// here (the cipher layer has its own target), so a seed reaches dispatch.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "servers/loopback/digest_book.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/login_server.h"

namespace {

using namespace Vavovi::Servers;

struct World {
  World() {
    RegisterServerFamilies();
    const auto samples = LoadSamples(DefaultSamplesFolder());
    ServerSettings s;
    s.Clock = [] { return Vessa::DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc); };
    auto logins = std::make_shared<DigestBook>(Vessa::TimeSpan::FromMinutes(1), true);
    auto guilds = std::make_shared<DigestBook>(Vessa::TimeSpan(0), false);
    login = std::make_unique<LoginServer>(s, logins);
    game = std::make_unique<GameServer>(GameServerSettings{s, logins, guilds, "", false, samples});
    guild = std::make_unique<GuildServer>(GuildServerSettings{s, guilds, samples});
  }
  std::unique_ptr<LoginServer> login;
  std::unique_ptr<GameServer> game;
  std::unique_ptr<GuildServer> guild;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size < 1) return 0;
  LoopbackServer* servers[] = {world.login.get(), world.game.get(), world.guild.get()};
  LoopbackServer& server = *servers[data[0] % 3];
  SessionCore session(server, 1);
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::size_t half = rest.size() / 2;
  session.Receive(rest.first(half));
  session.Receive(rest.subspan(half));
  return 0;
}
