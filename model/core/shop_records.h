#pragma once
// The in-game shop: card price rows, strengthen price rows, chest offers and
// magic item prices (configuration), and the player's card offers and chest
// states. Wire and data files depend on the field order, the wire names and
// the enumerator values: never reorder, rename or renumber.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/card_records.h"
#include "model/core/chest_quality.h"
#include "model/core/currency_records.h"
#include "model/core/rare_value.h"

namespace Vavovi::Model {

struct RewardPoolEx;

// One card offer of the player's shop.
struct ShopCardItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Card;  // key of a PetInfo
  std::int32_t Times = 0;
  Vessa::DateTime CDEndTimeStamp;  // UTC; the zero time: no cool-down has run
  Vessa::DateTime CDStartTimeStamp;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Card", &ShopCardItem::Card), Field("Times", &ShopCardItem::Times),
                            Field("CDEndTimeStamp", &ShopCardItem::CDEndTimeStamp),
                            Field("CDStartTimeStamp", &ShopCardItem::CDStartTimeStamp)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetCardObject() const {
    return ModelData::GetObject<Target>(Card);
  }
};

// A strengthen entry naming a pet card.
struct ShopCardStrengthen final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PetInfo;  // key of a PetInfo
  std::int32_t Strength = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PetInfo", &ShopCardStrengthen::PetInfo), Field("Strength", &ShopCardStrengthen::Strength)};
  }

  // The field shares the record type's name, hence the qualified default.
  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetInfoObject() const {
    return ModelData::GetObject<Target>(PetInfo);
  }
};

// A card price row with a list of prices.
struct ShopCardPriceConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::vector<std::int32_t> Prices;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &ShopCardPriceConfig::Rare), Field("Prices", &ShopCardPriceConfig::Prices)};
  }
};

// The card price row of one rarity: an offer sells Count cards, the k-th
// costing k times Prices gold.
struct ShopCardPriceConfigB final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::int32_t Count = 0;
  std::int32_t Prices = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &ShopCardPriceConfigB::Rare), Field("Count", &ShopCardPriceConfigB::Count),
                            Field("Prices", &ShopCardPriceConfigB::Prices)};
  }
};

// The strengthen price row of one rarity: a strengthen at level n costs
// Prices[n - 1], clamped to the list.
struct ShopCardStrengthenPrice final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::vector<std::int32_t> Prices;
  std::int32_t CoolDown = 0;  // seconds

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &ShopCardStrengthenPrice::Rare), Field("Prices", &ShopCardStrengthenPrice::Prices),
                            Field("CoolDown", &ShopCardStrengthenPrice::CoolDown)};
  }
};

// One chest offer of the shop.
struct ShopChestConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  CurrencyTypes Currency{};
  std::int32_t Value = 0;
  Vessa::NullableString Reward;  // key of a RewardPoolEx
  ChestQuality Rare{};
  std::int32_t DailyCountLimit = 0;
  bool RequireAds = false;
  float CoolDownM = 0;  // minutes

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Name", &ShopChestConfig::Name),
                            Field("Currency", &ShopChestConfig::Currency),
                            Field("Value", &ShopChestConfig::Value),
                            Field("Reward", &ShopChestConfig::Reward),
                            Field("Rare", &ShopChestConfig::Rare),
                            Field("DailyCountLimit", &ShopChestConfig::DailyCountLimit),
                            Field("RequireAds", &ShopChestConfig::RequireAds),
                            Field("CoolDownM", &ShopChestConfig::CoolDownM)};
  }

  std::shared_ptr<RewardPoolEx> GetRewardObject() const;
};

// The player's state of one chest offer: entry i belongs to the shop's
// chest i.
struct PlayerShopChestItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t BuyCount = 0;
  std::int32_t BuyCountTotal = 0;
  Vessa::DateTime CoolDownEndTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("BuyCount", &PlayerShopChestItem::BuyCount),
                            Field("BuyCountTotal", &PlayerShopChestItem::BuyCountTotal),
                            Field("CoolDownEndTime", &PlayerShopChestItem::CoolDownEndTime)};
  }
};

// The diamond price of one kind of magic item.
struct MagicItemDiamondConsume final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  MagicItemTypes MagicItemType{};
  std::int32_t Diamond = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("MagicItemType", &MagicItemDiamondConsume::MagicItemType),
                            Field("Diamond", &MagicItemDiamondConsume::Diamond)};
  }
};

}  // namespace Vavovi::Model
