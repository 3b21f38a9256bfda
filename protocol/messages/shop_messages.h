/*
 * Declares the shop's requests, their results and the pushes that carry a single changed slot as
 * an index and an item. Each record lists its wire fields in Fields(), and some share the same
 * fields, so only the message type tells those apart.
 */
#pragma once
// The player's shop: card copies, strengthening, cool-downs and shop chests.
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
#include "model/core/reward_info.h"
#include "model/core/shop_records.h"

namespace Vavovi::Protocol {

// The card is given by a string, not by its slot index; the matching push, ShopCardItemNotify, has
// an index instead.
struct ShopBuyCard final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;
  // Starts at 0, so a sender has to set the count it wants.
  std::int32_t Count = 0;
  bool ConsumeDiamond = false;

  // The quoted names are the wire names. Renaming a C++ member means changing the pointer only;
  // the string has to stay.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Card", &ShopBuyCard::Card),
                            Field("Count", &ShopBuyCard::Count),
                            Field("ConsumeDiamond", &ShopBuyCard::ConsumeDiamond)};
  }
};

// Holds no data; the route of ShopBuyCard names ShopCardItemNotify for the item itself.
struct ShopBuyCardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Same fields, kinds and order as ShopBuyCard, but a type of its own with its own position and
// key.
struct ShopBuyStrengthen final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;
  std::int32_t Count = 0;
  bool ConsumeDiamond = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Card", &ShopBuyStrengthen::Card),
                            Field("Count", &ShopBuyStrengthen::Count),
                            Field("ConsumeDiamond", &ShopBuyStrengthen::ConsumeDiamond)};
  }
};

struct ShopBuyStrengthenResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Names only the card: there is no count and, unlike the other shop requests, no diamond flag.
struct ShopClearStrengthenCD final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Card", &ShopClearStrengthenCD::Card)};
  }
};

struct ShopClearStrengthenCDResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Chests are chosen by index, where the card requests use a string.
struct ShopOpenChest final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  bool ConsumeDiamond = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ShopOpenChest::Index),
                            Field("ConsumeDiamond", &ShopOpenChest::ConsumeDiamond)};
  }
};

// The only shop result with a body. Rewards stays null until it is assigned.
struct ShopOpenChestResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &ShopOpenChestResult::Rewards)};
  }
};

// Carries one item and its index, not the whole list. Item is null until set.
struct ShopCardItemNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  std::shared_ptr<::Vavovi::Model::ShopCardItem> Item;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ShopCardItemNotify::Index),
                            Field("Item", &ShopCardItemNotify::Item)};
  }
};

// Uses the same ShopCardItem record as ShopCardItemNotify, so a handler must go by the message
// type to know which of the two it has.
struct ShopCardStrengthNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  std::shared_ptr<::Vavovi::Model::ShopCardItem> Item;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ShopCardStrengthNotify::Index),
                            Field("Item", &ShopCardStrengthNotify::Item)};
  }
};

// Same shape as the two card pushes, but Item is a PlayerShopChestItem, so the handling of those
// cannot be reused unchanged.
struct ShopChestNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  std::shared_ptr<::Vavovi::Model::PlayerShopChestItem> Item;

  static constexpr auto Fields() {
    using Vessa::Field;
    // Index comes before Item, as in the other two pushes; the binary layout depends on that
    // order.
    return Vessa::FieldList{Field("Index", &ShopChestNotify::Index),
                            Field("Item", &ShopChestNotify::Item)};
  }
};

}  // namespace Vavovi::Protocol
