#include "game/rules/value_formatter.h"

#include <gtest/gtest.h>

#include <string>

namespace Vavovi::Formatters {
namespace {

// Parses `<v>text</v>` and hands back the element.
struct Element {
  explicit Element(const std::string& markup) { doc.load_string(markup.c_str(), pugi::parse_default | pugi::parse_comments); }
  pugi::xml_node Node() const { return doc.document_element(); }
  pugi::xml_document doc;
};

TEST(ValueFormatterTest, Int32ReadsDecimalTextOnly) {
  struct Case {
    const char* markup;
    std::int32_t expected;
  } cases[] = {
      {"<v> 12 </v>", 12},           {"<v>-7</v>", -7},         {"<v>+3</v>", 3},
      {"<v>12.5</v>", 99},           {"<v>12.0</v>", 99},       {"<v>0x10</v>", 99},
      {"<v>2147483647</v>", 2147483647}, {"<v>2147483648</v>", 99}, {"<v>-2147483648</v>", -2147483647 - 1},
      {"<v></v>", 99},               {"<v>1 2</v>", 99},        {"<v>--1</v>", 99},
  };
  for (const Case& c : cases) {
    Element e(c.markup);
    EXPECT_EQ(ValueFormatter::XmlReadInt32(e.Node(), 99, "p"), c.expected) << c.markup;
  }
  EXPECT_EQ(ValueFormatter::XmlReadInt32(pugi::xml_node(), 99, "p"), 99);
}

TEST(ValueFormatterTest, BooleanReadsTrueOrFalseInAnyCase) {
  struct Case {
    const char* markup;
    bool def;
    bool expected;
  } cases[] = {
      {"<v>true</v>", false, true}, {"<v> TRUE </v>", false, true}, {"<v>False</v>", true, false},
      {"<v>1</v>", false, false},   {"<v>yes</v>", true, true},     {"<v>0</v>", true, true},
  };
  for (const Case& c : cases) {
    Element e(c.markup);
    EXPECT_EQ(ValueFormatter::XmlReadBoolean(e.Node(), c.def, "p"), c.expected) << c.markup;
  }
}

TEST(ValueFormatterTest, SingleReadsTheInvariantForm) {
  struct Case {
    const char* markup;
    float expected;
  } cases[] = {
      {"<v>0.25</v>", 0.25f}, {"<v> -1.5e2 </v>", -150.0f}, {"<v>1,000.5</v>", 1000.5f},
      {"<v>0,25x</v>", 7.0f}, {"<v>inf</v>", 7.0f},         {"<v>nan</v>", 7.0f},
      {"<v>.</v>", 7.0f},     {"<v>+2</v>", 2.0f},
  };
  for (const Case& c : cases) {
    Element e(c.markup);
    EXPECT_EQ(ValueFormatter::XmlReadSingle(e.Node(), 7.0f, "p"), c.expected) << c.markup;
  }
}

TEST(ValueFormatterTest, StringKeepsBlanksAndEmptyGivesDefault) {
  Element blank("<v> a b </v>");
  EXPECT_EQ(ValueFormatter::XmlReadString(blank.Node(), "d", "p"), " a b ");
  Element empty("<v></v>");
  EXPECT_EQ(ValueFormatter::XmlReadString(empty.Node(), "d", "p"), "d");
  Element entity("<v>a&amp;b</v>");
  EXPECT_EQ(ValueFormatter::XmlReadString(entity.Node(), "d", "p"), "a&b");
  EXPECT_EQ(InnerMarkup(entity.Node()), "a&amp;b");
}

TEST(ValueFormatterTest, ArraysCountEveryChildNode) {
  Element e("<v><s>x</s><!-- gap --><s>y</s></v>");
  EXPECT_EQ(ValueFormatter::XmlReadStringArray(e.Node(), "p"), (std::vector<std::string>{"x", "", "y"}));
  Element ints("<v><i>1</i><!-- gap --><i>bad</i><i>3</i></v>");
  EXPECT_EQ(ValueFormatter::XmlReadInt32Array(ints.Node(), "p"), (std::vector<std::int32_t>{1, 0, 0, 3}));
  EXPECT_TRUE(ValueFormatter::XmlReadStringArray(pugi::xml_node(), "p").empty());
}

TEST(ValueFormatterTest, BadTextIsReportedWithItsPath) {
  RuleDiagnostics diag;
  Element e("<v>abc</v>");
  EXPECT_EQ(ValueFormatter::XmlReadInt32(e.Node(), 0, "LevelInfo.L1.SceneId", &diag), 0);
  ASSERT_EQ(diag.Problems.size(), 1u);
  EXPECT_EQ(diag.Problems[0], "'LevelInfo.L1.SceneId': \"abc\" is not an Int32");
}

TEST(ValueFormatterTest, WritersRoundTripThroughTheReaders) {
  pugi::xml_document doc;
  pugi::xml_node v = doc.append_child("v");
  ValueFormatter::XmlWriteSingle(v, 0.3f);
  EXPECT_EQ(ValueFormatter::XmlReadSingle(v, 0.0f, "p"), 0.3f);
  ValueFormatter::XmlWriteBoolean(v, true);
  EXPECT_STREQ(v.text().get(), "True");
  ValueFormatter::XmlWriteInt32(v, -5);
  EXPECT_EQ(ValueFormatter::XmlReadInt32(v, 0, "p"), -5);
  pugi::xml_node a = doc.append_child("a");
  ValueFormatter::XmlWriteStringArray(a, {"x", "y"});
  EXPECT_EQ(ValueFormatter::XmlReadStringArray(a, "p"), (std::vector<std::string>{"x", "y"}));
  EXPECT_STREQ(a.first_child().name(), "String");
}

}  // namespace
}  // namespace Vavovi::Formatters
