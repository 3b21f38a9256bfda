#pragma once
// Registers the pet, buff, defender stick, widget and tutorial hand
// components of the battle view by the type names the battle scene's
// description uses.
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {

void RegisterPetsAndTipsViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi::Game
