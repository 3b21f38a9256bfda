// The digest book draws its random bytes ahead: across refills no digest
// may repeat, and each stays bound to its player, scope and time.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "servers/loopback/digest_book.h"

namespace Vavovi::Servers {
namespace {

TEST(DigestBookTest, DigestsNeverRepeatAcrossRefillsAndEachIsRedeemedOnce) {
  DigestBook book(Vessa::TimeSpan::FromMinutes(1), true);
  const Vessa::DateTime at(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  std::set<std::string> seen;
  // Several times what one draw holds.
  for (std::int64_t player = 1; player <= 300; ++player) {
    const std::string digest = book.Issue(player, "", at);
    ASSERT_EQ(digest.size(), 32u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << digest;
    EXPECT_TRUE(seen.insert(digest).second) << "repeated at player " << player;
    EXPECT_EQ(book.Redeem(player + 1, "", digest, at, at), DigestBook::Check::Unknown) << "another player";
    EXPECT_EQ(book.Redeem(player, "", digest, at, at), DigestBook::Check::Accepted);
    EXPECT_EQ(book.Redeem(player, "", digest, at, at), DigestBook::Check::Unknown) << "single use";
  }
}

}  // namespace
}  // namespace Vavovi::Servers
