#pragma once
// Flies dishes onto the cells nearest to the level's targets (bosses first,
// then targets, then landscape); each dish blasts where it lands, and the
// piece it displaces flies to the dish's old cell.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/dudod_tile.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class ASkill_DishBesideTarget final : public DudodSkill {
public:
  struct SiblingInfo {
    Int2 Position;
    // Targets (or landscape) under and 4-adjacent to the cell.
    std::int32_t SiblingCount = 0;
  };

  // Bosses, then cells near targets, then cells near landscape.
  std::vector<Int2> FindTargetPositions(DudodBoard& board);
  std::vector<std::shared_ptr<DudodPiece>> FindDishes(DudodBoard& board, std::int32_t count);
  static SiblingInfo CreateTargetSiblingInfo(const DudodBoard& board, Int2 pos);
  static SiblingInfo CreateLandscapeSiblingInfo(const DudodBoard& board, Int2 pos);
  // Sorts by SiblingCount, highest first, leaving equal counts where the
  // platform's unstable sort leaves them, for a list grown by appending.
  static void SortBySiblingCount(std::vector<SiblingInfo>& list);
  void ToPosition(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece, std::int32_t u, std::int32_t v);
  std::int32_t Flying() const { return _count; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  struct Pairing {
    std::vector<Int2> Positions;
    std::vector<std::shared_ptr<DudodPiece>> Dishes;
    std::int32_t Count = 0;
  };
  Pairing Pair(DudodBoard& board);
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
