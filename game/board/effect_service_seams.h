#pragma once
// What the battle calls of the client's effect services, declared here
// because the battle may not include client/: the effect-actor player and
// the tutorial's finger overlay. client/entry implements both and registers
// them in the global service mapper while their scene components live; a
// caller asks the mapper at every use (RezMapper::Get<T>()) and does
// without when nothing is registered. Main thread only.
//
// Two more seams are by name, not by type: a dish effect gets its endless
// shake through SceneObject::AddComponentByName("ShakeComponent") (the
// client registers that name), and a projectile hears its hit through
// SceneObject::SendMessage("Impact").
#include <cstdint>
#include <string_view>

#include "framework/foundation/type.h"
#include "platform/engine/math.h"

namespace Engine {
class SceneObject;
}

namespace Vavovi {

// Plays the named visual effects of the configuration ("EffectActor.*").
class IEffectActorManager {
public:
  virtual ~IEffectActorManager() = default;
  static const Vessa::Type& StaticType();
  // Plays the effect's main emitter as a batch of short-lived copies under
  // parent; position is in world coordinates when global is set, else in
  // parent's local ones; scale multiplies the emitter's own. A null parent
  // is an argument error ("parent").
  virtual void StartBatch(Engine::SceneObject* parent, std::string_view actorKey, Engine::Vector3 position, float scale,
                          bool global) = 0;
  // One copy of the effect with no parent, at the local origin: the caller
  // owns it (parents, moves and destroys it). Null on any failure.
  virtual Engine::SceneObject* StartAsObject(std::string_view actorKey) = 0;
  // One flying copy that the caller moves and later sends "Impact"; sound
  // only when asked for and the first of its kind in the frame. Null on any
  // failure.
  virtual Engine::SceneObject* StartAsProjectile(std::string_view actorKey, bool soundEnabled) = 0;
};

// The tutorial's pointing fingers, as the board view uses them.
class IFingerTips {
public:
  virtual ~IFingerTips() = default;
  static const Vessa::Type& StaticType();
  // A finger at a world position, at that uniform scale.
  virtual Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, float scale) = 0;
  // The same, also recorded under the board cell (u, v); an earlier finger
  // of that cell stays on show but is no longer found by the cell.
  virtual Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, std::int32_t u, std::int32_t v,
                                              float scale) = 0;
  // Removes the finger of the cell; false when there is none.
  virtual bool RemovePosition(std::int32_t u, std::int32_t v) = 0;
  // Removes every finger and hides the overlay.
  virtual void Close() = 0;
};

// The board view's effect set, as the tutorial's highlight circle reads
// it; without a registered board view the circle shows nothing.
class IBoardHighlightSource {
public:
  virtual ~IBoardHighlightSource() = default;
  static const Vessa::Type& StaticType();
  // The template of the cell highlight effect, or null.
  virtual Engine::SceneObject* HighlightTemplate() = 0;
};

}  // namespace Vavovi
