/*
 * Declares the records for daily tasks, achievements and mail as plain data. Each one lists its
 * wire members in a static Fields(), pairing a name with a member pointer, so the formatter can
 * read and write it without code per message. Claims carry an index and are answered with a reward
 * record, while pushes carry state to the client.
 */
#pragma once
// Daily tasks, achievements and mail.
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
#include "model/player/daily_tasks.h"

namespace Vavovi::Protocol {

struct MailStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  bool MailChecked = false;
  bool RewardClaimed = false;

  // A member added to the struct but not listed here stays out of the wire body. The order is
  // Index, MailChecked, RewardClaimed.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &MailStateNotify::Index),
                            Field("MailChecked", &MailStateNotify::MailChecked),
                            Field("RewardClaimed", &MailStateNotify::RewardClaimed)};
  }
};

struct ClaimDailyTaskReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ClaimDailyTaskReward::Index)};
  }
};

// Rewards is null in a default-built result, so a reader of this message has to allow for a
// missing record.
struct ClaimDailyTaskRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &ClaimDailyTaskRewardResult::Rewards)};
  }
};

struct DailyTaskNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  // Null until it is set, so an Index can arrive without an item.
  std::shared_ptr<::Vavovi::Model::DailyTaskSlotItem> Item;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &DailyTaskNotify::Index),
                            Field("Item", &DailyTaskNotify::Item)};
  }
};

// Carries no data: its arrival is the whole message. Empty() saves building a new object for each
// use.
struct DailyTaskClearNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  // One shared record without fields, made once.
  static const std::shared_ptr<DailyTaskClearNotify>& Empty();

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Request without a sender in the client.
struct RefreshAchievement final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

struct RefreshAchievementResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Has no index, unlike ClaimMailReward, so the request itself does not name a single mail.
struct ReadMail final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

struct ReadMailResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  // One shared record without fields, made once.
  static const std::shared_ptr<ReadMailResult>& Empty();

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Answered by ClaimMailRewardResult. The answer does not repeat the index, so whoever handles it
// must remember which claim it belongs to.
struct ClaimMailReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Index", &ClaimMailReward::Index)};
  }
};

struct ClaimMailRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &ClaimMailRewardResult::Rewards)};
  }
};

}  // namespace Vavovi::Protocol
