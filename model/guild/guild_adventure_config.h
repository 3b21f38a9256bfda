#pragma once
// The guild adventure's configuration: the battle time of one member's play,
// the tower stack limit and the base rewards per difficulty, and whether a
// plain member may start an adventure. Configuration files depend on the
// field order and the wire names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/configuration_default.h"
#include "model/core/model_data.h"
#include "model/core/reward_pool.h"
#include "model/pets/level_curve.h"
#include "model/pets/record_enums.h"

namespace Vavovi::GuildModel {

// The part of the configuration that depends on the difficulty.
struct GuildAdventureDifficultyConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t MaxTowerStack = 0;
  std::int32_t CardLevel = 0;  // carried for the game server
  std::int32_t GoldReward = 0;
  std::int32_t DiamondReward = 0;
  std::int32_t RingReward = 0;
  std::int32_t CardNormalReward = 0;
  std::int32_t CardRareReward = 0;
  std::int32_t CardEpicReward = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildAdventureDifficultyConfig;
    return Vessa::FieldList{Field("MaxTowerStack", &T::MaxTowerStack),   Field("CardLevel", &T::CardLevel),
                            Field("GoldReward", &T::GoldReward),         Field("DiamondReward", &T::DiamondReward),
                            Field("RingReward", &T::RingReward),         Field("CardNormalReward", &T::CardNormalReward),
                            Field("CardRareReward", &T::CardRareReward), Field("CardEpicReward", &T::CardEpicReward)};
  }

  // The reward pool of a participant: the base rewards times the ranking
  // curve's value at playRanking (gold also times the gold curve's value at
  // characterLevel - 1), computed in 32-bit float and truncated toward zero
  // (saturating at the 32-bit bounds). Rarity Epic, segmented by character
  // level, the new-card rate of PlayerConfig (null without one).
  std::shared_ptr<Model::RewardPoolEx> GetReward(std::int32_t characterLevel, std::int32_t playRanking,
                                                 const Model::ValueLevelUpInfo& rankingLevelUp,
                                                 const Model::ValueLevelUpInfo& goldLevelUp) const;
};

// The singleton adventure configuration (Default: the first record of the
// data, cached until the model cache rebuild resets it after a data load).
struct GuildAdventureConfig final : Vessa::RootObject, Model::ConfigurationDefault<GuildAdventureConfig> {
  VESSA_DECLARE_TYPE()
  std::int32_t AdventureDurationH = 0;
  std::int32_t GameStartDurationH = 0;
  // The battle time of one member's play, in seconds.
  std::int32_t OneActionDurationS = 0;
  std::int32_t OneActionEndDurationS = 0;
  std::shared_ptr<GuildAdventureDifficultyConfig> ConfigEasy;
  std::shared_ptr<GuildAdventureDifficultyConfig> ConfigNormal;
  std::shared_ptr<GuildAdventureDifficultyConfig> ConfigHard;
  std::shared_ptr<GuildAdventureDifficultyConfig> ConfigVeryHard;
  // Whether a plain Member may start an adventure.
  bool MemberCanStart = false;
  Vessa::NullableString RewardAmountByRanking;  // key of a ValueLevelUpInfo, by ranking
  Vessa::NullableString GoldRewardRate;         // key of a ValueLevelUpInfo, by character level - 1

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildAdventureConfig;
    return Vessa::FieldList{Field("AdventureDurationH", &T::AdventureDurationH),
                            Field("GameStartDurationH", &T::GameStartDurationH),
                            Field("OneActionDurationS", &T::OneActionDurationS),
                            Field("OneActionEndDurationS", &T::OneActionEndDurationS),
                            Field("ConfigEasy", &T::ConfigEasy),
                            Field("ConfigNormal", &T::ConfigNormal),
                            Field("ConfigHard", &T::ConfigHard),
                            Field("ConfigVeryHard", &T::ConfigVeryHard),
                            Field("MemberCanStart", &T::MemberCanStart),
                            Field("RewardAmountByRanking", &T::RewardAmountByRanking),
                            Field("GoldRewardRate", &T::GoldRewardRate)};
  }

  // Easy, Normal, Hard, VeryHard give their part; any other value null.
  std::shared_ptr<GuildAdventureDifficultyConfig> GetDifficultyConfig(Model::LevelDifficulty difficulty) const;

  template <class Target = Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetRewardAmountByRankingObject() const {
    return Model::ModelData::GetObject<Target>(RewardAmountByRanking);
  }
  template <class Target = Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetGoldRewardRateObject() const {
    return Model::ModelData::GetObject<Target>(GoldRewardRate);
  }

  // The participant's pool at the difficulty; null when the difficulty has
  // no part or either curve is missing (nothing to compute it from).
  std::shared_ptr<Model::RewardPoolEx> GetReward(std::int32_t characterLevel, std::int32_t playRanking,
                                                 Model::LevelDifficulty difficulty) const;
};

}  // namespace Vavovi::GuildModel
