/*
 * Holds the activities' settings as plain records, each with a Fields list that ties a wire name
 * to a member. Links to other records are stored as text keys, and a getter looks the key up
 * through ModelData when it is called, so a record does not hold what it links to. Some getters
 * are templates defined here and the others are defined in the source file. Four of the records
 * can be reached as a default configuration; the black-iron rewards are a nested part of their
 * activity's record instead.
 */
#pragma once
// The singleton configurations of the activities: solo adventures, the mist
// businessman, the homeland and the black-iron activity. Data files depend
// on the field order and the wire names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/activity_rewards.h"
#include "model/config/linked_config_records.h"
#include "model/core/configuration_default.h"
#include "model/core/currency_records.h"
#include "model/core/reward_pool.h"

namespace Vavovi::Model {

// Besides its data, this record offers static readers that work when no configuration is loaded,
// so their callers need no null check.
struct SoloAdventureConfig final : Vessa::RootObject, ConfigurationDefault<SoloAdventureConfig> {
  // Matched by a VESSA_DEFINE_TYPE line with the same type in the source file; a new record needs
  // both.
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> Levels;
  std::int32_t StepCount = 0;  // steps of a solo-adventure game
  std::int32_t MaxCount = 0;   // the player's solo-adventure slots
  float RefreshTimeSpanM = 0;
  float DurationH = 0;
  // Both reward parts are held as pointers that start out null, so test them before use.
  std::shared_ptr<ActivityRewardConfig> CommonRewards;
  std::shared_ptr<LobsterRewardConfig> LobsterReward;
  std::vector<CurrencyTypes> ExCurrencies;
  std::int32_t ExCurrencyMin = 0;
  std::int32_t ExCurrencyMax = 0;

  // Lists the members in the order they are declared, as pointers to members, so no object is
  // needed to build it. A new member also needs an entry here, or code that walks this list will
  // not see it.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SoloAdventureConfig;
    return Vessa::FieldList{Field("Levels", &T::Levels),
                            Field("StepCount", &T::StepCount),
                            Field("MaxCount", &T::MaxCount),
                            Field("RefreshTimeSpanM", &T::RefreshTimeSpanM),
                            Field("DurationH", &T::DurationH),
                            Field("CommonRewards", &T::CommonRewards),
                            Field("LobsterReward", &T::LobsterReward),
                            Field("ExCurrencies", &T::ExCurrencies),
                            Field("ExCurrencyMin", &T::ExCurrencyMin),
                            Field("ExCurrencyMax", &T::ExCurrencyMax)};
  }

  // What the player data cache and the game setup read, for data without a
  // SoloAdventureConfig too (logged as a warning): no slots, and the step
  // count a game has without a character level row (10).
  static constexpr std::int32_t FallbackStepCount = 10;
  // Gives 0 without a configuration, which callers cannot tell from a configured 0.
  static std::int32_t GetDefaultMaxCount();
  // A record created in code starts with StepCount 0, and that 0 is returned as it is.
  // FallbackStepCount applies only when there is no record: none gives 10, one with StepCount 25
  // gives 25.
  static std::int32_t GetDefaultStepCount();
};

// Describes two card offers side by side, one for diamond cards and one for ring cards. Each has a
// number of cards and a key to its price curve.
struct MistBusinessmanConfig final : Vessa::RootObject, ConfigurationDefault<MistBusinessmanConfig> {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;          // key of a SiteInfo
  Vessa::NullableString ShopItemText;  // key of a ClientTextInfo
  std::int32_t OpeningTimeMinH = 0;
  std::int32_t OpeningTimeMaxH = 0;
  std::int32_t DurationTimeH = 0;
  Vessa::NullableString NewCardConfig;  // key of a NewCardRateConfig
  std::int32_t MaxBuyingTimes = 0;
  std::int32_t NumDiamondCard = 0;
  // This is the key of a curve and not an amount, so a price has to be read from the record that
  // GetPriceDiamondCardObject returns.
  Vessa::NullableString PriceDiamondCard;  // key of a ValueLevelUpInfo
  std::int32_t NumRingCard = 0;
  Vessa::NullableString PriceRingCard;  // key of a ValueLevelUpInfo
  std::vector<CurrencyTypes> AdditionalRingCurrencyTypes;
  // One number stands beside the whole list of currency types; there is no separate count for each
  // entry.
  std::int32_t AdditionalRingCurrencyCount = 0;

  // The keys are listed under the members' own names, as plain texts. The records they point to
  // are not part of this list and are reached through the getters below.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MistBusinessmanConfig;
    return Vessa::FieldList{Field("Site", &T::Site),
                            Field("ShopItemText", &T::ShopItemText),
                            Field("OpeningTimeMinH", &T::OpeningTimeMinH),
                            Field("OpeningTimeMaxH", &T::OpeningTimeMaxH),
                            Field("DurationTimeH", &T::DurationTimeH),
                            Field("NewCardConfig", &T::NewCardConfig),
                            Field("MaxBuyingTimes", &T::MaxBuyingTimes),
                            Field("NumDiamondCard", &T::NumDiamondCard),
                            Field("PriceDiamondCard", &T::PriceDiamondCard),
                            Field("NumRingCard", &T::NumRingCard),
                            Field("PriceRingCard", &T::PriceRingCard),
                            Field("AdditionalRingCurrencyTypes", &T::AdditionalRingCurrencyTypes),
                            Field("AdditionalRingCurrencyCount", &T::AdditionalRingCurrencyCount)};
  }

  // The target is a template parameter with a default, so this header needs only a declaration of
  // SiteInfo. The body is instantiated where a caller uses the getter, and normal callers write no
  // template argument.
  template <class Target = ::Vavovi::QuestModel::SiteInfo>
  std::shared_ptr<Target> GetSiteObject() const { return ModelData::GetObject<Target>(Site); }
  template <class Target = ::Vavovi::Model::ClientTextInfo>
  std::shared_ptr<Target> GetShopItemTextObject() const { return ModelData::GetObject<Target>(ShopItemText); }
  // Not a template, unlike its neighbours: the body is in the source file, so the lookup is
  // compiled once there.
  std::shared_ptr<NewCardRateConfig> GetNewCardConfigObject() const;
  // Has the same default target as the ring card getter below, so the two differ only in the key
  // they read. Take care not to swap them, since the compiler would accept either.
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetPriceDiamondCardObject() const { return ModelData::GetObject<Target>(PriceDiamondCard); }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetPriceRingCardObject() const { return ModelData::GetObject<Target>(PriceRingCard); }
};

// Keeps two parallel groups, one for the epic hotpot and one for the legend hotpot. Each has a
// lobster item key, a number, a text key and a reward key, so a change to one group usually has a
// counterpart in the other.
struct HomelandConfig final : Vessa::RootObject, ConfigurationDefault<HomelandConfig> {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;         // key of a SiteInfo
  Vessa::NullableString LobsterSmall;  // key of an InventoryItemInfo
  // A plain number that starts at 0, while the lobster item itself is named by the key in
  // LobsterSmall.
  std::int32_t HotpotEpicLobster = 0;
  Vessa::NullableString HotpotEpicText;    // key of a ClientTextInfo
  // Names a hotpot configuration and not an inventory item, so it resolves to a different type
  // than the lobster keys.
  Vessa::NullableString HotpotEpicReward;  // key of a HotpotInfo
  Vessa::NullableString LobsterBig;        // key of an InventoryItemInfo
  std::int32_t HotpotLegendLobster = 0;
  Vessa::NullableString HotpotLegendText;    // key of a ClientTextInfo
  Vessa::NullableString HotpotLegendReward;  // key of a HotpotInfo

  // The epic group comes before the legend group, in the same order as the members above.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = HomelandConfig;
    return Vessa::FieldList{Field("Site", &T::Site),
                            Field("LobsterSmall", &T::LobsterSmall),
                            Field("HotpotEpicLobster", &T::HotpotEpicLobster),
                            Field("HotpotEpicText", &T::HotpotEpicText),
                            Field("HotpotEpicReward", &T::HotpotEpicReward),
                            Field("LobsterBig", &T::LobsterBig),
                            Field("HotpotLegendLobster", &T::HotpotLegendLobster),
                            Field("HotpotLegendText", &T::HotpotLegendText),
                            Field("HotpotLegendReward", &T::HotpotLegendReward)};
  }

  template <class Target = ::Vavovi::QuestModel::SiteInfo>
  std::shared_ptr<Target> GetSiteObject() const { return ModelData::GetObject<Target>(Site); }
  // The two lobster getters return the same type and differ only in their key; their bodies are in
  // the source file.
  std::shared_ptr<InventoryItemInfo> GetLobsterSmallObject() const;
  template <class Target = ::Vavovi::Model::ClientTextInfo>
  std::shared_ptr<Target> GetHotpotEpicTextObject() const { return ModelData::GetObject<Target>(HotpotEpicText); }
  // Looks the reward up anew on each call, so the result follows the key if HotpotEpicReward is
  // changed.
  template <class Target = ::Vavovi::Model::HotpotInfo>
  std::shared_ptr<Target> GetHotpotEpicRewardObject() const { return ModelData::GetObject<Target>(HotpotEpicReward); }
  std::shared_ptr<InventoryItemInfo> GetLobsterBigObject() const;
  template <class Target = ::Vavovi::Model::ClientTextInfo>
  std::shared_ptr<Target> GetHotpotLegendTextObject() const { return ModelData::GetObject<Target>(HotpotLegendText); }
  // The legend counterpart of GetHotpotEpicRewardObject, with the same default target and its own
  // key.
  template <class Target = ::Vavovi::Model::HotpotInfo>
  std::shared_ptr<Target> GetHotpotLegendRewardObject() const {
    return ModelData::GetObject<Target>(HotpotLegendReward);
  }
};

// The rewards of the black-iron activity alone.
struct BlackIronActivityRewardConfig final : Vessa::RootObject {
  // This type is registered like the others but has no ConfigurationDefault base, so it is reached
  // through BlackIronConfig::BlackIronRewards.
  VESSA_DECLARE_TYPE()
  std::int32_t BlackIronCoin = 0;
  // Stands beside the plain number BlackIronCoin: the number is stored here, the curve only by its
  // key.
  Vessa::NullableString BlackIronCoinCountUp;  // key of a ValueLevelUpInfo
  float ArmorElementRate = 0;

  // Kept separate from the owner's list, which has a single BlackIronRewards entry for this whole
  // record.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = BlackIronActivityRewardConfig;
    return Vessa::FieldList{Field("BlackIronCoin", &T::BlackIronCoin), Field("BlackIronCoinCountUp", &T::BlackIronCoinCountUp),
                            Field("ArmorElementRate", &T::ArmorElementRate)};
  }

  // Resolves the curve's key only; BlackIronCoin plays no part in the lookup, and applying one to
  // the other is left to the caller.
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetBlackIronCoinCountUpObject() const {
    return ModelData::GetObject<Target>(BlackIronCoinCountUp);
  }
};

// Combines the game's setup, two shop offers and the rewards in one record. The rewards come in
// two parts, the common ones and those of this activity alone.
struct BlackIronConfig final : Vessa::RootObject, ConfigurationDefault<BlackIronConfig> {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;          // key of a SiteInfo
  Vessa::NullableString ActivityText;  // key of a ClientTextInfo: the start dialog's title and description
  std::int32_t StepCount = 0;          // moves of one game
  // The entries are nullable texts and this record has no getter for them, so a reader must allow
  // for a null entry and do the lookup itself.
  std::vector<Vessa::NullableString> Levels;
  Vessa::NullableString ArmorElement;          // key of an InventoryItemInfo
  Vessa::NullableString ArmorElementShopText;  // key of a ClientTextInfo
  // The prices are stored in place as a list of currency values, unlike the mist businessman's
  // prices, which are keys of curves. The list starts empty, and its entries are pointers that can
  // be null.
  std::vector<std::shared_ptr<CurrencyValue>> ArmorElementShopPrices;
  Vessa::NullableString Medal;           // key of an InventoryItemInfo
  Vessa::NullableString LegendShopText;  // key of a ClientTextInfo
  // The number of medals is kept apart from the medal item, which the Medal key names.
  std::int32_t LegendShopMedalCount = 0;
  Vessa::NullableString LegendShopRewardHandler;  // key of a RewardStrategyInfo
  std::shared_ptr<ActivityRewardConfig> CommonRewards;
  // Starts out null like CommonRewards, and the two are independent: one being set says nothing
  // about the other.
  std::shared_ptr<BlackIronActivityRewardConfig> BlackIronRewards;

  // The nested rewards and the price list appear as single entries; their own members are
  // described by their own types.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = BlackIronConfig;
    return Vessa::FieldList{Field("Site", &T::Site),
                            Field("ActivityText", &T::ActivityText),
                            Field("StepCount", &T::StepCount),
                            Field("Levels", &T::Levels),
                            Field("ArmorElement", &T::ArmorElement),
                            Field("ArmorElementShopText", &T::ArmorElementShopText),
                            Field("ArmorElementShopPrices", &T::ArmorElementShopPrices),
                            Field("Medal", &T::Medal),
                            Field("LegendShopText", &T::LegendShopText),
                            Field("LegendShopMedalCount", &T::LegendShopMedalCount),
                            Field("LegendShopRewardHandler", &T::LegendShopRewardHandler),
                            Field("CommonRewards", &T::CommonRewards),
                            Field("BlackIronRewards", &T::BlackIronRewards)};
  }

  template <class Target = ::Vavovi::QuestModel::SiteInfo>
  std::shared_ptr<Target> GetSiteObject() const { return ModelData::GetObject<Target>(Site); }
  template <class Target = ::Vavovi::Model::ClientTextInfo>
  std::shared_ptr<Target> GetActivityTextObject() const { return ModelData::GetObject<Target>(ActivityText); }
  // Defined in the source file, as is GetMedalObject; both resolve to an inventory item and differ
  // only in the key.
  std::shared_ptr<InventoryItemInfo> GetArmorElementObject() const;
  template <class Target = ::Vavovi::Model::ClientTextInfo>
  std::shared_ptr<Target> GetArmorElementShopTextObject() const {
    return ModelData::GetObject<Target>(ArmorElementShopText);
  }
  std::shared_ptr<InventoryItemInfo> GetMedalObject() const;
  template <class Target = ::Vavovi::Model::ClientTextInfo>
  std::shared_ptr<Target> GetLegendShopTextObject() const { return ModelData::GetObject<Target>(LegendShopText); }
  // The default target lives in the QuestModel namespace, so its name is written in full from the
  // global scope.
  template <class Target = ::Vavovi::QuestModel::RewardStrategyInfo>
  std::shared_ptr<Target> GetLegendShopRewardHandlerObject() const {
    return ModelData::GetObject<Target>(LegendShopRewardHandler);
  }
};

}  // namespace Vavovi::Model
