/*
 * Answers guild requests and turns posts and removals into pushes for the logged-in sessions of
 * the same guild. Serve is the way in: a login redeems a digest and binds the session to a player
 * and a guild, and the posting and removing branches need that binding. Serve holds stateLock_
 * throughout, so Post, PostCardRequest and Broadcast take no lock themselves and must be called
 * with it held. They return the answer and the pushes as one list. The two books have their own
 * locks and hand out clones.
 */
#include "servers/loopback/guild_server.h"

#include <algorithm>
#include <stdexcept>

#include "framework/types/error_result.h"
#include "model/battle/notify_records.h"
#include "model/guild/guild_enums.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_protocol.h"

namespace Vavovi::Servers {

using namespace Vavovi::GuildProtocol;
using GuildModel::GuildMessageItem;
using Vessa::Boxed;

// The base is initialised before settings_, so settings.Server is read before the move empties
// settings.
GuildServer::GuildServer(GuildServerSettings settings)
    : LoopbackServer("GuildServer", settings.Server), settings_(std::move(settings)) {
  // The login branch dereferences GuildDigests without a check, so null is refused here.
  if (!settings_.GuildDigests) throw std::invalid_argument("digests");
  // Sample messages need a guild id to be filed under; without one the boards start empty. They
  // keep the order given, and later posts go in front of them.
  if (settings_.Samples.Guild && settings_.Samples.Guild->Id) {
    auto& list = guilds_[*settings_.Samples.Guild->Id];
    for (const auto& m : settings_.Samples.GuildMessages) list.push_back(CloneRecord(m));
  }
}

// Stops here, while the lock, maps and books that Serve uses still exist; they are gone by the
// time the base destructor runs.
GuildServer::~GuildServer() { Stop(); }

void GuildServer::SetCardRequests(std::shared_ptr<GuildCardRequestBook> book) {
  std::lock_guard guard(stateLock_);
  cardRequests_ = std::move(book);
}

void GuildServer::SetBattleReports(std::shared_ptr<BattleReportBook> book) {
  std::lock_guard guard(stateLock_);
  battleReports_ = std::move(book);
}

// The targets are gathered under the lock and pushed to after it is released: stateLock_ is not
// recursive, so a push must not run while it is held. A player with two sessions gets two pushes,
// one with none gets nothing.
void GuildServer::PushCardSupply(std::int64_t playerId) {
  std::vector<std::uint64_t> targets;
  {
    std::lock_guard guard(stateLock_);
    for (const auto& [session, m] : sessions_)
      if (m.PlayerId == playerId) targets.push_back(session);
  }
  for (const auto session : targets) PushFromOwner(session, Boxed(std::make_shared<GuildReceiveCardSupplyNotify>()));
}

// Copies the list under the lock, so a caller can walk it while the board changes; the elements
// are the board's own records, not clones. An unknown guild gives an empty list.
std::vector<std::shared_ptr<GuildMessageItem>> GuildServer::MessagesOf(const std::string& guildId) const {
  std::lock_guard guard(stateLock_);
  const auto it = guilds_.find(guildId);
  return it == guilds_.end() ? std::vector<std::shared_ptr<GuildMessageItem>>{} : it->second;
}

std::size_t GuildServer::LoggedInSessions() const {
  std::lock_guard guard(stateLock_);
  return sessions_.size();
}

// Takes the session out of later broadcasts. A session that never logged in has no entry, and the
// erase does nothing.
void GuildServer::OnSessionEnded(std::uint64_t session) {
  std::lock_guard guard(stateLock_);
  sessions_.erase(session);
}

// Replacing an id leaves the size alone. With 4096 held, a new id makes 4097 and one is dropped,
// which is the new one if its Time is the earliest.
void GuildCardRequestBook::Record(const GuildModel::GuildCardRequestData& request) {
  std::lock_guard guard(lock_);
  requests_[request.Id.value_or("")] = CloneRecord(std::make_shared<GuildModel::GuildCardRequestData>(request));
  DropOldestCardRequests(requests_);
}

std::size_t GuildCardRequestBook::Count() const {
  std::lock_guard guard(lock_);
  return requests_.size();
}

std::shared_ptr<GuildModel::GuildCardRequestData> GuildCardRequestBook::Find(const std::string& id) const {
  std::lock_guard guard(lock_);
  const auto it = requests_.find(id);
  return it == requests_.end() ? nullptr : CloneRecord(it->second);
}

// Cloning happens before the lock is taken, to hold it briefly. Null entries are left out, which
// lets Find dereference each report unchecked. An empty list clears what the player had.
void BattleReportBook::Record(std::int64_t playerId,
                              const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& reports) {
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> copies;
  for (const auto& each : reports)
    if (each) copies.push_back(CloneRecord(each));
  std::lock_guard guard(lock_);
  reports_[playerId] = std::move(copies);
}

std::shared_ptr<Model::BattleNotifyItem> BattleReportBook::Find(std::int64_t playerId,
                                                                const std::string& storageId) const {
  std::lock_guard guard(lock_);
  const auto it = reports_.find(playerId);
  // A report without a storage id compares as empty below, so an empty id is turned away before it
  // could match one.
  if (it == reports_.end() || storageId.empty()) return nullptr;
  for (const auto& each : it->second)
    if (each->StorageId.value_or("") == storageId) return CloneRecord(each);
  return nullptr;
}

// Puts the answer first, then one push per session of the guild, the poster's own included: three
// sessions give four entries. The pushes share one clone, so later changes to the board's record
// do not reach them.
std::vector<Outgoing> GuildServer::Broadcast(const std::string& guildId, const std::shared_ptr<GuildMessageItem>& message,
                                             std::int32_t channel) {
  std::vector<Outgoing> out{Outgoing::Answer(Boxed(Vessa::EmptyResult::Empty()), channel)};
  auto pushed = std::make_shared<GuildMessageAddedNotify>();
  pushed->Message = CloneRecord(message);
  for (const auto& [session, m] : sessions_)
    if (m.GuildId == guildId) out.push_back(Outgoing::Push(Boxed(pushed), session));
  return out;
}

// Overwrites Id, Time and sender, so callers fill in only the content. The counter is shared by
// all guilds, and the first post is "msg-1". Inserting at the front keeps the board newest first.
std::vector<Outgoing> GuildServer::Post(const Member& who, std::shared_ptr<GuildMessageItem> message,
                                        std::int32_t channel) {
  message->Id = "msg-" + std::to_string(++nextMessage_);
  message->Time = Now();
  message->SenderPlayerId = who.PlayerId;
  auto& list = guilds_[who.GuildId];
  list.insert(list.begin(), message);
  return Broadcast(who.GuildId, message, channel);
}

std::vector<Outgoing> GuildServer::PostCardRequest(const Member& who, const std::string& requestId,
                                                   std::int32_t channel) {
  if (requestId.empty()) return {Outgoing::Answer(Error("RequestIsInvalid"), channel)};
  const auto known = cardRequests_ ? cardRequests_->Find(requestId) : nullptr;
  auto& list = guilds_[who.GuildId];
  // Looks for the request by its own id, not the message's, to tell a repeat from a first post.
  const auto shown = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<GuildMessageItem>& m) {
    return m && m->CardRequest && m->CardRequest->Id.value_or("") == requestId;
  });
  if (shown != list.end()) {
    // Posted again (after a supply): the same message, its record brought
    // up to date, keeps its Id and its place.
    if (known) (*shown)->CardRequest = known;
    return Broadcast(who.GuildId, *shown, channel);
  }
  // A request nobody made would be drawn as an empty row.
  if (!known) return {Outgoing::Answer(Error("DataNotFound"), channel)};
  // Only a first post reaches this check, and it must come from the player who made the request.
  // An update of a request already on the board has returned above.
  if (known->PlayerId != who.PlayerId) return {Outgoing::Answer(Error("NotAllowed"), channel)};
  auto m = std::make_shared<GuildMessageItem>();
  m->MessageType = GuildModel::GuildMessageType::CardRequest;
  m->CardRequest = known;
  return Post(who, m, channel);
}

// Login and heartbeat are handled before the session lookup, as they need no login. The branch is
// chosen by the type held in the body, not by the type name passed in.
std::vector<Outgoing> GuildServer::Serve(std::uint64_t session, std::string_view, const Boxed& body,
                                         std::int32_t channel) {
  std::lock_guard guard(stateLock_);
  auto refuse = [channel](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), channel)}; };
  if (const auto r = body.TryGetRef<GuildLogin>()) {
    const std::string guildId = r->GuildId.value_or("");
    // An empty guild id is refused before Redeem is called, so it never reaches the digest book.
    if (guildId.empty() || settings_.GuildDigests->Redeem(r->PlayerId, guildId, r->MD5.value_or(""), r->Time, Now()) !=
                               DigestBook::Check::Accepted)
      return refuse("LoginMD5NotMatch");
    // A repeated login on the same session replaces its player and guild, so a session belongs to
    // one guild at a time.
    sessions_[session] = {r->PlayerId, guildId};
    auto answer = std::make_shared<GuildLoginResult>();
    for (const auto& m : guilds_[guildId]) answer->Messages.push_back(CloneRecord(m));
    return {Outgoing::Answer(Boxed(answer), channel)};
  }
  if (const auto r = body.TryGetRef<GuildHeartBeat>()) {
    auto answer = std::make_shared<GuildHeartBeatResult>();
    answer->ServerTime = Now();
    return {Outgoing::Answer(Boxed(answer), channel)};
  }
  // Types not served are told apart before the login check, so they get ServerNotImplemented even
  // from a session that is not logged in.
  const bool known = body.TryGetRef<AddGuildChatMessage>() || body.TryGetRef<AddGuildReplayMessage>() ||
                     body.TryGetRef<AddGuildCardRequestMessage>() || body.TryGetRef<RemoveGuildMessage>();
  if (!known) return refuse("ServerNotImplemented");
  const auto who = sessions_.find(session);
  if (who == sessions_.end()) return refuse("NotLoggedIn");
  const Member member = who->second;

  if (const auto r = body.TryGetRef<AddGuildChatMessage>()) {
    if (r->Message.value_or("").empty()) return refuse("MessageLengthInvalid");
    auto m = std::make_shared<GuildMessageItem>();
    m->MessageType = GuildModel::GuildMessageType::Chat;
    m->Message = r->Message;
    return Post(member, m, channel);
  }
  if (const auto r = body.TryGetRef<AddGuildReplayMessage>()) {
    // The board draws the row from the report itself (names, levels, pets,
    // stars) and plays the replay kept under its storage id: only one of
    // the poster's own reports is shared.
    const std::string id = r->ReplayStorageId.value_or("");
    if (id.empty()) return refuse("RequestIsInvalid");
    // The player id comes from the login, not from the request, which is what limits the search to
    // the poster's own reports.
    auto report = battleReports_ ? battleReports_->Find(member.PlayerId, id) : nullptr;
    if (!report) return refuse("DataNotFound");
    auto m = std::make_shared<GuildMessageItem>();
    m->MessageType = GuildModel::GuildMessageType::Replay;
    m->Replay = std::move(report);
    return Post(member, m, channel);
  }
  if (const auto r = body.TryGetRef<AddGuildCardRequestMessage>())
    return PostCardRequest(member, r->CardRequestId.value_or(""), channel);
  // RemoveGuildMessage is the one type left of those in `known`, so r is not tested for null. A
  // type added there needs its own branch above this line.
  const auto r = body.TryGetRef<RemoveGuildMessage>();
  const std::string id = r->Id.value_or("");
  auto& list = guilds_[member.GuildId];
  // The size before the erase tells whether a message was found; if it is unchanged, nothing is
  // pushed.
  const auto before = list.size();
  std::erase_if(list, [&](const std::shared_ptr<GuildMessageItem>& m) { return m && m->Id.value_or("") == id; });
  if (id.empty() || list.size() == before) return refuse("DataNotFound");
  std::vector<Outgoing> out{Outgoing::Answer(Boxed(Vessa::EmptyResult::Empty()), channel)};
  auto removed = std::make_shared<GuildMessageRemovedNotify>();
  removed->Id = id;
  for (const auto& [s, m] : sessions_)
    if (m.GuildId == member.GuildId) out.push_back(Outgoing::Push(Boxed(removed), s));
  return out;
}

}  // namespace Vavovi::Servers
