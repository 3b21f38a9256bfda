#pragma once
// Flights to the usual goals (a cell, a tile, an anchor of a side, a point,
// an object), the creation of projectiles and image effects at those places,
// and three looping widget effects. Nothing here touches the board model's
// state: effects only make, move and animate scene objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/board/effect_service_seams.h"
#include "game/board/flight_landing.h"
#include "game/board/origin_position_types.h"
#include "game/view/effects/fx_updater.h"
#include "model/pets/board_enums.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Vavovi::Game {

class BoardLayer;
class DudodPiece;
struct Int2;
class EffectTypeComponent;

// What the effects need of the board view: its scene object (effects are
// placed under it), its anchors, its effect templates and the effect actors.
class IEffectBoardView {
public:
  virtual ~IEffectBoardView() = default;
  virtual Engine::SceneObject* BoardObject() = 0;
  // The anchor of a side, in the board view's space (or the world's).
  virtual Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) = 0;
  // Null when the scene has none.
  virtual EffectTypeComponent* EffectTypes() = 0;
  // The effect-actor service; by default the one registered in the global
  // mapper (null while none is).
  virtual std::shared_ptr<IEffectActorManager> EffectActors();
};

// A tile view that a flight can follow: its scene object.
class IEffectTarget {
public:
  virtual ~IEffectTarget() = default;
  virtual Engine::SceneObject* EffectObject() = 0;
};

struct EffectHelper {
  // Kept in the flight's updater, with no allocation for a small capture.
  using Action = FlightLanding;

  // Flights. Each adds a curved flight to the object's FxUpdateComponent
  // (adding the component when missing) and returns it; `action` runs on
  // arrival when set. Goals are in the object's parent space, which is
  // expected to be the board view's.
  // The middle of cell (u, v) of `layer` at the row's depth.
  static FxUpdaterPtr CurveMoveToUVMid(const BoardLayer& layer, Engine::SceneObject& obj, std::int32_t u,
                                       std::int32_t v, float scale, float duration, float curvePower, Action action);
  // The drawn centre of a tile in cell (u, v): its position plus (0.5, -0.5, 0).
  static FxUpdaterPtr CurveMoveToUV(const BoardLayer& layer, Engine::SceneObject& obj, std::int32_t u,
                                    std::int32_t v, float scale, float duration, float curvePower, Action action);
  static FxUpdaterPtr CurveMoveToUV(const BoardLayer& layer, Engine::SceneObject& obj, Int2 uv, float scale,
                                    float duration, float curvePower, Action action);
  // The anchor, fixed when the flight starts.
  static FxUpdaterPtr CurveMoveToOriginPosition(IEffectBoardView& view, Engine::SceneObject& obj,
                                                OriginPositionTypes position, Model::PlayerSides side, float scale,
                                                float duration, float curvePower, Action action);
  static FxUpdaterPtr CurveMoveToGoal(Engine::SceneObject& obj, Engine::Vector3 goal, float scale, float duration,
                                      float curvePower, Action action);
  // `position` in the board view's space; the side is not used.
  static FxUpdaterPtr CurveMoveToLocalPosition(Engine::SceneObject& obj, Engine::Vector3 position,
                                               Model::PlayerSides side, float scale, float duration, float curvePower,
                                               Action action);
  // Follows the goal object's local position.
  static FxUpdaterPtr CurveMoveToGoal(Engine::SceneObject& obj, Engine::SceneObject& goal, float scale,
                                      float duration, float curvePower, Action action);
  // Follows the tile's view with the offset (0.5, -0.5, 0); a view that
  // cannot be followed is flown to where it is now.
  static FxUpdaterPtr CurveMoveToPiece(Engine::SceneObject& obj, DudodPiece& goal, float scale, float duration,
                                       float curvePower, Action action);

  // Creation; each returns the new object under the board view's object
  // (local values kept), or null.
  static Engine::SceneObject* CreateProjectile(IEffectBoardView& view, std::string_view actorKey, bool soundEnabled);
  // A copy of `effectType`; its child "image" gets the sorting order and,
  // for an index above 0, that sprite of its RandomSprite.
  static Engine::SceneObject* CreateImageEffect(IEffectBoardView& view, const Engine::SceneObject* effectType,
                                                std::int32_t sortingOrder, std::int32_t spriteIndex);
  // The shape of the tile kind, or the standard effect for an unknown kind.
  static Engine::SceneObject* CreatePieceShape(IEffectBoardView& view, std::string_view pieceKey,
                                               std::int32_t sortingOrder);
  // The projectile forms fall back to the standard image effect at order 2.
  static Engine::SceneObject* CreateProjectileAtOriginPosition(IEffectBoardView& view, std::string_view actorKey,
                                                               OriginPositionTypes posType, Model::PlayerSides side,
                                                               bool soundEnabled);
  static Engine::SceneObject* CreateImageEffectAtOriginPosition(IEffectBoardView& view,
                                                                const Engine::SceneObject* effectType,
                                                                OriginPositionTypes posType, Model::PlayerSides side,
                                                                std::int32_t sortingOrder);
  static Engine::SceneObject* CreateProjectileAtGlobalPosition(IEffectBoardView& view, std::string_view actorKey,
                                                               Engine::Vector3 position, bool soundEnabled);
  static Engine::SceneObject* CreateImageEffectAtGlobalPosition(IEffectBoardView& view,
                                                                const Engine::SceneObject* effectType,
                                                                Engine::Vector3 position, std::int32_t sortingOrder);
  static Engine::SceneObject* CreateProjectileAtLocalPosition(IEffectBoardView& view, std::string_view actorKey,
                                                              Engine::Vector3 position, bool soundEnabled);
  static Engine::SceneObject* CreateImageEffectAtLocalPosition(IEffectBoardView& view,
                                                               const Engine::SceneObject* effectType,
                                                               Engine::Vector3 position, std::int32_t sortingOrder);

  // Widget effects.
  // Kills the image's tweens; enabled, it blinks from opaque white to
  // transparent and back, 0.4 s each way, for ever.
  static void LightEffect(Engine::Image& img, bool enable);
  // Kills the transform's tweens; enabled, it turns 360 degrees every 3 s.
  static void RotationEffect(Engine::Transform& trans, bool enable);
  // `count` copies of the image under `parent`, the i-th starting after
  // i * delay: each fades out and grows by `scale` over `time`, then goes.
  static void WaveEffect(const Engine::Image& imgPrefab, Engine::SceneObject& parent, std::int32_t count, float scale,
                         float time, float delay);
  // Skill1 to Skill3 for 0 to 2, the stick for any other index.
  static OriginPositionTypes GetOriginSkillPosition(std::int32_t index);
};

}  // namespace Vavovi::Game
