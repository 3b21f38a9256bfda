#pragma once
// The resource-island configuration and its reward table. Data files depend
// on the field order, the wire names and the enumerator values: never
// reorder, rename or renumber.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/numeric.h"
#include "framework/foundation/seeded_random.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/activity_rewards.h"
#include "model/config/linked_config_records.h"
#include "model/core/chest_quality.h"
#include "model/core/configuration_default.h"
#include "model/core/currency_records.h"
#include "model/core/rare_value.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model {

// The two sides of an island battle.
enum class ABFactionSide : std::int32_t { FactionA = 0, FactionB = 1 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::ABFactionSide)

namespace Vavovi::Model {

struct ResourceIslandConfig final : Vessa::RootObject, ConfigurationDefault<ResourceIslandConfig> {
  VESSA_DECLARE_TYPE()
  float RefreshTimeSpanM = 0;
  float UpdateViewTimeSpanM = 0;
  float DefendTimeSpanM = 0;  // the defence period, in minutes
  float AttackRestM = 0;      // minutes at its end in which no attack starts
  float ClaimTimeSpanH = 0;   // the claim window after it, in hours
  std::int32_t RankRange = 0;
  std::int32_t MaxCount = 0;  // the player's island slots
  float StartRewardIndexRate = 0;
  float TowerIncrRateStar1 = 0;
  float TowerIncrRateStar2 = 0;
  float TowerIncrRateStar3 = 0;
  std::vector<Vessa::NullableString> Locations;
  std::shared_ptr<LobsterRewardConfig> LobsterReward;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ResourceIslandConfig;
    return Vessa::FieldList{Field("RefreshTimeSpanM", &T::RefreshTimeSpanM),
                            Field("UpdateViewTimeSpanM", &T::UpdateViewTimeSpanM),
                            Field("DefendTimeSpanM", &T::DefendTimeSpanM),
                            Field("AttackRestM", &T::AttackRestM),
                            Field("ClaimTimeSpanH", &T::ClaimTimeSpanH),
                            Field("RankRange", &T::RankRange),
                            Field("MaxCount", &T::MaxCount),
                            Field("StartRewardIndexRate", &T::StartRewardIndexRate),
                            Field("TowerIncrRateStar1", &T::TowerIncrRateStar1),
                            Field("TowerIncrRateStar2", &T::TowerIncrRateStar2),
                            Field("TowerIncrRateStar3", &T::TowerIncrRateStar3),
                            Field("Locations", &T::Locations),
                            Field("LobsterReward", &T::LobsterReward)};
  }

  // The progress of an island's three windows, 1 − (time left ÷ the
  // window's length) in minutes, so it passes 1 after the deadline. The
  // windows are DefendTimeSpanM, DefendTimeSpanM − AttackRestM and
  // DefendTimeSpanM + ClaimTimeSpanH × 60 minutes long. A length of 0 or
  // below (or not a number: data that lacks the spans) has no progress to
  // divide by: the window shows 1 once its deadline has passed and 0 before,
  // logged as a warning.
  float GetDefendProgress(Vessa::TimeSpan rest) const;
  float GetAttackProgress(Vessa::TimeSpan rest) const;
  float GetClaimProgress(Vessa::TimeSpan rest) const;

  // What the player data cache and the island rules read, for data
  // without a ResourceIslandConfig too (logged as a warning): no island
  // slots, and the windows' fallback progress above.
  static std::int32_t GetDefaultMaxCount();
  static float GetDefaultDefendProgress(Vessa::TimeSpan rest);
  static float GetDefaultAttackProgress(Vessa::TimeSpan rest);
  static float GetDefaultClaimProgress(Vessa::TimeSpan rest);
};

// One row of the table of island positions; nothing looks its records up.
struct IslandPositionInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Position;
  PetFoodType FoodType{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Position", &IslandPositionInfo::Position), Field("FoodType", &IslandPositionInfo::FoodType)};
  }
};

// One reward of the island reward table, known by its data id.
struct ResourceIslandRewardItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ChestQuality ChestRare{};
  RareValue RewardRare{};
  float RandomWeight = 0;
  Vessa::NullableString LevelUps;  // key of a ValueLevelUpInfo
  float BattleGold = 0;
  float BattleRing = 0;
  float BattleDiamond = 0;
  float BattleExp = 0;
  float WinGold = 0;
  float WinRing = 0;
  float WinWasabi = 0;
  float WinKetchup = 0;
  float WinBeer = 0;
  float WinSala = 0;
  float WinSoySauce = 0;
  float WinJam = 0;
  float WinDiamond = 0;
  float WinExp = 0;
  float WinCardNormal = 0;
  float WinCardRare = 0;
  float WinCardEpic = 0;
  float WinCardLegend = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ResourceIslandRewardItem;
    return Vessa::FieldList{Field("ChestRare", &T::ChestRare),         Field("RewardRare", &T::RewardRare),
                            Field("RandomWeight", &T::RandomWeight),   Field("LevelUps", &T::LevelUps),
                            Field("BattleGold", &T::BattleGold),       Field("BattleRing", &T::BattleRing),
                            Field("BattleDiamond", &T::BattleDiamond), Field("BattleExp", &T::BattleExp),
                            Field("WinGold", &T::WinGold),             Field("WinRing", &T::WinRing),
                            Field("WinWasabi", &T::WinWasabi),         Field("WinKetchup", &T::WinKetchup),
                            Field("WinBeer", &T::WinBeer),             Field("WinSala", &T::WinSala),
                            Field("WinSoySauce", &T::WinSoySauce),     Field("WinJam", &T::WinJam),
                            Field("WinDiamond", &T::WinDiamond),       Field("WinExp", &T::WinExp),
                            Field("WinCardNormal", &T::WinCardNormal), Field("WinCardRare", &T::WinCardRare),
                            Field("WinCardEpic", &T::WinCardEpic),     Field("WinCardLegend", &T::WinCardLegend)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetLevelUpsObject() const { return ModelData::GetObject<Target>(LevelUps); }

  // value × the LevelUps curve at index (× 1 without the curve), truncated.
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetLevelUpValueInt(std::int32_t index, float value) const {
    const auto curve = GetLevelUpsObject<Curve>();
    return Vessa::TruncateToInt32(curve ? value * curve->GetValue(index) : value);
  }
  // The battle amounts at a reward level (the battle's RewardIndex).
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetBattleGold(std::int32_t index) const { return GetLevelUpValueInt<Curve>(index, BattleGold); }
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetBattleRing(std::int32_t index) const { return GetLevelUpValueInt<Curve>(index, BattleRing); }
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetBattleDiamond(std::int32_t index) const { return GetLevelUpValueInt<Curve>(index, BattleDiamond); }
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetBattleExp(std::int32_t index) const { return GetLevelUpValueInt<Curve>(index, BattleExp); }
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetWinCurrency(CurrencyTypes type, std::int32_t index) const {
    const float* factor = WinCurrencyFactor(type);
    return factor ? GetLevelUpValueInt<Curve>(index, *factor) : 0;
  }
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetWinCard(RareValue rare, std::int32_t index) const {
    const float* factor = WinCardFactor(rare);
    return factor ? GetLevelUpValueInt<Curve>(index, *factor) : 0;
  }

  // The win factor of a currency or card rarity; null for one without.
  const float* WinCurrencyFactor(CurrencyTypes type) const;
  const float* WinCardFactor(RareValue rare) const;

  // The reward table, by data id in the order the data store yields the
  // records, and the sum of their weights: refilled by CreateCache at every
  // model cache rebuild.
  using CacheTable = std::vector<std::pair<std::string, std::shared_ptr<ResourceIslandRewardItem>>>;
  static const CacheTable& Cache();
  static float AllWeight();
  static void CreateCache();
  // Draws r in [0, AllWeight) and walks the table: the data id of the first
  // item whose weight is above what is left of r; null when none is.
  static Vessa::NullableString GetRandomIslandKey(Vessa::Helpers::SeededRandom& random);
};

}  // namespace Vavovi::Model
