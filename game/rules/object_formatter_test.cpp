/*
 * Checks how ObjectFormatter turns one XML element into the rule record named by its type
 * attribute, and what comes back when no record can be made. The fixture registers the record
 * types before a test runs and owns the document that Parse fills; the tests hand the resulting
 * node to the formatter with a default, a path and sometimes a diagnostics list. Arrays, wrong
 * casts and the refusal to write are covered too.
 */
#include "game/rules/object_formatter.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/data/xml_node_reader.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Formatters {
namespace {

using namespace Vavovi::Infos;

class ObjectFormatterTest : public ::testing::Test {
protected:
  void SetUp() override { CoreInfoFamily::Initialize(); }
  pugi::xml_node Parse(const std::string& text) {
    // Loading replaces the document's content, so nodes from an earlier Parse call are no longer
    // valid; a test finishes reading one element before it parses the next.
    doc_.load_string(text.c_str(), Vessa::NodeQuery::XmlNodeReader::ParseOptions());
    return doc_.document_element();
  }
  pugi::xml_document doc_;
};

template <class T>
bool Reads(const InfoObject& object) {
  // Is comes first because As throws for a record of another type; a wrong type thus gives false,
  // and the case table reports it by name instead of stopping on an exception.
  return object.Is<T>() && object.As<T>() != nullptr;
}

// Every rule record type is found by its own name and read with its own fields.
TEST_F(ObjectFormatterTest, EveryRecordTypeIsReadByItsName) {
  struct Case {
    const char* type;
    bool (*isType)(const InfoObject&);
  };
  const Case cases[] = {
      {"PieceInfo", Reads<PieceInfo>},
      {"LevelInfo", Reads<LevelInfo>},
      {"LevelWinCondition_PopPiece", Reads<LevelWinCondition_PopPiece>},
      {"PopPieceCondition", Reads<PopPieceCondition>},
      {"GameConfigInfo", Reads<GameConfigInfo>},
      {"PieceSetup", Reads<PieceSetup>},
      {"AbilityLevelUpInfo", Reads<AbilityLevelUpInfo>},
      {"AbilityLevelUpItem", Reads<AbilityLevelUpItem>},
      {"LevelSeriesInfo", Reads<LevelSeriesInfo>},
      {"TextInfo", Reads<TextInfo>},
      {"LevelWinCondition_Battle", Reads<LevelWinCondition_Battle>},
      {"PieceGroup", Reads<PieceGroup>},
      {"PieceUpgradeInfo", Reads<PieceUpgradeInfo>},
      {"LevelWinCondition_DefeatBoss", Reads<LevelWinCondition_DefeatBoss>},
      {"LevelWinCondition_FreeBattle", Reads<LevelWinCondition_FreeBattle>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const InfoObject read =
        ObjectFormatter::XmlReadObject(Parse(std::string("<Item type=\"") + c.type + "\"/>"), {}, "Row.Item");
    EXPECT_TRUE(c.isType(read));
    EXPECT_EQ(read.TypeName(), c.type);
  }
  const auto text = ObjectFormatter::XmlReadObject(
      Parse("<Item type=\"TextInfo\"><Key>k</Key><Text>Hello</Text><Preview>p</Preview></Item>"), {}, "Row.Item");
  EXPECT_EQ(text.As<TextInfo>()->Text, "Hello");
  EXPECT_EQ(text.As<TextInfo>()->PathName, "Row.Item");
  const auto config = ObjectFormatter::XmlReadObject(
      Parse("<Item type=\"GameConfigInfo\"><BuffCountMax>3</BuffCountMax></Item>"), {}, "Row.Item");
  // The element sets 3; OverflowPunish is absent from it and keeps the record's own initial value,
  // 5.
  EXPECT_EQ(config.As<GameConfigInfo>()->BuffCountMax, 3);
  EXPECT_EQ(config.As<GameConfigInfo>()->OverflowPunish, 5);
}

TEST_F(ObjectFormatterTest, WithoutAUsableTypeTheDefaultIsKept) {
  const InfoObject fallback(std::make_shared<PieceSetup>());
  struct Case {
    const char* name;
    const char* text;
    bool reported;
  };
  // Only a type that is present but unknown counts as a problem, and the match is case-sensitive.
  // The last row has a known type, yet its n="e" marker makes the element null, so the default
  // wins silently.
  const Case cases[] = {
      {"no type", "<Item><Key>k</Key></Item>", false},
      {"empty type", "<Item type=\"\"/>", false},
      {"unknown type", "<Item type=\"PieceInfoX\"/>", true},
      {"type in another case", "<Item type=\"pieceinfo\"/>", true},
      {"null marker", "<Item type=\"PieceSetup\" n=\"e\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleDiagnostics diag;
    const InfoObject read = ObjectFormatter::XmlReadObject(Parse(c.text), fallback, "LevelInfo.L1.Goal", &diag);
    // This compares pointers: the default itself must come back, not an equal copy.
    EXPECT_EQ(read.As<PieceSetup>(), fallback.As<PieceSetup>());
    ASSERT_EQ(diag.Problems.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(diag.Problems[0].find("'LevelInfo.L1.Goal'"), std::string::npos) << diag.Problems[0];
      EXPECT_NE(diag.Problems[0].find("unknown record type"), std::string::npos) << diag.Problems[0];
    }
  }
  EXPECT_TRUE(ObjectFormatter::XmlReadObject(pugi::xml_node(), {}, "x").IsNull());
}

TEST_F(ObjectFormatterTest, ADefaultOfAnotherTypeIsAnInvalidCast) {
  const InfoObject piece(std::make_shared<PieceInfo>());
  EXPECT_THROW(ObjectFormatter::XmlReadObject(Parse("<Item type=\"PieceSetup\"/>"), piece, "x"),
               Vessa::InvalidCastException);
  EXPECT_THROW(piece.As<PieceSetup>(), Vessa::InvalidCastException);
  EXPECT_EQ(InfoObject().As<PieceSetup>(), nullptr);
  // A null reader is refused and its name is not stored, so a failed call leaves no half-made
  // registration.
  EXPECT_THROW(ObjectFormatter::RegisterXML<PieceSetup>("Broken", nullptr), Vessa::ArgumentNullException);
  EXPECT_FALSE(ObjectFormatter::IsRegistered("Broken"));
}

TEST_F(ObjectFormatterTest, ArraysHaveOneSlotPerChildNode) {
  EXPECT_TRUE(ObjectFormatter::XmlReadObjectArray(pugi::xml_node(), "x").empty());
  // The comment node takes slot 1 and the element named e slot 2, both null, so PieceGroup lands
  // in slot 3 and its path ends in .3. Indexes count child nodes, not records.
  const auto items = ObjectFormatter::XmlReadObjectArray(
      Parse("<List><a type=\"PieceSetup\"><Rate>7</Rate></a><!-- c --><e/><b type=\"PieceGroup\"/></List>"),
      "LevelInfo.L1.Goals");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].As<PieceSetup>()->Rate, 7);
  EXPECT_EQ(items[0].As<PieceSetup>()->PathName, "LevelInfo.L1.Goals.0");
  EXPECT_TRUE(items[1].IsNull());
  EXPECT_TRUE(items[2].IsNull());
  EXPECT_EQ(items[3].As<PieceGroup>()->PathName, "LevelInfo.L1.Goals.3");
}

TEST_F(ObjectFormatterTest, UntypedRecordsAreNotWritten) {
  pugi::xml_document out;
  const pugi::xml_node element = out.append_child("Item");
  EXPECT_THROW(ObjectFormatter::XmlWriteObject(element, InfoObject(std::make_shared<PieceSetup>())),
               Vessa::NotImplementedException);
  EXPECT_THROW(ObjectFormatter::XmlWriteObjectArray(element, {}), Vessa::NotImplementedException);
}

}  // namespace
}  // namespace Vavovi::Formatters
