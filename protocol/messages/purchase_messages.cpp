/*
 * Defines the type information of the store messages and lists their registration rows and routes.
 * Rows tie a type to a position and a fixed key; routes refer to the same messages by position and
 * name, so the two lists must be changed together.
 */
#include "protocol/messages/purchase_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(PurchaseInAppProduct, "Vavovi.Protocol.PurchaseInAppProduct", nullptr)
VESSA_DEFINE_TYPE(PurchaseInAppProductResult, "Vavovi.Protocol.PurchaseInAppProductResult", nullptr)
VESSA_DEFINE_TYPE(RestoreInAppProduct, "Vavovi.Protocol.RestoreInAppProduct", nullptr)
VESSA_DEFINE_TYPE(RestoreInAppProductResult, "Vavovi.Protocol.RestoreInAppProductResult", nullptr)
VESSA_DEFINE_TYPE(PromotionNotify, "Vavovi.Protocol.PromotionNotify", nullptr)

namespace Internal {

// Positions 111 to 115 follow directly on the shop's 100 to 110. A position or key used twice is
// refused when the rows are ordered.
std::vector<ProtocolTypeRow> PurchaseMessageRows() {
  return {
    MessageRow<PurchaseInAppProduct>(111, "4b54f039-ca40-49b8-a253-bfacc6e0c2de"),
    MessageRow<PurchaseInAppProductResult>(112, "b5bf0cde-f37c-4367-a5ba-dcec0b7b57e8"),
    MessageRow<RestoreInAppProduct>(113, "b85aeba8-55d4-48fa-a01d-46ef9ac89092"),
    MessageRow<RestoreInAppProductResult>(114, "26bf63fb-33a2-424e-999c-7ffd097d69ed"),
    MessageRow<PromotionNotify>(115, "9c3c1330-d7d7-416e-8168-2a29a410c3c8"),
  };
}

// A result has no route of its own: 112 is named in the route of request 111, and 114 in that of
// 113.
std::vector<MessageRoute> PurchaseMessageRoutes() {
  return {
    RequestRoute(111, "PurchaseInAppProduct", "PurchaseInAppProductResult", 8, {"PromotionNotify"}),
    RequestRoute(113, "RestoreInAppProduct", "RestoreInAppProductResult", 8),
    PushRoute(115, "PromotionNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
