#pragma once
// Registers the board view's scene components by their type names.
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {

void RegisterBoardViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi::Game
