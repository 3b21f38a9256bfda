/*
 * Checks the two kinds that change foods in place: one swaps picked foods for a single new type
 * after a flight, the other removes obstacles, fills the board and shuffles it. Most cases follow
 * the same path: lay out a board, build a seeded skill, check and cast it, then run the clock to
 * just before and just after the expected moment. Two random generators are watched separately,
 * the skill's own and the board's, because a draw from the wrong one would change the results that
 * a seed gives.
 */
#include <gtest/gtest.h>

#include "game/board/dudod_tile.h"
#include "game/rules/level_records.h"
#include "game/skills/kinds/askill_replace_same_food.h"
#include "game/skills/kinds/askill_shuffle.h"
#include "game/skills/kinds/stick_kinds_test_support.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::SkillStatusCode;

// Goes through the enumerator names, so it also fails if a name and its registered slot drift
// apart.
TEST(ReplaceFoodKinds, EachValueBuildsItsClassWithTheTablesArguments) {
  auto replace = SkillManager::CreateSkill(Model::AttackSkillTypes::ReplaceSameFood);
  auto* kind = dynamic_cast<ASkill_ReplaceSameFood*>(replace.get());
  ASSERT_NE(kind, nullptr);
  EXPECT_FALSE(kind->Upper());
  auto shuffle = SkillManager::CreateSkill(Model::AttackSkillTypes::Shuffle);
  EXPECT_NE(dynamic_cast<ASkill_Shuffle*>(shuffle.get()), nullptr);
}

class ReplaceFoodTest : public StickKindsTest {};

TEST_F(ReplaceFoodTest, ReplaceSameFoodTable) {
  struct Row {
    const char* Name;
    const char* Board;
    std::int32_t Value;
    bool Upper;
    SkillStatusCode Code;
    std::size_t Replaced;
    // Foods the pick shuffles.
    std::int32_t Candidates;
  };
  const char* six = "A B C . . .\n. . . . . .\n. . . D E F\n";
  // Replaced is the smaller of value and candidates: 4 of 6 foods for value 4, all 6 for value 9.
  // Candidates counts every food that could be taken, since the pick draws once for each.
  const Row rows[] = {
      {"value 4 turns four of six foods into one type", six, 4, false, SkillStatusCode::Success, 4, 6},
      {"a value above the foods takes them all", six, 9, false, SkillStatusCode::Success, 6, 6},
      {"upper takes only the rows above 4", "A . .\n. . .\n. . .\n. . .\n. B C\n", 3, true, SkillStatusCode::Success,
       1, 1},
      {"upper with foods only below", ". . .\n. . .\n. . .\n. . .\n. B C\n", 3, true, SkillStatusCode::NoFood, 0, 0},
      {"no food", "R R .\n", 2, false, SkillStatusCode::NoFood, 0, 0},
      {"value 0", six, 0, false, SkillStatusCode::ValueNotValid, 0, 0},
      {"a negative value finds nothing", six, -1, false, SkillStatusCode::NoFood, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Layout(row.Board);
    auto skill = MakeSkill<ASkill_ReplaceSameFood>(31, row.Value, 1, row.Upper);
    EXPECT_EQ(skill->CheckSkill(board.get()), row.Code);
    skill->ShowSkillAiming(board.get());
    const std::vector<std::string> aimed = kindView->Marks;
    // Read after aiming but before the cast: the pick is already made by now, and the cast must
    // reuse it so that the marked foods are the ones replaced.
    EXPECT_EQ(SkillDraws(*skill), row.Candidates);
    std::vector<PiecePtr> targets;
    // Characters 1 and 3 of a mark are the column and the row, one digit each. The pieces are
    // fetched before the cast, so that old and new ones in the same cell can be told apart later.
    for (const std::string& cell : aimed) targets.push_back(At(cell[1] - '0', cell[3] - '0'));
    const std::int32_t boardDraws = Draws();
    EXPECT_EQ(skill->CastSkill(board.get()), row.Code);
    EXPECT_EQ(aimed.size(), row.Replaced);
    // The new type comes after the pick's draws, from the same generator.
    std::string type;
    if (row.Code == SkillStatusCode::Success) {
      // Replays the skill's draws: one per candidate is skipped, 6 and not 4 in the first case,
      // then the type is requested with the same arguments. If both generators then give the same
      // next number, the skill drew nothing more.
      Vessa::Helpers::SeededRandom twin(31);
      for (std::int32_t i = 0; i < row.Candidates; ++i) twin.NextInt();
      const auto info =
          board->PlayingLevel()->GetRandomPieceInfo(Infos::SpawnLibraryType::Default, twin, true, "", 10);
      ASSERT_NE(info, nullptr);
      type = info->Key;
      // A copy, so that looking at the next number doesn't advance the skill's own generator.
      Vessa::Helpers::SeededRandom afterCast = skill->Random;
      EXPECT_EQ(afterCast.NextInt(), twin.NextInt()) << "no other draw";
    }
    Run(0.7f);
    for (const PiecePtr& target : targets) EXPECT_TRUE(target->IsInBoard()) << "the flight takes 0.75 s";
    // Brings the total to 0.8 s, just past the landing. For refused casts the target list is empty
    // and the loops check nothing.
    Run(0.1f);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      EXPECT_FALSE(targets[i]->IsInBoard());
      const PiecePtr now = At(aimed[i][1] - '0', aimed[i][3] - '0');
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(now->TypeId(), type);
    }
    EXPECT_EQ(log->Count("PlaySound(Game_PieceReplace)"), row.Replaced);
    EXPECT_EQ(Draws(), boardDraws) << "the board's generator is not drawn";
    EXPECT_EQ(skill->State(), DudodSkillState::None);
  }
}

// With one food and value 1 the pick is certain. The piece in the cell must be a new object, so
// the dish and the floating state can't simply have survived on the old one.
TEST_F(ReplaceFoodTest, ReplaceSameFoodHandsOnDishAndFloating) {
  Layout("A . .\n");
  const PiecePtr apple = At(0, 0);
  apple->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  apple->StartFloating();
  auto skill = MakeSkill<ASkill_ReplaceSameFood>(2, 1, 1, false);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Run(0.8f);
  const PiecePtr now = At(0, 0);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, apple);
  EXPECT_EQ(now->CompondDishType(), Infos::DishTypes::Cross);
  EXPECT_TRUE(now->IsFloating());
  EXPECT_EQ(kindView->Count("PlaceUnderBoardView"), 1u);
}

TEST_F(ReplaceFoodTest, ReplaceSameFoodTargetsGoneInFlightStillFinish) {
  Layout("A B C D\n");
  auto skill = MakeSkill<ASkill_ReplaceSameFood>(2, 4, 1, false);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // Destroys all four targets while their flights are under way; the skill must still leave its
  // casting state once the 0.75 s are over.
  for (std::int32_t u = 0; u < 4; ++u) board->DestroyPiece(At(u, 0));
  Run(0.8f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

TEST_F(ReplaceFoodTest, ShuffleTable) {
  struct Row {
    const char* Name;
    const char* Board;
    std::int32_t Value;
    // Obstacles and garbage bombs the pick shuffles, and how many go.
    std::int32_t Candidates;
    std::size_t Removed;
  };
  // The first board has three candidates: two R and the garbage bomb. Value 1 removes one and
  // value 5 is capped at three, yet both draw three times. Zero and negative values draw nothing
  // but still succeed.
  const Row rows[] = {
      {"one of two rocks and a garbage bomb", "R A BombGarbage\nB R C\n", 1, 3, 1},
      {"all of them", "R A BombGarbage\nB R C\n", 5, 3, 3},
      {"nothing to remove: only fills and shuffles", "A B C\n", 2, 0, 0},
      {"value 0 still fills and shuffles", "R A B\n", 0, 0, 0},
      {"a negative value still fills and shuffles", "R A B\n", -4, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TearDown();
    SetUp();
    Layout(row.Board);
    auto skill = MakeSkill<ASkill_Shuffle>(13, row.Value, 1);
    EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success);
    const std::int32_t boardDraws = Draws();
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(SkillDraws(*skill), row.Candidates) << "the skill's generator serves the pick alone";
    EXPECT_GT(Draws(), boardDraws) << "the new foods, the fill and the shuffle draw from the board";
    EXPECT_EQ(log->Count("GravityPop"), row.Removed);
    // Checked before any time passes: the cast itself fills the whole board, including the cells
    // the short layouts left empty.
    for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v) EXPECT_EQ(MainRow(v).find('.'), std::string::npos);
    RunWithPoppers(0.8f);
    EXPECT_TRUE(skill->IsSkillCasting()) << "finished by a timer of 0.85 s";
    // Reaches 0.9 s in total, just past the timer.
    RunWithPoppers(0.1f);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
  }
}

// Clears the main layer at 0.5 s, in the middle of the cast. The skill must still end by 0.9 s, so
// its finish can't depend on a piece arriving or surviving.
TEST_F(ReplaceFoodTest, ShuffleFinishesOnItsTimerWhateverTheBoardDoes) {
  Layout("R A B\n");
  auto skill = MakeSkill<ASkill_Shuffle>(13, 1, 1);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  RunWithPoppers(0.5f);
  board->LayerMain().Clear();
  RunWithPoppers(0.4f);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
