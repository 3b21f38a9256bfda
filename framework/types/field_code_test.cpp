/*
 * Checks the splitting, joining and comparing of codes, with the edge cases of empty, null and
 * dot-ended text.
 */
#include "framework/types/field_code.h"

#include <functional>

#include <gtest/gtest.h>

namespace Vessa {
namespace {

// One row holds an input and the three readings expected of it; the joined text is separate
// because it can differ from the input, as "abc." reads back as "abc".
struct SplitCase {
  NullableString code;
  const char* main;
  const char* field;
  const char* text;
};

TEST(FieldCodeTest, SplitsAtTheLastDot) {
  const SplitCase cases[] = {
      {"a.b.c", "a.b", "c", "a.b.c"}, {"abc.", "abc", "", "abc"}, {".x", "", "x", ".x"},
      {"abc", "abc", "", "abc"},      {"", "", "", ""},           {std::nullopt, "", "", ""},
  };
  for (const auto& c : cases) {
    FieldCode f(c.code);
    EXPECT_EQ(f.MainName(), c.main) << c.code.value_or("<null>");
    EXPECT_EQ(f.FieldName(), c.field) << c.code.value_or("<null>");
    EXPECT_EQ(f.ToString(), c.text) << c.code.value_or("<null>");
  }
}

TEST(FieldCodeTest, EqualityAndHashFollowTheParts) {
  // One object comes from splitting a text without a dot, the other from two parts with a null
  // field; both must store an empty field to be equal.
  FieldCode split("a");
  FieldCode parts("a", std::nullopt);
  EXPECT_TRUE(split == parts);
  EXPECT_EQ(split.GetHashCode(), parts.GetHashCode());

  FieldCode ab("a.b");
  FieldCode abParts("a", "b");
  EXPECT_TRUE(ab == abParts);
  // Pins the hash to that of the joined text, not to a mix of the two parts.
  EXPECT_EQ(ab.GetHashCode(), std::hash<std::string>{}("a.b"));
  EXPECT_FALSE(ab == split);

  EXPECT_FALSE(ab.Equals(nullptr));
  EXPECT_TRUE(FieldCode::OpEquals(nullptr, nullptr));
  EXPECT_FALSE(FieldCode::OpEquals(nullptr, &ab));
  EXPECT_FALSE(FieldCode::OpEquals(&ab, nullptr));
  EXPECT_TRUE(FieldCode::OpEquals(&ab, &abParts));
}

TEST(FieldCodeTest, CombineAndHasField) {
  EXPECT_EQ(FieldCode::Combine(std::nullopt, "f"), ".f");
  EXPECT_EQ(FieldCode::Combine("m", std::nullopt), "m");
  EXPECT_EQ(FieldCode::Combine("m", ""), "m");
  EXPECT_FALSE(FieldCode::HasField(""));
  EXPECT_FALSE(FieldCode::HasField(std::nullopt));
  EXPECT_FALSE(FieldCode::HasField("abc"));
  // A dot alone is enough here, although splitting "abc." gives an empty field name.
  EXPECT_TRUE(FieldCode::HasField("abc."));
}

}  // namespace
}  // namespace Vessa
