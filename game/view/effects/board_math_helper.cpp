/*
 * Turns board directions into opposites, cell offsets and rotation angles, and classifies how two
 * cells lie to each other. The functions keep no state. Values outside the four directions give
 * neutral results: None, a zero offset or a turn of 0.
 */
#include "game/view/effects/board_math_helper.h"

namespace Vavovi::Game {

using Infos::DirectionType;

DirectionType BoardMathHelper::GetOpposite(DirectionType dir) {
  switch (dir) {
    case DirectionType::Dir_Up: return DirectionType::Dir_Down;
    case DirectionType::Dir_Down: return DirectionType::Dir_Up;
    case DirectionType::Dir_Left: return DirectionType::Dir_Right;
    case DirectionType::Dir_Right: return DirectionType::Dir_Left;
    default: return DirectionType::None;
  }
}

// v grows downwards, so Up is v - 1: from cell (3, 5) it leads to (3, 4).
Int2 BoardMathHelper::GetUVOffset(DirectionType dir) {
  switch (dir) {
    case DirectionType::Dir_Up: return {0, -1};
    case DirectionType::Dir_Down: return {0, 1};
    case DirectionType::Dir_Left: return {-1, 0};
    case DirectionType::Dir_Right: return {1, 0};
    default: return Int2::Zero;
  }
}

Int2 BoardMathHelper::GetTargetPosition(DirectionType dir, std::int32_t u, std::int32_t v) {
  return Int2{u, v}.Add(GetUVOffset(dir));
}

namespace {

// Rows: from Up, Down, Left, Right; columns: to the same order.
constexpr float kTurns[4][4] = {
    {0, 180, 90, -90},
    {180, 0, -90, 90},
    {-90, 90, 0, 180},
    {90, -90, 180, 0},
};

// Relies on the directions having the values 1 to 4 in the order of the table's rows. Anything
// else gives -1, which keeps it out of the table.
int Index(DirectionType d) {
  const auto i = static_cast<std::int32_t>(d);
  return i >= 1 && i <= 4 ? i - 1 : -1;
}

}  // namespace

// From Up to Right reads row 0, column 3: -90. The way back, row 3, column 0, is 90.
float BoardMathHelper::GetRotation(DirectionType dir, DirectionType targetDir) {
  const int from = Index(dir), to = Index(targetDir);
  return from < 0 || to < 0 ? 0.0f : kTurns[from][to];
}

float BoardMathHelper::GetRotation_Up(DirectionType targetDir) { return GetRotation(DirectionType::Dir_Up, targetDir); }
float BoardMathHelper::GetRotation_Down(DirectionType targetDir) {
  return GetRotation(DirectionType::Dir_Down, targetDir);
}
float BoardMathHelper::GetRotation_Left(DirectionType targetDir) {
  return GetRotation(DirectionType::Dir_Left, targetDir);
}
float BoardMathHelper::GetRotation_Right(DirectionType targetDir) {
  return GetRotation(DirectionType::Dir_Right, targetDir);
}

// The mode names the coordinate that differs: (1, 4) and (6, 4) give U, however far apart they
// are.
UVMode BoardMathHelper::GetUVMode(std::int32_t u1, std::int32_t v1, std::int32_t u2, std::int32_t v2) {
  if (v1 == v2 && u1 != u2) return UVMode::U;
  if (u1 == u2 && v1 != v2) return UVMode::V;
  return UVMode::None;
}

// Neither a cell and itself nor diagonal cells count. With u of 2147483647 and -2147483648, a
// 32-bit difference could wrap to -1 and pass as a neighbour.
bool BoardMathHelper::IsSibling(std::int32_t u1, std::int32_t v1, std::int32_t u2, std::int32_t v2) {
  // In 64 bits: cells far apart must not wrap into neighbours.
  const std::int64_t du = static_cast<std::int64_t>(u1) - u2, dv = static_cast<std::int64_t>(v1) - v2;
  return (du == 0 && (dv == 1 || dv == -1)) || (dv == 0 && (du == 1 || du == -1));
}

}  // namespace Vavovi::Game
