/*
 * Defines the type information of the shop messages and lists their rows and routes. A message's
 * position and name link its row to its route, while the class name and the key identify the
 * registered type. The lists are built anew on each call and hold no shared state.
 */
#include "protocol/messages/shop_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

// The second argument is the full name under which the type is registered. The routes use the same
// name without the namespace, so a rename has to reach both places.
VESSA_DEFINE_TYPE(ShopBuyCard, "Vavovi.Protocol.ShopBuyCard", nullptr)
VESSA_DEFINE_TYPE(ShopBuyCardResult, "Vavovi.Protocol.ShopBuyCardResult", nullptr)
VESSA_DEFINE_TYPE(ShopBuyStrengthen, "Vavovi.Protocol.ShopBuyStrengthen", nullptr)
VESSA_DEFINE_TYPE(ShopBuyStrengthenResult, "Vavovi.Protocol.ShopBuyStrengthenResult", nullptr)
VESSA_DEFINE_TYPE(ShopClearStrengthenCD, "Vavovi.Protocol.ShopClearStrengthenCD", nullptr)
VESSA_DEFINE_TYPE(ShopClearStrengthenCDResult, "Vavovi.Protocol.ShopClearStrengthenCDResult", nullptr)
VESSA_DEFINE_TYPE(ShopOpenChest, "Vavovi.Protocol.ShopOpenChest", nullptr)
VESSA_DEFINE_TYPE(ShopOpenChestResult, "Vavovi.Protocol.ShopOpenChestResult", nullptr)
VESSA_DEFINE_TYPE(ShopCardItemNotify, "Vavovi.Protocol.ShopCardItemNotify", nullptr)
VESSA_DEFINE_TYPE(ShopCardStrengthNotify, "Vavovi.Protocol.ShopCardStrengthNotify", nullptr)
VESSA_DEFINE_TYPE(ShopChestNotify, "Vavovi.Protocol.ShopChestNotify", nullptr)

namespace Internal {

// The keys are literals and independent of the names, so they stay the same if a class is renamed.
std::vector<ProtocolTypeRow> ShopMessageRows() {
  // Positions 100 to 110 are all taken and 111 belongs to the purchase messages, so a further shop
  // message cannot simply be appended with the next number.
  return {
    MessageRow<ShopBuyCard>(100, "50a7ed90-7170-4520-bba9-f161cf23f569"),
    MessageRow<ShopBuyCardResult>(101, "33878e28-6a77-4687-b114-eb24ba6db117"),
    MessageRow<ShopBuyStrengthen>(102, "47ba6d3f-a4df-4888-9167-9abcdce4e82e"),
    MessageRow<ShopBuyStrengthenResult>(103, "9541af5d-1725-4b5c-838e-c90a1454bdff"),
    MessageRow<ShopClearStrengthenCD>(104, "d3a1d957-8eb2-46d0-9aaa-c2606e9cfad4"),
    MessageRow<ShopClearStrengthenCDResult>(105, "e3a68fb5-f0a4-4b33-a92e-c97d4c9f1ce6"),
    MessageRow<ShopOpenChest>(106, "18651f06-461f-4e39-9c82-0f9366261e8b"),
    MessageRow<ShopOpenChestResult>(107, "77691f01-1dda-48cb-a49c-46dc907b35c6"),
    MessageRow<ShopCardItemNotify>(108, "b3bca91f-4930-4ccc-8637-ad3014c36dad"),
    MessageRow<ShopCardStrengthNotify>(109, "f9eefc15-7781-4f2a-a7ac-4cb4ed9a22d3"),
    MessageRow<ShopChestNotify>(110, "5b8e6d30-1ec3-4a76-a0ab-7eaf3c89e9fd"),
  };
}

// Eleven rows give seven routes, as the four results are reached through their requests.
std::vector<MessageRoute> ShopMessageRoutes() {
  // The list at the end of a request names a push of this area. Both strengthening requests, 102
  // and 104, name ShopCardStrengthNotify, so that push is not tied to a single request.
  return {
    RequestRoute(100, "ShopBuyCard", "ShopBuyCardResult", 1, {"ShopCardItemNotify"}),
    RequestRoute(102, "ShopBuyStrengthen", "ShopBuyStrengthenResult", 1, {"ShopCardStrengthNotify"}),
    RequestRoute(104, "ShopClearStrengthenCD", "ShopClearStrengthenCDResult", 1, {"ShopCardStrengthNotify"}),
    RequestRoute(106, "ShopOpenChest", "ShopOpenChestResult", 1, {"ShopChestNotify"}),
    PushRoute(108, "ShopCardItemNotify"),
    PushRoute(109, "ShopCardStrengthNotify"),
    PushRoute(110, "ShopChestNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
