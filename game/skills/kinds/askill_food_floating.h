#pragma once
// Projectiles make foods float by themselves: any foods, those of the upper
// half, or those of the type of the stick's first piece.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_FoodFloating final : public DudodSkill {
public:
  ASkill_FoodFloating(bool upper, bool same) : _upper(upper), _same(same) {}
  bool Upper() const { return _upper; }
  bool Same() const { return _same; }
  // The foods to float, drawn from the skill's generator.
  std::vector<std::shared_ptr<DudodPiece>> GetPieces(DudodBoard& board);
  void DoFloat(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece);

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  // The same-food key: the stick's first piece, else one drawn from the level.
  Vessa::NullableString FoodKey(DudodBoard& board);
  bool _upper;
  bool _same;
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
