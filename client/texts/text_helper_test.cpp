#include "client/texts/text_helper.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "game/rules/rule_tables.h"

namespace Vavovi::Client {
namespace {

void LoadNpcNames(const char* rows) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(rows));
  Infos::TextInfoManager::NpcName().ReadXml(doc.child("NPCName"), false);
}

TEST(TextHelper, NpcNameReducesTheIndexByTheTableSize) {
  LoadNpcNames(
      "<NPCName>"
      "<TextInfo><Key>NPC_Name0</Key><Text>Ann</Text></TextInfo>"
      "<TextInfo><Key>NPC_Name1</Key><Text>Bo</Text></TextInfo>"
      "<TextInfo><Key>NPC_Name2</Key><Text>Cy</Text></TextInfo>"
      "<TextInfo><Key>NPC_Name3</Key><Text>Di</Text></TextInfo>"
      "<TextInfo><Key>NPC_Name4</Key><Text>Ed</Text></TextInfo>"
      "</NPCName>");
  struct Case {
    std::int32_t Index;
    const char* Name;
  };
  for (const Case c : {Case{7, "Cy"}, Case{5, "Ann"}, Case{12, "Cy"}, Case{-7, "-2"}, Case{0, "Ann"}}) {
    EXPECT_EQ(TextHelper::GetNpcName(c.Index), c.Name) << c.Index;
  }
  EXPECT_EQ(TextHelper::GetNpcName(std::string_view("3")), "Di");
  EXPECT_EQ(TextHelper::GetNpcName(std::string_view("x")), "x");
}

// Regression: an empty NPC name table used to divide by zero.
TEST(TextHelper, EmptyTableGivesTheNumber) {
  LoadNpcNames("<NPCName />");
  EXPECT_EQ(TextHelper::GetNpcName(12), "12");
  EXPECT_EQ(TextHelper::GetNpcName(-3), "-3");
}

}  // namespace
}  // namespace Vavovi::Client
