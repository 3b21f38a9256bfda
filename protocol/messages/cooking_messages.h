/*
 * Describes the packets that start, protect, open and clear slots and collect their rewards, as
 * plain data records. A record's Fields() pairs a wire name with a member pointer, and the order
 * of that list is the order of the wire body. Requests name their slot by Index. Results carry
 * back an index, a RewardInfo or nothing, and the two notify records carry a slot item beside its
 * index.
 */
#pragma once
// Cooking slots and hotpot slots.
// Packets depend on the field order and the wire names: never reorder or
// rename a field.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/hotpot_records.h"
#include "model/core/reward_info.h"
#include "model/pets/hotpot_info.h"

namespace Vavovi::Protocol {

struct StartCooking final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;

  // A member left out of this list still compiles but has no place in the packet, so extend the
  // struct and the list together.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &StartCooking::Index)};
  }
};

// The index is called CookingSlotIndex here but Index in StartCooking; the two wire names are not
// interchangeable.
struct StartCookingResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t CookingSlotIndex = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CookingSlotIndex", &StartCookingResult::CookingSlotIndex)};
  }
};

struct ProtectCookingSlot final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ProtectCookingSlot::Index)};
  }
};

struct ProtectCookingSlotResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

struct GetCookingReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  // The two flags are independent: the type lets both be true, and with both left false the packet
  // asks for neither.
  bool ConsumeDiamond = false;
  bool Ads = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &GetCookingReward::Index),
                            Field("ConsumeDiamond", &GetCookingReward::ConsumeDiamond),
                            Field("Ads", &GetCookingReward::Ads)};
  }
};

// Rewards starts out null, so test it before use. Copying the record copies the pointer, and both
// copies then share one RewardInfo.
struct GetCookingRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &GetCookingRewardResult::Rewards)};
  }
};

struct ClearLostHotpot final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool IsCooking = false;
  std::int32_t Index = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    // The flag comes before the index here, unlike in GetCookingReward and the open requests. A
    // binary reader that took Index first would misread both.
    return Vessa::FieldList{Field("IsCooking", &ClearLostHotpot::IsCooking),
                            Field("Index", &ClearLostHotpot::Index)};
  }
};

struct ClearLostHotpotResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &ClearLostHotpotResult::Rewards)};
  }
};

struct OpenHotpotSlot final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  bool ConsumeDiamond = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &OpenHotpotSlot::Index),
                            Field("ConsumeDiamond", &OpenHotpotSlot::ConsumeDiamond)};
  }
};

// Has the same fields as OpenHotpotSlot, so Index 2 here and Index 2 there are told apart by the
// message type alone.
struct OpenCookingSlot final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  bool ConsumeDiamond = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &OpenCookingSlot::Index),
                            Field("ConsumeDiamond", &OpenCookingSlot::ConsumeDiamond)};
  }
};

struct HotpotSlotStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  std::shared_ptr<::Vavovi::Model::HotpotSlotItem> Slot;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &HotpotSlotStateNotify::Index),
                            Field("Slot", &HotpotSlotStateNotify::Slot)};
  }
};

// Mirrors HotpotSlotStateNotify, but Slot points to a CookingSlotItem; it too is null until set.
struct CookingSlotStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  std::shared_ptr<::Vavovi::Model::CookingSlotItem> Slot;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &CookingSlotStateNotify::Index),
                            Field("Slot", &CookingSlotStateNotify::Slot)};
  }
};

}  // namespace Vavovi::Protocol
