#pragma once
// Stick configuration and a player's stick cards. Wire and data files depend
// on the field order, the wire names and the enumerator values: never reorder
// or rename.
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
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
    return Vessa::FieldList{Field("ImageIndex", &StickInfo::ImageIndex),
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
  // The reduction for a card: the curve at the card's Level itself (no
  // minus one, no rarity shift) and the card's score rate.
  float GetScoreReduce(const PlayerPetItem& petItem) const;

  // The first entry of the ability (of that StaticMode in the second form)
  // and its value at a card level for a card of `rare`; null without entry.
  std::optional<float> GetAttackAbilityValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level,
                                             RareValue rare) const;
  std::optional<float> GetAttackAbilityValue(::Vavovi::Model::AttackAbilities ability, std::int32_t level,
                                             RareValue rare, bool staticMode) const;
  bool HasAttackAbility(::Vavovi::Model::AttackAbilities ability) const;
  bool HasAttackAbility(::Vavovi::Model::AttackAbilities ability, bool staticMode) const;
  std::optional<float> GetDefendAbilityValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level,
                                             RareValue rare) const;
  std::optional<float> GetDefendAbilityValue(::Vavovi::Model::DefendAbilities ability, std::int32_t level,
                                             RareValue rare, bool staticMode) const;
  bool HasDefendAbility(::Vavovi::Model::DefendAbilities ability) const;
  bool HasDefendAbility(::Vavovi::Model::DefendAbilities ability, bool staticMode) const;
};

struct PlayerStickItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Stick;
  std::int32_t Level = 0;
  std::int32_t CardNum = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Stick", &PlayerStickItem::Stick),
                            Field("Level", &PlayerStickItem::Level),
                            Field("CardNum", &PlayerStickItem::CardNum)};
  }

  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetStickObject() const {
    return ModelData::GetObject<Target>(Stick);
  }
  // The owned stick's ability value at its Level for a card of `rare`,
  // entries matched on StaticMode == buffMode; null without stick or entry.
  std::optional<float> GetStickAttackAbility(AttackAbilities ability, RareValue rare, bool buffMode) const;
  bool HasStickAttackAbility(AttackAbilities ability, bool buffMode) const;
  std::optional<float> GetStickDefendAbility(DefendAbilities ability, RareValue rare, bool buffMode) const;
  bool HasStickDefendAbility(DefendAbilities ability, bool buffMode) const;
};

}  // namespace Vavovi::Model
