/*
 * Checks the value formatter on both its sides: XML text read into typed values and written back,
 * and binary values passed through a packet reader and writer. The XML tests parse a small piece
 * of markup with Element, call a reader with a default and a path, and compare the result; bad
 * text is expected to give the default and, where a RuleDiagnostics is passed, a problem that
 * names the path. The binary test uses PacketTape, which stores what is written and serves it back
 * in the same order. Tests share no state, since each one builds its own documents, diagnostics
 * and tapes.
 */
#include "game/rules/value_formatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "framework/foundation/errors.h"

namespace Vavovi::Formatters {
namespace {

// Parses `<v>text</v>` and hands back the element.
struct Element {
  // pugixml drops comments under parse_default, so parse_comments is added to keep them as nodes.
  // The array tests depend on this, because they expect a comment between items to take up a slot.
  explicit Element(const std::string& markup) { doc.load_string(markup.c_str(), pugi::parse_default | pugi::parse_comments); }
  // The returned node is a handle into doc, so it is valid only while this Element lives. Tests
  // therefore keep the Element in a named variable while they use the node.
  pugi::xml_node Node() const { return doc.document_element(); }
  pugi::xml_document doc;
};

// The default 99 is not the value of any accepted row, so a result of 99 means the text was
// refused. Blanks around the number and one leading sign are accepted, while a fraction, even a
// zero one, a hex prefix, inner blanks or a value outside the 32-bit range are not.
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
  // Streaming the markup into the check names the failing row, as all rows share one line of code.
  for (const Case& c : cases) {
    Element e(c.markup);
    EXPECT_EQ(ValueFormatter::XmlReadInt32(e.Node(), 99, "p"), c.expected) << c.markup;
  }
  // A null node, which is what pugixml gives for a missing element, reads as the default.
  EXPECT_EQ(ValueFormatter::XmlReadInt32(pugi::xml_node(), 99, "p"), 99);
}

// Digits and words such as yes are not booleans here. The row for 1 has the default false and the
// row for 0 has the default true, so reading either digit as a boolean would turn the result
// around and fail the check.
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

// The default 7 marks refused text. Commas are dropped between whole-part digits without checking
// group sizes, so 1,,2 gives 12 and 1,5e1 becomes 15e1, which is 150. The expected values are all
// exactly representable as floats, which is why plain equality is enough.
TEST(ValueFormatterTest, SingleReadsTheInvariantForm) {
  struct Case {
    const char* markup;
    float expected;
  } cases[] = {
      {"<v>0.25</v>", 0.25f}, {"<v> -1.5e2 </v>", -150.0f}, {"<v>1,000.5</v>", 1000.5f},
      {"<v>0,25x</v>", 7.0f}, {"<v>inf</v>", 7.0f},         {"<v>nan</v>", 7.0f},
      {"<v>.</v>", 7.0f},     {"<v>+2</v>", 2.0f},
      // The group separator only between digits of the whole part; one sign.
      {"<v>+-5</v>", 7.0f},   {"<v>-+5</v>", 7.0f},         {"<v>1.2,3</v>", 7.0f},
      {"<v>,5</v>", 7.0f},    {"<v>-,5</v>", 7.0f},         {"<v>1,,2</v>", 12.0f},
      {"<v>.5</v>", 0.5f},    {"<v>5.</v>", 5.0f},          {"<v>1e</v>", 7.0f},
      {"<v>1e+2</v>", 100.0f}, {"<v>1e,2</v>", 7.0f},       {"<v>1e2.5</v>", 7.0f},
      {"<v>1.2.3</v>", 7.0f}, {"<v>5-</v>", 7.0f},          {"<v>1,5e1</v>", 150.0f},
  };
  for (const Case& c : cases) {
    Element e(c.markup);
    EXPECT_EQ(ValueFormatter::XmlReadSingle(e.Node(), 7.0f, "p"), c.expected) << c.markup;
  }
}

// Unlike the number readers, the string reader does not trim. An empty element cannot be told from
// a missing value, as both give the default.
TEST(ValueFormatterTest, StringKeepsBlanksAndEmptyGivesDefault) {
  Element blank("<v> a b </v>");
  EXPECT_EQ(ValueFormatter::XmlReadString(blank.Node(), "d", "p"), " a b ");
  Element empty("<v></v>");
  EXPECT_EQ(ValueFormatter::XmlReadString(empty.Node(), "d", "p"), "d");
  Element entity("<v>a&amp;b</v>");
  EXPECT_EQ(ValueFormatter::XmlReadString(entity.Node(), "d", "p"), "a&b");
  // InnerMarkup gives the content as markup, so the ampersand is escaped again, while
  // XmlReadString gives the decoded text.
  EXPECT_EQ(InnerMarkup(entity.Node()), "a&amp;b");
}

// Item positions follow the child nodes, not just the elements: the comment takes slot 1 and gets
// the type's empty value. Skipping it would move the later items down by one.
TEST(ValueFormatterTest, ArraysCountEveryChildNode) {
  Element e("<v><s>x</s><!-- gap --><s>y</s></v>");
  EXPECT_EQ(ValueFormatter::XmlReadStringArray(e.Node(), "p"), (std::vector<std::string>{"x", "", "y"}));
  Element ints("<v><i>1</i><!-- gap --><i>bad</i><i>3</i></v>");
  // Two different causes give the zeros: slot 1 is the comment and slot 2 is text that does not
  // parse. Neither ends the read, so 3 still lands in slot 3.
  EXPECT_EQ(ValueFormatter::XmlReadInt32Array(ints.Node(), "p"), (std::vector<std::int32_t>{1, 0, 0, 3}));
  EXPECT_TRUE(ValueFormatter::XmlReadStringArray(pugi::xml_node(), "p").empty());
}

TEST(ValueFormatterTest, BadTextIsReportedWithItsPath) {
  RuleDiagnostics diag;
  Element e("<v>abc</v>");
  // The diagnostics are an optional last argument. Passing them adds a report but does not change
  // the value returned, which is still the default.
  EXPECT_EQ(ValueFormatter::XmlReadInt32(e.Node(), 0, "LevelInfo.L1.SceneId", &diag), 0);
  ASSERT_EQ(diag.Problems.size(), 1u);
  EXPECT_EQ(diag.Problems[0], "'LevelInfo.L1.SceneId': \"abc\" is not an Int32");

  // Outside text is quoted up to a bound, whatever its size.
  RuleDiagnostics big;
  // The same long string serves as the text and as the path, so the size limit below holds only if
  // both are shortened in the message.
  const std::string huge(100000, 'x');
  Element e2("<v>" + huge + "</v>");
  (void)ValueFormatter::XmlReadSingle(e2.Node(), 0.0f, huge, &big);
  ASSERT_EQ(big.Problems.size(), 1u);
  EXPECT_LT(big.Problems[0].size(), 3 * kMaxQuote);
  // The message still tells the full size of the text that was cut.
  EXPECT_NE(big.Problems[0].find("(100000 bytes)"), std::string::npos);
  // A cut never splits a character.
  EXPECT_EQ(Clip(std::string(kMaxQuote - 1, 'a') + "\xc3\xa9" + huge).substr(kMaxQuote - 1, 4), "... ");
}

// Loose text after the last element also takes a slot, so the array has four items. Each of the
// two non-element slots gets the empty string and its own problem.
TEST(ValueFormatterTest, NonElementSlotsAreReported) {
  RuleDiagnostics diag;
  Element e("<v><s>x</s><!-- gap --><s>y</s>stray</v>");
  EXPECT_EQ(ValueFormatter::XmlReadStringArray(e.Node(), "T.k.A", &diag),
            (std::vector<std::string>{"x", "", "y", ""}));
  ASSERT_EQ(diag.Problems.size(), 2u);
  // A call to rfind with position 0 matches only at the start, so this checks the prefix and
  // leaves the rest of the message free. The number after the path is the zero-based slot: 1 for
  // the comment, 3 for the stray text.
  EXPECT_EQ(diag.Problems[0].rfind("'T.k.A.1': a comment", 0), 0u) << diag.Problems[0];
  EXPECT_EQ(diag.Problems[1].rfind("'T.k.A.3': a text", 0), 0u) << diag.Problems[1];
}

// Elements nested inside a scalar are gathered without recursion, so no
// depth reaches the stack's end; past the bound the read stops, naming the path.
TEST(ValueFormatterTest, DeepNestingStopsTheReadWithoutCrashing) {
  // Wraps the digit 7 in the given number of nested elements inside v. A depth of 2 gives
  // <v><a><a>7</a></a></v>.
  auto nested = [](std::size_t depth) {
    std::string markup = "<v>";
    for (std::size_t i = 0; i < depth; ++i) markup += "<a>";
    markup += "7";
    for (std::size_t i = 0; i < depth; ++i) markup += "</a>";
    return markup + "</v>";
  };
  // A depth equal to the bound is still read; the loop below starts one level past it.
  Element fits(nested(kMaxTextDepth));
  EXPECT_EQ(ValueFormatter::XmlReadInt32(fits.Node(), 0, "p"), 7);
  // The first depth pins the exact limit, and the second is deep enough to be a real test of the
  // stack.
  for (const std::size_t depth : {kMaxTextDepth + 1, std::size_t{80000}}) {
    Element deep(nested(depth));
    try {
      (void)ValueFormatter::XmlReadInt32(deep.Node(), 0, "LevelInfo.L1.SceneId");
      // Reached only when no exception came. ADD_FAILURE does not end the test, so the other depth
      // is still tried.
      ADD_FAILURE() << depth;
    } catch (const Vessa::FormatException& error) {
      // Too much nesting throws instead of giving the default, unlike text that merely fails to
      // parse.
      EXPECT_NE(std::string(error.what()).find("'LevelInfo.L1.SceneId'"), std::string::npos) << error.what();
    }
  }
  // Text after a deep branch is still gathered in document order.
  Element mixed("<v>1<a><b>2</b>3</a><c/>4</v>");
  // The 3 follows the closed b inside a, and the 4 follows a itself, so the walk has to resume at
  // each outer level after a branch ends. The empty c adds nothing.
  EXPECT_EQ(TextContent(mixed.Node(), "p"), "1234");
}

// The writers reuse the one node v, so each write has to replace the text of the one before. If
// text were appended, the integer read would meet something like True-5 and return its default 0.
TEST(ValueFormatterTest, WritersRoundTripThroughTheReaders) {
  pugi::xml_document doc;
  pugi::xml_node v = doc.append_child("v");
  ValueFormatter::XmlWriteSingle(v, 0.3f);
  // Exact equality is intended: the written decimal text must lead back to the same float, not to
  // a near one.
  EXPECT_EQ(ValueFormatter::XmlReadSingle(v, 0.0f, "p"), 0.3f);
  ValueFormatter::XmlWriteBoolean(v, true);
  EXPECT_STREQ(v.text().get(), "True");
  ValueFormatter::XmlWriteInt32(v, -5);
  EXPECT_EQ(ValueFormatter::XmlReadInt32(v, 0, "p"), -5);
  pugi::xml_node a = doc.append_child("a");
  ValueFormatter::XmlWriteStringArray(a, {"x", "y"});
  EXPECT_EQ(ValueFormatter::XmlReadStringArray(a, "p"), (std::vector<std::string>{"x", "y"}));
  // Written items are named after their type, which the string reader above does not need in order
  // to read them back.
  EXPECT_STREQ(a.first_child().name(), "String");
}

// Each integer type takes exactly its own range; one past either end, or a
// sign on an unsigned type, gives the default (9).
TEST(ValueFormatterTest, IntegerTypesReadTheirOwnRange) {
  struct Case {
    const char* text;
    // One signature for all the types keeps them in a single table. The lambdas capture nothing,
    // so they convert to this plain function pointer, and their results widen to 64 bits without
    // loss.
    std::int64_t (*read)(pugi::xml_node);
    std::int64_t expected;
  };
  auto u8 = [](pugi::xml_node e) -> std::int64_t { return ValueFormatter::XmlReadByte(e, 9, "p"); };
  auto s8 = [](pugi::xml_node e) -> std::int64_t { return ValueFormatter::XmlReadSByte(e, 9, "p"); };
  auto s16 = [](pugi::xml_node e) -> std::int64_t { return ValueFormatter::XmlReadInt16(e, 9, "p"); };
  auto u16 = [](pugi::xml_node e) -> std::int64_t { return ValueFormatter::XmlReadUInt16(e, 9, "p"); };
  auto u32 = [](pugi::xml_node e) -> std::int64_t { return ValueFormatter::XmlReadUInt32(e, 9, "p"); };
  auto s64 = [](pugi::xml_node e) -> std::int64_t { return ValueFormatter::XmlReadInt64(e, 9, "p"); };
  // The ends of a range are tested in pairs, such as 255 accepted and 256 refused for a byte. For
  // the unsigned types -1 is refused, yet -0 reads as 0 and +7 as 7.
  const Case cases[] = {
      {"255", u8, 255},      {"256", u8, 9},        {"-1", u8, 9},        {"-0", u8, 0},
      {"127", s8, 127},      {"128", s8, 9},        {"-128", s8, -128},   {"-129", s8, 9},
      {"-32768", s16, -32768}, {"32768", s16, 9},   {"65535", u16, 65535}, {"65536", u16, 9},
      {" 4294967295 ", u32, 4294967295}, {"4294967296", u32, 9}, {"+7", u32, 7},
      {"-9223372036854775808", s64, INT64_MIN}, {"9223372036854775808", s64, 9},
      {"1e3", s64, 9},       {"0x1", u8, 9},
  };
  for (const Case& c : cases) {
    Element e(std::string("<v>") + c.text + "</v>");
    EXPECT_EQ(c.read(e.Node()), c.expected) << c.text;
  }
  // The largest unsigned 64-bit value does not fit the table's signed result, so this type is
  // checked apart from the others.
  Element top("<v>18446744073709551615</v>");
  EXPECT_EQ(ValueFormatter::XmlReadUInt64(top.Node(), 9, "p"), UINT64_MAX);
  Element over("<v>18446744073709551616</v>");
  EXPECT_EQ(ValueFormatter::XmlReadUInt64(over.Node(), 9, "p"), 9u);
  // A number that is well formed but out of range is reported in the same way as text that is no
  // number, with the target type named.
  RuleDiagnostics diag;
  Element bad("<v>300</v>");
  ValueFormatter::XmlReadByte(bad.Node(), 0, "PieceInfo.P.Hp", &diag);
  ASSERT_EQ(diag.Problems.size(), 1u);
  EXPECT_EQ(diag.Problems[0], "'PieceInfo.P.Hp': \"300\" is not a Byte");
}

// The text 0.1 must give the double nearest to it; going through a float on the way would give a
// different value and fail.
TEST(ValueFormatterTest, DoubleKeepsItsPrecisionBothWays) {
  Element e("<v> 0.1 </v>");
  EXPECT_EQ(ValueFormatter::XmlReadDouble(e.Node(), 5, "p"), 0.1);
  Element bad("<v>0,1.x</v>");
  EXPECT_EQ(ValueFormatter::XmlReadDouble(bad.Node(), 5, "p"), 5.0);
  pugi::xml_document doc;
  pugi::xml_node v = doc.append_child("v");
  // One third has no finite decimal form, so the writer must put out enough digits for the reader
  // to find the same double again.
  const double third = 1.0 / 3.0;
  ValueFormatter::XmlWriteDouble(v, third);
  EXPECT_EQ(ValueFormatter::XmlReadDouble(v, 0, "p"), third);  // not cut to float precision
}

TEST(ValueFormatterTest, ArraysWriteOneChildNamedAfterTheItemType) {
  pugi::xml_document doc;
  struct Case {
    const char* name;
    // The function pointer hides the item type, so arrays of different types can share one table.
    void (*write)(pugi::xml_node);
    const char* expected;
  };
  const Case cases[] = {
      {"Boolean", [](pugi::xml_node e) { ValueFormatter::XmlWriteBooleanArray(e, {true, false}); },
       "<a><Boolean>True</Boolean><Boolean>False</Boolean></a>"},
      {"Byte", [](pugi::xml_node e) { ValueFormatter::XmlWriteByteArray(e, {7, 255}); },
       "<a><Byte>7</Byte><Byte>255</Byte></a>"},
      {"UInt32", [](pugi::xml_node e) { ValueFormatter::XmlWriteUInt32Array(e, {4294967295u}); },
       "<a><UInt32>4294967295</UInt32></a>"},
      {"Int64", [](pugi::xml_node e) { ValueFormatter::XmlWriteInt64Array(e, {-1}); }, "<a><Int64>-1</Int64></a>"},
      {"Single", [](pugi::xml_node e) { ValueFormatter::XmlWriteSingleArray(e, {0.25f}); },
       "<a><Single>0.25</Single></a>"},
      {"Double", [](pugi::xml_node e) { ValueFormatter::XmlWriteDoubleArray(e, {}); }, "<a/>"},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh element, so items from an earlier row cannot show up in its output.
    pugi::xml_node a = doc.append_child("a");
    c.write(a);
    std::ostringstream out;
    // format_raw leaves out indentation and line breaks, which lets the output be compared as one
    // exact string.
    a.print(out, "", pugi::format_raw);
    EXPECT_EQ(out.str(), c.expected) << c.name;
  }
  // The items are named b here, so the readers go by position and not by the names the writers
  // use. The comment and the x both become 0.
  Element bytes("<a><b>1</b><!-- c --><b>x</b><b>2</b></a>");
  EXPECT_EQ(ValueFormatter::XmlReadByteArray(bytes.Node(), "p"), (std::vector<std::uint8_t>{1, 0, 0, 2}));
  Element flags("<a><b>true</b><b>1</b></a>");
  // The text 1 is not a boolean, so its slot gets false.
  EXPECT_EQ(ValueFormatter::XmlReadBooleanArray(flags.Node(), "p"), (std::vector<bool>{true, false}));
}

// Records the calls a writer gets, and replays them as a reader.
struct PacketTape final : IPacketReader, IPacketWriter {
  // Names of the write calls, in order. Put adds to this and to Numbers together, so entry i in
  // both belongs to the same call.
  std::vector<std::string> Calls;
  // All values are held as signed 64-bit integers whatever their type, so the tape suits whole
  // numbers and strings of digits.
  std::vector<std::int64_t> Numbers;
  // Index of the next number to replay. It only moves forward, so reads continue where the last
  // one stopped and must follow the order of the writes.
  std::size_t Next = 0;
  void Put(const char* what, std::int64_t value) {
    Calls.push_back(what);
    Numbers.push_back(value);
  }
  // Reading past the last recorded number throws std::out_of_range from at, so a reader that takes
  // too much fails the test instead of getting a made-up value.
  std::int64_t Take() { return Numbers.at(Next++); }

  // The readers do not compare their type with the recorded name. A wrong width shows up in the
  // test's check of Calls, not here.
  bool ReadBoolean() override { return Take() != 0; }
  std::uint8_t ReadByte() override { return static_cast<std::uint8_t>(Take()); }
  std::int8_t ReadSByte() override { return static_cast<std::int8_t>(Take()); }
  std::int16_t ReadInt16() override { return static_cast<std::int16_t>(Take()); }
  std::int32_t ReadInt32() override { return static_cast<std::int32_t>(Take()); }
  std::int64_t ReadInt64() override { return Take(); }
  std::uint16_t ReadUInt16() override { return static_cast<std::uint16_t>(Take()); }
  std::uint32_t ReadUInt32() override { return static_cast<std::uint32_t>(Take()); }
  std::uint64_t ReadUInt64() override { return static_cast<std::uint64_t>(Take()); }
  float ReadSingle() override { return static_cast<float>(Take()); }
  double ReadDouble() override { return static_cast<double>(Take()); }
  // The number is turned back into text, so 12 survives the trip, while 007 would come back as 7.
  std::string ReadString() override { return std::to_string(Take()); }
  // The formatter never uses the interface's own array operations.
  std::vector<bool> ReadBooleanArray() override { throw std::logic_error("array slot"); }
  std::vector<std::uint8_t> ReadByteArray() override { throw std::logic_error("array slot"); }
  std::vector<std::int8_t> ReadSByteArray() override { throw std::logic_error("array slot"); }
  std::vector<std::int16_t> ReadInt16Array() override { throw std::logic_error("array slot"); }
  std::vector<std::int32_t> ReadInt32Array() override { throw std::logic_error("array slot"); }
  std::vector<std::int64_t> ReadInt64Array() override { throw std::logic_error("array slot"); }
  std::vector<std::uint16_t> ReadUInt16Array() override { throw std::logic_error("array slot"); }
  std::vector<std::uint32_t> ReadUInt32Array() override { throw std::logic_error("array slot"); }
  std::vector<std::uint64_t> ReadUInt64Array() override { throw std::logic_error("array slot"); }
  std::vector<float> ReadSingleArray() override { throw std::logic_error("array slot"); }
  std::vector<double> ReadDoubleArray() override { throw std::logic_error("array slot"); }
  std::vector<std::string> ReadStringArray() override { throw std::logic_error("array slot"); }

  // Throwing makes a call to an array slot fail the test at once. The formatter has to build
  // arrays from a count and single values, which keeps the layout in its own hands.
  void WriteBooleanArray(const std::vector<bool>&) override { throw std::logic_error("array slot"); }
  void WriteByteArray(const std::vector<std::uint8_t>&) override { throw std::logic_error("array slot"); }
  void WriteSByteArray(const std::vector<std::int8_t>&) override { throw std::logic_error("array slot"); }
  void WriteInt16Array(const std::vector<std::int16_t>&) override { throw std::logic_error("array slot"); }
  void WriteInt32Array(const std::vector<std::int32_t>&) override { throw std::logic_error("array slot"); }
  void WriteInt64Array(const std::vector<std::int64_t>&) override { throw std::logic_error("array slot"); }
  void WriteUInt16Array(const std::vector<std::uint16_t>&) override { throw std::logic_error("array slot"); }
  void WriteUInt32Array(const std::vector<std::uint32_t>&) override { throw std::logic_error("array slot"); }
  void WriteUInt64Array(const std::vector<std::uint64_t>&) override { throw std::logic_error("array slot"); }
  void WriteSingleArray(const std::vector<float>&) override { throw std::logic_error("array slot"); }
  void WriteDoubleArray(const std::vector<double>&) override { throw std::logic_error("array slot"); }
  void WriteStringArray(const std::vector<std::string>&) override { throw std::logic_error("array slot"); }
  void WriteBoolean(bool v) override { Put("Boolean", v); }
  void WriteByte(std::uint8_t v) override { Put("Byte", v); }
  void WriteSByte(std::int8_t v) override { Put("SByte", v); }
  void WriteInt16(std::int16_t v) override { Put("Int16", v); }
  void WriteInt32(std::int32_t v) override { Put("Int32", v); }
  void WriteInt64(std::int64_t v) override { Put("Int64", v); }
  void WriteUInt16(std::uint16_t v) override { Put("UInt16", v); }
  void WriteUInt32(std::uint32_t v) override { Put("UInt32", v); }
  // Values above the signed range are stored as negative numbers, and ReadUInt64 casts them back:
  // the largest one is held as -1.
  void WriteUInt64(std::uint64_t v) override { Put("UInt64", static_cast<std::int64_t>(v)); }
  // The cast drops any fraction, so 4.0 is kept as 4 but 0.5 would become 0.
  void WriteSingle(float v) override { Put("Single", static_cast<std::int64_t>(v)); }
  void WriteDouble(double v) override { Put("Double", static_cast<std::int64_t>(v)); }
  // std::stoll throws on text that does not start with a number, so strings put on this tape must
  // be numeric.
  void WriteString(const std::string& v) override { Put("String", std::stoll(v)); }
};

// An array is a UInt16 count and then its items; a single value has no count. The items 1, 2, 3
// are recorded as 3, 1, 2, 3, and the empty string array as a lone 0.
TEST(ValueFormatterTest, BinaryArraysAreACountThenTheirItems) {
  PacketTape tape;
  ValueFormatter::WriteArray<std::int32_t>(tape, {1, 2, 3});
  ValueFormatter::WriteUInt8Array(tape, {9});
  ValueFormatter::Write<double>(tape, 4.0);
  ValueFormatter::WriteArray<std::string>(tape, {});
  EXPECT_EQ(tape.Calls, (std::vector<std::string>{"UInt16", "Int32", "Int32", "Int32", "UInt16", "Byte", "Double",
                                                  "UInt16"}));
  EXPECT_EQ(tape.Numbers, (std::vector<std::int64_t>{3, 1, 2, 3, 1, 9, 4, 0}));
  // The reads repeat the order of the writes, as the tape has one position for all types. They
  // take four, two, one and one of the eight numbers.
  EXPECT_EQ(ValueFormatter::ReadArray<std::int32_t>(tape), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(ValueFormatter::ReadUInt8Array(tape), (std::vector<std::uint8_t>{9}));
  EXPECT_EQ(ValueFormatter::Read<double>(tape), 4.0);
  EXPECT_TRUE(ValueFormatter::ReadArray<std::string>(tape).empty());

  // Regression: a count that does not fit 16 bits would be written wrapped
  // and the reader would take the rest of the items for other fields.
  PacketTape big;
  // Cast to 16 bits, 65536 would become 0, so the size has to be refused rather than cut.
  EXPECT_THROW(ValueFormatter::WriteArray<bool>(big, std::vector<bool>(65536)), Vessa::ArgumentOutOfRangeException);
  // The empty tape shows that the size is checked before the count is written, so a failed call
  // leaves no half-written array.
  EXPECT_TRUE(big.Calls.empty());
  // The largest size the count can hold is accepted. The same tape can be used because the refused
  // call left nothing on it, so its first number is this array's count.
  ValueFormatter::WriteArray<bool>(big, std::vector<bool>(65535));
  EXPECT_EQ(big.Numbers.front(), 65535);
}

}  // namespace
}  // namespace Vavovi::Formatters
