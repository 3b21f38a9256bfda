#pragma once
// What the rainbow, donut, bomb and blue-robot kinds share: cells chosen
// with the skill's generator, an aiming of the new piece's shape on each,
// and one placer of the board over those cells; the cast ends on the first
// casting update after the placer finished.
#include <memory>
#include <string>
#include <vector>

#include "game/board/dudod_tile.h"
#include "game/skills/skill.h"

namespace Vavovi::Game::PieceActions {
class PieceAction;
class PieceActionRequest;
}  // namespace Vavovi::Game::PieceActions

namespace Vavovi::Game {

class MakerPlacerSkill : public DudodSkill {
public:
  // The cells for the new pieces.
  std::vector<Int2> FindPositions(DudodBoard& board) { return OnFindPositions(board); }
  // The running placer; null when none.
  const std::shared_ptr<PieceActions::PieceAction>& Placer() const { return _placer; }
  void OnUpdateSkillCasting(DudodBoard& board) override;

protected:
  virtual std::vector<Int2> OnFindPositions(DudodBoard& board) = 0;
  // The configured key of the new piece, for the aiming's shape.
  virtual std::string PieceKey() const = 0;
  virtual bool AimsWithValueBelowOne() const { return true; }
  virtual void FillRequest(PieceActions::PieceActionRequest& request) const = 0;
  virtual std::shared_ptr<PieceActions::PieceAction> MakePlacer(
      DudodBoard& board, std::shared_ptr<PieceActions::PieceActionRequest> request) const = 0;

  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

  std::shared_ptr<PieceActions::PieceAction> _placer;
};

}  // namespace Vavovi::Game
