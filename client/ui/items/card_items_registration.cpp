/*
 * Registers the card, castle and shop items' components in the given registry and puts the castle
 * item's producer on a list of hooks kept elsewhere.
 */
#include "client/ui/items/card_items_registration.h"

#include <algorithm>

#include "client/entry/resource_sub_system.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/castle_item.h"
#include "client/ui/items/equip_slots.h"
#include "client/ui/items/pet_groups.h"
#include "client/ui/items/purchase_tiles.h"
#include "client/ui/items/shop_items.h"
#include "client/ui/items/shop_offers.h"

namespace VavoviScripts::GuiComponent {

void RegisterCardItems(Engine::ComponentRegistry& registry) {
  RegisterCardItem(registry);
  RegisterPetGroups(registry);
  RegisterEquipSlots(registry);
  RegisterCastleItem(registry);
  RegisterShopItems(registry);
  RegisterShopOffers(registry);
  RegisterPurchaseTiles(registry);
  auto& hooks = Vavovi::ItemViewProducerHooks();
  // The search lets registration run again, say for another registry, without adding the same
  // producer twice.
  if (std::find(hooks.begin(), hooks.end(), &ProvideCastleItemProducer) == hooks.end())
    hooks.push_back(&ProvideCastleItemProducer);
}

}  // namespace VavoviScripts::GuiComponent
