/*
 * Declares three plain records whose Fields() tables pair each wire name with a member pointer, so
 * generic code can write, read and compare a record without knowing its class. InAppPurchaseInfo
 * also links to other records by text key: its getters resolve the key through ModelData at each
 * call and store no result. The other two records carry only their own values and offer no
 * getters.
 */
#pragma once
// Products bought with real money through the app store, the record of a
// completed store purchase, and the player's state of a limited offer. Wire
// and data files depend on the field order and the wire names: never
// reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"

namespace Vavovi::Model {

// A forward declaration is enough here, since the header only names a shared_ptr to it; the getter
// that does the lookup has its body in purchase_records.cpp.
struct RewardPoolEx;

// One store product.
struct InAppPurchaseInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  Vessa::NullableString ProductId;
  Vessa::NullableString DefaultPriceText;
  Vessa::NullableString IconKey;
  Vessa::NullableString Title;  // key of a ClientTextInfo
  // The braces give the value 0, so a new record has a definite currency even before data is read
  // into it.
  CurrencyTypes Currency{};
  std::int32_t Amount = 0;
  std::vector<std::shared_ptr<CardInstance>> Cards;
  Vessa::NullableString RewardEx;  // key of a RewardPoolEx
  bool IsPromotion = false;
  std::int32_t DurationH = 0;

  // Code that walks this table sees only the members listed in it, so a new member needs a row
  // here to be written, read and compared.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Name", &InAppPurchaseInfo::Name),
                            Field("ProductId", &InAppPurchaseInfo::ProductId),
                            Field("DefaultPriceText", &InAppPurchaseInfo::DefaultPriceText),
                            Field("IconKey", &InAppPurchaseInfo::IconKey),
                            Field("Title", &InAppPurchaseInfo::Title),
                            Field("Currency", &InAppPurchaseInfo::Currency),
                            Field("Amount", &InAppPurchaseInfo::Amount),
                            Field("Cards", &InAppPurchaseInfo::Cards),
                            Field("RewardEx", &InAppPurchaseInfo::RewardEx),
                            Field("IsPromotion", &InAppPurchaseInfo::IsPromotion),
                            Field("DurationH", &InAppPurchaseInfo::DurationH)};
  }

  // Gives null for an empty key, a key with no record and a key whose record is of another type,
  // so callers must check the result.
  std::shared_ptr<RewardPoolEx> GetRewardExObject() const;

  // The target is a template parameter so that the lookup is instantiated only where it is called.
  // A caller needs the full target type at that point, and a test can name its own, as in
  // GetTitleObject<LinkedStub>().
  template <class Target = ::Vavovi::Model::ClientTextInfo>
  std::shared_ptr<Target> GetTitleObject() const {
    return ModelData::GetObject<Target>(Title);
  }
};

// The product is held as text, with no getter that leads back to an InAppPurchaseInfo.
struct InAppPurchaseRecordInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::int64_t PlayerId = 0;
  Vessa::NullableString TransactionId;
  Vessa::NullableString ProductName;
  Vessa::NullableString ProductId;
  Vessa::NullableString Receipt;
  // JSON keeps whole seconds and BSON milliseconds, so a finer part of the time does not survive
  // those encodings.
  Vessa::DateTime BuyTime;
  Vessa::NullableString CurrencyType;  // a currency held as text
  std::int32_t Amount = 0;
  bool Restored = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &InAppPurchaseRecordInfo::Id),
                            Field("PlayerId", &InAppPurchaseRecordInfo::PlayerId),
                            Field("TransactionId", &InAppPurchaseRecordInfo::TransactionId),
                            Field("ProductName", &InAppPurchaseRecordInfo::ProductName),
                            Field("ProductId", &InAppPurchaseRecordInfo::ProductId),
                            Field("Receipt", &InAppPurchaseRecordInfo::Receipt),
                            Field("BuyTime", &InAppPurchaseRecordInfo::BuyTime),
                            Field("CurrencyType", &InAppPurchaseRecordInfo::CurrencyType),
                            Field("Amount", &InAppPurchaseRecordInfo::Amount),
                            Field("Restored", &InAppPurchaseRecordInfo::Restored)};
  }
};

// The player's state of one limited offer, keyed by ProductName.
struct PromotionItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ProductName;
  // EndTime is a plain DateTime without a null state, so whether there is an end time has to be
  // held in a flag of its own.
  bool HasEndTime = false;
  Vessa::DateTime EndTime;
  bool Purchased = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("ProductName", &PromotionItem::ProductName), Field("HasEndTime", &PromotionItem::HasEndTime),
                            Field("EndTime", &PromotionItem::EndTime), Field("Purchased", &PromotionItem::Purchased)};
  }
};

}  // namespace Vavovi::Model
