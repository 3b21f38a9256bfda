/*
 * Adds StickComponent to the given registry under a string key equal to its type name.
 */
#include "game/view/stick/stick_view_components.h"

#include "game/view/stick/stick_component.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {

void RegisterStickViewComponents(Engine::ComponentRegistry& registry) {
  registry.Register<StickComponent>("StickComponent");
}

}  // namespace Vavovi::Game
