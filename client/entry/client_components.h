#pragma once
// Every scene component type of the client, registered with a world's
// component registry by the name scene descriptions use (as
// RegisterFrameworkComponents does for the framework's types).
namespace Engine {
class ComponentRegistry;
}

namespace Vavovi {

void RegisterClientComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi
