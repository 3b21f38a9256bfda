/*
 * Starts curved flights and creates the scene objects that fly or show an effect. Each flight
 * function works out a goal, wraps it in a CurvedGoalUpdater and hands it to Fly, which attaches
 * it to the object. Each projectile function asks the effect actor service for the key, places the
 * result under the board object and then sets its position; when no projectile comes back, it
 * copies the standard image template instead. The widget effects work through the world's tweens
 * and keep no state here. Every creation function can return null, so callers have to check.
 */
#include "game/view/effects/effect_helper.h"

#include <memory>

#include "framework/reactive/rez_mapper.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_tile.h"
#include "game/board/board_views.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_sprites.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/curved_goal_updater.h"
#include "game/view/effects/effect_type_component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {
namespace {

// The tile view's offset from a cell's corner to its drawn centre.
constexpr Engine::Vector3 kShapeOffset{0.5f, -0.5f, 0};

// The component and the caller share ownership of the updater, so the returned pointer can be
// compared with the component's list or kept. An object may carry several updaters, since this
// adds one and removes none.
FxUpdaterPtr Fly(Engine::SceneObject& obj, std::shared_ptr<CurvedGoalUpdater> flight) {
  GetOrAddFxUpdateComponent(obj).AddUpdater(flight);
  return flight;
}

// Puts a made effect under the board view's object, keeping its local values.
Engine::SceneObject* Adopt(IEffectBoardView& view, Engine::SceneObject* effect) {
  if (!effect || effect->IsPendingDestroy()) return nullptr;
  if (Engine::SceneObject* board = view.BoardObject()) effect->SetParent(board, false);
  return effect;
}

// Null when the scene has no template table or the table's reference is unset; CreateImageEffect
// accepts that null and passes it on as its own result.
const Engine::SceneObject* StandardEffect(IEffectBoardView& view) {
  EffectTypeComponent* types = view.EffectTypes();
  return types ? types->StandardEffectType.Get() : nullptr;
}

}  // namespace

// Takes x and y from the layer's cell middles and z from the row alone. With cells of 1 by 1, a
// depth of 0.3 and PieceZ -10, cell (2, 5) gives (2.5, -5.5, -11.5).
FxUpdaterPtr EffectHelper::CurveMoveToUVMid(const BoardLayer& layer, Engine::SceneObject& obj, std::int32_t u,
                                            std::int32_t v, float scale, float duration, float curvePower,
                                            Action action) {
  const Engine::Vector3 goal{layer.GetMidX(u), layer.GetMidY(v), layer.GetPieceZ(v)};
  return Fly(obj, std::make_shared<CurvedGoalUpdater>(goal, scale, duration, curvePower, std::move(action)));
}

FxUpdaterPtr EffectHelper::CurveMoveToUV(const BoardLayer& layer, Engine::SceneObject& obj, std::int32_t u,
                                         std::int32_t v, float scale, float duration, float curvePower,
                                         Action action) {
  // The offset is a fixed half unit and is not scaled by the layer here. With 1 by 1 cells the
  // goal equals the one of CurveMoveToUVMid.
  const Engine::Vector3 goal = layer.GetPiecePosition(u, v) + kShapeOffset;
  return Fly(obj, std::make_shared<CurvedGoalUpdater>(goal, scale, duration, curvePower, std::move(action)));
}

// x is the column u and y is the row v.
FxUpdaterPtr EffectHelper::CurveMoveToUV(const BoardLayer& layer, Engine::SceneObject& obj, Int2 uv, float scale,
                                         float duration, float curvePower, Action action) {
  return CurveMoveToUV(layer, obj, uv.x, uv.y, scale, duration, curvePower, std::move(action));
}

FxUpdaterPtr EffectHelper::CurveMoveToLocalPosition(Engine::SceneObject& obj, Engine::Vector3 position,
                                                    Model::PlayerSides, float scale, float duration,
                                                    float curvePower, Action action) {
  return CurveMoveToGoal(obj, position, scale, duration, curvePower, std::move(action));
}

FxUpdaterPtr EffectHelper::CurveMoveToOriginPosition(IEffectBoardView& view, Engine::SceneObject& obj,
                                                     OriginPositionTypes position, Model::PlayerSides side,
                                                     float scale, float duration, float curvePower, Action action) {
  // The anchor is asked for in the board's space (global is false), because the updater moves the
  // object's local position and the object is expected to sit under the board.
  const Engine::Vector3 goal = view.GetOriginPosition(position, side, false);
  return Fly(obj, std::make_shared<CurvedGoalUpdater>(goal, scale, duration, curvePower, std::move(action)));
}

FxUpdaterPtr EffectHelper::CurveMoveToGoal(Engine::SceneObject& obj, Engine::Vector3 goal, float scale,
                                           float duration, float curvePower, Action action) {
  return Fly(obj, std::make_shared<CurvedGoalUpdater>(goal, scale, duration, curvePower, std::move(action)));
}

// Passes the object itself and not its position, which selects the following form of the updater;
// the zero vector means no offset from the goal.
FxUpdaterPtr EffectHelper::CurveMoveToGoal(Engine::SceneObject& obj, Engine::SceneObject& goal, float scale,
                                           float duration, float curvePower, Action action) {
  return Fly(obj, std::make_shared<CurvedGoalUpdater>(goal, Engine::Vector3{}, scale, duration, curvePower,
                                                      std::move(action)));
}

// Prefers to follow the tile's scene object, so a tile that falls during the flight is still hit.
// Otherwise it flies to a point fixed now. The piece is only read while the flight is being set
// up.
FxUpdaterPtr EffectHelper::CurveMoveToPiece(Engine::SceneObject& obj, DudodPiece& goal, float scale, float duration,
                                            float curvePower, Action action) {
  // May be null; the dynamic_cast below then yields null as well and the fixed goal is used.
  IPieceView* pieceView = goal.PieceView.get();
  if (auto* target = dynamic_cast<IEffectTarget*>(pieceView))
    if (Engine::SceneObject* goalObject = target->EffectObject())
      return Fly(obj, std::make_shared<CurvedGoalUpdater>(*goalObject, kShapeOffset, scale, duration, curvePower,
                                                          std::move(action)));
  // The view's position is read only after the IsAlive check. With no live view the goal is the
  // object's own place, so the flight still runs its time and the action still fires. A view at
  // (3, -4, -10) gives the goal (3.5, -4.5, -10).
  const Engine::Vector3 at = pieceView && pieceView->IsAlive() ? pieceView->GetLocalPosition() + kShapeOffset
                                                               : obj.GetTransform().LocalPosition();
  return Fly(obj, std::make_shared<CurvedGoalUpdater>(at, scale, duration, curvePower, std::move(action)));
}

std::shared_ptr<IEffectActorManager> IEffectBoardView::EffectActors() {
  // Looked up on each call and not cached, so a service registered later is found.
  return Vessa::Rez::RezMapper::Global()->Get<IEffectActorManager>();
}

// Null means an empty key, no service, or a key the service could not start. The positioned forms
// below treat all three alike and use their image fallback.
Engine::SceneObject* EffectHelper::CreateProjectile(IEffectBoardView& view, std::string_view actorKey,
                                                    bool soundEnabled) {
  // Returns before the service is asked, so an empty key is a plain way to request the fallback.
  if (actorKey.empty()) return nullptr;
  const std::shared_ptr<IEffectActorManager> actors = view.EffectActors();
  if (!actors) return nullptr;
  return Adopt(view, actors->StartAsProjectile(actorKey, soundEnabled));
}

// The template is left untouched: order, sprite and active flag are set on the copy. A copy
// without an "image" child is still returned, with the order it was made with.
Engine::SceneObject* EffectHelper::CreateImageEffect(IEffectBoardView& view, const Engine::SceneObject* effectType,
                                                     std::int32_t sortingOrder, std::int32_t spriteIndex) {
  if (!effectType || effectType->IsPendingDestroy()) return nullptr;
  Engine::SceneObject* board = view.BoardObject();
  Engine::SceneObject* copy = effectType->GetWorld().Instantiate(effectType, board, false);
  if (!copy) return nullptr;
  if (Engine::SceneObject* image = copy->Find("image")) {
    if (auto* r = image->GetComponent<Engine::SpriteRenderer>()) r->SortingOrder = sortingOrder;
    // 0 counts as "no choice" just like -1, so sprite 0 cannot be asked for through this argument.
    if (spriteIndex > 0)
      if (auto* rs = image->GetComponent<RandomSprite>()) rs->UpdateIndex(spriteIndex);
  }
  // The scene keeps its templates inactive; the copy is made to be seen.
  copy->SetActive(true);
  return copy;
}

Engine::SceneObject* EffectHelper::CreatePieceShape(IEffectBoardView& view, std::string_view pieceKey,
                                                    std::int32_t sortingOrder) {
  // An unknown key is an ordinary case here and leads to the standard effect below.
  if (auto info = Infos::PieceInfoManager::Global().GetInfo(pieceKey, false))
    return CreatePieceKindShape(*info, nullptr);
  return CreateImageEffect(view, StandardEffect(view), sortingOrder, -1);
}

Engine::SceneObject* EffectHelper::CreateProjectileAtOriginPosition(IEffectBoardView& view, std::string_view actorKey,
                                                                    OriginPositionTypes posType,
                                                                    Model::PlayerSides side, bool soundEnabled) {
  if (Engine::SceneObject* p = CreateProjectile(view, actorKey, soundEnabled)) {
    // Runs after CreateProjectile has set the parent, so the local position is relative to the
    // board.
    p->GetTransform().SetLocalPosition(view.GetOriginPosition(posType, side, false));
    return p;
  }
  // The fallback makes no use of soundEnabled; it is only an image.
  return CreateImageEffectAtOriginPosition(view, StandardEffect(view), posType, side, 2);
}

Engine::SceneObject* EffectHelper::CreateImageEffectAtOriginPosition(IEffectBoardView& view,
                                                                     const Engine::SceneObject* effectType,
                                                                     OriginPositionTypes posType,
                                                                     Model::PlayerSides side,
                                                                     std::int32_t sortingOrder) {
  Engine::SceneObject* e = CreateImageEffect(view, effectType, sortingOrder, -1);
  if (e) e->GetTransform().SetLocalPosition(view.GetOriginPosition(posType, side, false));
  return e;
}

Engine::SceneObject* EffectHelper::CreateProjectileAtGlobalPosition(IEffectBoardView& view, std::string_view actorKey,
                                                                    Engine::Vector3 position, bool soundEnabled) {
  if (Engine::SceneObject* p = CreateProjectile(view, actorKey, soundEnabled)) {
    // Sets the world position, and the parent must already be in place. Under a board at x 100,
    // (101, 2, 0) becomes the local position (1, 2, 0).
    p->GetTransform().SetPosition(position);
    return p;
  }
  return CreateImageEffectAtGlobalPosition(view, StandardEffect(view), position, 2);
}

Engine::SceneObject* EffectHelper::CreateImageEffectAtGlobalPosition(IEffectBoardView& view,
                                                                     const Engine::SceneObject* effectType,
                                                                     Engine::Vector3 position,
                                                                     std::int32_t sortingOrder) {
  Engine::SceneObject* e = CreateImageEffect(view, effectType, sortingOrder, -1);
  if (e) e->GetTransform().SetPosition(position);
  return e;
}

Engine::SceneObject* EffectHelper::CreateProjectileAtLocalPosition(IEffectBoardView& view, std::string_view actorKey,
                                                                   Engine::Vector3 position, bool soundEnabled) {
  if (Engine::SceneObject* p = CreateProjectile(view, actorKey, soundEnabled)) {
    p->GetTransform().SetLocalPosition(position);
    return p;
  }
  return CreateImageEffectAtLocalPosition(view, StandardEffect(view), position, 2);
}

Engine::SceneObject* EffectHelper::CreateImageEffectAtLocalPosition(IEffectBoardView& view,
                                                                    const Engine::SceneObject* effectType,
                                                                    Engine::Vector3 position,
                                                                    std::int32_t sortingOrder) {
  Engine::SceneObject* e = CreateImageEffect(view, effectType, sortingOrder, -1);
  if (e) e->GetTransform().SetLocalPosition(position);
  return e;
}

void EffectHelper::LightEffect(Engine::Image& img, bool enable) {
  // Done for both values of enable, so enabling twice does not leave two blinks running on the
  // same image.
  img.GetWorld().Tweens().Kill(&img);
  if (!enable) return;
  // The blink swings between the colour at its start and the target, so it has to start opaque.
  // The target differs from white in alpha only, which keeps the tint constant.
  img.SetColor(Engine::Color::White());
  Engine::Tweens::ColorTo(img, {1, 1, 1, 0}, 0.4f)->SetLoops(-1, Engine::LoopType::Yoyo);
}

void EffectHelper::RotationEffect(Engine::Transform& trans, bool enable) {
  trans.GetWorld().Tweens().Kill(&trans);
  if (!enable) return;
  // The turn is relative, so without this reset a second enabling would start from wherever the
  // last one had stopped.
  trans.SetLocalRotation(0);
  // The end of a full turn looks the same as its start, so the restart shows no jump; the linear
  // ease keeps the speed even across it.
  Engine::Tweens::Rotate(trans, 360, 3)
      ->SetRelative()
      .SetEase(Engine::Ease::Linear)
      .SetLoops(-1, Engine::LoopType::Restart);
}

// All copies are made at once and wait with their tweens, so the later ones are visible before
// they start. The last one goes after (count - 1) * delay + time: 3 copies with delay 0.2 and time
// 0.5 take 0.9 s.
void EffectHelper::WaveEffect(const Engine::Image& imgPrefab, Engine::SceneObject& parent, std::int32_t count,
                              float scale, float time, float delay) {
  if (count < 1) return;
  Engine::World& world = parent.GetWorld();
  for (std::int32_t i = 0; i < count; ++i) {
    Engine::SceneObject* copy = world.Instantiate(&imgPrefab.GetSceneObject(), &parent, false);
    // Stops making more; copies already made keep their tweens and remove themselves.
    if (!copy) return;
    copy->SetActive(true);
    const float wait = static_cast<float>(i) * delay;
    if (auto* img = copy->GetComponent<Engine::Image>())
      Engine::Tweens::Fade(*img, 0, time)->SetDelay(wait).SetEase(Engine::Ease::Linear);
    Engine::Transform& tr = copy->GetTransform();
    // A reference and not a raw pointer, because the copy may be destroyed, for instance with its
    // parent, before the tween completes.
    auto ref = copy->GetRef();
    // The target is worked out from the x scale alone. The removal hangs on this tween and not on
    // the fade, so a copy without an Image is removed too.
    Engine::Tweens::Scale(tr, tr.LocalScale().x * scale, time)
        ->SetDelay(wait)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([ref] {
          if (Engine::SceneObject* o = ref.Get()) o->GetWorld().Destroy(o);
        });
  }
}

// Negative indices fall into the default as well.
OriginPositionTypes EffectHelper::GetOriginSkillPosition(std::int32_t index) {
  switch (index) {
    case 0: return OriginPositionTypes::Skill1;
    case 1: return OriginPositionTypes::Skill2;
    case 2: return OriginPositionTypes::Skill3;
    default: return OriginPositionTypes::Stick;
  }
}

}  // namespace Vavovi::Game
