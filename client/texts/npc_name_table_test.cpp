// The NPC name table the names are read from, held to what the lookups rely
// on: its errors and their texts, duplicate keys, exact keys, comments,
// rows without text, null rows, and an all-or-nothing read.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "client/texts/texts_test_support_test.h"
#include "framework/foundation/errors.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Client {
namespace {

using Infos::TextInfoManager;

// Feeds small inline XML documents and one sample file to TextInfoManager and checks what the
// table then answers. Row makes one row's markup; Section wraps rows in the data and NPCName
// elements and returns the node that ReadXml takes. That node is only a handle into doc, so the
// caller's document has to outlive its use. The tests then look rows up through GetInfo, whose
// flag chooses between an exception and null for a missing key.
pugi::xml_node Section(pugi::xml_document& doc, const std::string& rows) {
  EXPECT_TRUE(doc.load_string(("<data><NPCName>" + rows + "</NPCName></data>").c_str()));
  return doc.child("data").child("NPCName");
}

// Key and text are pasted in unescaped, so they must already be valid XML content.
std::string Row(const char* key, const char* text) {
  return std::string("<TextInfo><Key>") + key + "</Key><Text>" + text + "</Text></TextInfo>";
}

TEST(NpcNameTable, ReadsTheSampleAndKeepsKeysExact) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Testing::ReadTestData("npc_names.xml").c_str()));
  TextInfoManager table;
  table.ReadXml(doc.child("data").child("NPCName"), false);  // comments and blanks between rows are skipped
  EXPECT_EQ(table.Count(), 5);
  EXPECT_EQ(table.GetInfo("NPC_Name4", true)->Text, "Ed");
  EXPECT_EQ(table.GetInfo("npc_name4", false), nullptr);
  // Written as try and catch because the message itself is compared; FAIL ends the test if nothing
  // is thrown.
  try {
    table.GetInfo("Nope", true);
    FAIL();
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "在TextInfo中没找到Nope");
  }
}

TEST(NpcNameTable, RowsWithoutTextAndNullRows) {
  pugi::xml_document doc;
  TextInfoManager table;
  table.ReadXml(Section(doc, "<TextInfo><Key>a</Key></TextInfo><TextInfo><Key>b</Key><Text/></TextInfo>"
                             "<TextInfo n=\"e\"><Key>c</Key></TextInfo>"),
                false);
  EXPECT_EQ(table.GetInfo("a", true)->Text, "");
  EXPECT_EQ(table.GetInfo("b", true)->Text, "");
  EXPECT_EQ(table.GetInfo("c", false), nullptr) << "a row marked null is skipped";
}

TEST(NpcNameTable, ErrorsLeaveTheEarlierTableWhole) {
  pugi::xml_document doc;
  TextInfoManager table;
  table.ReadXml(Section(doc, Row("old", "Old")), false);
  struct Case {
    const char* Rows;
    bool Duplicate;
  };
  // Each case puts a good row k before the faulty one, so a read that stored rows as it went would
  // leave k behind and change the count.
  for (const Case& c : {Case{"<TextInfo><Key>k</Key></TextInfo><TextInfo><Key>k</Key></TextInfo>", true},
                        Case{"<TextInfo><Key>k</Key></TextInfo><TextInfo><Text>x</Text></TextInfo>", false},
                        Case{"<TextInfo><Key>k</Key></TextInfo><TextInfo><Key></Key></TextInfo>", false}}) {
    pugi::xml_document bad;
    if (c.Duplicate)
      EXPECT_THROW(table.ReadXml(Section(bad, c.Rows), false), Vessa::InvalidOperationException) << c.Rows;
    else
      EXPECT_THROW(table.ReadXml(Section(bad, c.Rows), false), Vessa::ArgumentNullException) << c.Rows;
    EXPECT_EQ(table.Count(), 1) << c.Rows;
    EXPECT_EQ(table.GetInfo("old", true)->Text, "Old");
  }
  // With append a repeated key replaces the row.
  pugi::xml_document again;
  // Both rows have the key k, the input that throws without append; here the later text wins.
  table.ReadXml(Section(again, Row("k", "one") + Row("k", "two")), true);
  EXPECT_EQ(table.GetInfo("k", true)->Text, "two");
  EXPECT_THROW(table.ReadXml(pugi::xml_node(), false), Vessa::ArgumentNullException);
}

}  // namespace
}  // namespace Vavovi::Client
