#pragma once
// The loopback guild server: the guild login with the game server's guild
// digest, the guild's messages, posts and removals pushed to every logged-in
// member session, the card-supply signal on request, and the heartbeat,
// over BSON+LZ4+AES. A card request is posted with its own record; posting
// one already on the board pushes that message again under its own Id, so
// boards replace it in place (a supply's new count).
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

// The most card requests a server keeps: a client asking again and again
// must not grow the process without end. Past it the oldest request goes.
inline constexpr std::size_t kMaxCardRequests = 4096;

// Takes the oldest request (earliest Time, then smallest id) out of
// `requests` while it holds more than kMaxCardRequests.
template <class Map>
void DropOldestCardRequests(Map& requests) {
  while (requests.size() > kMaxCardRequests) {
    auto oldest = requests.begin();
    for (auto it = requests.begin(); it != requests.end(); ++it)
      if (it->second && (!oldest->second || it->second->Time < oldest->second->Time)) oldest = it;
    requests.erase(oldest);
  }
}

// The card requests the game server made, by request id, so the guild
// server can post a request's own record. Any thread.
class GuildCardRequestBook {
public:
  // Keeps a copy; a record of the same Id replaces the older. At most
  // kMaxCardRequests are kept.
  void Record(const GuildModel::GuildCardRequestData& request);
  // A copy of the record, or null.
  std::shared_ptr<GuildModel::GuildCardRequestData> Find(const std::string& id) const;
  std::size_t Count() const;

private:
  mutable std::mutex lock_;
  std::map<std::string, std::shared_ptr<GuildModel::GuildCardRequestData>> requests_;
};

// The battle reports of each player the game server holds, by player id,
// so the guild server posts a shared replay with the report it came from.
// Any thread.
class BattleReportBook {
public:
  // Keeps copies of the player's reports in place of the ones kept before.
  void Record(std::int64_t playerId, const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& reports);
  // A copy of the player's report of that storage id, or null.
  std::shared_ptr<Model::BattleNotifyItem> Find(std::int64_t playerId, const std::string& storageId) const;

private:
  mutable std::mutex lock_;
  std::map<std::int64_t, std::vector<std::shared_ptr<Model::BattleNotifyItem>>> reports_;
};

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

  // The game server's card requests, read by AddGuildCardRequestMessage;
  // without a book only the requests already on a board (the samples') can
  // be posted again. Any thread.
  void SetCardRequests(std::shared_ptr<GuildCardRequestBook> book);
  // The game server's battle reports, read by AddGuildReplayMessage;
  // without a book no replay can be shared. Any thread.
  void SetBattleReports(std::shared_ptr<BattleReportBook> book);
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
  std::vector<Outgoing> PostCardRequest(const Member& who, const std::string& requestId, std::int32_t channel);
  // The answer and one push of `message` to every member session of the guild.
  std::vector<Outgoing> Broadcast(const std::string& guildId, const std::shared_ptr<GuildModel::GuildMessageItem>& message,
                                  std::int32_t channel);

  GuildServerSettings settings_;
  mutable std::mutex stateLock_;
  std::shared_ptr<GuildCardRequestBook> cardRequests_;
  std::shared_ptr<BattleReportBook> battleReports_;
  std::map<std::string, std::vector<std::shared_ptr<GuildModel::GuildMessageItem>>> guilds_;
  std::map<std::uint64_t, Member> sessions_;
  std::uint64_t nextMessage_ = 0;
};

}  // namespace Vavovi::Servers
