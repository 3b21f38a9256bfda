#pragma once
// Sets off up to SkillValue dishes with a projectile each; when the board
// holds fewer, new dishes are made on plain cells and set off too.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/board_records.h"
#include "game/rules/rule_enums.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_Blast final : public DudodSkill {
public:
  ASkill_Blast(BlastOptions blastOption, bool newDishOnePower);

  BlastOptions BlastOption() const { return _blastOption; }
  bool NewDishOnePower() const { return _newDishOnePower; }
  std::vector<std::shared_ptr<DudodPiece>> FindDishPieces(DudodBoard& board);
  std::vector<Int2> FindNewDishPositions(DudodBoard& board, std::int32_t count);
  std::vector<Infos::DishTypes> GetRandomDishType(std::int32_t count);
  void Blast(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece);
  void BlastOnPosition(DudodBoard& board, std::int32_t u, std::int32_t v, Infos::DishTypes dishType);
  std::int32_t Flying() const { return _count; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  void CountDown();
  BlastOptions _blastOption;
  bool _newDishOnePower;
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
