#include "game/view/effects/fx_updater.h"

#include "framework/foundation/errors.h"
#include "platform/engine/scene_object.h"

namespace Vavovi::Game {

void FxUpdateComponent::AddUpdater(FxUpdaterPtr updater) {
  if (!updater) throw Vessa::ArgumentNullException("updater");
  _updaters.push_back(updater);
  updater->Start(GetSceneObject());
}

void FxUpdateComponent::OnUpdate() {
  // By index, reading the length before each step: a callback may add an
  // updater (it is updated in this same walk) or remove some.
  for (std::size_t i = 0; i < _updaters.size(); ++i) {
    // A callback that destroyed the object (or this component) ends the
    // walk: nothing more is driven on an object that is going.
    if (IsPendingDestroy()) return;
    FxUpdaterPtr held = _updaters[i];
    held->Update(GetSceneObject());
  }
}

void FxUpdateComponent::OnDestroy() {
  // The list is taken first, so a Stop that adds an updater cannot change
  // the walk; what it adds is dropped with the rest.
  std::vector<FxUpdaterPtr> stopping;
  stopping.swap(_updaters);
  for (auto& u : stopping) u->Stop(GetSceneObject());
  _updaters.clear();
}

FxUpdateComponent& GetOrAddFxUpdateComponent(Engine::SceneObject& obj) {
  if (auto* c = obj.GetComponent<FxUpdateComponent>()) return *c;
  return *obj.AddComponent<FxUpdateComponent>();
}

}  // namespace Vavovi::Game
