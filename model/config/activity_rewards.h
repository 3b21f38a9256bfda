#pragma once
// The reward settings that other configurations hold inside them: the
// common reward of an activity, one level of the season with its rewards,
// and the lobster reward setting. Data files depend on the field order and
// the wire names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/linked_config_records.h"
#include "model/core/reward_pool.h"

namespace Vavovi::Model {

// The common reward of an activity (solo adventures, black iron). The
// pet-card fields carry the names and kinds of RewardPoolExItem's.
struct ActivityRewardConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Gold = 0;
  Vessa::NullableString GoldCountUp;  // key of a ValueLevelUpInfo
  std::int32_t Ring = 0;
  Vessa::NullableString RingCountUp;  // key of a ValueLevelUpInfo
  std::int32_t PetCardTypeMax = 0;
  std::int32_t PetCardCount = 0;
  std::int32_t PetCardMinR = 0;
  float PetCardPercentR = 0;
  std::int32_t PetCardMinSR = 0;
  float PetCardPercentSR = 0;
  Vessa::NullableString PetCardCountUp;  // key of a ValueLevelUpInfo
  Vessa::NullableString NewCardConfig;   // key of a NewCardRateConfig

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ActivityRewardConfig;
    return Vessa::FieldList{Field("Gold", &T::Gold),
                            Field("GoldCountUp", &T::GoldCountUp),
                            Field("Ring", &T::Ring),
                            Field("RingCountUp", &T::RingCountUp),
                            Field("PetCardTypeMax", &T::PetCardTypeMax),
                            Field("PetCardCount", &T::PetCardCount),
                            Field("PetCardMinR", &T::PetCardMinR),
                            Field("PetCardPercentR", &T::PetCardPercentR),
                            Field("PetCardMinSR", &T::PetCardMinSR),
                            Field("PetCardPercentSR", &T::PetCardPercentSR),
                            Field("PetCardCountUp", &T::PetCardCountUp),
                            Field("NewCardConfig", &T::NewCardConfig)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetGoldCountUpObject() const {
    return ModelData::GetObject<Target>(GoldCountUp);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetRingCountUpObject() const {
    return ModelData::GetObject<Target>(RingCountUp);
  }
  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetPetCardCountUpObject() const {
    return ModelData::GetObject<Target>(PetCardCountUp);
  }
  std::shared_ptr<NewCardRateConfig> GetNewCardConfigObject() const;
};

// One season level: the experience it needs, its reward and its extra
// reward (either may be null: nothing to claim).
struct ExperienceRewardItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Experience = 0;
  std::shared_ptr<RewardItem> Reward;
  std::shared_ptr<RewardItem> RewardEx;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Experience", &ExperienceRewardItem::Experience),
                            Field("Reward", &ExperienceRewardItem::Reward),
                            Field("RewardEx", &ExperienceRewardItem::RewardEx)};
  }
};

// The lobster reward setting of battles, islands and solo adventures.
struct LobsterRewardConfig final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float LobsterSmallRate = 0;
  std::int32_t LobsterSmallCount = 0;
  float LobsterBigRate = 0;
  std::int32_t LobsterBigCount = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = LobsterRewardConfig;
    return Vessa::FieldList{Field("LobsterSmallRate", &T::LobsterSmallRate), Field("LobsterSmallCount", &T::LobsterSmallCount),
                            Field("LobsterBigRate", &T::LobsterBigRate), Field("LobsterBigCount", &T::LobsterBigCount)};
  }
};

}  // namespace Vavovi::Model
