#include "framework/data/data_table_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vessa::DataIndex {
namespace {

// Strings that hold what would end a table outside a string, escaped quotes,
// and backslash runs of both parities.
const std::string kTricky =
    R"({"Key":"K","S":"br}ack]ets{[","Q":"say \"}\" ok","B":"ends in \\","R":"\\\\\"]","U":"\u005C","Data":[{"x":[1,{"y":"}"}]}]})";
const std::string kPlain = R"({"Key":"P","Data":[]})";

// The tables are views into `text`, which must outlive them.
std::vector<std::string_view> Split(const std::string& text, bool* ok = nullptr) {
  std::vector<std::string_view> tables;
  const bool found = SplitTables(text, tables);
  if (ok != nullptr) *ok = found;
  if (!found) tables.clear();
  return tables;
}

TEST(SplitTables, FindsTheTablesWhereverTheBlocksOfTheScanFall) {
  // Every string and bracket of the tables lands on every position of a
  // 64-byte block, on both sides of a block boundary.
  for (std::size_t shift = 0; shift < 130; ++shift) {
    SCOPED_TRACE(shift);
    const std::string text = std::string(shift, ' ') + R"({"DataCollection":[)" + kTricky + "," + kPlain + "," +
                             kTricky + "]}";
    bool ok = false;
    const auto tables = Split(text, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0], kTricky);
    EXPECT_EQ(tables[1], kPlain);
    EXPECT_EQ(tables[2], kTricky);
  }
}

TEST(SplitTables, BackslashRunsLongerThanABlock) {
  for (const std::size_t run : {63u, 64u, 65u, 127u, 128u, 129u}) {
    SCOPED_TRACE(run);
    // An even run is a string of backslashes; an odd one escapes the quote
    // after it, so the string goes on to the next quote.
    const std::string value = std::string(run, '\\') + (run % 2 ? R"("}] more)" : "");
    const std::string table = R"({"Key":")" + value + R"(","Data":[]})";
    const std::string text = R"({"DataCollection":[)" + table + "," + kPlain + "]}";
    const auto tables = Split(text);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0], table);
    EXPECT_EQ(tables[1], kPlain);
  }
}

TEST(SplitTables, WhiteSpaceAroundTheFrame) {
  const std::string text = " \n{ \"DataCollection\" :\t[ " + kPlain + " ,\r\n" + kTricky + " ] }\r\n";
  const auto tables = Split(text);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0], kPlain);
  EXPECT_EQ(tables[1], kTricky);
}

TEST(SplitTables, AnythingButThePlainFormIsRefused) {
  const std::string t = kPlain;
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"an empty object", "{}"},
      {"no table", R"({"DataCollection":[]})"},
      {"a root that is an array", "[" + t + "]"},
      {"an escaped member name", R"({"Data\u0043ollection":[)" + t + "]}"},
      {"another member first", R"({"Other":[)" + t + R"(],"DataCollection":[)" + t + "]}"},
      {"another member after", R"({"DataCollection":[)" + t + R"(],"Other":1})"},
      {"another member after, an array", R"({"DataCollection":[)" + t + R"(],"Other":[)" + t + "]}"},
      {"no comma between tables", R"({"DataCollection":[)" + t + " " + t + "]}"},
      {"two commas", R"({"DataCollection":[)" + t + ",," + t + "]}"},
      {"a comma after the last table", R"({"DataCollection":[)" + t + ",]}"},
      {"a number among the tables", R"({"DataCollection":[)" + t + ",7," + t + "]}"},
      {"an array among the tables", R"({"DataCollection":[)" + t + ",[" + t + "]]}"},
      {"text after the document", R"({"DataCollection":[)" + t + "]} x"},
      {"a second document", R"({"DataCollection":[)" + t + "]}{}"},
      {"a bracket after the document", R"({"DataCollection":[)" + t + "]}]"},
      {"an unclosed string", R"({"DataCollection":[{"a":"open}]})"},
      {"an unclosed root", R"({"DataCollection":[)" + t + "]"},
      {"the array closed by a brace", R"({"DataCollection":[)" + t + "}}"},
      {"the root closed by a bracket", R"({"DataCollection":[)" + t + "]]"},
      {"a close before any open", "}" + t},
  };
  for (const auto& c : cases) {
    bool ok = true;
    Split(c.text, &ok);
    EXPECT_FALSE(ok) << c.name;
  }
}

}  // namespace
}  // namespace Vessa::DataIndex
