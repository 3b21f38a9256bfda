#pragma once
// Registers the head-up display's components and the level goals' by their
// scene-description type names.
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {

void RegisterHudViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi::Game
