#pragma once
// Registers the stick's scene components by their type names.
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {

void RegisterStickViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi::Game
