/*
 * Answers the support kinds by asking SupportOwner() for the board view in each call and passing
 * the request to a pet hand, the view itself or a piece's view. Nothing is remembered between
 * calls, so a view that ends is noticed at the next one. The three flights share one pattern: find
 * the scene object to move, queue the landing with LandLater if there is none, and otherwise give
 * the callback to an EffectHelper curve. A caller can therefore wait for the callback without
 * first asking whether anything can be drawn.
 */
#include "game/view/board_view/board_support_host.h"

#include <memory>
#include <string>
#include <utility>

#include "game/board/board_layer.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/skills/pet_list.h"
#include "game/skills/skill.h"
#include "game/view/board_view/board_component.h"
#include "game/view/board_view/view_flights.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/tile_view/tile_view.h"
#include "model/pets/pet_info.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::SceneObject;
using Engine::Vector3;
using Model::PlayerSides;
using ViewFlights::InParentSpace;
using ViewFlights::LandLater;

namespace {

SceneObject* PieceViewObject(const DudodPiece& piece) {
  IPieceView* view = piece.View();
  return view ? view->ViewObject() : nullptr;
}

std::shared_ptr<DudodPetList> HandOf(const BoardComponent* view, PlayerSides side) {
  if (!view) return nullptr;
  // A side other than MySide gets the defender's hand. The callers test the result, so a view
  // without that hand gives the same answer as no view.
  return side == PlayerSides::MySide ? view->MyPetListMain() : view->DefenderPetListMain();
}

}  // namespace

bool BoardSupportKindHost::IsAllEnergyFullyMax(PlayerSides side) {
  auto hand = HandOf(SupportOwner(), side);
  return hand && hand->IsAllEnergyFullyMax();
}

bool BoardSupportKindHost::ContainsFavorateFood(PlayerSides side, const Infos::PieceInfo& info,
                                                const DudodSkill* except) {
  auto hand = HandOf(SupportOwner(), side);
  return hand && hand->ContainsFavorateFood(&info, except);
}

bool BoardSupportKindHost::AniFillEnergyByFood(PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                                               const DudodSkill* except, float duration) {
  auto hand = HandOf(SupportOwner(), side);
  return hand && hand->AniFillEnergyByFood(piece, count, share, except, duration);
}

Vector3 BoardSupportKindHost::GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool global) {
  BoardComponent* view = SupportOwner();
  return view ? view->GetOriginPosition(type, side, global) : Vector3{};
}

void BoardSupportKindHost::ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) {
  if (BoardComponent* view = SupportOwner()) view->ShowSkillAiming(u, v, highLightMyArea);
}

void BoardSupportKindHost::ShowSkillAimingShape(std::int32_t u, std::int32_t v, std::string_view pieceKey,
                                                bool highLightMyArea, float offsetX, float offsetY) {
  if (BoardComponent* view = SupportOwner()) view->ShowSkillAiming(u, v, pieceKey, 2, highLightMyArea, offsetX, offsetY);
}

void BoardSupportKindHost::SetRenderOrderHighLight(DudodPiece& piece) {
  // The order is set through IPieceView, so the piece's view need not be a PieceComponent; that
  // class only supplies the constant.
  if (IPieceView* view = SupportOwner() ? piece.View() : nullptr)
    view->SetRenderOrder(PieceComponent::PieceHighlightRenderOrder);
}

void BoardSupportKindHost::SetRenderOrderFlying(DudodPiece& piece) {
  if (IPieceView* view = SupportOwner() ? piece.View() : nullptr)
    view->SetRenderOrder(PieceComponent::PieceFlyingRenderOrder);
}

void BoardSupportKindHost::SetRenderOrderNormal(DudodPiece& piece) {
  // Order 0 replaces the highlight or flying order set by the two methods above, whichever was
  // last.
  if (IPieceView* view = SupportOwner() ? piece.View() : nullptr) view->SetRenderOrder(0);
}

void BoardSupportKindHost::MoveWorld(DudodPiece& piece, Vector3 target, float duration, Engine::Ease ease) {
  SceneObject* obj = SupportOwner() ? PieceViewObject(piece) : nullptr;
  if (!obj) return;
  // The tween is started and left to run: the caller gets no callback, so a step that must follow
  // the move has to be timed by the duration.
  Engine::Tweens::Move(obj->GetTransform(), target, duration)->SetEase(ease);
}

void BoardSupportKindHost::CurveMoveToOriginPosition(const PiecePtr& piece, OriginPositionTypes type,
                                                     PlayerSides side, float scale, float duration, float curvePower,
                                                     std::function<void()> arrived) {
  BoardComponent* view = SupportOwner();
  SceneObject* obj = view && piece ? PieceViewObject(*piece) : nullptr;
  if (!obj) {
    LandLater(std::move(arrived));
    return;
  }
  // The anchor is asked for in world space (true) because the view may hang under a different
  // parent than the board view. The goal is fixed here, so a parent that moves later does not
  // change it.
  const Vector3 goal = InParentSpace(*obj, view->GetOriginPosition(type, side, true));
  EffectHelper::CurveMoveToLocalPosition(*obj, goal, side, scale, duration, curvePower, std::move(arrived));
}

void BoardSupportKindHost::FlyNewPieceToUV(const PiecePtr& piece, OriginPositionTypes from, PlayerSides side,
                                           std::int32_t u, std::int32_t v, float scale, float duration,
                                           float curvePower, std::function<void()> arrived) {
  BoardComponent* view = SupportOwner();
  // The conditional yields a shared pointer of its own, whose life the reference extends, so the
  // board stays alive until this method returns.
  const std::shared_ptr<DudodBoard>& board = view ? view->BoardMain() : nullptr;
  // The layers are tested because the flight below reads LayerMain(). A missing piece, board,
  // layer set or view all end in the same queued landing.
  IPieceView* pieceView = piece && board && board->HasLayers() ? piece->View() : nullptr;
  SceneObject* obj = pieceView ? pieceView->ViewObject() : nullptr;
  if (!obj) {
    LandLater(std::move(arrived));
    return;
  }
  // The parent is set first, since the anchor is asked for in the board view's local space (false)
  // and is measured from that object. Position and order are both in place before the curve
  // starts, so it begins at the anchor.
  pieceView->SetParent(&view->GetSceneObject());
  pieceView->SetLocalPosition(view->GetOriginPosition(from, side, false));
  pieceView->SetRenderOrder(PieceComponent::PieceFlyingRenderOrder);
  EffectHelper::CurveMoveToUV(board->LayerMain(), *obj, u, v, scale, duration, curvePower, std::move(arrived));
}

void BoardSupportKindHost::CurveMoveEffectToPiece(const DudodSkill& skill, const PiecePtr& piece, float scale,
                                                  float duration, float curvePower, std::function<void()> arrived) {
  BoardComponent* view = SupportOwner();
  SceneObject* effect = nullptr;
  if (view && piece) {
    // A skill without info and one whose info names no actor both give an empty key.
    const std::string key = skill.Info ? skill.Info->AttackEffectActor.value_or(std::string()) : std::string();
    // An empty key or an actor that cannot start falls back to the
    // standard image effect at the same anchor.
    effect = EffectHelper::CreateProjectileAtOriginPosition(view->EffectBoardView(), key,
                                                            OriginPositionTypes::SkillFocus, skill.Side, true);
  }
  // An effect exists only if the piece was there too, so this one test also covers the use of
  // *piece below.
  if (!effect) {
    LandLater(std::move(arrived));
    return;
  }
  // The landing keeps a handle instead of the raw pointer, because the projectile may be destroyed
  // by something else while it flies.
  Engine::Ref<SceneObject> flying = effect->GetRef();
  EffectHelper::CurveMoveToPiece(*effect, *piece, scale, duration, curvePower,
                                 [flying, arrived = std::move(arrived)] {
                                   // The projectile is handed to Destroy before the callback runs,
                                   // and the callback runs even if the projectile had already
                                   // gone.
                                   if (SceneObject* o = flying.Get()) o->GetWorld().Destroy(o);
                                   if (arrived) arrived();
                                 });
}

}  // namespace Vavovi::Game
