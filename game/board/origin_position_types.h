#pragma once
// The anchors of the board view from which an effect or a new piece starts.
// The board names them when it asks for piece actions and energy flights;
// the board view resolves a value and a side to a position.
#include <cstdint>

namespace Vavovi::Game {

// Values outside 0 to 24 resolve like None.
enum class OriginPositionTypes : std::int32_t {
  None = 0, BoardCenter = 1, Stick = 2, Tower = 3, Step = 4, Base = 5, ScoreReduce = 6, EnergyBall = 7,
  FixedPosition = 8, Skill1 = 9, Skill2 = 10, Skill3 = 11, SkillFocus = 12,
  Buff1 = 13, Buff2 = 14, Buff3 = 15, Buff4 = 16, Buff5 = 17, Buff6 = 18, Buff7 = 19, Buff8 = 20, Buff9 = 21,
  Buff10 = 22, Buff11 = 23, Buff12 = 24,
};

}  // namespace Vavovi::Game
