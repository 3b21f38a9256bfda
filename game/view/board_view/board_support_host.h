#pragma once
// The board view's answers to the food, energy, buff and stick kinds
// (ISupportKindHost): the hands' energy questions and food flights, the
// view's anchors and aiming marks, and the looks and flights of the pieces
// these kinds take off the board. The kinds find it on the board's view, so
// the object the board holds as its view carries it; that object names the
// view through SupportOwner(), which answers none once the view has ended.
//
// Without a view (it has ended) the questions answer "not full" and "not
// liked", looks and marks are skipped, and a flight lands at the next drain
// of the main-thread queue, as on a bare board, so a cast still ends. A
// flight never lands inside the call that starts it.
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

class BoardComponent;

class BoardSupportKindHost : public ISupportKindHost {
public:
  bool IsAllEnergyFullyMax(Model::PlayerSides side) override;
  bool ContainsFavorateFood(Model::PlayerSides side, const Infos::PieceInfo& info, const DudodSkill* except) override;
  // The energy sprites start where the piece's view is now, so the caller
  // calls this before it lets the view go.
  bool AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                           const DudodSkill* except, float duration) override;

  Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) override;
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) override;
  // The shape is drawn at sorting order 2, as the marks of the new pieces are.
  void ShowSkillAimingShape(std::int32_t u, std::int32_t v, std::string_view pieceKey, bool highLightMyArea,
                            float offsetX, float offsetY) override;

  void SetRenderOrderHighLight(DudodPiece& piece) override;
  void SetRenderOrderFlying(DudodPiece& piece) override;
  void SetRenderOrderNormal(DudodPiece& piece) override;
  // A tween of the view's world position; nothing for a piece without a view.
  void MoveWorld(DudodPiece& piece, Engine::Vector3 target, float duration, Engine::Ease ease) override;

  // The piece's view flies to the anchor where it stands in the world when
  // the flight starts (the goal is taken into the space of the view's
  // parent: a picked-up view has left the pieces' space).
  void CurveMoveToOriginPosition(const PiecePtr& piece, OriginPositionTypes type, Model::PlayerSides side,
                                 float scale, float duration, float curvePower,
                                 std::function<void()> arrived) override;
  // The new piece's view goes under the board view at the anchor's local
  // position, drawn flying, and flies to the drawn centre of the Main cell.
  void FlyNewPieceToUV(const PiecePtr& piece, OriginPositionTypes from, Model::PlayerSides side, std::int32_t u,
                       std::int32_t v, float scale, float duration, float curvePower,
                       std::function<void()> arrived) override;
  // The skill's projectile (its pet's attack effect actor, on either side,
  // or the standard image effect) starts at the skill focus anchor of the
  // skill's side, follows the piece, and is destroyed when it lands.
  void CurveMoveEffectToPiece(const DudodSkill& skill, const PiecePtr& piece, float scale, float duration,
                              float curvePower, std::function<void()> arrived) override;

protected:
  ~BoardSupportKindHost() override = default;
  // The board view, or null once it has ended.
  virtual BoardComponent* SupportOwner() const = 0;
};

}  // namespace Vavovi::Game
