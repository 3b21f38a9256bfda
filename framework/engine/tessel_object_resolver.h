#pragma once
// Finds framework scene components for the service mapper. The shell adds
// it to RezMapper::Global() as an outside resolver when it starts, so that
// RezBehaviour::Get<T>() of a component type finds a component in the scene
// when nothing was registered for that type; the engine device answers the
// same through its GetService.
//
// An engine object type, here, is a type descriptor that derives from
// RezBehaviour's ("Vessa.Rez.RezBehaviour"): every component class built on
// Engine::ComponentBase<Self, Base> with a RezBehaviour base has one (see
// rez_behaviour.h). Engine widgets that are not framework components have
// no descriptor and are reached through their scene objects instead.
//
// Threads: main thread only (it walks the scene tree).
#include <memory>

#include "framework/foundation/type.h"

namespace Vessa::Extensions::Tessel {

class TesselObjectResolver final {
public:
  // The one resolver, created on first use.
  static const std::shared_ptr<TesselObjectResolver>& Instance();

  // For an engine object type: the framework object that stands for the
  // first component of that type (or of a type derived from it) among the
  // loaded scenes' active objects, in the engine's search order (active
  // scene first, then the objects kept across loads; depth first in child
  // order). Null when there is none, when it has been destroyed, when no
  // world runs, and for every other type.
  std::shared_ptr<RootObject> GetService(const Type& serviceType) const;

  static bool IsEngineObjectType(const Type& type);
};

}  // namespace Vessa::Extensions::Tessel
