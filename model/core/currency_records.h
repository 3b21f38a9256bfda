#pragma once
// Amounts of the game's currencies and items: the currencies, a price in one
// currency, a number of one inventory item, the configuration of an item
// kind, and the index-and-four-values row. Views pick currency icons by the
// numeric value and wire and data files depend on the field order, the wire
// names and the enumerator values: never reorder, rename or renumber.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/rare_value.h"

namespace Vavovi::Model {

enum class CurrencyTypes : std::int32_t {
  None = 0,
  Experience = 1,
  Vitality = 2,
  Gold = 3,
  Diamond = 4,
  Star = 5,
  Ring = 6,
  Rank = 7,
  Wasabi = 8,
  Ketchup = 9,
  Beer = 10,
  Sala = 11,
  SoySauce = 12,
  Jam = 13,
  BlackIronCoin = 14,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::CurrencyTypes)

namespace Vavovi::Model {

struct CurrencyValue final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  CurrencyTypes CurrencyType{};
  std::int32_t Value = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CurrencyType", &CurrencyValue::CurrencyType), Field("Value", &CurrencyValue::Value)};
  }
};

// The configuration of one inventory item kind, stored under the item's key
// (which is also the key of its display name text).
struct InventoryItemInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Rare", &InventoryItemInfo::Rare)}; }
};

struct PlayerInventoryItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Item;  // key of an InventoryItemInfo
  std::int32_t Count = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Item", &PlayerInventoryItem::Item), Field("Count", &PlayerInventoryItem::Count)};
  }

  // The InventoryItemInfo stored under Item; null for an empty key, an
  // unknown key or a record of another type. Looked up at every call.
  std::shared_ptr<InventoryItemInfo> GetItemObject() const;
};

struct NumericInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  Vessa::NullableString ValueA;
  Vessa::NullableString ValueB;
  Vessa::NullableString ValueC;
  Vessa::NullableString ValueD;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &NumericInfo::Index), Field("ValueA", &NumericInfo::ValueA),
                            Field("ValueB", &NumericInfo::ValueB), Field("ValueC", &NumericInfo::ValueC),
                            Field("ValueD", &NumericInfo::ValueD)};
  }
};

}  // namespace Vavovi::Model
