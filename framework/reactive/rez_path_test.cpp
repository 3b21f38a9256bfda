#include "framework/reactive/rez_path.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "framework/foundation/errors.h"

namespace Vessa::Rez {
namespace {

// "k:name" for a key segment, "i:n" for an index segment.
std::string Describe(const RezPath& p) {
  std::string s;
  for (const auto& item : p.Items()) {
    if (!s.empty()) s += ' ';
    s += item.Key ? "k:" + *item.Key : "i:" + std::to_string(item.Index);
  }
  return s;
}

TEST(RezPathTest, ParsesSegments) {
  struct Case {
    const char* text;
    const char* segments;
  } cases[] = {
      {"Bootstrap.Actions.StartBoot", "k:Bootstrap k:Actions k:StartBoot"},
      {"Items.[0].Name", "k:Items i:0 k:Name"},
      {"[03]", "i:3"},
      {"[+3]", "i:3"},
      {"[ 3 ]", "i:3"},
      {"[-0]", "i:0"},
      {"[2147483647]", "i:2147483647"},
      {"[-1]", "k:[-1]"},
      {"[]", "k:[]"},
      {"[abc]", "k:[abc]"},
      {"[2147483648]", "k:[2147483648]"},
      {"[1", "k:[1"},
      {"[3 4]", "k:[3 4]"},
      {"a..b", "k:a k: k:b"},
      {"a.", "k:a k:"},
      {" a .b", "k: a  k:b"},
  };
  for (const auto& c : cases) {
    const RezPath p(c.text);
    EXPECT_EQ(Describe(p), c.segments) << c.text;
    EXPECT_EQ(p.ToString(), c.text) << "the text is kept unchanged";
  }
}

TEST(RezPathTest, EmptyAndNullTextsGiveTheEmptyPath) {
  EXPECT_EQ(RezPath(""), RezPath::Empty());
  EXPECT_EQ(RezPath(static_cast<const char*>(nullptr)), RezPath::Empty());
  EXPECT_EQ(RezPath(NullableString()), RezPath::Empty());
  EXPECT_EQ(RezPath().Count(), 0u);
  EXPECT_EQ(RezPath::Empty().ToString(), "");
}

TEST(RezPathTest, EqualityIsByTextNotBySegments) {
  EXPECT_NE(RezPath("[03]"), RezPath("[3]"));
  EXPECT_EQ(RezPath("[03]").Item(0), RezPath("[3]").Item(0));
  EXPECT_EQ(RezPath("a.b"), RezPath("a.b"));
  EXPECT_EQ(RezPath("a.b").Hash(), RezPath("a.b").Hash());
  EXPECT_NE(RezPath("a.b"), RezPath("A.b")) << "ordinal, case-sensitive";

  std::unordered_map<RezPath, int, RezPathHash> map;
  map[RezPath("x.[1]")] = 7;
  EXPECT_EQ(map.count(RezPath("x.[1]")), 1u);
  EXPECT_EQ(map.count(RezPath("x.[01]")), 0u);
}

TEST(RezPathTest, AppendJoinsTextsAndSegments) {
  struct Case {
    RezPath built;
    const char* text;
    const char* segments;
  } cases[] = {
      {RezPath::Empty() + "a", "a", "k:a"},
      {RezPath("a") + 3, "a.[3]", "k:a i:3"},
      {RezPath("a") + "b.c", "a.b.c", "k:a k:b k:c"},
      {RezPath("a") + "b.[2]", "a.b.[2]", "k:a k:b i:2"},
      {RezPath("a").Append(RezPath::Empty()), "a.", "k:a"},
      {RezPath("a") + "", "a.", "k:a"},
      {RezPath("a").Append(-1), "a.[-1]", "k:a i:-1"},
      {RezPath("a").Append(PathItem::Empty()), "a.", "k:a k:"},
      {RezPath::Empty().Append(PathItem(std::nullopt, 5)), "[5]", "i:5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.built.ToString(), c.text);
    EXPECT_EQ(Describe(c.built), c.segments) << c.text;
  }
  // Same text, different segments: still equal as paths.
  EXPECT_EQ(RezPath("a").Append(-1), RezPath("a.[-1]"));
  EXPECT_NE(RezPath("a") + "", RezPath("a"));
  EXPECT_EQ(RezPath("a") + "b.c", RezPath("a.b.c"));
}

TEST(RezPathTest, OperandsStayUnchanged) {
  const RezPath a("a");
  const RezPath b = a + "b";
  EXPECT_EQ(a.ToString(), "a");
  EXPECT_EQ(a.Count(), 1u);
  EXPECT_EQ(b.Count(), 2u);
}

TEST(RezPathTest, ItemOutsideTheSegmentsIsAnOutOfRangeError) {
  const RezPath p("a.b");
  EXPECT_EQ(*p.Item(1).Key, "b");
  EXPECT_THROW((void)p.Item(2), ArgumentOutOfRangeException);
  EXPECT_THROW((void)RezPath::Empty().Item(0), ArgumentOutOfRangeException);
}

TEST(PathItemTest, TextsAndConstants) {
  EXPECT_EQ(PathItem(std::string("Name"), -1).ToString(), "Name");
  EXPECT_EQ(PathItem(std::nullopt, 3).ToString(), "[3]");
  EXPECT_EQ(PathItem(std::nullopt, -1).ToString(), "[-1]");
  EXPECT_EQ(PathItem::Empty().ToString(), "");
  EXPECT_TRUE(PathItem::Empty().Key.has_value());
  EXPECT_EQ(*PathItem::WildCard().Key, "*");
  EXPECT_NE(PathItem(std::string(""), -1), PathItem(std::nullopt, -1)) << "null key equals only a null key";
}

}  // namespace
}  // namespace Vessa::Rez
