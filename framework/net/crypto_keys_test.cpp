/*
 * Checks how key texts are composed, how they turn into bytes, and what generated keys look like.
 * The first two tests run tables of literal cases through the constructors; the last samples the
 * random generator often enough to judge its character set.
 */
#include "framework/net/crypto_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Vessa::Networking {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The user part comes first in the text although the system part is the first argument. An
// accented letter takes two bytes in the string but counts as one unit, so the three-unit case
// still gets 13 '#'.
TEST(AesKeyTest, UserPartIsPaddedToSixteenBeforeTheSystemPart) {
  const std::string system = "SYSTEMKEY0123456";
  const struct {
    std::string user;
    std::string expected;
  } cases[] = {
      {"abc", "abc#############" + system},
      {"", std::string(16, '#') + system},
      {"0123456789abcdef", "0123456789abcdef" + system},
      {"0123456789abcdefghij", "0123456789abcdefghij" + system},
      // Counted in UTF-16 units, as the key bytes are.
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9#############" + system},
  };
  for (const auto& c : cases) {
    const AesKey key(system, c.user, "iv0123456789abcd");
    EXPECT_EQ(key.KeyPart(), c.expected) << c.user;
    EXPECT_EQ(key.IvPart(), "iv0123456789abcd");
  }
  // 3 characters padded to 16 plus 16 of the system part make 32 bytes; the one-character IV is
  // accepted because construction checks no length.
  EXPECT_EQ(AesKey(system, "abc", "i").Key().size(), 32u);
}

TEST(AesKeyTest, KeyBytesAreAsciiWithAQuestionMarkPerUtf16Unit) {
  const struct {
    std::string text;
    Bytes expected;
  } cases[] = {
      {"Ab9#", {'A', 'b', '9', '#'}},
      {"", {}},
      {"a\xC3\xA9z", {'a', '?', 'z'}},                  // e acute: one unit
      {"\xE2\x82\xAC", {'?'}},                          // euro sign: one unit
      {"x\xF0\x9F\x98\x80y", {'x', '?', '?', 'y'}},     // outside the BMP: two units
      {std::string("a\0b", 3), {'a', 0, 'b'}},
  };
  // The same text serves as key and IV, so both conversions of both classes must agree with one
  // expected value.
  for (const auto& c : cases) {
    const AesKey aes(c.text, c.text);
    EXPECT_EQ(aes.Key(), c.expected);
    EXPECT_EQ(aes.Iv(), c.expected);
    const DesKey des(c.text, c.text);
    EXPECT_EQ(des.Key(), c.expected);
    EXPECT_EQ(des.Iv(), c.expected);
  }
}

// 200 rounds of 48 characters give 9,600 draws, about 155 for each of the 62 characters, so a
// missing one points to the generator and not to chance.
TEST(AesKeyTest, GeneratedKeysUseEveryCharacterOfTheTable) {
  std::set<char> seen;
  std::set<std::string> keys;
  for (int i = 0; i < 200; ++i) {
    const auto key = AesKey::GenerateKeys();
    ASSERT_EQ(key->KeyPart().size(), 32u);
    ASSERT_EQ(key->IvPart().size(), 16u);
    EXPECT_EQ(key->Key().size(), 32u);
    for (const char ch : key->KeyPart() + key->IvPart()) {
      EXPECT_NE(AesKey::Chars.find(ch), std::string_view::npos) << ch;
      seen.insert(ch);
    }
    keys.insert(key->KeyPart());
  }
  EXPECT_EQ(seen.size(), 62u);
  EXPECT_EQ(keys.size(), 200u);
}

}  // namespace
}  // namespace Vessa::Networking
