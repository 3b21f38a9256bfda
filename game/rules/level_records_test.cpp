/*
 * These tests pin how level rows are read from XML, how weighted piece picks spend their random
 * draws, and how win conditions and level series resolve. The fixture loads a tiny rule table,
 * then each test parses a small LevelInfo fragment and queries the resulting record. Picks run
 * against a scripted generator that logs the bounds of each draw, so both the result and the draw
 * sequence are checked. One test repeats a pick with the real seeded generator to compare its
 * state afterwards. Tests that need win condition kinds call CoreInfoFamily::Initialize before
 * parsing, as the kinds are looked up in a registry.
 */
#include "game/rules/level_records.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

#include "framework/foundation/errors.h"
#include "framework/foundation/seeded_random.h"
#include "game/rules/rule_readers.h"
#include "game/rules/rule_tables.h"
#include "game/rules/rule_writers.h"
#include "game/rules/win_condition_formatter.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_records.h"

namespace Vavovi::Infos {
namespace {

// Answers the scripted values in turn and records the bounds of every draw.
struct ScriptedRandom final : RuleRandom {
  // Values are returned as they stand, without a check against the requested bounds, which lets a
  // test feed a draw such as -1.
  std::deque<std::int32_t> Script;
  std::vector<std::pair<std::int32_t, std::int32_t>> Calls;
  std::int32_t Range(std::int32_t min, std::int32_t max) override {
    // The bounds are logged before the script is consulted, so draws answered by the fallback
    // below are counted too.
    Calls.emplace_back(min, max);
    // With the script used up, each draw gives its lower bound; for a range starting at 0 that
    // lands on the first entry tried with a positive rate.
    if (Script.empty()) return min;
    const std::int32_t v = Script.front();
    Script.pop_front();
    return v;
  }
};

using Bounds = std::vector<std::pair<std::int32_t, std::int32_t>>;

class LevelRecordsTest : public ::testing::Test {
protected:
  // F1 and F2 are food, while Rock leaves IsFood out and counts as not food. The key "Nope" used
  // in several tests is absent from this table on purpose, so it resolves to no piece.
  void SetUp() override {
    LoadRuleTables(
        "<data><Config><GameConfigInfo><Key>default</Key></GameConfigInfo></Config><Level/><Piece>"
        "<PieceInfo><Key>F1</Key><IsFood>True</IsFood></PieceInfo>"
        "<PieceInfo><Key>F2</Key><IsFood>True</IsFood></PieceInfo>"
        "<PieceInfo><Key>Rock</Key></PieceInfo></Piece><PieceGroup/></data>");
  }

  // Wraps the body in a row with Key "L" and reads it under the path "LevelInfo.L", the prefix
  // expected in later PathName checks. Loading replaces the shared document's tree, so node
  // handles from an earlier call must not be kept; the returned record can be.
  static std::shared_ptr<LevelInfo> Level(const std::string& body) {
    doc_.load_string(("<LevelInfo><Key>L</Key>" + body + "</LevelInfo>").c_str());
    return XmlReadRecord<LevelInfo>(doc_.document_element(), nullptr, "LevelInfo.L");
  }

  // Builds one piece library element, where `name` selects the level field, such as "Pieces" or
  // "PiecesC". The rate is written even when it is 0, because an entry without a Rate element
  // reads as 100.
  static std::string Library(const char* name, std::initializer_list<std::pair<const char*, int>> entries) {
    std::string out = std::string("<") + name + ">";
    for (const auto& [key, rate] : entries) {
      out += "<PieceSetup><Piece>" + std::string(key) + "</Piece><Rate>" + std::to_string(rate) + "</Rate></PieceSetup>";
    }
    return out + "</" + name + ">";
  }

  static inline pugi::xml_document doc_;
};

TEST_F(LevelRecordsTest, RowWithOnlyAKeyHoldsTheDefaults) {
  const auto level = Level("");
  EXPECT_EQ(level->UserStepLimit, 10);
  EXPECT_TRUE(level->FillRandomFood);
  EXPECT_EQ(level->FillOption, BoardFillOption::SlideDown);
  EXPECT_TRUE(level->AutoFillOnTop);
  for (int row = 0; row < 8; ++row) EXPECT_EQ(level->GetRowLogic(row), RowLogicTypes::None);
  EXPECT_EQ(level->WinCondition, nullptr);
  doc_.load_string("<PieceSetup><Piece>F1</Piece></PieceSetup>");
  // An entry that names only its piece still takes part in picks, with weight 100.
  EXPECT_EQ(XmlReadRecord<PieceSetup>(doc_.document_element(), nullptr, "p")->Rate, 100);
}

TEST_F(LevelRecordsTest, RowRulesAndEntryLookups) {
  // Row indexes are zero-based while the element names start at 1, so Row1 answers index 0 and
  // Row8 answers index 7. Indexes outside 0 to 7 give None instead of throwing.
  const auto level = Level("<Row1>WindLeft</Row1><Row8>Large</Row8>" + Library("Pieces", {{"F1", 1}, {"Nope", 1}}));
  EXPECT_EQ(level->GetRowLogic(0), RowLogicTypes::WindLeft);
  EXPECT_EQ(level->GetRowLogic(7), RowLogicTypes::Large);
  EXPECT_EQ(level->GetRowLogic(8), RowLogicTypes::None);
  EXPECT_EQ(level->GetRowLogic(-1), RowLogicTypes::None);
  EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::Default, 0)->Key, "F1");
  // Index 1 exists but its key is unknown, and index 2 is past the end; both come back as null, so
  // a caller can't tell them apart by the result.
  EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::Default, 1), nullptr);
  EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::Default, 2), nullptr);
  EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::None, 0), nullptr);
  const auto infos = level->GetPieceInfos(SpawnLibraryType::Default);
  // The unresolved key keeps its slot as null, so positions in the list still match positions in
  // the library.
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[1], nullptr);
  EXPECT_TRUE(level->GetPieceInfos(SpawnLibraryType::B).empty());
}

// Each entry tried costs one draw in [0, rest), rest shrinking by the rates passed.
TEST_F(LevelRecordsTest, WeightedPickDrawsOncePerEntryTried) {
  struct Case {
    const char* name;
    std::string library;
    std::deque<std::int32_t> script;
    const char* expected;
    Bounds calls;
  } cases[] = {
      {"rates 0 0 5 fall to the third", Library("Pieces", {{"F1", 0}, {"F2", 0}, {"Rock", 5}}), {0, 0, 0}, "Rock",
       {{0, 5}, {0, 5}, {0, 5}}},
      {"rates 5 0 0 take the first", Library("Pieces", {{"F1", 5}, {"F2", 0}, {"Rock", 0}}), {4}, "F1", {{0, 5}}},
      {"second entry after one miss", Library("Pieces", {{"F1", 3}, {"F2", 2}, {"Rock", 5}}), {3, 1}, "F2",
       {{0, 10}, {0, 7}}},
      {"all zero gives the last", Library("Pieces", {{"F1", 0}, {"F2", 0}}), {}, "F2", {{0, 0}, {0, 0}}},
      {"empty library draws nothing", "", {}, "", {}},
  };
  // An entry is hit when the draw is below its rate. With rates 3, 2, 5 the draw 3 in [0, 10)
  // misses F1, the range shrinks to 10 - 3 = 7, and the draw 1 is below 2, giving F2. When all
  // rates are 0 no draw can hit, and the walk ends on the last entry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto level = Level(c.library);
    ScriptedRandom rnd;
    rnd.Script = c.script;
    EXPECT_EQ(level->GetRandomPieceTypeId(SpawnLibraryType::Default, rnd), c.expected);
    EXPECT_EQ(rnd.Calls, c.calls);
  }
  // Only PiecesC is filled here. The None and unknown-value picks must leave the generator
  // untouched, so the single logged draw belongs to the pick from C.
  const auto level = Level(Library("PiecesC", {{"F1", 1}}));
  ScriptedRandom rnd;
  EXPECT_EQ(level->GetRandomPieceInfo(SpawnLibraryType::None, rnd), nullptr);
  EXPECT_EQ(level->GetRandomPieceInfo(static_cast<SpawnLibraryType>(42), rnd), nullptr);
  EXPECT_EQ(level->GetRandomPieceTypeId(SpawnLibraryType::C, rnd), "F1");
  EXPECT_EQ(rnd.Calls, (Bounds{{0, 1}}));
}

// A draw below zero at an empty slot once dereferenced the empty slot.
TEST_F(LevelRecordsTest, AnEmptySlotIsNeverPickedButTakesItsDraw) {
  // The e element becomes an empty slot that adds nothing to the rate sum, which stays 5.
  const auto level = Level("<Pieces><e/><PieceSetup><Piece>F1</Piece><Rate>5</Rate></PieceSetup></Pieces>");
  ASSERT_EQ(level->Pieces.size(), 2u);
  ScriptedRandom rnd;
  // The draw of -1 is below even a zero rate, so a plain comparison would select the empty slot.
  // The pick has to move on with the range still at 5, and the second draw, 0, then hits F1.
  rnd.Script = {-1, 0};
  EXPECT_EQ(level->GetRandomPieceTypeId(SpawnLibraryType::Default, rnd), "F1");
  EXPECT_EQ(rnd.Calls, (Bounds{{0, 5}, {0, 5}}));
}

TEST_F(LevelRecordsTest, RateSumIsTakenOnceOnTheFirstPick) {
  const auto level = Level(Library("Pieces", {{"F1", 2}, {"F2", 2}}));
  ScriptedRandom rnd;
  level->GetRandomPieceInfo(SpawnLibraryType::Default, rnd);
  // Adding F1 again would raise a fresh sum from 4 to 6. The next pick still draws in [0, 4), so
  // changes to a library after its first pick do not alter the total it uses.
  level->Pieces.push_back(level->Pieces.front());
  // The first pick logged the same bounds, so they are dropped to make sure the check sees the
  // second pick.
  rnd.Calls.clear();
  level->GetRandomPieceInfo(SpawnLibraryType::Default, rnd);
  EXPECT_EQ(rnd.Calls.front(), (std::pair<std::int32_t, std::int32_t>{0, 4}));
}

// The rates sum to 3, and a try costs one draw for F1, two for Rock and three for Nope. In the
// food case, draws 1 and 0 reach Rock, which is refused, and the next 0 takes F1: three draws in
// total.
TEST_F(LevelRecordsTest, FilteredPickRetriesABoundedNumberOfTimes) {
  const auto level = Level(Library("Pieces", {{"F1", 1}, {"Rock", 1}, {"Nope", 1}}));
  struct Case {
    const char* name;
    bool mustFood;
    const char* except;
    std::int32_t retries;
    std::deque<std::int32_t> script;
    const char* expected;
    std::size_t draws;
  } cases[] = {
      {"no tries draw nothing", false, "", 0, {}, "", 0},
      {"food refuses the rock, then takes F1", true, "", 10, {1, 0, 0}, "F1", 3},
      {"every try equals except", false, "F1", 4, {0, 0, 0, 0}, "", 4},
      {"an unknown key ends at once", true, "", 10, {1, 1}, "", 3},
      {"except lets others through", false, "F1", 3, {1, 0}, "Rock", 2},
  };
  // In the unknown-key case the draws 1 and 1 pass F1 and Rock, and the fallback 0 lands on Nope.
  // That null ends the search after three draws although ten tries were allowed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom rnd;
    rnd.Script = c.script;
    EXPECT_EQ(level->GetRandomPieceTypeId(SpawnLibraryType::Default, rnd, c.mustFood, c.except, c.retries),
              c.expected);
    EXPECT_EQ(rnd.Calls.size(), c.draws);
  }
}

TEST_F(LevelRecordsTest, WrapDrawsOnlyWhenTheLevelHasAWrap) {
  ScriptedRandom rnd;
  // A rate of 100 has no effect without a wrap type, and no draw is spent.
  EXPECT_EQ(Level("<WrapRate>100</WrapRate>")->GetRandomPieceWrapType(rnd), PieceWrapType::None);
  EXPECT_TRUE(rnd.Calls.empty());
  rnd.Script = {0};
  // WrapRate defaults to 0, so even the lowest draw misses, yet the draw is still taken.
  EXPECT_EQ(Level("<WrapType>Ice</WrapType>")->GetRandomPieceWrapType(rnd), PieceWrapType::None);
  EXPECT_EQ(rnd.Calls, (Bounds{{0, 100}}));
  // 29 is the highest draw that succeeds at a rate of 30, as the draw must be below the rate.
  rnd.Script = {29};
  EXPECT_EQ(Level("<WrapType>Jam</WrapType><WrapRate>30</WrapRate>")->GetRandomPieceWrapType(rnd),
            PieceWrapType::Jam);
}

TEST_F(LevelRecordsTest, SeededPicksConsumeTheSameDrawsAsTheirCount) {
  // Zero rates force the pick through all three entries whatever the seed yields.
  const auto level = Level(Library("Pieces", {{"F1", 0}, {"F2", 0}, {"Rock", 0}}));
  Vessa::Helpers::SeededRandom board(1234);
  Vessa::Helpers::SeededRandom reference(1234);
  EXPECT_EQ(level->GetRandomPieceTypeId(SpawnLibraryType::Default, board), "Rock");
  for (int i = 0; i < 3; ++i) reference.Range(0, 1);
  // Both generators began with the same seed, so equal next values mean the pick advanced the
  // board's generator by exactly three draws. A change in that number would shift every later
  // result drawn from the same generator.
  EXPECT_EQ(board.NextInt(), reference.NextInt());
}

TEST_F(LevelRecordsTest, WinConditionsAreChosenByTheirType) {
  CoreInfoFamily::Initialize();
  struct Case {
    const char* markup;
    const char* kind;
  } cases[] = {
      {"<WinCondition type=\"LevelWinCondition_DefeatBoss\"/>", "LevelWinCondition_DefeatBoss"},
      {"<WinCondition type=\"LevelWinCondition_Battle\" n=\"e\"/>", ""},
      {"<WinCondition type=\"levelwincondition_battle\"/>", ""},
      {"<WinCondition/>", ""},
      {"<WinCondition type=\"LevelWinCondition_FreeBattle\"><x/></WinCondition>", "LevelWinCondition_FreeBattle"},
  };
  // An empty expected kind stands for a null condition. Type names are matched with case, a
  // missing type gives null, and n="e" gives null even beside a valid type. An unknown child
  // element does not stop the kind from being created.
  for (const Case& c : cases) {
    const auto level = Level(c.markup);
    EXPECT_EQ(level->WinCondition ? level->WinCondition->KindName() : "", std::string_view(c.kind)) << c.markup;
  }
  const auto boss = Level("<WinCondition type=\"LevelWinCondition_DefeatBoss\"/>");
  const auto* b = dynamic_cast<const LevelWinCondition_DefeatBoss*>(boss->WinCondition.get());
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Pieces.empty());
  EXPECT_EQ(b->Count, 0);
  EXPECT_EQ(b->PathName, "LevelInfo.L.WinCondition");

  const auto pop = Level(
      "<WinCondition type=\"LevelWinCondition_PopPiece\"><Pieces><PopPieceCondition><Piece>F1</Piece>"
      "<Count>3</Count><Sizer>Small</Sizer></PopPieceCondition><e/></Pieces></WinCondition>");
  const auto* p = dynamic_cast<const LevelWinCondition_PopPiece*>(pop->WinCondition.get());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Pieces.size(), 2u);
  EXPECT_EQ(p->Pieces[0]->Sizer, SizerTypes::Small);
  EXPECT_EQ(p->Pieces[0]->PathName, "LevelInfo.L.WinCondition.Pieces.0");
  // The element without a piece condition keeps its slot as null, so the indexes in item paths
  // follow the child positions.
  EXPECT_EQ(p->Pieces[1], nullptr);
  EXPECT_THROW(Formatters::LevelWinConditionFormatter::XmlWriteLevelWinCondition(pugi::xml_node(), p),
               Vessa::NotImplementedException);
}

TEST_F(LevelRecordsTest, WinConditionArraysHaveOneSlotPerChildNode) {
  CoreInfoFamily::Initialize();
  using Formatters::LevelWinConditionFormatter;
  EXPECT_TRUE(LevelWinConditionFormatter::XmlReadLevelWinConditionArray(pugi::xml_node(), "x").empty());
  pugi::xml_document doc;
  // Comments must be kept by the parser here, as the test needs a child node that is not an
  // element. It fills slot 1 with null, the untyped e fills slot 2, and the boss goal therefore
  // gets index 3 in its path. The names of the child elements play no part.
  doc.load_string("<Goals><a type=\"LevelWinCondition_Battle\"/><!-- c --><e/>"
                  "<b type=\"LevelWinCondition_DefeatBoss\"><Count>2</Count></b></Goals>",
                  pugi::parse_default | pugi::parse_comments);
  const auto goals = LevelWinConditionFormatter::XmlReadLevelWinConditionArray(doc.child("Goals"), "Row.Goals");
  ASSERT_EQ(goals.size(), 4u);
  EXPECT_EQ(goals[0]->KindName(), "LevelWinCondition_Battle");
  EXPECT_EQ(goals[1], nullptr);
  EXPECT_EQ(goals[2], nullptr);
  EXPECT_EQ(goals[3]->PathName, "Row.Goals.3");

  // Clones are new objects of the same kind with the same data and no path.
  struct Unregistered final : LevelWinCondition {
    std::string_view KindName() const override { return "Unregistered"; }
  };
  auto withOther = goals;
  // A kind with no registered cloner comes out as null in its slot, and the array keeps its
  // length.
  withOther.push_back(std::make_shared<Unregistered>());
  const auto clones = CloneLevelWinConditionArray(withOther);
  ASSERT_EQ(clones.size(), 5u);
  EXPECT_NE(clones[0], goals[0]);
  EXPECT_EQ(clones[0]->KindName(), "LevelWinCondition_Battle");
  EXPECT_EQ(clones[1], nullptr);
  const auto* boss = dynamic_cast<const LevelWinCondition_DefeatBoss*>(clones[3].get());
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Count, 2);
  EXPECT_EQ(boss->Pieces_Count(), 0);
  EXPECT_EQ(boss->PathName, "");
  EXPECT_EQ(clones[4], nullptr);
}

// A kind of this test only, registered beside the four real ones.
struct TestGoal final : LevelWinConditionBase {
  std::int32_t Marker = 0;
  std::string_view KindName() const override { return "TestGoal"; }
};

TEST_F(LevelRecordsTest, KindsAreClonedByTheClonerOfTheirExactClass) {
  using Formatters::LevelWinConditionFormatter;
  // Counts calls to the registered reader, to show that the lookup by type name reached it.
  int reads = 0;
  LevelWinConditionFormatter::RegisterXML<TestGoal>(
      "TestGoal",
      [&reads](pugi::xml_node, std::shared_ptr<TestGoal> def, std::string_view, Formatters::RuleDiagnostics*) {
        ++reads;
        return def ? def : std::make_shared<TestGoal>();
      },
      [](const std::shared_ptr<TestGoal>& value) {
        auto copy = std::make_shared<TestGoal>();
        // Adding 1 makes the registered cloner visible: a source marker of 4 must come back as 5,
        // which a plain member copy would not give.
        copy->Marker = value->Marker + 1;
        return copy;
      });
  pugi::xml_document doc;
  doc.load_string("<WinCondition type=\"TestGoal\"/>");
  const auto read = LevelWinConditionFormatter::XmlReadLevelWinCondition(doc.first_child(), nullptr, "p");
  ASSERT_NE(std::dynamic_pointer_cast<TestGoal>(read), nullptr);
  EXPECT_EQ(reads, 1);

  // The default handed to a kind's reader must be of that kind.
  EXPECT_THROW(LevelWinConditionFormatter::XmlReadLevelWinCondition(
                   doc.first_child(), std::make_shared<LevelWinCondition_Battle>(), "p"),
               Vessa::InvalidCastException);

  auto source = std::make_shared<TestGoal>();
  source->Marker = 4;
  const auto clone = std::dynamic_pointer_cast<TestGoal>(CloneLevelWinCondition(source));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Marker, 5);
  EXPECT_EQ(CloneLevelWinCondition(nullptr), nullptr);

  // Registration itself refuses a null reader, so the error does not wait until an element of that
  // type is read.
  EXPECT_THROW(LevelWinConditionFormatter::RegisterXML<TestGoal>("TestGoal", nullptr, [](const auto& v) { return v; }),
               Vessa::ArgumentNullException);
  EXPECT_THROW(LevelWinConditionFormatter::XmlWriteLevelWinConditionArray(doc.first_child(), {read}),
               Vessa::NotImplementedException);
}

// The record is added under "L", the Key that the Level helper gives its row, which is what links
// the two. Clearing the data turns the answer into 0, with no version remembered from the earlier
// query.
TEST_F(LevelRecordsTest, ChallengeVersionComesFromTheConfigurationData) {
  Vavovi::Model::Testing::FakeModelData data;
  auto challenge = std::make_shared<Vavovi::Model::LevelChallengeInfo>();
  challenge->Version = 7;
  data.Add("L", challenge);
  EXPECT_EQ(Level("")->GetChallengeLevelVersion(), 7);
  data.Clear();
  EXPECT_EQ(Level("")->GetChallengeLevelVersion(), 0);
}

TEST_F(LevelRecordsTest, SeriesResolveTheirLevels) {
  pugi::xml_document doc;
  // Keys are kept as written, so the repeated L and the unknown Gone both count towards the three
  // entries. They are resolved only when GetLevels_Object is called, against the global level
  // table filled below.
  doc.load_string("<LevelSeriesInfo><Key>S</Key><Levels><s>L</s><s>Gone</s><s>L</s></Levels></LevelSeriesInfo>");
  pugi::xml_document levels;
  levels.load_string("<Level><LevelInfo><Key>L</Key></LevelInfo></Level>");
  LevelInfoManager::Global().ReadXml(levels.child("Level"), false);
  const auto series = XmlReadRecord<LevelSeriesInfo>(doc.document_element(), nullptr, "LevelSeriesInfo.S");
  EXPECT_EQ(series->Levels_Count(), 3);
  EXPECT_EQ(series->GetLevels_Object(0)->Key, "L");
  EXPECT_EQ(series->GetLevels_Object(1), nullptr);
  // A try block is used so the message can be checked as well as the type. Index 3 equals the size
  // and is the first one refused, and ADD_FAILURE catches the case where nothing is thrown.
  try {
    series->GetLevels_Object(3);
    ADD_FAILURE();
  } catch (const Vessa::ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "3");
  }
}

}  // namespace
}  // namespace Vavovi::Infos
