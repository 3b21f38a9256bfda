/*
 * Forwards a skill's requests to the board view through owner_, a raw pointer that Cut clears. The
 * null test shows only that Cut has run, so Cut has to come before the board view is destroyed.
 * Piece operations also need the piece to have a PieceComponent, and effect operations need a
 * scene object behind the effect. Where one of these is lacking the call is skipped, except that a
 * flight still queues its landing.
 */
#include "game/view/board_view/board_skill_view.h"

#include <utility>

#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/view_flights.h"
#include "game/view/board_view/scene_flying_effect.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/tile_view/tile_view.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::Game {

using Engine::SceneObject;
using Engine::Vector3;
using ViewFlights::InParentSpace;
using ViewFlights::LandLater;

void BoardSkillView::ClearSkillAiming() {
  if (owner_) owner_->ClearSkillAiming();
}

void BoardSkillView::HideUnaimedFoodsAndObstacles() {
  if (owner_) owner_->HideUnaimedFoodsAndObstacles();
}

std::int32_t BoardSkillView::UndoStickActions() { return owner_ ? owner_->UndoStickActions() : 0; }

bool BoardSkillView::UnsafeMatchPop() { return owner_ && owner_->UnsafeMatchPop(); }

void BoardSkillView::ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) {
  if (owner_) owner_->ShowSkillAiming(u, v, highLightMyArea);
}

void BoardSkillView::ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes shape, bool highLightMyArea,
                                     float offsetX, float offsetY) {
  if (owner_) owner_->ShowSkillAiming(u, v, shape, highLightMyArea, offsetX, offsetY);
}

void BoardSkillView::ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view pieceKey,
                                     std::int32_t sortingOrder, bool highLightMyArea, float offsetX, float offsetY) {
  if (owner_) owner_->ShowSkillAiming(u, v, pieceKey, sortingOrder, highLightMyArea, offsetX, offsetY);
}

Vector3 BoardSkillView::GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) {
  return owner_ ? owner_->GetOriginPosition(type, side, global) : Vector3{};
}

void BoardSkillView::DestroyShape(DudodPiece& piece) {
  if (PieceComponent* view = owner_ ? PieceComponent::Of(piece) : nullptr) view->DestroyShape();
}

void BoardSkillView::DetachForFlight(DudodPiece& piece) {
  PieceComponent* view = owner_ ? PieceComponent::Of(piece) : nullptr;
  if (!view) return;
  // The notice, the shake and the shape effect are ended first, so the flight starts without them.
  view->HideMatchNotice();
  view->StopShakeEffect();
  view->StopShapeEffect(true);
  view->GetSceneObject().SetParent(&owner_->GetSceneObject(), true);
}

void BoardSkillView::PlaceUnderBoardView(DudodPiece& piece, Vector3 localPosition) {
  PieceComponent* view = owner_ ? PieceComponent::Of(piece) : nullptr;
  if (!view) return;
  // The local position is measured from the board view's object, so the parent is set before it.
  view->GetSceneObject().SetParent(&owner_->GetSceneObject(), false);
  view->GetTransform().SetLocalPosition(localPosition);
}

void BoardSkillView::PlaceEffect(IFlyingEffect& effect, const Vector3* worldPosition) {
  SceneObject* obj = owner_ ? FlyingObject(&effect) : nullptr;
  if (!obj) return;
  // A null worldPosition still brings the effect under the board view but sets no position.
  obj->SetParent(&owner_->GetSceneObject(), true);
  if (worldPosition) obj->GetTransform().SetPosition(*worldPosition);
}

void BoardSkillView::CurveMoveEffectToGoal(const std::shared_ptr<IFlyingEffect>& effect, Vector3 goal, float scale,
                                           float duration, float curvePower, std::function<void()> arrived) {
  SceneObject* obj = owner_ ? FlyingObject(effect.get()) : nullptr;
  if (!obj) {
    LandLater(std::move(arrived));
    return;
  }
  // The goal goes from piece space to world here and from world to the projectile's parent below.
  // With unrotated, unscaled spaces, a piece space at (10, 0, 0) turns goal (1, 2, 0) into world
  // (11, 2, 0), and a parent at (4, 0, 0) then makes it (7, 2, 0).
  const SceneObject* space = owner_->PieceSpace.Get();
  const Vector3 world = space ? space->GetTransform().TransformPoint(goal) : goal;
  // The landing outlives neither the view nor its board: the flight is the
  // projectile's, and the projectile may be kept past both.
  Engine::Ref<BoardComponent> view = owner_->GetRefAs<BoardComponent>();
  // The lambda captures handles and not this, since the skill view may be cut or gone before the
  // landing. The weak pointer keeps the flight from prolonging the board's life.
  std::weak_ptr<DudodBoard> board = owner_->BoardMain();
  EffectHelper::CurveMoveToGoal(*obj, InParentSpace(*obj, world), scale, duration, curvePower,
                                [view, board, arrived = std::move(arrived)] {
                                  const BoardComponent* live = view.Get();
                                  // A view marked for destruction is tested apart from the handle,
                                  // so a view that is on its way out counts as gone.
                                  if (!live || live->IsPendingDestroy() || board.expired() || !arrived) return;
                                  arrived();
                                });
}

}  // namespace Vavovi::Game
