#pragma once
// Registers every scene component of the battle view (board view, tiles,
// stick, effects, head-up display and goals) by its type name, so a battle
// scene description can name them.
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi::Game {
void RegisterBattleViewComponents(Engine::ComponentRegistry& registry);
}  // namespace Vavovi::Game
