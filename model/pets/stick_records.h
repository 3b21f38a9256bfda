#pragma once
// Stick configuration and a player's stick cards. Wire and data files depend
// on the field order, the wire names and the enumerator values: never reorder
// or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/record_enums.h"
#include "model/pets/skill_records.h"

namespace Vavovi::Model {

struct StickInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t ImageIndex = 0;
  std::int32_t StickLength = 0;
  StickMatchPopMode MatchPopMode{};
  bool LimitOneEnergy = false;
  bool IsStartupStick = false;
  Vessa::NullableString ReduceScore;
  std::vector<std::shared_ptr<AttackAbilityInfo>> AttackAbilities;
  std::vector<std::shared_ptr<DefendAbilityInfo>> DefendAbilities;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("ImageIndex", &StickInfo::ImageIndex),
                      Field("StickLength", &StickInfo::StickLength),
                      Field("MatchPopMode", &StickInfo::MatchPopMode),
                      Field("LimitOneEnergy", &StickInfo::LimitOneEnergy),
                      Field("IsStartupStick", &StickInfo::IsStartupStick),
                      Field("ReduceScore", &StickInfo::ReduceScore),
                      Field("AttackAbilities", &StickInfo::AttackAbilities),
                      Field("DefendAbilities", &StickInfo::DefendAbilities)};
  }

  template <class Target = ::Vavovi::Model::ValueLevelUpInfo>
  std::shared_ptr<Target> GetReduceScoreObject() const {
    return ModelData::GetObject<Target>(ReduceScore);
  }
  // The stick's score reduction for a pet with `scoreRate`, the curve read
  // at `index`: curve x scoreRate x 1000 in 32-bit float, rounded to the
  // nearest whole number with a tie going to the even one. Without a curve
  // under ReduceScore the curve value counts as 1. A product beyond the
  // 32-bit range saturates at the nearest bound.
  std::int32_t GetScoreReduce(std::int32_t index, float scoreRate) const;
};

struct PlayerStickItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Stick;
  std::int32_t Level = 0;
  std::int32_t CardNum = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("Stick", &PlayerStickItem::Stick),
                      Field("Level", &PlayerStickItem::Level),
                      Field("CardNum", &PlayerStickItem::CardNum)};
  }

  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetStickObject() const {
    return ModelData::GetObject<Target>(Stick);
  }
};

}  // namespace Vavovi::Model
