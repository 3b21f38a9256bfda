#pragma once
// A player's statistics, periodic counters and season progress. Saves and
// packets depend on the field order, the wire names and the kinds: never
// reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/rare_value.h"
#include "model/pets/model_random.h"

namespace Vavovi::Model {

struct DudodGameConfig;

// A player's lifetime statistics, kept by the game server.
struct PlayerStatsInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t OnlineTimeSpan = 0;
  std::int64_t LoginTimes = 0;
  std::int64_t ReLoginTimes = 0;
  std::int64_t BattleRefreshTimes = 0;
  std::int64_t BattleTimes = 0;
  std::int64_t RevengeTimes = 0;
  std::int64_t BattleCancelTimes = 0;
  std::int64_t BattleDebugTimes = 0;
  std::int64_t WinTimes = 0;
  std::int64_t WinStar3Times = 0;
  std::int64_t LoseTimes = 0;
  std::int64_t ProtectedTimes = 0;
  std::int64_t PerfectProtectedTimes = 0;
  std::int64_t AttackGoldObtains = 0;
  std::int64_t AttackRingObtains = 0;
  std::int64_t DefendGoldLosts = 0;
  std::int64_t DefendRingLosts = 0;
  std::int64_t HotpotObtains = 0;
  std::int64_t HotpotRareObtains = 0;
  std::int64_t HotpotEpicObtains = 0;
  std::int64_t HotpotLegendObtains = 0;
  std::int64_t HotpotGrabs = 0;
  std::int64_t HotpotRareGrabs = 0;
  std::int64_t HotpotEpicGrabs = 0;
  std::int64_t HotpotLegendGrabs = 0;
  std::int64_t HotpotOpenTimes = 0;
  std::int64_t HotpotLostTimes = 0;
  std::int64_t HotpotProtectTimes = 0;
  std::int64_t ExperienceIncrement = 0;
  std::int64_t StarIncrement = 0;
  std::int64_t RankUp = 0;
  std::int64_t RankDown = 0;
  std::int64_t DiamondIncome = 0;
  std::int64_t DiamondCharge = 0;
  std::int64_t DiamondConsume = 0;
  std::int64_t GoldIncome = 0;
  std::int64_t GoldConsume = 0;
  std::int64_t RingIncome = 0;
  std::int64_t RingConsume = 0;
  std::int64_t PetEquipTimes = 0;
  std::int64_t PetLevelUpTimes = 0;
  std::int64_t PetStrengthenTimes = 0;
  std::vector<Vessa::NullableString> CardUsedMost;
  std::int64_t HighestRank = 0;
  std::int64_t ShopBuyCardTimes = 0;
  std::int64_t ShopBuyStrengthenTimes = 0;
  std::int64_t StrengthenForAttack = 0;
  std::int64_t StrengthenForDefend = 0;
  std::int64_t ChallengeNpcSuccessTimes = 0;
  std::int64_t ChallengeNpcFailTimes = 0;
  std::int64_t ShopOpenChestTimes = 0;
  std::int64_t PurchaseTimes = 0;
  std::int64_t AdWatchTimes = 0;
  std::int64_t CookingAds = 0;
  std::int64_t VitalityAds = 0;
  std::int64_t CookChestAds = 0;
  std::int64_t SiteChestAds = 0;
  std::int64_t StarChestAds = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerStatsInfo;
    return Vessa::FieldList{Field("OnlineTimeSpan", &T::OnlineTimeSpan),
                            Field("LoginTimes", &T::LoginTimes),
                            Field("ReLoginTimes", &T::ReLoginTimes),
                            Field("BattleRefreshTimes", &T::BattleRefreshTimes),
                            Field("BattleTimes", &T::BattleTimes),
                            Field("RevengeTimes", &T::RevengeTimes),
                            Field("BattleCancelTimes", &T::BattleCancelTimes),
                            Field("BattleDebugTimes", &T::BattleDebugTimes),
                            Field("WinTimes", &T::WinTimes),
                            Field("WinStar3Times", &T::WinStar3Times),
                            Field("LoseTimes", &T::LoseTimes),
                            Field("ProtectedTimes", &T::ProtectedTimes),
                            Field("PerfectProtectedTimes", &T::PerfectProtectedTimes),
                            Field("AttackGoldObtains", &T::AttackGoldObtains),
                            Field("AttackRingObtains", &T::AttackRingObtains),
                            Field("DefendGoldLosts", &T::DefendGoldLosts),
                            Field("DefendRingLosts", &T::DefendRingLosts),
                            Field("HotpotObtains", &T::HotpotObtains),
                            Field("HotpotRareObtains", &T::HotpotRareObtains),
                            Field("HotpotEpicObtains", &T::HotpotEpicObtains),
                            Field("HotpotLegendObtains", &T::HotpotLegendObtains),
                            Field("HotpotGrabs", &T::HotpotGrabs),
                            Field("HotpotRareGrabs", &T::HotpotRareGrabs),
                            Field("HotpotEpicGrabs", &T::HotpotEpicGrabs),
                            Field("HotpotLegendGrabs", &T::HotpotLegendGrabs),
                            Field("HotpotOpenTimes", &T::HotpotOpenTimes),
                            Field("HotpotLostTimes", &T::HotpotLostTimes),
                            Field("HotpotProtectTimes", &T::HotpotProtectTimes),
                            Field("ExperienceIncrement", &T::ExperienceIncrement),
                            Field("StarIncrement", &T::StarIncrement),
                            Field("RankUp", &T::RankUp),
                            Field("RankDown", &T::RankDown),
                            Field("DiamondIncome", &T::DiamondIncome),
                            Field("DiamondCharge", &T::DiamondCharge),
                            Field("DiamondConsume", &T::DiamondConsume),
                            Field("GoldIncome", &T::GoldIncome),
                            Field("GoldConsume", &T::GoldConsume),
                            Field("RingIncome", &T::RingIncome),
                            Field("RingConsume", &T::RingConsume),
                            Field("PetEquipTimes", &T::PetEquipTimes),
                            Field("PetLevelUpTimes", &T::PetLevelUpTimes),
                            Field("PetStrengthenTimes", &T::PetStrengthenTimes),
                            Field("CardUsedMost", &T::CardUsedMost),
                            Field("HighestRank", &T::HighestRank),
                            Field("ShopBuyCardTimes", &T::ShopBuyCardTimes),
                            Field("ShopBuyStrengthenTimes", &T::ShopBuyStrengthenTimes),
                            Field("StrengthenForAttack", &T::StrengthenForAttack),
                            Field("StrengthenForDefend", &T::StrengthenForDefend),
                            Field("ChallengeNpcSuccessTimes", &T::ChallengeNpcSuccessTimes),
                            Field("ChallengeNpcFailTimes", &T::ChallengeNpcFailTimes),
                            Field("ShopOpenChestTimes", &T::ShopOpenChestTimes),
                            Field("PurchaseTimes", &T::PurchaseTimes),
                            Field("AdWatchTimes", &T::AdWatchTimes),
                            Field("CookingAds", &T::CookingAds),
                            Field("VitalityAds", &T::VitalityAds),
                            Field("CookChestAds", &T::CookChestAds),
                            Field("SiteChestAds", &T::SiteChestAds),
                            Field("StarChestAds", &T::StarChestAds)};
  }

  // Adds every 64-bit counter of `other` into this record (wrapping, as
  // the server's counters always have), except BattleDebugTimes,
  // ChallengeNpcSuccessTimes, ChallengeNpcFailTimes and ShopOpenChestTimes,
  // which stay this record's own; CardUsedMost stays too.
  void AddFrom(const PlayerStatsInfo& other);
  // Counts one hotpot obtained (and grabbed when `grab`), by the rarity of
  // the kind the key names; an unknown kind counts as Normal.
  void AddHotpot(const Vessa::NullableString& hotpotKey, bool grab);
  // The same by a rarity already known.
  void AddHotpot(RareValue rare, bool grab);
};

// The short statistics that clients see. PurchaseTimes is 64 bits although
// its neighbours are 32.
struct PlayerBriefInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t BattleTimes = 0;
  std::int32_t WinTimes = 0;
  std::int32_t WinStar3Times = 0;
  std::int32_t LoseTimes = 0;
  std::int32_t ProtectedTimes = 0;
  std::int32_t PerfectProtectedTimes = 0;
  std::int32_t HotpotObtainTimes = 0;
  std::int32_t HotpotGrabTimes = 0;
  std::int32_t HotpotCookTimes = 0;
  std::int32_t BigHotpotObtainTimes = 0;
  std::int32_t BigHotpotGrabTimes = 0;
  std::int32_t AdWatchTimes = 0;
  std::int64_t PurchaseTimes = 0;
  std::int32_t GemsObtained = 0;
  std::int32_t GemsCharge = 0;
  std::int32_t GemsSpent = 0;
  std::vector<Vessa::NullableString> CardUsedMost;
  std::int32_t HighestRank = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerBriefInfo;
    return Vessa::FieldList{Field("BattleTimes", &T::BattleTimes),
                            Field("WinTimes", &T::WinTimes),
                            Field("WinStar3Times", &T::WinStar3Times),
                            Field("LoseTimes", &T::LoseTimes),
                            Field("ProtectedTimes", &T::ProtectedTimes),
                            Field("PerfectProtectedTimes", &T::PerfectProtectedTimes),
                            Field("HotpotObtainTimes", &T::HotpotObtainTimes),
                            Field("HotpotGrabTimes", &T::HotpotGrabTimes),
                            Field("HotpotCookTimes", &T::HotpotCookTimes),
                            Field("BigHotpotObtainTimes", &T::BigHotpotObtainTimes),
                            Field("BigHotpotGrabTimes", &T::BigHotpotGrabTimes),
                            Field("AdWatchTimes", &T::AdWatchTimes),
                            Field("PurchaseTimes", &T::PurchaseTimes),
                            Field("GemsObtained", &T::GemsObtained),
                            Field("GemsCharge", &T::GemsCharge),
                            Field("GemsSpent", &T::GemsSpent),
                            Field("CardUsedMost", &T::CardUsedMost),
                            Field("HighestRank", &T::HighestRank)};
  }

  // Copies the shown statistics (each the low 32 bits of its counter) and
  // replaces CardUsedMost with a copy of the statistics' list; true when a
  // number changed (the list never counts as a change).
  bool CopyFrom(const PlayerStatsInfo& info);
  // outValue = inValue, and changed = true when they differed.
  static void CompareSet(std::int32_t inValue, std::int32_t& outValue, bool& changed);
};

// The periodic hotpot and card counters of an account.
struct PlayerPeriodicInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t HotpotPeriodicRare = 0;
  std::int32_t HotpotPeriodicEpic = 0;
  std::int32_t HotpotPeriodicLegend = 0;
  std::int32_t CardPeriodicRare = 0;
  std::int32_t CardPeriodicEpic = 0;
  std::int32_t CardPeriodicLegend = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerPeriodicInfo;
    return Vessa::FieldList{Field("HotpotPeriodicRare", &T::HotpotPeriodicRare),
                            Field("HotpotPeriodicEpic", &T::HotpotPeriodicEpic),
                            Field("HotpotPeriodicLegend", &T::HotpotPeriodicLegend),
                            Field("CardPeriodicRare", &T::CardPeriodicRare),
                            Field("CardPeriodicEpic", &T::CardPeriodicEpic),
                            Field("CardPeriodicLegend", &T::CardPeriodicLegend)};
  }

  // The thresholds are the card level-up tables' HotpotPeriodic and
  // CardPeriodic of each rarity (DudodGameConfig); a threshold of 0 or below
  // switches that rarity off. The forms without a configuration read
  // DudodGameConfig::Default(); without one every rarity is off.

  // Each counter starts at a whole number below its threshold, drawn in the
  // order hotpot Rare, Epic, Legend, card Rare, Epic, Legend: six draws
  // always, a rarity that is off starting at 0.
  void InitializeRandomValue(IModelRandom& rnd, const DudodGameConfig* config);
  void InitializeRandomValue(IModelRandom& rnd);

  // Counts one hotpot on Legend, then Epic, then Rare (each rarity that is
  // on); the first whose counter then exceeds its threshold is reset and
  // answered. Rarities tried before it keep their raised counters. Normal
  // when none triggers.
  RareValue IncreaseHotpotPeriodic(const DudodGameConfig* config);
  RareValue IncreaseHotpotPeriodic();
  // Adds the card points of a hotpot of rarity hotpotRare (the level-up
  // table's CardHotpotPoints) and answers as the two-argument form.
  RareValue IncreaseCardPeriodic(RareValue hotpotRare, const DudodGameConfig* config);
  RareValue IncreaseCardPeriodic(RareValue hotpotRare);
  // Adds `points` (below 1 counts as 1) to Legend, Epic and Rare in that
  // order, stopping at the first that triggers: Legend only for a hotpot
  // above Normal. Nothing is reset: the caller resets the rarity it grants.
  // A counter saturates at the 32-bit maximum.
  RareValue IncreaseCardPeriodic(std::int32_t points, RareValue hotpotRare, const DudodGameConfig* config);
  RareValue IncreaseCardPeriodic(std::int32_t points, RareValue hotpotRare);
  // Zero the counter of Rare, Epic or Legend; other values change nothing.
  void ResetHotpotPeriodic(RareValue rare);
  void ResetCardPeriodic(RareValue rare);

private:
  struct Thresholds {
    std::int32_t Hotpot[4] = {0, 0, 0, 0};  // by RareValue
    std::int32_t Card[4] = {0, 0, 0, 0};
  };
  static Thresholds ReadThresholds(const DudodGameConfig* config);
  static std::shared_ptr<DudodGameConfig> DefaultGameConfig();
  std::int32_t* HotpotCounter(RareValue rare);
  std::int32_t* CardCounter(RareValue rare);
};

// The player's progress in the current season.
struct PlayerSeasonData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString SeasonId;
  std::int32_t Level = 0;
  std::int32_t Experience = 0;
  std::int32_t ClaimedLevel = 0;
  std::int32_t ClaimedLevelEx = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerSeasonData;
    return Vessa::FieldList{Field("SeasonId", &T::SeasonId),
                            Field("Level", &T::Level),
                            Field("Experience", &T::Experience),
                            Field("ClaimedLevel", &T::ClaimedLevel),
                            Field("ClaimedLevelEx", &T::ClaimedLevelEx)};
  }
};

}  // namespace Vavovi::Model
