#pragma once
// The base of the attacker kinds that pop chosen cells: a member chooses the
// cells (FindPositions, drawing only from the skill's generator), the base
// checks, marks, and sends one projectile per cell, each popping its cell
// SkillPower times when it lands. The landing that brings the count of
// flights below 1 clears the marks and finishes the skill.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/dudod_tile.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

namespace PopKinds {
struct Life;
}  // namespace PopKinds

class BaseASkill_PopPosition : public DudodSkill {
public:
  // Flights of the current cast still in the air.
  std::int32_t Count() const { return _count; }

  virtual Model::SkillStatusCode NotFoundStatusCode() const { return Model::SkillStatusCode::CanNotUse; }
  virtual bool SkipDefend() const { return true; }
  virtual bool MultipleSiblingPop() const { return false; }
  virtual bool ShowAiming() const { return true; }
  virtual std::vector<Int2> FindPositions(DudodBoard&) { return {}; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  void HandlePopPositionDelayed(const std::shared_ptr<const PopKinds::Life>& life, Int2 pos, float delay);
  void HandlePopPosition(DudodBoard& board, const std::shared_ptr<const PopKinds::Life>& life, Int2 pos);

  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
