/*
 * Binds the card, shop, purchase and character ability components to string names in the registry
 * the caller passes in. It keeps no state of its own, and no name is used twice.
 */
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/ui/dialogs/character_abilities.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/purchase_offers.h"
#include "client/ui/dialogs/shop_dialogs.h"
#include "client/ui/dialogs/strengthen_window.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

// Each string repeats its class name, but the compiler does not check that they agree: renaming a
// class leaves the old string in force, and data that uses the name depends on the string.
void RegisterCardDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<AdditionBoxComponent>("AdditionBoxComponent");
  registry.Register<CardInfoWindowComponent>("CardInfoWindowComponent");
  registry.Register<StrengthenComponent>("StrengthenComponent");
  registry.Register<ShopChestDialog>("ShopChestDialog");
  registry.Register<BuyingWindowComponent>("BuyingWindowComponent");
  registry.Register<FirstChargeComponent>("FirstChargeComponent");
  registry.Register<SeasonPassPromotionDialog>("SeasonPassPromotionDialog");
  registry.Register<CharacterAbilityIcon>("CharacterAbilityIcon");
  registry.Register<CharacterAbilityDialog>("CharacterAbilityDialog");
  registry.Register<CharacterAbilityDetailDialog>("CharacterAbilityDetailDialog");
}

}  // namespace Vavovi::DialogRegistration
