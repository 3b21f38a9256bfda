#pragma once
// What the board view hands every skill as its SkillView: the board
// operations of a cast and the aiming marks (ISkillKindView), and what the
// stick, stick-back and replacing kinds call above the board
// (IStickKindView): the anchors, the looks of a piece taken off the board or
// the stick to fly, a new piece and a lone projectile placed under the board
// view, and that projectile's own flight.
//
// Ownership: the board view holds it and cuts it when it ends; a skill may
// keep it longer, and from then on the marks and looks are skipped, anchors
// are the origin and a flight lands on the next drain of the main-thread
// queue, as on a bare board, so a cast still ends. A flight never lands
// inside the call that starts it, and a flight under way never lands once
// the board view, its board or the projectile has gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/skills/kinds/stick_kinds_view.h"
#include "game/skills/skill_kind_view.h"

namespace Vavovi::Game {

class BoardComponent;

class BoardSkillView final : public ISkillKindView, public IStickKindView {
public:
  explicit BoardSkillView(BoardComponent* owner) : owner_(owner) {}
  void Cut() { owner_ = nullptr; }

  // The board operations of a cast.
  void ClearSkillAiming() override;
  void HideUnaimedFoodsAndObstacles() override;
  std::int32_t UndoStickActions() override;
  bool UnsafeMatchPop() override;

  // The marks; the plain one is the same for both seams.
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) override;
  void ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes shape, bool highLightMyArea, float offsetX,
                       float offsetY) override;
  void ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view pieceKey, std::int32_t sortingOrder,
                       bool highLightMyArea, float offsetX, float offsetY) override;

  Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) override;
  void DestroyShape(DudodPiece& piece) override;
  void DetachForFlight(DudodPiece& piece) override;
  void PlaceUnderBoardView(DudodPiece& piece, Engine::Vector3 localPosition) override;
  // Only the battle view's own projectiles have an object to place; any
  // other effect is left where it is.
  void PlaceEffect(IFlyingEffect& effect, const Engine::Vector3* worldPosition) override;
  // The goal is taken from the Main layer's space (the board view's piece
  // space, or the world without one) into the space of the projectile's
  // parent when the flight starts.
  void CurveMoveEffectToGoal(const std::shared_ptr<IFlyingEffect>& effect, Engine::Vector3 goal, float scale,
                             float duration, float curvePower, std::function<void()> arrived) override;

private:
  BoardComponent* owner_;
};

}  // namespace Vavovi::Game
