#include "client/ui/items/item_components.h"

#include "client/ui/items/card_items_registration.h"
#include "client/ui/items/home_page_groups.h"
#include "platform/engine/scene.h"

namespace Vavovi {

void RegisterItemComponents(Engine::ComponentRegistry& registry) {
  // Each family of items adds its components here.
  static_cast<void>(registry);
  VavoviScripts::GuiComponent::RegisterCardItems(registry);
}

}  // namespace Vavovi
