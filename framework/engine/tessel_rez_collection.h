#pragma once
// A set of scene objects kept as a tree value by the declarative bindings
// ("TesselRez.Id.<id>", "TesselRez.Class.<class>", "TesselRez.AllButtons").
// A hash set: adding, finding and removing take constant time however many
// objects it holds (every button of every scene lands in one). Objects are
// kept once each and enumerated in the framework's set order (the order
// added, a freed place taken by the next addition); destroyed objects read
// as absent and are skipped by the enumeration.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/type.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"

namespace Vessa::Extensions::Tessel {

class TesselRezCollection final : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  // A null or destroyed object is ignored; an object already there counts once.
  void AddSceneObject(Engine::SceneObject* obj);
  // False for a null or destroyed object; otherwise whether it was there.
  bool RemoveSceneObject(Engine::SceneObject* obj);
  // The live objects, in the set's order.
  std::vector<Engine::SceneObject*> Objects() const;
  std::size_t Count() const;
  // "[<count> game objects]".
  std::string ToString() const;

private:
  void ForgetDestroyed();

  // Keyed by instance id; the handle tells a live object from a destroyed
  // one that had the same id in an earlier world.
  Collections::Dictionary<std::uint64_t, Engine::Ref<Engine::SceneObject>> gameObjs_;
  // Entries of destroyed objects are dropped when the set has doubled since
  // the last sweep, so the set stays bounded across scene loads at a
  // constant cost per addition.
  int sweepAt_ = 16;
};

}  // namespace Vessa::Extensions::Tessel
