#include "framework/engine/tessel_rez_collection.h"

namespace Vessa::Extensions::Tessel {

VESSA_DEFINE_TYPE(Vessa::Extensions::Tessel::TesselRezCollection, "Vessa.Extensions.Tessel.TesselRezCollection", nullptr)

void TesselRezCollection::AddSceneObject(Engine::SceneObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  const Engine::Ref<Engine::SceneObject> ref = obj->GetRef();
  for (const auto& r : gameObjs_)
    if (r == ref) return;
  // Forget entries of objects destroyed since, so the set cannot grow
  // without bound across scene loads.
  std::erase_if(gameObjs_, [](const auto& r) { return !r.IsAlive(); });
  gameObjs_.push_back(ref);
}

bool TesselRezCollection::RemoveSceneObject(Engine::SceneObject* obj) {
  if (!obj || obj->IsDestroyed()) return false;
  const Engine::Ref<Engine::SceneObject> ref = obj->GetRef();
  for (auto it = gameObjs_.begin(); it != gameObjs_.end(); ++it)
    if (*it == ref) {
      gameObjs_.erase(it);
      return true;
    }
  return false;
}

std::vector<Engine::SceneObject*> TesselRezCollection::Objects() const {
  std::vector<Engine::SceneObject*> out;
  for (const auto& r : gameObjs_)
    if (auto* o = r.Get()) out.push_back(o);
  return out;
}

std::size_t TesselRezCollection::Count() const {
  std::size_t n = 0;
  for (const auto& r : gameObjs_)
    if (r.IsAlive()) ++n;
  return n;
}

std::string TesselRezCollection::ToString() const { return "[" + std::to_string(Count()) + " game objects]"; }

}  // namespace Vessa::Extensions::Tessel
