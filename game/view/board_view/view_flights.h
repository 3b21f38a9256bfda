#pragma once
// What the board view's seams share about a flight they start for a kind.
#include <functional>
#include <utility>

#include "framework/foundation/action_queue.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::Game::ViewFlights {

// A flight that cannot fly lands on the next drain, never inside the call:
// the kinds count their landings after they have started every flight.
inline void LandLater(std::function<void()> arrived) {
  if (arrived) Vessa::QueuedAction::Do(std::move(arrived));
}

// A world position in the space the object moves in (its parent's).
inline Engine::Vector3 InParentSpace(const Engine::SceneObject& obj, Engine::Vector3 world) {
  const Engine::SceneObject* parent = obj.Parent();
  return parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

}  // namespace Vavovi::Game::ViewFlights
