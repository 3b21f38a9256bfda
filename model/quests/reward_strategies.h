#pragma once
// Reward items (single reward entries that other configurations hold as
// RewardItem) and reward strategies (rewards the device only shows, wrapped
// in a RewardStrategyInfo). Their full type names ("Vavovi.Model.RewardItemCard",
// "Vavovi.Model.RewardStrategy_AvgCardLib") are data keys.
//
// The reward view objects (CreateViewObject) need the client's reward view
// record and the player data cache, which the model cannot see: each entry
// kind has a builder hook that the client fills at start-up. An unfilled
// hook keeps the base's answer (none).
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/chest_quality.h"
#include "model/core/currency_records.h"
#include "model/core/linked_records.h"
#include "model/core/rare_value.h"
#include "model/core/reward_pool.h"
#include "model/pets/fwd.h"
#include "model/quests/quest_bases.h"

namespace Vavovi::Model {

// The chest of a rarity: Normal to Legend give Quality2 to Quality5; any
// other value, and no rarity at all, Quality1.
ChestQuality ChestQualityOfRare(const RareValue* rare);

struct RewardItemCard final : RewardItem {
  VESSA_DECLARE_TYPE()
  // The client's builder of the view record; null until it is set.
  static Vessa::Boxed (*ViewObjectBuilder)(const RewardItemCard&);
  Vessa::Boxed CreateViewObject() override;
  Vessa::NullableString Card;  // key of a PetInfo
  std::int32_t Count = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Card", &RewardItemCard::Card), Vessa::Field("Count", &RewardItemCard::Count)};
  }
  ChestQuality GetChestQuality() override;
  std::shared_ptr<PetInfo> GetCardObject() const;
};

struct RewardItemCurrency final : RewardItem {
  VESSA_DECLARE_TYPE()
  // The client's builder of the view record; null until it is set.
  static Vessa::Boxed (*ViewObjectBuilder)(const RewardItemCurrency&);
  Vessa::Boxed CreateViewObject() override;
  CurrencyTypes Currency{};
  std::int32_t Value = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Currency", &RewardItemCurrency::Currency),
                            Vessa::Field("Value", &RewardItemCurrency::Value)};
  }
  // Quality4 for diamonds, rings and black iron coins, Quality3 otherwise.
  ChestQuality GetChestQuality() override;
};

// Always one hotpot.
struct RewardItemHotpot final : RewardItem {
  VESSA_DECLARE_TYPE()
  // The client's builder of the view record; null until it is set.
  static Vessa::Boxed (*ViewObjectBuilder)(const RewardItemHotpot&);
  Vessa::Boxed CreateViewObject() override;
  Vessa::NullableString Hotpot;  // key of a HotpotInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Hotpot", &RewardItemHotpot::Hotpot)}; }
  ChestQuality GetChestQuality() override;
  std::shared_ptr<HotpotInfo> GetHotpotObject() const;
};

struct RewardItemInventoryItem final : RewardItem {
  VESSA_DECLARE_TYPE()
  // The client's builder of the view record; null until it is set.
  static Vessa::Boxed (*ViewObjectBuilder)(const RewardItemInventoryItem&);
  Vessa::Boxed CreateViewObject() override;
  Vessa::NullableString Item;  // key of an InventoryItemInfo
  std::int32_t Count = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Item", &RewardItemInventoryItem::Item),
                            Vessa::Field("Count", &RewardItemInventoryItem::Count)};
  }
  ChestQuality GetChestQuality() override;
  std::shared_ptr<InventoryItemInfo> GetItemObject() const;
};

struct RewardItemRareCard final : RewardItem {
  VESSA_DECLARE_TYPE()
  // The client's builder of the view record; null until it is set.
  static Vessa::Boxed (*ViewObjectBuilder)(const RewardItemRareCard&);
  Vessa::Boxed CreateViewObject() override;
  RareValue Rare{};
  std::int32_t Count = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Rare", &RewardItemRareCard::Rare), Vessa::Field("Count", &RewardItemRareCard::Count)};
  }
  ChestQuality GetChestQuality() override;
  // The image of the rarity's card ("CardNormal" ... "CardLegend"); null for
  // any other value.
  Vessa::NullableString GetImageName() const;
};

struct RewardStrategy_AvgCardLib final : QuestModel::RewardStrategy {
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> Libs;
  std::int32_t TypeCount = 0;
  std::int32_t CardCount = 0;
  std::int32_t CharLevelOffset = 0;
  Vessa::NullableString NewCardConfig;  // key of a NewCardRateConfig

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RewardStrategy_AvgCardLib;
    return Vessa::FieldList{Field("Libs", &T::Libs), Field("TypeCount", &T::TypeCount), Field("CardCount", &T::CardCount),
                            Field("CharLevelOffset", &T::CharLevelOffset), Field("NewCardConfig", &T::NewCardConfig)};
  }
  // TypeCount x CardCount in 32 bits, wrapping as the server's does.
  std::int32_t GetRewardValue() const override;
  std::shared_ptr<NewCardRateConfig> GetNewCardConfigObject() const;
};

struct RewardStrategy_BlackIronSiteChest final : QuestModel::RewardStrategy {
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> BlackIronCards;
  Vessa::NullableString CardCountUsingArmorElement;  // key of a ValueLevelUpInfo
  Vessa::NullableString NewCardConfig;               // key of a NewCardRateConfig

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RewardStrategy_BlackIronSiteChest;
    return Vessa::FieldList{Field("BlackIronCards", &T::BlackIronCards),
                            Field("CardCountUsingArmorElement", &T::CardCountUsingArmorElement),
                            Field("NewCardConfig", &T::NewCardConfig)};
  }
  std::shared_ptr<NewCardRateConfig> GetNewCardConfigObject() const;
  std::shared_ptr<ValueLevelUpInfo> GetCardCountUsingArmorElementObject() const;
};

}  // namespace Vavovi::Model
