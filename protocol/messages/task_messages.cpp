/*
 * Defines the runtime types of the daily task, achievement and mail messages, the shared instances
 * of two records without fields, and the rows and routes for the protocol. A message's number has
 * to agree between the two tables.
 */
#include "protocol/messages/task_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

VESSA_DEFINE_TYPE(MailStateNotify, "Vavovi.Protocol.MailStateNotify", nullptr)
VESSA_DEFINE_TYPE(ClaimDailyTaskReward, "Vavovi.Protocol.ClaimDailyTaskReward", nullptr)
VESSA_DEFINE_TYPE(ClaimDailyTaskRewardResult, "Vavovi.Protocol.ClaimDailyTaskRewardResult", nullptr)
VESSA_DEFINE_TYPE(DailyTaskNotify, "Vavovi.Protocol.DailyTaskNotify", nullptr)
VESSA_DEFINE_TYPE(DailyTaskClearNotify, "Vavovi.Protocol.DailyTaskClearNotify", nullptr)
VESSA_DEFINE_TYPE(RefreshAchievement, "Vavovi.Protocol.RefreshAchievement", nullptr)
VESSA_DEFINE_TYPE(RefreshAchievementResult, "Vavovi.Protocol.RefreshAchievementResult", nullptr)
VESSA_DEFINE_TYPE(ReadMail, "Vavovi.Protocol.ReadMail", nullptr)
VESSA_DEFINE_TYPE(ReadMailResult, "Vavovi.Protocol.ReadMailResult", nullptr)
VESSA_DEFINE_TYPE(ClaimMailReward, "Vavovi.Protocol.ClaimMailReward", nullptr)
VESSA_DEFINE_TYPE(ClaimMailRewardResult, "Vavovi.Protocol.ClaimMailRewardResult", nullptr)

const std::shared_ptr<ReadMailResult>& ReadMailResult::Empty() {
  // A function-local static is built on the first call, and C++ makes that safe when several
  // threads call at once. The returned reference stays valid afterwards, and all callers share the
  // one object.
  static const std::shared_ptr<ReadMailResult> empty = std::make_shared<ReadMailResult>();
  return empty;
}

const std::shared_ptr<DailyTaskClearNotify>& DailyTaskClearNotify::Empty() {
  static const std::shared_ptr<DailyTaskClearNotify> empty = std::make_shared<DailyTaskClearNotify>();
  return empty;
}

namespace Internal {

// The keys here are written out and do not follow the type names, so renaming a type leaves its
// key as it is. Number 15 stands apart from the run 90 to 99.
std::vector<ProtocolTypeRow> TaskMessageRows() {
  return {
    MessageRow<MailStateNotify>(15, "f538d8b0-90ec-4aa5-acf5-594d39d2335c"),
    MessageRow<ClaimDailyTaskReward>(90, "742bd936-a5fd-4bce-bebe-6c3cbbf01cdf"),
    MessageRow<ClaimDailyTaskRewardResult>(91, "fbfc3341-bb2e-45ea-996c-4d1611cc635f"),
    MessageRow<DailyTaskNotify>(92, "5d5e8cfb-290a-48ea-8ce7-28364c44f982"),
    MessageRow<DailyTaskClearNotify>(93, "ae2f208f-1322-49f3-9810-df65b4b0215c"),
    MessageRow<RefreshAchievement>(94, "366118aa-0e79-4291-9940-7b08bddde1a4"),
    MessageRow<RefreshAchievementResult>(95, "67a2dee5-f490-4553-8602-4c0f39ed0074"),
    MessageRow<ReadMail>(96, "51c16aae-7408-4cbf-a74e-dbae434a5095"),
    MessageRow<ReadMailResult>(97, "2ecee9ef-928f-4d23-9bb2-f15291aa61fd"),
    MessageRow<ClaimMailReward>(98, "c1662e16-b43d-4aaf-ab19-782e0266fdd6"),
    MessageRow<ClaimMailRewardResult>(99, "4a18bd9a-d6c6-47f3-a804-11db20638ac7"),
  };
}

std::vector<MessageRoute> TaskMessageRoutes() {
  // The answers 91, 95, 97 and 99 have no route of their own. ClaimMailReward is the one request
  // here that also names a push, MailStateNotify, besides its answer.
  return {
    PushRoute(15, "MailStateNotify"),
    RequestRoute(90, "ClaimDailyTaskReward", "ClaimDailyTaskRewardResult", 1),
    PushRoute(92, "DailyTaskNotify"),
    PushRoute(93, "DailyTaskClearNotify"),
    RequestRoute(94, "RefreshAchievement", "RefreshAchievementResult", 1),
    RequestRoute(96, "ReadMail", "ReadMailResult", 1),
    RequestRoute(98, "ClaimMailReward", "ClaimMailRewardResult", 1, {"MailStateNotify"}),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
