#pragma once
// The check every message folder runs on its link getters (the accessors
// that look a key field up in the model's data): each answers the record
// under its key, and nothing for no key, an empty or unknown key, or a record
// of another type under the key. Test code only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vavovi::Protocol::Testing {

using LinkGetter = std::function<std::shared_ptr<Vessa::RootObject>(const Vessa::NullableString&)>;

// A getter over a fresh message of type M whose `field` holds the key.
template <class M, class K, class G>
LinkGetter Link(const M&, K M::*field, G get) {
  return [=](const Vessa::NullableString& key) -> std::shared_ptr<Vessa::RootObject> {
    // On the heap: some messages are large.
    auto m = std::make_shared<M>();
    (*m).*field = key;
    return get(*m);
  };
}

struct LinkCase {
  const char* What;
  LinkGetter Get;
  std::string Key, OtherType;
  std::shared_ptr<Vessa::RootObject> Expected;
};

inline void CheckLinkGetters(std::span<const LinkCase> cases) {
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(c.Get(c.Key), c.Expected);
    EXPECT_EQ(c.Get(std::nullopt), nullptr);
    EXPECT_EQ(c.Get(""), nullptr);
    EXPECT_EQ(c.Get("NoSuchKey"), nullptr);
    EXPECT_EQ(c.Get(c.OtherType), nullptr) << "a record of another type";
  }
}

}  // namespace Vavovi::Protocol::Testing
