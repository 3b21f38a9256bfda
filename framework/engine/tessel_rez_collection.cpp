/*
 * Stores a handle per instance id, so an object that dies leaves a stale entry behind instead of a
 * bad pointer. Readers filter stale entries out, and additions sweep them away once the dictionary
 * reaches a threshold.
 */
#include "framework/engine/tessel_rez_collection.h"

#include <algorithm>

namespace Vessa::Extensions::Tessel {

VESSA_DEFINE_TYPE(Vessa::Extensions::Tessel::TesselRezCollection, "Vessa.Extensions.Tessel.TesselRezCollection", nullptr)

void TesselRezCollection::AddSceneObject(Engine::SceneObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  const Engine::Ref<Engine::SceneObject> ref = obj->GetRef();
  if (auto* kept = gameObjs_.Find(obj->InstanceId())) {
    // The same object, or a gone one whose id a new world handed out again.
    if (!(*kept == ref)) *kept = ref;
    return;
  }
  gameObjs_.Add(obj->InstanceId(), ref);
  if (gameObjs_.Count() >= sweepAt_) {
    ForgetDestroyed();
    // Uses the count left after the sweep: 16 entries with 2 dead leave 14, so the next sweep
    // waits for 28; with 10 dead, 6 remain and the floor of 16 applies.
    sweepAt_ = std::max(16, 2 * gameObjs_.Count());
  }
}

bool TesselRezCollection::RemoveSceneObject(Engine::SceneObject* obj) {
  if (!obj || obj->IsDestroyed()) return false;
  const auto* kept = gameObjs_.Find(obj->InstanceId());
  // The id alone isn't proof: the entry may belong to a dead object that had the same id.
  if (kept == nullptr || !(*kept == obj->GetRef())) return false;
  return gameObjs_.Remove(obj->InstanceId());
}

void TesselRezCollection::ForgetDestroyed() {
  std::vector<std::uint64_t> gone;
  for (const auto& [id, ref] : gameObjs_)
    if (!ref.IsAlive()) gone.push_back(id);
  // Removal waits until the walk has ended, so the dictionary isn't changed under its own
  // iterator.
  for (const std::uint64_t id : gone) gameObjs_.Remove(id);
}

std::vector<Engine::SceneObject*> TesselRezCollection::Objects() const {
  std::vector<Engine::SceneObject*> out;
  for (const auto& [id, ref] : gameObjs_)
    if (auto* o = ref.Get()) out.push_back(o);
  return out;
}

// Walks the entries because the dictionary's own count includes dead ones not yet swept.
std::size_t TesselRezCollection::Count() const {
  std::size_t n = 0;
  for (const auto& [id, ref] : gameObjs_)
    if (ref.IsAlive()) ++n;
  return n;
}

std::string TesselRezCollection::ToString() const { return "[" + std::to_string(Count()) + " game objects]"; }

}  // namespace Vessa::Extensions::Tessel
