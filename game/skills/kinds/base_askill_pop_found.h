#pragma once
// The base of the attacker kinds that pop chosen pieces: one image
// projectile per piece, all in the same frame, to the cell the piece stood
// on when it flew; the landing pops that cell SkillPower times with intent
// Normal and scores what popped. The landing that brings the count of
// flights below 1 finishes the skill.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/dudod_tile.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

namespace PopKinds {
struct Life;
}  // namespace PopKinds

class BaseASkill_PopPiece : public DudodSkill {
public:
  // Flights of the current cast still in the air.
  std::int32_t Count() const { return _count; }

  virtual Model::SkillStatusCode NotFoundStatusCode() const { return Model::SkillStatusCode::CanNotUse; }
  // Repeats allowed: a piece listed twice gets two flights.
  virtual std::vector<PiecePtr> FindPositions(DudodBoard&) { return {}; }
  virtual bool SkipDefend() const { return false; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;
  // This family's own pop hook: it opens attack area where configured and
  // makes no dish.
  void OnPopped(DudodBoard& board, DudodPiece& piece, Int2 pos) override;

private:
  void PopPiece(DudodBoard& board, const std::shared_ptr<const PopKinds::Life>& life, const PiecePtr& piece);

  std::int32_t _count = 0;
};

}  // namespace Vavovi::Game
