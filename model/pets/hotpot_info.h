/*
 * Declares two data records: a hotpot kind, and a cooking slot that names its kind by key. Both
 * list their members in Fields() under their wire names. The slot stores no pointer to the kind;
 * GetHotpotObject() resolves the key through ModelData whenever it is called.
 */
#pragma once
// Hotpot configuration and the stoves a hotpot cooks in. Wire and data files
// depend on the field order, the wire names and the enumerator values: never
// reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/core/rare_value.h"
#include "model/core/reward_info.h"
#include "model/pets/fwd.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {

struct HotpotInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  Vessa::NullableString ImageKey;
  HotpotTypes Type{};
  RareValue Rare{};
  std::int32_t CookingDuration = 0;
  // A relative weight, not a probability: weights 1 and 3 in one cache give chances of 1/4 and
  // 3/4. A kind of weight 0 stays out of the Available cache, and a weighted draw passes over it.
  float RandomWeight = 0;
  std::int32_t OpenedCharacterLevel = 0;
  // Held as a record of its own, unlike the pools below, which are only named by key; it may be
  // null.
  std::shared_ptr<RewardInfo> FixedReward;
  // The four lists hold RewardPoolEx keys, one entry per rank level. GetRewardPoolA() to
  // GetRewardPoolD() clamp the index, so a list shorter than the rank levels repeats its last
  // entry.
  std::vector<Vessa::NullableString> PooledRewardsA;
  std::vector<Vessa::NullableString> PooledRewardsB;
  std::vector<Vessa::NullableString> PooledRewardsC;
  std::vector<Vessa::NullableString> PooledRewardsD;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Name", &HotpotInfo::Name),
                            Field("ImageKey", &HotpotInfo::ImageKey),
                            Field("Type", &HotpotInfo::Type),
                            Field("Rare", &HotpotInfo::Rare),
                            Field("CookingDuration", &HotpotInfo::CookingDuration),
                            Field("RandomWeight", &HotpotInfo::RandomWeight),
                            Field("OpenedCharacterLevel", &HotpotInfo::OpenedCharacterLevel),
                            Field("FixedReward", &HotpotInfo::FixedReward),
                            Field("PooledRewardsA", &HotpotInfo::PooledRewardsA),
                            Field("PooledRewardsB", &HotpotInfo::PooledRewardsB),
                            Field("PooledRewardsC", &HotpotInfo::PooledRewardsC),
                            Field("PooledRewardsD", &HotpotInfo::PooledRewardsD)};
  }
};

struct CookingSlotItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  CookingSlotStates State{};
  // Data id of the hotpot kind; may be null.
  Vessa::NullableString Hotpot;
  std::int32_t Rank = 0;
  Vessa::DateTime FinishTime;
  Vessa::DateTime ProtectionFinishTime;
  std::int32_t ProtectionDuration = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("State", &CookingSlotItem::State),
                            Field("Hotpot", &CookingSlotItem::Hotpot),
                            Field("Rank", &CookingSlotItem::Rank),
                            Field("FinishTime", &CookingSlotItem::FinishTime),
                            Field("ProtectionFinishTime", &CookingSlotItem::ProtectionFinishTime),
                            Field("ProtectionDuration", &CookingSlotItem::ProtectionDuration)};
  }

  // Being a template, the lookup is compiled only where it is called. It runs anew on each call,
  // so a changed Hotpot key takes effect at once.
  template <class Target = ::Vavovi::Model::HotpotInfo>
  std::shared_ptr<Target> GetHotpotObject() const {
    return ModelData::GetObject<Target>(Hotpot);
  }
};

}  // namespace Vavovi::Model
