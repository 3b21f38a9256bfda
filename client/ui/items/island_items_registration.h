#pragma once
// The island map's items: the sites, the quest islands, rows and condition
// lines, the inventory preview tile, the resource and solo-adventure
// islands.

namespace Engine {
class ComponentRegistry;
}

namespace VavoviScripts::GuiComponent {

void RegisterIslandItems(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
