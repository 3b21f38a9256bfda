/*
 * Answers a service request with a live component from the running world. GetService turns away
 * types outside the RezBehaviour family, then lets FindIn walk the scenes root by root, and
 * returns the found component's mapper object, not the component. Nothing is cached, so a request
 * sees the scene as it is at that moment.
 */
#include "framework/engine/tessel_object_resolver.h"

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {

namespace {

// The same walk as World::FindFirstOfType (inactive objects are skipped,
// destroyed components are absent), stopping at the first match.
Rez::RezBehaviour* FindIn(const Engine::SceneObject& obj, const Type& type) {
  // An inactive object ends the walk for its whole subtree.
  if (!obj.ActiveInHierarchy()) return nullptr;
  for (const auto& c : obj.Components()) {
    if (c->IsDestroyed()) continue;
    auto* b = dynamic_cast<Rez::RezBehaviour*>(c.get());
    // An object's own components are tried before its children, and a request for a base type
    // accepts derived components.
    if (b && type.IsAssignableFrom(b->GetType())) return b;
  }
  for (int i = 0; i < obj.ChildCount(); ++i)
    if (auto* found = FindIn(*obj.GetChild(i), type)) return found;
  return nullptr;
}

}  // namespace

const std::shared_ptr<TesselObjectResolver>& TesselObjectResolver::Instance() {
  static const std::shared_ptr<TesselObjectResolver> resolver = std::make_shared<TesselObjectResolver>();
  return resolver;
}

bool TesselObjectResolver::IsEngineObjectType(const Type& type) {
  return Rez::RezBehaviour::StaticType().IsAssignableFrom(type);
}

std::shared_ptr<RootObject> TesselObjectResolver::GetService(const Type& serviceType) const {
  if (!IsEngineObjectType(serviceType)) return nullptr;
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  for (Engine::Scene* scene : world->LoadedScenes())
    for (Engine::SceneObject* root : scene->Roots())
      if (auto* found = FindIn(*root, serviceType)) return found->MapperObject();
  return nullptr;
}

}  // namespace Vessa::Extensions::Tessel
