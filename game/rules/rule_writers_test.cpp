/*
 * Exercises the XML writers and the cloners of the rule records. A record goes out through Markup
 * and comes back through ReadBack, each on a throwaway pugixml document, and the result is
 * compared as markup or field by field. The other tests pin the exact markup of a record array,
 * the exception for win conditions, and which parts of a clone are copied, left out or reset.
 */
#include "game/rules/rule_writers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/rules/rule_tables.h"

namespace Vavovi::Infos {
namespace {

template <class R>
std::string Markup(const R* record) {
  pugi::xml_document doc;
  // A null record still gets a root element named after its type, since the name comes from R and
  // not from the object.
  XmlWriteRecord(doc.append_child(std::string(R::TypeName).c_str()), record);
  std::ostringstream out;
  doc.print(out, "", pugi::format_raw);
  return out.str();
}

template <class R>
std::shared_ptr<R> ReadBack(const std::string& markup) {
  pugi::xml_document doc;
  // pugixml's default flags drop comments. They are kept here because a comment node also takes an
  // array slot when read.
  doc.load_string(markup.c_str(), pugi::parse_default | pugi::parse_comments);
  return XmlReadRecord<R>(doc.document_element(), nullptr, "p");
}

TEST(RuleWritersTest, WrittenRecordsReadBackTheSame) {
  GameConfigInfo config;
  config.Key = "default";
  config.InitialStepShieldMultiplier = 0.1f;
  config.BuffAttackLevel = BuffAutoAttackLevels::AllTargets;
  // The empty middle item must keep its slot, or "b" would move to index 1.
  config.AllLevels = {"a", "", "b"};
  config.AbilityLevelUp = {nullptr, std::make_shared<AbilityLevelUpInfo>()};
  config.AbilityLevelUp[1]->LevelUps.push_back(std::make_shared<AbilityLevelUpItem>());
  config.AbilityLevelUp[1]->LevelUps[0]->Silver = -3;
  const std::string markup = Markup(&config);
  const auto back = ReadBack<GameConfigInfo>(markup);
  // Equal markup covers each field the writer puts out, so new fields are checked without new
  // lines here.
  EXPECT_EQ(Markup(back.get()), markup);
  EXPECT_EQ(back->AbilityLevelUp[0], nullptr);
  EXPECT_EQ(back->AbilityLevelUp[1]->LevelUps[0]->Silver, -3);

  PieceInfo piece;
  piece.Key = "a&b<c";
  piece.Crystal = CrystalColor::Yellow;
  piece.CloneMode = static_cast<PieceCloneModes>(0);  // no name: written empty, read back as the default
  const auto piece2 = ReadBack<PieceInfo>(Markup(&piece));
  EXPECT_EQ(piece2->Key, "a&b<c");
  EXPECT_EQ(piece2->Crystal, CrystalColor::Yellow);
  EXPECT_EQ(piece2->CloneMode, PieceCloneModes::None);

  EXPECT_EQ(Markup<PieceGroup>(nullptr), "<PieceGroup n=\"e\"/>");
}

TEST(RuleWritersTest, RecordArraysNameTheirItemsAfterTheType) {
  auto boss = std::make_shared<LevelWinCondition_DefeatBoss>();
  boss->Pieces = {"B"};
  boss->Count = 1;
  const std::vector<std::shared_ptr<LevelWinCondition_DefeatBoss>> items = {boss, nullptr};
  pugi::xml_document doc;
  pugi::xml_node array = doc.append_child("Goals");
  XmlWriteRecordArray(array, items);
  std::ostringstream out;
  array.print(out, "", pugi::format_raw);
  EXPECT_EQ(out.str(),
            "<Goals><LevelWinCondition_DefeatBoss><Pieces><String>B</String></Pieces><Count>1</Count>"
            "</LevelWinCondition_DefeatBoss><e/></Goals>");

  const auto clones = CloneRecordArray(items);
  ASSERT_EQ(clones.size(), 2u);
  // A different pointer with equal contents shows a deep copy.
  EXPECT_NE(clones[0], boss);
  EXPECT_EQ(clones[0]->Pieces, boss->Pieces);
  EXPECT_EQ(clones[1], nullptr);
  EXPECT_EQ(CloneRecord(std::shared_ptr<PieceSetup>()), nullptr);
}

TEST(RuleWritersTest, WinConditionsCannotBeWritten) {
  // No win condition is set here, yet the write must throw.
  LevelInfo level;
  pugi::xml_document doc;
  EXPECT_THROW(XmlWriteRecord(doc.append_child("LevelInfo"), &level), Vessa::NotImplementedException);
}

TEST(RuleWritersTest, ClonesShareNothingAndDropRunTimeState) {
  CoreInfoFamily::Initialize();  // the win-condition cloners are registered there
  LevelInfo level;
  level.Key = "L";
  // Set to a non-empty path so that the check for an empty one below proves something.
  level.PathName = "LevelInfo.L";
  level.Pieces = {std::make_shared<PieceSetup>(), nullptr};
  auto boss = std::make_shared<LevelWinCondition_DefeatBoss>();
  boss->Pieces = {"B"};
  boss->Count = 2;
  level.WinCondition = boss;
  const auto clone = CloneRecord(level);
  EXPECT_EQ(clone->PathName, "");
  EXPECT_EQ(clone->Key, "L");
  ASSERT_EQ(clone->Pieces.size(), 2u);
  EXPECT_NE(clone->Pieces[0], level.Pieces[0]);
  EXPECT_EQ(clone->Pieces[1], nullptr);
  // The cast shows that the copy keeps its derived type behind the base pointer.
  const auto* cloned = dynamic_cast<const LevelWinCondition_DefeatBoss*>(clone->WinCondition.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_NE(cloned, boss.get());
  EXPECT_EQ(cloned->Count, 2);

  struct Custom final : LevelWinCondition {
    std::string_view KindName() const override { return "Custom"; }
  };
  // Custom has no registered cloner, and such a kind clones to null.
  EXPECT_EQ(CloneLevelWinCondition(std::make_shared<Custom>()), nullptr);

  PieceInfo piece;
  piece.Group = std::make_shared<PieceGroup>();
  // Like Group, given a non-default value so that the clone's reset can be seen.
  piece.StackNum = 2;
  const auto pieceClone = CloneRecord(piece);
  EXPECT_EQ(pieceClone->Group, nullptr);
  EXPECT_EQ(pieceClone->StackNum, 0);
}

}  // namespace
}  // namespace Vavovi::Infos
