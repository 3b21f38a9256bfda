#pragma once
// Sites: the configuration of a site of the island map, the offers of its
// shop, the player's state of an opened site, and where the player's ship
// stands. A site is named everywhere by the data store key of its SiteInfo.
// Stored data and packets depend on the field order and the wire names.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/chest_quality.h"
#include "model/core/currency_records.h"
#include "model/core/reward_info.h"
#include "model/pets/fwd.h"
#include "model/pets/pet_enums.h"
#include "model/quests/fwd.h"
#include "model/quests/quest_enums.h"

namespace Vavovi::Model {
struct ClientTextInfo;
}

namespace Vavovi::QuestModel {

// A non-player character; only its key counts.
struct NpcInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// The configuration of one site, stored under the site's key.
struct SiteInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString SiteNpc;  // key of an NpcInfo
  bool ShowUnlockNotice = false;
  Model::CurrencyTypes BankingCurrency1{};  // None: no banking chest
  std::int32_t BankingAmount1 = 0;
  Model::CurrencyTypes BankingCurrency2{};  // None: no second currency
  std::int32_t BankingAmount2 = 0;
  Model::PetFoodType FavFood{};
  bool FogEnabled = false;
  Vessa::NullableString CustomChestName;  // key of a ClientTextInfo
  std::vector<Vessa::NullableString> CustomChestLib;  // carried for the server
  Vessa::NullableString CustomChestStrategy;          // key of a RewardStrategyInfo; carried
  std::vector<Vessa::NullableString> PreviewPets;     // pet keys
  std::vector<Vessa::NullableString> InitialQuests;   // carried for the server
  std::int32_t DailyQuestCount = 0;                   // carried for the server
  std::int32_t WeeklyQuestCount = 0;                  // carried for the server
  std::vector<Vessa::NullableString> InventoryItems;  // inventory item keys shown on the site's page

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SiteInfo;
    return Vessa::FieldList{Field("SiteNpc", &T::SiteNpc),
                            Field("ShowUnlockNotice", &T::ShowUnlockNotice),
                            Field("BankingCurrency1", &T::BankingCurrency1),
                            Field("BankingAmount1", &T::BankingAmount1),
                            Field("BankingCurrency2", &T::BankingCurrency2),
                            Field("BankingAmount2", &T::BankingAmount2),
                            Field("FavFood", &T::FavFood),
                            Field("FogEnabled", &T::FogEnabled),
                            Field("CustomChestName", &T::CustomChestName),
                            Field("CustomChestLib", &T::CustomChestLib),
                            Field("CustomChestStrategy", &T::CustomChestStrategy),
                            Field("PreviewPets", &T::PreviewPets),
                            Field("InitialQuests", &T::InitialQuests),
                            Field("DailyQuestCount", &T::DailyQuestCount),
                            Field("WeeklyQuestCount", &T::WeeklyQuestCount),
                            Field("InventoryItems", &T::InventoryItems)};
  }

  std::shared_ptr<NpcInfo> GetSiteNpcObject() const;
  std::shared_ptr<Model::ClientTextInfo> GetCustomChestNameObject() const;
  std::shared_ptr<RewardStrategyInfo> GetCustomChestStrategyObject() const;

  // Rebuilds the daily adventure table from every QuestInfo of the data
  // store, in lookup order (the model's cache rebuild runs it after the
  // quests' offer pools).
  static void CreateCache();
  // The rebuild over a given sequence of quests: each DailyAdventure quest
  // of a site is appended to that site's list.
  static void CreateCache(const std::vector<std::shared_ptr<QuestInfo>>& quests);
  // The table's own list of a site's daily adventure quests, shared with
  // every caller; null for a null key or a site without any.
  static const std::vector<std::shared_ptr<QuestInfo>>* GetDailyAdventures(const Vessa::NullableString& site);
};

// One offer of a site's shop, with the player's purchase count.
struct SiteShopItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;   // the offer's key within its site
  Vessa::NullableString Text;  // key of a ClientTextInfo: title and description
  Model::ChestQuality Quality{};
  std::vector<std::shared_ptr<Model::CurrencyValue>> Prices;
  Vessa::NullableString PriceLevelUp;  // key of a ValueLevelUpInfo; evaluated by the server only
  std::vector<std::shared_ptr<Model::PlayerInventoryItem>> InventoryItemCosts;
  std::shared_ptr<Model::RewardInfo> Reward;  // may be absent
  Vessa::NullableString CustomRewardHandler;   // key of a RewardStrategyInfo
  std::int32_t BuyTimes = 0;
  std::int32_t BuyTimesLimit = 0;  // below 1: no cap
  bool FlashingLight = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SiteShopItem;
    return Vessa::FieldList{Field("Key", &T::Key),
                            Field("Text", &T::Text),
                            Field("Quality", &T::Quality),
                            Field("Prices", &T::Prices),
                            Field("PriceLevelUp", &T::PriceLevelUp),
                            Field("InventoryItemCosts", &T::InventoryItemCosts),
                            Field("Reward", &T::Reward),
                            Field("CustomRewardHandler", &T::CustomRewardHandler),
                            Field("BuyTimes", &T::BuyTimes),
                            Field("BuyTimesLimit", &T::BuyTimesLimit),
                            Field("FlashingLight", &T::FlashingLight)};
  }

  // A cap of 1 or more that the purchases have reached.
  bool IsBuyTimesExceedLimit() const { return BuyTimesLimit >= 1 && BuyTimes >= BuyTimesLimit; }

  std::shared_ptr<Model::ClientTextInfo> GetTextObject() const;
  std::shared_ptr<Model::ValueLevelUpInfo> GetPriceLevelUpObject() const;
  std::shared_ptr<RewardStrategyInfo> GetCustomRewardHandlerObject() const;
};

// The player's state of one opened site.
struct PlayerSiteItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;  // key of the SiteInfo
  bool TimeEnabled = false;    // open only between StartTime and EndTime
  Vessa::DateTime StartTime;   // first instant of the window, server clock
  Vessa::DateTime EndTime;     // last instant of the window, server clock
  bool OfferEnabled = false;
  std::vector<std::shared_ptr<SiteShopItem>> ShopItems;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerSiteItem;
    return Vessa::FieldList{Field("Site", &T::Site),           Field("TimeEnabled", &T::TimeEnabled),
                            Field("StartTime", &T::StartTime), Field("EndTime", &T::EndTime),
                            Field("OfferEnabled", &T::OfferEnabled), Field("ShopItems", &T::ShopItems)};
  }

  // The window tests take the server's now; without TimeEnabled they are all
  // false. Both ends lie inside the window; instants compare by ticks only.
  bool GetIsOutOfTime(Vessa::DateTime now) const { return GetIsNotStartedYet(now) || GetIsEnded(now); }
  bool GetIsEnded(Vessa::DateTime now) const { return TimeEnabled && now.Ticks() > EndTime.Ticks(); }
  bool GetIsNotStartedYet(Vessa::DateTime now) const { return TimeEnabled && now.Ticks() < StartTime.Ticks(); }

  std::shared_ptr<SiteInfo> GetSiteObject() const;
};

// Where the player's ship stands: a level key for MainLineLevel, a site key
// for Site, nothing for Homeland.
struct ShipPositionItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ShipPositionTypes Type{};
  Vessa::NullableString Key;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Type", &ShipPositionItem::Type), Vessa::Field("Key", &ShipPositionItem::Key)};
  }
};

}  // namespace Vavovi::QuestModel
