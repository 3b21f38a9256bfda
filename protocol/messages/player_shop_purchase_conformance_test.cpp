// The shop and purchase messages (areas "shop" and "purchase"), checked with the rest of
// their family by player_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

AreaMessages ShopAndPurchaseMessages() {
  using Messages = std::tuple<
    ShopBuyCard, ShopBuyCardResult, ShopBuyStrengthen, ShopBuyStrengthenResult, ShopClearStrengthenCD,
    ShopClearStrengthenCDResult, ShopOpenChest, ShopOpenChestResult, ShopCardItemNotify, ShopCardStrengthNotify,
    ShopChestNotify, PurchaseInAppProduct, PurchaseInAppProductResult, RestoreInAppProduct,
    RestoreInAppProductResult, PromotionNotify>;
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
