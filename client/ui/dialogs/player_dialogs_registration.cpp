/*
 * Registers three component classes with the registry it is handed, each under a string equal to
 * its class name, so they can be looked up by name.
 */
#include "client/ui/dialogs/aspect_fit.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/player_info.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

void RegisterPlayerDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<AspectFitComponent>("AspectFitComponent");
  registry.Register<PlayerInfoWindow>("PlayerInfoWindow");
  registry.Register<ShipComponent>("ShipComponent");
}

}  // namespace Vavovi::DialogRegistration
