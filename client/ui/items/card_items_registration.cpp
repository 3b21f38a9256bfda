#include "client/ui/items/card_items_registration.h"

#include "client/ui/items/card_item.h"
#include "client/ui/items/equip_slots.h"
#include "client/ui/items/pet_groups.h"

namespace VavoviScripts::GuiComponent {

void RegisterCardItems(Engine::ComponentRegistry& registry) {
  RegisterCardItem(registry);
  RegisterPetGroups(registry);
  RegisterEquipSlots(registry);
}

}  // namespace VavoviScripts::GuiComponent
