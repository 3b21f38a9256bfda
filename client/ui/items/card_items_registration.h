#pragma once
// The card page's items: the pet card tile (with its producers), the pet
// groups and the equip slots; the shop's and the castle's items.

namespace Engine {
class ComponentRegistry;
}

namespace VavoviScripts::GuiComponent {

void RegisterCardItems(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
