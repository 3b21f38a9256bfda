#pragma once
// Sends projectiles to the bosses and to the level targets of the first
// and last columns, bosses first, each group shuffled; up to SkillValue.
#include <cstdint>
#include <memory>

#include "game/board/dudod_tile.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

namespace PopKinds {
struct Life;
}  // namespace PopKinds

class ASkill_PopSideTarget final : public DudodSkill {
public:
  // Flights of the current cast still in the air.
  std::int32_t Count() const { return _count; }

protected:
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  void PopPosition(DudodBoard& board, const std::shared_ptr<const PopKinds::Life>& life, Int2 cell);

  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
