#pragma once
// Registers the tile views' scene components by their type names.
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {
void RegisterTileViewComponents(Engine::ComponentRegistry& registry);
}
