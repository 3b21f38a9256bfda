#pragma once
// The guild's message list as the client keeps it, newest first: taken whole
// from the login answer, then changed only by the guild server's pushes. A
// post's EmptyResult adds nothing; the posted message comes back as a push
// like everyone else's.
//
// Threads: main thread (the guild connection's dispatch).
#include <cstdint>
#include <memory>
#include <vector>

#include "model/guild/fwd.h"

namespace Vavovi::GuildProtocol {

class GuildMessageList {
public:
  using Item = std::shared_ptr<GuildModel::GuildMessageItem>;

  const std::vector<Item>& Messages() const { return messages_; }

  // Takes the login answer's messages in the order received. An absent
  // entry is left out: there is nothing to show or to replace by Id.
  void Reset(const GuildLoginResult& result);

  // A pushed message whose Id is listed replaces that entry in place;
  // otherwise it goes to the front and the list is cut to `viewCount`
  // (GuildMessageConfig::MaxMessageViewCount) from the end. A count below 1
  // (no configuration loaded) cuts nothing, so a missing configuration does
  // not empty the list. A push without message, or whose message has no or
  // an empty Id, is ignored. Answers whether the list changed.
  bool Apply(const GuildMessageAddedNotify& push, std::int32_t viewCount);

  // Every entry with the pushed Id leaves the list; answers whether one did.
  bool Apply(const GuildMessageRemovedNotify& push);

  // Leaving the guild empties the list.
  void Clear() { messages_.clear(); }

private:
  std::vector<Item> messages_;
};

}  // namespace Vavovi::GuildProtocol
