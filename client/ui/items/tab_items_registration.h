#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Vavovi {

// The home page's tab lists, their rows, the season ladder, the mails, the
// reward slot and the cats.
void RegisterTabItemComponents(Engine::ComponentRegistry& registry);

}  // namespace Vavovi
