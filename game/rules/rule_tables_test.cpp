/*
 * Builds small rule documents as text, loads them into the process-wide table managers and checks
 * what the records, lookups and error texts then answer. Sections and Row assemble the markup,
 * LoadRuleTables reads it, and the tests read back through each manager's Global() or
 * GameConfigInfo::Default(). Those managers are state shared by all the tests here, so the fixture
 * loads a minimal document before each one. Tests of appending, repeated keys and key errors
 * instead feed a manager of their own through ReadXml, which leaves the shared tables alone.
 */
#include "game/rules/rule_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/foundation/errors.h"
#include "game/rules/rule_readers.h"

namespace Vavovi::Infos {
namespace {

// Each member is raw markup pasted in as it stands, so a test can insert comments, entities or
// broken values. Config starts with a "default" row because a load without one fails.
struct Sections {
  std::string Config = "<GameConfigInfo><Key>default</Key></GameConfigInfo>";
  std::string Level;
  std::string Piece;
  std::string Group;
  std::string Series;  // the optional section is left out while this is empty
  std::string Text() const {
    return "<data><Config>" + Config + "</Config><Level>" + Level + "</Level><Piece>" + Piece +
           "</Piece><PieceGroup>" + Group + "</PieceGroup>" +
           (Series.empty() ? std::string() : "<LevelSeries>" + Series + "</LevelSeries>") + "</data>";
  }
};

// Neither key nor body is escaped: a key with an ampersand must be passed as an entity, and a key
// may itself contain elements.
std::string Row(const char* type, const std::string& key, const std::string& body = {}) {
  return std::string("<") + type + "><Key>" + key + "</Key>" + body + "</" + type + ">";
}

class RuleTablesTest : public ::testing::Test {
protected:
  // Sections{} has no pieces, groups, levels or series, so this load empties those tables and
  // leaves just the "default" configuration row.
  void SetUp() override { LoadRuleTables(Sections{}.Text()); }
};

TEST_F(RuleTablesTest, RowWithOnlyAKeyHoldsTheTableDefaults) {
  Sections s;
  s.Piece = Row("PieceInfo", "P");
  LoadRuleTables(s.Text());
  // The second argument of GetInfo picks the answer for an unknown key: true throws
  // InvalidOperationException, false gives null.
  const auto p = PieceInfoManager::Global().GetInfo("P", true);
  EXPECT_EQ(p->PopStyle, PopStyles::Standard);
  EXPECT_EQ(p->Crystal, CrystalColor::None);
  EXPECT_EQ(p->BombType, BombTypes::None);
  EXPECT_EQ(p->CloneMode, PieceCloneModes::None);
  EXPECT_FALSE(p->IsFood);
  EXPECT_EQ(p->PathName, "PieceInfo.P");
  // The shared empty piece is zero-filled instead.
  EXPECT_EQ(static_cast<int>(PieceInfo::Empty()->PopStyle), 0);
  EXPECT_EQ(static_cast<int>(PieceInfo::Empty()->CloneMode), 0);

  const auto config = GameConfigInfo::Default();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->BuffCountMax, 8);
  EXPECT_EQ(config->InitialStepShieldMultiplier, 0.3f);
  EXPECT_EQ(config->BuffAttackLevel, BuffAutoAttackLevels::None);
  EXPECT_EQ(config->OverflowPunish, 5);
  EXPECT_EQ(config->ComboTimesMax, 10.0f);
}

TEST_F(RuleTablesTest, FieldsFollowTheFormatRules) {
  Sections s;
  // AbilityLevelUp gets three slots: an "e" item, the Chest record, and a record element marked
  // n="e". The first and last both read as null. The Chest record's own LevelUps list holds one
  // item and one "e".
  s.Config = Row("GameConfigInfo", "default",
                 "<OverflowPunish>1</OverflowPunish><OverflowPunish>2</OverflowPunish>"
                 "<BuffAttackLevel>Tower</BuffAttackLevel><BuffCountMax> 12 </BuffCountMax>"
                 "<AllLevels><s>x</s><!-- c --><s>y</s></AllLevels><MainLevels/>"
                 "<AbilityLevelUp><e/><AbilityLevelUpInfo><AbilityType>Chest</AbilityType><LevelUps>"
                 "<AbilityLevelUpItem><Silver>abc</Silver><CardCount>4</CardCount></AbilityLevelUpItem><e/>"
                 "</LevelUps></AbilityLevelUpInfo><AbilityLevelUpInfo n=\"e\"/></AbilityLevelUp>") +
             Row("GameConfigInfo", "lower", "<BuffAttackLevel>tower</BuffAttackLevel>"
                                           "<MaxShield>12.0</MaxShield><TestMode>TRUE</TestMode>");
  s.Piece = Row("PieceInfo", "a&amp;b", "<Layer> Area</Layer><DishType>Cross</DishType>");
  // The load is not strict, so "abc", "12.0" and "tower" below take defaults instead of throwing.
  LoadRuleTables(s.Text());
  const auto config = GameConfigInfo::Default();
  EXPECT_EQ(config->OverflowPunish, 1);  // the first of two children
  EXPECT_EQ(config->BuffAttackLevel, BuffAutoAttackLevels::Tower);
  // Blanks around a number are accepted, unlike those before an enumeration name.
  EXPECT_EQ(config->BuffCountMax, 12);
  // A comment inside a string list takes a slot and reads as an empty string, so two strings and
  // one comment give three entries.
  EXPECT_EQ(config->AllLevels, (std::vector<std::string>{"x", "", "y"}));
  EXPECT_TRUE(config->MainLevels.empty());
  ASSERT_EQ(config->AbilityLevelUp.size(), 3u);
  EXPECT_EQ(config->AbilityLevelUp[0], nullptr);
  EXPECT_EQ(config->AbilityLevelUp[2], nullptr);
  // The search has to step over the null in slot 0 before it reaches Chest in slot 1.
  const auto chest = config->FindAbilityLevelUp(AbilityTypes::Chest);
  ASSERT_NE(chest, nullptr);
  // The index in a path is the slot in the list with null slots counted, hence 1 for the only real
  // record.
  EXPECT_EQ(chest->PathName, "GameConfigInfo.default.AbilityLevelUp.1");
  EXPECT_EQ(config->FindAbilityLevelUp(AbilityTypes::Stick), nullptr);
  ASSERT_NE(chest->FindLevelUpItem(0), nullptr);
  // An unreadable number costs its own field alone: Silver falls back to 0 while CardCount beside
  // it is still read as 4.
  EXPECT_EQ(chest->FindLevelUpItem(0)->Silver, 0);
  EXPECT_EQ(chest->FindLevelUpItem(0)->CardCount, 4);
  EXPECT_EQ(chest->FindLevelUpItem(1), nullptr);  // an "e" item
  EXPECT_EQ(chest->FindLevelUpItem(2), nullptr);
  // Indexes before the start or past the end answer null here; they do not throw.
  EXPECT_EQ(chest->FindLevelUpItem(-1), nullptr);

  const auto lower = GameConfigInfoManager::Global().GetInfo("lower", true);
  // Enumeration names are matched with case, so "tower" is unknown, while the boolean "TRUE" below
  // is accepted.
  EXPECT_EQ(lower->BuffAttackLevel, BuffAutoAttackLevels::None);
  // "12.0" does not count as an integer, so the field keeps its default of 50.
  EXPECT_EQ(lower->MaxShield, 50);
  EXPECT_TRUE(lower->TestMode);

  // The key is the decoded text; the path keeps the markup.
  const auto piece = PieceInfoManager::Global().GetInfo("a&b", true);
  EXPECT_EQ(piece->PathName, "PieceInfo.a&amp;b");
  EXPECT_EQ(piece->Layer, LayerId::None);  // a leading blank is no value name
  EXPECT_EQ(piece->DishType, DishTypes::Cross);
}

TEST_F(RuleTablesTest, EnumerationReadersMatchNamesExactly) {
  pugi::xml_document doc;
  // parse_default drops comments. Without parse_comments the comment in the list would vanish
  // before the reader saw it, and four values would come back instead of five.
  doc.load_string("<r><a>Area</a><b>bomb</b><c>2</c><d>U</d><e>u</e>"
                  "<arr><i>Red</i><e/><i>Blue</i><!-- c --><i>red</i></arr></r>",
                  pugi::parse_default | pugi::parse_comments);
  const pugi::xml_node r = doc.child("r");
  EXPECT_EQ(XmlReadEnum(r.child("a"), LayerId::None), LayerId::Area);
  EXPECT_EQ(XmlReadEnum(r.child("b"), BombTypes::None), BombTypes::None);
  // A numeral is not taken as the underlying value; text that matches no name gives the fallback
  // passed in.
  EXPECT_EQ(XmlReadEnum(r.child("c"), BombTypes::None), BombTypes::None);
  EXPECT_EQ(XmlReadEnum(r.child("d"), UVMode::None), UVMode::U);
  EXPECT_EQ(XmlReadEnum(r.child("e"), UVMode::None), UVMode::None);
  // The list form takes no fallback argument. Its five slots read as Red 2, the "e" item 0, Blue
  // 3, and 1 for both the comment and the miscased "red".
  const auto colours = XmlReadEnumArray<CrystalColor>(r.child("arr"));
  std::vector<int> got;
  for (CrystalColor c : colours) got.push_back(static_cast<int>(c));
  EXPECT_EQ(got, (std::vector<int>{2, 0, 3, 1, 1}));

  pugi::xml_node out = doc.append_child("out");
  // The value 0 has no name in PopStyles, so empty text is written. Reading that back gives the
  // caller's fallback, which means 0 does not survive a round trip.
  XmlWriteEnum(out, static_cast<PopStyles>(0));
  EXPECT_STREQ(out.text().get(), "");
  EXPECT_EQ(XmlReadEnum(out, PopStyles::Standard), PopStyles::Standard);
  XmlWriteEnum(out, PopStyles::Plant);
  EXPECT_EQ(XmlReadEnum(out, PopStyles::Standard), PopStyles::Plant);
}

// Each bad document names what is wrong and leaves the loaded tables whole.
TEST_F(RuleTablesTest, FailedLoadsLeaveThePreviousTablesAnswering) {
  // The rows "Keep" and "S" mark the loaded state: after every failed load below they must still
  // be found, and be the only rows in their tables.
  Sections good;
  good.Piece = Row("PieceInfo", "Keep");
  good.Series = Row("LevelSeriesInfo", "S");
  LoadRuleTables(good.Text());
  // Kept to compare by pointer: after a failed load Default() must return this very object, not an
  // equal copy.
  const auto before = GameConfigInfo::Default();

  // Here message is a fragment that the error text must contain, mostly the path of the bad value
  // followed by the reason.
  struct Case {
    const char* name;
    std::string text;
    bool strict;
    std::string message;
  };
  // Each document starts as a copy of good and changes one section, so the error can only come
  // from that change.
  Sections dup = good;
  dup.Level = Row("LevelInfo", "L1") + Row("LevelInfo", "L1");
  Sections noKey = good;
  // An empty Key element counts as no key. Rows are numbered from 1 in the message, so this second
  // row is reported as "Row 2".
  noKey.Piece = Row("PieceInfo", "A") + "<PieceInfo><Key></Key></PieceInfo>";
  Sections noDefault = good;
  noDefault.Config = Row("GameConfigInfo", "test");
  Sections badNumber = good;
  badNumber.Level = Row("LevelInfo", "L1", "<SceneId>abc</SceneId>");
  Sections badType = good;
  badType.Level = Row("LevelInfo", "L2", "<WinCondition type=\"LevelWinCondition_Nope\"/>");
  Sections dupSeries = good;
  dupSeries.Series = Row("LevelSeriesInfo", "S") + Row("LevelSeriesInfo", "S");
  Sections badEnum = good;
  badEnum.Piece = Row("PieceInfo", "P", "<Layer>Sky</Layer>");
  // Wraps text in depth nested elements, so nested(2, "x") is x inside two of them. Loops build
  // it, so the depth costs the test no stack.
  auto nested = [](std::size_t depth, const std::string& text) {
    std::string markup;
    for (std::size_t i = 0; i < depth; ++i) markup += "<a>";
    markup += text;
    for (std::size_t i = 0; i < depth; ++i) markup += "</a>";
    return markup;
  };
  Sections deepField = good;
  // At 80000 levels, a reader that called itself once per level could run out of stack. The load
  // must end in an ordinary exception naming the field, strict or not.
  deepField.Level = Row("LevelInfo", "L1", "<Remark>" + nested(80000, "x") + "</Remark>");
  Sections deepKey = good;
  // A path keeps the key's markup, so this row's path starts with the nested elements themselves
  // and would be very long if it were quoted whole.
  deepKey.Piece = Row("PieceInfo", nested(80000, "K"));
  // Replaces the "default" row but keeps its key; otherwise the load would stop at the absent
  // default row and not at the value under test.
  auto configWith = [&good](const std::string& body) {
    Sections out = good;
    out.Config = Row("GameConfigInfo", "default", body);
    return out.Text();
  };
  Sections commentInRecords = good;
  // The comment sits in slot 0 of Pieces, which is why the expected path ends in ".Pieces.0" and
  // the real record lands in slot 1.
  commentInRecords.Level =
      Row("LevelInfo", "L1", "<Pieces><!-- x --><PieceSetup><Piece>A</Piece></PieceSetup></Pieces>");
  Sections nul = good;
  nul.Level = Row("LevelInfo", "L1", "<Remark>a&#0;b</Remark>");
  Sections hugeType = good;
  // The type name is 1 << 20 = 1048576 characters long, so the message meets the length limit
  // checked below only if the name is cut.
  hugeType.Level = Row("LevelInfo", "L2", "<WinCondition type=\"" + std::string(1 << 20, 'x') + "\"/>");
  // The cases with strict false fail any load: bad structure, keys, nesting depth or a reference
  // to NUL. The ones with strict true are mostly single values that a lenient load replaces and
  // lists, as the end of this test shows. The deep field is tried in both modes.
  const Case cases[] = {
      {"duplicate key", dup.Text(), false, "'LevelInfo.L1'"},
      {"duplicate series key", dupSeries.Text(), false, "'LevelSeriesInfo.S'"},
      {"row without key", noKey.Text(), false, "Row 2 of section \"Piece\""},
      {"missing section", "<data><Config/><Level/><Piece/></data>", false, "\"PieceGroup\" rows is missing"},
      {"not XML", "<data><Config>", false, "not XML"},
      {"wrong root", "<rules/>", false, "root element \"data\""},
      {"no default row", noDefault.Text(), false, "Default game config is not defined."},
      {"malformed number", badNumber.Text(), true, "'LevelInfo.L1.SceneId': \"abc\" is not an Int32"},
      {"unknown type", badType.Text(), true, "'LevelInfo.L2.WinCondition': unknown win-condition type"},
      {"unknown enumeration name", badEnum.Text(), true, "'PieceInfo.P.Layer': \"Sky\" is not a value of LayerId"},
      {"deep field", deepField.Text(), false, "'LevelInfo.L1.Remark'"},
      {"deep field, strict", deepField.Text(), true, "'LevelInfo.L1.Remark'"},
      {"deep key", deepKey.Text(), false, "'PieceInfo.<a><a>"},
      {"sign twice", configWith("<InitialStepShieldMultiplier>+-5</InitialStepShieldMultiplier>"), true,
       "'GameConfigInfo.default.InitialStepShieldMultiplier': \"+-5\" is not a Single"},
      {"separator after the point", configWith("<TotalComboTimes>1.2,3</TotalComboTimes>"), true,
       "'GameConfigInfo.default.TotalComboTimes': \"1.2,3\" is not a Single"},
      {"separator first", configWith("<InitialStepShieldMultiplier>,5</InitialStepShieldMultiplier>"), true,
       "'GameConfigInfo.default.InitialStepShieldMultiplier': \",5\" is not a Single"},
      {"comment in a string array", configWith("<AllLevels><String>L1</String><!-- x --></AllLevels>"), true,
       "'GameConfigInfo.default.AllLevels.1': a comment"},
      {"comment in a record array", commentInRecords.Text(), true, "'LevelInfo.L1.Pieces.0': a comment"},
      {"reference to NUL", nul.Text(), false, "U+0000"},
      {"huge type name", hugeType.Text(), true, "'LevelInfo.L2.WinCondition': unknown win-condition type \"xxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The tables are not reset between cases, so every case starts from what the failed loads
      // before it left behind.
      LoadRuleTables(c.text, RuleLoadOptions{c.strict});
      ADD_FAILURE() << "no error";
    } catch (const Vessa::Exception& e) {
      const std::string what = e.what();
      // The failure output is cut as well, since some of the inputs run to a megabyte.
      EXPECT_NE(what.find(c.message), std::string::npos) << what.substr(0, 1000);
      // Outside text is quoted in part only.
      EXPECT_LT(what.size(), 1000u);
    }
    // Checked inside the loop, so that damage to the tables is reported under the name of the case
    // that caused it.
    EXPECT_EQ(GameConfigInfo::Default(), before);
    EXPECT_NE(PieceInfoManager::Global().GetInfo("Keep", false), nullptr);
    // A count of exactly 1 also shows that no row of the failed document was merged in before the
    // error was raised.
    EXPECT_EQ(PieceInfoManager::Global().Count(), 1);
    EXPECT_EQ(LevelSeriesInfoManager::Global().Count(), 1);
  }
  // Without Strict the same values take their defaults and are listed.
  const RuleLoadResult lenient = LoadRuleTables(badNumber.Text());
  ASSERT_EQ(lenient.Problems.size(), 1u);
  // "abc" was listed as a problem and the field took its default, 0; the row itself is still
  // loaded.
  EXPECT_EQ(LevelInfoManager::Global().GetInfo("L1", true)->SceneId, 0);
  // A comment in an array keeps its slot; without Strict it is only listed.
  const RuleLoadResult slots = LoadRuleTables(commentInRecords.Text());
  ASSERT_EQ(slots.Problems.size(), 1u);
  const auto level = LevelInfoManager::Global().GetInfo("L1", true);
  // Two slots for one record: the comment holds slot 0 as null and the PieceSetup follows in slot
  // 1.
  ASSERT_EQ(level->Pieces.size(), 2u);
  EXPECT_EQ(level->Pieces[0], nullptr);
  // A reference to NUL where escapes are not decoded is no character.
  Sections nulInComment = good;
  // XML does not decode references inside comments or CDATA, so the Remark is four ordinary
  // characters. The load is strict to show that neither place raises the NUL error.
  nulInComment.Level = Row("LevelInfo", "L1", "<!-- &#0; --><Remark><![CDATA[&#0;]]></Remark>");
  LoadRuleTables(nulInComment.Text(), RuleLoadOptions{true});
  EXPECT_EQ(LevelInfoManager::Global().GetInfo("L1", true)->Remark, "&#0;");
}

TEST_F(RuleTablesTest, KeyErrorsCarryTheirFixedTexts) {
  pugi::xml_document doc;
  doc.load_string("<Piece><PieceInfo><Name>x</Name></PieceInfo></Piece>");
  PieceInfoManager table;
  try {
    // Called directly, ReadXml reports a row without a Key through the parameter name of the
    // exception. LoadRuleTables words the same kind of fault with the row number and section.
    table.ReadXml(doc.child("Piece"), false);
    ADD_FAILURE();
  } catch (const Vessa::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "Key = null.");
  }
  try {
    // An empty node is what pugixml returns for a child that does not exist, so this is how an
    // absent section reaches the reader.
    table.ReadXml(pugi::xml_node(), false);
    ADD_FAILURE();
  } catch (const Vessa::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "数据表不存在");
  }
  EXPECT_EQ(table.GetInfo("", false), nullptr);
  try {
    // The text is built from the record type's name and the key looked up.
    table.GetInfo("Nope", true);
    ADD_FAILURE();
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "在PieceInfo中没找到Nope");
  }
}

TEST_F(RuleTablesTest, AppendReplacesInPlaceAndAPlainLoadReplacesAll) {
  pugi::xml_document doc;
  // load_string copies its input into the document, so the temporary string may end with this
  // statement.
  doc.load_string(("<a>" + Row("LevelInfo", "x", "<BgmId>1</BgmId>") + Row("LevelInfo", "y") + "</a><b>" +
                   Row("LevelInfo", "x", "<BgmId>2</BgmId>") + Row("LevelInfo", "z") + "</b>")
                      .c_str());
  LevelInfoManager table;
  table.ReadXml(doc.child("a"), false);
  table.ReadXml(doc.child("b"), true);
  auto rows = table.ToArray();
  // Appending put the new "x" in the old one's slot and added "z" at the end, giving x, y, z. The
  // plain read below drops "y" and leaves x, z.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Key, "x");
  EXPECT_EQ(rows[0]->BgmId, 2);
  EXPECT_EQ(rows[2]->Key, "z");
  table.ReadXml(doc.child("b"), false);
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.GetInfo("y", false), nullptr);
}

// Repeated keys within one section: appending keeps the last row at the place
// of the first; a plain load names the first row whose key came before.
TEST_F(RuleTablesTest, RepeatedKeysWithinOneSection) {
  pugi::xml_document doc;
  // The keys come in the order k, b, k, a, b, k. Both reads below use this one section, and only
  // the append flag differs.
  doc.load_string(("<a>" + Row("LevelInfo", "k", "<BgmId>1</BgmId>") + Row("LevelInfo", "b") +
                   Row("LevelInfo", "k", "<BgmId>2</BgmId>") + Row("LevelInfo", "a") + Row("LevelInfo", "b") +
                   Row("LevelInfo", "k", "<BgmId>3</BgmId>") + "</a>")
                      .c_str());
  LevelInfoManager appended;
  appended.ReadXml(doc.child("a"), true);
  const auto rows = appended.ToArray();
  // The second and third "k" each replace slot 0, so BgmId goes from 1 to 2 to 3, while "a" takes
  // the next free slot after "b".
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Key, "k");
  EXPECT_EQ(rows[0]->BgmId, 3);
  EXPECT_EQ(rows[1]->Key, "b");
  EXPECT_EQ(rows[2]->Key, "a");
  // Lookup by key and the ordered list must hand out the same object; an index still pointing at a
  // replaced row would fail here.
  EXPECT_EQ(appended.GetInfo("k", true), rows[0]);
  EXPECT_EQ(appended.GetInfo("a", true), rows[2]);

  LevelInfoManager plain;
  try {
    plain.ReadXml(doc.child("a"), false);
    ADD_FAILURE();
  } catch (const Vessa::InvalidOperationException& e) {
    // Row 3 ("k" again) comes before row 5 ("b" again).
    EXPECT_STREQ(e.what(), "Duplicate key in 'LevelInfo.k'.");
  }
  // The rows read before the duplicate was met are not kept.
  EXPECT_EQ(plain.Count(), 0);
}

// Regression: the cached configuration followed only the first load.
TEST_F(RuleTablesTest, DefaultFollowsEveryReload) {
  Sections s;
  // The default row comes second in this load and first in the next, so it has to be found by key
  // and not by position.
  s.Config = Row("GameConfigInfo", "test", "<MaxShield>1</MaxShield>") +
             Row("GameConfigInfo", "default", "<MaxShield>2</MaxShield>");
  LoadRuleTables(s.Text());
  EXPECT_EQ(GameConfigInfo::Default()->MaxShield, 2);
  s.Config = Row("GameConfigInfo", "default", "<MaxShield>3</MaxShield>");
  LoadRuleTables(s.Text());
  EXPECT_EQ(GameConfigInfo::Default()->MaxShield, 3);
  // Default() can be null once the table is cleared. The next test gets its configuration back
  // from SetUp.
  GameConfigInfoManager::Global().Clear();
  EXPECT_EQ(GameConfigInfo::Default(), nullptr);
}

TEST_F(RuleTablesTest, GroupsLinkTheirPiecesByStack) {
  Sections s;
  // Three kinds of reference: G exists and has pieces, "Missing" names no group, and "Empty" is a
  // group without pieces.
  s.Config = Row("GameConfigInfo", "default", "<StonePieces>G</StonePieces><LockPieces>Missing</LockPieces>"
                                              "<GarbagePieces>Empty</GarbagePieces>");
  s.Piece = Row("PieceInfo", "P1") + Row("PieceInfo", "P3") + Row("PieceInfo", "Q") + Row("PieceInfo", "Lone");
  s.Group = Row("PieceGroup", "G", "<Pieces><s>P1</s><s>Unknown</s><s>P3</s></Pieces>") +
            Row("PieceGroup", "H", "<Pieces><s>Q</s><s>Q</s></Pieces><FirstIsPrimary>false</FirstIsPrimary>") +
            Row("PieceGroup", "Empty", "<Pieces/>");
  LoadRuleTables(s.Text());
  const auto p1 = PieceInfoManager::Global().GetInfo("P1", true);
  const auto p3 = PieceInfoManager::Global().GetInfo("P3", true);
  // StackNum is the position in the group's list, counted from 1. The unresolved key "Unknown"
  // keeps position 2, so P3 is at 3.
  EXPECT_EQ(p1->StackNum, 1);
  EXPECT_EQ(p3->StackNum, 3);
  // Next steps down the list and Prev steps up. P1 at position 1 has nothing below it and
  // "Unknown" above; P3 at position 3 is the reverse.
  EXPECT_EQ(p1->NextStackPiece(), "");
  EXPECT_EQ(p1->PrevStackPiece(), "Unknown");
  EXPECT_EQ(p3->NextStackPiece(), "Unknown");
  EXPECT_EQ(p3->PrevStackPiece(), "");
  // With FirstIsPrimary not given, the first key of the group is the primary of its pieces.
  EXPECT_EQ(p3->PrimaryStackPiece(), "P1");
  EXPECT_EQ(p3->PrimaryStackPiece_Object(), p1);
  EXPECT_EQ(p1->PrevStackPiece_Object(), nullptr);  // "Unknown" names no row
  EXPECT_EQ(p1->NextStackPiece_Object(), nullptr);
  const auto q = PieceInfoManager::Global().GetInfo("Q", true);
  EXPECT_EQ(q->StackNum, 2);  // the later position wins
  EXPECT_EQ(q->PrimaryStackPiece(), "Q");
  const auto lone = PieceInfoManager::Global().GetInfo("Lone", true);
  EXPECT_EQ(lone->Group, nullptr);
  EXPECT_EQ(lone->NextStackPiece(), "");
  // A piece in no group is its own primary, so callers get a usable key without testing Group
  // first.
  EXPECT_EQ(lone->PrimaryStackPiece(), "Lone");

  const auto config = GameConfigInfo::Default();
  // The stack number is clamped to the group's range 1 to 3: -5 and 0 answer as 1, and 99 answers
  // as 3.
  const std::pair<int, const char*> stones[] = {{-5, "P1"}, {0, "P1"}, {1, "P1"}, {3, "P3"}, {99, "P3"}};
  for (const auto& [stack, key] : stones) EXPECT_EQ(config->GetStoneKey(stack), key) << stack;
  EXPECT_EQ(config->PrimaryStoneKey(), "P1");
  // An unresolved group and a group without pieces both give an empty key instead of throwing.
  EXPECT_EQ(config->GetLockKey(1), "");
  EXPECT_EQ(config->PrimaryLockKey(), "");
  EXPECT_EQ(config->GetGarbageKey(1), "");
  const auto g = config->StonePieces_Object();
  // GetPieceKey also counts from 1 but does not clamp: 0 and 4 lie outside the three positions and
  // give an empty key.
  EXPECT_EQ(g->GetPieceKey(0), "");
  EXPECT_EQ(g->GetPieceKey(4), "");
  EXPECT_EQ(g->GetPieceKey(2), "Unknown");
  // GetPieces_Object counts from 0, so 1 is "Unknown", which has no row and gives null, while 3 is
  // past the end and throws.
  EXPECT_EQ(g->GetPieces_Object(1), nullptr);
  EXPECT_THROW(g->GetPieces_Object(3), Vessa::ArgumentOutOfRangeException);

  // Reading the pieces again drops the links until the groups are read again.
  pugi::xml_document doc;
  doc.load_string(("<Piece>" + Row("PieceInfo", "P1") + "</Piece>").c_str());
  PieceInfoManager::Global().ReadXml(doc.child("Piece"), false);
  EXPECT_EQ(PieceInfoManager::Global().GetInfo("P1", true)->Group, nullptr);

  // ...or until a group links them itself; only a shared group can hand
  // itself to its pieces.
  auto again = std::make_shared<PieceGroup>(*g);
  // Links the pieces that are in the table now. P3 is still listed in the group but its row is
  // gone, and that must not stop P1 from being linked.
  again->CreatePieceCache();
  EXPECT_EQ(PieceInfoManager::Global().GetInfo("P1", true)->Group, again);
  PieceGroup onTheStack;
  EXPECT_THROW(onTheStack.CreatePieceCache(), Vessa::InvalidOperationException);
  EXPECT_EQ(PopPieceCondition::Default, nullptr);
}

TEST_F(RuleTablesTest, LevelListsMapBetweenAllAndMain) {
  Sections s;
  s.Config = Row("GameConfigInfo", "default",
                 "<AllLevels><s>a</s><s>b</s><s>c</s></AllLevels><MainLevels><s>c</s><s>a</s></MainLevels>"
                 "<PetDefeatedAddEnergy_Normal>1</PetDefeatedAddEnergy_Normal>"
                 "<PetDefeatedAddEnergy_Epic>3</PetDefeatedAddEnergy_Epic>");
  s.Level = Row("LevelInfo", "a") + Row("LevelInfo", "b") + Row("LevelInfo", "c");
  LoadRuleTables(s.Text());
  const auto config = GameConfigInfo::Default();
  // Level "a" is entry 0 of AllLevels and entry 1 of MainLevels. A valid index of a level outside
  // MainLevels, such as "b", gives -1; only an index outside AllLevels throws.
  EXPECT_EQ(config->MainLevelIndex(0), 1);
  EXPECT_EQ(config->MainLevelIndex(1), -1);
  EXPECT_TRUE(config->IsMainLevel(2));
  // The opposite direction: main entry 0 is "c", which is entry 2 of AllLevels.
  EXPECT_EQ(config->MainToAllLevel(0), 2);
  EXPECT_THROW(config->MainLevelIndex(3), Vessa::ArgumentOutOfRangeException);
  try {
    config->GetAllLevels_Object(7);
    ADD_FAILURE();
  } catch (const Vessa::ArgumentOutOfRangeException& e) {
    // The message is just the offending index as text.
    EXPECT_STREQ(e.what(), "7");
  }
  using Vavovi::Model::RareValue;
  EXPECT_EQ(config->GetEnergyAdd(RareValue::Normal), 1);
  EXPECT_EQ(config->GetEnergyAdd(RareValue::Epic), 3);
  // A value that matches no rarity gets the same amount as Normal, and no exception.
  EXPECT_EQ(config->GetEnergyAdd(static_cast<RareValue>(9)), 1);
}

// Each role field resolves through its own resolver: a resolver wired to a
// neighbouring field would answer another piece.
TEST_F(RuleTablesTest, RoleFieldsResolveTheirOwnPieces) {
  using Resolver = std::shared_ptr<PieceInfo> (GameConfigInfo::*)() const;
  // Each name serves twice: as the element name of the field in the document and, with "p" in
  // front, as the key of the piece it must resolve to.
  const std::pair<const char*, Resolver> roles[] = {
      {"LeafPiece", &GameConfigInfo::LeafPiece_Object},
      {"StoneHotPiece", &GameConfigInfo::StoneHotPiece_Object},
      {"EggClosedPiece", &GameConfigInfo::EggClosedPiece_Object},
      {"EggOpenedPiece", &GameConfigInfo::EggOpenedPiece_Object},
      {"PowerPieceDummy", &GameConfigInfo::PowerPieceDummy_Object},
      {"RainbowPiece", &GameConfigInfo::RainbowPiece_Object},
      {"DonutPiece", &GameConfigInfo::DonutPiece_Object},
      {"DishHori", &GameConfigInfo::DishHori_Object},
      {"DishVert", &GameConfigInfo::DishVert_Object},
      {"DishAutoLine", &GameConfigInfo::DishAutoLine_Object},
      {"DishAround", &GameConfigInfo::DishAround_Object},
      {"BombPiece", &GameConfigInfo::BombPiece_Object},
      {"BombGarbagePiece", &GameConfigInfo::BombGarbagePiece_Object},
      {"BubblePiece", &GameConfigInfo::BubblePiece_Object},
      {"StovePiece", &GameConfigInfo::StovePiece_Object},
      {"LightSourcePiece", &GameConfigInfo::LightSourcePiece_Object},
      {"TianGouPiece", &GameConfigInfo::TianGouPiece_Object},
      {"RobotPieceBlue", &GameConfigInfo::RobotPieceBlue_Object},
      {"RobotPieceRed", &GameConfigInfo::RobotPieceRed_Object},
      {"BoarPiece", &GameConfigInfo::BoarPiece_Object},
      {"MushroomPiece", &GameConfigInfo::MushroomPiece_Object},
      {"VinePiece", &GameConfigInfo::VinePiece_Object},
      {"AttackAreaPiece", &GameConfigInfo::AttackAreaPiece_Object},
      {"DefendAreaPiece", &GameConfigInfo::DefendAreaPiece_Object},
      {"ClosedAreaPiece", &GameConfigInfo::ClosedAreaPiece_Object},
  };
  Sections s;
  std::string fields;
  // Every field gets a key of its own, for example LeafPiece holds "pLeafPiece", so two swapped
  // resolvers cannot both pass.
  for (const auto& [name, resolver] : roles) {
    fields += std::string("<") + name + ">p" + name + "</" + name + ">";
    s.Piece += Row("PieceInfo", std::string("p") + name);
  }
  s.Config = Row("GameConfigInfo", "default", fields + "<TestLevel>T</TestLevel>");
  s.Level = Row("LevelInfo", "T");
  LoadRuleTables(s.Text());
  const auto config = GameConfigInfo::Default();
  for (const auto& [name, resolver] : roles) {
    // The inner parentheses are required because a call binds tighter than the member-pointer
    // operator, and get() is needed because shared_ptr does not offer that operator.
    const auto piece = (config.get()->*resolver)();
    ASSERT_NE(piece, nullptr) << name;
    EXPECT_EQ(piece->Key, std::string("p") + name);
  }
  EXPECT_EQ(config->TestLevel_Object()->Key, "T");
  // Looked up on every call: a reload without the pieces answers null.
  LoadRuleTables(Sections{}.Text());
  // This config belongs to the previous load and lives on through the shared pointer. Its fields
  // still hold the keys, but the current tables no longer have the rows.
  for (const auto& [name, resolver] : roles) EXPECT_EQ((config.get()->*resolver)(), nullptr) << name;
  EXPECT_EQ(config->TestLevel_Object(), nullptr);
}

TEST_F(RuleTablesTest, SeriesAreLoadedWhenTheDocumentHasThem) {
  Sections s;
  s.Level = Row("LevelInfo", "L1") + Row("LevelInfo", "L2");
  // A comment between the rows of a section is skipped and takes no slot, unlike one inside a list
  // field; the table therefore has two rows.
  s.Series = Row("LevelSeriesInfo", "B", "<Levels><s>L2</s><s>Gone</s></Levels>") + "<!-- c -->" +
             Row("LevelSeriesInfo", "A", "<Levels><s>L1</s></Levels>");
  LoadRuleTables(s.Text());
  const auto rows = LevelSeriesInfoManager::Global().ToArray();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Key, "B");  // document order, not key order
  EXPECT_EQ(rows[0]->PathName, "LevelSeriesInfo.B");
  // Compared by pointer: the resolver hands out the level table's own row and not a copy.
  EXPECT_EQ(rows[0]->GetLevels_Object(0), LevelInfoManager::Global().GetInfo("L2", true));
  EXPECT_EQ(rows[0]->GetLevels_Object(1), nullptr);
  try {
    LevelSeriesInfoManager::Global().GetInfo("C", true);
    ADD_FAILURE();
  } catch (const Vessa::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "在LevelSeriesInfo中没找到C");
  }
  // A document without the section empties the table like any reload.
  s.Series.clear();
  LoadRuleTables(s.Text());
  EXPECT_EQ(LevelSeriesInfoManager::Global().Count(), 0);
  // Series resolve against the level table loaded with them.
  s.Series = Row("LevelSeriesInfo", "A", "<Levels><s>L1</s></Levels>");
  LoadRuleTables(s.Text());
  const auto a = LevelSeriesInfoManager::Global().GetInfo("A", true);
  s.Level = Row("LevelInfo", "L1", "<BgmId>4</BgmId>");
  LoadRuleTables(s.Text());
  // Here a was read by the load before this one, yet it answers with the new row: the series keeps
  // level keys and looks them up on each call.
  EXPECT_EQ(a->GetLevels_Object(0)->BgmId, 4);
}

}  // namespace
}  // namespace Vavovi::Infos

namespace Vavovi::Infos {
namespace {

// Lists are gathered on the stack up to a point and then continue on the
// heap; every length around those points must keep each slot in its place.
TEST_F(RuleTablesTest, LongListsKeepEverySlotInOrder) {
  // The lengths sit just below, at and just above 16 and 32, plus one well past both.
  for (const int count : {15, 16, 17, 31, 32, 33, 70}) {
    SCOPED_TRACE(count);
    Sections s;
    std::string setups;
    std::string levels;
    for (int i = 0; i < count; ++i) {
      // Every fifth slot is a comment or a null item, which still takes its place.
      if (i % 5 == 3) {
        // With 15 items the gaps are slots 3, 8 and 13: odd slots use an "e" item and even ones a
        // comment. The string list has a comment in each gap.
        setups += i % 2 == 0 ? "<!--gap-->" : "<e />";
        levels += "<!--gap-->";
        continue;
      }
      // The slot number goes into both the piece name and the rate, so a shifted or swapped item
      // shows up in its fields.
      setups += "<PieceSetup><Piece>P" + std::to_string(i) + "</Piece><Rate>" + std::to_string(i) +
                "</Rate></PieceSetup>";
      levels += "<String>L" + std::to_string(i) + "</String>";
    }
    s.Config = Row("GameConfigInfo", "default", "<AllLevels>" + levels + "</AllLevels>");
    s.Level = Row("LevelInfo", "L", "<Pieces>" + setups + "</Pieces>");
    // Pieces are written for the gap slots too, so the section has exactly count rows.
    for (int i = 0; i < count; ++i) s.Piece += Row("PieceInfo", "P" + std::to_string(i));
    // Must stay a lenient load, because a strict one refuses comments inside lists.
    LoadRuleTables(s.Text());

    const auto level = LevelInfoManager::Global().GetInfo("L", true);
    // The sizes are asserted before the loop because it indexes both lists without a bounds check.
    ASSERT_EQ(level->Pieces.size(), static_cast<std::size_t>(count));
    const auto config = GameConfigInfo::Default();
    ASSERT_EQ(config->AllLevels.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const auto& setup = level->Pieces[static_cast<std::size_t>(i)];
      const std::string& name = config->AllLevels[static_cast<std::size_t>(i)];
      if (i % 5 == 3) {
        EXPECT_EQ(setup, nullptr) << i;
        EXPECT_EQ(name, "") << i;
        continue;
      }
      ASSERT_NE(setup, nullptr) << i;
      EXPECT_EQ(setup->Piece, "P" + std::to_string(i));
      EXPECT_EQ(setup->Rate, i);
      // Gaps count towards the index: slot 4 holds the fourth record, but its path ends in ".4".
      EXPECT_EQ(setup->PathName, "LevelInfo.L.Pieces." + std::to_string(i));
      EXPECT_EQ(name, "L" + std::to_string(i));
    }
    ASSERT_EQ(PieceInfoManager::Global().Count(), count);
    const auto rows = PieceInfoManager::Global().ToArray();
    for (int i = 0; i < count; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)]->Key, "P" + std::to_string(i));
  }
}

// The rows of a section and the items of a list share their allocations, and
// the paths of a load share one text: a record kept after its table is
// replaced keeps its fields and path (the sanitizer build checks the reads).
TEST_F(RuleTablesTest, RecordsKeptAfterAReloadStayWhole) {
  Sections s;
  std::string rows;
  // Long keys, so that the load's paths fill more than one shared text.
  for (int i = 0; i < 120; ++i) {
    // Each path has 55 fixed characters plus one to three digits, which comes to 6850 characters
    // for the 120 rows.
    rows += Row("PieceInfo", "Piece" + std::string(40, 'x') + std::to_string(i), "<Name>n" + std::to_string(i) + "</Name>");
  }
  s.Piece = rows;
  s.Level = Row("LevelInfo", "L",
                "<Pieces><PieceSetup><Piece>A</Piece></PieceSetup><PieceSetup><Piece>B</Piece></PieceSetup></Pieces>");
  LoadRuleTables(s.Text());
  // The first and last rows are held so that both ends of the shared storage stay in use after the
  // reload.
  const auto first = PieceInfoManager::Global().ToArray().front();
  const auto last = PieceInfoManager::Global().ToArray().back();
  // Copies the pointer to the second list item and lets go of its level, so this item has to keep
  // the list's shared allocation alive alone.
  const auto setup = LevelInfoManager::Global().GetInfo("L", true)->Pieces[1];
  // A view owns no characters. It may be read after the reload only because last is still held and
  // keeps its path text alive.
  const std::string_view lastPath = last->PathName;

  // Drops the tables' own references, so from here the records live only through the three
  // pointers above.
  LoadRuleTables(Sections{}.Text());
  EXPECT_EQ(PieceInfoManager::Global().Count(), 0);
  EXPECT_EQ(LevelInfoManager::Global().Count(), 0);
  EXPECT_EQ(first->Name, "n0");
  EXPECT_EQ(first->PathName, "PieceInfo.Piece" + std::string(40, 'x') + "0");
  EXPECT_EQ(last->Name, "n119");
  EXPECT_EQ(lastPath, "PieceInfo.Piece" + std::string(40, 'x') + "119");
  EXPECT_EQ(setup->Piece, "B");
  EXPECT_EQ(setup->PathName, "LevelInfo.L.Pieces.1");
}

}  // namespace
}  // namespace Vavovi::Infos
