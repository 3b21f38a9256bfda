// The attacker kinds that pop a fixed shape: the 3 x 3 block at a random
// centre, the highest row of foods, and the bosses and side targets.
#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include "game/skills/kinds/askill_pop3x3.h"
#include "game/skills/kinds/askill_pop_food.h"
#include "game/skills/kinds/askill_pop_food_line3.h"
#include "game/skills/kinds/askill_pop_side_target.h"
#include "game/skills/kinds/askill_pop_top_row.h"
#include "game/skills/kinds/pop_kinds_test_support.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::SkillStatusCode;

// The letter at (u, v) is number (u + v) mod 6 of A to F, so (2, 3) holds F. Orthogonal neighbours
// differ and no cell starts empty, so an empty cell after a cast was emptied by the skill.
constexpr const char* kFullOfFoods =
    "A B C D E F A B\nB C D E F A B C\nC D E F A B C D\nD E F A B C D E\n"
    "E F A B C D E F\nF A B C D E F A\nA B C D E F A B\nB C D E F A B C";

// Both helpers only read state, so a test can call them before and after a cast and compare the
// two results.
class PopShapeKindsTest : public PopKindsTest {
protected:
  // Counts over the whole device log, which may already hold errors from earlier steps; callers
  // compare two readings instead of expecting an absolute number.
  std::size_t ErrorLines() const {
    std::size_t n = 0;
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) ++n;
    return n;
  }
  // The cells whose Main piece is gone.
  Cells EmptyCells() const {
    // The scan goes row by row, so the result is ordered by v, then u. Tests compare it with ==
    // against lists written in that order. Cells the layout left empty are included.
    Cells out;
    for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v)
      for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
        if (!board->LayerMain().GetPiece(u, v)) out.push_back({u, v});
    return out;
  }
};

TEST_F(PopShapeKindsTest, RegisteredValuesBuildTheirClasses) {
  // Casting raw numbers ties the test to the slot values themselves, so moving a kind to another
  // slot fails here.
  auto at = [](std::int32_t value) { return SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(value)); };
  auto lower = std::dynamic_pointer_cast<ASkill_Pop3x3>(at(30));
  auto upper = std::dynamic_pointer_cast<ASkill_Pop3x3>(at(31));
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_FALSE(lower->Upper());
  EXPECT_TRUE(upper->Upper());
  EXPECT_NE(std::dynamic_pointer_cast<ASkill_PopSideTarget>(at(45)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<ASkill_PopTopRow>(at(53)), nullptr);
}

// A second generator with the same seed predicts the centre, which works only while the skill
// draws the column before the row. The layout is made once, so later casts also meet cells that
// earlier ones emptied and must still finish.
TEST_F(PopShapeKindsTest, Pop3x3DrawsColumnThenRowAndPopsTheBlockRowByRow) {
  Layout(kFullOfFoods);
  struct Row {
    bool Upper;
    std::int32_t MaxRow;
  };
  // Range excludes its upper bound: Range(1, 6) gives 1 to 5 and Range(1, 3) gives 1 or 2, hence
  // the largest rows 5 and 2. Starting at 1 keeps the block from crossing the top or left edge.
  for (const Row r : {Row{false, 5}, Row{true, 2}}) {
    SCOPED_TRACE(r.Upper);
    std::set<std::pair<std::int32_t, std::int32_t>> centres;
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
      Vessa::Helpers::SeededRandom twin(seed);
      const std::int32_t u = twin.Range(1, 6);
      const std::int32_t v = r.Upper ? twin.Range(1, 3) : twin.Range(1, 6);
      auto skill = std::make_shared<ASkill_Pop3x3>(r.Upper);
      // Neither the value nor the power is read: the frame's check passes.
      Prepare(skill, 0, 0, seed);
      // The recorder keeps flights from earlier casts; without clearing, entry 0 would belong to
      // the previous seed.
      flights->Flights.clear();
      EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success);
      skill->ShowSkillAiming(board.get());
      ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
      EXPECT_EQ(SkillDraws(*skill), 2);
      ASSERT_EQ(flights->Flights.size(), 1u);
      EXPECT_EQ(flights->Flights[0].Cell, (Int2{u, v}));
      EXPECT_EQ(flights->Flights[0].Duration, 1.0f);
      EXPECT_GE(v, 1);
      EXPECT_LE(v, r.MaxRow);
      EXPECT_GE(u, 1);
      EXPECT_LE(u, 5);
      EXPECT_TRUE(skill->IsSkillCasting());
      Land();
      EXPECT_EQ(skill->State(), DudodSkillState::None);
      centres.insert({u, v});
    }
    // There are 25 possible centres for the full range and 10 for the upper one; more than four
    // different ones over 40 seeds rules out a fixed or nearly fixed centre.
    EXPECT_GT(centres.size(), 4u);
  }
  // Nothing marked, and the last row and column never reached.
  EXPECT_TRUE(aiming->Marked.empty());
  // The furthest centre is 5 and the block reaches one cell beyond it, so 6 is the highest index
  // that can be emptied on an 8 x 8 board.
  for (Int2 c : EmptyCells()) EXPECT_TRUE(c.x < 7 && c.y < 7) << c.x << "," << c.y;
}

TEST_F(PopShapeKindsTest, Pop3x3AtCentreOneOnePopsTheTopLeftBlock) {
  Layout(kFullOfFoods);
  std::int32_t seed = 1;
  // Looks for the first seed that gives centre (1, 1). The row is drawn only if the column was 1,
  // and it is then the second number of that seed, just as in the skill.
  for (;; ++seed) {
    Vessa::Helpers::SeededRandom twin(seed);
    const std::int32_t u = twin.Range(1, 6);
    if (u == 1 && twin.Range(1, 6) == 1) break;
  }
  auto skill = std::make_shared<ASkill_Pop3x3>(false);
  Prepare(skill, 1, 1, seed);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Advance(0.9f);
  EXPECT_TRUE(EmptyCells().empty()) << "the block pops when the projectile lands, after 1 s";
  Land();
  Cells block;
  for (std::int32_t v = 0; v < 3; ++v)
    for (std::int32_t u = 0; u < 3; ++u) block.push_back({u, v});
  EXPECT_EQ(EmptyCells(), block);
  // One sound for the landing, not one for each of the nine foods.
  EXPECT_EQ(log->Count("PlaySound_Compo"), 1u);
  // The block reads A B C, B C D, C D E, so the letter A occurs once and its pop record must be
  // exactly 1.
  EXPECT_EQ(board->GetRoundPiecePopRecord("Apple")->PopCounts[static_cast<std::size_t>(Model::PopIntent::Normal)], 1);
  EXPECT_EQ(Draws(), 0) << "the board's generator is not drawn";
}

// This kind launches nothing: searching, popping and finishing all happen before CastSkill
// returns, so the events and the state are checked before any time passes.
TEST_F(PopShapeKindsTest, TopRowPopsTheFoodsOfTheHighestFoodRowInsideTheCast) {
  struct Row {
    const char* Name;
    const char* Board;
    SkillStatusCode Status;
    Cells Emptied;
  };
  // Emptied lists cells in the order EmptyCells scans them. In the first case the row A R B is
  // chosen and its obstacle at (1, 2) stays, so only columns 0 and 2 are expected.
  const Row rows[] = {
      // Obstacles in rows 0 and 1 do not count as a row of foods.
      {"obstacles above", "R R . R\n. R . .\nA R B .\nC C C C", SkillStatusCode::Success, {{0, 2}, {2, 2}}},
      {"first row", "A . B\nC C C", SkillStatusCode::Success, {{0, 0}, {2, 0}}},
      {"no food", "R R\nR .", SkillStatusCode::NoTopRow, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // Rebuilds the fixture by hand for each case, because gtest sets it up once per test and the
    // sound and score counts would otherwise add up. The last SetUp is matched by gtest's own
    // TearDown.
    TearDown();
    SetUp();
    Layout(r.Board);
    auto skill = std::make_shared<ASkill_PopTopRow>();
    Prepare(skill, 0, 0, 1);
    std::int32_t started = 0, finished = 0;
    skill->SkillStarted.Add([&] { ++started; });
    skill->SkillFinished.Add([&] { ++finished; });
    // The layouts contain holes, such as (1, 0) in "A . B"; they are noted here and subtracted
    // below so that they don't pass for popped foods.
    const Cells emptyBefore = EmptyCells();
    EXPECT_EQ(skill->CastSkill(board.get()), r.Status);
    EXPECT_TRUE(flights->Flights.empty());
    // The board alone decides the row, so nothing is drawn at random.
    EXPECT_EQ(SkillDraws(*skill), 0);
    if (r.Status == SkillStatusCode::Success) {
      // Finished before the cast returned.
      EXPECT_EQ(skill->State(), DudodSkillState::None);
      EXPECT_EQ(started, 1);
      EXPECT_EQ(finished, 1);
      EXPECT_EQ(log->Count("PlaySound_Compo"), 1u);
      // One score number per food popped.
      EXPECT_EQ(log->Count("CreateAdditionalPopScore"), r.Emptied.size());
    }
    // Time runs on after a refused cast too, to show that nothing was left pending.
    Land();
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    Cells emptied;
    for (Int2 c : EmptyCells())
      if (std::find(emptyBefore.begin(), emptyBefore.end(), c) == emptyBefore.end()) emptied.push_back(c);
    EXPECT_EQ(emptied, r.Emptied);
  }
}

// Value 2 allows two flights. The single boss takes the first, and one of the three side targets
// at (0, 1), (7, 1) and (0, 3) gets the other, depending on the seed.
TEST_F(PopShapeKindsTest, SideTargetSendsBossesFirstThenOuterColumnTargets) {
  // A boss, targets in columns 0 and 7 and one in column 3 that is never chosen.
  Layout(". . . . . . . .\nT . . T . . . T\n. . . . S . . .\nT . . . . . . .");
  std::set<std::pair<std::int32_t, std::int32_t>> seconds;
  for (std::int32_t seed = 1; seed <= 20; ++seed) {
    auto skill = std::make_shared<ASkill_PopSideTarget>();
    Prepare(skill, 2, 1, seed);
    flights->Flights.clear();
    // The frame's check: nothing is searched and nothing marked.
    EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success);
    skill->ShowSkillAiming(board.get());
    EXPECT_TRUE(aiming->Marked.empty());
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // Three side targets, then one boss.
    EXPECT_EQ(SkillDraws(*skill), 4);
    const Cells targets = flights->Targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], (Int2{4, 2}));
    EXPECT_TRUE(targets[1].x == 0 || targets[1].x == 7) << targets[1].x;
    // Row 2 holds nothing but the boss; the side targets lie in rows 1 and 3.
    EXPECT_NE(targets[1].y, 2);
    seconds.insert({targets[1].x, targets[1].y});
    // Withdrawn at once, so the board stays as it was for the next seed.
    skills.clear();
    // Both the fixture's list and this pointer must let go before Land; a skill still alive would
    // pop its targets and leave later seeds fewer candidates.
    skill.reset();
    Land();
  }
  EXPECT_GT(seconds.size(), 1u);
}

// The first three boards hold a valid target in column 0, so their refusal comes from the number
// alone. In the last one the numbers are fine, but the target stands in column 3.
TEST_F(PopShapeKindsTest, SideTargetRefusesAndMisses) {
  struct Row {
    const char* Name;
    const char* Board;
    std::int32_t Value, Power;
    SkillStatusCode Status;
  };
  const Row rows[] = {
      {"value 0", "T", 0, 1, SkillStatusCode::ValueNotValid},
      {"power 0", "T", 1, 0, SkillStatusCode::ValueNotValid},
      {"negative value", "T", -3, 1, SkillStatusCode::ValueNotValid},
      {"no boss and no side target", ". . . T", 2, 1, SkillStatusCode::NoTarget},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TearDown();
    SetUp();
    Layout(r.Board);
    auto skill = std::make_shared<ASkill_PopSideTarget>();
    Prepare(skill, r.Value, r.Power, 1);
    EXPECT_EQ(skill->CastSkill(board.get()), r.Status);
    EXPECT_TRUE(flights->Flights.empty());
    Land();
    EXPECT_EQ(skill->State(), DudodSkillState::None);
  }
}

// Value sets how many targets are hit and power how often each is hit on landing: 2 flights with 3
// pops each. Count falls from 2 to 0 as they land, and the skill ends at 0.
TEST_F(PopShapeKindsTest, SideTargetPopsPowerTimesAndFinishesOnTheLastLanding) {
  // A tower of three points takes three hits.
  Layout("T . . . . . . T");
  auto skill = std::make_shared<ASkill_PopSideTarget>();
  Prepare(skill, 2, 3, 4);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  ASSERT_EQ(flights->Flights.size(), 2u);
  EXPECT_EQ(skill->Count(), 2);
  Land();
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(skill->Count(), 0);
  // Six hits but two sounds, one per landing.
  EXPECT_EQ(log->Count("PlaySound_Compo"), 2u);
  EXPECT_EQ(Draws(), 0) << "the board's generator is not drawn";
}

// The power here is the largest 32-bit number, which uncut would mean over two billion pops in one
// landing. The cast must still succeed and finish.
TEST_F(PopShapeKindsTest, AHugePowerIsCutWithAnErrorLine) {
  // Each family pops one cell that many times in one landing.
  const std::function<std::shared_ptr<DudodSkill>()> kinds[] = {
      [] { return std::make_shared<ASkill_PopFood>(); },
      [] { return std::make_shared<ASkill_PopFoodLine3>(LineDirectionTypes::Horizontal); },
      [] { return std::make_shared<ASkill_PopSideTarget>(); },
  };
  for (const auto& make : kinds) {
    // One board serves all three kinds: a food for the first two and a target in column 7 for the
    // last.
    Layout("A . . . . . . T");
    auto skill = make();
    Prepare(skill, 1, std::numeric_limits<std::int32_t>::max(), 2);
    // The log carries over from one kind to the next, so the difference is what shows one error
    // line per skill.
    const auto errorsBefore = ErrorLines();
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    Land();
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(ErrorLines() - errorsBefore, 1u);
    // The layout uses row 0 alone; emptying it keeps leftovers from this kind out of the next
    // one's candidates.
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
      if (PiecePtr p = board->LayerMain().GetPieceShared(u, 0)) board->DestroyPiece(p);
  }
}

// A landing on an emptied cell must still be counted as landed, or the skill would stay in its
// casting state for good.
TEST_F(PopShapeKindsTest, ShapesFinishWhenTheirTargetsGoWhileInTheAir) {
  const std::function<std::shared_ptr<DudodSkill>()> kinds[] = {
      [] { return std::make_shared<ASkill_Pop3x3>(false); },
      [] { return std::make_shared<ASkill_Pop3x3>(true); },
      [] { return std::make_shared<ASkill_PopSideTarget>(); },
  };
  for (const auto& make : kinds) {
    Layout("T . . . . . . T\n. . . S . . . .");
    auto skill = make();
    Prepare(skill, 3, 2, 6);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    ASSERT_FALSE(flights->Flights.empty());
    // Destroys the pieces after the cast and before any time passes, so every flight is already
    // under way.
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u)
      for (std::int32_t v = 0; v < DudodBoard::BoardSizeV; ++v)
        if (PiecePtr p = board->LayerMain().GetPieceShared(u, v)) board->DestroyPiece(p);
    Land();
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    EXPECT_EQ(flights->InAir, 0);
    // Emptied so that the check for launched flights means something for the next kind.
    flights->Flights.clear();
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
