#pragma once
// Daily tasks: the configured task, its condition kind (which game event
// advances it) and the player's slot with its progress. Configuration data
// and saves depend on the field order, the wire names and the condition
// classes' type names: never reorder or rename.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/currency_records.h"
#include "model/core/model_data.h"
#include "model/player/player_enums.h"

namespace Vavovi::Model {

// Which action counts for a task. The kinds carry no data: the class itself
// is the content, written by its type name.
struct DailyTaskCondition : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

  // Key of the game event that advances a task of this kind; null here.
  virtual const char* EventKey() const { return nullptr; }

protected:
  DailyTaskCondition() = default;
};

#define DUDOD_DAILY_TASK_CONDITION(Name, Key)                          \
  struct Name final : DailyTaskCondition {                             \
    VESSA_DECLARE_TYPE()                                               \
    const char* EventKey() const override { return Key; }              \
    static constexpr auto Fields() { return Vessa::FieldList<>{}; }          \
  };

DUDOD_DAILY_TASK_CONDITION(DTCondition_OpenHotpot, "Vavovi.HotpotCook")
DUDOD_DAILY_TASK_CONDITION(DTCondition_LevelUpCard, "Vavovi.CardLevelUp")
DUDOD_DAILY_TASK_CONDITION(DTCondition_ClearLevel, "Vavovi.LevelCleared")
DUDOD_DAILY_TASK_CONDITION(DTCondition_Challenge, "Vavovi.ChallengeWin")

#undef DUDOD_DAILY_TASK_CONDITION

struct DailyTaskInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t RankLevel = 0;
  std::shared_ptr<DailyTaskCondition> Type;  // type-tagged; may be null
  DailyTaskTextType TextType{};
  std::int32_t MaxValue = 0;  // progress never rises above it
  CurrencyTypes RewardType{};
  std::int32_t RewardValue = 0;  // as shown; the claim result carries the grant

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = DailyTaskInfo;
    return Vessa::FieldList{Field("RankLevel", &T::RankLevel), Field("Type", &T::Type),
                            Field("TextType", &T::TextType),   Field("MaxValue", &T::MaxValue),
                            Field("RewardType", &T::RewardType), Field("RewardValue", &T::RewardValue)};
  }
};

// One of the player's current tasks with its progress.
struct DailyTaskSlotItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString DailyTask;  // key of a DailyTaskInfo
  std::int32_t Value = 0;
  bool IsClaimed = false;  // set by the server only

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = DailyTaskSlotItem;
    return Vessa::FieldList{Field("DailyTask", &T::DailyTask), Field("Value", &T::Value), Field("IsClaimed", &T::IsClaimed)};
  }

  std::shared_ptr<DailyTaskInfo> GetDailyTaskObject() const { return ModelData::GetObject<DailyTaskInfo>(DailyTask); }
};

}  // namespace Vavovi::Model
