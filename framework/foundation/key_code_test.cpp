/*
 * Checks that splitting, joining, equality and hashing agree with one another. A table covers the
 * split of one text, including what is printed back, and the later tests build keys from parts and
 * compare them with split ones. Null parts are expected to behave as empty text throughout.
 */
#include "framework/foundation/key_code.h"

#include <concepts>
#include <optional>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

// One input with its expected parts and the text it prints back, which differs from the input when
// the element is empty.
struct SplitCase {
  NullableString Full;
  std::string Main, Element, Printed;
};

TEST(KeyCodeTest, SplitsAtTheFirstSeparator) {
  const SplitCase cases[] = {
      {"a|b|c", "a", "b|c", "a|b|c"},
      {"abc", "abc", "", "abc"},
      {"abc|", "abc", "", "abc"},
      {"|x", "", "x", "|x"},
      {"|", "", "", ""},
      {"", "", "", ""},
      {std::nullopt, "", "", ""},
  };
  for (const SplitCase& c : cases) {
    const KeyCode k(c.Full);
    const std::string label = c.Full.value_or("<null>");
    EXPECT_EQ(k.MainKey(), c.Main) << label;
    EXPECT_EQ(k.ElementKey(), c.Element) << label;
    EXPECT_EQ(k.ToString(), c.Printed) << label;
    EXPECT_EQ(k.IsEmpty(), c.Main.empty() && c.Element.empty()) << label;
  }
}

TEST(KeyCodeTest, FromParts) {
  const KeyCode k("a", "b|c");
  EXPECT_EQ(k.MainKey(), "a");
  EXPECT_EQ(k.ElementKey(), "b|c");
  // A separator is allowed in the element key, because only the first one splits.
  EXPECT_EQ(k.ToString(), "a|b|c");
  EXPECT_TRUE(KeyCode(std::nullopt, std::nullopt).IsEmpty());
  EXPECT_EQ(KeyCode("m", std::nullopt).ToString(), "m");

  try {
    // Splitting "a|b|c" could not restore this main key, so construction must throw.
    KeyCode("a|b", "c");
    FAIL() << "a main key with a separator was accepted";
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "mainKey");
  }
}

TEST(KeyCodeTest, CombineAndHasElement) {
  EXPECT_EQ(KeyCode::Combine("a", "b"), "a|b");
  EXPECT_EQ(KeyCode::Combine("a", ""), "a");
  EXPECT_EQ(KeyCode::Combine("a", std::nullopt), "a");
  // The separator stays in front so that "b" reads back as the element key and not as the main
  // key.
  EXPECT_EQ(KeyCode::Combine(std::nullopt, "b"), "|b");
  EXPECT_EQ(KeyCode::Combine(std::nullopt, std::nullopt), "");

  EXPECT_TRUE(KeyCode::HasElement("a|b"));
  // A lone separator counts as having an element, although both parts split from it are empty.
  EXPECT_TRUE(KeyCode::HasElement("|"));
  EXPECT_FALSE(KeyCode::HasElement("ab"));
  EXPECT_FALSE(KeyCode::HasElement(""));
  EXPECT_FALSE(KeyCode::HasElement(std::nullopt));
}

TEST(KeyCodeTest, EqualityAndHash) {
  const KeyCode joined("a|b"), parts("a", "b");
  EXPECT_EQ(joined, parts);
  EXPECT_TRUE(joined.Equals(parts));
  EXPECT_EQ(joined.GetHashCode(), parts.GetHashCode());
  EXPECT_NE(KeyCode("a|b"), KeyCode("A|b"));
  EXPECT_NE(KeyCode("a|b"), KeyCode("a|B"));
  // "abc|" and "abc" print alike and are equal; "|x" and "x" are not.
  EXPECT_EQ(KeyCode("abc|"), KeyCode("abc"));
  // The first has only an element key and the second only a main key.
  EXPECT_NE(KeyCode("|x"), KeyCode("x"));

  std::unordered_set<KeyCode> set{joined};
  // Finding a key built another way needs both the equal hash and the equal comparison.
  EXPECT_EQ(set.count(parts), 1u);

  // Absent key codes: equal to each other, to nothing else.
  const std::optional<KeyCode> none1, none2, some = joined;
  EXPECT_EQ(none1, none2);
  EXPECT_NE(none1, some);

  // A key code never equals a text.
  static_assert(!std::equality_comparable_with<KeyCode, std::string>);
  // The constructors are explicit, so a text cannot silently turn into a key.
  static_assert(!std::is_convertible_v<std::string, KeyCode>);
}

}  // namespace
}  // namespace Vessa
