// The cooking, task and daily messages (areas "cooking", "task" and
// "daily"), checked with the rest of their family by
// player_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/task_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

// The tuple serves only as a list of types; no Messages object is built. One function can cover
// three areas because CheckListedRecords compares the names joined from the player files with the
// golden rows of kPlayerAreas as a whole, not file by file. A class left out here, but given one
// of these areas in its golden row, makes that comparison fail.
AreaMessages CookingTaskAndDailyMessages() {
  using Messages = std::tuple<
    MailStateNotify, OpenGameSystem, OpenGameSystemNotify, StartCooking, StartCookingResult, ProtectCookingSlot,
    ProtectCookingSlotResult, GetCookingReward, GetCookingRewardResult, ClearLostHotpot, ClearLostHotpotResult,
    OpenHotpotSlot, OpenCookingSlot, HotpotSlotStateNotify, CookingSlotStateNotify, ClaimDailyTaskReward,
    ClaimDailyTaskRewardResult, DailyTaskNotify, DailyTaskClearNotify, RefreshAchievement,
    RefreshAchievementResult, ReadMail, ReadMailResult, ClaimMailReward, ClaimMailRewardResult,
    ClaimDailyAdsReward, ClaimDailyAdsRewardResult, ClaimDailySignReward, ClaimDailySignRewardResult,
    DailyResetTime, DailyResetTimeResult, SetCustomData, SetCustomDataResult, SetClientGlobalTrigger,
    SetClientGlobalTriggerResult, CustomDataNotify, ClientGlobalTriggerNotify>;
  // The null pointer only carries the type list into DescribeArea, which does not read it.
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
