#pragma once
// What the tile views use of the rest of the battle view: the effect
// template table, the sprite-by-index, shake and floating looks, the pop
// star's per-frame updater, the board view's effect space and the
// effect-actor service. Each is a small interface that the component doing
// the work implements beside its own base, so a tile view finds it with
// GetComponent<I>() on the object it made, or through the board view it
// was given. Anything missing makes the step that needs it do nothing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/board/effect_service_seams.h"
#include "platform/engine/math.h"

namespace Engine {
class SceneObject;
}

namespace Vavovi::Game {

// The templates of the effect table a tile view instantiates, by the table's
// field names.
enum class PieceEffectKind : std::int32_t {
  PieceObjectType,
  PopStarType,
  SmokeEffectType,
  PopEffectType,
  PowerPieceEffectType,
  BlockingNoticeType,
  TargetNoticeType,
  MoveNoticeType,
  MatchingNoticeType,
  DishHorizontalType,
  DishVerticalType,
  DishAroundType,
  BlastEffectType,
  RainbowHaloEffectType,
  HpDigiType,
  StoveSmokeType,
  MatchPopParticleType,
  FloatingType,
  WrapIceType,
};

// The effect template table (a component on the table's object).
class IPieceEffectTypes {
public:
  virtual ~IPieceEffectTypes() = default;
  // The template, or null when the table has none of that kind.
  virtual Engine::SceneObject* Template(PieceEffectKind kind) const = 0;
};

// A sprite chosen by index (a component on the object that draws it).
class ISpriteByIndex {
public:
  virtual ~ISpriteByIndex() = default;
  virtual void UpdateIndex(std::int32_t index) = 0;
  virtual std::int32_t Index() const = 0;
};

// The endless small shake around a remembered rest pose.
class IShakeLook {
public:
  virtual ~IShakeLook() = default;
  virtual void StartEffect() = 0;
  virtual void StopEffect() = 0;
  // Taken from the next shake step on.
  virtual void SetShake(float strengh, float rotate, float vibrator) = 0;
};

// The endless up-and-down float of an image.
class IFloatingLook {
public:
  virtual ~IFloatingLook() = default;
  virtual void StartEffect() = 0;
  virtual void StopEffect() = 0;
  virtual void SetFloating(float offset, float duration) = 0;
};

// A flung, falling, shrinking and spinning object that ends itself.
struct GravityFling {
  float MinForce = 0.3f;
  float MaxForce = 0.8f;
  float Gravity = 0.01f;
  float StopRate = 0.8f;
  float ScaleRate = 0.97f;
  float Rotation = 5;
  float Duration = 2;
};

// The per-frame updater list on a pop star.
class IGravityFlingHost {
public:
  virtual ~IGravityFlingHost() = default;
  virtual void AddGravityFling(const GravityFling& fling) = 0;
};

// The board view's space for free-standing pop effects (stars, smoke, the
// food pop effect, hit actors); found on the board's view.
class IPieceEffectSpace {
public:
  virtual ~IPieceEffectSpace() = default;
  virtual Engine::SceneObject* EffectSpace() = 0;
};

// The effect-actor service: the one the client registers in the global
// mapper (IEffectActorManager), asked for at every use; null while none is
// registered. Main thread only.
std::shared_ptr<IEffectActorManager> PieceEffectActors();

// Type names of the looks a tile view adds to its image or object when they
// are missing (registered by the effect components).
inline constexpr std::string_view ShakeEffectTypeName = "ShakeEffect";
inline constexpr std::string_view FloatingEffectTypeName = "FloatingEffect";
inline constexpr std::string_view GravityUpdaterTypeName = "GravityUpdater";
inline constexpr std::string_view ShakeComponentTypeName = "ShakeComponent";

}  // namespace Vavovi::Game
