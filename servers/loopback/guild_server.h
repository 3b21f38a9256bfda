#pragma once
// The loopback guild server: the guild login with the game server's guild
// digest, the guild's messages, posts and removals pushed to every logged-in
// member session, the card-supply signal on request, and the heartbeat,
// over BSON+LZ4+AES.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/loopback/digest_book.h"
#include "servers/loopback/loopback_server.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi::Servers {

struct GuildServerSettings {
  ServerSettings Server;
  // Redeemed from: the game server's guild digests.
  std::shared_ptr<DigestBook> GuildDigests;
  ServerSamples Samples;
};

class GuildServer final : public LoopbackServer {
public:
  explicit GuildServer(GuildServerSettings settings);
  ~GuildServer() override;

  // Pushes GuildReceiveCardSupplyNotify to the player's logged-in sessions.
  void PushCardSupply(std::int64_t playerId);
  // The guild's messages, newest first as the client shows them.
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> MessagesOf(const std::string& guildId) const;
  std::size_t LoggedInSessions() const;

protected:
  std::vector<Outgoing> Serve(std::uint64_t session, std::string_view type, const Vessa::Boxed& body,
                              std::int32_t channel) override;
  void OnSessionEnded(std::uint64_t session) override;

private:
  struct Member {
    std::int64_t PlayerId = 0;
    std::string GuildId;
  };
  std::vector<Outgoing> Post(const Member& who, std::shared_ptr<GuildModel::GuildMessageItem> message,
                             std::int32_t channel);

  GuildServerSettings settings_;
  mutable std::mutex stateLock_;
  std::map<std::string, std::vector<std::shared_ptr<GuildModel::GuildMessageItem>>> guilds_;
  std::map<std::uint64_t, Member> sessions_;
  std::uint64_t nextMessage_ = 0;
};

}  // namespace Vavovi::Servers
