/*
 * Enters the map's seven item components in the registry the caller passes, each under a string
 * equal to its class name. For the two classes of island_items.h that string is also what
 * TypeName() returns, so a rename has to change both places.
 */
#include "client/ui/items/island_items_registration.h"

#include "client/ui/items/island_items.h"
#include "client/ui/items/quest_items.h"
#include "client/ui/items/site_items.h"
#include "platform/engine/scene.h"

namespace VavoviScripts::GuiComponent {

void RegisterIslandItems(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_SiteBehavior>("Gui_SiteBehavior");
  registry.Register<Gui_QuestIslandItemBehavior>("Gui_QuestIslandItemBehavior");
  registry.Register<Gui_QuestItemBehavior>("Gui_QuestItemBehavior");
  registry.Register<Gui_QuestProgressItemBehavior>("Gui_QuestProgressItemBehavior");
  registry.Register<Gui_Item_InventoryPreviewBehavior>("Gui_Item_InventoryPreviewBehavior");
  registry.Register<Gui_ResourceIslandItemBehavior>("Gui_ResourceIslandItemBehavior");
  registry.Register<Gui_SoloAdventureItemBehavior>("Gui_SoloAdventureItemBehavior");
}

}  // namespace VavoviScripts::GuiComponent
