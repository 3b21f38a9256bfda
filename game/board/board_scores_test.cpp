/*
 * Checks the points of the score handlers, the counters they raise and the effects they ask for.
 * The fixture supplies the board, an ability whose rates a test may change, and a log that holds
 * effect calls as text. Score and counters carry over from call to call inside a test, so the
 * tests reset them where a fresh value matters.
 */
#include "game/board/dudod_tile.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

// Base score 10, score rate 1, multiplier 1, combo times 0.5, cap 3, bonus 2.
class ScoreTest : public SidesTest {};

TEST_F(ScoreTest, SimplePopFactorsInTheirOrder) {
  struct Case {
    const char* name;
    std::int32_t combo;
    GameResults result;
    float multiplier;
    std::int32_t popCount;
    float expected;
  };
  // Combo 2 gives 0.5 * 2 + 1 = 2, times base 10 is 20; combo 10 gives 6, capped to 3, so 30. The
  // win row sets a multiplier of 5 to show that it is ignored once there is a result.
  const Case cases[] = {
      {"combo 2", 2, GameResults::None, 1, 1, 20},
      {"capped", 10, GameResults::None, 1, 1, 30},
      {"bonus after the level is cleared", 2, GameResults::LevelClear, 1, 1, 40},
      {"unscaled after a win", 2, GameResults::Win, 5, 1, 20},
      {"the multiplier while playing", 2, GameResults::None, 1.5f, 1, 30},
      {"no pop scores nothing", 2, GameResults::None, 1, 0, 0},
      {"five pops score as one", 2, GameResults::None, 1, 5, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->Score = 0;
    board->StatsRound.Combo = c.combo;
    board->SetGameResult(c.result);
    ability->ScoreMultiplier = c.multiplier;
    board->HandleSimplePopScore(c.popCount, 1, 2);
    EXPECT_FLOAT_EQ(board->Score, c.expected);
    // Cleared again, because the second handler would otherwise add to the first one's points.
    board->Score = 0;
    board->HandleReduceHpPopScore(c.popCount, 1, 2);
    EXPECT_FLOAT_EQ(board->Score, c.expected) << "the Hp pop scores alike";
  }
}

TEST_F(ScoreTest, MatchDishAndRainbowCountTheirPopsFirst) {
  board->HandleMatchPopScore(Int2{3, 4});
  EXPECT_FLOAT_EQ(board->Score, 15) << "the first match uses count 1";
  EXPECT_EQ(board->StatsRound.BoardPopTimes, 1);
  EXPECT_EQ(board->StatsLevel.BoardPopTimes, 1);
  EXPECT_EQ(log->Count("CreatePopScore(3,4,15)"), 1u);
  board->HandleMatchPopScore(std::nullopt);
  // Counts by the start of the call, so the one entry found is still that of the first match.
  EXPECT_EQ(log->Count("CreatePopScore("), 1u) << "no energy piece, nothing shown";

  board->Score = 0;
  // The third pop of the round: 1 * 3 + 1 = 4, cut to 3. The 9 is an argument that the handler
  // ignores.
  board->HandleDishBlastScore(Infos::DishTypes::Cross, 9, 0, 0);
  EXPECT_FLOAT_EQ(board->Score, 30) << "cross times 1, count 3, capped at 3";
  EXPECT_EQ(board->StatsRound.BoardPopTimes, 3);
  EXPECT_EQ(board->StatsLevel.BoardPopTimes, 2) << "a dish leaves the level counter alone";
  // Puts the count back so that the line dish is the first pop: 0.5 * 1 + 1 = 1.5, which gives 15.
  board->StatsRound.BoardPopTimes = 0;
  board->Score = 0;
  board->HandleDishBlastScore(Infos::DishTypes::Horizontal, 0, 0, 0);
  EXPECT_FLOAT_EQ(board->Score, 15) << "line times 0.5, count 1";

  board->Score = 0;
  board->HandleRainbowBlastScore(0, 0, 0);
  EXPECT_FLOAT_EQ(board->Score, 30);
  // The dish before it left the round at 1, while the level counter goes from 2 to 3 because the
  // dishes skipped it.
  EXPECT_EQ(board->StatsRound.BoardPopTimes, 2);
  EXPECT_EQ(board->StatsLevel.BoardPopTimes, 3);
}

TEST_F(ScoreTest, HandlersWithoutACombo) {
  board->HandleCloseAreaScore(0, 0);
  EXPECT_FLOAT_EQ(board->Score, 20);

  board->Score = 0;
  // Created but not placed, so the number goes to the stick's origin, which the log shows as
  // -1,-1.
  PiecePtr a = board->CreatePiece("Apple");
  a->ExtraScore = 7;
  board->HandlePieceExtraPopScore(*a);
  EXPECT_FLOAT_EQ(board->Score, 7);
  EXPECT_EQ(log->Count("CreateTargetPopScore(-1,-1,7)"), 1u) << "off the board: at the stick";
  PiecePtr b = Put("Bean", 2, 3);
  b->ExtraScore = 1;
  board->HandlePieceExtraPopScore(*b);
  EXPECT_EQ(log->Count("CreateTargetPopScore(2.5,3.5,1)"), 1u);
  b->ExtraScore = 0;
  board->HandlePieceExtraPopScore(*b);
  EXPECT_FLOAT_EQ(board->Score, 8);

  // The bonus of 2 is now in force, yet 8 + 12.7 gives 20.7, so the final pop is not scaled.
  board->SetGameResult(GameResults::LevelClear);
  board->HandleFinalPopScore(12.7f, 1, 1);
  EXPECT_FLOAT_EQ(board->Score, 20.7f) << "unchanged by the result";
  EXPECT_EQ(log->Count("CreatePopScore(1,1,12)"), 1u) << "shown as its integer part";
  board->HandleFinalPopScore(0, 1, 1);
  board->HandleFinalPopScore(-3, 1, 1);
  EXPECT_FLOAT_EQ(board->Score, 20.7f);

  board->HandleDefenderPopScore(5, 0, 0);
  EXPECT_FLOAT_EQ(board->ScoreFromDefender, 5);
  EXPECT_FLOAT_EQ(board->Score, 20.7f);
  EXPECT_FLOAT_EQ(board->TotalScore(), 25.7f);

  board->ReduceScore(100);
  EXPECT_FLOAT_EQ(board->Score, 0) << "never below 0";
}

TEST_F(ScoreTest, CombosAndTheStickPop) {
  for (int i = 0; i < 3; ++i) board->IncreaseCombo();
  // Resets the running combo alone; the highest value stays at 3 and the round and level counts go
  // on to 4.
  board->TotalCombo = 0;
  board->IncreaseCombo();
  EXPECT_EQ(board->TotalCombo, 1);
  EXPECT_EQ(board->MaxTotalCombo, 3);
  EXPECT_EQ(board->StatsRound.Combo, 4);
  EXPECT_EQ(board->StatsLevel.Combo, 4);

  // The combo of 1 left from above would make the pop worth 15. The round's combo of 4 can stay,
  // since a stick pop doesn't use it.
  board->TotalCombo = 0;
  board->HandleStickPopScore(3, 0, 0);
  EXPECT_FLOAT_EQ(board->Score, 10) << "a plain pop of three is the base score";
  EXPECT_EQ(board->StatsRound.StickPopTimes, 1);
  EXPECT_EQ(board->TotalCombo, 1);
  EXPECT_EQ(log->Count("CreatePopScoreAt(-1,-1,10)"), 1u);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
