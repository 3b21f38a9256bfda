#pragma once
// A set of scene objects kept as a tree value by the declarative bindings
// ("TesselRez.Id.<id>", "TesselRez.Class.<class>", "TesselRez.AllButtons").
// Objects are kept once each, in the order added; destroyed objects read as
// absent and are skipped by the enumeration.
#include <string>
#include <vector>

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
  // The live objects, in the order added.
  std::vector<Engine::SceneObject*> Objects() const;
  std::size_t Count() const;
  // "[<count> game objects]".
  std::string ToString() const;

private:
  std::vector<Engine::Ref<Engine::SceneObject>> gameObjs_;
};

}  // namespace Vessa::Extensions::Tessel
