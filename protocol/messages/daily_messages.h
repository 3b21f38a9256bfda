/*
 * Declares the records for daily rewards, the daily reset, opening a game system, and key and
 * value settings. A request is filled in by its sender and answered by the record its route names
 * in daily_messages.cpp, while the Notify records arrive as pushes without a request. The records
 * hold data alone; Fields() exposes their members to the encoders by wire name and in wire order.
 * Members have defaults, so a freshly built record is well defined before decoding or filling.
 */
#pragma once
// Daily advert and sign-in rewards, the daily reset, the scripts' custom data and the client's global triggers.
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
#include "model/core/reward_info.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Protocol {

// Has no result record of its own: its route names EmptyResult as the reply.
struct OpenGameSystem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::GameSystemEnum GameSystem{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("GameSystem", &OpenGameSystem::GameSystem)};
  }
};

// Same single field as OpenGameSystem, but pushed, so it can arrive without a request.
struct OpenGameSystemNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::GameSystemEnum GameSystem{};

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("GameSystem", &OpenGameSystemNotify::GameSystem)};
  }
};

struct ClaimDailyAdsReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ClaimDailyAdsReward::Index)};
  }
};

// Rewards is null until set, so check it before use. NewIndex is separate from the Index that was
// sent: take the reply's value rather than counting up from the request.
struct ClaimDailyAdsRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;
  std::int32_t NewIndex = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &ClaimDailyAdsRewardResult::Rewards),
                            Field("NewIndex", &ClaimDailyAdsRewardResult::NewIndex)};
  }
};

struct ClaimDailySignReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  // Left false unless the sender sets it; it follows Index in the wire body.
  bool Ads = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ClaimDailySignReward::Index),
                            Field("Ads", &ClaimDailySignReward::Ads)};
  }
};

struct ClaimDailySignRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;
  std::int32_t NewIndex = 0;
  // Held by value, so unlike Rewards it has no null state to test.
  Vessa::DateTime LastDailySignTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &ClaimDailySignRewardResult::Rewards),
                            Field("NewIndex", &ClaimDailySignRewardResult::NewIndex),
                            Field("LastDailySignTime", &ClaimDailySignRewardResult::LastDailySignTime)};
  }
};

// Carries no fields; the request is told apart by its type alone.
struct DailyResetTime final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Success starts false, so a default-built result does not read as a success. Time is present
// either way, so look at Success first.
struct DailyResetTimeResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Success = false;
  Vessa::DateTime Time;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Success", &DailyResetTimeResult::Success),
                            Field("Time", &DailyResetTimeResult::Time)};
  }
};

// Key and Value can both be null, which the type keeps apart from an empty text.
struct SetCustomData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  Vessa::NullableString Value;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &SetCustomData::Key),
                            Field("Value", &SetCustomData::Value)};
  }
};

// An empty reply: it does not repeat the key, so the caller must remember which request it
// answers.
struct SetCustomDataResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Differs from SetCustomData in its second field, a bool that cannot be null: the trigger is
// either on or off.
struct SetClientGlobalTrigger final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  bool Enabled = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &SetClientGlobalTrigger::Key),
                            Field("Enabled", &SetClientGlobalTrigger::Enabled)};
  }
};

struct SetClientGlobalTriggerResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Has the fields of SetCustomData in the same order, but is a type with its own position, 133
// against 122, and its own key.
struct CustomDataNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  Vessa::NullableString Value;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &CustomDataNotify::Key),
                            Field("Value", &CustomDataNotify::Value)};
  }
};

// Pushes the same pair that SetClientGlobalTrigger sends; Enabled is false until decoded or set.
struct ClientGlobalTriggerNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;
  bool Enabled = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &ClientGlobalTriggerNotify::Key),
                            Field("Enabled", &ClientGlobalTriggerNotify::Enabled)};
  }
};

}  // namespace Vavovi::Protocol
