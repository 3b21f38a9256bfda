#pragma once
// What the board's popper and placer queues hold: timed piece actions built
// above the board (game/pieces). The board only starts, ticks and drops
// them; everything else an action does runs from its own callbacks.
#include <cstdint>

namespace Vavovi::Game {

// The anchors of the board view from which effects and new pieces start;
// the board view resolves a value and a side to a position. Values outside
// 0 to 24 resolve like None. Requests and scripts carry the numbers.
enum class OriginPositionTypes : std::int32_t {
  None = 0, BoardCenter = 1, Stick = 2, Tower = 3, Step = 4, Base = 5, ScoreReduce = 6, EnergyBall = 7,
  FixedPosition = 8, Skill1 = 9, Skill2 = 10, Skill3 = 11, SkillFocus = 12,
  Buff1 = 13, Buff2 = 14, Buff3 = 15, Buff4 = 16, Buff5 = 17, Buff6 = 18, Buff7 = 19, Buff8 = 20, Buff9 = 21,
  Buff10 = 22, Buff11 = 23, Buff12 = 24,
};

namespace PieceActions {

// One entry of a queue. Start runs once (a second call does nothing);
// Update is called once per pass after the start; a finished entry is
// dropped by the queue's next pass.
class PieceActionItem {
public:
  virtual ~PieceActionItem() = default;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual bool IsStarted() const = 0;
  virtual bool IsFinished() const = 0;
};

}  // namespace PieceActions
}  // namespace Vavovi::Game
