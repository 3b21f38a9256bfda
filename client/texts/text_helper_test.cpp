// Lookups by key with their markers, names through a record's own key, and
// the NPC names.
#include "client/texts/text_helper.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "client/texts/string_helper.h"
#include "client/texts/texts_test_support_test.h"
#include "game/rules/rule_tables.h"
#include "model/config/client_text_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/stick_records.h"
#include "model/quests/quest_records.h"
#include "platform/engine/graphic.h"

namespace Vavovi::Client {
namespace {

using Testing::TextsTest;

// Parses the XML and hands its NPCName element to the table that GetNpcName reads. ASSERT_TRUE
// leaves only this helper, so a test whose XML is malformed still runs on to its own expectations.
// TextsTest clears the data store but not this table, so each NPC test loads the names it needs.
void LoadNpcNames(const std::string& xml) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  Infos::TextInfoManager::NpcName().ReadXml(doc.child("data").child("NPCName"), false);
}

class TextHelperTest : public TextsTest {};

TEST_F(TextHelperTest, KeyLookupsAndTheirMarkers) {
  struct Case {
    std::string Got, Expected;
  };
  // Every Got string is computed when the braced list is built, before the first comparison. A
  // failure is reported at the line inside this lambda, so the printed strings are what tell the
  // cases apart.
  const auto check = [](std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Expected);
  };
  // One argument whose value is 3, not three arguments: only {0} can be filled from it.
  const Vessa::FormatArg three[] = {3};
  // The store is still empty here, so each lookup answers its marker followed by the key, and the
  // format variants leave that marker unformatted.
  check({{TextHelper::GetText("ClientText.ButtonText_OK"), "miss-text:ClientText.ButtonText_OK"},
         {TextHelper::GetText(""), "miss-text:"},
         {TextHelper::GetDescription("Pet_Fox"), "miss-desc:Pet_Fox"},
         {TextHelper::GetPreview("Pet_Fox"), "miss-prev:Pet_Fox"},
         {TextHelper::GetDescriptionFormat("Pet_Fox", three), "miss-desc:Pet_Fox"},
         {TextHelper::GetPreviewFormat("Pet_Fox", three), "miss-prev:Pet_Fox"}});
  LoadTexts();
  // Once a record is stored, a text it lacks comes back as an empty string. The marker is kept for
  // keys that find no record.
  check({{TextHelper::GetText("ClientText.ButtonText_OK"), "OK"},
         {TextHelper::GetText("CT.1"), "OK"},  // by data id
         {TextHelper::GetDescription("ClientText.ButtonText_OK"), "Confirms"},
         {TextHelper::GetPreview("ClientText.ButtonText_OK"), "ok"},
         {TextHelper::GetText("ClientText.Lv"), ""},  // a null Text of a stored record
         {TextHelper::GetDescriptionFormat("Stick_Oak", three), "Mine: 3 long"},
         {TextHelper::GetPreviewFormat("Stick_Oak", three), "Theirs: 3 long"},
         {TextHelper::GetDescriptionFormat("ClientText.ButtonText_Cancel", three), ""},
         {TextHelper::GetPreviewFormat("Broken", three), ""}});
  // Checked before the broken pattern is used, so that the single error counted below can only
  // come from that one call.
  EXPECT_TRUE(Errors().empty());
  // The pattern asks for argument 3 while only argument 0 is given; the raw pattern comes back
  // instead of an exception.
  EXPECT_EQ(TextHelper::GetDescriptionFormat("Broken", three), "needs {3}");
  ASSERT_EQ(Errors().size(), 1u) << "a pattern from data that does not format is logged";
}

TEST_F(TextHelperTest, RecordNamesGoThroughTheRecordsOwnKey) {
  LoadTexts();
  EXPECT_EQ(TextHelper::GetPetName("Pet_Fox"), "Fox");
  EXPECT_EQ(TextHelper::GetPetName("P.1"), "Fox") << "a data id finds the pet, then its key";
  EXPECT_EQ(TextHelper::GetPetName("Nobody"), "miss-text:Nobody");
  // The typed null pointer selects the record overload, which has no key to print and answers a
  // fixed name.
  EXPECT_EQ(TextHelper::GetPetName(std::shared_ptr<Model::PetInfo>()), "Unknown pet");
  EXPECT_EQ(TextHelper::GetPetName(Vessa::DataStorage::GetObject<Model::PetInfo>("Pet_Fox")), "Fox");
  EXPECT_EQ(TextHelper::GetPetDescription("P.1"), "A quick fox");
  EXPECT_EQ(TextHelper::GetStickName("S.1"), "Oak stick");
  // The side picks the text: MySide gives what GetDescription reads for this stick, DefenderSide
  // what GetPreview reads. The 5 fills {0} in both.
  EXPECT_EQ(TextHelper::GetStickDescription(Model::PlayerSides::MySide, "S.1", {5}), "Mine: 5 long");
  EXPECT_EQ(TextHelper::GetStickDescription(Model::PlayerSides::DefenderSide, "Stick_Oak", {5}), "Theirs: 5 long");
  EXPECT_EQ(TextHelper::GetStickDescription(static_cast<Model::PlayerSides>(2), "Stick_Oak", {5}), "");

  EXPECT_EQ(TextHelper::GetText<Model::PetInfo>("P.1"), "Fox");
  // S.1 is stored, but as a stick, so the lookup typed to pets misses and the id itself ends up in
  // the marker.
  EXPECT_EQ(TextHelper::GetText<Model::PetInfo>("S.1"), "miss-text:S.1") << "no pet under that id";
  // Neither a null record nor one outside the store has a key, so the marker stands alone without
  // a colon.
  EXPECT_EQ(TextHelper::GetText(std::shared_ptr<Model::StickInfo>()), "miss-text");
  EXPECT_EQ(TextHelper::GetText(std::make_shared<Model::StickInfo>()), "miss-text") << "not stored";
  EXPECT_EQ(TextHelper::GetText(Vessa::DataStorage::GetObject<Model::StickInfo>("S.1")), "Oak stick");
  EXPECT_EQ(TextHelper::GetTextInfo(Vessa::DataStorage::GetObject<Model::StickInfo>("S.1"))->Text, "Oak stick");
  EXPECT_EQ(TextHelper::GetTextInfo(std::make_shared<Model::StickInfo>()), nullptr);
}

TEST_F(TextHelperTest, QuestTextsAreEmptyWhenMissing) {
  // Quests differ from pets here: a missing one gives an empty string, neither a marker nor a
  // placeholder name.
  EXPECT_EQ(TextHelper::GetQuestName(nullptr), "");
  EXPECT_EQ(TextHelper::GetQuestDescription(nullptr), "");
  EXPECT_EQ(TextHelper::GetQuestName(std::make_shared<QuestModel::QuestInfo>()), "");
}

TEST_F(TextHelperTest, NpcNameReducesTheIndexByTheTableSize) {
  LoadNpcNames(Testing::ReadTestData("npc_names.xml"));
  struct Case {
    std::int32_t Index;
    const char* Name;
  };
  // The results fit a table of five names: 7 and 12 both leave 2, and 5 leaves 0. A C++ remainder
  // keeps the sign of the dividend, so -7 leaves -2 and INT32_MIN leaves -3; no entry has such an
  // index and the remainder is printed instead.
  for (const Case c : {Case{7, "Cy"}, Case{5, "Ann"}, Case{12, "Cy"}, Case{-7, "-2"}, Case{0, "Ann"},
                       Case{INT32_MIN, "-3"}}) {
    EXPECT_EQ(TextHelper::GetNpcName(c.Index), c.Name) << c.Index;
  }
  // Text that reads as a number is looked up as an index; other text is passed through as a name.
  EXPECT_EQ(TextHelper::GetNpcName(std::string_view("3")), "Di");
  EXPECT_EQ(TextHelper::GetNpcName(std::string_view("x")), "x");
  // A display name passed through is a player's: its markup is made inert.
  const std::string passed = TextHelper::GetNpcName(std::string_view("<color=#FF000000>Eve</color>"));
  EXPECT_EQ(passed, StringHelper::EscapeRichText("<color=#FF000000>Eve</color>"));
  // The first parsed run keeps the base colour, which shows that the colour tag was read as plain
  // characters.
  EXPECT_EQ(Engine::ParseRichText(passed, Engine::Color::White()).front().Tint, Engine::Color::White());
}

// Regression: an empty NPC name table used to divide by zero.
TEST_F(TextHelperTest, EmptyNpcTableGivesTheNumber) {
  // The empty element has to replace names loaded by an earlier test in the same process. With no
  // size to reduce by, the index is printed as given: 12 stays 12.
  LoadNpcNames("<data><NPCName /></data>");
  EXPECT_EQ(TextHelper::GetNpcName(12), "12");
  EXPECT_EQ(TextHelper::GetNpcName(-3), "-3");
}

}  // namespace
}  // namespace Vavovi::Client
