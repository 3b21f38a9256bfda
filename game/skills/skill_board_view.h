#pragma once
// What a skill calls above the board: the board view's aiming and the stick
// view's undo and match pop. game/view implements it; a skill without one
// skips these calls, as the board does without its hosts. Main thread only.
#include <cstdint>

namespace Vavovi::Game {

class ISkillBoardView {
public:
  virtual ~ISkillBoardView() = default;
  virtual void ClearSkillAiming() = 0;
  // My side's aiming dims the foods and obstacles the skill does not aim at.
  virtual void HideUnaimedFoodsAndObstacles() = 0;
  // Undoes the current step's stick actions; answers how many were undone.
  virtual std::int32_t UndoStickActions() = 0;
  // Pops the runs already matched on the stick; true when something popped.
  virtual bool UnsafeMatchPop() = 0;
};

}  // namespace Vavovi::Game
