#pragma once
// Cell and direction arithmetic shared by the board's moves and the views.
#include <cstdint>

#include "game/board/dudod_tile.h"
#include "game/rules/rule_enums.h"

namespace Vavovi::Game {

enum class UVMode : std::int32_t { None = 0, U = 1, V = 2 };

struct BoardMathHelper {
  // Up and Down swap, Left and Right swap; anything else is None.
  static Infos::DirectionType GetOpposite(Infos::DirectionType dir);
  static Int2 GetUVOffset(Infos::DirectionType dir);
  static Int2 GetTargetPosition(Infos::DirectionType dir, std::int32_t u, std::int32_t v);
  // Degrees to turn from `dir` to `targetDir`; 0 when either is no direction.
  static float GetRotation(Infos::DirectionType dir, Infos::DirectionType targetDir);
  static float GetRotation_Up(Infos::DirectionType targetDir);
  static float GetRotation_Down(Infos::DirectionType targetDir);
  static float GetRotation_Left(Infos::DirectionType targetDir);
  static float GetRotation_Right(Infos::DirectionType targetDir);
  // U for two cells of one row, V for one column, None for the same cell or
  // cells sharing neither.
  static UVMode GetUVMode(std::int32_t u1, std::int32_t v1, std::int32_t u2, std::int32_t v2);
  // Whether the cells are 4-neighbours.
  static bool IsSibling(std::int32_t u1, std::int32_t v1, std::int32_t u2, std::int32_t v2);
};

}  // namespace Vavovi::Game
