// The client's guild message list: the login answer's list as received,
// pushed messages replacing their Id's entry in place or going to the front
// under the view count, removals by Id.
#include "protocol/guild/guild_message_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/guild/guild_messages.h"
#include "model/guild/guild_protocol.h"

namespace Vavovi::GuildProtocol {
namespace {

std::shared_ptr<GuildModel::GuildMessageItem> Item(Vessa::NullableString id, const char* text) {
  auto item = std::make_shared<GuildModel::GuildMessageItem>();
  item->Id = std::move(id);
  item->Message = text;
  return item;
}

// "<id>=<text>" per entry, in list order.
std::vector<std::string> Texts(const GuildMessageList& list) {
  std::vector<std::string> out;
  for (const auto& m : list.Messages()) out.push_back(m->Id.value_or("null") + "=" + m->Message.value_or(""));
  return out;
}

// Needs at least one Id, because the insert at begin() + 1 is not valid on an empty vector. The
// null lands second: "c", "b", "a" becomes c, null, b, a in the login answer and c, b, a in the
// list, so each test built on this also covers the skipped entry.
GuildMessageList ListOf(std::initializer_list<const char*> ids) {
  GuildLoginResult login;
  for (const char* id : ids) login.Messages.push_back(Item(std::string(id), "old"));
  login.Messages.insert(login.Messages.begin() + 1, nullptr);  // an absent entry is left out
  GuildMessageList list;
  list.Reset(login);
  return list;
}

TEST(GuildMessageList, TheLoginAnswerReplacesTheListInTheOrderReceived) {
  auto list = ListOf({"c", "b", "a"});
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"c=old", "b=old", "a=old"}));
  // A second Reset drops what the first one took; nothing is merged.
  list.Reset(GuildLoginResult());
  EXPECT_TRUE(list.Messages().empty());
}

TEST(GuildMessageList, AddedPushes) {
  struct Case {
    const char* Name;
    std::shared_ptr<GuildModel::GuildMessageItem> Pushed;
    std::int32_t ViewCount;
    bool Changed;
    std::vector<std::string> Expected;
  };
  // Each row starts from c, b, a. With a view count of 2, the new d makes four entries, and
  // cutting from the end drops a and b. Replacing a with a count of 1 keeps all three, since only
  // an insertion cuts.
  const Case cases[] = {
      {"a listed Id is replaced in place", Item(std::string("b"), "new"), 3, true, {"c=old", "b=new", "a=old"}},
      {"a new Id goes to the front", Item(std::string("d"), "new"), 4, true, {"d=new", "c=old", "b=old", "a=old"}},
      {"the oldest fall off past the view count", Item(std::string("d"), "new"), 2, true, {"d=new", "c=old"}},
      {"no configured count cuts nothing", Item(std::string("d"), "new"), 0, true,
       {"d=new", "c=old", "b=old", "a=old"}},
      {"a replacement is never cut", Item(std::string("a"), "new"), 1, true, {"c=old", "b=old", "a=new"}},
      {"no message", nullptr, 3, false, {"c=old", "b=old", "a=old"}},
      {"no Id", Item(std::nullopt, "new"), 3, false, {"c=old", "b=old", "a=old"}},
      {"an empty Id", Item(std::string(), "new"), 3, false, {"c=old", "b=old", "a=old"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Apply changes the list, so each case builds its own.
    auto list = ListOf({"c", "b", "a"});
    GuildMessageAddedNotify push;
    push.Message = c.Pushed;
    EXPECT_EQ(list.Apply(push, c.ViewCount), c.Changed);
    EXPECT_EQ(Texts(list), c.Expected);
    if (c.Changed) {
      // shared_ptr equality compares addresses: the list must hold the pushed object itself, not a
      // copy with equal text.
      EXPECT_NE(std::find(list.Messages().begin(), list.Messages().end(), c.Pushed), list.Messages().end());
    }
  }
}

TEST(GuildMessageList, RemovedPushesTakeEveryEntryWithTheirId) {
  GuildLoginResult login;
  // Reset keeps both entries with Id "a", so a single removal has two to take and must not stop at
  // the first.
  for (const char* id : {"a", "b", "a"}) login.Messages.push_back(Item(std::string(id), "old"));
  GuildMessageList list;
  list.Reset(login);
  GuildMessageRemovedNotify push;
  push.Id = "x";
  EXPECT_FALSE(list.Apply(push));
  push.Id = "a";
  EXPECT_TRUE(list.Apply(push));
  EXPECT_EQ(Texts(list), std::vector<std::string>{"b=old"});
  list.Clear();
  EXPECT_TRUE(list.Messages().empty());
}

}  // namespace
}  // namespace Vavovi::GuildProtocol
