#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Vavovi {

// Registers every list item, slot and tile of the pages under its class
// name, the `type` a scene description gives it, and the producers the
// resource module makes them with. RegisterPageComponents calls it.
void RegisterItemComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi
