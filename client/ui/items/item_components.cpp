/*
 * Passes one component registry through eight registration functions, from the cooking family to
 * the island family, so that a caller needs a single call to reach them all. No component type is
 * named here: the functions called decide what is entered and under which name.
 */
#include "client/ui/items/item_components.h"

#include "client/ui/items/card_items_registration.h"
#include "client/ui/items/cooking_items.h"
#include "client/ui/items/guild_member_rows.h"
#include "client/ui/items/guild_items_registration.h"
#include "client/ui/items/guild_adventure.h"
#include "client/ui/items/home_page_groups.h"
#include "client/ui/items/hotpot_items.h"
#include "client/ui/items/island_items_registration.h"
#include "client/ui/items/tab_items_registration.h"
#include "platform/engine/scene.h"

namespace Vavovi {

// The registry is only borrowed for the length of the calls; nothing here keeps it.
void RegisterItemComponents(Engine::ComponentRegistry& registry) {
  RegisterCookingItems(registry);
  RegisterHotpotItems(registry);
  RegisterTabItemComponents(registry);
  VavoviScripts::GuiComponent::RegisterCardItems(registry);
  VavoviScripts::GuiComponent::RegisterGuildMemberRows(registry);
  VavoviScripts::GuiComponent::RegisterGuildItems(registry);
  VavoviScripts::GuiComponent::RegisterGuildAdventureItems(registry);
  VavoviScripts::GuiComponent::RegisterIslandItems(registry);
}

}  // namespace Vavovi
