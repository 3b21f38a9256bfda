#pragma once
// The solo-adventure level configuration and the adventure of one of the
// player's slots. Data files and messages depend on the field order and the
// wire names (`DifficluteValue` included): never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/numeric.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/linked_config_records.h"
#include "model/config/monster_config.h"

namespace Vavovi::Model {

// One adventure level, stored under the key of the level it configures.
struct AdventureLevelInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<Vessa::NullableString> MonsterConfig;
  std::int32_t ScoreBase = 0;
  Vessa::NullableString ScoreLevelUp;  // key of a ValueLevelUpInfo
  float TowerRate = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AdventureLevelInfo;
    return Vessa::FieldList{Field("MonsterConfig", &T::MonsterConfig), Field("ScoreBase", &T::ScoreBase),
                            Field("ScoreLevelUp", &T::ScoreLevelUp), Field("TowerRate", &T::TowerRate)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetScoreLevelUpObject() const { return ModelData::GetObject<Target>(ScoreLevelUp); }

  // ScoreBase × the ScoreLevelUp curve at lvUp, truncated; ScoreBase
  // without the curve.
  template <class Curve = ::Vavovi::Model::ValueLevelUpInfo>
  std::int32_t GetScore(std::int32_t lvUp) const {
    const auto curve = GetScoreLevelUpObject<Curve>();
    return curve ? Vessa::TruncateToInt32(static_cast<float>(ScoreBase) * curve->GetValue(lvUp)) : ScoreBase;
  }
  // The defence towers of a battle: (towerMin + towerMax, added as
  // integers) × 0.5 × TowerRate, truncated.
  std::int32_t GetTowerCount(std::int32_t towerMin, std::int32_t towerMax) const;
};

// The adventure in one of the player's slots.
struct PlayerSoloAdventureItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;    // key of the level and of its AdventureLevelInfo
  Vessa::NullableString Monster;  // key of a MonsterConfigInfo
  std::int32_t DifficluteValue = 0;
  Vessa::DateTime FinishTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerSoloAdventureItem;
    return Vessa::FieldList{Field("Level", &T::Level), Field("Monster", &T::Monster),
                            Field("DifficluteValue", &T::DifficluteValue), Field("FinishTime", &T::FinishTime)};
  }

  std::shared_ptr<AdventureLevelInfo> GetLevelObject() const;
  std::shared_ptr<MonsterConfigInfo> GetMonsterObject() const;
};

}  // namespace Vavovi::Model
