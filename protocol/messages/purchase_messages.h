/*
 * Declares the purchase and restore requests, their results and the promotion push as plain
 * records. Each one describes itself through Fields(), which pairs a wire name with a member
 * pointer, and the row templates instantiate the record operations from the type.
 */
#pragma once
// Store purchases and promotion offers.
// Packets depend on the field order and the wire names: never reorder or
// rename a field.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/purchase_records.h"
#include "model/core/reward_info.h"

namespace Vavovi::Protocol {

// Request on channel 8. MD5 is the purchase digest (purchase_digest.h).
struct PurchaseInAppProduct final : Vessa::RootObject {
  // The digest also covers the player id and the salt, which are not fields here, so the receiver
  // has to know both already.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ProductId;
  Vessa::NullableString StoreProductId;
  Vessa::NullableString TransactionId;
  // Not part of the signing text, so the digest does not change with the receipt.
  Vessa::NullableString Receipt;
  // Its year, month and day go into the digest. Compute the digest from the same value that is
  // sent; around midnight a second clock reading could give another day.
  Vessa::DateTime Time;
  Vessa::NullableString MD5;

  // Member pointers carry no declaration order, so the order to preserve is the one in this list,
  // and a new member needs an entry here as well.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("ProductId", &PurchaseInAppProduct::ProductId),
                            Field("StoreProductId", &PurchaseInAppProduct::StoreProductId),
                            Field("TransactionId", &PurchaseInAppProduct::TransactionId),
                            Field("Receipt", &PurchaseInAppProduct::Receipt),
                            Field("Time", &PurchaseInAppProduct::Time),
                            Field("MD5", &PurchaseInAppProduct::MD5)};
  }
};

// Rewards is null until it is assigned.
struct PurchaseInAppProductResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &PurchaseInAppProductResult::Rewards)};
  }
};

// Request without a sender in the client; it carries no digest of the client.
struct RestoreInAppProduct final : Vessa::RootObject {
  // Unlike the purchase request, this one has neither a transaction id nor a receipt.
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ProductId;
  Vessa::NullableString StoreSpecificId;
  Vessa::DateTime Time;
  Vessa::NullableString MD5;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("ProductId", &RestoreInAppProduct::ProductId),
                            Field("StoreSpecificId", &RestoreInAppProduct::StoreSpecificId),
                            Field("Time", &RestoreInAppProduct::Time),
                            Field("MD5", &RestoreInAppProduct::MD5)};
  }
};

// With an empty field list, the type itself is all the answer tells.
struct RestoreInAppProductResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Registered as a push with its own route, and also named in the route of PurchaseInAppProduct.
struct PromotionNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PromotionItem> Promotion;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Promotion", &PromotionNotify::Promotion)};
  }
};

}  // namespace Vavovi::Protocol
