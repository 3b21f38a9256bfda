/*
 * Answers a component's questions about its owner and state, and turns a change of the enabled
 * flag into the world's enable or disable work.
 */
#include "platform/engine/component.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

bool Component::IsPendingDestroy() const {
  return pendingDestroy_ || state_ == State::Destroyed || (owner_ && owner_->IsPendingDestroy());
}

bool Component::IsActiveAndEnabled() const {
  return owner_ && enabled_ && state_ != State::Destroyed && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a live place on an object, only the flag is kept.
  if (!owner_ || state_ == State::Destroyed) return;
  World& w = owner_->GetWorld();
  // On an inactive object the flag alone changes, as the component was not active before either.
  if (w.building_ || !owner_->ActiveInHierarchy()) return;
  World::EngineCall call(w);
  if (enabled)
    w.CreateAndEnable(*this);
  else
    w.DisableIfLive(*this);
}

}  // namespace Engine
