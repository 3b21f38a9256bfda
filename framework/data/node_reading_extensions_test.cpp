/*
 * Pins the typed getters, the depth-limited tree copy and the attributes of info elements, using
 * RawNode as the reader and RawNodeWriter as the target. The getter tests run tables of texts
 * against a fallback, mostly one that no valid row yields, so a result equal to it shows that the
 * text was refused. Numeric limits are tested on both sides of the edge. The copy and info tests
 * build a tree through the writer and compare its structure or attributes with what is expected.
 */
#include "framework/data/node_reading_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/data/raw_node.h"
#include "framework/data/raw_node_writer.h"

namespace Vessa::NodeQuery {
namespace {

using X = NodeReaderExtensions;

// Returns a reference, so the nodes are kept in a static list until the program ends. The list
// holds pointers, so its growth does not move nodes handed out earlier.
const RawNode& WithAttribute(const NullableString& value) {
  static std::vector<std::shared_ptr<RawNode>> kept;
  kept.push_back(std::make_shared<RawNode>("n"));
  kept.back()->SetAttribute("a", value);
  return *kept.back();
}

TEST(NodeReaderExtensionsTest, IntegerGetters) {
  EXPECT_EQ(X::GetInt32Attribute(RawNode("n"), "a", 7), 7);
  struct Case {
    NullableString text;
    std::int32_t expected;
  };
  // Integers take surrounding white space and one leading sign, but no decimal point, group
  // separator, exponent or hex prefix. The long zero-padded 42 shows that range is judged by value
  // and not by the number of digits.
  const std::vector<Case> int32s = {
      {" 42 ", 42},       {"-17", -17},       {"+5", 5},          {"4.0", 7},     {"1,000", 7},
      {"", 7},            {std::nullopt, 7},  {"2147483647", 2147483647},         {"2147483648", 7},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},                  {"-2147483649", 7},
      {"0x10", 7},        {"1e3", 7},         {"- 1", 7},         {"\t\n12\r", 12}, {"00000000000000000000042", 42},
      {"99999999999999999999999", 7},
  };
  for (const auto& c : int32s) {
    // The same text goes in once as an attribute and once as the node's value, so both families of
    // getters must agree.
    EXPECT_EQ(X::GetInt32Attribute(WithAttribute(c.text), "a", 7), c.expected) << c.text.value_or("null");
    EXPECT_EQ(X::GetInt32Value(RawNode("n", c.text), 7), c.expected) << c.text.value_or("null");
  }
  // 256 must give the fallback 3; a plain narrowing cast would wrap it to 0.
  EXPECT_EQ(X::GetByteValue(RawNode("n", "256"), 3), 3);
  EXPECT_EQ(X::GetByteValue(RawNode("n", "-1"), 3), 3);
  EXPECT_EQ(X::GetByteValue(RawNode("n", "255"), 3), 255);
  // A minus sign is allowed for an unsigned type as long as the value is zero; "-1" above is
  // refused.
  EXPECT_EQ(X::GetByteValue(RawNode("n", "-0"), 3), 0);
  EXPECT_EQ(X::GetSByteValue(RawNode("n", "-128"), 3), -128);
  EXPECT_EQ(X::GetSByteValue(RawNode("n", "128"), 3), 3);
  EXPECT_EQ(X::GetInt16Attribute(WithAttribute("-32768"), "a", 1), -32768);
  EXPECT_EQ(X::GetUInt16Attribute(WithAttribute("65536"), "a", 1), 1);
  EXPECT_EQ(X::GetUInt32Value(RawNode("n", "4294967295"), 1), 4294967295u);
  // The magnitude of the minimum is one more than the maximum, so code that parses the digits as a
  // positive int64 and then negates would overflow here.
  EXPECT_EQ(X::GetInt64Value(RawNode("n", "-9223372036854775808"), 1), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(X::GetInt64Value(RawNode("n", "9223372036854775808"), 1), 1);
  EXPECT_EQ(X::GetUInt64Value(RawNode("n", "18446744073709551615"), 1), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(X::GetUInt64Value(RawNode("n", "18446744073709551616"), 1), 1u);
}

TEST(NodeReaderExtensionsTest, BooleanGetters) {
  struct Case {
    NullableString text;
    bool expected;
  };
  // true is also the default passed below, so a true row fits both parsed text and the fallback. "
  // FALSE " is the row where the text has to win over the default.
  const std::vector<Case> cases = {
      {"True", true}, {" true ", true}, {" FALSE ", false}, {"1", true}, {"yes", true}, {"", true}, {std::nullopt, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(X::GetBooleanAttribute(WithAttribute(c.text), "a", true), c.expected) << c.text.value_or("null");
  }
  EXPECT_FALSE(X::GetBooleanAttribute(RawNode("n"), "missing", false));
}

TEST(NodeReaderExtensionsTest, FloatingGetters) {
  struct Case {
    NullableString text;
    double expected;
  };
  // Group separators are skipped without checking group sizes, so "1,5" is 15, but one before the
  // first digit is refused. Too large an exponent gives infinity and too small a one gives 0, not
  // the fallback 9.
  const std::vector<Case> cases = {
      {"1.5", 1.5},          {" -2.25 ", -2.25},  {"1,000.5", 1000.5}, {"1e3", 1000.0}, {"2.5E-2", 0.025},
      {".5", 0.5},           {"5.", 5.0},         {"+7", 7.0},         {"1,5", 15.0},  {"abc", 9.0},
      {"", 9.0},             {"1e", 9.0},         {"1.2.3", 9.0},      {",5", 9.0},    {"1e999", std::numeric_limits<double>::infinity()},
      {"-1e999", -std::numeric_limits<double>::infinity()},            {"1e-999", 0.0},
      {"Infinity", std::numeric_limits<double>::infinity()},           {"-Infinity", -std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(X::GetDoubleValue(RawNode("n", c.text), 9.0), c.expected) << c.text.value_or("null");
  }
  // NaN compares unequal to itself, so it cannot be a row in the table above.
  EXPECT_TRUE(std::isnan(X::GetDoubleValue(RawNode("n", "NaN"), 9.0)));
  EXPECT_EQ(X::GetSingleAttribute(WithAttribute("0.1"), "a", 9.0f), 0.1f);
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the infinity comes from the
  // float's own range.
  EXPECT_EQ(X::GetSingleAttribute(WithAttribute("1e39"), "a", 9.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(X::GetSingleAttribute(WithAttribute("3.4028235e38"), "a", 9.0f), std::numeric_limits<float>::max());
}

TEST(NodeReaderExtensionsTest, DecimalGetters) {
  const Decimal fallback(9);
  struct Case {
    NullableString text;
    const char* expected;  // the value's text; null for the default
  };
  // Unlike the double getter, this one refuses an exponent. A sign may also trail, so "5-" is -5,
  // but "-5-" has two signs and falls back. Negative zero loses its sign.
  const std::vector<Case> cases = {
      {"1.50", "1.50"}, {" 1,000.25 ", "1000.25"}, {"5-", "-5"}, {"-0.0", "0.0"}, {"1e3", nullptr},
      {"", nullptr},    {std::nullopt, nullptr},   {"-5-", nullptr},
  };
  for (const auto& c : cases) {
    const Decimal got = X::GetDecimalValue(RawNode("n", c.text), fallback);
    // Comparing texts instead of values also checks the scale: "1.50" must keep its trailing zero.
    EXPECT_EQ(got.ToString(), c.expected ? c.expected : "9") << c.text.value_or("null");
  }
  EXPECT_EQ(X::GetDecimalAttribute(WithAttribute("0.1"), "a", fallback).ToString(), "0.1");
  EXPECT_EQ(X::GetDecimalAttribute(WithAttribute("0.1"), "missing", fallback), fallback);
  EXPECT_EQ(X::GetDecimalAttribute(*EmptyNodeReader::Empty(), "a", fallback), fallback);
}

TEST(NodeReaderExtensionsTest, EmptyReaderGivesDefaults) {
  const auto& empty = *EmptyNodeReader::Empty();
  EXPECT_EQ(X::GetInt32Value(empty, 11), 11);
  EXPECT_EQ(X::GetDoubleAttribute(empty, "a", 1.5), 1.5);
  EXPECT_TRUE(X::GetBooleanValue(empty, true));
  EXPECT_EQ(X::GetUInt64Attribute(empty, "a", 4u), 4u);
}

// The shape is a(k=1, "va") with children b(m=2, "vb") and d, and c("vc") below b. The node d has
// no value, so the copy also meets a null one.
std::shared_ptr<RawNode> Tree() {
  auto a = std::make_shared<RawNode>("a", "va");
  a->SetAttribute("k", "1");
  auto b = a->AddNode("b");
  b->SetNodeValue(std::string("vb"));
  b->SetAttribute("m", "2");
  b->AddNode("c")->SetNodeValue(std::string("vc"));
  a->AddNode("d");
  return a;
}

TEST(NodeReaderExtensionsTest, WriteToByDepth) {
  auto a = Tree();
  {
    // The target is named "b" while the source root is "a", so a copy that wrote the reader's own
    // name would not match.
    RawNodeWriter w("b");
    X::WriteTo(*a, w, 0);
    EXPECT_TRUE(w.Result()->Equals(std::make_shared<RawNode>("b")));
  }
  {
    RawNodeWriter w("b");
    // At depth 1 the root's value and attribute are copied, but the children arrive as bare names:
    // "vb", m and c are all left out.
    X::WriteTo(*a, w, 1);
    auto expected = std::make_shared<RawNode>("b", "va");
    expected->SetAttribute("k", "1");
    expected->AddNode("b");
    expected->AddNode("d");
    EXPECT_TRUE(w.Result()->Equals(expected));
  }
  {
    RawNodeWriter w("b");
    // A negative depth copies everything, so the expected tree is the source with only its root
    // renamed.
    X::WriteTo(*a, w, -1);
    auto expected = Tree();
    expected->SetNodeName(std::string("b"));
    // Every written element gets its value set, a null one included.
    EXPECT_TRUE(w.Result()->Equals(expected));
  }
}

TEST(InfoNodeExtensionsTest, InfoElements) {
  RawNodeWriter w("root");
  // An empty preview is treated like a null one and left out, and so is the Normal status, which
  // leaves only text and icon.
  InfoNodeExtensions::WriteInfo(w, "full", "t", std::string(), std::nullopt, TextStatus::Normal, "*CoreIcon|Value");
  // The writer handed to the action stands on the new element, so what it writes lands below "err"
  // and not next to it.
  InfoNodeExtensions::WriteInfo(w, "err", "t", "p", "i", TextStatus::Error, std::nullopt, [](INodeWriter& inner) {
    InfoNodeExtensions::WriteInfo(inner, "child", std::nullopt);
  });
  InfoNodeExtensions::WriteInfo(w, "short", "only");
  const auto& root = *w.Result();
  std::vector<std::string> full;
  // Collected in stored order, so the comparison also fixes the sequence of the attributes. The
  // status is written by its name, "Error", not by its number.
  for (const auto& a : root.Node("full")->Attributes()) full.push_back(*a.Name + "=" + *a.Value);
  EXPECT_EQ(full, (std::vector<std::string>{"text=t", "icon=*CoreIcon|Value"}));
  std::vector<std::string> err;
  for (const auto& a : root.Node("err")->Attributes()) err.push_back(*a.Name + "=" + *a.Value);
  EXPECT_EQ(err, (std::vector<std::string>{"text=t", "preview=p", "info=i", "status=Error"}));
  EXPECT_TRUE(root.Node("err")->Node("child")->Exist());
  EXPECT_EQ(root.Node("err")->Node("child")->Attributes().Count(), 0);
  EXPECT_EQ(root.Node("short")->GetAttribute("text"), "only");
  EXPECT_THROW(InfoNodeExtensions::WriteInfo(w, std::nullopt, "t"), ArgumentNullException);
}

}  // namespace
}  // namespace Vessa::NodeQuery
