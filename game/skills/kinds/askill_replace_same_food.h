#pragma once
// Turns up to SkillValue random foods into one and the same new food type,
// flying each new piece in from the pet card: the type is drawn once per
// cast, so the replaced foods set up matches. With `upper` only foods of
// the upper four rows are taken.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/board_views.h"
#include "game/skills/skill.h"

namespace Vavovi::Infos {
struct PieceInfo;
}

namespace Vavovi::Game {

using PiecePtr = std::shared_ptr<DudodPiece>;

class ASkill_ReplaceSameFood : public DudodSkill {
public:
  static constexpr float kFlightDuration = 0.75f;
  explicit ASkill_ReplaceSameFood(bool upper) : _upper(upper) {}
  bool Upper() const { return _upper; }
  std::int32_t Count() const { return _count; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  std::vector<PiecePtr> FindPieces(DudodBoard& board);
  void CreatePiece(DudodBoard& board, const Infos::PieceInfo& info, const PiecePtr& target);
  void Land(DudodBoard& board, const PiecePtr& piece, const PiecePtr& target, Int2 cell);

  bool _upper;
  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
