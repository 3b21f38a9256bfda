/*
 * Adds the debug key component to the tester's object at start, unless on a phone or already
 * there.
 */
#include "game/view/screens/level_tester.h"

#include "game/view/screens/debug_keys.h"
#include "platform/engine/scene_object.h"

namespace Vavovi::Game {

void LevelTestComponent::OnStart() {
  if (IsPhonePlatform()) return;
  auto& object = GetSceneObject();
  if (!object.GetComponent<GameDebugComponent>()) object.AddComponent<GameDebugComponent>();
}

}  // namespace Vavovi::Game
