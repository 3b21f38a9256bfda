// The player's score, the score taken from the defender and the combos.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

namespace board_rules {
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

namespace {

using board_rules::Ability;
using board_rules::GameConfig;

// The view shows a score as its integer part; out-of-range values saturate.
std::int32_t Shown(float score) {
  // Only NaN differs from itself. It has to be caught before the cast, which is undefined for NaN
  // and for values outside the integer range.
  if (!(score == score)) return 0;
  // As a float this limit rounds up to 2147483648, so the comparison must include equality; the
  // next smaller float, 2147483520, still fits.
  if (score >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (score <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  // The cast cuts toward zero, so 12.7 shows as 12.
  return static_cast<std::int32_t>(score);
}

}  // namespace

// The score counts with or without Effects; only the display is skipped when there is none.
void DudodBoard::AddScore(float add) {
  Score += add;
  if (Effects) Effects->UpdateScore();
}

void DudodBoard::ReduceScore(float reduce) {
  // Stops at 0: taking 100 from 20.7 leaves 0.
  Score = std::max(Score - reduce, 0.0f);
  if (Effects) Effects->UpdateScore();
}

// The ability's multiplier applies only while the game has no result and the bonus only once the
// level is cleared; a win or another result scores at 1.
float DudodBoard::ResultFactor() const {
  switch (gameResult_) {
    case GameResults::None: return Ability().ScoreMultiplier;
    case GameResults::LevelClear: return GameConfig().BonusTimes;
    default: return 1.0f;
  }
}

// The cap limits the combo factor alone, before the rate and the result factor. With times 0.5,
// base 10 and cap 3, count 2 gives 2 * 10 = 20 and count 10 gives 6, cut to 3, so 30; a bonus of 2
// can still double that to 60.
float DudodBoard::ComboScore(float times, std::int32_t count) const {
  const Infos::GameConfigInfo& config = GameConfig();
  const float factor = std::min(times * static_cast<float>(count) + 1.0f, config.ComboTimesMax);
  float points = factor * config.BaseScore;
  points = points * Ability().Attack_ScoreRate;
  return points * ResultFactor();
}

void DudodBoard::IncreaseCombo() {
  TotalCombo += 1;
  // Keeps the highest value reached, so it survives a reset of TotalCombo.
  if (TotalCombo > MaxTotalCombo) MaxTotalCombo = TotalCombo;
  StatsRound.Combo += 1;
  StatsLevel.Combo += 1;
}

void DudodBoard::HandleSimplePopScore(std::int32_t popCount, std::int32_t u, std::int32_t v) {
  // The count only decides whether there is a score; five pops earn the same as one.
  if (popCount < 1) return;
  const float points = ComboScore(GameConfig().TotalComboTimes, StatsRound.Combo);
  AddScore(points);
  if (Effects) Effects->CreateAdditionalPopScore(u, v, Shown(points));
}

void DudodBoard::HandleReduceHpPopScore(std::int32_t hp, std::int32_t u, std::int32_t v) {
  // The amount of Hp is likewise only a gate and doesn't scale the points.
  if (hp < 1) return;
  const float points = ComboScore(GameConfig().TotalComboTimes, StatsRound.Combo);
  AddScore(points);
  if (Effects) Effects->CreateAdditionalPopScore(u, v, Shown(points));
}

void DudodBoard::HandleMatchPopScore(std::optional<Int2> energyCell) {
  // Raised before the points are worked out, so the first match of a round already has count 1 and
  // a factor above 1.
  StatsRound.BoardPopTimes += 1;
  StatsLevel.BoardPopTimes += 1;
  const float points = ComboScore(GameConfig().BoardPopTimes, StatsRound.BoardPopTimes);
  AddScore(points);
  // Without an energy cell there is no place for the number, but the points above are already
  // added.
  if (Effects && energyCell) Effects->CreatePopScore(energyCell->x, energyCell->y, Shown(points));
}

void DudodBoard::HandleDishBlastScore(Infos::DishTypes dishType, std::int32_t, std::int32_t u, std::int32_t v) {
  StatsRound.BoardPopTimes += 1;
  const Infos::GameConfigInfo& config = GameConfig();
  // Every type but the cross takes the line rate.
  const float times = dishType == Infos::DishTypes::Cross ? config.BoardCrossDishTimes : config.BoardLineDishTimes;
  const float points = ComboScore(times, StatsRound.BoardPopTimes);
  AddScore(points);
  if (Effects) Effects->CreatePopScore(u, v, Shown(points));
}

void DudodBoard::HandleRainbowBlastScore(std::int32_t, std::int32_t u, std::int32_t v) {
  // Shares the round's counter with matches and dishes, so each of them raises the factor of the
  // next.
  StatsRound.BoardPopTimes += 1;
  StatsLevel.BoardPopTimes += 1;
  const float points = ComboScore(GameConfig().BoardRainbowTimes, StatsRound.BoardPopTimes);
  AddScore(points);
  if (Effects) Effects->CreatePopScore(u, v, Shown(points));
}

void DudodBoard::HandleCloseAreaScore(std::int32_t u, std::int32_t v) {
  // Has no combo count and therefore no cap; the closing rate multiplies the base score directly.
  const Infos::GameConfigInfo& config = GameConfig();
  float points = config.CloseAreaTimes * config.BaseScore;
  points = points * Ability().Attack_ScoreRate;
  points = points * ResultFactor();
  AddScore(points);
  if (Effects) Effects->CreateAdditionalPopScore(u, v, Shown(points));
}

void DudodBoard::HandlePieceExtraPopScore(const DudodPiece& piece) {
  if (piece.ExtraScore < 1) return;
  // The piece's extra score is itself the number of points, so the base score plays no part.
  float points = Ability().Attack_ScoreRate * static_cast<float>(piece.ExtraScore);
  points = points * ResultFactor();
  AddScore(points);
  if (!Effects) return;
  // A piece off the board has no cell to show the number at, so the stick's origin is used.
  const Engine::Vector3 at =
      piece.IsInBoard() ? Effects->GetPiecePositionCenter(piece.U(), piece.V()) : Effects->GetStickOrigin();
  Effects->CreateTargetPopScore(at, Shown(points));
}

void DudodBoard::HandleFinalPopScore(float score, std::int32_t u, std::int32_t v) {
  if (score <= 0) return;
  // Added as given: neither the rate nor the result factor applies.
  AddScore(score);
  if (Effects) Effects->CreatePopScore(u, v, Shown(score));
}

void DudodBoard::HandleDefenderPopScore(float score, std::int32_t u, std::int32_t v) {
  if (score <= 0) return;
  // Kept apart from Score, so AddScore can't be used and the display is refreshed here.
  ScoreFromDefender += score;
  if (!Effects) return;
  Effects->UpdateScore();
  Effects->CreatePopScore(u, v, Shown(score));
}

}  // namespace Vavovi::Game

namespace Vavovi::Game {

void DudodBoard::HandleStickPopScore(std::int32_t popCount, std::int32_t powerPieceCount,
                                     std::int32_t rainbowPieceCount) {
  const Infos::GameConfigInfo& config = GameConfig();
  float points = config.BaseScore;
  points = points * (1.0f + config.TotalComboTimes * static_cast<float>(TotalCombo));
  // Three pieces are the neutral size: a fourth adds one StickCountTimes, and a count below three
  // lowers the points. The factors multiply each other, and ComboTimesMax doesn't limit them.
  points = points * (1.0f + config.StickCountTimes * static_cast<float>(popCount - 3));
  points = points * (1.0f + config.RoundStickPopTimes * static_cast<float>(StatsRound.StickPopTimes));
  points = points * (1.0f + config.PowerTimes * static_cast<float>(powerPieceCount));
  points = points * (1.0f + config.RainbowTimes * static_cast<float>(rainbowPieceCount));
  points = points * Ability().Attack_ScoreRate;
  if (gameResult_ == GameResults::LevelClear)
    points = points * config.BonusTimes;
  else if (gameResult_ == GameResults::None)
    points = points * Ability().ScoreMultiplier;
  AddScore(points);
  if (Effects) Effects->CreatePopScoreAt(Effects->GetStickOrigin(), Shown(points));
  // The counters rise after the points, unlike for a match, so this pop doesn't boost itself. With
  // base 10 and combo times 0.5, raising the combo first would turn a plain first pop from 10 into
  // 15.
  StatsRound.StickPopTimes += 1;
  StatsLevel.StickPopTimes += 1;
  IncreaseCombo();
}

}  // namespace Vavovi::Game
