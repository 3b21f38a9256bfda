#pragma once
// A player's progress through the main-line levels and story rewards. Wire and
// data files depend on the field order, the wire names and the enumerator
// values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct PlayerLevelItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;
  LevelPlayState State{};
  std::int32_t Star = 0;
  std::int32_t HighScore = 0;
  bool AdsAdditionalReward = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Level", &PlayerLevelItem::Level),
                            Field("State", &PlayerLevelItem::State),
                            Field("Star", &PlayerLevelItem::Star),
                            Field("HighScore", &PlayerLevelItem::HighScore),
                            Field("AdsAdditionalReward", &PlayerLevelItem::AdsAdditionalReward)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }
  // A main level with a tutorial script: the MainLevelInfo filed under
  // Level exists and its Tutorial is not empty.
  bool IsInTutorial() const;
};

struct PlayerStoryRewardItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Reward;
  bool IsClaimed = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Reward", &PlayerStoryRewardItem::Reward),
                            Field("IsClaimed", &PlayerStoryRewardItem::IsClaimed)};
  }

  template <class Target = ::Vavovi::Model::LevelConditionInfo>
  std::shared_ptr<Target> GetRewardObject() const {
    return ModelData::GetObject<Target>(Reward);
  }
};

}  // namespace Vavovi::Model
