/*
 * Tests the skill that sends stick foods back onto the board, where a food goes to a cell that
 * completes a line of its type, failing that beside a food of its type, and failing that onto any
 * food. The boards are written so that the options are known in advance, and a twin generator with
 * the skill's seed predicts which one is drawn. Other tests cover an empty stick, a piece that
 * cannot be made, pieces lost in flight and a huge value. A flight takes 1.2 s, so landings are
 * checked only after a longer run.
 */
#include <gtest/gtest.h>

#include "game/board/dudod_tile.h"
#include "game/skills/kinds/askill_stick_food_back.h"
#include "game/skills/kinds/stick_kinds_test_support.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::SkillStatusCode;

TEST(StickFoodBackKind, ItsValueBuildsTheClass) {
  auto skill = SkillManager::CreateSkill(Model::AttackSkillTypes::StickFoodBack);
  // The cast of a null skill is null too, so this one check covers both a missing builder and a
  // wrong class.
  ASSERT_NE(dynamic_cast<ASkill_StickFoodBack*>(skill.get()), nullptr);
  EXPECT_FALSE(skill->RequireUndoStickAction());
}

// A full board with Apple only at (2,3) and (3,3), Bean at (1,3) and
// Cherry at (4,3); no other Apple anywhere, so nothing is filled.
constexpr const char* kPairBoard =
    "B C D E F B C D\n"
    "C D E F B C D E\n"
    "D E F B C D E F\n"
    "D B A A C E F D\n"
    "F B C D E F B C\n"
    "B C D E F B C D\n"
    "C D E F B C D E\n"
    "D E F B C D E F\n";

class StickFoodBackTest : public StickKindsTest {
protected:
  // Only the seed and the value vary between the tests; the power stays at 1.
  std::shared_ptr<ASkill_StickFoodBack> Skill(std::int32_t seed, std::int32_t value) {
    return MakeSkill<ASkill_StickFoodBack>(seed, value, 1);
  }
};

TEST_F(StickFoodBackTest, TheTwoOptionsOfAPairAreOneDrawApart) {
  // Pattern 3 at (1,3) is listed before pattern 1 at (4,3): the row is
  // scanned from the left.
  for (std::int32_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    Layout(kPairBoard);
    StickOf({"Apple"});
    const PiecePtr flown = stickView->Stick->GetPieceAt(0);
    // With the same seed the twin's first Range(0, 2) is the pick the skill will make: 0 for the
    // option listed first, (1,3), and 1 for (4,3). Another listing order, or an extra draw before
    // the pick, would break the match.
    Vessa::Helpers::SeededRandom twin(seed);
    const Int2 expected = twin.Range(0, 2) == 0 ? Int2{1, 3} : Int2{4, 3};
    auto skill = Skill(seed, 1);
    EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success);
    const std::int32_t boardDraws = Draws();
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(SkillDraws(*skill), 1);
    EXPECT_TRUE(StickKeys().empty());
    EXPECT_TRUE(kindView->Marks.empty()) << "nothing is marked";
    Run(1.1f);
    EXPECT_TRUE(skill->IsSkillCasting()) << "the flight takes 1.2 s";
    // Brings the clock to 1.25 s, just past the flight's 1.2 s.
    Run(0.15f);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(At(expected.x, expected.y), flown);
    // Row 3 starts as DBAACEFD: the Apple over the Bean gives DAAACEFD, over the Cherry DBAAAEFD.
    // The three Apples still stand there when the skill ends.
    EXPECT_EQ(MainRow(3), expected.x == 1 ? "DAAACEFD" : "DBAAAEFD");
    EXPECT_EQ(Draws(), boardDraws) << "a full board fills nothing";
    EXPECT_EQ(log->Count("PlaySound_Compo"), 1u);
  }
}

TEST_F(StickFoodBackTest, OptionsOfOneCellAreListedHorizontalFirst) {
  // Apples at (0,0), (1,0) and (0,1): at cell (0,0) pattern 1 gives (2,0)
  // before pattern 4 gives (0,2); no other cell gives an option.
  for (std::int32_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    Layout(
        "A A D E F B C D\nA D E F B C D E\nD E F B C D E F\nE F B C D E F B\n"
        "B C D E F B C D\nC D E F B C D E\nD E F B C D E F\nE F B C D E F B\n");
    StickOf({"Apple"});
    const PiecePtr apple = stickView->Stick->GetPieceAt(0);
    // A draw of 0 stands for pattern 1 and 1 for pattern 4. With the list the other way round, the
    // two cells would be exchanged for each seed.
    Vessa::Helpers::SeededRandom twin(seed);
    const std::string expected = twin.Range(0, 2) == 0 ? "(2,0)" : "(0,2)";
    auto skill = Skill(seed, 1);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    Run(1.3f);
    EXPECT_EQ(Cell(apple->U(), apple->V()), expected);
  }
}

TEST_F(StickFoodBackTest, PlacementsTable) {
  struct Row {
    const char* Name;
    const char* Board;
    std::vector<std::string> Stick;
    std::int32_t Value;
    SkillStatusCode Code;
    // Where each piece may land (any of these), per piece sent.
    std::vector<std::vector<std::string>> Lands;
    // A line costs one draw, whether one or two are on offer, and a fallback costs one draw for
    // each candidate cell. So 1 + 6 is the pick between two lines and then the six cells beside
    // the pair, and 64 is a full board of foods. -1 leaves the count unchecked.
    std::int32_t Draws;
  };
  // The cells left, right, above and below of the Apples at (2,3) and (3,3). Both line cells are
  // among them, so the second piece may come down on the first.
  const std::vector<std::string> besideThePair = {"(1,3)", "(4,3)", "(2,2)", "(3,2)", "(2,4)", "(3,4)"};
  const Row rows[] = {
      {"two pieces never share a line's cell: the second falls back beside an Apple", kPairBoard,
       {"Apple", "Apple"}, 2, SkillStatusCode::Success, {{"(1,3)", "(4,3)"}, besideThePair}, 1 + 6},
      {"a type with no line goes beside a food of its type", kPairBoard, {"Egg"}, 1, SkillStatusCode::Success,
       {{}}, -1},
      {"a boss is no place: only pattern 1 is left",
       "S A A B C D E F\nB C D E F B C D\nC D E F B C D E\nD E F B C D E F\n"
       "B C D E F B C D\nC D E F B C D E\nD E F B C D E F\nE F B C D E F B\n",
       {"Apple"}, 1, SkillStatusCode::Success, {{"(3,0)"}}, 1},
      {"an empty cell over a blocking Down piece is no place",
       "A A Tile B C D E F\nB C D E F B C D\nC D E F B C D E\nD E F B C D E F\n"
       "B C D E F B C D\nC D E F B C D E\nD E F B C D E F\nE F B C D E F B\n",
       {"Apple"}, 1, SkillStatusCode::Success, {{"(0,1)", "(1,1)"}}, 2},
      {"no Apple at all: onto any of the 64 foods",
       "B C D E F B C D\nC D E F B C D E\nD E F B C D E F\nE F B C D E F B\n"
       "B C D E F B C D\nC D E F B C D E\nD E F B C D E F\nE F B C D E F B\n",
       {"Apple"}, 1, SkillStatusCode::Success, {{}}, 64},
      {"no food anywhere leaves the stick alone",
       "R R R R R R R R\nR R R R R R R R\nR R R R R R R R\nR R R R R R R R\n"
       "R R R R R R R R\nR R R R R R R R\nR R R R R R R R\nR R R R R R R R\n",
       {"Apple"}, 1, SkillStatusCode::PlaceNotFound, {}, -1},
      {"value 0", kPairBoard, {"Apple"}, 0, SkillStatusCode::PlaceNotFound, {}, 0},
      {"a negative value", kPairBoard, {"Apple"}, -3, SkillStatusCode::PlaceNotFound, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Layout(row.Board);
    StickOf(row.Stick);
    // Collected before the cast takes them off, and in stick order, so that stickPieces[i] belongs
    // to Lands[i].
    std::vector<PiecePtr> stickPieces;
    for (const auto& ref : stickView->Stick->PieceRefs()) stickPieces.push_back(ref->Piece);
    auto skill = Skill(11, row.Value);
    const std::vector<std::string> stickBefore = StickKeys();
    EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success) << "the check always passes";
    EXPECT_EQ(skill->CastSkill(board.get()), row.Code);
    if (row.Draws >= 0) { EXPECT_EQ(SkillDraws(*skill), row.Draws); }
    if (row.Code != SkillStatusCode::Success) { EXPECT_EQ(StickKeys(), stickBefore); }
    Run(1.3f);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    // Lands is empty when the cast is refused. An empty inner list accepts whatever cell the piece
    // lands on, as long as it is on the board.
    for (std::size_t i = 0; i < row.Lands.size(); ++i) {
      const PiecePtr& piece = stickPieces[i];
      // A fallback may land on an earlier piece's cell and replace it.
      if (i + 1 < row.Lands.size() && !piece->IsInBoard()) continue;
      ASSERT_TRUE(piece->IsInBoard());
      const std::string cell = Cell(piece->U(), piece->V());
      if (!row.Lands[i].empty()) {
        EXPECT_NE(std::find(row.Lands[i].begin(), row.Lands[i].end(), cell), row.Lands[i].end()) << cell;
      }
    }
  }
}

TEST_F(StickFoodBackTest, AFoodWithoutALineLandsBesideItsType) {
  Layout(kPairBoard);
  StickOf({"Fig"});
  const PiecePtr fig = stickView->Stick->GetPieceAt(0);
  auto skill = Skill(3, 1);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Run(1.3f);
  ASSERT_TRUE(fig->IsInBoard());
  // It replaced a food of another type that had a Fig beside it.
  EXPECT_TRUE(board->LayerMain().GetIsBesidePiece(fig->U(), fig->V(), "Fig"));
}

TEST_F(StickFoodBackTest, AnEmptyStickSendsNewLevelFoodsFromTheStickAnchor) {
  // Holes are filled first, from the board's generator.
  Layout(kPairBoard);
  board->DestroyPiece(At(7, 7));
  const std::int32_t before = Draws();
  // Taken after the hole is made and before the cast, so the difference counts only the views that
  // the cast adds.
  const std::size_t viewsBefore = view->Views.size();
  auto skill = Skill(21, 2);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  EXPECT_GT(Draws(), before) << "the fill draws from the board";
  EXPECT_NE(At(7, 7), nullptr);
  EXPECT_EQ(skill->Count(), 2);
  EXPECT_EQ(kindView->Count("DetachForFlight"), 2u);
  EXPECT_EQ(view->Views.size() - viewsBefore, 3u) << "one filled hole, two new foods";
  Run(1.3f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(log->Count("PlaySound_Compo"), 2u);
}

TEST_F(StickFoodBackTest, AnEmptyStickDrawsItsKeysFromTheSkillsGenerator) {
  // A full board fills nothing, so the board's generator stays untouched.
  Layout(kPairBoard);
  const std::int32_t before = Draws();
  auto skill = Skill(21, 2);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // Equal here, where the test with a hole expects more: a difference could only come from
  // choosing the new foods with the board's generator.
  EXPECT_EQ(Draws(), before);
  EXPECT_GE(SkillDraws(*skill), 2) << "a key and a pick at least per new food";
  Run(1.3f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

TEST_F(StickFoodBackTest, ANewFoodThatCannotBeMadeIsSkippedAndTheCastStillEnds) {
  // Without a playing level an empty slot has no key to make a piece of:
  // the stick's Apple flies, the second piece is skipped with an error line.
  Layout(kPairBoard);
  StickOf({"Apple"});
  const PiecePtr apple = stickView->Stick->GetPieceAt(0);
  board->SetPlayingLevel(nullptr);
  auto skill = Skill(3, 2);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // One and not the value of 2: if the skipped piece were counted, the skill would wait for a
  // landing that never comes.
  EXPECT_EQ(skill->Count(), 1);
  EXPECT_EQ(ErrorLines(), 1u);
  Run(1.3f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_TRUE(apple->IsInBoard());
}

TEST_F(StickFoodBackTest, AValueOfZeroStillFillsTheBoard) {
  Layout("A B . .\n");
  const std::int32_t before = Draws();
  auto skill = Skill(1, 0);
  // The cast fails, yet the two holes of the row are filled, so the fill has to come before the
  // value of 0 stops the sending.
  EXPECT_EQ(skill->CastSkill(board.get()), SkillStatusCode::PlaceNotFound);
  EXPECT_GT(Draws(), before);
  EXPECT_EQ(MainRow(0).find('.'), std::string::npos);
}

TEST_F(StickFoodBackTest, ReplacingACompoundDishHandsItsDishOn) {
  Layout(kPairBoard);
  // Both line cells get the same dish, so the result does not depend on which of them the seed
  // picks.
  At(1, 3)->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  At(4, 3)->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  StickOf({"Apple"});
  const PiecePtr apple = stickView->Stick->GetPieceAt(0);
  auto skill = Skill(4, 1);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Run(1.3f);
  EXPECT_EQ(apple->CompondDishType(), Infos::DishTypes::Cross);
}

TEST_F(StickFoodBackTest, TargetsOrTheFlownPiecesGoneInFlightStillFinish) {
  for (bool flown : {false, true}) {
    SCOPED_TRACE(flown ? "the flown pieces destroyed" : "the line cells emptied");
    TearDown();
    SetUp();
    Layout(kPairBoard);
    StickOf({"Apple", "Apple"});
    std::vector<PiecePtr> pieces = {stickView->Stick->GetPieceAt(0), stickView->Stick->GetPieceAt(1)};
    auto skill = Skill(8, 2);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    if (flown) {
      for (const PiecePtr& p : pieces) p->Destroy(*board);
    } else {
      // Columns 1 to 4 of rows 2 to 4 take in both line cells and the other cells beside the
      // Apples, so no chosen target is left.
      for (std::int32_t v = 2; v <= 4; ++v)
        for (std::int32_t u = 1; u <= 4; ++u)
          if (PiecePtr p = At(u, v)) board->DestroyPiece(p);
    }
    Run(1.3f);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    // A piece whose target has gone still comes down on the board, while one destroyed in flight
    // is not put back.
    for (const PiecePtr& p : pieces) EXPECT_EQ(p->IsInBoard(), !flown);
  }
}

TEST_F(StickFoodBackTest, AHugeValueSendsOnePieceACellAndSaysSo) {
  // The fallbacks always find a food, so only the bound ends the sending.
  Layout(kPairBoard);
  auto skill = Skill(5, 1000000);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // The million is cut to the 64 cells of the 8 by 8 board, with one error line for the whole cut
  // and not one for each piece left out.
  EXPECT_EQ(skill->Count(), 64);
  EXPECT_EQ(ErrorLines(), 1u);
  Run(1.3f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
