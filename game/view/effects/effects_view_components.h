#pragma once
// Registers the effect components of the battle view by the type names the
// battle scene's description uses.
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {

void RegisterEffectsViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi::Game
