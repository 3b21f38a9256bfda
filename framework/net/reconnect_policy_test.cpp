/*
 * Checks the reconnect waits against a table of failure counts, with repeated draws for the random
 * part, and checks which field names the redaction rule treats as secret.
 */
#include "framework/net/reconnect_policy.h"

#include <gtest/gtest.h>

#include "framework/net/redaction.h"

namespace Vessa::Networking {
namespace {

TEST(ReconnectPolicyTest, WaitsFiveSecondsThenDoublesAfterThreeFailuresUpToAMinute) {
  ReconnectPolicy policy;
  // Covers both edges of the doubling: 3 failures still wait 5 s, 4 wait 10 s, and 7 would reach
  // 80 s but are held at 60 s.
  const struct {
    std::int32_t Failures;
    std::int64_t Seconds;
  } cases[] = {{0, 5}, {1, 5}, {3, 5}, {4, 10}, {5, 20}, {6, 40}, {7, 60}, {20, 60}, {1000000, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Failures);
    const TimeSpan base = TimeSpan::FromSeconds(c.Seconds);
    EXPECT_EQ(policy.BaseDelay(c.Failures), base);
    // Jitter adds up to a fifth, never takes away.
    for (int i = 0; i < 50; ++i) {
      const TimeSpan delay = policy.Delay(c.Failures);
      EXPECT_GE(delay, base);
      // Uses the same whole-tick division as the policy, so the largest possible draw still
      // passes.
      EXPECT_LE(delay, TimeSpan(base.Ticks + base.Ticks / 5));
    }
  }
}

TEST(RedactionTest, SecretNamesAreFoundByTheirParts) {
  // SecretKey matches through its "secret" part, not through "key", which is why Key and LevelKey
  // stay readable.
  const struct {
    const char* Name;
    bool Secret;
  } cases[] = {{"Password", true},  {"OpToken", true},    {"MD5", true},      {"GuildMD5", true},
               {"TokenString", true}, {"Receipt", true},   {"SecretKey", true}, {"Key", false},
               {"LevelKey", false},  {"UserId", false},    {"MachineId", false}, {"Account", false}};
  for (const auto& c : cases) EXPECT_EQ(Redaction::IsSecretName(c.Name), c.Secret) << c.Name;
  // Texts and numbers pass as they are: the rule is about fields.
  EXPECT_EQ(Redaction::Redact(Boxed(std::string("Password"))).Get<std::string>(), "Password");
}

}  // namespace
}  // namespace Vessa::Networking
