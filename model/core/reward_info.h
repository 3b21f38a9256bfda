#pragma once
// The reward bundle: what a single grant gives the player. The currency
// amounts do not follow CurrencyTypes' order; their order here is the order
// of the binary encoding, and the wire names bind JSON and BSON: never
// reorder, rename or renumber.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/core/hotpot_records.h"

namespace Vavovi::Model {

// Why a bundle is granted.
enum class RewardTypes : std::int32_t {
  None = 0,
  FirstTime = 1,
  Challenge = 2,
  Star3 = 3,
  Cat = 4,
  Chest = 5,
  Hotpot = 6,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::RewardTypes)

namespace Vavovi::Model {

struct RewardInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RewardTypes Type{};
  std::int32_t Gold = 0;
  std::int32_t Diamond = 0;
  std::int32_t Ring = 0;
  std::int32_t Wasabi = 0;
  std::int32_t Ketchup = 0;
  std::int32_t Beer = 0;
  std::int32_t Sala = 0;
  std::int32_t SoySauce = 0;
  std::int32_t Jam = 0;
  std::int32_t Vitality = 0;
  std::int32_t Experience = 0;
  std::int32_t BlackIronCoin = 0;
  std::vector<std::shared_ptr<HotpotSlotItem>> Hotpots;
  std::vector<std::shared_ptr<CardInstance>> Cards;
  std::vector<std::shared_ptr<PlayerInventoryItem>> InventoryItems;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Type", &RewardInfo::Type),
                            Field("Gold", &RewardInfo::Gold),
                            Field("Diamond", &RewardInfo::Diamond),
                            Field("Ring", &RewardInfo::Ring),
                            Field("Wasabi", &RewardInfo::Wasabi),
                            Field("Ketchup", &RewardInfo::Ketchup),
                            Field("Beer", &RewardInfo::Beer),
                            Field("Sala", &RewardInfo::Sala),
                            Field("SoySauce", &RewardInfo::SoySauce),
                            Field("Jam", &RewardInfo::Jam),
                            Field("Vitality", &RewardInfo::Vitality),
                            Field("Experience", &RewardInfo::Experience),
                            Field("BlackIronCoin", &RewardInfo::BlackIronCoin),
                            Field("Hotpots", &RewardInfo::Hotpots),
                            Field("Cards", &RewardInfo::Cards),
                            Field("InventoryItems", &RewardInfo::InventoryItems)};
  }

  // True for a null bundle, else IsEmpty().
  static bool IsNullOrEmpty(const RewardInfo* info) { return info == nullptr || info->IsEmpty(); }
  // Every amount below 1 and no hotpot, card or item.
  bool IsEmpty() const;

  // Adds to the amount of that currency; false and no change for None, Star,
  // Rank and values outside the enumeration, which a bundle cannot grant.
  bool AddCurrency(CurrencyTypes type, std::int32_t value);
  // Adds count to the first card of that key, or appends a new card; false
  // for a null or empty key.
  bool AddCard(const Vessa::NullableString& key, std::int32_t count);
  // Adds the card's Count (not its Strengthen) to the first card of its key,
  // or appends the card itself (no copy); false for a null card or key.
  bool AddCard(const std::shared_ptr<CardInstance>& card);
  bool AddInventoryItem(const Vessa::NullableString& key, std::int32_t count);
  // Adds the item's Count to the first item of its key, or appends the item
  // itself; false for a null item or one this bundle already holds.
  bool AddInventoryItem(const std::shared_ptr<PlayerInventoryItem>& item);

  // A new bundle: a deep copy of this one plus other's amounts; other's
  // hotpots are copied in after this one's, its cards and items added to the
  // first entry of the same key or copied in. Neither operand changes.
  std::shared_ptr<RewardInfo> Combine(const RewardInfo* other) const;
  // Scales every amount and every card and item count to the ceiling of
  // (value times rate), computed in single precision; strengthen levels and
  // hotpots stay.
  void Multiply(float rate);
};

}  // namespace Vavovi::Model
