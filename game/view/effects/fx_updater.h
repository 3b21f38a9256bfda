#pragma once
// Per-frame animators of one scene object (flights, scatters) and the
// component that owns and runs them. An updater belongs to one object: it is
// started when added, updated once a frame while it is in the list, and
// stopped when the object goes.
#include <memory>
#include <string_view>
#include <vector>

#include "game/view/tile_view/tile_view_seams.h"
#include "platform/engine/component.h"

namespace Engine {
class SceneObject;
}

namespace Vavovi::Game {

class IFxUpdater {
public:
  virtual ~IFxUpdater() = default;
  // Once, when the updater is added; `obj` is the object it animates.
  virtual void Start(Engine::SceneObject& obj) = 0;
  // Once per rendered frame for as long as the updater is in the list.
  virtual void Update(Engine::SceneObject& obj) = 0;
  // When the object is destroyed.
  virtual void Stop(Engine::SceneObject& obj) = 0;
};
using FxUpdaterPtr = std::shared_ptr<IFxUpdater>;

class FxUpdateComponent : public Engine::ComponentBase<FxUpdateComponent>, public IGravityFlingHost {
public:
  FxUpdateComponent() = default;
  // A clone starts with an empty list: an updater animates one object only.
  FxUpdateComponent(const FxUpdateComponent& o) : Engine::ComponentBase<FxUpdateComponent>(o) {}

  std::string_view TypeName() const override { return "FxUpdateComponent"; }

  // Appends the updater and starts it on this component's object. A null
  // updater raises ArgumentNullException and changes nothing.
  void AddUpdater(FxUpdaterPtr updater);

  // Stops and removes every updater of kind T; the others keep their order.
  template <class T>
  void RemoveUpdater() {
    for (std::size_t i = 0; i < _updaters.size();) {
      if (dynamic_cast<T*>(_updaters[i].get())) {
        // Held while it stops: a Stop that adds or removes updaters must not
        // free the one being stopped.
        FxUpdaterPtr held = _updaters[i];
        _updaters.erase(_updaters.begin() + static_cast<std::ptrdiff_t>(i));
        held->Stop(GetSceneObject());
      } else {
        ++i;
      }
    }
  }

  // A pop star's fling: a gravity updater with these settings.
  void AddGravityFling(const GravityFling& fling) override;

  const std::vector<FxUpdaterPtr>& Updaters() const { return _updaters; }

protected:
  void OnUpdate() override;
  void OnDestroy() override;

private:
  std::vector<FxUpdaterPtr> _updaters;
};

// The object's FxUpdateComponent, added when it has none.
FxUpdateComponent& GetOrAddFxUpdateComponent(Engine::SceneObject& obj);

}  // namespace Vavovi::Game
