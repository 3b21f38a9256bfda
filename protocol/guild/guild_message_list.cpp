/*
 * Keeps the client's guild messages in step with the server: the login result fills the list, then
 * pushes insert, replace or remove entries by id. Both Apply methods return whether the list was
 * touched.
 */
#include "protocol/guild/guild_message_list.h"

#include <algorithm>

#include "model/guild/guild_messages.h"
#include "model/guild/guild_protocol.h"

namespace Vavovi::GuildProtocol {

void GuildMessageList::Reset(const GuildLoginResult& result) {
  messages_.clear();
  // Null entries are skipped because the searches below dereference every item.
  for (const auto& item : result.Messages)
    if (item) messages_.push_back(item);
}

bool GuildMessageList::Apply(const GuildMessageAddedNotify& push, std::int32_t viewCount) {
  const auto& message = push.Message;
  if (!message || !message->Id || message->Id->empty()) return false;
  const auto listed = std::find_if(messages_.begin(), messages_.end(),
                                   [&](const Item& item) { return item->Id == message->Id; });
  // A known id is replaced where it stands, so neither order nor length changes.
  if (listed != messages_.end()) {
    *listed = message;
    return true;
  }
  messages_.insert(messages_.begin(), message);
  // Zero or less means no limit. With 50, a 51st message drops the last; a longer login list is
  // cut here too.
  if (viewCount > 0 && messages_.size() > static_cast<std::size_t>(viewCount))
    messages_.resize(static_cast<std::size_t>(viewCount));
  return true;
}

bool GuildMessageList::Apply(const GuildMessageRemovedNotify& push) {
  const auto before = messages_.size();
  std::erase_if(messages_, [&](const Item& item) { return item->Id == push.Id; });
  return messages_.size() != before;
}

}  // namespace Vavovi::GuildProtocol
